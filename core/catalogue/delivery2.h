#pragma once
#include "kelvor2_export.h"
#include "catalogue/abstractdelivery.h"

namespace KELVOR {

/** The second, separate series of deliveries (ObjectType Delivery2), kept by database
 *  campaigns only, in the tables TDelivery2 and TDelivery2Item: campaign files and the
 *  sharing protocol carry none, and no figure of another class counts them. Its ids, list
 *  positions and formatted ids are its own. See `AbstractDelivery` for the model.
 *
 *  Its `save()` also logs each line it writes (statement and error) in the debug level of
 *  the "kelvor.catalogue" category. */
class KELVOR2_EXPORT Delivery2 : public AbstractDelivery
{
    Q_OBJECT

public:
    /** Id 0, no supplier, no campaign: the form the database reader fills. */
    Delivery2();
    /** A delivery from the supplier (its id; 0 for a null supplier), dated now. */
    Delivery2(unsigned int p_id, const CampaignObject *p_supplier, Campaign *p_campaign,
              const QString &p_informations = QString());
    Delivery2(const Delivery2 &p_other) = default;
    Delivery2 &operator=(const Delivery2 &p_other) = default;

    ObjectType getObjectType() const override { return ObjectType::Delivery2; }

protected:
    const SqlTable<AbstractDelivery> &rows() const override;
    const SqlTable<DeliveryItem> &itemRows() const override;
    bool insertItemRowsOnSave(CampaignDatabase *p_database) const override;
};

} // namespace KELVOR
