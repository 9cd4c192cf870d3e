#include "reports/scriptbridge.h"

#include "campaign/organization.h"
#include "reports/querytext.h"
#include "reports/zovparser.h"

#include <QJSEngine>

namespace KELVOR {

ScriptBridge::ScriptBridge(QJSEngine &p_engine)
    : m_engine(p_engine)
{
}

QString ScriptBridge::query(const QJSValue &p_arguments)
{
    if (p_arguments.property(QStringLiteral("length")).toInt() != 2)
        return QString();
    auto *parser = qobject_cast<ZOVParser *>(p_arguments.property(1).toQObject());
    if (!parser)
        return QString();
    bool ok = false;
    const QString text =
        valueText(parser->getValue(p_arguments.property(0).toString(), parser->m_infos, &ok));
    if (!ok) {
        parser->m_lastError = text;
        return QString();
    }
    return text;
}

QJSValue ScriptBridge::keep(const QJSValue &p_value)
{
    if (QObject *object = p_value.toQObject()) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return m_engine.globalObject().property(QStringLiteral("private_wrap")).call({p_value});
    }
    if (p_value.isArray()) {
        // A list of objects: each entry is kept and wrapped like a single object.
        const quint32 length = p_value.property(QStringLiteral("length")).toUInt();
        QJSValue entries = m_engine.newArray(length);
        for (quint32 i = 0; i < length; ++i)
            entries.setProperty(i, keep(p_value.property(i)));
        return entries;
    }
    if (p_value.isVariant()) {
        const QVariant variant = p_value.toVariant();
        if (qstrcmp(variant.metaType().name(), "const KELVOR::Organization*") == 0) {
            const auto *organization = *static_cast<const Organization *const *>(variant.constData());
            QJSValue plain = m_engine.newObject();
            plain.setProperty(QStringLiteral("name"), organization ? organization->getName() : QString());
            return plain;
        }
    }
    return p_value;
}

} // namespace KELVOR
