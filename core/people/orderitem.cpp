/*
 * Prices, sums and stores one line of an order. A setter changes the ids, quantity, override or
 * discount, then price() copies the unit amount and the tax rates out of the catalogue, and the
 * campaign is told that its figures are stale. Amounts and taxes are computed from those frozen
 * values, while costs and product contents are looked up in the catalogue at each call. The record
 * functions write and read the frozen values, so a stored line comes back without being priced
 * again.
 */
#include "people/orderitem.h"

#include <cmath>

#include "campaign/campaign.h"
#include "campaign/countedlist.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "campaign/storedrange.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "catalogue/taxsum.h"
#include "people/discount.h"
#include "people/orderitemscript.h"

#include <QCoreApplication>
#include <QDataStream>
#include <utility>

namespace KELVOR {

OrderItem::OrderItem() = default;

OrderItem::OrderItem(Campaign *p_campaign) : m_campaign(p_campaign) {}

// Leaves the pricing to the id constructor, so the line is priced once; a null PLU becomes id 0.
OrderItem::OrderItem(const PLU *p_plu, uint p_quantity, Campaign *p_campaign)
    : OrderItem(p_plu ? p_plu->getId() : 0u, p_quantity, p_campaign)
{
}

OrderItem::OrderItem(uint p_pluId, uint p_quantity, Campaign *p_campaign)
    : m_pluId(p_pluId), m_quantity(p_quantity), m_campaign(p_campaign)
{
    price();
}

OrderItem::OrderItem(const Product *p_product, const Quantity &p_quantity, Campaign *p_campaign)
    : m_productId(p_product ? p_product->getId() : 0u), m_quantity(p_quantity),
      m_campaign(p_campaign)
{
    price();
}

// A line is small and holds its rates in itself (but for the rare line of more than two
// taxes): its fields are copied as cheaply as they would be moved.
OrderItem::OrderItem(OrderItem &&p_other) noexcept : OrderItem(std::as_const(p_other))
{
    // The copy starts with an empty holder, so the script object is handed over separately.
    // p_other keeps its field values and loses only that object.
    m_scriptObject.takeFrom(p_other.m_scriptObject, *this);
}

OrderItem &OrderItem::operator=(OrderItem &&p_other) noexcept
{
    if (this != &p_other) {
        *this = std::as_const(p_other);
        // Copy assignment leaves the holder alone. Without this step the script object of p_other
        // would go on answering for p_other.
        m_scriptObject.takeFrom(p_other.m_scriptObject, *this);
    }
    return *this;
}

OrderItem::~OrderItem() = default;

std::unique_ptr<OrderItem> OrderItem::clone() const
{
    return std::make_unique<OrderItem>(*this);
}

OrderItemScript *OrderItem::scriptObject()
{
    return m_scriptObject.get(*this);
}

OrderItem::ScriptObjectHolder::~ScriptObjectHolder()
{
    delete m_object.load();
}

// The object is detached from p_other first, so two holders never own it at once, then pointed at
// its new line. The object this holder had before is deleted even when p_other has none to give.
void OrderItem::ScriptObjectHolder::takeFrom(ScriptObjectHolder &p_other, OrderItem &p_line) noexcept
{
    OrderItemScript *taken = p_other.m_object.exchange(nullptr);
    if (taken)
        taken->m_line = &p_line;
    delete m_object.exchange(taken);
}

OrderItemScript *OrderItem::ScriptObjectHolder::get(OrderItem &p_line)
{
    // The acquire pairs with the release in the exchange below, so a thread that sees the pointer
    // also sees a fully built object.
    OrderItemScript *object = m_object.load(std::memory_order_acquire);
    if (object)
        return object;
    auto made = std::make_unique<OrderItemScript>(p_line);
    // The object lives where the campaign does, whichever thread asked first.
    if (const Campaign *campaign = p_line.getCampaign())
        made->moveToThread(campaign->thread());
    // If another thread stored its object first, the exchange fails and loads that pointer into
    // object. The one made here is then deleted by its unique_ptr, and both callers get the same
    // object.
    if (m_object.compare_exchange_strong(object, made.get(), std::memory_order_acq_rel))
        return made.release();
    return object;
}

OrderItem::OrderItem(const Service *p_service, uint p_quantity, Campaign *p_campaign)
    : m_serviceId(p_service ? p_service->getId() : 0u), m_quantity(p_quantity),
      m_campaign(p_campaign)
{
    price();
}

namespace {

// The campaign's object with a line's id; null without campaign or for id 0.
template <class T>
T *lookUp(const Campaign *p_campaign, quint32 p_id, T *(Campaign::*p_get)(unsigned int, TypeID) const)
{
    return p_campaign && p_id != 0 ? (p_campaign->*p_get)(p_id, TypeID::ById) : nullptr;
}

} // namespace

PLU *OrderItem::getPLU() const
{
    return lookUp(m_campaign, m_pluId, &Campaign::getPLU);
}

Service *OrderItem::getService() const
{
    return lookUp(m_campaign, m_serviceId, &Campaign::getService);
}

Product *OrderItem::getProduct() const
{
    return lookUp(m_campaign, m_productId, &Campaign::getProduct);
}

Discount *OrderItem::getDiscount() const
{
    return lookUp(m_campaign, m_discountId, &Campaign::getDiscount);
}

namespace {

// Prices a line from what it sells (a PLU, a service, a product): its price sold, and the
// campaign's taxes it lists with their current rates. Nothing changes when it is gone.
template <class Sold>
void priceFrom(const Sold *p_sold, Amount &p_unitAmount, OrderItem::TaxRates &p_rates,
               const Campaign &p_campaign)
{
    if (!p_sold)
        return;
    p_unitAmount = p_sold->getPriceSold();
    // Old rates must go before new ones are added: frozenRate and forEachTaxRate take the first
    // entry of a tax, so a leftover rate would win over the current one.
    p_rates.clear();
    for (unsigned int i = 0; i < p_campaign.getNumberOfTaxes(); ++i) {
        // Here i is a position in the campaign's list, not a tax id, so the rates are stored in
        // the order of that list.
        const Tax *tax = p_campaign.getTax(i);
        if (p_sold->taxIsApplicable(tax->getId()))
            p_rates.append(qMakePair(quint32(tax->getId()), tax->getRate()));
    }
}

} // namespace

void OrderItem::updateAmounts()
{
    // Pricing comes before the notice, so that whoever sums again finds the new amounts.
    price();
    linesChanged();
}

void OrderItem::price()
{
    // The kind is read in the order PLU, service, product: only the first id set counts.
    const bool sellsSomething = isPLU() || isService() || isProduct();
    // An override is applied last, whatever the catalogue says: a PLU sold at 10 with an override
    // of 8 takes its current tax rates and ends with a unit amount of 8.
    if (sellsSomething && m_campaign) {
        if (isPLU())
            priceFrom(getPLU(), m_unitAmount, m_taxRates, *m_campaign);
        else if (isService())
            priceFrom(getService(), m_unitAmount, m_taxRates, *m_campaign);
        else
            priceFrom(getProduct(), m_unitAmount, m_taxRates, *m_campaign);
    } else if (!sellsSomething) {
        m_taxRates.clear();
    }
    // A line whose object is gone keeps the unit amount and rates it froze: there is
    // nothing left to price it from, and a recorded sale must keep its figures.

    if (m_priceOverrided)
        m_unitAmount = m_overrideAmount;
}

const OrderItem::TaxRates &OrderItem::getChargedTaxRates() const
{
    // The result is a reference, so the empty list has to outlive the call.
    static const TaxRates none;
    return m_taxesActivated ? m_taxRates : none;
}

void OrderItem::setTaxesActivated(bool p_activated)
{
    // The frozen rates stay in the line, so switching the taxes on again charges the same rates as
    // before.
    m_taxesActivated = p_activated;
    linesChanged();
}

void OrderItem::linesChanged() const
{
    // A line does not know its order: every figure summed over the orders is summed again.
    if (m_campaign)
        m_campaign->operationsChanged();
}

QString OrderItem::getFormattedQuantity() const
{
    if (isPLU())
        return QString::number(m_quantity.roundToInt());
    if (isService()) {
        const QString number = QString::number(m_quantity.roundToInt());
        const Service *service = getService();
        if (!service || service->getQuantityFormat() != Service::ByHour)
            return number;
        // Only a quantity above 1 takes the plural: 2 gives "2 hours", while 1 and 0 give "1 hour"
        // and "0 hour" before translation.
        return number + QLatin1Char(' ')
            + QCoreApplication::translate("KELVOR::OrderItem",
                                          m_quantity > Quantity(1) ? "hours" : "hour");
    }
    if (isProduct()) {
        const Product *product = getProduct();
        const Unit *unit = product ? product->getUnit() : nullptr;
        if (unit)
            return unit->formatQuantity(m_quantity);
        return m_quantity.toString();
    }
    return QString::number(m_quantity.roundToInt());
}

Quantity OrderItem::getQuantityOfProducts(uint p_productId) const
{
    // A PLU that contains 0.5 of the product, sold 3 times, gives 1.5. The kinds are tested in the
    // same order as in price().
    if (isPLU()) {
        const PLU *plu = getPLU();
        return plu ? plu->getQuantityOfProducts(p_productId) * m_quantity : Quantity(0);
    }
    if (isService())
        return Quantity(0);
    if (isProduct() && m_productId == p_productId)
        return m_quantity;
    return Quantity(0);
}

Quantity OrderItem::getQuantityOfProducts(const Product *p_product) const
{
    return p_product ? getQuantityOfProducts(p_product->getId()) : Quantity(0);
}

Amount OrderItem::getOverrideAmount() const
{
    return m_priceOverrided ? m_overrideAmount : Amount(0.0);
}

void OrderItem::removePriceOverride()
{
    // The flag has to be cleared before repricing, or price() would put the override back into the
    // unit amount.
    m_priceOverrided = false;
    m_overrideAmount = Amount(0.0);
    updateAmounts();
}

void OrderItem::addPriceOverride(Amount p_amount)
{
    // Flag and amount are set before repricing, because price() ends by copying the override into
    // the unit amount.
    m_priceOverrided = true;
    m_discountId = 0;
    m_overrideAmount = p_amount;
    updateAmounts();
}

void OrderItem::removeDiscount()
{
    // Clearing the id alone would leave the unit amount the discount had lowered, so the line is
    // priced afresh.
    m_discountId = 0;
    updateAmounts();
}

void OrderItem::dropDiscount()
{
    m_discountId = 0;
    // The campaign is not told here; that is left to the order making the change.
    price();
}

Amount OrderItem::getAmount() const
{
    // A returned line has a negative quantity and so a negative amount: 2.50 times -3 is -7.50.
    return m_unitAmount * Amount(m_quantity);
}

Amount OrderItem::getCosts() const
{
    // Costs are not frozen: they follow the catalogue, so the costs of an old line change when its
    // PLU, service or product does. Overrides and discounts have no effect on them.
    if (isPLU()) {
        const PLU *plu = getPLU();
        return plu ? plu->getCosts() * Amount(m_quantity) : Amount(0);
    }
    if (isService()) {
        const Service *service = getService();
        return service ? service->getCosts() * Amount(m_quantity) : Amount(0);
    }
    if (isProduct()) {
        const Product *product = getProduct();
        return product ? product->getBasePrice() * Amount(m_quantity) : Amount(0);
    }
    return Amount(0);
}

// Leaves p_rate untouched when it returns false.
bool OrderItem::frozenRate(quint32 p_taxId, float *p_rate) const
{
    for (const auto &entry : m_taxRates) {
        if (entry.first == p_taxId) {
            *p_rate = entry.second;
            return true;
        }
    }
    return false;
}

Amount OrderItem::getTaxAmount(const Tax *p_tax) const
{
    TaxSum tax;
    addTaxTo(p_tax, tax);
    return tax.amount();
}

void OrderItem::addTaxTo(const Tax *p_tax, TaxSum &p_sum) const
{
    float rate = 0.0f;
    if (m_taxesActivated && p_tax && frozenRate(p_tax->getId(), &rate))
        p_sum.add(getAmount(), rate);
}

Amount OrderItem::getTaxes() const
{
    // Unlike getTaxAmount, this sum needs the campaign, because each rate counts only while its
    // tax still exists there.
    if (!m_campaign || !m_taxesActivated || m_taxRates.isEmpty())
        return Amount(0);
    const Amount amount = getAmount();
    // With an amount of 100 and rates of 5 and 10 percent the taxes are 15; once the campaign has
    // lost the second tax they are 5.
    TaxSum taxes;
    // Walks the line's few rates, each looked up by id, rather than every tax of the
    // campaign against every rate.
    forEachTaxRate([&](quint32 p_taxId, float p_rate) {
        if (m_campaign->getTax(p_taxId, TypeID::ById))
            taxes.add(amount, p_rate);
    });
    return taxes.amount();
}

Amount OrderItem::getAmountWithTaxes() const
{
    return getAmount() + getTaxes();
}

void OrderItem::sellOne(uint p_pluId, uint p_serviceId, uint p_productId)
{
    // The ids are set before repricing because price() reads them. An override is not cleared, so
    // a line switched to another PLU still sells at the overridden price.
    m_discountId = 0;
    m_pluId = p_pluId;
    m_serviceId = p_serviceId;
    m_productId = p_productId;
    updateAmounts();
}

void OrderItem::setPLU(uint p_id)
{
    sellOne(p_id, 0, 0);
}

// Null leaves the line as it was, unlike id 0, which makes it sell nothing.
void OrderItem::setPLU(const PLU *p_plu)
{
    if (p_plu)
        setPLU(p_plu->getId());
}

void OrderItem::setService(uint p_id)
{
    sellOne(0, p_id, 0);
}

void OrderItem::setService(const Service *p_service)
{
    if (p_service)
        setService(p_service->getId());
}

void OrderItem::setProduct(uint p_id)
{
    sellOne(0, 0, p_id);
}

void OrderItem::setProduct(const Product *p_product)
{
    if (p_product)
        setProduct(p_product->getId());
}

void OrderItem::setQuantity(Quantity p_quantity)
{
    m_discountId = 0;
    // A quantity of 2.5 stays 2.5 on a product line and becomes 3 on a PLU or service line. A line
    // that sells nothing yet rounds too, so the product has to be set before a fractional
    // quantity.
    m_quantity = isProduct() && !isPLU() && !isService() ? p_quantity
                                                          : Quantity(p_quantity.roundToInt());
    updateAmounts();
}

template <class Out> void OrderItem::writeRecordTo(Out &p_stream, const OrderItem &p_item)
{
    p_stream << qint32(p_item.getPLUId()) << p_item.getQuantity() << p_item.priceIsOverrided()
             << p_item.m_overrideAmount << qint32(p_item.getDiscountId())
             << p_item.getUnitAmount() << qint32(p_item.getServiceId());
    // A line with its taxes off writes a count of 0. Order::restoreUntaxedLines recognises such
    // lines by their missing rates when they are read back.
    const OrderItem::TaxRates &rates = p_item.getChargedTaxRates();
    p_stream << quint32(rates.size());
    for (const auto &entry : rates)
        p_stream << entry.first << entry.second;
    // The product id follows the rates, where the reader expects it; moving it would break the
    // reading of stored records.
    p_stream << qint32(p_item.getProductId());
}

QDataStream &operator<<(QDataStream &p_stream, const OrderItem &p_item)
{
    OrderItem::writeRecordTo(p_stream, p_item);
    return p_stream;
}

RecordWriter &operator<<(RecordWriter &p_stream, const OrderItem &p_item)
{
    OrderItem::writeRecordTo(p_stream, p_item);
    return p_stream;
}

template <class In> void OrderItem::readRecordFrom(In &p_stream, OrderItem &p_item)
{
    // The caller must have set the data version beforehand, as it decides which fields are
    // expected. At version 225 the quantity is a whole number, the discount id, unit amount and
    // service id are read, and rates and product id are not.
    const qint32 version = p_item.getDataVersion();
    qint32 pluId = 0;
    p_stream >> pluId;
    p_item.m_pluId = quint32(pluId);
    if (version >= 266) {
        p_stream >> p_item.m_quantity;
    } else {
        qint32 whole = 0;
        p_stream >> whole;
        p_item.m_quantity = Quantity(quint32(whole));
    }
    p_stream >> p_item.m_priceOverrided;
    if (version >= 210) {
        qint32 discountId = 0;
        p_stream >> p_item.m_overrideAmount >> discountId >> p_item.m_unitAmount;
        p_item.m_discountId = quint32(discountId);
    } else {
        float overrideAmount = 0.0f;
        p_stream >> overrideAmount;
        p_item.m_overrideAmount = Amount(overrideAmount);
    }
    if (version >= 220) {
        qint32 serviceId = 0;
        p_stream >> serviceId;
        p_item.m_serviceId = quint32(serviceId);
    }
    if (version >= 231) {
        qint64 count = 0;
        // A bad count ends the read here: the rates, the product id and the tax flag keep their
        // values.
        if (!readListCount<quint32>(p_stream, count, 8))
            return;
        // The count was checked against the bytes left: the rates are read straight into
        // the line, which gets back the ones it had should the stream fail all the same.
        const OrderItem::TaxRates kept = p_item.m_taxRates;
        p_item.m_taxRates.resize(qsizetype(count));
        for (auto &entry : p_item.m_taxRates)
            p_stream >> entry.first >> entry.second;
        if (p_stream.status() != QDataStream::Ok)
            p_item.m_taxRates = kept;
    }
    if (version >= 266) {
        qint32 productId = 0;
        p_stream >> productId;
        p_item.m_productId = quint32(productId);
    }
    // The flag is not part of the record, so a reused line must not keep an earlier "off". The
    // order can switch it off only after this. The range check below runs only on a good stream,
    // so an earlier error status is kept.
    p_item.m_taxesActivated = true;
    // No program writes such a line: its sums would overflow wherever it is counted.
    if (p_stream.status() == QDataStream::Ok && !StoredRange::holds(p_item))
        p_stream.setStatus(QDataStream::ReadCorruptData);
}

QDataStream &operator>>(QDataStream &p_stream, OrderItem &p_item)
{
    OrderItem::readRecordFrom(p_stream, p_item);
    return p_stream;
}

RecordReader &operator>>(RecordReader &p_stream, OrderItem &p_item)
{
    OrderItem::readRecordFrom(p_stream, p_item);
    return p_stream;
}

} // namespace KELVOR
