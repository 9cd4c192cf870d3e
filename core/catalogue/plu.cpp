/*
 * Works out prices, costs, taxes and stock of a sellable bundle, and copies, checks, repairs and
 * stores it. Available stock is derived here from the products of the items, while sold, delivered
 * and revenue figures are looked up in the campaign's operation figures under the PLU's id.
 * Methods that add or remove items call `figuresChanged()` so that those figures follow. Database
 * writes cover several tables and end with a commit that is reached after every earlier step
 * succeeded. The stream operators share one field order, which the reader shortens for older data
 * versions.
 */
#include "catalogue/plu.h"

#include "campaign/campaign.h"
#include "campaign/countedlist.h"
#include "campaign/campaignexception.h"
#include "campaign/operationfigures.h"
#include "campaign/utilities.h"
#include "catalogue/barcodegenerator.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/order.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>
#include <algorithm>
#include <limits>
#include <optional>

namespace KELVOR {

PLU::PLU() = default;

PLU::PLU(unsigned int p_id, const QString &p_name, unsigned int p_idCategory,
         const Amount &p_priceSold, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_idCategory(p_idCategory),
      m_priceSold(p_priceSold)
{
    // The button gets its own copy of the name, so it does not follow when `m_name` changes later.
    m_posButton.textLine1 = p_name;
    m_posButton.backgroundColor = QColor(Qt::lightGray);
    m_posButton.buttonStyle = POSButtonContent::TextStyle;
}

// Written by hand because the items are held by `unique_ptr`, which cannot be copied. A new field
// has to be added here, in `operator=` and, if it counts for equality, in `operator==`.
PLU::PLU(const PLU &p_other)
    : CampaignObject(p_other),
      m_idCategory(p_other.m_idCategory),
      m_priceSold(p_other.m_priceSold),
      m_taxes(p_other.m_taxes),
      m_status(p_other.m_status),
      m_inCatalogue(p_other.m_inCatalogue),
      m_extraCosts(p_other.m_extraCosts),
      m_posButton(p_other.m_posButton),
      m_specificID(p_other.m_specificID),
      m_posButtonRowId(p_other.m_posButtonRowId)
{
    copyItems(p_other);
}

PLU &PLU::operator=(const PLU &p_other)
{
    // Without this test a self-assignment would lose the items: `copyItems` clears the list before
    // it reads the other one.
    if (this == &p_other)
        return *this;
    CampaignObject::operator=(p_other);
    m_idCategory = p_other.m_idCategory;
    m_priceSold = p_other.m_priceSold;
    m_taxes = p_other.m_taxes;
    m_status = p_other.m_status;
    m_inCatalogue = p_other.m_inCatalogue;
    m_extraCosts = p_other.m_extraCosts;
    m_posButton = p_other.m_posButton;
    m_specificID = p_other.m_specificID;
    m_posButtonRowId = p_other.m_posButtonRowId;
    copyItems(p_other);
    // Comes last, once the new items and extra costs are in place.
    figuresChanged();
    return *this;
}

PLU::~PLU() = default;

void PLU::copyItems(const PLU &p_other)
{
    m_items.clear();
    m_items.reserve(p_other.m_items.size());
    // Cloning gives each PLU items of its own, so changing an item of one leaves the other as it
    // was.
    for (const auto &item : p_other.m_items)
        m_items.push_back(item->clone());
}

// The button-content row id is left out: two PLUs with the same content stored in different rows
// can be equal.
bool PLU::operator==(const PLU &p_other) const
{
    if (!CampaignObject::operator==(p_other) || m_idCategory != p_other.m_idCategory
        || m_priceSold != p_other.m_priceSold || m_taxes != p_other.m_taxes
        || m_status != p_other.m_status || m_inCatalogue != p_other.m_inCatalogue
        || m_extraCosts != p_other.m_extraCosts || m_posButton != p_other.m_posButton
        || m_specificID != p_other.m_specificID || m_items.size() != p_other.m_items.size())
        return false;
    // Items are compared by position, so the same two differing items in swapped order make the
    // PLUs unequal. The sizes were matched above, which keeps the index valid in both lists.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!(*m_items[i] == *p_other.m_items[i]))
            return false;
    }
    return true;
}

void PLU::setCampaign(Campaign *p_campaign)
{
    CampaignObject::setCampaign(p_campaign);
    // Each item has a campaign pointer of its own, which `checkValidity()` tests, so it has to be
    // moved along with the PLU's.
    for (const auto &item : m_items)
        item->setCampaign(p_campaign);
}

void PLU::checkValidity() const
{
    checkId();
    checkName();
    // Has to precede the category test: without a campaign `getCategory()` gives null, and the
    // fault would be reported as a missing category.
    checkCampaign();
    if (!getCategory())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject",
                                                            "PLU Category does not exists"),
                                ObjectType::PLU, this);
    for (uint i = 0; i < getNumberOfTaxes(); ++i) {
        if (!getTax(i))
            throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                    QCoreApplication::translate("QObject", "Tax does not exists"),
                                    ObjectType::PLU, this);
    }
    for (const auto &item : m_items) {
        // Tested before the product, so that an unattached item is reported for its campaign,
        // whatever its product lookup would give.
        if (!item->getCampaign())
            throw CampaignException(CampaignException::NullCampaign, CampaignException::Major,
                                    QCoreApplication::translate("QObject",
                                                                "NULL Campaign Pointer"),
                                    ObjectType::PLU, this);
        if (!item->getProduct())
            throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                    QCoreApplication::translate("QObject",
                                                                "Product does not exists"),
                                    ObjectType::PLU, this);
    }
}

void PLU::repairObject()
{
    repairName();
    // No id can be resolved without a campaign, and the steps below dereference the pointer.
    // Category, taxes and items stay as they are; the name is already repaired.
    if (!m_campaign)
        return;
    if (!getCategory()) {
        // Without `TypeID::ById` the argument is a position, so 0 asks for the first category and
        // not for id 0. In a campaign with no category the old id stays.
        if (const PLUCat *first = m_campaign->getPLUCat(0))
            m_idCategory = first->getId();
    }
    m_taxes.removeMissing(*m_campaign);
    // `erase_if` returns the number of items removed, so the figures are told when at least one
    // went.
    if (std::erase_if(m_items, [](const std::unique_ptr<PLUItem> &p_item) { return !p_item->getProduct(); }))
        figuresChanged();
}

PLUCat *PLU::getCategory() const
{
    return m_campaign ? m_campaign->getPLUCat(m_idCategory, TypeID::ById) : nullptr;
}

void PLU::setCategory(const PLUCat *p_category)
{
    if (p_category)
        m_idCategory = p_category->getId();
}

Tax *PLU::getTax(uint p_n) const
{
    return m_taxes.at(p_n, m_campaign);
}

QString PLU::getSpecificID() const
{
    // Gives the specific id when one is set, else the form derived from the numeric id; an empty
    // `m_specificID` therefore does not show through here.
    return getFormattedId();
}

QString PLU::getTaxAbbreviations() const
{
    return m_taxes.abbreviations(m_campaign);
}

QString PLU::getFormattedId() const
{
    if (!m_specificID.isEmpty())
        return m_specificID;
    return CampaignObject::getFormattedId();
}

QImage PLU::getBarcode(const QSize &p_size, bool *p_ok) const
{
    return BarcodeGenerator::renderBarcodeOf(*this, p_size, p_ok);
}

QString PLU::getFullName() const
{
    return m_name;
}

Amount PLU::getCostsWithoutExtras() const
{
    Amount costs;
    for (const auto &item : m_items)
        costs += item->getCosts();
    return costs;
}

Amount PLU::getCosts() const
{
    // Items costing 3.00 and 1.50 with extra costs of 0.50 give 5.00.
    return getCostsWithoutExtras() + m_extraCosts;
}

Amount PLU::getRecommendedPrice() const
{
    Amount price;
    for (const auto &item : m_items)
        price += item->getRecommendedPrice();
    return price;
}

Amount PLU::getPriceWithTaxes() const
{
    return m_priceSold + getTaxesAmount();
}

Amount PLU::getTaxesAmount() const
{
    return m_taxes.totalOn(m_priceSold, m_campaign);
}

Amount PLU::getTaxAmount(uint p_idTax) const
{
    return m_taxes.amountOf(p_idTax, m_priceSold, m_campaign);
}

Amount PLU::getTaxAmount(const Tax *p_tax) const
{
    // Just the id of the tax is used; rate and amount come from the tax that this PLU's campaign
    // holds under that id.
    return p_tax ? getTaxAmount(p_tax->getId()) : Amount();
}

Amount PLU::getProfit() const
{
    return m_priceSold - getCosts();
}

float PLU::getProfitability() const
{
    // A PLU given away has no margin to speak of, rather than an infinite one.
    if (m_priceSold == Amount())
        return 0.0f;
    // Sold at 10.00 with costs of 6.00 this gives 40; with costs of 12.00 it gives -20.
    return getProfit().toFloat() / m_priceSold.toFloat() * 100.0f;
}

namespace {

// The whole number within the range of int, clamped to ±INT_MAX so that its opposite is
// one too.
int clampedInt(qint64 p_value)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    return int(std::clamp(p_value, -largest, largest));
}

} // namespace

int PLU::availableStock(Quantity (Product::*p_stock)() const) const
{
    // Stays empty until an item sets a limit, which keeps "no limit yet" apart from a limit of 0.
    std::optional<int> available;
    for (const auto &item : m_items) {
        const Product *product = item->getProduct();
        const qint64 perPLU = item->getQuantity().count();
        // Also keeps the division below from dividing by zero.
        if (!product || perPLU == 0)
            continue;
        // Whole units of stock, then whole PLUs, each truncated toward zero on the exact
        // counts: 7.5 units give 7, and 7 units make 2 PLUs of 3.
        const qint64 units = clampedInt((product->*p_stock)().count() / Quantity::DECIMALS_QTY);
        // The units are scaled back up because `perPLU` is a count in the same fixed-point scale:
        // 7 units at 1.5 per PLU give 4. Clamping the units first bounds this product.
        const int plus = clampedInt(units * Quantity::DECIMALS_QTY / perPLU);
        // The scarcest item decides: limits of 4 and 2 give 2, and a negative limit wins over
        // both.
        available = available ? std::min(*available, plus) : plus;
    }
    return available.value_or(0);
}

int PLU::getActualAvaibleStock() const
{
    return availableStock(&Product::getActualStock);
}

int PLU::getExpectedAvaibleStock() const
{
    return availableStock(&Product::getExpectedStock);
}

int PLU::getDeliveredStock() const
{
    return m_campaign ? m_campaign->getOperationFigures().plu(m_id).delivered : 0;
}

int PLU::getActualRequiredStock() const
{
    const int available = getActualAvaibleStock();
    // A stock of -7 units at 3 per PLU makes -2 available, hence 2 required. The negation cannot
    // overflow because `clampedInt` keeps INT_MIN out.
    return available > 0 ? 0 : -available;
}

int PLU::getExpectedRequiredStock() const
{
    const int available = getExpectedAvaibleStock();
    return available > 0 ? 0 : -available;
}

Amount PLU::getActualAvaibleStockValue() const
{
    // The price is taken without taxes, and a negative available stock gives a negative value.
    return getActualAvaibleStock() * m_priceSold;
}

Amount PLU::getExpectedAvaibleStockValue() const
{
    return getExpectedAvaibleStock() * m_priceSold;
}

Amount PLU::getDeliveredStockValue() const
{
    return getDeliveredStock() * m_priceSold;
}

Amount PLU::getSoldStockValue() const
{
    return getSoldStock() * m_priceSold;
}

Amount PLU::getActualRequiredStockValue() const
{
    // Valued at costs, extra costs included, unlike the stock values above, which use the price
    // sold: 2 missing PLUs at costs of 5.00 give 10.00.
    return getActualRequiredStock() * getCosts();
}

Amount PLU::getExpectedRequiredStockValue() const
{
    return getExpectedRequiredStock() * getCosts();
}

Amount PLU::getTotalCosts() const
{
    // Cost of a single PLU first, then times the number sold: 2 units at an average of 1.50 and 1
    // unit at 4.00 make 7.00, so 10 sold cost 70.00.
    Amount unitCost;
    for (const auto &item : m_items) {
        if (const Product *product = item->getProduct())
            unitCost += product->getAverageCost() * Amount(item->getQuantity());
    }
    return unitCost * Amount(getSoldStock());
}

Amount PLU::getTotalRevenues() const
{
    // Read from the operation figures rather than computed from `m_priceSold`, so it may differ
    // from `getSoldStockValue()`.
    return m_campaign ? m_campaign->getOperationFigures().plu(m_id).revenues : Amount();
}

Amount PLU::getTotalProfits() const
{
    return getTotalRevenues() - getTotalCosts();
}

float PLU::getTotalProfitability() const
{
    const Amount revenues = getTotalRevenues();
    // Guards the division. Revenues that add up to exactly zero, for instance when returns cancel
    // sales, end here too.
    if (revenues == Amount())
        return 0.0f;
    return getTotalProfits().toFloat() / revenues.toFloat() * 100.0f;
}

// The content of the PLUs sold decides what their lines hold of each product: every change
// of the items tells the campaign's operation figures.

void PLU::addItem(PLUItem *p_item)
{
    if (!p_item)
        return;
    // The caller keeps its own item; later changes to it do not reach the PLU.
    m_items.push_back(p_item->clone());
    figuresChanged();
}

void PLU::addItem(const Product *p_product, const Quantity &p_quantity)
{
    if (p_product)
        addItem(p_product->getId(), p_quantity);
}

void PLU::addItem(uint p_idProduct, const Quantity &p_quantity)
{
    // A product already listed gets a further item instead of a larger quantity;
    // `getQuantityOfProducts` adds them up.
    m_items.push_back(std::make_unique<PLUItem>(p_idProduct, p_quantity, m_campaign));
    figuresChanged();
}

PLUItem *PLU::getItem(uint p_n) const
{
    return p_n < getNumberOfItems() ? m_items[p_n].get() : nullptr;
}

bool PLU::removeItem(uint p_n)
{
    if (p_n >= getNumberOfItems())
        return false;
    // Later items move down one position, so a loop that removes several by index has to run from
    // the end.
    m_items.erase(m_items.begin() + p_n);
    figuresChanged();
    return true;
}

void PLU::removeAllItems()
{
    m_items.clear();
    figuresChanged();
}

Quantity PLU::getQuantityOfProducts(uint p_idProduct) const
{
    Quantity quantity;
    for (const auto &item : m_items) {
        if (item->getProductId() == p_idProduct)
            quantity += item->getQuantity();
    }
    return quantity;
}

Quantity PLU::getQuantityOfProducts(const Product *p_product) const
{
    return p_product ? getQuantityOfProducts(p_product->getId()) : Quantity();
}

void PLU::addTax(uint p_idTax)
{
    m_taxes.add(p_idTax);
}

void PLU::addTax(const Tax *p_tax)
{
    if (p_tax)
        addTax(p_tax->getId());
}

bool PLU::removeTax(uint p_idTax)
{
    return m_taxes.remove(p_idTax);
}

bool PLU::removeTax(const Tax *p_tax)
{
    return p_tax && removeTax(p_tax->getId());
}

int PLU::getSoldStock() const
{
    return m_campaign ? m_campaign->getOperationFigures().plu(m_id).sold : 0;
}

bool PLU::saveListRows(CampaignDatabase *p_database) const
{
    // Both lists are filed under `m_id`, so the PLU's row must exist by then. A failure with the
    // taxes skips the items.
    return m_taxes.saveRows(p_database, CampaignTables::pluTaxes(), m_id)
        && CampaignTables::pluItems().replaceChildren(p_database, m_id, m_items);
}

bool PLU::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        SqlTransaction transaction(p_database);
        // The chain stops at the first failure, so the commit is not reached unless every row was
        // written.
        return CampaignTables::plus().update(p_database, *this, m_id)
            && CampaignTables::posButtonContents().update(p_database, m_posButton, m_posButtonRowId)
            && saveListRows(p_database) && transaction.commit();
    });
}

bool PLU::insertIntoDatabase()
{
    // The button-content row belongs to the PLU: it is written in the same transaction, so
    // that a PLU that cannot be written leaves no such row behind.
    return CampaignTables::insertWithButtonRow(
        database(), m_posButton, m_posButtonRowId, [this](CampaignDatabase *p_database) {
            // The PLU's row comes first because the tax and item rows refer to it.
            return CampaignTables::plus().insert(p_database, *this) && saveListRows(p_database);
        });
}

bool PLU::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    return readAllOrNothing(*this, [&](PLU &p_read) {
        // Everything is read into `p_read`, not into this object, so a failure halfway leaves no
        // mixture of old and new fields. The PLU's row has to be read first: the button content is
        // looked up by the row id in `p_read`.
        if (!CampaignTables::plus().select(database, p_id, p_read)
            || !p_read.m_taxes.loadRows(database, CampaignTables::pluTaxes(), p_id)
            || !CampaignTables::posButtonContents().select(database, p_read.m_posButtonRowId,
                                                           p_read.m_posButton))
            return false;
        // The callback below appends, so items already present would otherwise stay in front of
        // the loaded ones.
        p_read.m_items.clear();
        return CampaignTables::pluItems().selectChildren(database, p_id, [&]() -> PLUItem & {
            // The returned reference stays valid while the vector grows, since the item itself
            // lives on the heap.
            p_read.m_items.push_back(std::make_unique<PLUItem>(m_campaign));
            return *p_read.m_items.back();
        });
    });
}

bool PLU::deleteFromDatabase()
{
    // The item and tax rows refer to the PLU's row: they go first.
    CampaignDatabase *database = this->database();
    // One transaction for all four tables: if a later removal fails, the commit is skipped and the
    // earlier ones do not stand alone.
    SqlTransaction transaction(database);
    return CampaignTables::pluItems().removeChildren(database, m_id)
        && CampaignTables::pluTaxes().removeChildren(database, m_id)
        && CampaignTables::plus().remove(database, m_id)
        && CampaignTables::posButtonContents().remove(database, m_posButtonRowId)
        && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const PLU &p_plu)
{
    writeCommonRecord(p_stream, p_plu);
    // The order of the fields is the format: a change here needs the same change in the reader,
    // behind a data version test.
    p_stream << qint32(p_plu.m_idCategory) << p_plu.m_priceSold;
    p_plu.m_taxes.write(p_stream);
    // The item count goes ahead of the items because the reader needs it to know where they end.
    p_stream << p_plu.m_status << p_plu.m_specificID << p_plu.m_inCatalogue
             << p_plu.m_extraCosts << qint32(p_plu.m_items.size());
    for (const auto &item : p_plu.m_items)
        p_stream << *item;
    p_stream << p_plu.m_posButton;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, PLU &p_plu)
{
    // The record does not carry its version here; it has to be set on the PLU before reading.
    const qint32 version = p_plu.getDataVersion();
    readCommonRecord(p_stream, p_plu);
    qint32 idCategory = 0;
    p_stream >> idCategory >> p_plu.m_priceSold;
    // Reverses the signed form of the writer, so ids above 2147483647 survive the round trip.
    p_plu.m_idCategory = quint32(idCategory);
    p_plu.m_taxes.read(p_stream);
    p_stream >> p_plu.m_status >> p_plu.m_specificID;
    // Set before the test, so that an older record yields the default and not what the PLU held
    // before. A record of version 224 has this flag but no extra costs.
    p_plu.m_inCatalogue = true;
    if (version >= 224)
        p_stream >> p_plu.m_inCatalogue;
    p_plu.m_extraCosts = Amount();
    if (version >= 225)
        p_stream >> p_plu.m_extraCosts;
    qint64 itemCount = 0;
    if (!readListCount(p_stream, itemCount))
        return p_stream;
    p_plu.m_items.clear();
    // The status test ends the loop at the first read error, so a count larger than the data does
    // not run on to its full number.
    for (qint64 i = 0; i < itemCount && p_stream.status() == QDataStream::Ok; ++i) {
        auto item = std::make_unique<PLUItem>(p_plu.getCampaign());
        // Has to come before the item is read, because its reader works with the version set on
        // the item.
        item->setDataVersion(version);
        p_stream >> *item;
        p_plu.m_items.push_back(std::move(item));
    }
    if (version >= 232)
        p_stream >> p_plu.m_posButton;
    // Told once after the whole list is replaced, not for each item.
    p_plu.figuresChanged();
    return p_stream;
}

} // namespace KELVOR
