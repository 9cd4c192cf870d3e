#include "reports/scriptwatchdog.h"

#include <QJSEngine>

#include <chrono>

namespace KELVOR {

ScriptWatchdog::ScriptWatchdog(QJSEngine &p_engine, int p_milliseconds)
    : m_thread([this, &p_engine, p_milliseconds] {
        std::unique_lock lock(m_mutex);
        if (!m_finished.wait_for(lock, std::chrono::milliseconds(p_milliseconds),
                                 [this] { return m_done; }))
            p_engine.setInterrupted(true);
    })
{
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    m_thread.join();
}

} // namespace KELVOR
