#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;

namespace KELVOR {

/** The native side of a code tag's script functions, reached through small JavaScript
 *  wrappers of the prelude (`private_query`, and the wrapping of campaign objects). One
 *  bridge serves one engine and lives exactly as long as it. */
class ScriptBridge : public QObject
{
    Q_OBJECT

public:
    explicit ScriptBridge(QJSEngine &p_engine);

    /** private_query(query, parser): the parser's answer to the query as text. The empty
     *  text when the call has not exactly two arguments or the second is no parser, and
     *  when the query is not answered (the parser's last error then holds what
     *  `getValue` gave). */
    Q_INVOKABLE QString query(const QJSValue &p_arguments);

    /** A value that a slot of a campaign object returned, made safe for the script: an
     *  object keeps C++ ownership (the engine would otherwise delete it) and comes back
     *  wrapped, so that its own calls pass here too; a list is kept entry by entry; the
     *  organization record becomes a plain object with its `name`. Other values pass
     *  unchanged. */
    Q_INVOKABLE QJSValue keep(const QJSValue &p_value);

private:
    QJSEngine &m_engine;
};

} // namespace KELVOR
