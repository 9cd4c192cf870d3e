/*
 * Two timers take turns: live() runs the repeating tick and ends attempts, lost() does the
 * reverse, and as the attempt timer fires once, each further attemptDue needs attemptFailed() or
 * lost() first.
 */
#include "network/connectionkeeper.h"

#include <algorithm>

namespace KELVOR {

ConnectionKeeper::ConnectionKeeper(QObject *p_parent) : QObject(p_parent)
{
    m_ticks.setInterval(TickMs);
    connect(&m_ticks, &QTimer::timeout, this, &ConnectionKeeper::tick);
    m_attempt.setSingleShot(true);
    connect(&m_attempt, &QTimer::timeout, this, &ConnectionKeeper::attemptDue);
}

void ConnectionKeeper::live()
{
    m_attempt.stop();
    m_delay = FirstDelayMs;
    m_silentTicks = 0;
    m_ticks.start();
}

void ConnectionKeeper::lost()
{
    m_ticks.stop();
    m_delay = FirstDelayMs;
    m_attempt.start(m_delay);
}

void ConnectionKeeper::attemptFailed()
{
    // From 1000 ms the waits become 2000, 4000, 8000, 16000, then 30000, since 32000 is cut to the
    // maximum.
    m_delay = std::min(m_delay * 2, MaxDelayMs);
    m_attempt.start(m_delay);
}

void ConnectionKeeper::stop()
{
    m_ticks.stop();
    m_attempt.stop();
}

void ConnectionKeeper::tick()
{
    ++m_silentTicks;
    if (m_silentTicks >= SilentTicks) {
        m_ticks.stop();
        Q_EMIT silent();
    } else if (m_silentTicks == CheckTicks) {
        // Equality asks once per silence: at tick 2, not again at 3 or 4.
        Q_EMIT checkDue();
    }
}

} // namespace KELVOR
