#pragma once

#include <QHash>
#include <QJSValue>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QJSEngine;

namespace KELVOR {

class ScriptWatchdog;
class ZOVParser;

/** The native side of one code tag's engine: the script's calls on the campaign and the
 *  query function. No object of the campaign, nor the parser, enters the engine: a script
 *  holds views, frozen script objects with one function per name that `ScriptView`
 *  offers, and every call of such a function comes here, where the name is checked again,
 *  the overload chosen, the arguments converted and the slot invoked. What a slot returns
 *  reaches the script the same way: an object as its view, a list entry by entry, a value
 *  as a script value. A slot that throws raises a script error.
 *
 *  One bridge serves one engine and lives exactly as long as it, on its thread. */
class ScriptBridge : public QObject
{
    Q_OBJECT

public:
    ScriptBridge(QJSEngine &p_engine, ZOVParser &p_parser);

    /** Runs the prelude, which may reach the bridge as `private_bridge` while it runs and
     *  must leave the view factory in `private_makeView`; both globals are removed
     *  afterwards. Then `parser` and `campaign` become views of the parser and of the
     *  campaign (null when there is none). False with the engine's message when the
     *  prelude fails. */
    bool setUp(const QString &p_prelude, QObject *p_campaign, QString &p_error);

    /** The script's view of the object: the same view for the same object; null for
     *  null. */
    QJSValue view(QObject *p_object);

    /** Behind private_query(query, parser), which asks it only when called with exactly
     *  two arguments, the second the parser's view (the first view made): the parser's
     *  answer to the query as text, a text of the campaign escaped for the document the
     *  script writes (pictures stand as their image tags). The empty text when the query
     *  is not answered (the parser's last error then holds what `getValue` gave). */
    Q_INVOKABLE QString query(const QString &p_query);

    /** Behind every function of a view: calls the offered slot of that name on the
     *  object of the handle whose parameters take the arguments (the one that takes them
     *  best when several do). Raises a script error and answers undefined when the object
     *  is gone, the name is not offered, no overload takes the arguments or the slot
     *  throws. */
    Q_INVOKABLE QJSValue call(int p_handle, const QString &p_name, const QJSValue &p_arguments);

    /** Behind the engine's routines that make a block of a size the script names (a text
     *  repeated or padded, an array filled): true when p_bytes fit under the memory bound
     *  of the running code; otherwise false, and the code is stopped as past the bound. */
    Q_INVOKABLE bool reserve(double p_bytes);
    /** The watchdog of the document whose code the engine runs; while none is set,
     *  everything fits. */
    void setWatchdog(ScriptWatchdog *p_watchdog) { m_watchdog = p_watchdog; }

private:
    /** The offered names of a class as a script array, and its offered methods by name. */
    struct ClassView
    {
        QJSValue names;
        QHash<QByteArray, QList<QMetaMethod>> methods;
    };

    const ClassView &classView(const QMetaObject &p_meta);
    /** The object a view stands for; null for anything else. */
    QObject *objectOf(const QJSValue &p_value) const;
    /** The argument as a value of the parameter's type; how well it fits (higher is
     *  better), or -1 when it does not. */
    int convert(const QJSValue &p_value, QMetaType p_type, QVariant &p_converted) const;
    /** A slot's result as the script sees it. */
    QJSValue toScript(const QVariant &p_value);

    QJSEngine &m_engine;
    ZOVParser &m_parser;
    ScriptWatchdog *m_watchdog = nullptr;
    QJSValue m_makeView;
    QList<QPointer<QObject>> m_objects;
    QList<QJSValue> m_views;
    QHash<const QObject *, int> m_handles;
    QHash<const QMetaObject *, ClassView> m_classes;
};

} // namespace KELVOR
