/*
 * Decides when a login attempt may be checked and counts the failures that push later attempts
 * back. A caller asks admit() first, asks again after the wait if the attempt is held, and reports
 * the outcome of a checked one to attempted(). Counts per address and per address with login name
 * live here, while each connection's own count and hold start live in the Connection the caller
 * passes in.
 */
#include "network/loginthrottle.h"

#include <algorithm>

namespace KELVOR {

LoginDelays LoginDelays::forLimits(qint64 p_longest, qint64 p_loginTimeout)
{
    // For a longest gap of 8000 and a login timeout of 10000 this gives a first gap of 250 and a
    // hold of 5000.
    return {std::max<qint64>(p_longest / 32, 1), p_longest, std::min(p_longest, p_loginTimeout / 2)};
}

LoginThrottle::LoginThrottle(const Delays &p_delays) : m_delays(p_delays)
{
    m_clock.start();
}

qint64 LoginThrottle::delayAfter(int p_failures, const Delays &p_delays)
{
    if (p_failures <= 0)
        return 0;
    // With the default delays, failures 1 to 6 give 250, 500, 1000, 2000, 4000 and 8000, and more
    // stay at 8000. The cap of 30 keeps the shift in range however high the count.
    const int doublings = std::min(p_failures - 1, 30);
    return std::min(p_delays.first << doublings, p_delays.longest);
}

namespace {

template <class Hash> void forgetBefore(Hash &p_hash, qint64 p_time, qint64 p_memory)
{
    for (auto entry = p_hash.begin(); entry != p_hash.end();) {
        // An entry whose turn is still ahead is kept even when its last failure is old, or the gap
        // would end early.
        if (p_time - entry->lastFailure > p_memory && entry->nextTurn <= p_time)
            entry = p_hash.erase(entry);
        else
            ++entry;
    }
}

} // namespace

void LoginThrottle::forgetOld()
{
    forgetBefore(m_addresses, now(), Memory);
    forgetBefore(m_logins, now(), Memory);
}

LoginThrottle::Verdict LoginThrottle::admit(const QString &p_address, const QString &p_login,
                                            Connection &p_connection, int p_heldFromAddress, qint64 p_timeLeft)
{
    forgetOld();
    const qint64 time = now();
    const auto address = m_addresses.find(p_address);
    const auto login = m_logins.find({p_address, p_login});
    // The latest of the three turns counts; a connection without failures adds 0, which is never
    // ahead of the clock.
    qint64 turn = p_connection.lastFailure + delayAfter(p_connection.failures, m_delays);
    if (address != m_addresses.end())
        turn = std::max(turn, address->nextTurn);
    if (login != m_logins.end())
        turn = std::max(turn, login->nextTurn);
    const qint64 wait = turn - time;
    if (wait <= 0) {
        p_connection.heldSince = -1;
        // One attempt per turn, whichever connection it comes on.
        if (address != m_addresses.end())
            address->nextTurn = time + delayAfter(address->failures - FreeFailures, m_delays);
        if (login != m_logins.end())
            login->nextTurn = time + delayAfter(login->failures, m_delays);
        return {};
    }
    if (p_connection.isHeld()) {
        const qint64 held = time - p_connection.heldSince;
        if (held >= m_delays.hold) {
            // Held long enough: checked out of turn, so that a right login gets in.
            p_connection.heldSince = -1;
            // This way out leaves both nextTurn values as they are.
            return {};
        }
        // Held 2000 of 5000 ms with the turn 4000 away, it waits 3000 more.
        return {std::min(wait, m_delays.hold - held), false};
    }
    const qint64 hold = std::min(wait, m_delays.hold);
    // A wait of 8000 is cut to a hold of 5000; with only 4000 left to log in, the attempt is
    // refused and told 8000.
    if (hold > p_timeLeft || p_heldFromAddress >= MaxHeldPerAddress)
        return {wait, true};
    p_connection.heldSince = time;
    return {hold, false};
}

void LoginThrottle::failed(Failures &p_failures, int p_free, qint64 p_time) const
{
    ++p_failures.failures;
    p_failures.lastFailure = p_time;
    // An address's third failure still gives no gap and its fourth gives the first one; the
    // maximum keeps a later turn already set by admit().
    p_failures.nextTurn = std::max(p_failures.nextTurn, p_time + delayAfter(p_failures.failures - p_free, m_delays));
}

void LoginThrottle::attempted(const QString &p_address, const QString &p_login, Connection &p_connection,
                              bool p_accepted)
{
    if (p_accepted)
        return;
    const qint64 time = now();
    ++p_connection.failures;
    p_connection.lastFailure = time;
    failed(m_addresses[p_address], FreeFailures, time);
    failed(m_logins[{p_address, p_login}], 0, time);
}

} // namespace KELVOR
