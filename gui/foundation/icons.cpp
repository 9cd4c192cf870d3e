/*
 * Builds the paths of the program's pictures and fills a box with the payment-mode ones. Unit
 * types and user levels are used as indexes into small tables through pick, which checks the
 * range, and every path is put together by iconPath.
 */
#include "foundation/icons.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <array>

namespace {

// Kept unresolved: a payment mode stores the path it was given.
QString iconPath(const char *p_file)
{
    // The "/../" stays in the text: a program in /opt/app/bin gives
    // /opt/app/bin/../share/Icons/admin.png.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/Icons/") + QLatin1String(p_file);
}

template <size_t N> QString pick(const std::array<const char *, N> &p_files, int p_index)
{
    return iconPath(p_index >= 0 && p_index < int(N) ? p_files[size_t(p_index)] : "");
}

} // namespace

QString unitTypeIcon(KELVOR::UnitType p_type)
{
    // The order must follow the numeric values of UnitType, as the value is the index.
    static const std::array<const char *, 5> files{"unit_each.png", "unit_length.png", "unit_surface.png",
                                                    "unit_volume.png", "unit_mass.png"};
    return pick(files, int(p_type));
}

QString userLevelIcon(int p_level)
{
    // Level 0 gives admin.png and 2 visitor.png; 3 is outside the table.
    static const std::array<const char *, 3> files{"admin.png", "users.png", "visitor.png"};
    return pick(files, p_level);
}

void fillPaymentModeIconComboBox(QComboBox *p_box)
{
    struct Picture
    {
        const char *name;
        const char *file;
    };
    // The table holds untranslated names; translation happens at each call, under the same
    // "QObject" context.
    static const std::array<Picture, 7> pictures{{
        {QT_TRANSLATE_NOOP("QObject", "Money"), "paymentmodes/money.png"},
        {QT_TRANSLATE_NOOP("QObject", "Bank"), "paymentmodes/bank.png"},
        {QT_TRANSLATE_NOOP("QObject", "VISA"), "paymentmodes/visa.png"},
        {QT_TRANSLATE_NOOP("QObject", "MasterCard"), "paymentmodes/master.png"},
        {QT_TRANSLATE_NOOP("QObject", "Amex"), "paymentmodes/amex.png"},
        {QT_TRANSLATE_NOOP("QObject", "Paypal"), "paymentmodes/paypal.png"},
        {QT_TRANSLATE_NOOP("QObject", "e-Check"), "paymentmodes/echeck.png"},
    }};
    p_box->addItem(QCoreApplication::translate("QObject", "No Image"));
    for (const Picture &picture : pictures) {
        const QString path = iconPath(picture.file);
        p_box->addItem(QIcon(path), QCoreApplication::translate("QObject", picture.name), path);
    }
}
