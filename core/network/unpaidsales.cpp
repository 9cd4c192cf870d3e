/*
 * Keeps a list of sales in the order they were added and answers from it which orders a session
 * may pay or take back. added() leaves at most one live sale per session and one entry per order.
 * sessionEnded() only marks entries, so claimable() offers them to the same vendor's sessions
 * until settled() drops them.
 */
#include "network/unpaidsales.h"

#include <algorithm>

namespace KELVOR {

void UnpaidSales::added(quint32 p_order, quint32 p_vendor, quint64 p_session)
{
    std::erase_if(m_sales, [&](const Sale &p_sale) {
        return p_sale.order == p_order || (p_sale.session == p_session && !p_sale.ended);
    });
    m_sales.push_back({p_order, p_vendor, p_session, false});
}

QList<quint32> UnpaidSales::claimable(quint32 p_vendor, quint64 p_session) const
{
    QList<quint32> orders;
    for (const Sale &sale : m_sales) {
        if (sale.session == p_session && !sale.ended && sale.vendor == p_vendor)
            orders.prepend(sale.order);
    }
    // Walked backwards: ended sales of orders 5, then 8, come out as 8, 5.
    for (auto sale = m_sales.rbegin(); sale != m_sales.rend(); ++sale) {
        if (sale->ended && sale->vendor == p_vendor)
            orders.append(sale->order);
    }
    return orders;
}

bool UnpaidSales::isClaimable(quint32 p_order, quint32 p_vendor, quint64 p_session) const
{
    return claimable(p_vendor, p_session).contains(p_order);
}

bool UnpaidSales::contains(quint32 p_order) const
{
    return std::any_of(m_sales.begin(), m_sales.end(), [&](const Sale &p_sale) { return p_sale.order == p_order; });
}

void UnpaidSales::settled(quint32 p_order)
{
    std::erase_if(m_sales, [&](const Sale &p_sale) { return p_sale.order == p_order; });
}

void UnpaidSales::sessionEnded(quint64 p_session)
{
    for (Sale &sale : m_sales) {
        if (sale.session == p_session)
            sale.ended = true;
    }
}

} // namespace KELVOR
