/*
 * Keeps which payment was allocated to which sale in two maps, one by payment and one by order,
 * and works out from them and the campaign of the moment what each sale has been paid. The stored
 * amounts never change: paysOf() cuts them to what the payment holds now, paidOf() adds them up,
 * and unpaidOf() is the rest, on which both allocate() and the index stand. allocate() only
 * computes, so add() must keep its result before the same sales are allocated again, or one debt
 * would be paid twice. add() and follow() merely mark sales stale; unpaidSales() judges them.
 */
#include "network/salepayments.h"

#include "campaign/campaign.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/payment.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <utility>

namespace KELVOR {

namespace {

// The bytes of one allocation in the table of write(): a quint32 order and a qint64 amount.
constexpr qint64 AllocationBytes = 4 + 8;

// A negative payment thus pays nothing, and an order with a negative total owes nothing.
Amount atLeastZero(const Amount &p_amount)
{
    return p_amount < Amount() ? Amount() : p_amount;
}

Amount smaller(const Amount &p_a, const Amount &p_b)
{
    return p_a < p_b ? p_a : p_b;
}

} // namespace

// Deals the payment's present amount out along its allocations, the first made first. With 60
// allocated to one order and 40 to a second, a payment lowered to 70 pays 60 and then 10.
Amount SalePayments::paysOf(const Campaign &p_campaign, quint32 p_payment, const Order &p_order) const
{
    const auto allocations = m_byPayment.find(p_payment);
    const Payment *payment = p_campaign.getPayment(p_payment, TypeID::ById);
    if (allocations == m_byPayment.end() || !payment)
        return Amount();
    Amount left = atLeastZero(payment->getAmount());
    Amount pays;
    for (const auto &[order, amount] : allocations->second) {
        // The caller's order is used as given; the others must still be in the campaign. One that
        // is skipped takes nothing from what is left for the allocations after it.
        const Order *paid = order == p_order.getId() ? &p_order : p_campaign.getOrder(order, TypeID::ById);
        // A payment moved to another customer pays none of the former one's sales.
        if (!paid || paid->getCustomerId() != payment->getCustomerId())
            continue;
        const Amount part = smaller(Amount::fromCount(amount), left);
        left -= part;
        // The walk goes on after a match: a payment may hold two allocations of different amounts
        // to the same order.
        if (order == p_order.getId())
            pays += part;
    }
    return pays;
}

Amount SalePayments::paidOf(const Campaign &p_campaign, const Order &p_order) const
{
    const auto payments = m_byOrder.find(p_order.getId());
    if (payments == m_byOrder.end())
        return Amount();
    Amount paid;
    for (const quint32 payment : payments->second)
        paid += paysOf(p_campaign, payment, p_order);
    // The sum may exceed a total lowered since: 50 and 70 paid on a sale that now totals 100 count
    // as 100.
    return smaller(paid, atLeastZero(p_order.getAmountWithTaxes()));
}

Amount SalePayments::unpaidOf(const Campaign &p_campaign, const Order &p_order) const
{
    return atLeastZero(p_order.getAmountWithTaxes() - paidOf(p_campaign, p_order));
}

// Each order may stand in p_orders once only, since unpaidOf() does not see the parts handed out
// here. An amount of 100 over orders owing 30, 0 and 90 gives 30 and 70, and no entry for the
// second.
QList<SalePayments::Allocation> SalePayments::allocate(const Campaign &p_campaign, quint32 p_payment,
                                                       const Amount &p_amount,
                                                       const QList<const Order *> &p_orders) const
{
    QList<Allocation> allocations;
    Amount left = p_amount;
    for (const Order *order : p_orders) {
        if (!(left > Amount()))
            break;
        const Amount part = smaller(unpaidOf(p_campaign, *order), left);
        if (part > Amount()) {
            allocations.append(Allocation{p_payment, order->getId(), part});
            left -= part;
        }
    }
    return allocations;
}

void SalePayments::add(const QList<Allocation> &p_allocations)
{
    for (const Allocation &allocation : p_allocations) {
        // Before the index is made there is nothing to mark: makeIndex() reads every order anyway.
        if (m_unpaid.made)
            m_unpaid.stale.insert(allocation.order);
        auto &made = m_byPayment[allocation.payment];
        const std::pair<quint32, qint64> entry{allocation.order, allocation.amount.count()};
        // The journal may hand out a change and the bookkeeping that holds it already.
        if (std::find(made.begin(), made.end(), entry) != made.end())
            continue;
        made.push_back(entry);
        auto &payments = m_byOrder[allocation.order];
        // Each payment is listed once per order, because paysOf() already adds up all its
        // allocations to that order; a second entry would count them twice.
        if (std::find(payments.begin(), payments.end(), allocation.payment) == payments.end())
            payments.push_back(allocation.payment);
    }
}

// Marks every order of the payment, as a changed amount shifts what is left for each. The
// allocations outlive a removed payment, so its sales are found here and owed again.
void SalePayments::followPayment(quint32 p_payment)
{
    const auto allocations = m_byPayment.find(p_payment);
    if (allocations == m_byPayment.end())
        return;
    for (const auto &[order, amount] : allocations->second)
        m_unpaid.stale.insert(order);
}

void SalePayments::follow(ObjectType p_type, quint32 p_id)
{
    if (!m_unpaid.made)
        return;
    if (p_type == ObjectType::Payment) {
        followPayment(p_id);
    } else if (p_type == ObjectType::Order) {
        m_unpaid.stale.insert(p_id);
        // A sale that left, or moved to another customer, leaves more of its payments to
        // the other sales they were allocated to.
        const auto payments = m_byOrder.find(p_id);
        if (payments != m_byOrder.end()) {
            for (const quint32 payment : payments->second)
                followPayment(payment);
        }
    }
}

// Takes the order out of the index first, by the customer noted in filedUnder, since the order may
// have moved or gone; then files it anew if it still owes.
void SalePayments::judge(const Campaign &p_campaign, quint32 p_order) const
{
    UnpaidIndex &index = m_unpaid;
    if (const auto filed = index.filedUnder.find(p_order); filed != index.filedUnder.end()) {
        const auto sales = index.byCustomer.find(filed->second);
        // The customer's set is there without a check: byCustomer and filedUnder are always
        // changed together.
        sales->second.erase(p_order);
        if (sales->second.empty())
            index.byCustomer.erase(sales);
        index.filedUnder.erase(filed);
    }
    const Order *order = p_campaign.getOrder(p_order, TypeID::ById);
    if (!order || !(unpaidOf(p_campaign, *order) > Amount()))
        return;
    index.byCustomer[order->getCustomerId()].insert(p_order);
    index.filedUnder.emplace(p_order, order->getCustomerId());
}

void SalePayments::makeIndex(const Campaign &p_campaign) const
{
    // The fresh index also drops the stale marks, which the full walk makes needless.
    m_unpaid = UnpaidIndex();
    m_unpaid.made = true;
    m_unpaid.madeAt = p_campaign.getLineSumsResetCount();
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i) {
        const Order *order = p_campaign.getOrder(i);
        if (unpaidOf(p_campaign, *order) > Amount()) {
            m_unpaid.byCustomer[order->getCustomerId()].insert(order->getId());
            m_unpaid.filedUnder.emplace(order->getId(), order->getCustomerId());
        }
    }
}

QList<const Order *> SalePayments::unpaidSales(const Campaign &p_campaign, quint32 p_customer) const
{
    // A total may move without its order changing (a currency's decimals): then every sale
    // is judged again.
    if (!m_unpaid.made || m_unpaid.madeAt != p_campaign.getLineSumsResetCount()) {
        makeIndex(p_campaign);
    } else {
        // The exchange empties the set, so each mark is judged once.
        for (const quint32 order : std::exchange(m_unpaid.stale, {}))
            judge(p_campaign, order);
    }
    QList<const Order *> sales;
    const auto filed = m_unpaid.byCustomer.find(p_customer);
    if (filed == m_unpaid.byCustomer.end())
        return sales;
    sales.reserve(qsizetype(filed->second.size()));
    // The set runs by ascending id, which gives the order promised to allocate().
    for (const quint32 id : filed->second) {
        if (const Order *order = p_campaign.getOrder(id, TypeID::ById))
            sales.append(order);
    }
    return sales;
}

void SalePayments::seed(const Campaign &p_campaign)
{
    const auto byId = [](const auto *p_a, const auto *p_b) { return p_a->getId() < p_b->getId(); };
    for (unsigned int c = 0; c < p_campaign.getNumberOfCustomers(); ++c) {
        const quint32 customer = p_campaign.getCustomer(c)->getId();
        QList<Order *> orders = p_campaign.getOrdersOfCustomer(customer);
        QList<Payment *> payments = p_campaign.getPaymentsOfCustomer(customer);
        std::sort(orders.begin(), orders.end(), byId);
        std::sort(payments.begin(), payments.end(), byId);
        const QList<const Order *> unpaid(orders.cbegin(), orders.cend());
        // Each payment is kept before the next is allocated, so that the next sees what is still
        // owed. Payments of 50 and 50 on sales of 30 and 60 give 30 and 20, then 40, with 10 left
        // as credit.
        for (const Payment *payment : std::as_const(payments))
            add(allocate(p_campaign, payment->getId(), payment->getAmount(), unpaid));
    }
}

void SalePayments::write(QDataStream &p_stream, const Campaign &p_campaign) const
{
    std::vector<quint32> kept;
    for (const auto &[payment, allocations] : m_byPayment) {
        if (p_campaign.getPayment(payment, TypeID::ById))
            kept.push_back(payment);
    }
    // The hash map has no fixed order; sorting by id makes the table independent of it. Within a
    // payment the order must stay, as the first allocations are paid first.
    std::sort(kept.begin(), kept.end());
    p_stream << qint32(kept.size());
    for (const quint32 payment : kept) {
        const auto &allocations = m_byPayment.at(payment);
        p_stream << payment << qint32(allocations.size());
        for (const auto &[order, amount] : allocations)
            p_stream << order << amount;
    }
}

bool SalePayments::read(QDataStream &p_stream)
{
    QList<Allocation> read;
    qint32 payments = -1;
    p_stream >> payments;
    for (qint32 p = 0; p < payments && p_stream.status() == QDataStream::Ok; ++p) {
        quint32 payment = 0;
        qint32 count = -1;
        p_stream >> payment >> count;
        // Checked before the loop, in 64 bits so that the product cannot overflow: a count of 1000
        // needs 12000 bytes still to come.
        if (count < 0 || qint64(count) * AllocationBytes > p_stream.device()->bytesAvailable())
            return false;
        for (qint32 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
            quint32 order = 0;
            qint64 amount = 0;
            p_stream >> order >> amount;
            read.append(Allocation{payment, order, Amount::fromCount(amount)});
        }
    }
    if (payments < 0 || p_stream.status() != QDataStream::Ok)
        return false;
    // Only a table read whole gets here; add() leaves out what is kept already.
    add(read);
    return true;
}

void SalePayments::writeList(QDataStream &p_stream, const QList<Allocation> &p_allocations)
{
    p_stream << qint32(p_allocations.size());
    for (const Allocation &allocation : p_allocations)
        p_stream << allocation.payment << allocation.order << allocation.amount.count();
}

bool SalePayments::readList(QDataStream &p_stream, QList<Allocation> &p_allocations)
{
    qint32 count = -1;
    p_stream >> count;
    // An entry takes 16 bytes here, as each carries its payment's id too.
    if (count < 0 || qint64(count) * (4 + AllocationBytes) > p_stream.device()->bytesAvailable())
        return false;
    QList<Allocation> read;
    for (qint32 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
        Allocation allocation;
        qint64 amount = 0;
        p_stream >> allocation.payment >> allocation.order >> amount;
        allocation.amount = Amount::fromCount(amount);
        read.append(allocation);
    }
    if (p_stream.status() != QDataStream::Ok)
        return false;
    // Replaces the caller's list, which stays untouched on failure.
    p_allocations = read;
    return true;
}

} // namespace KELVOR
