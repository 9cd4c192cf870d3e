#pragma once
#include "kelvor2_export.h"

#include <QList>
#include <vector>

namespace KELVOR {

/** The sales that vendors' sessions (their tills) added to a shared campaign and have not
 *  paid yet, kept by the server for its life: a till stores its sale, then its payment,
 *  and until the payment that sale is its own to pay, whatever the customer paid before,
 *  or to take back (SessionRights).
 *
 *  Payments name no order: the sale a session pays is the one it added last, or one that
 *  a session of the same vendor added before it ended (the till connected again); never
 *  the sale of another live session. A session holds one sale at a time: the next order it
 *  adds takes the place of the one before. A sale leaves once paid or removed. */
class KELVOR2_EXPORT UnpaidSales
{
public:
    /** The session of that vendor added the order. */
    void added(quint32 p_order, quint32 p_vendor, quint64 p_session);
    /** The orders that session of the vendor may pay or take back: its own sale first,
     *  then those of ended sessions of the vendor, the latest first. */
    QList<quint32> claimable(quint32 p_vendor, quint64 p_session) const;
    bool isClaimable(quint32 p_order, quint32 p_vendor, quint64 p_session) const;
    /** The order is a sale some session has not paid yet. */
    bool contains(quint32 p_order) const;
    /** The order was paid or removed. */
    void settled(quint32 p_order);
    /** Its sale, if any, may now be claimed by the other sessions of its vendor. */
    void sessionEnded(quint64 p_session);

private:
    struct Sale
    {
        quint32 order;
        quint32 vendor;
        quint64 session;
        bool ended;
    };
    /** In the order they were added. */
    std::vector<Sale> m_sales;
};

} // namespace KELVOR
