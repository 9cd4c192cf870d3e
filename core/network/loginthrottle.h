#pragma once
#include "kelvor2_export.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QString>

namespace KELVOR {

/** The gaps of a LoginThrottle, in milliseconds. */
struct KELVOR2_EXPORT LoginDelays
{
    /** The gap after the first failure. */
    qint64 first = 250;
    /** The longest gap. */
    qint64 longest = 8000;
    /** The longest an attempt is held before it is checked. */
    qint64 hold = 5000;

    /** The delays of a server whose gaps reach p_longest and whose connections have
     *  p_loginTimeout ms to log in: a held login is checked well before that ends. */
    static LoginDelays forLimits(qint64 p_longest, qint64 p_loginTimeout);
};

/** Slows down the guessing of passwords on a campaign server, never the right logins of
 *  others. Failed logins are counted per connection, per login name from an address, and
 *  per address: after each, the next attempt on the same connection, or on the same login
 *  name from that address, waits longer (LoginDelays::first, doubling up to LoginDelays::longest), and
 *  from an address past FreeFailures failures the attempts are checked one per turn of the
 *  same growing gap, whatever connection and name they come with. Counts are forgotten
 *  after Memory ms without a failure; a right login clears none of them.
 *
 *  An attempt is never held longer than LoginDelays::hold, shorter than the login timeout: then
 *  it is checked out of turn, so that a right login from an address where someone guesses
 *  waits a bounded time. An attempt that cannot be held (its connection's login time would
 *  end first, or MaxHeldPerAddress attempts from the address are held already) is refused
 *  at once, with the time after which the address's turn comes. So a guesser gets at most
 *  one check per turn and MaxHeldPerAddress per hold from an address; the other addresses
 *  are untouched. Times are milliseconds of the server's monotonic clock. */
class KELVOR2_EXPORT LoginThrottle
{
public:
    using Delays = LoginDelays;
    static constexpr int FreeFailures = 3;
    static constexpr qint64 Memory = 10 * 60 * 1000;
    /** Logins from one address held at once: enough for the tills of a school starting
     *  together behind one router. */
    static constexpr int MaxHeldPerAddress = 16;

    /** The attempts of one connection. */
    struct Connection
    {
        int failures = 0;
        qint64 lastFailure = 0;
        /** When its attempt that waits was first held; -1 when none waits. */
        qint64 heldSince = -1;
        bool isHeld() const { return heldSince >= 0; }
    };

    /** What becomes of an attempt. */
    struct Verdict
    {
        /** Check now when 0 and not refused; else hold it for wait ms, then ask again. */
        qint64 wait = 0;
        /** Refused unchecked: the address's turn comes in wait ms. */
        bool refused = false;
    };

    explicit LoginThrottle(const Delays &p_delays = Delays());

    /** p_heldFromAddress: the attempts of other connections from the address held now;
     *  p_timeLeft: the ms before the connection must have its answer. A check now takes
     *  the turn of the address and of the login name. */
    Verdict admit(const QString &p_address, const QString &p_login, Connection &p_connection, int p_heldFromAddress,
                  qint64 p_timeLeft);
    /** Records the outcome of an attempt checked after admit(). */
    void attempted(const QString &p_address, const QString &p_login, Connection &p_connection, bool p_accepted);
    /** The gap after that many failures: 0 for none. */
    static qint64 delayAfter(int p_failures, const Delays &p_delays = Delays());
    const Delays &delays() const { return m_delays; }

private:
    struct Failures
    {
        int failures = 0;
        qint64 lastFailure = 0;
        qint64 nextTurn = 0;
    };
    qint64 now() const { return m_clock.elapsed(); }
    void forgetOld();
    void failed(Failures &p_failures, int p_free, qint64 p_time) const;

    Delays m_delays;
    QElapsedTimer m_clock;
    QHash<QString, Failures> m_addresses;
    QHash<QPair<QString, QString>, Failures> m_logins;
};

} // namespace KELVOR
