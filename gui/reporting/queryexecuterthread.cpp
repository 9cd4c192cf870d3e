/*
 * Carries a text to the worker thread and its output back. executeQuery() stores the text under a
 * new run number and starts the thread; run() turns a single query into a script, has the parser
 * execute it and emits the result with that number. The queued connection brings it to announce(),
 * in the owner's thread, which passes on only the result of the latest run, if not stopped.
 */
#include "reporting/queryexecuterthread.h"

#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "reports/zovparser.h"

QueryExecuterThread::QueryExecuterThread(KELVOR::Campaign *p_campaign, QObject *p_parent)
    : QThread(p_parent), m_parser(std::make_unique<KELVOR::ZOVParser>(p_campaign, InstallPaths::iconsFolder()))
{
    // The result crosses back to this object's thread, where a stopped run is told apart.
    connect(this, &QueryExecuterThread::ranOut, this, &QueryExecuterThread::announce, Qt::QueuedConnection);
}

QueryExecuterThread::~QueryExecuterThread()
{
    // The run reads the campaign: it must be over before the campaign can go.
    stopExecution();
    // The parser is a member and goes right after this body, so run() must have returned by then.
    wait();
}

bool QueryExecuterThread::executeQuery(const QString &p_text, bool p_fullScript)
{
    // The text, the flag and the parser are shared with run() without a lock; this check keeps
    // them unchanged during a run.
    if (isRunning())
        return false;
    m_text = p_text;
    m_fullScript = p_fullScript;
    m_stopped = false;
    // A finished run may still have its result queued when the next one starts; the new number
    // marks that result as outdated.
    ++m_run;
    // Cleared before the start, so that a stop asked for after it is not wiped out.
    m_parser->clearStop();
    qCDebug(lcReporting) << "query run" << m_run << (p_fullScript ? "script" : "query");
    start(QThread::LowPriority);
    return true;
}

void QueryExecuterThread::stopExecution()
{
    // The flag also drops the result of a run that ended by itself but has not been announced yet.
    m_stopped = true;
    m_parser->stop();
}

// For example, the query a"b becomes print(query("a\"b"));
QString QueryExecuterThread::queryScript(const QString &p_query)
{
    QString literal;
    literal.reserve(p_query.size() + 2);
    literal += QLatin1Char('"');
    for (const QChar c : p_query) {
        switch (c.unicode()) {
        case '"':
            literal += QStringLiteral("\\\"");
            break;
        case '\\':
            literal += QStringLiteral("\\\\");
            break;
        case '\n':
            literal += QStringLiteral("\\n");
            break;
        case '\r':
            literal += QStringLiteral("\\r");
            break;
        case 0x2028:
        case 0x2029:
            literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        default:
            if (c.unicode() < 0x20)
                literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                literal += c;
        }
    }
    literal += QLatin1Char('"');
    return QStringLiteral("print(query(") + literal + QStringLiteral("));");
}

void QueryExecuterThread::run()
{
    const quint64 runNumber = m_run;
    const QString code = m_fullScript ? m_text : queryScript(m_text);
    bool ok = false;
    const QString output = m_parser->parseCodeTag(code, ok);
    Q_EMIT ranOut(ok ? output : m_parser->lastError(), runNumber, QPrivateSignal());
}

void QueryExecuterThread::announce(const QString &p_result, quint64 p_run)
{
    // A stopped run, or one that a later run replaced, shows nothing.
    if (p_run != m_run || m_stopped)
        return;
    Q_EMIT finishedExecution(p_result);
}
