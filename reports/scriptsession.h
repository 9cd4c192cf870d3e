#pragma once
#include "reports/scriptwatchdog.h"

#include <QDeadlineTimer>
#include <QString>

#include <memory>
#include <mutex>

class QObject;

namespace KELVOR {

class EngineDisposal;
class ZOVParser;

/** The script engine of one document. Every code tag of the document runs in it, one after
 *  another, under one watchdog that holds the document's time limit and memory bound from
 *  the first tag to the last, the time between tags included: however many tags a
 *  document has, it makes one engine and one watching thread.
 *
 *  Each tag still starts in the scope that a tag of its own engine would see: when a tag is
 *  over, whatever it defined, replaced or deleted among the globals, and whatever it changed
 *  of the standard objects (their properties, their prototypes), is put back as the prelude
 *  left it. A change that cannot be put back (an object frozen or made non-extensible, a
 *  property made permanent) gives the next tag a new engine.
 *
 *  Lives on the thread that runs the code; `interrupt` may come from any thread. */
class ScriptSession
{
public:
    /** Why a run printed nothing. */
    enum class Failure { None, SetUp, Syntax, Time, Memory, Interrupted };
    struct Outcome
    {
        /** What the code printed (empty on failure). */
        QString output;
        Failure failure = Failure::None;
        /** The engine's message for SetUp and Syntax. */
        QString message;
    };

    /** The campaign (may be null) is what the scripts' `campaign` stands for. The deadline
     *  and the memory bound (0: none) hold for every run. The engines the session is done
     *  with go to the disposal, which must outlive the session. */
    ScriptSession(ZOVParser &p_parser, EngineDisposal &p_disposal, QObject *p_campaign, QDeadlineTimer p_deadline,
                  qint64 p_memoryLimit);
    ~ScriptSession();
    ScriptSession(const ScriptSession &) = delete;
    ScriptSession &operator=(const ScriptSession &) = delete;

    /** Runs the code of one tag, compiled as a function body; it does not start when the
     *  deadline has passed, the memory bound was passed or the session was interrupted. An
     *  exception just ends the code: no failure, and the output is what it printed before. */
    Outcome run(const QString &p_code);
    /** From any thread: stops the running code, and every later run fails as interrupted. */
    void interrupt();

private:
    struct Engine;

    /** The failure that keeps code from running now, if any. */
    Failure check();
    /** A new engine with the prelude run and the scope it leaves remembered. */
    bool makeEngine(QString &p_error);
    /** Lets the engine go (to the disposal); the next run makes another. */
    void dropEngine();

    ZOVParser &m_parser;
    EngineDisposal &m_disposal;
    QObject *m_campaign;
    // Guards the engine pointer and the flag against `interrupt` from other threads.
    std::mutex m_mutex;
    bool m_interrupted = false;
    std::unique_ptr<Engine> m_engine;
    // Made after the members it interrupts, so that it stops watching before they go.
    ScriptWatchdog m_watchdog;
};

} // namespace KELVOR
