#pragma once
#include "kelvor2_export.h"
#include "campaign/objectlist.h"
#include "campaign/salesfigures.h"

#include <QHash>
#include <QList>
#include <optional>
#include <utility>
#include <vector>

namespace KELVOR {

class Order;

/** What the container keeps about its orders besides their list: the orders of every
 *  customer and of every vendor, each in list order, and the sales figures summed over
 *  all orders. It observes the container's order list, so every order that joins or
 *  leaves the campaign, whichever back-end moves it, is filed or unfiled at once.
 *
 *  An order is filed under the customer and vendor ids it had when it was filed; whoever
 *  changes them on an order of the list calls `refile`. The sales figures are summed on
 *  first use and kept until an order joins, leaves or is saved (`forgetSalesFigures`). */
class KELVOR2_EXPORT OrderIndex : public ObjectList::Observer
{
public:
    OrderIndex();
    ~OrderIndex() override;
    OrderIndex(const OrderIndex &) = delete;
    OrderIndex &operator=(const OrderIndex &) = delete;

    /** Becomes the observer of the container's order list, while it is empty. */
    void observe(ObjectList &p_orders);

    /** The orders filed under that customer id, in list order. */
    QList<Order *> ordersOfCustomer(quint32 p_customerId) const;
    /** The orders filed under that vendor id, in list order. */
    QList<Order *> ordersOfVendor(quint32 p_vendorId) const;

    /** Files an order of the list under its current customer and vendor ids and gives the
     *  ids it was filed under; false, nothing changed, for an order the list does not hold. */
    bool refile(const Order *p_order, quint32 &p_formerCustomerId, quint32 &p_formerVendorId);

    /** The figures of every order of the list; the reference holds until the next change. */
    const SalesFigures &salesFigures() const;
    /** An order's lines may have changed: the figures are summed again on next use. */
    void forgetSalesFigures() { m_salesFigures.reset(); }

    void objectAppended(CampaignObject *p_object) override;
    void objectTaken(CampaignObject *p_object) override;
    void listCleared() override;

private:
    struct Filing
    {
        Order *order;
        quint64 rank;
        quint32 customerId;
        quint32 vendorId;
    };
    // The orders of one person with the ranks they were filed with, ordered by rank: the
    // ranks grow as orders are appended, so their order is the list's.
    using Shelf = std::vector<std::pair<quint64, Order *>>;

    static void shelve(QHash<quint32, Shelf> &p_shelves, quint32 p_id, quint64 p_rank, Order *p_order);
    static void unshelve(QHash<quint32, Shelf> &p_shelves, quint32 p_id, quint64 p_rank);
    static QList<Order *> shelfOf(const QHash<quint32, Shelf> &p_shelves, quint32 p_id);

    const ObjectList *m_orders = nullptr;
    QHash<const Order *, Filing> m_filings;
    QHash<quint32, Shelf> m_byCustomer;
    QHash<quint32, Shelf> m_byVendor;
    quint64 m_nextRank = 0;
    mutable std::optional<SalesFigures> m_salesFigures;
};

} // namespace KELVOR
