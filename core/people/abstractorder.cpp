/*
 * Holds an order's heading, its lines and one whole-order discount, and works out amounts, costs
 * and taxes from them. The figures come from one walk over the lines, whose sums are cached until
 * a line is added or removed or the campaign's reset count moves. Changes such as setCustomer() or
 * addItem() open a FiguresUpdate before they touch a field, and adding or removing a line first
 * drops the whole-order discount, kept as a fixed amount. Lines, tax rates, address and the
 * order's own row are stored in one transaction; a versioned binary record carries the order over
 * streams.
 */
#include "people/abstractorder.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/countedlist.h"
#include "campaign/recordlines.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "campaign/storedrange.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "catalogue/taxsum.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/vendor.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <utility>

namespace KELVOR {

namespace {

// A count of goods that the interface gives unsigned: below zero it is 0.
uint atLeastZero(int p_count)
{
    // Without the test a count of -2 would convert to 4294967294.
    return p_count > 0 ? uint(p_count) : 0u;
}

} // namespace

AbstractOrder::AbstractOrder() = default;

AbstractOrder::AbstractOrder(unsigned int p_id, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, QString(), p_informations, p_campaign)
{
    // One reading of the clock: the date and the time of the same instant, also at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    m_time = now.time();
    m_date = now.date();
}

AbstractOrder::AbstractOrder(const AbstractOrder &p_other) : CampaignObject(p_other)
{
    copyFields(p_other);
}

AbstractOrder &AbstractOrder::operator=(const AbstractOrder &p_other)
{
    if (this != &p_other) {
        // Its life spans the whole copy: it starts on the old values and ends at the closing
        // brace, on the new ones, so it must stay ahead of the first changed field.
        const FiguresUpdate update(*this);
        CampaignObject::operator=(p_other);
        copyFields(p_other);
        peopleChanged();
    }
    return *this;
}

AbstractOrder::~AbstractOrder() = default;

void AbstractOrder::copyFields(const AbstractOrder &p_other)
{
    m_customerId = p_other.m_customerId;
    m_vendorId = p_other.m_vendorId;
    m_time = p_other.m_time;
    m_date = p_other.m_date;
    m_location = p_other.m_location;
    m_deliveryAddress = p_other.m_deliveryAddress;
    m_status = p_other.m_status;
    m_discountId = p_other.m_discountId;
    m_afterDiscountAmount = p_other.m_afterDiscountAmount;
    // The cached sums and the count they were made at go together: with the sums alone,
    // hasLineSums() would judge them by this order's former count.
    m_lineSums = p_other.m_lineSums;
    m_lineSumsMadeAt = p_other.m_lineSumsMadeAt;
    m_items = p_other.m_items;
    m_deliveryAddressRowId = p_other.m_deliveryAddressRowId;
}

// Leaves out the status, the delivery address, the discount and the lines: two orders that differ
// only there still have the same heading.
bool AbstractOrder::sameHeading(const AbstractOrder &p_other) const
{
    return m_id == p_other.m_id && m_informations == p_other.m_informations
        && m_customerId == p_other.m_customerId
        && m_vendorId == p_other.m_vendorId && m_time == p_other.m_time
        && m_date == p_other.m_date && m_location == p_other.m_location;
}

void AbstractOrder::setCampaign(Campaign *p_campaign)
{
    // The sums read the catalogue and the currency of the campaign.
    if (p_campaign != m_campaign)
        m_lineSums.reset();
    CampaignObject::setCampaign(p_campaign);
    // Each line holds its own campaign pointer, which checkItem() and sumLines() read instead of
    // the order's, so it has to move along.
    for (OrderItem &item : m_items)
        item.setCampaign(p_campaign);
}

// Throws on the first fault it finds; repairObject() uses that to sort out the lines. The lookups
// go to the line's own campaign, so a line without one fails even when the order has one.
void AbstractOrder::checkItem(const OrderItem &p_item) const
{
    const auto missing = [this](const char *p_text) {
        return CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                 QObject::tr(p_text), getObjectType(), this);
    };
    Campaign *campaign = p_item.getCampaign();
    if (!campaign)
        throw CampaignException(CampaignException::NullCampaign, CampaignException::Major,
                                QObject::tr("NULL Campaign Pointer"), getObjectType(), this);
    if (p_item.isPLU() && !campaign->getObject(ObjectType::PLU, p_item.getPLUId(), TypeID::ById))
        throw missing(QT_TRANSLATE_NOOP("QObject", "PLU does not exists"));
    if (p_item.isService()
        && !campaign->getObject(ObjectType::Service, p_item.getServiceId(), TypeID::ById))
        throw missing(QT_TRANSLATE_NOOP("QObject", "Service does not exists"));
    // Product lines are sold like the others: valid as long as their product exists.
    if (p_item.isProduct()
        && !campaign->getObject(ObjectType::Product, p_item.getProductId(), TypeID::ById))
        throw missing(QT_TRANSLATE_NOOP("QObject", "Product does not exists"));
    if (p_item.hasDiscount()
        && !campaign->getObject(ObjectType::Discount, p_item.getDiscountId(), TypeID::ById))
        throw missing(QT_TRANSLATE_NOOP("QObject", "Discount does not exists"));
    if (!p_item.isPLU() && !p_item.isService() && !p_item.isProduct())
        throw missing(QT_TRANSLATE_NOOP("QObject", "Item does not reference any PLU or Service"));
    for (const auto &rate : p_item.getTaxRates()) {
        if (!campaign->getObject(ObjectType::Tax, rate.first, TypeID::ById))
            throw missing(QT_TRANSLATE_NOOP("QObject", "Tax does not exists"));
    }
    if (!StoredRange::holds(p_item))
        throw CampaignException(CampaignException::InvalidData, CampaignException::Major,
                                QObject::tr("Item amount beyond what a campaign holds"), getObjectType(), this);
}

void AbstractOrder::checkValidity() const
{
    checkId();
    if (!m_date.isValid())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QObject::tr("Invalid date"), getObjectType(), this);
    if (!m_time.isValid())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QObject::tr("Invalid time"), getObjectType(), this);
    checkCampaign();
    if (!getCustomer())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QObject::tr("Customer does not exists"), getObjectType(), this);
    if (!getVendor())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QObject::tr("Vendor does not exists"), getObjectType(), this);
    // m_campaign can be followed directly: getCustomer() gave a customer above, which it does only
    // with a campaign. An id of 0 means no whole-order discount and is not looked up.
    if (m_discountId != 0 && !m_campaign->getObject(ObjectType::Discount, m_discountId, TypeID::ById))
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QObject::tr("Discount does not exists"), getObjectType(), this);
    for (const OrderItem &item : m_items)
        checkItem(item);
}

void AbstractOrder::repairObject()
{
    const FiguresUpdate update(*this);
    if (!m_date.isValid())
        m_date = QDate::currentDate();
    if (!m_time.isValid())
        m_time = QTime::currentTime();
    if (!m_campaign)
        return;
    // An id the campaign does not have gives null here. In a campaign with no customer at all the
    // old id stays, as there is none to put in its place.
    if (!getCustomer()) {
        if (const CampaignObject *first = m_campaign->getObject(ObjectType::Customer, 0, TypeID::ByPosition))
            setCustomer(first->getId());
    }
    if (!getVendor()) {
        if (const CampaignObject *first = m_campaign->getObject(ObjectType::Vendor, 0, TypeID::ByPosition))
            setVendor(first->getId());
    }
    const std::size_t before = m_items.size();
    // The loop header does not advance: a kept line is stepped over in the body, and erase()
    // returns the line after the one it took out.
    for (auto it = m_items.begin(); it != m_items.end();) {
        // A line that only lost its campaign is whole: it gets the order's back.
        if (!it->getCampaign())
            it->setCampaign(m_campaign);
        try {
            checkItem(*it);
            ++it;
        } catch (const CampaignException &) {
            // A line beyond what a campaign holds is no sale: its sums would overflow.
            if (keepsUnsoundLine(*it) && StoredRange::holds(*it))
                ++it;
            else
                it = m_items.erase(it);
        }
    }
    if (m_items.size() != before) {
        m_lineSums.reset();
        linesChanged();
    }
}

Customer *AbstractOrder::getCustomer() const
{
    return m_campaign ? m_campaign->getCustomer(m_customerId, TypeID::ById) : nullptr;
}

Vendor *AbstractOrder::getVendor() const
{
    return m_campaign ? m_campaign->getVendor(m_vendorId, TypeID::ById) : nullptr;
}

QString AbstractOrder::getFullName() const
{
    return getFormattedId();
}

void AbstractOrder::setCustomer(uint p_id)
{
    if (m_customerId == p_id)
        return;
    const FiguresUpdate update(*this);
    m_customerId = p_id;
    peopleChanged();
}

void AbstractOrder::setDate(const QDate &p_date)
{
    const FiguresUpdate update(*this);
    m_date = p_date;
}

void AbstractOrder::setStatus(DeliveryStatus p_status)
{
    const FiguresUpdate update(*this);
    m_status = p_status;
}

void AbstractOrder::setCustomer(const Customer *p_customer)
{
    if (p_customer)
        setCustomer(p_customer->getId());
}

void AbstractOrder::setVendor(uint p_id)
{
    if (m_vendorId == p_id)
        return;
    const FiguresUpdate update(*this);
    m_vendorId = p_id;
    peopleChanged();
}

void AbstractOrder::setVendor(const Vendor *p_vendor)
{
    if (p_vendor)
        setVendor(p_vendor->getId());
}

// Opens no FiguresUpdate: the callers hold one already. It raises linesChanged() on behalf of
// addItem(), removeItem() and removeAllItems(), which do not call it themselves.
void AbstractOrder::dropWholeOrderDiscount()
{
    m_discountId = 0;
    m_afterDiscountAmount = Amount(0);
    linesChanged();
}

void AbstractOrder::addItem(const OrderItem *p_item)
{
    if (!p_item)
        return;
    const FiguresUpdate update(*this);
    dropWholeOrderDiscount();
    // appendItem() takes its line by value, so the caller keeps its own, and even a line of this
    // very order can be given: the copy exists before the vector grows.
    appendItem(*p_item);
}

void AbstractOrder::addItem(const PLU *p_plu, uint p_quantity)
{
    if (p_plu)
        addItem(p_plu->getId(), p_quantity);
}

void AbstractOrder::addItem(uint p_pluId, uint p_quantity)
{
    const FiguresUpdate update(*this);
    dropWholeOrderDiscount();
    appendItem(OrderItem(p_pluId, p_quantity, m_campaign));
}

// Neither opens a FiguresUpdate nor drops the discount; both addItem() forms that call it do so
// first. The cached sums lack the new line and must go.
void AbstractOrder::appendItem(OrderItem p_item)
{
    // An order of a few lines is the common case: room for them at once, not one by one.
    if (m_items.empty())
        m_items.reserve(FirstLinesRoom);
    m_items.push_back(std::move(p_item));
    m_lineSums.reset();
}

// The pointer leads into the vector: adding or removing a line may leave it dangling, so it must
// not be kept across such a call. A position past the last line gives null.
OrderItem *AbstractOrder::itemAt(uint p_position) const
{
    // The lines are the order's own, changed in place through the pointer.
    return p_position < m_items.size() ? const_cast<OrderItem *>(&m_items[p_position]) : nullptr;
}

OrderItemScript *AbstractOrder::getItem(uint p_position) const
{
    OrderItem *line = itemAt(p_position);
    return line ? line->scriptObject() : nullptr;
}

bool AbstractOrder::removeItem(uint p_position)
{
    if (p_position >= m_items.size())
        return false;
    const FiguresUpdate update(*this);
    dropWholeOrderDiscount();
    m_items.erase(m_items.begin() + p_position);
    // The lines that stay lose their own discounts as well, not just the whole-order one, so a
    // discount has to be given again after a removal.
    for (OrderItem &item : m_items)
        item.dropDiscount();
    m_lineSums.reset();
    return true;
}

void AbstractOrder::removeAllItems()
{
    const FiguresUpdate update(*this);
    dropWholeOrderDiscount();
    m_items.clear();
    m_lineSums.reset();
}

uint AbstractOrder::getNumberOfPLUs() const
{
    return atLeastZero(signedCount([](const OrderItem &p_item) { return p_item.isPLU(); }));
}

uint AbstractOrder::getNumberOfServices() const
{
    return atLeastZero(signedCount([](const OrderItem &p_item) { return p_item.isService(); }));
}

Quantity AbstractOrder::getNumberOfProducts() const
{
    Quantity quantity;
    for (const OrderItem &item : m_items) {
        if (item.isProduct())
            quantity += item.getQuantity();
    }
    return quantity;
}

// A product line is one part whatever its quantity; other lines count their rounded quantity. A
// PLU sold 3 times, a service once and 1.5 of a product give 3 + 1 + 1 = 5. The clamp comes after
// the sum, so PLU lines of -2 and 5 give 3.
uint AbstractOrder::getPartCount() const
{
    int count = 0;
    for (const OrderItem &item : m_items)
        count += item.isProduct() ? 1 : item.getQuantity().roundToInt();
    return atLeastZero(count);
}

uint AbstractOrder::getNumberOfPLUs(uint p_pluId) const
{
    return atLeastZero(signedCount([p_pluId](const OrderItem &p_item) {
        return p_item.isPLU() && p_item.getPLUId() == p_pluId;
    }));
}

uint AbstractOrder::getNumberOfPLUs(const PLU *p_plu) const
{
    return p_plu ? getNumberOfPLUs(p_plu->getId()) : 0u;
}

uint AbstractOrder::getNumberOfServices(uint p_serviceId) const
{
    return atLeastZero(signedCount([p_serviceId](const OrderItem &p_item) {
        return p_item.isService() && p_item.getServiceId() == p_serviceId;
    }));
}

uint AbstractOrder::getNumberOfServices(const Service *p_service) const
{
    return p_service ? getNumberOfServices(p_service->getId()) : 0u;
}

Quantity AbstractOrder::getQuantityOfProducts(uint p_productId) const
{
    Quantity quantity;
    for (const OrderItem &item : m_items)
        quantity += item.getQuantityOfProducts(p_productId);
    return quantity;
}

Quantity AbstractOrder::getQuantityOfProducts(const Product *p_product) const
{
    return p_product ? getQuantityOfProducts(p_product->getId()) : Quantity(0);
}

QList<Tax *> AbstractOrder::getApplicableTaxes() const
{
    QList<Tax *> taxes;
    // The taxes of a PLU, a service or a product, each added once.
    const auto addTaxesOf = [&taxes](const auto *p_sold) {
        for (unsigned int i = 0; p_sold && i < p_sold->getNumberOfTaxes(); ++i) {
            Tax *tax = p_sold->getTax(i);
            if (tax && !taxes.contains(tax))
                taxes.append(tax);
        }
    };
    for (const OrderItem &item : m_items) {
        if (item.isPLU())
            addTaxesOf(item.getPLU());
        else if (item.isService())
            addTaxesOf(item.getService());
        else if (item.isProduct())
            addTaxesOf(item.getProduct());
    }
    // A tax a line still charges at its frozen rate, though its entry no longer names it,
    // is listed too: the taxes listed add up to the order's taxes.
    for (const OrderItem &item : m_items) {
        // Unlike the pass above, this one skips lines whose taxes are switched off, and it needs
        // the order's campaign to turn ids into taxes.
        if (!item.areTaxesActivated() || !m_campaign)
            continue;
        item.forEachTaxRate([&](quint32 p_taxId, float) {
            Tax *tax = m_campaign->getTax(p_taxId, TypeID::ById);
            if (tax && !taxes.contains(tax))
                taxes.append(tax);
        });
    }
    return taxes;
}

uint AbstractOrder::getNumberOfApplicableTaxes() const
{
    return uint(getApplicableTaxes().size());
}

Amount AbstractOrder::toCurrency(const Amount &p_amount) const
{
    return Campaign::roundToCurrency(m_campaign, p_amount);
}

// The lines' shares are added unrounded and rounded once at the end. Three shares of 0.333 give
// 0.999, thus 1.00 in a currency of two decimals; rounded line by line they would give 0.99.
Amount AbstractOrder::getTaxAmount(const Tax *p_tax) const
{
    TaxSum total;
    for (const OrderItem &item : m_items)
        item.addTaxTo(p_tax, total);
    return toCurrency(total.amount());
}

quint64 AbstractOrder::lineSumsCount() const
{
    return m_campaign ? m_campaign->getLineSumsResetCount() : 0;
}

// Sums made at count 7 serve as long as the campaign's count reads 7; once it reads 8, the next
// figure asked for walks the lines again.
bool AbstractOrder::hasLineSums() const
{
    // A sum of 0 is kept as any other: an order without taxes or costs is not summed
    // again on every read of its figures.
    return m_lineSums && m_lineSumsMadeAt == lineSumsCount();
}

AbstractOrder::LineSums AbstractOrder::sumLines() const
{
    LineSums sums;
    // Each tax's share of the order, as OrderItem::getTaxes counts a line's taxes: at the
    // rate frozen first, while its campaign has the tax; kept exact until it is rounded.
    QVarLengthArray<std::pair<quint32, TaxSum>, 4> shares;
    for (const OrderItem &item : m_items) {
        const Amount amount = item.getAmount();
        sums.amountBeforeDiscount = StoredRange::sum(sums.amountBeforeDiscount, amount.count());
        sums.costs = StoredRange::sum(sums.costs, item.getCosts().count());
        const Campaign *campaign = item.getCampaign();
        if (!campaign || !item.areTaxesActivated())
            continue;
        item.forEachTaxRate([&](quint32 p_taxId, float p_rate) {
            // A tax the campaign does not have adds nothing. The return leaves only this lambda,
            // and the walk goes on with the next rate.
            if (!campaign->getTax(p_taxId, TypeID::ById))
                return;
            auto found = std::find_if(shares.begin(), shares.end(),
                                      [p_taxId](const auto &p_entry) { return p_entry.first == p_taxId; });
            if (found == shares.end()) {
                shares.append({p_taxId, TaxSum()});
                // append() may move the array and leave the iterator pointing into the old one, so
                // it is taken again from the new end.
                found = shares.end() - 1;
            }
            found->second.add(amount, p_rate);
        });
    }
    // Each tax is rounded by itself before it joins the total. With two decimals, taxes of 1.004
    // and 2.004 give 1.00 + 2.00 = 3.00, where rounding their sum of 3.008 would give 3.01.
    for (const auto &share : std::as_const(shares))
        sums.taxes = StoredRange::sum(sums.taxes, toCurrency(share.second.amount()).count());
    return sums;
}

// Fills the cache from a const method when hasLineSums() refuses it. The reference leads into that
// cache, which the next reset empties: read the figure at once, do not hold it.
const AbstractOrder::LineSums &AbstractOrder::lineSums() const
{
    if (!hasLineSums())
        return keepLineSums(sumLines());
    return *m_lineSums;
}

const AbstractOrder::LineSums &AbstractOrder::keepLineSums(const LineSums &p_walked) const
{
    m_lineSums = p_walked;
    m_lineSumsMadeAt = lineSumsCount();
    return *m_lineSums;
}

// A whole-order discount puts its stored amount in place of the lines' sum; no percentage is
// worked out again. That is why adding or removing a line has to drop the discount: the stored
// amount would still describe the old lines.
Amount AbstractOrder::amountFrom(const LineSums &p_sums) const
{
    return toCurrency(hasDiscount() ? m_afterDiscountAmount : Amount::fromCount(p_sums.amountBeforeDiscount));
}

Amount AbstractOrder::getAmountBeforeDiscount() const
{
    return toCurrency(Amount::fromCount(lineSums().amountBeforeDiscount));
}

Amount AbstractOrder::getAmount() const
{
    return amountFrom(lineSums());
}

Amount AbstractOrder::getCosts() const
{
    return Amount::fromCount(lineSums().costs);
}

Amount AbstractOrder::getTotalTaxes() const
{
    return Amount::fromCount(lineSums().taxes);
}

Amount AbstractOrder::getAmountWithTaxes() const
{
    return getAmount() + getTotalTaxes();
}

Amount AbstractOrder::getProfit() const
{
    return getAmount() - getCosts();
}

// In percent of the amount after discount: an amount of 50 with costs of 30 gives 20 / 50 * 100 =
// 40. An amount of 0 raises no error; the float division yields an infinity or NaN.
float AbstractOrder::getProfitability() const
{
    return getProfit().toFloat() / getAmount().toFloat() * 100.0f;
}

// Negative for a reduction: lines of 100 sold for 90 give 90 - 100 = -10. Without a whole-order
// discount it is 0.
Amount AbstractOrder::getDiscountAmount() const
{
    return getAmount() - getAmountBeforeDiscount();
}

bool AbstractOrder::addDiscount(const Discount *p_discount, const QString &p_password)
{
    if (!p_discount)
        return false;
    const FiguresUpdate update(*this);
    return applyDiscount(*p_discount, p_password);
}

bool AbstractOrder::addDiscount(const Discount *p_discount)
{
    return addDiscount(p_discount, QString());
}

bool AbstractOrder::addDiscount(uint p_discountId, const QString &p_password)
{
    return m_campaign && addDiscount(m_campaign->getDiscount(p_discountId, TypeID::ById), p_password);
}

bool AbstractOrder::addDiscount(uint p_discountId)
{
    return addDiscount(p_discountId, QString());
}

Discount *AbstractOrder::getDiscount() const
{
    return m_campaign && m_discountId ? m_campaign->getDiscount(m_discountId, TypeID::ById) : nullptr;
}

void AbstractOrder::removeWholeOrderDiscount()
{
    const FiguresUpdate update(*this);
    dropWholeOrderDiscount();
}

bool AbstractOrder::takeWholeOrderDiscount(const AbstractOrder &p_authorised)
{
    // With 0 no expired discount gets through: getDiscount() gives none for an id of 0, so no
    // discount it returns can match.
    return takeDiscountOf(p_authorised, 0);
}

// For an order sold with discount 4, expired since, p_soldWith is 4 and the discount is taken;
// with p_soldWith 0 it is refused. A refusal changes nothing in this order.
bool AbstractOrder::takeDiscountOf(const AbstractOrder &p_authorised, quint32 p_soldWith)
{
    const Discount *discount = p_authorised.getDiscount();
    // An expiry stops new uses of a discount, not the sale already made with it.
    if (!discount || (discount->hasExpired() && discount->getId() != p_soldWith))
        return false;
    // The order's amount changes: the figures made of it follow.
    const FiguresUpdate update(*this);
    // Id and amount are copied as they stand, with no password asked and nothing worked out again,
    // so both orders must have the same lines for the amount to fit.
    m_discountId = p_authorised.m_discountId;
    m_afterDiscountAmount = p_authorised.m_afterDiscountAmount;
    linesChanged();
    return true;
}

void AbstractOrder::takeEntriesOf(const AbstractOrder &p_working)
{
    // Without this test removeAllItems() would empty the very lines to be copied.
    if (&p_working == this)
        return;
    const FiguresUpdate update(*this);
    // Read before removeAllItems(), which sets m_discountId to 0.
    const quint32 soldWith = m_discountId;
    removeAllItems();
    setStatus(p_working.getStatus());
    setVendor(p_working.getVendorId());
    setCustomer(p_working.getCustomerId());
    setTime(p_working.getTime());
    setDate(p_working.getDate());
    setLocation(p_working.getLocation());
    setInformations(p_working.getInformations());
    setDeliveryAdress(*p_working.getDeliveryAdress());
    // addItem() drops the whole-order discount each time, so the discount can only be taken after
    // the last line.
    for (const OrderItem &line : p_working.m_items)
        addItem(&line);
    // The discount was given (and its password asked) on the working copy, whose lines
    // this order now has; the one this order was sold with stays though it expired since.
    takeDiscountOf(p_working, soldWith);
}

void AbstractOrder::recalculateAmounts() const
{
    // The sums read again may differ from the cached ones the operation figures hold; the
    // lines stay.
    const FiguresUpdate update(*this, FiguresUpdate::Amounts);
    m_lineSums.reset();
}

// Replaces the order's stored lines and rates as a whole, inside the transaction its callers hold.
// A third line charged two taxes writes two rate rows, both with position 2.
bool AbstractOrder::saveItemRows(CampaignDatabase *p_database) const
{
    // The rates name their line by its position, which the lines' ID order keeps.
    QList<OrderItemTaxRate> rates;
    for (std::size_t position = 0; position < m_items.size(); ++position) {
        for (const auto &entry : m_items[position].getChargedTaxRates())
            rates.append(OrderItemTaxRate{quint32(position), entry.first, entry.second});
    }
    return itemRows().replaceChildren(p_database, m_id, m_items)
        && rateRows().replaceChildren(p_database, m_id, rates);
}

bool AbstractOrder::save() const
{
    bool result = false;
    if (isStoredInDatabase()) {
        CampaignDatabase *database = this->database();
        SqlTransaction transaction(database);
        // commit() comes last in the chain, so a failed write leaves the transaction uncommitted
        // when it goes out of scope.
        result = updateRow(database)
            && CampaignTables::locations().update(database, m_deliveryAddress, m_deliveryAddressRowId)
            && saveItemRows(database) && transaction.commit();
    }
    // From here on the steps run whether or not the rows were written, also for an order not
    // stored in the database; only the result tells the difference.
    recalculateAmounts();
    saved();
    notifyModified();
    return result;
}

bool AbstractOrder::insertIntoDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    const quint32 rowIdBefore = m_deliveryAddressRowId;
    // The address goes in first, because its insert sets m_deliveryAddressRowId, the link by which
    // selectAddress() finds it again.
    if (CampaignTables::locations().insert(database, m_deliveryAddress, &m_deliveryAddressRowId)
        && insertRow(database) && saveItemRows(database)
        && transaction.commit())
        return true;
    // The id given by the insert names a row that was not committed, so the former one comes back.
    m_deliveryAddressRowId = rowIdBefore;
    return false;
}

bool AbstractOrder::selectAddress(CampaignDatabase *p_database)
{
    return CampaignTables::locations().select(p_database, m_deliveryAddressRowId, m_deliveryAddress);
}

bool AbstractOrder::loadFromDatabase(uint p_id)
{
    const FiguresUpdate update(*this);
    // The lines and their rates are read aside, then the order's row and address into a
    // copy by the series: the order changes only once every read succeeded.
    CampaignDatabase *database = this->database();
    std::vector<OrderItem> items;
    QList<OrderItemTaxRate> rates;
    // The two lambdas hand selectChildren() a fresh element per row to fill; the reference holds
    // only until the next one is appended, which may move the container.
    if (!itemRows().selectChildren(database, p_id, [&]() -> OrderItem & {
            return items.emplace_back(m_campaign);
        })
        || !rateRows().selectChildren(database, p_id, [&]() -> OrderItemTaxRate & {
               rates.append(OrderItemTaxRate());
               return rates.last();
           })
        || !selectRow(database, p_id))
        return false;
    for (const OrderItemTaxRate &rate : std::as_const(rates)) {
        // Rates at positions 0, 0 and 1 give the first line two and the second line one; a
        // position with no line is passed over.
        if (rate.itemPosition < items.size())
            items[rate.itemPosition].m_taxRates.append(qMakePair(rate.taxId, rate.rate));
    }
    m_items = std::move(items);
    recalculateAmounts();
    return true;
}

bool AbstractOrder::deleteFromDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // Lines and rates go before the order's row, and the address after it, so no step leaves a row
    // naming one already deleted.
    return itemRows().removeChildren(database, m_id) && rateRows().removeChildren(database, m_id)
        && removeRow(database)
        && CampaignTables::locations().remove(database, m_deliveryAddressRowId)
        && transaction.commit();
}

// One template serves both stream types, so their records cannot drift apart. The sequence must
// match readRecordFrom() field by field; the count stands before the lines so that the reader
// knows how many follow. It writes the newest form only, with discount and address.
template <class Out> void AbstractOrder::writeRecordTo(Out &p_stream, const AbstractOrder &p_order)
{
    writeCommonRecord(p_stream, p_order);
    p_stream << qint32(p_order.m_customerId) << qint32(p_order.m_vendorId) << p_order.m_time
             << p_order.m_date << p_order.m_location
             << qint32(deliveryStatusToInt(p_order.m_status)) << qint32(p_order.m_items.size());
    for (const OrderItem &item : p_order.m_items)
        p_stream << item;
    p_stream << qint32(p_order.m_discountId) << p_order.m_afterDiscountAmount
             << p_order.m_deliveryAddress;
}

QDataStream &operator<<(QDataStream &p_stream, const AbstractOrder &p_order)
{
    AbstractOrder::writeRecordTo(p_stream, p_order);
    return p_stream;
}

RecordWriter &operator<<(RecordWriter &p_stream, const AbstractOrder &p_order)
{
    AbstractOrder::writeRecordTo(p_stream, p_order);
    return p_stream;
}

template <class In> void AbstractOrder::readRecordFrom(In &p_stream, AbstractOrder &p_order)
{
    const CampaignObject::FiguresUpdate update(p_order);
    // Asked of the object, not read here, so it has to be set to the record's version before the
    // read.
    const qint32 version = p_order.getDataVersion();
    readCommonRecord(p_stream, p_order);
    qint32 customerId = 0;
    qint32 vendorId = 0;
    qint32 status = 0;
    qint64 count = 0;
    p_stream >> customerId >> vendorId >> p_order.m_time >> p_order.m_date >> p_order.m_location
        >> status;
    // Written as qint32 and turned back, large ids survive: 4294967295 travels as -1 and returns
    // unchanged.
    p_order.m_customerId = quint32(customerId);
    p_order.m_vendorId = quint32(vendorId);
    p_order.m_status = intToDeliveryStatus(quint32(status));
    if (!readListCount(p_stream, count))
        return;
    // Records older than 210 hold the lines' oldest form, which version 0 selects.
    if (!readRecordLines(p_stream, count, p_order.getCampaign(), version >= 210 ? version : 0,
                         p_order.m_items))
        return;
    p_order.recalculateAmounts();
    // A record of version 205 ends after the lines, one of 215 adds the discount, one of 225 the
    // address too. Reading a field the version lacks would swallow bytes of whatever follows in
    // the stream.
    if (version >= 210) {
        qint32 discountId = 0;
        p_stream >> discountId >> p_order.m_afterDiscountAmount;
        p_order.m_discountId = quint32(discountId);
    }
    if (version >= 225)
        p_stream >> p_order.m_deliveryAddress;
    // An order of a campaign read again in place (a peer's change) follows its people.
    p_order.peopleChanged();
}

QDataStream &operator>>(QDataStream &p_stream, AbstractOrder &p_order)
{
    AbstractOrder::readRecordFrom(p_stream, p_order);
    return p_stream;
}

RecordReader &operator>>(RecordReader &p_stream, AbstractOrder &p_order)
{
    AbstractOrder::readRecordFrom(p_stream, p_order);
    return p_stream;
}

} // namespace KELVOR
