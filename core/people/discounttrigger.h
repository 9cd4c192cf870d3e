#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"
#include "campaign/quantity.h"
#include "people/discounttarget.h"

class QDataStream;

namespace KELVOR {

class Campaign;
class PLU;
class Product;
class Service;

/** An item that a discount adds to the order it is applied to: a quantity of one PLU,
 *  product or service, at its price sold or lowered by the trigger's own reduction (a
 *  percentage, a fixed rebate or a price override, with the arithmetic of
 *  `DiscountAction::reducedPrice`). Setting one reduction clears the others.
 *
 *  A plain value held by its discount, stored only inside the discount's record and rows.
 *  The ids are resolved through the trigger's campaign at every call; when several are
 *  set, the PLU goes first, then the product, then the service. */
class KELVOR2_EXPORT DiscountTrigger
{
public:
    /** No PLU, product or service, quantity 0, no reduction, no campaign. */
    DiscountTrigger();
    /** The PLU in whole units, no reduction. */
    DiscountTrigger(const PLU *p_plu, uint p_quantity, const Campaign *p_campaign);
    /** The product or the service in the quantity given, no reduction. */
    DiscountTrigger(const Product *p_product, const Quantity &p_quantity, const Campaign *p_campaign);
    DiscountTrigger(const Service *p_service, const Quantity &p_quantity, const Campaign *p_campaign);

    const Campaign *getCampaign() const { return m_campaign; }
    /** The readers give the trigger its campaign after reading it. */
    void setCampaign(const Campaign *p_campaign) { m_campaign = p_campaign; }

    /** For a copy in another campaign: the first non-zero target id (PLU, Product, Service, in
     *  that order) goes through the translation, and the element belongs to p_campaign. */
    void translateTarget(const IdTranslation &p_translate, const Campaign *p_campaign);

    /** The campaign's object of the stored id; null for id 0, without campaign, or when
     *  the campaign does not hold it. */
    PLU *getPLU() const;
    Product *getProduct() const;
    Service *getService() const;
    uint getPLUId() const { return m_pluId; }
    uint getProductId() const { return m_productId; }
    uint getServiceId() const { return m_serviceId; }
    Quantity getQuantity() const { return m_quantity; }
    void setQuantity(uint p_quantity) { m_quantity = Quantity(p_quantity); }
    /** True while the added item carries the trigger's own reduction. */
    bool hasDiscount() const { return m_hasDiscount; }
    DiscountType getDiscountType() const { return m_discountType; }
    /** The stored value when the reduction is of its type, 0 otherwise. */
    float getPercentage() const;
    Amount getFixedAmount() const;
    Amount getPriceOverride() const;
    /** Each clears the reduction, then sets its own. */
    void setPercentage(float p_percentage);
    void setFixedAmount(const Amount &p_amount);
    void setPriceOverride(const Amount &p_amount);
    /** No reduction: the flag off, percentage and amounts 0; the type stays. */
    void removeDiscount();
    /** The unit price of the item the trigger adds: the price sold of its PLU, product or
     *  service (0 when it is gone), lowered by the reduction when there is one. */
    Amount getAfterDiscountAmount() const;
    qint32 getDataVersion() const { return m_dataVersion; }
    void setDataVersion(qint32 p_version) { m_dataVersion = p_version; }

private:
    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &, const DiscountTrigger &);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, DiscountTrigger &);

    quint32 m_pluId = 0;
    quint32 m_productId = 0;
    quint32 m_serviceId = 0;
    Quantity m_quantity;
    bool m_hasDiscount = false;
    float m_percentage = 0.0f;
    Amount m_fixedAmount;
    Amount m_priceOverride;
    DiscountType m_discountType = DiscountType::Percentage;
    const Campaign *m_campaign = nullptr;
    // Anything but the discount's reader, which sets the file's version, reads the form
    // that writers produce.
    qint32 m_dataVersion = 269;
};

/** Record: qint32 PLU id, Quantity, bool has-discount flag, float percentage, Amount fixed
 *  amount, Amount price override, qint32 discount type, qint32 product id, qint32 service
 *  id.
 *
 *  Before data version 267 the quantity is a whole qint32 count and there are no product
 *  and service ids (the trigger keeps its own). A record cut short changes nothing. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const DiscountTrigger &p_trigger);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, DiscountTrigger &p_trigger);

} // namespace KELVOR
