#pragma once
#include <QString>
#include <QThread>

#include <memory>

namespace KELVOR {
class Campaign;
class ZOVParser;
}

/** Runs one query or script of the report language against the campaign on a thread of its
 *  own, so that the console stays live. One parser serves every run. A run is stopped
 *  through the script engine (`stopExecution`), never by killing the thread: the parser
 *  stays whole for the next run. The result of a stopped run is never announced.
 *
 *  The object lives in the thread that made it (the GUI thread); every call but `run` is
 *  made there. Destroying it stops the run and waits for its end. */
class QueryExecuterThread : public QThread
{
    Q_OBJECT

public:
    /** The campaign is not owned; it must outlive the worker. */
    QueryExecuterThread(KELVOR::Campaign *p_campaign, QObject *p_parent = nullptr);
    ~QueryExecuterThread() override;

    /** Starts a run of the text, a whole script or (not full) one query, at low priority.
     *  False, and the request dropped, while a run is going on. */
    bool executeQuery(const QString &p_text, bool p_fullScript);
    /** Stops the running run at once; returns without waiting (`wait()` joins it). */
    void stopExecution();

    /** The script of one query: the text becomes a string literal of the script, so that
     *  quotes, backslashes and line breaks reach the query as typed. */
    static QString queryScript(const QString &p_query);

Q_SIGNALS:
    /** Once per run that was not stopped: what the code printed, or the syntax check's
     *  message when the code does not compile. */
    void finishedExecution(const QString &p_result);
    /** From the worker thread: the result of run p_run. */
    void ranOut(const QString &p_result, quint64 p_run, QPrivateSignal);

protected:
    void run() override;

private:
    void announce(const QString &p_result, quint64 p_run);

    std::unique_ptr<KELVOR::ZOVParser> m_parser;
    // Written in the GUI thread only while no run is going on, read by the run.
    QString m_text;
    bool m_fullScript = false;
    quint64 m_run = 0;
    bool m_stopped = false;
};
