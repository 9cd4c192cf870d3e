#include "network/loginthrottle.h"

#include <algorithm>

namespace KELVOR {

LoginThrottle::LoginThrottle()
{
    m_clock.start();
}

qint64 LoginThrottle::delayAfter(int p_failures)
{
    if (p_failures <= 0)
        return 0;
    const int doublings = std::min(p_failures - 1, 16);
    return std::min(FirstDelay << doublings, MaxDelay);
}

void LoginThrottle::forgetOld()
{
    const qint64 time = now();
    for (auto entry = m_addresses.begin(); entry != m_addresses.end();) {
        if (time - entry->lastFailure > Memory && entry->nextTurn <= time)
            entry = m_addresses.erase(entry);
        else
            ++entry;
    }
}

qint64 LoginThrottle::admit(const QString &p_address, const Connection &p_connection)
{
    forgetOld();
    const qint64 time = now();
    qint64 wait = p_connection.lastFailure + delayAfter(p_connection.failures) - time;
    const auto address = m_addresses.find(p_address);
    if (address != m_addresses.end())
        wait = std::max(wait, address->nextTurn - time);
    if (wait > 0)
        return wait;
    // One attempt per turn from a guessing address, whichever connection it comes on.
    if (address != m_addresses.end())
        address->nextTurn = time + delayAfter(address->failures - FreeFailures);
    return 0;
}

void LoginThrottle::attempted(const QString &p_address, Connection &p_connection, bool p_accepted)
{
    if (p_accepted)
        return;
    const qint64 time = now();
    ++p_connection.failures;
    p_connection.lastFailure = time;
    Address &address = m_addresses[p_address];
    ++address.failures;
    address.lastFailure = time;
    address.nextTurn = std::max(address.nextTurn, time + delayAfter(address.failures - FreeFailures));
}

} // namespace KELVOR
