#pragma once

#include <QDeadlineTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

namespace KELVOR {

/** Stops a script engine that runs past a deadline or makes the program's memory grow
 *  past a bound: from construction until `finish`, a thread of its own watches the clock
 *  and the program's resident memory and interrupts the engine when either is exceeded.
 *  The memory is that of the whole program, measured against what it was at
 *  construction; where the system does not tell it, only the deadline holds. */
class ScriptWatchdog
{
public:
    enum class Stop { None, Time, Memory };

    /** p_memoryLimit: bytes of growth; 0 sets no bound. */
    ScriptWatchdog(QJSEngine &p_engine, QDeadlineTimer p_deadline, qint64 p_memoryLimit);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog &) = delete;
    ScriptWatchdog &operator=(const ScriptWatchdog &) = delete;

    /** Stops watching; tells whether, and why, the engine was interrupted. */
    Stop finish();

    /** The program's resident memory in bytes; -1 where the system does not tell it. */
    static qint64 residentMemory();

private:
    void watch(QJSEngine &p_engine, QDeadlineTimer p_deadline, qint64 p_memoryLimit, qint64 p_baseline);

    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    Stop m_stop = Stop::None;
    std::thread m_thread;
};

} // namespace KELVOR
