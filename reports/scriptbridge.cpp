/*
 * Lets report scripts work with the program's objects through views made by a script prelude
 * instead of the engine's own wrappers. setUp must run first: it evaluates the prelude, whose
 * result makes the views, and publishes the parser and the campaign. A view carries a handle, the
 * index shared by m_objects and m_views. call finds the object by its handle, picks the overload
 * that fits the arguments best, invokes it and turns the answer into a script value, in which
 * objects become views again. query has the parser answer a text query and escapes the answer for
 * the page.
 */
#include "reports/scriptbridge.h"

#include "reports/scriptwatchdog.h"

#include "campaign/organization.h"
#include "reports/query.h"
#include "reports/querytext.h"
#include "reports/scriptview.h"
#include "reports/zovparser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJSEngine>
#include <QSequentialIterable>

#include <algorithm>
#include <array>
#include <exception>

namespace KELVOR {

namespace {

// QMetaMethod::invoke takes at most this many arguments.
constexpr int MaximumArguments = 10;

// objectOf reads a view's handle under this name, so the prelude has to use the same one.
const QString HandleProperty = QStringLiteral("private_handle");

// Gives the messages below the translation context of the parser, so they are looked up among its
// strings.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVOR::ZOVParser)
};

// Bool is left out on purpose: convert ranks a script boolean 2 for a bool parameter but only 1
// for a number, and the reverse for a script number.
bool isArithmetic(QMetaType p_type)
{
    switch (p_type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

/** The value converted to the type; -1 when that fails, else p_fit. */
int converted(QVariant p_value, QMetaType p_type, int p_fit, QVariant &p_result)
{
    // The conversion works in place on the function's own copy, so p_result keeps its value when
    // it fails.
    if (!p_value.convert(p_type))
        return -1;
    p_result = std::move(p_value);
    return p_fit;
}

/** The text escaped for HTML; most answers hold nothing to escape and are kept as they
 *  are, without the copy the toolkit's escaping makes character by character. */
QString htmlEscaped(const QString &p_text)
{
    const bool plain = std::none_of(p_text.cbegin(), p_text.cend(), [](QChar c) {
        return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('"');
    });
    return plain ? p_text : p_text.toHtmlEscaped();
}

/** The name scripts know the class by: its own, unless it stands in for a class of the
 *  campaign that is no object itself and names that one. */
QString scriptClassName(const QMetaObject &p_meta)
{
    const int info = p_meta.indexOfClassInfo("ScriptClassName");
    return QString::fromLatin1(info >= 0 ? p_meta.classInfo(info).value() : p_meta.className());
}

} // namespace

ScriptBridge::ScriptBridge(QJSEngine &p_engine, ZOVParser &p_parser)
    : m_engine(p_engine)
    , m_parser(p_parser)
{
}

bool ScriptBridge::setUp(const QString &p_prelude, QObject *p_campaign, QString &p_error)
{
    // Without this the engine would take over an object that has no parent and could delete the
    // bridge when collecting garbage.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    QJSValue global = m_engine.globalObject();
    global.setProperty(QStringLiteral("private_bridge"), m_engine.newQObject(this));
    // The prelude's last expression is the view factory; it keeps the bridge in its closure.
    m_makeView = m_engine.evaluate(p_prelude);
    // Removed before any report code runs, and also when the prelude failed, so that scripts
    // cannot reach the bridge by a global name.
    global.deleteProperty(QStringLiteral("private_bridge"));
    if (m_makeView.isError() || !m_makeView.isCallable()) {
        p_error = m_makeView.toString();
        return false;
    }
    // The parser's view is made first: the query function knows it by that.
    global.setProperty(QStringLiteral("parser"), view(&m_parser));
    global.setProperty(QStringLiteral("campaign"), view(p_campaign));
    return true;
}

QJSValue ScriptBridge::view(QObject *p_object)
{
    if (!p_object)
        return QJSValue(QJSValue::NullValue);
    const auto known = m_handles.constFind(p_object);
    // A handle whose object is gone may see its address again, for another object.
    if (known != m_handles.constEnd() && m_objects.at(*known))
        return m_views.at(*known);
    // The handle is the index the object is about to get. Both lists grow together and entries are
    // never removed, so a handle keeps its meaning even after its object is gone.
    const int handle = int(m_objects.size());
    const QJSValue made = m_makeView.call(
        {QJSValue(handle), classView(*p_object->metaObject()).names, QJSValue(scriptClassName(*p_object->metaObject()))});
    m_objects << p_object;
    m_views << made;
    m_handles.insert(p_object, handle);
    return made;
}

bool ScriptBridge::reserve(double p_bytes)
{
    if (!m_watchdog)
        return true;
    // NaN and the infinities are no size: the routine refuses them itself.
    const qint64 bytes = p_bytes >= 0 && p_bytes < 9.0e18 ? qint64(p_bytes) : 0;
    // The bound of 9.0e18 lies below the largest qint64, about 9.22e18, so the cast cannot
    // overflow.
    return m_watchdog->reserve(bytes);
}

QString ScriptBridge::query(const QString &p_query)
{
    // Answers only assign the parser's record to itself, so the query may hold it.
    Query query(m_parser, p_query, m_parser.m_infos);
    m_parser.answerQuery(query);
    const QString text = valueText(query.value());
    // For an unanswered query the text is the reason; it becomes the parser's last error and the
    // script gets an empty string.
    if (!query.answered()) {
        m_parser.m_lastError = text;
        return QString();
    }
    // What the script receives it prints into a page or a chart file: texts of the
    // campaign are escaped there, and only there.
    return query.isMarkup() ? text : htmlEscaped(text);
}

QJSValue ScriptBridge::call(int p_handle, const QString &p_name, const QJSValue &p_arguments)
{
    // The handle comes from script code, so its range is checked first. The entry is null once the
    // object has been destroyed.
    QObject *object = p_handle >= 0 && p_handle < m_objects.size() ? m_objects.at(p_handle).data() : nullptr;
    if (!object) {
        m_engine.throwError(QJSValue::ReferenceError, Text::tr("The object is gone."));
        return QJSValue();
    }
    // The list is a copy, so the pointer to the chosen method stays valid even if the class cache
    // grows.
    const QList<QMetaMethod> methods = classView(*object->metaObject()).methods.value(p_name.toLatin1());
    if (methods.isEmpty()) {
        m_engine.throwError(QJSValue::TypeError, Text::tr("%1 is not offered to scripts.").arg(p_name));
        return QJSValue();
    }

    const int count = p_arguments.property(QStringLiteral("length")).toInt();
    const QMetaMethod *chosen = nullptr;
    QList<QVariant> arguments;
    int bestFit = -1;
    for (const QMetaMethod &method : methods) {
        // A method with default arguments is listed in the meta-object once more for each shorter
        // form, so comparing exact counts still lets a script leave those arguments out.
        if (method.parameterCount() != count || count > MaximumArguments)
            continue;
        QList<QVariant> candidate(count);
        int fit = 0;
        for (int i = 0; i < count && fit >= 0; ++i) {
            const int argumentFit = convert(p_arguments.property(quint32(i)), method.parameterMetaType(i), candidate[i]);
            fit = argumentFit < 0 ? -1 : fit + argumentFit;
        }
        // For the arguments ("a", 3), a form taking (QString, int) scores 2 + 2 = 4 and one taking
        // (QString, QString) 2 + 1 = 3, so the first is chosen. On a tie the form declared earlier
        // stays. A call without arguments scores 0, which still beats the initial -1; a form that
        // does not fit has -1 and cannot win.
        if (fit > bestFit) {
            bestFit = fit;
            chosen = &method;
            arguments = candidate;
        }
    }
    if (!chosen) {
        m_engine.throwError(QJSValue::TypeError, Text::tr("No form of %1 takes these arguments.").arg(p_name));
        return QJSValue();
    }

    const QList<QByteArray> types = chosen->parameterTypes();
    // These entries only point at the names in types and the values in arguments, so both lists
    // must live until invoke returns. Entries beyond count have no name, which invoke takes as not
    // passed.
    std::array<QGenericArgument, MaximumArguments> generic{};
    for (int i = 0; i < count; ++i)
        generic[i] = QGenericArgument(types.at(i).constData(), arguments.at(i).constData());
    const QMetaType returnType = chosen->returnMetaType();
    QVariant result;
    QGenericReturnArgument returned;
    // invoke writes the answer straight into the variant's storage, which must therefore already
    // hold a value of the return type. For a void method the variant stays invalid and the script
    // gets undefined.
    if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        result = QVariant(returnType);
        returned = QGenericReturnArgument(chosen->typeName(), result.data());
    }
    // A C++ exception must not travel through the frames of the script engine, so it ends here and
    // goes on as a script error.
    try {
        if (!chosen->invoke(object, Qt::DirectConnection, returned, generic[0], generic[1], generic[2], generic[3],
                            generic[4], generic[5], generic[6], generic[7], generic[8], generic[9])) {
            m_engine.throwError(QJSValue::TypeError, Text::tr("%1 could not be called.").arg(p_name));
            return QJSValue();
        }
    } catch (const std::exception &p_error) {
        m_engine.throwError(QString::fromLocal8Bit(p_error.what()));
        return QJSValue();
    } catch (...) {
        m_engine.throwError(Text::tr("%1 failed.").arg(p_name));
        return QJSValue();
    }
    return toScript(result);
}

const ScriptBridge::ClassView &ScriptBridge::classView(const QMetaObject &p_meta)
{
    // Each class is examined once; the key is the address of its meta-object. The returned
    // reference points into the hash and holds only until another class is added.
    const auto known = m_classes.constFind(&p_meta);
    if (known != m_classes.constEnd())
        return *known;
    ClassView made;
    const QList<QByteArray> names = ScriptView::offeredNames(p_meta);
    made.names = m_engine.newArray(quint32(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        made.names.setProperty(quint32(i), QString::fromLatin1(names.at(i)));
    // Starting behind QObject's own methods keeps deleteLater and the like out of reach, even if
    // their names were offered. Overloads gather under one name, those of base classes first.
    for (int i = QObject::staticMetaObject.methodCount(); i < p_meta.methodCount(); ++i) {
        const QMetaMethod method = p_meta.method(i);
        if (names.contains(method.name()))
            made.methods[method.name()] << method;
    }
    return *m_classes.insert(&p_meta, made);
}

QObject *ScriptBridge::objectOf(const QJSValue &p_value) const
{
    if (!p_value.isObject())
        return nullptr;
    const QJSValue handle = p_value.property(HandleProperty);
    if (!handle.isNumber())
        return nullptr;
    const int index = handle.toInt();
    // Only the view itself stands for its object, not a copy that names the same handle.
    if (index < 0 || index >= m_views.size() || !m_views.at(index).strictlyEquals(p_value))
        return nullptr;
    return m_objects.at(index).data();
}

// Returns how well the value fits the parameter: 2 for its natural kind, 1 for a null pointer or a
// looser conversion, -1 when it cannot be passed. call adds these numbers up, so a change to one
// of them can change which overload a script reaches.
int ScriptBridge::convert(const QJSValue &p_value, QMetaType p_type, QVariant &p_converted) const
{
    const QMetaType::TypeFlags flags = p_type.flags();
    const bool absent = p_value.isNull() || p_value.isUndefined();
    if (flags & QMetaType::PointerToQObject) {
        if (absent) {
            p_converted = QVariant(p_type);
            return 1;
        }
        QObject *object = objectOf(p_value);
        // qt_metacast gives null for an object of another class, so a view of the wrong kind rules
        // the overload out instead of being passed under a false type.
        void *cast = object && p_type.metaObject() ? object->qt_metacast(p_type.metaObject()->className()) : nullptr;
        if (!cast)
            return -1;
        p_converted = QVariant(p_type, &cast);
        return 2;
    }
    if (flags & QMetaType::IsPointer) {
        if (!absent)
            return -1;
        // A pointer to something other than a QObject can only be passed as null, since scripts
        // have no views of such things.
        p_converted = QVariant(p_type);
        return 1;
    }
    // A view stands only for an object parameter.
    if (objectOf(p_value))
        return -1;
    if (flags & QMetaType::IsEnumeration)
        return p_value.isNumber() ? converted(QVariant(p_value.toInt()), p_type, 2, p_converted) : -1;
    if (isArithmetic(p_type)) {
        if (p_value.isNumber())
            return converted(QVariant(p_value.toNumber()), p_type, 2, p_converted);
        return p_value.isBool() ? converted(QVariant(p_value.toBool()), p_type, 1, p_converted) : -1;
    }
    switch (p_type.id()) {
    case QMetaType::QString:
        if (p_value.isString() || p_value.isNumber() || p_value.isBool())
            return converted(QVariant(p_value.toString()), p_type, p_value.isString() ? 2 : 1, p_converted);
        return -1;
    case QMetaType::Bool:
        if (p_value.isBool())
            return converted(QVariant(p_value.toBool()), p_type, 2, p_converted);
        return p_value.isNumber() ? converted(QVariant(p_value.toNumber() != 0), p_type, 1, p_converted) : -1;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        // A date object is first made a date with time and then cut down to the parameter's type;
        // a string scores 1 if the toolkit can read it as that type.
        if (p_value.isDate())
            return converted(QVariant(p_value.toDateTime()), p_type, 2, p_converted);
        return p_value.isString() ? converted(QVariant(p_value.toString()), p_type, 1, p_converted) : -1;
    default:
        break;
    }
    // Lists, maps and other types take the engine's own translation: an exact match of types
    // counts 2, one that needs a further conversion 1.
    QVariant value = p_value.toVariant();
    if (value.metaType() == p_type) {
        p_converted = std::move(value);
        return 2;
    }
    return converted(std::move(value), p_type, 1, p_converted);
}

QJSValue ScriptBridge::toScript(const QVariant &p_value)
{
    if (!p_value.isValid())
        return QJSValue();
    const QMetaType type = p_value.metaType();
    if (type.flags() & QMetaType::PointerToQObject)
        return view(*static_cast<QObject *const *>(p_value.constData()));
    // Answers with a plain object that has just a name, not with a view. A null record still gives
    // such an object, so reading its name does not throw.
    if (type == QMetaType::fromType<const Organization *>()) {
        // The record's name is what report code reads of it.
        const auto *organization = *static_cast<const Organization *const *>(p_value.constData());
        QJSValue plain = m_engine.newObject();
        plain.setProperty(QStringLiteral("name"), organization ? organization->getName() : QString());
        return plain;
    }
    // A list of object pointers is rebuilt entry by entry, so that each object becomes a view;
    // lists of other values are left to the engine below.
    if (p_value.canConvert<QSequentialIterable>()
        && (p_value.value<QSequentialIterable>().metaContainer().valueMetaType().flags()
            & QMetaType::PointerToQObject)) {
        const QSequentialIterable entries = p_value.value<QSequentialIterable>();
        QJSValue list = m_engine.newArray(quint32(entries.size()));
        quint32 index = 0;
        for (const QVariant &entry : entries)
            list.setProperty(index++, toScript(entry));
        return list;
    }
    const QJSValue value = m_engine.toScriptValue(p_value);
    // Nothing the engine would wrap itself reaches the script.
    return value.isQObject() ? view(value.toQObject()) : value;
}

} // namespace KELVOR
