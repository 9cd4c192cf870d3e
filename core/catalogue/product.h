#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/operationfigures.h"
#include "campaign/quantity.h"
#include "catalogue/taxlist.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QHash>
#include <QString>

class QDataStream;

namespace KELVOR {

class Campaign;
class ProductCat;
class StockAdjustment;
class Tax;
class Unit;

/** A stocked good of the catalogue (ObjectType Product): bought from a supplier at the
 *  base price, sold at the price sold on its own (when it may be) or inside PLUs.
 *
 *  It refers to its category, supplier, unit and taxes by stored id (0 = none) and
 *  resolves them through the campaign at every call. The taxes keep the order in which
 *  they were added, and no id appears twice. */
class KELVOR2_EXPORT Product : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("campaign/unit.h")
    Q_MOC_INCLUDE("catalogue/productcat.h")
    Q_MOC_INCLUDE("catalogue/tax.h")
    Q_MOC_INCLUDE("catalogue/stockadjustment.h")

public:
    /** Id 0, no category or supplier, the base unit of Each, prices 0, active, no taxes,
     *  not sold on its own, standard quantities 1, security stock and stock at the
     *  beginning of the period 0, no campaign. */
    Product();
    /** The defaults above with the given id, references, prices and campaign. */
    Product(unsigned int p_id, const QString &p_name, unsigned int p_idCategory,
            unsigned int p_idSupplier, const Amount &p_basePrice, const Amount &p_priceSold,
            Campaign *p_campaign, const QString &p_informations = QString());
    Product(const Product &p_other);
    Product &operator=(const Product &p_other);

    ObjectType getObjectType() const override { return ObjectType::Product; }

    /** The stored ids of the supplier (0 = none) and of the unit, as the rows keep them. */
    uint getIdSupplier() const { return m_idSupplier; }
    uint getIdUnit() const { return m_idUnit; }
    QList<uint> getTaxIds() const { return m_taxes.ids(); }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Product &p_product);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Product &p_product);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Product) at the first fault: id 0 (invalid
     *  data, major), empty name (invalid data, minor), no campaign (null campaign, major),
     *  then a category, supplier or unit the campaign does not hold (missing object, major).
     *  A product without supplier (id 0) is valid. Tax ids are not checked. */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; a category, supplier or unit the campaign does not
     *  hold becomes the first of the campaign's list, when there is one. No supplier (id 0)
     *  stays none. Tax ids stay. */
    void repairObject() override;
    /** The category, or null when the campaign does not hold it. */
    KELVOR::ProductCat *getCategory() const;
    uint getCategoryId() const { return m_idCategory; }
    /** The unit, or null when the campaign does not hold it. */
    KELVOR::Unit *getUnit() const;
    /** The formatted id. */
    QString getSpecificID() const;
    bool isActive() const { return m_status; }
    bool canBeSold() const { return m_canBeSold; }
    KELVOR::Quantity getStdSellingQuantity() const { return m_stdSellingQuantity; }
    KELVOR::Quantity getStdDeliveryQuantity() const { return m_stdDeliveryQuantity; }
    KELVOR::Quantity getSecurityStock() const { return m_securityStock; }
    /** The tax whose id stands at position n of the list; null when n is not below the
     *  count or the campaign holds no tax with that id. */
    KELVOR::Tax *getTax(uint p_n) const;
    uint getNumberOfTaxes() const { return m_taxes.count(); }
    /** The letters of the product's taxes in list order, without separator; a tax the
     *  campaign no longer holds adds nothing. */
    QString getTaxAbbreviations() const;
    bool taxIsApplicable(uint p_idTax) const { return m_taxes.contains(p_idTax); }
    QString getFullName() const override;
    /** The specific id when it is not empty, else the custom-identifier form of the id. */
    QString getFormattedId() const override;
    /** The formatted id as a barcode image of the size, in the code type the campaign
     *  gives products; `*p_ok` tells whether it could be encoded (BarcodeGenerator). */
    QImage getBarcode(const QSize &p_size, bool *p_ok) const;
    /** The supplier's code of the product, or the formatted id when there is none. */
    QString getSupplierId() const;
    /** Position of the category in the campaign's list; -1 (all bits) when it is gone. */
    uint getInternalIdCategory() const;
    /** Position of the supplier in the campaign's list; -1 (all bits) when it is gone. */
    uint getInternalIdSupplier() const;
    KELVOR::Amount getBasePrice() const { return m_basePrice; }
    KELVOR::Amount getPriceSold() const { return m_priceSold; }
    /** Price sold less base price. */
    KELVOR::Amount getProfit() const;
    /** The profit in percent of the price sold; 0 when the price sold is 0. */
    float getProfitability() const;
    /** Price sold plus the amounts of all the product's taxes. */
    KELVOR::Amount getPriceWithTaxes() const;
    KELVOR::Amount getTaxesAmount() const;
    /** The tax on the price sold at the tax's exact rate (`Tax::amountAtRate`) when the
     *  tax is in the product's list and the campaign holds it; else 0. */
    KELVOR::Amount getTaxAmount(uint p_idTax) const;
    KELVOR::Amount getTaxAmount(const KELVOR::Tax *p_tax) const;
    /** Appends the id unless it is already in the list. */
    void addTax(uint p_idTax);
    void addTax(const KELVOR::Tax *p_tax);
    /** Removes the id; false when it is not in the list. */
    bool removeTax(uint p_idTax);
    bool removeTax(const KELVOR::Tax *p_tax);
    void removeAllTaxes() { m_taxes.clear(); }
    void setCategory(uint p_idCategory) { m_idCategory = p_idCategory; }
    /** A null category is ignored. */
    void setCategory(const KELVOR::ProductCat *p_category);
    void setUnit(uint p_idUnit) { m_idUnit = p_idUnit; }
    void setUnit(const KELVOR::Unit *p_unit);
    void setSupplier(uint p_idSupplier) { m_idSupplier = p_idSupplier; }
    /** Orders read the base price for their costs: the campaign's figures follow. */
    void setBasePrice(const KELVOR::Amount &p_price)
    {
        m_basePrice = p_price;
        figuresChanged();
    }
    void setPriceSold(const KELVOR::Amount &p_price) { m_priceSold = p_price; }
    void setSpecificID(const QString &p_specificID) { m_specificID = p_specificID; }
    void setSupplierID(const QString &p_supplierID) { m_supplierID = p_supplierID; }
    void setStatus(bool p_status) { m_status = p_status; }
    void setCanBeSold(bool p_canBeSold) { m_canBeSold = p_canBeSold; }
    void setStdSellingQuantity(const KELVOR::Quantity &p_quantity) { m_stdSellingQuantity = p_quantity; }
    void setStdDeliveryQuantity(const KELVOR::Quantity &p_quantity) { m_stdDeliveryQuantity = p_quantity; }
    void setSecurityStock(const KELVOR::Quantity &p_quantity) { m_securityStock = p_quantity; }
    void setStockAtBeginOfPeriod(const KELVOR::Quantity &p_quantity) { m_stockAtBeginOfPeriod = p_quantity; }
    KELVOR::Quantity getStockAtBeginOfPeriod() const { return m_stockAtBeginOfPeriod; }

    // Stock and money figures, over the campaign's orders, deliveries and stock adjustments,
    // every status, the first series only: what the campaign's operation figures hold of
    // the product, exact at every call (the sums of the product's own walk), one walk of
    // the operations serving every product. Values are quantities at the base price (the
    // quantity's count taken as an amount, then the truncating product).
    /** The product's quantity in all orders, its content of the PLUs sold included. */
    KELVOR::Quantity getTimesSold() const;
    /** The quantity of the orders' lines of the product itself (PLU contents not counted). */
    KELVOR::Quantity getTimesSoldAsProduct() const;
    /** As `getTimesSold`, over the delivered orders only. */
    KELVOR::Quantity getDeliveredStock() const;
    /** The quantity of the product in all deliveries, received or not. */
    KELVOR::Quantity getTotalOrdered() const;
    /** As `getTotalOrdered`, over the received deliveries only. */
    KELVOR::Quantity getReceivedStock() const;
    /** Sum of the product's stock adjustments, signed. */
    KELVOR::Quantity getTotalAdjustments() const;
    /** The campaign's stock adjustments of the product, in list order (the campaign owns
     *  them). */
    QList<KELVOR::StockAdjustment *> getAdjustments() const;
    /** Stock at the beginning of the period + received + adjustments − delivered. */
    KELVOR::Quantity getActualStock() const;
    /** Stock at the beginning of the period + ordered + adjustments − sold. */
    KELVOR::Quantity getExpectedStock() const;
    /** (Sold − adjustments) − (stock at the beginning of the period + received); 0 when
     *  that is negative. */
    KELVOR::Quantity getActualRequiredStock() const;
    /** (Sold − adjustments) − (stock at the beginning of the period + ordered); 0 when
     *  that is negative. */
    KELVOR::Quantity getExpectedRequiredStock() const;
    KELVOR::Amount getSoldStockValue() const;
    KELVOR::Amount getDeliveredStockValue() const;
    KELVOR::Amount getTotalOrderedValue() const;
    KELVOR::Amount getReceivedStockValue() const;
    KELVOR::Amount getTotalAdjustmentsValue() const;
    KELVOR::Amount getActualStockValue() const;
    KELVOR::Amount getExpectedStockValue() const;
    KELVOR::Amount getActualRequiredStockValue() const;
    KELVOR::Amount getExpectedRequiredStockValue() const;
public:
    /** The stock values of the product from the figures of the operations. */
    KELVOR::Amount actualStockValueOf(const OperationFigures::ProductFigures &p_figures) const;
    KELVOR::Amount expectedStockValueOf(const OperationFigures::ProductFigures &p_figures) const;
    KELVOR::Amount expectedRequiredStockValueOf(const OperationFigures::ProductFigures &p_figures) const;

public Q_SLOTS:
    /** The amounts of the orders' lines of the product itself (PLU sales not counted). */
    KELVOR::Amount getTotalRevenues() const;
    /** The amounts of the product's lines in all deliveries, received or not. */
    KELVOR::Amount getTotalDeliveryCosts() const;
    /** Delivery costs ÷ total ordered, rounded half away from zero; 0 when nothing was
     *  ordered. */
    KELVOR::Amount getAverageCost() const;
    /** Average cost × the quantity sold as the product itself. */
    KELVOR::Amount getTotalCosts() const;
    /** Revenues − costs. */
    KELVOR::Amount getTotalProfits() const;
    /** The profits in percent of the revenues; 0 without revenues. */
    float getTotalProfitability() const;
    /** Database campaign: updates the TProduct row and rewrites the product's TTaxProduct
     *  rows in one transaction; true when all of it was written, false with the database
     *  unchanged otherwise. False for other campaigns. The change is announced to the
     *  campaign in every case. */
    bool save() const override;
    /** The TProduct row, then one TTaxProduct row per tax in list order, in one
     *  transaction: false with nothing written when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the product from its TProduct row and its TTaxProduct rows (in the order
     *  they were written); false, the product unchanged, when there is no row or a
     *  statement fails. */
    bool loadFromDatabase(uint p_id) override;
    /** The TTaxProduct rows, then the TProduct row, in one transaction. */
    bool deleteFromDatabase() override;

protected:
    /** The orders' costs read the entry's price: the operation figures are summed again. */
    void assigned() const override { figuresChanged(); }

private:
    /** What the campaign's operations hold of the product; none without campaign. */
    OperationFigures::ProductFigures figures() const;
    Quantity actualStockOf(const OperationFigures::ProductFigures &p_figures) const;
    Quantity expectedStockOf(const OperationFigures::ProductFigures &p_figures) const;
    Quantity actualRequiredStockOf(const OperationFigures::ProductFigures &p_figures) const;
    Quantity expectedRequiredStockOf(const OperationFigures::ProductFigures &p_figures) const;
    static Amount averageCost(const OperationFigures::ProductFigures &p_figures);
    static Amount totalCosts(const OperationFigures::ProductFigures &p_figures);
    /** The quantity valued at the base price, rounded to the currency's decimals. */
    Amount valueOf(const Quantity &p_quantity) const;

    unsigned int m_idCategory = 0;
    unsigned int m_idSupplier = 0;
    unsigned int m_idUnit;
    Amount m_basePrice;
    Amount m_priceSold;
    bool m_status = true;
    TaxList m_taxes;
    bool m_canBeSold = false;
    Quantity m_stdSellingQuantity = Quantity(1);
    Quantity m_stdDeliveryQuantity = Quantity(1);
    Quantity m_securityStock;
    Quantity m_stockAtBeginOfPeriod;
    QString m_specificID;
    QString m_supplierID;
};

/** Record: the common part, qint32 category id, qint32 supplier id, qint32 unit id,
 *  Amount base price, Amount price sold, bool status, QString specific id, Quantity
 *  standard delivery quantity, Quantity security stock, QString supplier's code, bool can
 *  be sold, Quantity standard selling quantity, quint32 count and the qint32 tax ids,
 *  Quantity stock at the beginning of the period.
 *
 *  The reader follows the data version: before 202 the prices are two 32-bit floats;
 *  before 210 there is no unit id (the base unit of Each) and an old tax list follows the
 *  prices, read and dropped; the standard delivery quantity from 212 (else 1), the
 *  security stock from 221 (else 0), the supplier's code from 225 (else empty), can be
 *  sold, standard selling quantity and taxes from 266 (else false, 1, and the taxes left
 *  as they were), the stock at the beginning of the period from 269 (else left as it was). */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Product &p_product);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Product &p_product);

} // namespace KELVOR
