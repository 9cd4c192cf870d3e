#include "reports/scriptwatchdog.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace KELVOR {

namespace {

// How often the memory is looked at: a script that allocates in small steps passes the bound
// by at most what it allocates in this time.
constexpr std::chrono::milliseconds MemoryInterval(10);

} // namespace

ScriptWatchdog::ScriptWatchdog(std::function<void()> p_interrupt, QDeadlineTimer p_deadline, qint64 p_memoryLimit)
    : m_interrupt(std::move(p_interrupt)), m_deadline(p_deadline),
      m_memoryLimit(p_memoryLimit > 0 && residentMemory() >= 0 ? p_memoryLimit : 0),
      m_baseline(m_memoryLimit > 0 ? sample() : Sample()), m_last(m_baseline)
{
    m_thread = std::thread([this] { watch(); });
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

ScriptWatchdog::Stop ScriptWatchdog::check()
{
    std::lock_guard lock(m_mutex);
    if (m_stop == Stop::None && m_deadline.hasExpired())
        interrupt(Stop::Time);
    return m_stop;
}

bool ScriptWatchdog::reserve(qint64 p_bytes)
{
    std::lock_guard lock(m_mutex);
    if (m_stop != Stop::None)
        return false;
    if (m_memoryLimit <= 0)
        return true;
    return !memoryExceeded(sample(), std::max<qint64>(p_bytes, 0));
}

void ScriptWatchdog::interrupt(Stop p_why)
{
    m_stop = p_why;
    m_interrupt();
}

bool ScriptWatchdog::memoryExceeded(const Sample &p_now, qint64 p_nextBlock)
{
    if (p_now.resident < 0)
        return false;
    const qint64 grown = p_now.resident - m_baseline.resident;
    if (grown + p_nextBlock > m_memoryLimit) {
        interrupt(Stop::Memory);
        return true;
    }
    return false;
}

void ScriptWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_done && m_stop == Stop::None) {
        const auto left = std::chrono::milliseconds(
            m_deadline.isForever() ? std::chrono::hours(1) : std::chrono::milliseconds(std::max<qint64>(0, m_deadline.remainingTime())));
        const auto wait = m_memoryLimit > 0 ? std::min(left, MemoryInterval) : left;
        if (m_finished.wait_for(lock, wait, [this] { return m_done || m_stop != Stop::None; }))
            return;
        if (m_deadline.hasExpired()) {
            interrupt(Stop::Time);
            return;
        }
        if (m_memoryLimit <= 0)
            continue;
        const Sample now = sample();
        // A block made at once is reserved whole before it is filled; small steps are
        // filled as they come.
        if (now.reserved >= 0 && m_last.reserved >= 0)
            m_largestBlock = std::max(m_largestBlock, (now.reserved - m_last.reserved) - (now.resident - m_last.resident));
        m_last = now;
        // The step under way may make a block twice the largest made so far.
        if (memoryExceeded(now, 2 * m_largestBlock))
            return;
    }
}

ScriptWatchdog::Sample ScriptWatchdog::sample()
{
    Sample taken;
#ifdef Q_OS_LINUX
    // statm: total, resident, shared, text, library, data (with the stack), dirty; in pages.
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return taken;
    char text[160] = {};
    const ssize_t read = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (read <= 0)
        return taken;
    qint64 fields[6] = {};
    const char *at = text;
    for (qint64 &field : fields) {
        char *end = nullptr;
        field = std::strtoll(at, &end, 10);
        if (end == at)
            return taken;
        at = end;
    }
    const qint64 page = qint64(::sysconf(_SC_PAGESIZE));
    taken.resident = fields[1] * page;
    taken.reserved = fields[5] * page;
#endif
    return taken;
}

qint64 ScriptWatchdog::residentMemory()
{
    return sample().resident;
}

} // namespace KELVOR
