#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/quantity.h"

#include <QDate>
#include <QString>

class QDataStream;

namespace KELVOR {

class Campaign;
class Product;

/** One signed correction of one product's stock on a date (ObjectType StockAdjustment),
 *  its reason in the informations text: a positive quantity adds to the stock, a negative
 *  one removes from it. It has no name of its own and is shown by its formatted id. The
 *  product is held by id and resolved through the campaign at every call. */
class KELVOR2_EXPORT StockAdjustment : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/product.h")

public:
    /** Id 0, no product, quantity 0, today, no campaign: the form the readers fill. */
    StockAdjustment();
    /** An adjustment of the product (its id; 0 for a null product), with an empty name. */
    StockAdjustment(unsigned int p_id, const Product *p_product,
                    const Quantity &p_adjustmentQuantity, Campaign *p_campaign,
                    const QDate &p_date, const QString &p_informations = QString());
    StockAdjustment(const StockAdjustment &p_other) = default;
    StockAdjustment &operator=(const StockAdjustment &p_other);

    ObjectType getObjectType() const override { return ObjectType::StockAdjustment; }

    /** Equal when id, informations, product id, quantity and date are; name and picture
     *  are not compared. */
    bool operator==(const StockAdjustment &p_other) const;

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream,
                                                  const StockAdjustment &p_adjustment);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream,
                                                  StockAdjustment &p_adjustment);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType StockAdjustment) at the first fault: id 0
     *  (invalid data, major), quantity 0 ("Null adjustment quantity"), invalid date (both
     *  invalid data, minor), no campaign (null campaign, major), a product the campaign
     *  does not hold ("Product does not exists", missing object, major). */
    void checkValidity() const override;
    /** A quantity of 0 becomes 1, an invalid date today. The product is left as it is. */
    void repairObject() override;
    /** The campaign's product with the stored id; null when there is none. */
    KELVOR::Product *getProduct() const;
    quint32 getProductId() const { return m_idProduct; }
    KELVOR::Quantity getAdjustmentQuantity() const { return m_adjustmentQuantity; }
    QDate getDate() const { return m_date; }
    /** The quantity valued at the product's base price (negative for a negative
     *  adjustment); 0 when the product is gone. */
    KELVOR::Amount getValue() const;
    void setProduct(uint p_idProduct);
    /** A null product is ignored. */
    void setProduct(const KELVOR::Product *p_product);
    void setAdjustmentQuantity(const KELVOR::Quantity &p_quantity);
    void setDate(const QDate &p_date) { m_date = p_date; }
    /** Database campaign: updates the TStockAdjustment row; false for other campaigns. The
     *  change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** False, the adjustment unchanged, when there is no such row or the statement fails. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:
    quint32 m_idProduct = 0;
    Quantity m_adjustmentQuantity;
    QDate m_date;
};

/** Record: the common part, qint32 product id, Quantity record, QDate. Before version 210
 *  the quantity is a qint32 of whole units. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const StockAdjustment &p_adjustment);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, StockAdjustment &p_adjustment);

} // namespace KELVOR
