#pragma once
#include "campaign/campaign.h"
#include "people/customercat.h"
#include "people/vendorcat.h"
#include "support/campaigntestaccess.h"

#include <QString>
#include <memory>

namespace KelvorTest {

/** Places a customer category (p_type CustomerCat) or a vendor category (VendorCat) with
 *  that id in the campaign, as a reader does; null when refused or for any other type. */
inline KELVOR::PersonCategory *placeCategory(KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type,
                                             unsigned int p_id,
                                             const QString &p_name = QStringLiteral("Members"))
{
    using KELVOR::CampaignTestAccess;
    if (p_type == KELVOR::ObjectType::CustomerCat)
        return CampaignTestAccess::place(
            p_campaign, std::make_unique<KELVOR::CustomerCat>(p_id, p_name, &p_campaign));
    if (p_type == KELVOR::ObjectType::VendorCat)
        return CampaignTestAccess::place(
            p_campaign, std::make_unique<KELVOR::VendorCat>(p_id, p_name, &p_campaign));
    return nullptr;
}

/** A customer category and a vendor category, both with that id; false when refused. */
inline bool placePeopleCategories(KELVOR::Campaign &p_campaign, unsigned int p_id)
{
    return placeCategory(p_campaign, KELVOR::ObjectType::CustomerCat, p_id)
        && placeCategory(p_campaign, KELVOR::ObjectType::VendorCat, p_id);
}

/** The campaign (by default a new file campaign in memory) with a customer category and a
 *  vendor category, both of id 1, to add customers and vendors to. */
inline std::unique_ptr<KELVOR::Campaign> peopleCampaign(std::unique_ptr<KELVOR::Campaign> campaign = fileCampaign())
{
    if (!campaign || !placePeopleCategories(*campaign, 1))
        return nullptr;
    return campaign;
}

} // namespace KelvorTest
