#pragma once

namespace KELVOR {
class Campaign;
}

/** Holds back a campaign's change notices while it lives: stopSignals() when made,
 *  startSignals() when it goes (or at `resume()`), on every path out of the scope, so
 *  that a failure never leaves the campaign silent. */
class ChangeNoticePause
{
public:
    explicit ChangeNoticePause(KELVOR::Campaign &p_campaign);
    ~ChangeNoticePause();
    ChangeNoticePause(const ChangeNoticePause &) = delete;
    ChangeNoticePause &operator=(const ChangeNoticePause &) = delete;

    /** Lets the notices through again now; the end of the scope then does nothing. */
    void resume();

private:
    KELVOR::Campaign *m_campaign;
};
