#pragma once

namespace KELVOR {
class Campaign;
}

/** Holds back a campaign's change notices while it lives: stopSignals() when made,
 *  startSignals() when it goes, on every path out of the scope. */
class SignalPause
{
public:
    explicit SignalPause(KELVOR::Campaign &p_campaign);
    ~SignalPause();
    SignalPause(const SignalPause &) = delete;
    SignalPause &operator=(const SignalPause &) = delete;

private:
    KELVOR::Campaign &m_campaign;
};
