/*
 * Keeps a stocked good's references as stored ids and resolves them through the campaign, so it
 * also works, with empty answers, before it has one. Stock and money results start from the
 * figures the campaign sums over its operations: `figures()` fetches them, the private helpers
 * calculate from them, and the public getters join the two. Saving, inserting and deleting handle
 * the product's row and its tax links in one transaction. The stream operators form a versioned
 * record, in which writer and reader must agree on the field order.
 */
#include "catalogue/product.h"

#include "campaign/campaign.h"
#include "campaign/countedlist.h"
#include "campaign/campaignexception.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/barcodegenerator.h"
#include "catalogue/delivery.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/productcat.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QVarLengthArray>

namespace KELVOR {

namespace {

// The text is translated here at run time, so each caller marks its literal with QT_TRANSLATE_NOOP
// under the same "QObject" context; otherwise the lookup would find no entry for it.
void throwMissing(const Product *p_product, const char *p_text)
{
    throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                            QCoreApplication::translate("QObject", p_text), ObjectType::Product,
                            p_product);
}

} // namespace

// `m_idUnit` has no initialiser in the class, so every constructor that builds a product from
// scratch must set it.
Product::Product() : m_idUnit(Unit::getIdBaseUnit(UnitType::Each)) {}

Product::Product(unsigned int p_id, const QString &p_name, unsigned int p_idCategory,
                 unsigned int p_idSupplier, const Amount &p_basePrice, const Amount &p_priceSold,
                 Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_idCategory(p_idCategory),
      m_idSupplier(p_idSupplier),
      m_idUnit(Unit::getIdBaseUnit(UnitType::Each)),
      m_basePrice(p_basePrice),
      m_priceSold(p_priceSold)
{
}

Product::Product(const Product &p_other) = default;

Product &Product::operator=(const Product &p_other) = default;

void Product::checkValidity() const
{
    checkId();
    checkName();
    // Must stay ahead of the lookups below: it throws without a campaign, and the supplier test
    // dereferences `m_campaign` directly.
    checkCampaign();
    if (!getCategory())
        throwMissing(this, QT_TRANSLATE_NOOP("QObject", "Product Category does not exists"));
    // Supplier id 0 is no supplier, not a reference to a missing one.
    if (m_idSupplier != 0 && !m_campaign->getObject(ObjectType::Supplier, m_idSupplier, TypeID::ById))
        throwMissing(this, QT_TRANSLATE_NOOP("QObject", "Supplier does not exists"));
    if (!getUnit())
        throwMissing(this, QT_TRANSLATE_NOOP("QObject", "Unit does not exists"));
}

void Product::repairObject()
{
    repairName();
    if (!m_campaign)
        return;
    // A reference the campaign cannot resolve points at the first object of its kind.
    const auto repair = [this](ObjectType p_type, unsigned int &p_id) {
        if (m_campaign->getObject(p_type, p_id, TypeID::ById))
            return;
        // Position 0 is the first object of the list. When the list is empty the id stays as it
        // was, so a repaired product can still fail `checkValidity()`.
        if (const CampaignObject *first = m_campaign->getObject(p_type, 0, TypeID::ByPosition))
            p_id = first->getId();
    };
    repair(ObjectType::ProductCat, m_idCategory);
    if (m_idSupplier != 0)
        repair(ObjectType::Supplier, m_idSupplier);
    repair(ObjectType::Unit, m_idUnit);
}

ProductCat *Product::getCategory() const
{
    return m_campaign ? m_campaign->getProductCat(m_idCategory, TypeID::ById) : nullptr;
}

void Product::setCategory(const ProductCat *p_category)
{
    if (p_category)
        m_idCategory = p_category->getId();
}

Unit *Product::getUnit() const
{
    return m_campaign ? m_campaign->getUnit(m_idUnit, TypeID::ById) : nullptr;
}

// Not the raw field: when `m_specificID` is empty this still answers with the fallback of
// `getFormattedId()`.
QString Product::getSpecificID() const
{
    return getFormattedId();
}

Tax *Product::getTax(uint p_n) const
{
    return m_taxes.at(p_n, m_campaign);
}

QString Product::getTaxAbbreviations() const
{
    return m_taxes.abbreviations(m_campaign);
}

QString Product::getFullName() const
{
    return m_name;
}

QString Product::getFormattedId() const
{
    if (!m_specificID.isEmpty())
        return m_specificID;
    return CampaignObject::getFormattedId();
}

QImage Product::getBarcode(const QSize &p_size, bool *p_ok) const
{
    return BarcodeGenerator::renderBarcodeOf(*this, p_size, p_ok);
}

// Falls back in two steps: the supplier's code, then the specific id, then the form the base class
// gives the id.
QString Product::getSupplierId() const
{
    return m_supplierID.isEmpty() ? getFormattedId() : m_supplierID;
}

// The result is unsigned, so -1 arrives as the largest uint: compare it with uint(-1), not with a
// test for below zero.
uint Product::getInternalIdCategory() const
{
    return m_campaign ? m_campaign->getPositionOfId(ObjectType::ProductCat, m_idCategory)
                      : uint(-1);
}

uint Product::getInternalIdSupplier() const
{
    return m_campaign ? m_campaign->getPositionOfId(ObjectType::Supplier, m_idSupplier)
                      : uint(-1);
}

Amount Product::getProfit() const
{
    return m_priceSold - m_basePrice;
}

// A price sold of 10 with a base price of 8 gives 2 / 10 * 100 = 20 percent; a base price above
// the price sold gives a negative result. The subtraction is done in Amount, and only the ratio in
// float.
float Product::getProfitability() const
{
    // A product given away has no margin to speak of, rather than an infinite one.
    if (m_priceSold == Amount())
        return 0.0f;
    const float profit = getProfit().toFloat();
    return profit / m_priceSold.toFloat() * 100.0f;
}

// The price sold is kept without taxes; they are worked out from it at each call and not stored.
Amount Product::getPriceWithTaxes() const
{
    return m_priceSold + getTaxesAmount();
}

Amount Product::getTaxesAmount() const
{
    return m_taxes.totalOn(m_priceSold, m_campaign);
}

Amount Product::getTaxAmount(uint p_idTax) const
{
    return m_taxes.amountOf(p_idTax, m_priceSold, m_campaign);
}

Amount Product::getTaxAmount(const Tax *p_tax) const
{
    return p_tax ? getTaxAmount(p_tax->getId()) : Amount();
}

void Product::addTax(uint p_idTax)
{
    m_taxes.add(p_idTax);
}

void Product::addTax(const Tax *p_tax)
{
    if (p_tax)
        addTax(p_tax->getId());
}

bool Product::removeTax(uint p_idTax)
{
    return m_taxes.remove(p_idTax);
}

// A null tax gives false, the same answer as a tax that is not in the list.
bool Product::removeTax(const Tax *p_tax)
{
    return p_tax && removeTax(p_tax->getId());
}

void Product::setUnit(const Unit *p_unit)
{
    if (p_unit)
        m_idUnit = p_unit->getId();
}

// Returns a copy fetched anew at each call. A method that combines several figures should fetch
// once and pass the copy on, as `getTotalProfits()` does.
OperationFigures::ProductFigures Product::figures() const
{
    return m_campaign ? m_campaign->getOperationFigures().product(m_id) : OperationFigures::ProductFigures();
}

// Spreads the cost of all deliveries over all that was ordered, received or not: costs of 50 for
// 20 ordered give 2.5 each.
Amount Product::averageCost(const OperationFigures::ProductFigures &p_figures)
{
    // Nothing ordered gives 0: the division by a zero amount does.
    return p_figures.deliveryCosts / Amount(p_figures.ordered);
}

// Counts only what was sold as the product itself, because the revenues it is set against leave
// out PLU sales too. At an average of 2.5, 4 sold this way cost 10, however many more went out
// inside PLUs.
Amount Product::totalCosts(const OperationFigures::ProductFigures &p_figures)
{
    return averageCost(p_figures) * Amount(p_figures.soldAsProduct);
}

// Uses the current base price, not the average delivery cost, so a change of that price revalues
// the stock at the next call.
Amount Product::valueOf(const Quantity &p_quantity) const
{
    // A stock value is printed on its own and summed into the campaign's figures (the
    // expected delivery costs): the sum counts what is printed.
    return Campaign::roundToCurrency(m_campaign, Amount(p_quantity) * m_basePrice);
}

Quantity Product::getTimesSold() const
{
    return figures().sold;
}

Quantity Product::getTimesSoldAsProduct() const
{
    return figures().soldAsProduct;
}

Quantity Product::getDeliveredStock() const
{
    return figures().delivered;
}

Quantity Product::getTotalOrdered() const
{
    return figures().ordered;
}

Quantity Product::getReceivedStock() const
{
    return figures().received;
}

Quantity Product::getTotalAdjustments() const
{
    return figures().adjustments;
}

QList<StockAdjustment *> Product::getAdjustments() const
{
    QList<StockAdjustment *> adjustments;
    // The campaign test sits in the loop condition: without a campaign the body never runs and the
    // list comes back empty.
    for (unsigned int i = 0; m_campaign && i < m_campaign->getNumberOfStockAdjustments(); ++i) {
        StockAdjustment *adjustment = m_campaign->getStockAdjustment(i);
        if (adjustment->getProductId() == m_id)
            adjustments.append(adjustment);
    }
    return adjustments;
}

// Counts goods that have moved: 10 at the beginning, 5 received, an adjustment of -1 and 6
// delivered leave 8. The result may be negative when more was delivered than came in.
Quantity Product::actualStockOf(const OperationFigures::ProductFigures &p_figures) const
{
    return m_stockAtBeginOfPeriod + p_figures.received + p_figures.adjustments - p_figures.delivered;
}

// Counts commitments instead of movements: 10 at the beginning, 12 ordered, an adjustment of -1
// and 9 sold leave 12, whether or not the goods have moved yet.
Quantity Product::expectedStockOf(const OperationFigures::ProductFigures &p_figures) const
{
    return m_stockAtBeginOfPeriod + p_figures.ordered + p_figures.adjustments - p_figures.sold;
}

// Sets everything sold, delivered or not, against the goods already received. With 20 sold, an
// adjustment of -1, 10 at the beginning and 5 received, (20 + 1) - (10 + 5) = 6 are lacking. Since
// it uses sold where `actualStockOf()` uses delivered, it is not simply that stock with its sign
// turned.
Quantity Product::actualRequiredStockOf(const OperationFigures::ProductFigures &p_figures) const
{
    const Quantity required = (p_figures.sold - p_figures.adjustments)
        - (m_stockAtBeginOfPeriod + p_figures.received);
    return required < Quantity(0) ? Quantity(0) : required;
}

// The shortfall of `expectedStockOf()`: the same terms with the sign turned, cut off at 0. An
// expected stock of -3 requires 3, one of 12 requires 0. The security stock plays no part in it.
Quantity Product::expectedRequiredStockOf(const OperationFigures::ProductFigures &p_figures) const
{
    const Quantity required = (p_figures.sold - p_figures.adjustments)
        - (m_stockAtBeginOfPeriod + p_figures.ordered);
    return required < Quantity(0) ? Quantity(0) : required;
}

Quantity Product::getActualStock() const
{
    return actualStockOf(figures());
}

Quantity Product::getExpectedStock() const
{
    return expectedStockOf(figures());
}

Quantity Product::getActualRequiredStock() const
{
    return actualRequiredStockOf(figures());
}

Quantity Product::getExpectedRequiredStock() const
{
    return expectedRequiredStockOf(figures());
}

// For callers that already hold the figures, which spares a fetch for each value. The figures must
// be those of this product, since its own opening stock and base price are added here.
Amount Product::actualStockValueOf(const OperationFigures::ProductFigures &p_figures) const
{
    return valueOf(actualStockOf(p_figures));
}

Amount Product::expectedStockValueOf(const OperationFigures::ProductFigures &p_figures) const
{
    return valueOf(expectedStockOf(p_figures));
}

Amount Product::expectedRequiredStockValueOf(const OperationFigures::ProductFigures &p_figures) const
{
    return valueOf(expectedRequiredStockOf(p_figures));
}

Amount Product::getSoldStockValue() const
{
    return valueOf(getTimesSold());
}

Amount Product::getDeliveredStockValue() const
{
    return valueOf(getDeliveredStock());
}

Amount Product::getTotalOrderedValue() const
{
    return valueOf(getTotalOrdered());
}

Amount Product::getReceivedStockValue() const
{
    return valueOf(getReceivedStock());
}

Amount Product::getTotalAdjustmentsValue() const
{
    return valueOf(getTotalAdjustments());
}

Amount Product::getActualStockValue() const
{
    return valueOf(getActualStock());
}

Amount Product::getExpectedStockValue() const
{
    return valueOf(getExpectedStock());
}

Amount Product::getActualRequiredStockValue() const
{
    return valueOf(getActualRequiredStock());
}

Amount Product::getExpectedRequiredStockValue() const
{
    return valueOf(getExpectedRequiredStock());
}

Amount Product::getTotalRevenues() const
{
    return figures().revenues;
}

Amount Product::getTotalDeliveryCosts() const
{
    return figures().deliveryCosts;
}

Amount Product::getAverageCost() const
{
    return averageCost(figures());
}

Amount Product::getTotalCosts() const
{
    return totalCosts(figures());
}

Amount Product::getTotalProfits() const
{
    // Binding the returned copy to a const reference keeps it alive to the end of the method, and
    // both terms then come from the same figures.
    const OperationFigures::ProductFigures &own = figures();
    return own.revenues - totalCosts(own);
}

// Revenues of 16 against costs of 10 give 6 / 16 * 100 = 37.5 percent; costs above the revenues
// give a negative result.
float Product::getTotalProfitability() const
{
    const OperationFigures::ProductFigures &own = figures();
    // Nothing sold on its own has no margin to speak of, as for the price sold.
    if (own.revenues == Amount())
        return 0.0f;
    const float profits = (own.revenues - totalCosts(own)).toFloat();
    return profits / own.revenues.toFloat() * 100.0f;
}

bool Product::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        // The chain of && stops at the first write that fails, so the commit is reached only once
        // both the row and its tax links are written.
        SqlTransaction transaction(p_database);
        return CampaignTables::products().update(p_database, *this, m_id)
            && m_taxes.saveRows(p_database, CampaignTables::productTaxes(), m_id)
            && transaction.commit();
    });
}

bool Product::insertIntoDatabase()
{
    // The `this->` is needed: the local variable hides the method of the same name from its own
    // initialiser on.
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The product's row goes in first because the tax links refer to it, the reverse of the order
    // used for deleting.
    return CampaignTables::products().insert(database, *this)
        && m_taxes.saveRows(database, CampaignTables::productTaxes(), m_id) && transaction.commit();
}

bool Product::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    // The lambda must fill `p_read` and not this object: that is what leaves the product unchanged
    // when the tax rows fail after the main row was read.
    return readAllOrNothing(*this, [&](Product &p_read) {
        return CampaignTables::products().select(database, p_id, p_read)
            && p_read.m_taxes.loadRows(database, CampaignTables::productTaxes(), p_id);
    });
}

bool Product::deleteFromDatabase()
{
    // The tax links refer to the product's row: they go first.
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    return CampaignTables::productTaxes().removeChildren(database, m_id)
        && CampaignTables::products().remove(database, m_id) && transaction.commit();
}

// Writes the newest layout only. A field added or moved here needs the same place in the reader,
// behind a new version bound, or older records would be read out of step.
QDataStream &operator<<(QDataStream &p_stream, const Product &p_product)
{
    writeCommonRecord(p_stream, p_product);
    p_stream << qint32(p_product.m_idCategory) << qint32(p_product.m_idSupplier)
             << qint32(p_product.m_idUnit) << p_product.m_basePrice << p_product.m_priceSold
             << p_product.m_status << p_product.m_specificID << p_product.m_stdDeliveryQuantity
             << p_product.m_securityStock << p_product.m_supplierID << p_product.m_canBeSold
             << p_product.m_stdSellingQuantity;
    p_product.m_taxes.write(p_stream);
    p_stream << p_product.m_stockAtBeginOfPeriod;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Product &p_product)
{
    // The version comes from the product, not from the record, so the caller must have set it
    // before streaming.
    const qint32 version = p_product.getDataVersion();
    readCommonRecord(p_stream, p_product);
    qint32 idCategory = 0;
    qint32 idSupplier = 0;
    p_stream >> idCategory >> idSupplier;
    // Undoes the writer's cast: an id above the signed range is stored as a negative number and
    // returns to its own value here.
    p_product.m_idCategory = quint32(idCategory);
    p_product.m_idSupplier = quint32(idSupplier);
    if (version >= 210) {
        qint32 idUnit = 0;
        p_stream >> idUnit;
        p_product.m_idUnit = quint32(idUnit);
    } else {
        p_product.m_idUnit = Unit::getIdBaseUnit(UnitType::Each);
    }
    if (version >= 202) {
        p_stream >> p_product.m_basePrice >> p_product.m_priceSold;
    } else {
        float basePrice = 0.0f;
        float priceSold = 0.0f;
        p_stream >> basePrice >> priceSold;
        p_product.m_basePrice = Amount(basePrice);
        p_product.m_priceSold = Amount(priceSold);
    }
    if (version < 210) {
        // Taxes of these versions were not tied to products: the list is skipped.
        qint64 count = 0;
        // An unreadable count ends the read here, leaving the fields that follow in the record
        // untouched.
        if (!readListCount<quint32>(p_stream, count, 4))
            return p_stream;
        // The status test stops the loop at the first failed read instead of running through the
        // rest of a large count.
        for (qint64 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
            quint32 ignored = 0;
            // The value is dropped but has to be read: otherwise the status and the specific id
            // below would be taken from the bytes of this list.
            p_stream >> ignored;
        }
    }
    p_stream >> p_product.m_status >> p_product.m_specificID;
    // The default is set before the version test, so a product that is read into again does not
    // keep an earlier value when the record lacks the field. A record of version 215 supplies this
    // quantity but leaves the security stock at 0 and the supplier's code empty.
    p_product.m_stdDeliveryQuantity = Quantity(1);
    if (version >= 212)
        p_stream >> p_product.m_stdDeliveryQuantity;
    p_product.m_securityStock = Quantity();
    if (version >= 221)
        p_stream >> p_product.m_securityStock;
    p_product.m_supplierID.clear();
    if (version >= 225)
        p_stream >> p_product.m_supplierID;
    p_product.m_canBeSold = false;
    p_product.m_stdSellingQuantity = Quantity(1);
    if (version >= 266) {
        p_stream >> p_product.m_canBeSold >> p_product.m_stdSellingQuantity;
        p_product.m_taxes.read(p_stream);
    }
    if (version >= 269)
        p_stream >> p_product.m_stockAtBeginOfPeriod;
    return p_stream;
}

} // namespace KELVOR
