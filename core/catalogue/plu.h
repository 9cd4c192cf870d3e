#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/quantity.h"
#include "catalogue/pluitem.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/taxlist.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QDataStream;

namespace KELVOR {

class Campaign;
class PLUCat;
class Product;
class Tax;

/** A price look-up item (ObjectType PLU): a sellable bundle with a name and a price of its
 *  own, made of one or more products in fixed quantities (its items), with the taxes that
 *  apply to it and the look of its point-of-sale button.
 *
 *  The PLU owns its items; a pointer from `getItem` stays valid until that item is removed.
 *  Category, taxes and products are held by id and resolved through the campaign at every
 *  call. The taxes keep the order in which they were added, and `addTax` adds no id twice.
 *
 *  Price figures are computed on every call. A tax or an item's product that the campaign
 *  no longer holds counts for nothing (no abbreviation, no tax amount, no cost, no
 *  recommended price); `checkValidity()` reports it and `repairObject()` drops it. */
class KELVOR2_EXPORT PLU : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/plucat.h")
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("catalogue/tax.h")

public:
    /** Id 0, category 0, prices 0, active, in the catalogue, no campaign, no taxes nor
     *  items, and a button content with empty texts, an invalid colour, no picture and
     *  style 0. */
    PLU();
    /** Active, in the catalogue, no extra costs, no taxes nor items, no specific id; the
     *  button shows the name on the first line on light grey (192, 192, 192), style 0. */
    PLU(unsigned int p_id, const QString &p_name, unsigned int p_idCategory,
        const Amount &p_priceSold, Campaign *p_campaign,
        const QString &p_informations = QString());
    /** Copies every field, the items as copies and the button-content row id included. */
    PLU(const PLU &p_other);
    PLU &operator=(const PLU &p_other);
    ~PLU() override;

    ObjectType getObjectType() const override { return ObjectType::PLU; }

    /** Equal when id, name, informations and the PLU's own fields (items and button
     *  content included) are; the picture is not compared. */
    bool operator==(const PLU &p_other) const;

    /** The id of the PLU's TPOSButtonContent row in a database campaign (0 = none). */
    uint getPOSButtonContentRowId() const { return m_posButtonRowId; }
    /** The stored tax ids, in list order. */
    QList<uint> getTaxIds() const { return m_taxes.ids(); }
    /** Attaches the PLU and every item. */
    void setCampaign(Campaign *p_campaign) override;

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const PLU &p_plu);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, PLU &p_plu);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType PLU) at the first fault: id 0 (invalid data,
     *  major), empty name (invalid data, minor), no campaign (null campaign, major), no PLU
     *  category with the category id ("PLU Category does not exists"), each listed tax the
     *  campaign does not hold ("Tax does not exists"), then item by item an item without a
     *  campaign ("NULL Campaign Pointer") or without its product ("Product does not
     *  exists"). */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; a missing category becomes the campaign's first PLU
     *  category, when there is one; missing taxes and items of missing products are
     *  dropped. */
    void repairObject() override;
    /** The category, or null when the campaign does not hold it. */
    KELVOR::PLUCat *getCategory() const;
    uint getCategoryId() const { return m_idCategory; }
    /** The tax whose id stands at position n; null when n is not below the count or the
     *  campaign holds no tax with that id. */
    KELVOR::Tax *getTax(uint p_n) const;
    uint getNumberOfTaxes() const { return m_taxes.count(); }
    /** The formatted id. */
    QString getSpecificID() const;
    bool isActive() const { return m_status; }
    bool isInCatalogue() const { return m_inCatalogue; }
    /** The single letters of the listed taxes, in list order, without separator. */
    QString getTaxAbbreviations() const;
    /** The specific id when it is not empty, else the custom-identifier form of the id. */
    QString getFormattedId() const override;
    /** The formatted id as a barcode image of the size, in the code type the campaign
     *  gives PLUs; `*p_ok` tells whether it could be encoded (BarcodeGenerator). */
    QImage getBarcode(const QSize &p_size, bool *p_ok) const;
    /** The name. */
    QString getFullName() const override;
    const KELVOR::POSButtonContent &getPOSButton() const { return m_posButton; }
    KELVOR::Amount getExtraCosts() const { return m_extraCosts; }
    /** Sum of the items' costs (base price of the product × quantity). */
    KELVOR::Amount getCostsWithoutExtras() const;
    /** Costs of the items plus the extra costs. */
    KELVOR::Amount getCosts() const;
    /** Sum of the items' recommended prices (price sold of the product × quantity). */
    KELVOR::Amount getRecommendedPrice() const;
    KELVOR::Amount getPriceSold() const { return m_priceSold; }
    /** Price sold plus the amounts of all listed taxes. */
    KELVOR::Amount getPriceWithTaxes() const;
    KELVOR::Amount getTaxesAmount() const;
    /** The tax on the price sold at the tax's exact rate (`Tax::amountAtRate`), when the
     *  tax is listed and the campaign holds it; else 0. 7.5 % of 10.00 is 0.75. */
    KELVOR::Amount getTaxAmount(uint p_idTax) const;
    KELVOR::Amount getTaxAmount(const KELVOR::Tax *p_tax) const;
    /** Price sold less costs. */
    KELVOR::Amount getProfit() const;
    /** The profit in percent of the price sold; 0 when the price sold is 0. */
    float getProfitability() const;
    bool taxIsApplicable(uint p_idTax) const { return m_taxes.contains(p_idTax); }
    void setCategory(uint p_idCategory) { m_idCategory = p_idCategory; }
    /** A null category is ignored. */
    void setCategory(const KELVOR::PLUCat *p_category);
    /** Orders read the PLU's costs for theirs: the campaign's figures follow. */
    void setExtraCosts(const KELVOR::Amount &p_costs)
    {
        m_extraCosts = p_costs;
        figuresChanged();
    }
    void setPriceSold(const KELVOR::Amount &p_price) { m_priceSold = p_price; }
    void setSpecificID(const QString &p_specificID) { m_specificID = p_specificID; }
    void setStatus(bool p_status) { m_status = p_status; }
    void setInCatalogue(bool p_inCatalogue) { m_inCatalogue = p_inCatalogue; }
    void setPOSButton(const KELVOR::POSButtonContent &p_content) { m_posButton = p_content; }
    /** Appends a copy of the item; a null item is ignored. */
    void addItem(KELVOR::PLUItem *p_item);
    /** A null product is ignored. */
    void addItem(const KELVOR::Product *p_product, const KELVOR::Quantity &p_quantity);
    void addItem(uint p_idProduct, const KELVOR::Quantity &p_quantity);
    /** The item at position n, in place; null when n is not below the count. */
    KELVOR::PLUItem *getItem(uint p_n) const;
    /** Destroys the item at position n; false when n is not below the count. */
    bool removeItem(uint p_n);
    void removeAllItems();
    uint getNumberOfItems() const { return uint(m_items.size()); }
    /** Sum of the quantities of the items of that product; 0 when none. */
    KELVOR::Quantity getQuantityOfProducts(uint p_idProduct) const;
    KELVOR::Quantity getQuantityOfProducts(const KELVOR::Product *p_product) const;
    /** Appends the id unless the list already holds it. */
    void addTax(uint p_idTax);
    void addTax(const KELVOR::Tax *p_tax);
    /** Removes the id; false when the list does not hold it. */
    bool removeTax(uint p_idTax);
    bool removeTax(const KELVOR::Tax *p_tax);
    void removeAllTaxes() { m_taxes.clear(); }
    /** Whole PLUs that the products' actual stock allows, the stock the inventory shows
     *  (`Product::getActualStock`: stock at the beginning of the period, received, adjusted,
     *  less delivered to customers): the smallest, over the items, of the product's stock in
     *  whole units divided by the item's quantity, both truncated toward zero. An item of
     *  quantity 0, or whose product is gone, sets no limit; a PLU without a limiting item
     *  gives 0. */
    int getActualAvaibleStock() const;
    /** The same from the products' expected stock (`Product::getExpectedStock`). */
    int getExpectedAvaibleStock() const;
    /** PLUs in the delivered orders, counted as getSoldStock counts them: each line's
     *  quantity rounded to a whole number, returns counting negatively. */
    int getDeliveredStock() const;
    /** 0 when the actual available stock is above 0, else the PLUs it lacks. */
    int getActualRequiredStock() const;
    /** 0 when the expected available stock is above 0, else the PLUs it lacks. */
    int getExpectedRequiredStock() const;
    /** The actual available stock at the price sold. */
    KELVOR::Amount getActualAvaibleStockValue() const;
    KELVOR::Amount getExpectedAvaibleStockValue() const;
    KELVOR::Amount getDeliveredStockValue() const;
    KELVOR::Amount getSoldStockValue() const;
    /** The actual required stock at the costs of one PLU. */
    KELVOR::Amount getActualRequiredStockValue() const;
    KELVOR::Amount getExpectedRequiredStockValue() const;
    /** The PLUs sold at the average purchase cost of one PLU: each item's product at its
     *  average cost times the item's quantity; the extra costs do not count. */
    KELVOR::Amount getTotalCosts() const;
    /** The amounts of the PLU's order lines, whatever the orders' status. */
    KELVOR::Amount getTotalRevenues() const;
    KELVOR::Amount getTotalProfits() const;
    /** The total profits in percent of the total revenues; 0 without revenues. */
    float getTotalProfitability() const;
    /** PLUs sold in all the campaign's orders (each order line's quantity rounded to a
     *  whole number, returns counting negatively), whatever their delivery status. The
     *  figures over orders come from the campaign's operation figures, summed once for
     *  every PLU and exact at every call. */
    int getSoldStock() const;
    /** Database campaign: updates the TPLU row and its button-content row and rewrites
     *  the TTaxPLU and TPLUItem rows, in one transaction: true when all of it was written,
     *  false with the database unchanged otherwise. False for other campaigns. The change
     *  is announced to the campaign in every case. */
    bool save() const override;
    /** The button-content row, the TPLU row, one TTaxPLU row per tax and one TPLUItem row
     *  per item in list order, in one transaction: false with nothing written (and the
     *  button-content row id unchanged) when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the PLU from its TPLU row, its tax and item rows (in the order they were
     *  written) and its button-content row; false, the PLU unchanged, when there is no row
     *  or a statement fails. The items get the PLU's campaign. */
    bool loadFromDatabase(uint p_id) override;
    /** The item, tax, TPLU and button-content rows, in one transaction. */
    bool deleteFromDatabase() override;

private:
    void copyItems(const PLU &p_other);
    /** The available stock from the figure of the items' products that gives their stock
     *  (see getActualAvaibleStock). */
    int availableStock(Quantity (Product::*p_stock)() const) const;
    /** Replaces the PLU's tax and item rows; the caller holds the transaction. */
    bool saveListRows(CampaignDatabase *p_database) const;

    unsigned int m_idCategory = 0;
    Amount m_priceSold;
    TaxList m_taxes;
    bool m_status = true;
    bool m_inCatalogue = true;
    Amount m_extraCosts;
    POSButtonContent m_posButton;
    std::vector<std::unique_ptr<PLUItem>> m_items;
    QString m_specificID;
    unsigned int m_posButtonRowId = 0;
};

/** Record: the common part, qint32 category id, Amount price sold, quint32 count and the
 *  quint32 tax ids, bool status, QString specific id, bool in catalogue, Amount extra
 *  costs, qint32 count and the PLUItem records, POSButtonContent record.
 *
 *  The reader follows the data version: the in-catalogue flag from 224 (else true), the
 *  extra costs from 225 (else 0), the button content from 232 (else the PLU keeps the one
 *  it had). The taxes and items read replace the PLU's; each item gets the PLU's data
 *  version before it is read and the PLU's campaign. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const PLU &p_plu);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, PLU &p_plu);

} // namespace KELVOR
