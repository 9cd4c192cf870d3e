#pragma once
#include "kelvor2_export.h"
#include "catalogue/abstractdelivery.h"

namespace KELVOR {

/** A delivery of goods from a supplier (ObjectType Delivery), stored in campaign files, the
 *  sharing protocol and the tables TDelivery and TDeliveryItem. The received stock and the
 *  costs of products, and the campaign's figures, count these deliveries only (never the
 *  second series, `Delivery2`). See `AbstractDelivery` for the model. */
class KELVOR2_EXPORT Delivery : public AbstractDelivery
{
    Q_OBJECT

public:
    /** Id 0, no supplier, no campaign: the form the readers fill. */
    Delivery();
    /** A delivery from the supplier (its id; 0 for a null supplier), dated now. */
    Delivery(unsigned int p_id, const CampaignObject *p_supplier, Campaign *p_campaign,
             const QString &p_informations = QString());
    Delivery(const Delivery &p_other) = default;
    Delivery &operator=(const Delivery &p_other) = default;

    ObjectType getObjectType() const override { return ObjectType::Delivery; }

protected:
    const SqlTable<AbstractDelivery> &rows() const override;
    const SqlTable<DeliveryItem> &itemRows() const override;
};

} // namespace KELVOR
