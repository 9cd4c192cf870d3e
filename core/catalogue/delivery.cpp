/*
 * Ties the shared delivery model to its own tables: construction is left to AbstractDelivery, and
 * two overrides supply the row descriptions of the deliveries and their lines.
 */
#include "catalogue/delivery.h"

#include "storage/campaigntables.h"

namespace KELVOR {

Delivery::Delivery() = default;

Delivery::Delivery(unsigned int p_id, const CampaignObject *p_supplier, Campaign *p_campaign,
                   const QString &p_informations)
    : AbstractDelivery(p_id, p_supplier, p_campaign, p_informations)
{
}

const SqlTable<AbstractDelivery> &Delivery::rows() const
{
    return CampaignTables::deliveries();
}

const SqlTable<DeliveryItem> &Delivery::itemRows() const
{
    return CampaignTables::deliveryItems();
}

} // namespace KELVOR
