#pragma once
#include "pages/objectpagerow.h"

// The copies the management pages make (`ObjectPageRow::copy`). Each adds one object with
// every field of the source and the code typed for it, and saves it once. A copy never
// gets the source's login: two people would share one password. Change notices are held
// back while the copy is made and announced once, as one addition.
namespace ObjectCopies {

KELVOR::CampaignObject *customer(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                                 const QString &p_code);
/** The pay scheme too, bound to the copy. */
KELVOR::CampaignObject *vendor(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                               const QString &p_code);
/** The taxes in the source's order. */
KELVOR::CampaignObject *product(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                                const QString &p_code);
/** The point-of-sale button and the taxes in the source's order. */
KELVOR::CampaignObject *service(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                                const QString &p_code);

} // namespace ObjectCopies
