#pragma once
#include "kelvor2_export.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace KELVOR {

/** Slows down the guessing of passwords on a campaign server. Each failed login makes the
 *  next attempt on the same connection wait longer (FirstDelay, doubling up to MaxDelay);
 *  from one address, after FreeFailures failures, attempts are taken one at a time with the
 *  same growing gap, whatever connection they come on. An address's failures are forgotten
 *  after Memory ms without one. Times are milliseconds of the server's monotonic clock. */
class KELVOR2_EXPORT LoginThrottle
{
public:
    static constexpr qint64 FirstDelay = 250;
    static constexpr qint64 MaxDelay = 8000;
    static constexpr int FreeFailures = 3;
    static constexpr qint64 Memory = 10 * 60 * 1000;

    /** The failures of one connection. */
    struct Connection
    {
        int failures = 0;
        qint64 lastFailure = 0;
    };

    LoginThrottle();

    /** Milliseconds the attempt must still wait; 0 when it may be checked now, in which
     *  case the address's turn is taken. */
    qint64 admit(const QString &p_address, const Connection &p_connection);
    /** Records the outcome of an admitted attempt. */
    void attempted(const QString &p_address, Connection &p_connection, bool p_accepted);
    /** The gap after that many failures: 0 for none. */
    static qint64 delayAfter(int p_failures);

private:
    struct Address
    {
        int failures = 0;
        qint64 lastFailure = 0;
        qint64 nextTurn = 0;
    };
    qint64 now() const { return m_clock.elapsed(); }
    void forgetOld();

    QElapsedTimer m_clock;
    QHash<QString, Address> m_addresses;
};

} // namespace KELVOR
