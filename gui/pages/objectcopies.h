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

/** The lines as lines of its own, the campaign's next invoice number when the source has
 *  one, and the whole-order discount when it applies without a password (a protected one
 *  is given again in the order dialog); the amounts recalculated. */
KELVOR::CampaignObject *order(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                              const QString &p_code);
/** Why an order may not be copied: a line sells more than the stock has (a PLU that no
 *  product limits never does); empty when it may. */
QString orderStockRefusal(const KELVOR::CampaignObject &p_order);
/** The lines as lines of its own; not the paid state. */
KELVOR::CampaignObject *delivery(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                                 const QString &p_code);

/** The second series: the fields and lines of the first series' copies, no invoice number;
 *  the whole-order discount as the source holds it, unless it expired since. */
KELVOR::CampaignObject *order2(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                               const QString &p_code);
/** As the first series' copy: not paid. */
KELVOR::CampaignObject *delivery2(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                                  const QString &p_code);

} // namespace ObjectCopies
