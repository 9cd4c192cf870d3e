/*
 * Reads the last object by position, so a last id of 41 gives 42; an empty type never reaches
 * count - 1.
 */
#include "catalogue/shownid.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

using namespace KELVOR;

quint32 shownIdOfNew(const Campaign &p_campaign, ObjectType p_type)
{
    const unsigned int count = p_campaign.getNumberOfObjects(p_type);
    const CampaignObject *last = count ? p_campaign.getObject(p_type, count - 1, TypeID::ByPosition) : nullptr;
    return last ? last->getId() + 1 : p_campaign.getStartID(p_type);
}
