#include "reports/scriptwatchdog.h"

#include <QJSEngine>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace KELVOR {

namespace {

// How often the memory is looked at: a script that doubles a string passes the bound by
// at most what it allocates in this time.
constexpr std::chrono::milliseconds MemoryInterval(10);

} // namespace

ScriptWatchdog::ScriptWatchdog(QJSEngine &p_engine, QDeadlineTimer p_deadline, qint64 p_memoryLimit)
{
    const qint64 baseline = p_memoryLimit > 0 ? residentMemory() : -1;
    m_thread = std::thread([this, &p_engine, p_deadline, p_memoryLimit, baseline] {
        watch(p_engine, p_deadline, baseline < 0 ? 0 : p_memoryLimit, baseline);
    });
}

ScriptWatchdog::~ScriptWatchdog()
{
    finish();
}

ScriptWatchdog::Stop ScriptWatchdog::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    return m_stop;
}

void ScriptWatchdog::watch(QJSEngine &p_engine, QDeadlineTimer p_deadline, qint64 p_memoryLimit, qint64 p_baseline)
{
    std::unique_lock lock(m_mutex);
    while (!m_done) {
        const auto left = std::chrono::milliseconds(
            p_deadline.isForever() ? std::chrono::hours(1) : std::chrono::milliseconds(std::max<qint64>(0, p_deadline.remainingTime())));
        const auto wait = p_memoryLimit > 0 ? std::min(left, MemoryInterval) : left;
        if (m_finished.wait_for(lock, wait, [this] { return m_done; }))
            return;
        if (p_deadline.hasExpired())
            m_stop = Stop::Time;
        else if (p_memoryLimit > 0 && residentMemory() - p_baseline > p_memoryLimit)
            m_stop = Stop::Memory;
        if (m_stop != Stop::None) {
            p_engine.setInterrupted(true);
            return;
        }
    }
}

qint64 ScriptWatchdog::residentMemory()
{
#ifdef Q_OS_LINUX
    // The second number of statm is the resident size in pages.
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    char text[128] = {};
    const ssize_t read = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (read <= 0)
        return -1;
    const char *resident = text;
    while (*resident && *resident != ' ')
        ++resident;
    const qint64 pages = std::strtoll(resident, nullptr, 10);
    return pages * qint64(::sysconf(_SC_PAGESIZE));
#else
    return -1;
#endif
}

} // namespace KELVOR
