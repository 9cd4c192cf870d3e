/*
 * Stops the campaign's signals on construction and restarts them on destruction; the campaign must
 * outlive the pause.
 */
#include "setup/signalpause.h"

#include "campaign/campaign.h"

SignalPause::SignalPause(KELVOR::Campaign &p_campaign) : m_campaign(p_campaign)
{
    m_campaign.stopSignals();
}

SignalPause::~SignalPause()
{
    m_campaign.startSignals();
}
