/*
 * Pairs one stopSignals() with one startSignals(), both paths ending in resume().
 */
#include "foundation/changenoticepause.h"

#include "campaign/campaign.h"

ChangeNoticePause::ChangeNoticePause(KELVOR::Campaign &p_campaign) : m_campaign(&p_campaign)
{
    m_campaign->stopSignals();
}

ChangeNoticePause::~ChangeNoticePause()
{
    resume();
}

void ChangeNoticePause::resume()
{
    if (m_campaign)
        m_campaign->startSignals();
    // Null marks it resumed: the destructor's later call skips startSignals().
    m_campaign = nullptr;
}
