#include "campaign/nextnumber.h"

#include "campaign/campaign.h"
#include "campaign/customids.h"

namespace KELVOR {

std::optional<quint32> NextNumber::of(const Campaign &p_campaign, ObjectType p_type)
{
    // The server gives ids above every id it gave, removed objects' too, and another client
    // may add first.
    if (p_campaign.getStorageFormat() == StorageFormat::Network)
        return std::nullopt;
    const quint32 next = p_campaign.getNextObjectId(p_type);
    return next != 0 ? std::optional<quint32>(next) : std::nullopt;
}

QString NextNumber::text(const Campaign &p_campaign, ObjectType p_type)
{
    const std::optional<quint32> next = of(p_campaign, p_type);
    if (!next)
        return {};
    const CustomIDs *customIDs = p_campaign.getCustomIDs();
    return customIDs ? customIDs->getCustomID(*next, p_type) : QString::number(*next);
}

} // namespace KELVOR
