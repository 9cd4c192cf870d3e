#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

namespace KELVOR {

/** Interrupts a script engine that runs past a time limit: from construction to
 *  destruction, a thread of its own waits for the limit and then interrupts the engine
 *  (`QJSEngine::isInterrupted()` tells afterwards). */
class ScriptWatchdog
{
public:
    ScriptWatchdog(QJSEngine &p_engine, int p_milliseconds);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog &) = delete;
    ScriptWatchdog &operator=(const ScriptWatchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace KELVOR
