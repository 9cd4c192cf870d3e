#include "campaign/operationfigures.h"

#include "campaign/campaign.h"
#include "campaign/flathash.h"
#include "campaign/storedrange.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "catalogue/taxsum.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <deque>
#include <type_traits>

namespace KELVOR {

namespace {

// The sums are kept as the counts of ten-thousandths of the quantities and amounts, which
// add and subtract exactly; the figures are made of them when asked.
struct ProductSums
{
    qint64 sold = 0;
    qint64 soldAsProduct = 0;
    qint64 delivered = 0;
    qint64 revenues = 0;
    qint64 ordered = 0;
    qint64 received = 0;
    qint64 deliveryCosts = 0;
    qint64 adjustments = 0;
    int lines = 0;
};

struct PLUSums
{
    int sold = 0;
    int delivered = 0;
    qint64 revenues = 0;
    int lines = 0;
};

struct ServiceSums
{
    qint64 units = 0;
    qint64 revenues = 0;
    int lines = 0;
};

struct CustomerSums
{
    qint64 amount = 0;
    qint64 taxes = 0;
    qint64 total = 0;
    qint64 paid = 0;
    qint64 donations = 0;
};

struct VendorSums
{
    qint64 sales = 0;
    qint64 total = 0;
    qint64 costs = 0;
    int netPLUs = 0;
    int orders = 0;
};

// What one PLU holds, read once: whether the campaign has it, and each product it holds
// with the quantity of one PLU (the items of a product added up) and the product's sums.
struct PLUContent
{
    bool known = false;
    // The PLU's costs, which every line selling it multiplies.
    Amount costs;
    QVarLengthArray<std::pair<ProductSums *, Quantity>, 4> products;
};

// The sums of one tax, with the tax itself, looked up once.
struct TaxSums
{
    const Tax *tax = nullptr;
    qint64 collected = 0;
};

// The product of two quantities' counts as Quantity::operator* gives it (truncated toward
// zero), in 64 bits whenever the product fits.
qint64 heldCount(const Quantity &p_perPLU, const Quantity &p_quantity)
{
    qint64 product = 0;
    if (!__builtin_mul_overflow(p_perPLU.count(), p_quantity.count(), &product))
        return product / Quantity::DECIMALS_QTY;
    return (p_perPLU * p_quantity).count();
}

// Values by id that keep their place, so that the pointers a PLU's content keeps to its
// products' sums stay valid. They lie side by side in blocks and are found through a flat
// table of ids: a lookup touches the small table and the value, where a node-based map
// walks nodes scattered among the operations.
template <class Value>
class Sheet
{
public:
    const Value *find(quint32 p_id) const
    {
        Value *const *found = m_index.find(p_id);
        return found ? *found : nullptr;
    }
    /** The value of the id, and whether it was made now (default-made). */
    std::pair<Value *, bool> tryEmplace(quint32 p_id)
    {
        if (Value **found = m_index.find(p_id))
            return {*found, false};
        Value *made = &m_values.emplace_back();
        m_index[p_id] = made;
        return {made, true};
    }
    Value &operator[](quint32 p_id) { return *tryEmplace(p_id).first; }

private:
    std::deque<Value> m_values;
    FlatHash<quint32, Value *> m_index;
};

// The value of the id in a sheet or a flat table, or a default-made one.
template <class Table>
const auto &valueOr(const Table &p_table, quint32 p_id)
{
    using Value = std::remove_cvref_t<decltype(*p_table.find(p_id))>;
    static const Value none{};
    const Value *found = p_table.find(p_id);
    return found ? *found : none;
}

} // namespace

struct OperationFigures::Sums
{
    QDate from;
    QDate to;
    Sheet<ProductSums> products;
    Sheet<PLUSums> plus;
    Sheet<ServiceSums> services;
    // Nothing keeps pointers to these: the flat tables read faster.
    FlatHash<quint32, CustomerSums> customers;
    FlatHash<quint32, VendorSums> vendors;
    int catalogueSoldStock = 0;
    qint64 grossSales = 0;
    qint64 salesTax = 0;
    qint64 deliveriesAmount = 0;
    qint64 paidDeliveriesAmount = 0;
    qint64 amountPaid = 0;
    qint64 donations = 0;
    qint64 cashAdjustments = 0;
    std::array<qint64, 4> expenses{};
    // Read from the catalogue on first need; the figures are made anew when it changes.
    Sheet<PLUContent> pluContents;
    Sheet<TaxSums> taxes;

    bool isWithinWindow(const QDate &p_date) const { return isWithinDates(p_date, from, to); }
    const PLUContent &contentOf(const Campaign &p_campaign, quint32 p_pluId);
    TaxSums &taxSums(const Campaign &p_campaign, quint32 p_taxId);
    void addOrder(const Order &p_order, int p_sign);
    void addAmounts(const Order &p_order, const OrderAmounts &p_amounts, int p_sign);
    /** Each tax's share of one order, before it is rounded as the order charges it. */
    using TaxShares = QVarLengthArray<std::pair<TaxSums *, TaxSum>, 4>;
    /** Adds the line and its share of each tax to p_shares; with p_lineSums, also adds its
     *  amount and costs to its order's sums and returns false when it could not (a line
     *  of another campaign). */
    bool addLine(const Campaign *p_campaign, const OrderItem &p_item, bool p_delivered, int p_sign,
                 int &p_netPLUs, AbstractOrder::LineSums *p_lineSums, TaxShares &p_shares);
    void addDelivery(const Delivery &p_delivery, int p_sign);
};

const PLUContent &OperationFigures::Sums::contentOf(const Campaign &p_campaign, quint32 p_pluId)
{
    const auto [entry, made] = pluContents.tryEmplace(p_pluId);
    PLUContent &content = *entry;
    if (!made)
        return content;
    if (const PLU *plu = p_campaign.getPLU(p_pluId, TypeID::ById)) {
        content.known = true;
        content.costs = plu->getCosts();
        QVarLengthArray<quint32, 4> held;
        for (uint k = 0; k < plu->getNumberOfItems(); ++k) {
            const quint32 productId = plu->getItem(k)->getProductId();
            if (held.contains(productId))
                continue;
            held.append(productId);
            content.products.append({&products[productId], plu->getQuantityOfProducts(productId)});
        }
    }
    return content;
}

TaxSums &OperationFigures::Sums::taxSums(const Campaign &p_campaign, quint32 p_taxId)
{
    const auto [entry, made] = taxes.tryEmplace(p_taxId);
    if (made)
        entry->tax = p_campaign.getTax(p_taxId, TypeID::ById);
    return *entry;
}

void OperationFigures::Sums::addOrder(const Order &p_order, int p_sign)
{
    if (!isWithinWindow(p_order.getDate()))
        return;
    const Campaign *campaign = p_order.getCampaign();
    const bool delivered = p_order.isDelivered();
    int netPLUs = 0;
    // The order's sums that are not kept yet are summed here, on the pass over its lines
    // that the figures make anyway, with each PLU's costs read once per walk.
    bool summing = !p_order.hasLineSums();
    AbstractOrder::LineSums walked;
    TaxShares shares;
    for (const OrderItem &item : p_order.m_items)
        summing = addLine(campaign, item, delivered, p_sign, netPLUs, summing ? &walked : nullptr, shares)
            && summing;
    // Each tax counts as the order charges it: its share rounded once to the currency.
    for (const auto &[tax, share] : std::as_const(shares)) {
        const qint64 charged = p_order.toCurrency(share.amount()).count();
        tax->collected += p_sign * charged;
        walked.taxes += charged;
    }
    const AbstractOrder::LineSums &sums = summing ? p_order.keepLineSums(walked) : p_order.lineSums();
    const qint64 amount = p_order.amountFrom(sums).count();
    addAmounts(p_order, {amount, sums.taxes, sums.costs, amount + sums.taxes}, p_sign);
    VendorSums &vendor = vendors[p_order.getVendorId()];
    vendor.netPLUs += p_sign * netPLUs;
    vendor.orders += p_sign;
}

void OperationFigures::Sums::addAmounts(const Order &p_order, const OrderAmounts &p_amounts, int p_sign)
{
    const qint64 amount = p_sign * p_amounts.amount;
    const qint64 taxes = p_sign * p_amounts.taxes;
    const qint64 total = p_sign * p_amounts.total;
    grossSales += total;
    salesTax += taxes;
    CustomerSums &customer = customers[p_order.getCustomerId()];
    customer.amount += amount;
    customer.taxes += taxes;
    customer.total += total;
    VendorSums &vendor = vendors[p_order.getVendorId()];
    vendor.sales += amount;
    vendor.total += total;
    vendor.costs += p_sign * p_amounts.costs;
}

OperationFigures::OrderAmounts OperationFigures::amountsOf(const CampaignObject &p_order)
{
    const auto &order = static_cast<const Order &>(p_order);
    return {order.getAmount().count(), order.getTotalTaxes().count(), order.getCosts().count(),
            order.getAmountWithTaxes().count()};
}

void OperationFigures::amountsChanged(const CampaignObject &p_order, const OrderAmounts &p_before)
{
    const auto &order = static_cast<const Order &>(p_order);
    if (!m_sums->isWithinWindow(order.getDate()))
        return;
    const OrderAmounts now = amountsOf(order);
    const OrderAmounts change{now.amount - p_before.amount, now.taxes - p_before.taxes,
                              now.costs - p_before.costs, now.total - p_before.total};
    if (change.amount != 0 || change.taxes != 0 || change.costs != 0 || change.total != 0)
        m_sums->addAmounts(order, change, 1);
}

// What one line adds, as the walks of its PLU, its service, its product and its taxes see it.
bool OperationFigures::Sums::addLine(const Campaign *p_campaign, const OrderItem &p_item,
                                     bool p_delivered, int p_sign, int &p_netPLUs,
                                     AbstractOrder::LineSums *p_lineSums, TaxShares &p_shares)
{
    const bool ownLine = p_campaign && p_item.getCampaign() == p_campaign;
    if (p_lineSums && !ownLine)
        p_lineSums = nullptr;
    const Amount lineAmount = p_item.getAmount();
    const qint64 amount = p_sign * lineAmount.count();
    const Quantity quantity = p_item.getQuantity();
    const auto hold = [p_sign, p_delivered](ProductSums &p_product, qint64 p_held) {
        p_product.sold += p_sign * p_held;
        if (p_delivered)
            p_product.delivered += p_sign * p_held;
    };
    if (p_item.isPLU()) {
        const int units = quantity.roundToInt();
        PLUSums &plu = plus[p_item.getPLUId()];
        plu.sold += p_sign * units;
        if (p_delivered)
            plu.delivered += p_sign * units;
        plu.revenues = StoredRange::sum(plu.revenues, amount);
        plu.lines += p_sign;
        p_netPLUs += units;
        // The content read once is the order's campaign's; a line of another campaign
        // resolves its PLU through its own, as OrderItem::getQuantityOfProducts does.
        if (ownLine) {
            const PLUContent &content = contentOf(*p_campaign, p_item.getPLUId());
            if (content.known)
                catalogueSoldStock += p_sign * units;
            // As OrderItem::getCosts: the PLU's costs times the quantity, none without it.
            if (p_lineSums && content.known)
                p_lineSums->costs = StoredRange::sum(p_lineSums->costs, (content.costs * Amount(quantity)).count());
            for (const auto &[product, perPLU] : content.products)
                hold(*product, heldCount(perPLU, quantity));
        } else {
            if (p_campaign && p_campaign->getPLU(p_item.getPLUId(), TypeID::ById))
                catalogueSoldStock += p_sign * units;
            if (const PLU *sold = p_item.getPLU()) {
                QVarLengthArray<quint32, 4> held;
                for (uint k = 0; k < sold->getNumberOfItems(); ++k) {
                    const quint32 productId = sold->getItem(k)->getProductId();
                    if (held.contains(productId))
                        continue;
                    held.append(productId);
                    hold(products[productId], p_item.getQuantityOfProducts(productId).count());
                }
            }
        }
    }
    if (p_item.isService()) {
        ServiceSums &service = services[p_item.getServiceId()];
        service.units += p_sign * quantity.roundToInt();
        service.revenues = StoredRange::sum(service.revenues, amount);
        service.lines += p_sign;
    }
    if (p_item.isProduct()) {
        ProductSums &product = products[p_item.getProductId()];
        product.soldAsProduct += p_sign * quantity.count();
        product.revenues = StoredRange::sum(product.revenues, amount);
        product.lines += p_sign;
        // A line that sells a PLU or a service holds no product of its own.
        if (!p_item.isPLU() && !p_item.isService())
            hold(product, quantity.count());
    }
    if (p_lineSums) {
        p_lineSums->amountBeforeDiscount = StoredRange::sum(p_lineSums->amountBeforeDiscount, lineAmount.count());
        if (!p_item.isPLU())
            p_lineSums->costs = StoredRange::sum(p_lineSums->costs, p_item.getCosts().count());
    }
    // A line counts each of its taxes once, at the rate frozen first, as the order's tax
    // amount of a tax does; a tax the campaign no longer has counts nothing.
    if (!p_item.areTaxesActivated() || !p_campaign)
        return true;
    p_item.forEachTaxRate([&](quint32 p_taxId, float p_rate) {
        TaxSums &tax = taxSums(*p_campaign, p_taxId);
        if (!tax.tax)
            return;
        auto found = std::find_if(p_shares.begin(), p_shares.end(),
                                  [&tax](const auto &p_entry) { return p_entry.first == &tax; });
        if (found == p_shares.end()) {
            p_shares.append({&tax, TaxSum()});
            found = p_shares.end() - 1;
        }
        found->second.add(lineAmount, p_rate);
    });
    return true;
}

void OperationFigures::Sums::addDelivery(const Delivery &p_delivery, int p_sign)
{
    if (!isWithinWindow(p_delivery.getDate()))
        return;
    const qint64 amount = p_sign * p_delivery.getAmount().count();
    deliveriesAmount += amount;
    if (p_delivery.isPaid())
        paidDeliveriesAmount += amount;
    const bool received = p_delivery.isDelivered();
    for (uint i = 0; i < p_delivery.getNumberOfItems(); ++i) {
        const DeliveryItem *item = p_delivery.getItem(i);
        ProductSums &product = products[item->getProductId()];
        const qint64 quantity = p_sign * item->getQuantity().count();
        product.ordered += quantity;
        if (received)
            product.received += quantity;
        product.deliveryCosts += p_sign * item->getAmount().count();
    }
}

OperationFigures::OperationFigures(const QDate &p_from, const QDate &p_to) : m_sums(std::make_unique<Sums>())
{
    m_sums->from = p_from;
    m_sums->to = p_to;
}

OperationFigures::~OperationFigures() = default;

OperationFigures::OperationFigures(OperationFigures &&p_other) noexcept = default;

OperationFigures &OperationFigures::operator=(OperationFigures &&p_other) noexcept = default;

void OperationFigures::add(const CampaignObject &p_object, int p_sign)
{
    Sums &sums = *m_sums;
    switch (p_object.getObjectType()) {
    case ObjectType::Order:
        sums.addOrder(static_cast<const Order &>(p_object), p_sign);
        return;
    case ObjectType::Delivery:
        sums.addDelivery(static_cast<const Delivery &>(p_object), p_sign);
        return;
    case ObjectType::StockAdjustment: {
        const auto &adjustment = static_cast<const StockAdjustment &>(p_object);
        sums.products[adjustment.getProductId()].adjustments
            += p_sign * adjustment.getAdjustmentQuantity().count();
        return;
    }
    default:
        break;
    }
    const auto *movement = qobject_cast<const MoneyMovement *>(&p_object);
    if (!movement || !sums.isWithinWindow(movement->getDate()))
        return;
    const qint64 amount = p_sign * movement->getAmount().count();
    switch (p_object.getObjectType()) {
    case ObjectType::Payment:
        sums.amountPaid += amount;
        sums.customers[static_cast<const Payment *>(movement)->getCustomerId()].paid += amount;
        return;
    case ObjectType::Donation: {
        sums.donations += amount;
        // A donator's donation holds no customer.
        const auto *donation = static_cast<const Donation *>(movement);
        if (donation->isCustomer())
            sums.customers[donation->getCustomerId()].donations += amount;
        return;
    }
    case ObjectType::CashAdjustment:
        sums.cashAdjustments += amount;
        return;
    case ObjectType::Expense: {
        const int type = int(static_cast<const Expense *>(movement)->getType());
        if (type >= 0 && type < int(sums.expenses.size()))
            sums.expenses[std::size_t(type)] += amount;
        return;
    }
    default:
        return;
    }
}

OperationFigures::ProductFigures OperationFigures::product(quint32 p_productId) const
{
    const ProductSums &sums = valueOr(m_sums->products, p_productId);
    return {Quantity::fromCount(sums.sold),        Quantity::fromCount(sums.soldAsProduct),
            Quantity::fromCount(sums.delivered),   Amount::fromCount(sums.revenues),
            Quantity::fromCount(sums.ordered),     Quantity::fromCount(sums.received),
            Amount::fromCount(sums.deliveryCosts), Quantity::fromCount(sums.adjustments)};
}

OperationFigures::PLUFigures OperationFigures::plu(quint32 p_pluId) const
{
    const PLUSums &sums = valueOr(m_sums->plus, p_pluId);
    return {sums.sold, sums.delivered, Amount::fromCount(sums.revenues)};
}

OperationFigures::ServiceFigures OperationFigures::service(quint32 p_serviceId) const
{
    const ServiceSums &sums = valueOr(m_sums->services, p_serviceId);
    return {sums.units, Amount::fromCount(sums.revenues)};
}

OperationFigures::CustomerFigures OperationFigures::customer(quint32 p_customerId) const
{
    const CustomerSums &sums = valueOr(m_sums->customers, p_customerId);
    return {Amount::fromCount(sums.amount), Amount::fromCount(sums.taxes), Amount::fromCount(sums.total),
            Amount::fromCount(sums.paid), Amount::fromCount(sums.donations)};
}

OperationFigures::VendorFigures OperationFigures::vendor(quint32 p_vendorId) const
{
    const VendorSums &sums = valueOr(m_sums->vendors, p_vendorId);
    return {Amount::fromCount(sums.sales), Amount::fromCount(sums.total), Amount::fromCount(sums.costs)};
}

Amount OperationFigures::taxCollected(quint32 p_taxId) const
{
    return Amount::fromCount(valueOr(m_sums->taxes, p_taxId).collected);
}

int OperationFigures::netPLUsOfVendor(quint32 p_vendorId) const
{
    return valueOr(m_sums->vendors, p_vendorId).netPLUs;
}

int OperationFigures::ordersOfVendor(quint32 p_vendorId) const
{
    return valueOr(m_sums->vendors, p_vendorId).orders;
}

int OperationFigures::soldStockOfCatalogue() const
{
    return m_sums->catalogueSoldStock;
}

bool OperationFigures::namesPLU(quint32 p_pluId) const
{
    return valueOr(m_sums->plus, p_pluId).lines != 0;
}

bool OperationFigures::namesProduct(quint32 p_productId) const
{
    return valueOr(m_sums->products, p_productId).lines != 0;
}

bool OperationFigures::namesService(quint32 p_serviceId) const
{
    return valueOr(m_sums->services, p_serviceId).lines != 0;
}

Amount OperationFigures::grossSales() const
{
    return Amount::fromCount(m_sums->grossSales);
}

Amount OperationFigures::salesTax() const
{
    return Amount::fromCount(m_sums->salesTax);
}

Amount OperationFigures::deliveriesAmount() const
{
    return Amount::fromCount(m_sums->deliveriesAmount);
}

Amount OperationFigures::paidDeliveriesAmount() const
{
    return Amount::fromCount(m_sums->paidDeliveriesAmount);
}

Amount OperationFigures::amountPaid() const
{
    return Amount::fromCount(m_sums->amountPaid);
}

Amount OperationFigures::donations() const
{
    return Amount::fromCount(m_sums->donations);
}

Amount OperationFigures::cashAdjustments() const
{
    return Amount::fromCount(m_sums->cashAdjustments);
}

Amount OperationFigures::expensesOfType(int p_type) const
{
    const auto &expenses = m_sums->expenses;
    return p_type >= 0 && p_type < int(expenses.size()) ? Amount::fromCount(expenses[std::size_t(p_type)])
                                                        : Amount();
}

} // namespace KELVOR
