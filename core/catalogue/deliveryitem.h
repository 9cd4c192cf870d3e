#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <QObject>
#include <memory>

class QDataStream;

namespace KELVOR {

class Campaign;
class Product;

/** One line of a delivery (of either series): a quantity of one product received from the
 *  supplier, at a unit amount that is the product's base price or a price typed in for the
 *  line (the override).
 *
 *  Owned by its delivery. A QObject so that report scripts can call its slots, and therefore
 *  never copied as such: `clone()` makes an independent line with the same fields. The
 *  line freezes its price:
 *  the unit amount follows the product's base price only when the line is priced, that is
 *  by the product constructors and by every change of its product, quantity or override.
 *  A later change of the base price leaves a priced line alone; a line read from a record
 *  or a row keeps what was stored. The product is held by id and resolved through the
 *  line's campaign at every call; while the campaign does not hold it, pricing keeps the
 *  unit amount the line had (an override still applies) and the delivery's
 *  `checkValidity()` reports the line. */
class KELVOR2_EXPORT DeliveryItem : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/product.h")

public:
    /** Product 0, quantity 0, no override, unit amount 0, no campaign, data version 0: the
     *  form the record readers fill. */
    DeliveryItem();
    /** The same in the campaign: the form the database reader fills. */
    explicit DeliveryItem(Campaign *p_campaign);
    /** A line of the product (id 0 for a null product), priced at once. */
    DeliveryItem(const Product *p_product, const Quantity &p_quantity, Campaign *p_campaign);
    DeliveryItem(uint p_idProduct, const Quantity &p_quantity, Campaign *p_campaign);
    /** A new line with every field of this one, the campaign and the data version
     *  included. */
    std::unique_ptr<DeliveryItem> clone() const;

    Campaign *getCampaign() const { return m_campaign; }
    /** The readers give the line its campaign after reading it. */
    void setCampaign(Campaign *p_campaign) { m_campaign = p_campaign; }

    /** Prices the line: the product's base price, or the override while there is one. */
    void updateAmounts();

public Q_SLOTS:
    /** The campaign's product with the line's product id; null when there is none. */
    KELVOR::Product *getProduct() const;
    KELVOR::Quantity getQuantity() const { return m_quantity; }
    uint getProductId() const { return m_idProduct; }
    bool priceIsOverrided() const { return m_priceOverrided; }
    /** The typed-in unit price while the price is overridden, else 0. */
    KELVOR::Amount getOverrideAmount() const;
    /** Clears the override and prices the line from the product again. */
    void removePriceOverride();
    /** Prices the line at `p_amount` a unit, whatever the product's base price. */
    void addPriceOverride(KELVOR::Amount p_amount);
    KELVOR::Amount getUnitAmount() const { return m_unitAmount; }
    /** Unit amount × quantity (the product of the counts truncated), rounded to the
     *  decimals of the campaign's currency (two without a campaign), halves away from
     *  zero: 6.00 a kilogram for 4.5359 kg is 27.22. */
    KELVOR::Amount getAmount() const;
    /** The setters of the product and the quantity price the line again. */
    void setProduct(uint p_idProduct);
    /** A null product is ignored. */
    void setProduct(const KELVOR::Product *p_product);
    void setQuantity(KELVOR::Quantity p_quantity);
    qint32 getDataVersion() const { return m_dataVersion; }
    void setDataVersion(qint32 p_version) { m_dataVersion = p_version; }

private:
    // The description of its SQL rows and the record readers fill the stored fields.
    friend class CampaignTables;
    // The campaign file reader converts lines of old files.
    friend class CampaignFileReader;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &, const DeliveryItem &);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, DeliveryItem &);

    quint32 m_idProduct = 0;
    Quantity m_quantity;
    bool m_priceOverrided = false;
    Amount m_overrideAmount;
    Amount m_unitAmount;
    Campaign *m_campaign = nullptr;
    qint32 m_dataVersion = 0;
};

/** Record: qint32 product id, Quantity record, bool override flag, Amount override,
 *  Amount unit amount.
 *
 *  The reader follows the line's data version: up to 209 the quantity is a whole qint32,
 *  the override a 32-bit float, and there is no unit amount (the line keeps its own). The
 *  campaign is not in the record. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const DeliveryItem &p_item);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, DeliveryItem &p_item);

} // namespace KELVOR
