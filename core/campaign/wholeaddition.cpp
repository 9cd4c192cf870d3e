/*
 * Registers itself with the campaign, takes one new object through hold() and passes it to the
 * campaign's container in add().
 */
#include "campaign/wholeaddition.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

namespace KELVOR {

WholeAddition::WholeAddition(Campaign &p_campaign) : m_campaign(&p_campaign)
{
    // Another addition is registered already: this one stays inactive, so its hold() refuses every
    // object.
    if (m_campaign->m_wholeAddition)
        return;
    m_campaign->m_wholeAddition = this;
    m_active = true;
}

WholeAddition::~WholeAddition()
{
    release();
}

void WholeAddition::release()
{
    // An inactive inner addition must not clear the outer one's registration.
    if (m_active && m_campaign->m_wholeAddition == this)
        m_campaign->m_wholeAddition = nullptr;
    m_active = false;
}

bool WholeAddition::hold(ObjectType p_type, std::unique_ptr<CampaignObject> &p_object)
{
    if (!m_active || m_object)
        return false;
    m_type = p_type;
    m_object = std::move(p_object);
    return true;
}

bool WholeAddition::add()
{
    // Released before anything else, so the holding ends even when nothing is held or the storage
    // refuses.
    release();
    if (!m_object)
        return false;
    AbstractDataContainer *container = m_campaign->m_container.get();
    if (!container || !container->addObject(m_type, m_object.get())) {
        m_object.reset();
        return false;
    }
    // The container owns it now.
    m_object.release();
    return true;
}

} // namespace KELVOR
