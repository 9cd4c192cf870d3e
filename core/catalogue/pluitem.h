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
class Unit;

/** One line of a PLU: a product and the quantity of it that one PLU holds.
 *
 *  A value held by its PLU, stored only inside the PLU's record and rows. The product is
 *  kept by id and looked up in the item's campaign at every call; while the campaign does
 *  not hold it, the unit is null and costs and recommended price are 0.
 *
 *  A QObject so that scripts can call its slots, and therefore never copied as such:
 *  `clone()` makes an independent item with the same four fields. */
class KELVOR2_EXPORT PLUItem : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("campaign/unit.h")

public:
    /** Product id 0, quantity 0, no campaign, data version 0. */
    PLUItem();
    /** Product id 0 and quantity 0 in the campaign. */
    explicit PLUItem(Campaign *p_campaign);
    /** The product's id (0 for a null product). */
    PLUItem(const Product *p_product, const Quantity &p_quantity, Campaign *p_campaign);
    PLUItem(unsigned int p_idProduct, const Quantity &p_quantity, Campaign *p_campaign);
    /** A new item with the product id, quantity, campaign and data version of this one. */
    std::unique_ptr<PLUItem> clone() const;

    /** Equal when product id and quantity are. */
    bool operator==(const PLUItem &p_other) const;

    Campaign *getCampaign() const { return m_campaign; }
    /** Used by the readers, which give the item its campaign after reading it. */
    void setCampaign(Campaign *p_campaign) { m_campaign = p_campaign; }

public Q_SLOTS:
    /** The campaign's product with the item's product id; null when there is none. */
    KELVOR::Product *getProduct() const;
    uint getProductId() const { return m_idProduct; }
    KELVOR::Quantity getQuantity() const { return m_quantity; }
    /** The product's unit; null when the product is gone. */
    KELVOR::Unit *getUnit() const;
    /** Base price of the product × quantity (the product of counts truncated); 0 when the
     *  product is gone. */
    KELVOR::Amount getCosts() const;
    /** Price sold of the product × quantity, truncated the same way; 0 when it is gone. */
    KELVOR::Amount getRecommendedPrice() const;
    // What a PLU holds decides what its order lines hold of each product: the setters
    // tell the campaign's operation figures.
    void setProduct(uint p_idProduct);
    /** A null product sets the id 0. */
    void setProduct(const KELVOR::Product *p_product);
    void setQuantity(const KELVOR::Quantity &p_quantity);
    qint32 getDataVersion() const { return m_dataVersion; }
    void setDataVersion(qint32 p_version) { m_dataVersion = p_version; }

private:
    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;

    unsigned int m_idProduct = 0;
    Quantity m_quantity;
    Campaign *m_campaign = nullptr;
    qint32 m_dataVersion = 0;
};

/** Record, the same in every data version: qint32 product id, Quantity record. The
 *  campaign and the data version are not part of it. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const PLUItem &p_item);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, PLUItem &p_item);

} // namespace KELVOR
