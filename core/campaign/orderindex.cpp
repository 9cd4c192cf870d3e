/*
 * Keeps the orders of each customer and each vendor ready in list order, and sales figures that
 * are built only when asked for. The order list reports appended and taken orders and its
 * clearing; each order's filing remembers its rank and the two ids it was shelved under. Those
 * ids, not the order's current ones, lead back to its shelves, so a changed customer or vendor
 * must be followed by a refile.
 */
#include "campaign/orderindex.h"

#include "people/order.h"

#include <algorithm>

namespace KELVOR {

namespace {

bool rankBelow(const std::pair<quint64, Order *> &p_entry, quint64 p_rank)
{
    return p_entry.first < p_rank;
}

} // namespace

OrderIndex::OrderIndex() = default;

OrderIndex::~OrderIndex() = default;

// The list is kept by pointer and read again by salesFigures, so it must outlive that use.
void OrderIndex::observe(ObjectList &p_orders)
{
    m_orders = &p_orders;
    p_orders.setObserver(this);
}

// Keeps the shelf sorted by rank, which the binary searches rely on: rank 5 put among 3 and 9 goes
// before 9.
void OrderIndex::shelve(QHash<quint32, Shelf> &p_shelves, quint32 p_id, quint64 p_rank, Order *p_order)
{
    Shelf &shelf = p_shelves[p_id];
    // Appended orders have the highest rank; only a moved order lands inside the shelf.
    shelf.insert(std::lower_bound(shelf.begin(), shelf.end(), p_rank, rankBelow),
                 std::make_pair(p_rank, p_order));
}

void OrderIndex::unshelve(QHash<quint32, Shelf> &p_shelves, quint32 p_id, quint64 p_rank)
{
    const auto found = p_shelves.find(p_id);
    if (found == p_shelves.end())
        return;
    Shelf &shelf = *found;
    const auto entry = std::lower_bound(shelf.begin(), shelf.end(), p_rank, rankBelow);
    // The search stops at the first rank not below p_rank, which may be another order's.
    if (entry != shelf.end() && entry->first == p_rank)
        shelf.erase(entry);
    // Drops an emptied shelf, so that ids without orders take no room in the table.
    if (shelf.empty())
        p_shelves.erase(found);
}

QList<Order *> OrderIndex::shelfOf(const QHash<quint32, Shelf> &p_shelves, quint32 p_id)
{
    QList<Order *> orders;
    const auto found = p_shelves.constFind(p_id);
    if (found == p_shelves.cend())
        return orders;
    orders.reserve(qsizetype(found->size()));
    for (const auto &entry : *found)
        orders.append(entry.second);
    return orders;
}

QList<Order *> OrderIndex::ordersOfCustomer(quint32 p_customerId) const
{
    return shelfOf(m_byCustomer, p_customerId);
}

QList<Order *> OrderIndex::ordersOfVendor(quint32 p_vendorId) const
{
    return shelfOf(m_byVendor, p_vendorId);
}

// Returns false and leaves both former ids untouched when the order is not filed; otherwise sets
// both, even if neither changed. The rank stays, so the order keeps its list position on the new
// shelf.
bool OrderIndex::refile(const Order *p_order, quint32 &p_formerCustomerId, quint32 &p_formerVendorId)
{
    const auto found = m_filings.find(p_order);
    if (found == m_filings.end())
        return false;
    Filing &filing = *found;
    p_formerCustomerId = filing.customerId;
    p_formerVendorId = filing.vendorId;
    if (filing.customerId != p_order->getCustomerId()) {
        unshelve(m_byCustomer, filing.customerId, filing.rank);
        filing.customerId = p_order->getCustomerId();
        shelve(m_byCustomer, filing.customerId, filing.rank, filing.order);
    }
    if (filing.vendorId != p_order->getVendorId()) {
        unshelve(m_byVendor, filing.vendorId, filing.rank);
        filing.vendorId = p_order->getVendorId();
        shelve(m_byVendor, filing.vendorId, filing.rank, filing.order);
    }
    return true;
}

const SalesFigures &OrderIndex::salesFigures() const
{
    if (!m_salesFigures) {
        SalesFigures figures;
        // In list order, which is mostly the order in which the orders lie in memory.
        for (qsizetype position = 0; m_orders && position < m_orders->size(); ++position)
            figures.add(*static_cast<const Order *>(m_orders->at(position)));
        m_salesFigures = std::move(figures);
    }
    return *m_salesFigures;
}

void OrderIndex::objectAppended(CampaignObject *p_object)
{
    auto *order = static_cast<Order *>(p_object);
    const Filing filing{order, m_nextRank++, order->getCustomerId(), order->getVendorId()};
    m_filings.insert(order, filing);
    shelve(m_byCustomer, filing.customerId, filing.rank, order);
    shelve(m_byVendor, filing.vendorId, filing.rank, order);
    forgetSalesFigures();
}

void OrderIndex::objectTaken(CampaignObject *p_object)
{
    const auto found = m_filings.constFind(static_cast<Order *>(p_object));
    if (found == m_filings.cend())
        return;
    // Copied because erasing the entry would invalidate a reference to it.
    const Filing filing = *found;
    m_filings.erase(found);
    unshelve(m_byCustomer, filing.customerId, filing.rank);
    unshelve(m_byVendor, filing.vendorId, filing.rank);
    forgetSalesFigures();
}

// The rank counter runs on, since only the relative order of ranks matters.
void OrderIndex::listCleared()
{
    m_filings.clear();
    m_byCustomer.clear();
    m_byVendor.clear();
    forgetSalesFigures();
}

} // namespace KELVOR
