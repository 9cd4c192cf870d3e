#pragma once

#include <QDeadlineTimer>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace KELVOR {

/** Stops script code that runs past a deadline or makes the program's memory grow past a
 *  bound: from construction until `finish`, a thread of its own watches the clock and the
 *  program's memory and interrupts the code (the callback it was given) when either is
 *  exceeded. The memory is that of the whole program, resident, measured against what it
 *  was at construction; where the system does not tell it, only the deadline holds. One
 *  watchdog serves all the code of a document, the time between its runs included:
 *  `check` tells, between two runs, whether the next may start.
 *
 *  The engine stops only between two steps of the script: one step that makes a large
 *  block (a text doubled, an array's storage grown) may not be cut short. So the bound
 *  keeps room for one more block twice as large as the largest the program was seen to
 *  reserve at once (memory reserved between two looks beyond what was filled), and the
 *  engine is stopped as soon as that room is gone: a script that keeps doubling what it
 *  holds stops before the step that would pass the bound. The engine's own routines that
 *  make a block of a size the script names ask `reserve` first. */
class ScriptWatchdog
{
public:
    enum class Stop { None, Time, Memory };

    /** p_interrupt stops the running code (from the watching thread, or from the code's
     *  own in `reserve` and `check`); p_memoryLimit: bytes of growth, 0 sets no bound. */
    ScriptWatchdog(std::function<void()> p_interrupt, QDeadlineTimer p_deadline, qint64 p_memoryLimit);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog &) = delete;
    ScriptWatchdog &operator=(const ScriptWatchdog &) = delete;

    /** Stops watching; tells whether, and why, the code was interrupted. */
    Stop finish();
    /** From the code's thread, between two runs: whether, and why, the code is stopped,
     *  the deadline looked at now (the watching thread may not have had the processor
     *  since it passed). */
    Stop check();

    /** From the engine's thread, before a block of p_bytes is made: false, with the engine
     *  interrupted for memory, when the block would not fit under the bound. */
    bool reserve(qint64 p_bytes);

    /** The program's resident memory in bytes; -1 where the system does not tell it. */
    static qint64 residentMemory();

private:
    struct Sample
    {
        qint64 resident = -1;
        /** Private writable memory, reserved or not: a block counts here once made, before
         *  it is filled. */
        qint64 reserved = -1;
    };
    static Sample sample();
    void watch();
    /** With the lock held: whether the memory passed the bound, or left no room for the
     *  next block; then the stop is set and the engine interrupted. */
    bool memoryExceeded(const Sample &p_now, qint64 p_nextBlock);
    void interrupt(Stop p_why);

    const std::function<void()> m_interrupt;
    const QDeadlineTimer m_deadline;
    const qint64 m_memoryLimit;
    const Sample m_baseline;
    Sample m_last;
    qint64 m_largestBlock = 0;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    Stop m_stop = Stop::None;
    std::thread m_thread;
};

} // namespace KELVOR
