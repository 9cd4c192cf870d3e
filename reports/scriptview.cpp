#include "reports/scriptview.h"

#include <QMetaMethod>
#include <QObject>

#include <algorithm>
#include <array>

namespace KELVOR {

namespace {

// Words that begin a reading name when a capital letter (or nothing) follows them.
constexpr std::array<QByteArrayView, 6> ReadingPrefixes = {"get", "is", "has", "can", "format", "allow"};

// Names that read without one of those words: tests, checks and pure conversions.
constexpr std::array<QByteArrayView, 14> ReadingNames = {
    "checkPermissions",   "checkValidity",    "convertUnit",         "customerTypeToInt",
    "intToCustomerType",  "intToQuantityFormat", "priceIsOverrided", "quantityFormatToInt",
    "specificIDExists",   "taxAbbreviationExists", "taxIsApplicable", "toUnit",
    "usernameExists",     "validInternalID"};

// Getters that hand out no figure but a device or a connection: the printer is made on
// first use, and the web site's object uploads by FTP.
constexpr std::array<QByteArrayView, 2> Withheld = {"getPrinter", "getWebInterface"};

template <std::size_t N> bool listed(const std::array<QByteArrayView, N> &p_list, QByteArrayView p_name)
{
    return std::find(p_list.begin(), p_list.end(), p_name) != p_list.end();
}

bool readingName(QByteArrayView p_name)
{
    if (listed(Withheld, p_name))
        return false;
    if (listed(ReadingNames, p_name))
        return true;
    return std::any_of(ReadingPrefixes.begin(), ReadingPrefixes.end(), [p_name](QByteArrayView p_prefix) {
        if (!p_name.startsWith(p_prefix))
            return false;
        return p_name.size() == p_prefix.size() || QChar::isUpper(uchar(p_name.at(p_prefix.size())));
    });
}

bool readingMethod(const QMetaMethod &p_method)
{
    return p_method.access() == QMetaMethod::Public
        && (p_method.methodType() == QMetaMethod::Slot || p_method.methodType() == QMetaMethod::Method);
}

} // namespace

bool ScriptView::offers(const QMetaObject &p_meta, QByteArrayView p_name)
{
    if (!readingName(p_name))
        return false;
    bool found = false;
    // QObject's own methods (deleteLater, destroyed, ...) are never part of the view.
    for (int i = QObject::staticMetaObject.methodCount(); i < p_meta.methodCount(); ++i) {
        const QMetaMethod method = p_meta.method(i);
        if (method.name() != p_name)
            continue;
        if (!readingMethod(method))
            return false;
        found = true;
    }
    return found;
}

QList<QByteArray> ScriptView::offeredNames(const QMetaObject &p_meta)
{
    QList<QByteArray> names;
    for (int i = QObject::staticMetaObject.methodCount(); i < p_meta.methodCount(); ++i) {
        const QByteArray name = p_meta.method(i).name();
        if (!names.contains(name) && offers(p_meta, name))
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace KELVOR
