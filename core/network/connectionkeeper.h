#pragma once
#include "kelvor2_export.h"

#include <QObject>
#include <QTimer>

namespace KELVOR {

/** When a sharing client checks that its server still answers, and when it tries to reach
 *  it again once the connection is lost. It only keeps time; the client does the talking.
 *
 *  While the connection is live the keeper counts the ticks (one each TickMs) in which
 *  nothing was heard from the server: after CheckTicks of them it asks for a check
 *  (checkDue), after SilentTicks it gives the connection up (silent). Ticks count only
 *  while the event loop runs, when whatever the server sent has been read: a program busy
 *  elsewhere never takes its own silence for the server's. Once the connection is lost it
 *  asks for attempts (attemptDue), waiting FirstDelayMs before the first and twice as long
 *  after each failure, up to MaxDelayMs. */
class KELVOR2_EXPORT ConnectionKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int TickMs = 1000;
    static constexpr int CheckTicks = 2;
    static constexpr int SilentTicks = 5;
    static constexpr int FirstDelayMs = 1000;
    static constexpr int MaxDelayMs = 30000;

    explicit ConnectionKeeper(QObject *p_parent = nullptr);

    /** The connection is live: silence is counted from now on, attempts stop. */
    void live();
    /** Something came from the server. */
    void heard() { m_silentTicks = 0; }
    /** The connection is lost: the first attempt comes after the first delay. */
    void lost();
    /** An attempt failed: the next comes after twice the last delay. */
    void attemptFailed();
    /** Neither counts nor attempts any more (the client goes, or was never live). */
    void stop();
    /** The delay before the next attempt. */
    int nextDelay() const { return m_delay; }

Q_SIGNALS:
    void checkDue();
    void silent();
    void attemptDue();

private:
    void tick();

    QTimer m_ticks;
    QTimer m_attempt;
    int m_silentTicks = 0;
    int m_delay = FirstDelayMs;
};

} // namespace KELVOR
