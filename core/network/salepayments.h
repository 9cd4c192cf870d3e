#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"

#include <QList>

#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QDataStream;

namespace KELVOR {

class Campaign;
class Order;

/** Which payment paid which sale of a shared campaign, as the campaign server decided when
 *  it took the payment: a till's payment pays the sale stored with it; another payment of
 *  a vendor pays that vendor's unpaid sales to the customer, and one the office records
 *  pays the customer's unpaid sales, the oldest first (what is left is the customer's
 *  credit, which pays no later sale). Payments name no order in the campaign itself, so
 *  the server keeps this apart, durably (in its journal), and a vendor's rights follow it:
 *  a sale paid stays paid, whatever else the customer owes or holds.
 *
 *  What was allocated is read against the campaign as it is now: a payment removed since
 *  pays nothing, one lowered pays its first allocations first, one moved to another
 *  customer pays no sale of the former, and no sale counts as paid beyond its total. A
 *  campaign served for the first time, with no allocation kept yet, starts from its
 *  payments allocated to its sales customer by customer, the oldest first (seed()).
 *
 *  A payment pays sales that are not paid whole, and a customer who paid at the till for
 *  every sale has thousands that are: the sales each customer still owes for are kept in an
 *  index (unpaidSales()), so that a payment costs the same whatever its customer bought
 *  before. */
class KELVOR2_EXPORT SalePayments
{
public:
    struct Allocation
    {
        quint32 payment = 0;
        quint32 order = 0;
        Amount amount;
    };

    /** What the payments allocated to the order cover of its total, now. */
    Amount paidOf(const Campaign &p_campaign, const Order &p_order) const;
    /** The part of the order's total not paid yet; never below zero. */
    Amount unpaidOf(const Campaign &p_campaign, const Order &p_order) const;
    /** How p_amount of the payment would pay the orders, in their order, each up to what it
     *  still owes; what is left over pays none. Nothing is kept yet (add()). */
    QList<Allocation> allocate(const Campaign &p_campaign, quint32 p_payment, const Amount &p_amount,
                               const QList<const Order *> &p_orders) const;
    /** Keeps the allocations (once each: an allocation kept already is not added again). */
    void add(const QList<Allocation> &p_allocations);
    /** The customer's sales whose total is not paid whole (unpaidOf above zero), by id, the
     *  oldest first: the same as a walk of every sale of the customer. Answered from an index
     *  of the campaign's orders, made at the first question (one walk) and then kept: the
     *  sales that an allocation kept since, or a change followed since (follow()), may
     *  concern are judged again; the whole index is made again when what the orders' sums
     *  read beside their lines moved (Campaign::getLineSumsResetCount). */
    QList<const Order *> unpaidSales(const Campaign &p_campaign, quint32 p_customer) const;
    /** An order or a payment of that id joined, changed or left the campaign: the sales it
     *  pays, or that share a payment with it, are judged again at the next question. Other
     *  types change nothing. */
    void follow(ObjectType p_type, quint32 p_id);
    /** Every payment of the campaign allocated to its customer's orders, both by id, the
     *  oldest first. */
    void seed(const Campaign &p_campaign);

    /** The allocations of the payments the campaign still holds: a qint32 count, then for
     *  each payment its quint32 id, a qint32 count and each allocation's quint32 order and
     *  qint64 ten-thousandths. */
    void write(QDataStream &p_stream, const Campaign &p_campaign) const;
    /** Takes in such a table beside what is kept; false, nothing taken, when it does not
     *  read whole. */
    bool read(QDataStream &p_stream);
    /** Writes and reads the allocations of one change (the journal's record of it): a qint32
     *  count, then each allocation's quint32 payment, quint32 order and qint64 amount. */
    static void writeList(QDataStream &p_stream, const QList<Allocation> &p_allocations);
    static bool readList(QDataStream &p_stream, QList<Allocation> &p_allocations);

private:
    /** What the payment pays of each order allocated, in the order allocated, as the
     *  campaign is now. */
    Amount paysOf(const Campaign &p_campaign, quint32 p_payment, const Order &p_order) const;
    /** The orders the payment was allocated to are judged again at the next question. */
    void followPayment(quint32 p_payment);
    /** Files the order under its customer when it is in the campaign and not paid whole,
     *  and nowhere otherwise. */
    void judge(const Campaign &p_campaign, quint32 p_order) const;
    /** Walks the campaign's orders and files each that is not paid whole. */
    void makeIndex(const Campaign &p_campaign) const;

    /** Each payment's allocations, in the order they were made: order and amount. */
    std::unordered_map<quint32, std::vector<std::pair<quint32, qint64>>> m_byPayment;
    /** The payments allocated to each order. */
    std::unordered_map<quint32, std::vector<quint32>> m_byOrder;

    /** The sales not paid whole, made at the first question: a cache of what the campaign
     *  and the allocations give, kept by every change of either. */
    struct UnpaidIndex
    {
        bool made = false;
        /** The campaign's getLineSumsResetCount when the index was made. */
        quint64 madeAt = 0;
        /** Per customer, the ids of its sales not paid whole. */
        std::unordered_map<quint32, std::set<quint32>> byCustomer;
        /** The customer each sale of byCustomer is filed under. */
        std::unordered_map<quint32, quint32> filedUnder;
        /** The sales to judge again before the next answer. */
        std::unordered_set<quint32> stale;
    };
    mutable UnpaidIndex m_unpaid;
};

} // namespace KELVOR
