#pragma once
#include "campaign/amount.h"

#include <QString>

#include <memory>

namespace KELVOR {
class Campaign;
class Order;
class PaymentMode;
} // namespace KELVOR

/** The sale rung up on the point-of-sale screen. Until it is finished it is the till's own
 *  working order, apart from the campaign's lists: a reload of the campaign from its
 *  storage or its server (a campaign server reached again after a lost connection) never
 *  reaches it, and a till that ends unfinished, closed or killed, leaves nothing of it
 *  stored. Finishing stores it whole, as an order of the campaign with its payment, or not
 *  at all, the sale staying as it is rung up for another try. */
class POSSale
{
public:
    /** The outcome of finishing a sale. Anything but `Stored`: nothing of the sale is kept
     *  in the campaign (unless `error()` says what could not be taken back) and the
     *  working order is the sale as rung up. `Empty`: a sale without a line is not an
     *  order, and nothing is stored. */
    enum class Finish { Stored, Empty, NoPaymentMode, StoreFailed, PaymentRefused };

    POSSale(KELVOR::Campaign &p_campaign, quint32 p_vendorId);
    ~POSSale();

    /** A new empty working order for the vendor, the campaign's first customer and today,
     *  under the id the campaign's next order would get; false, the working order as it
     *  was, when the campaign has no such vendor, no customer or no free order id. Stores
     *  nothing. */
    bool start();
    /** The working order: owned by the sale, never in the campaign's lists; null before
     *  the first start() and after drop(). */
    KELVOR::Order *order() const { return m_working.get(); }
    /** The working order's id (0 without one). */
    quint32 orderId() const;
    /** The stored id of the order the last finished sale became (0 before any). */
    quint32 storedId() const { return m_storedId; }

    /** A line of one PLU or service of that stored id; false when there is none. */
    bool addPLU(quint32 p_id);
    bool addService(quint32 p_id);
    /** Applies the discount with no password; false when it was not applied. */
    bool applyDiscount(quint32 p_id);
    bool removeLine(int p_row);
    bool setQuantity(int p_row, int p_quantity);
    bool overridePrice(int p_row, const KELVOR::Amount &p_price);

    /** Stores the sale as a new order of the campaign, its lines with it in one change of
     *  the storage (the campaign's order figures recalculated and the order announced,
     *  while the change notices are held), then records the payment when the amount is
     *  above zero. Nothing is stored when a payment is due and there is no mode. A refusal takes
     *  back what was stored of the sale: the order leaves the campaign again. What could
     *  not be taken back (the storage went away meanwhile) is reused by the next try, so
     *  that a sale is never stored twice, and removed by drop(). The text of a refusal is
     *  in `error()`. */
    Finish finish(const KELVOR::Amount &p_payment, const KELVOR::PaymentMode *p_mode);
    QString error() const { return m_error; }

    /** Drops the working order, and removes from the campaign the order that a finish
     *  refused midway could not take back; false, with the storage's text in `error()`,
     *  when the storage refused that removal. */
    bool drop();

private:
    /** The order of that id, stored by a finish of this sale, leaves the campaign again:
     *  emptied first (a vendor may remove only an order of its own that holds no line),
     *  then removed. True when it is gone; otherwise its id is kept for the next try. */
    bool takeOut(quint32 p_id);
    /** The text of a refusal, and of what stays of the sale in the campaign. */
    QString refusalText(const QString &p_refusal) const;

    KELVOR::Campaign &m_campaign;
    const quint32 m_vendorId;
    std::unique_ptr<KELVOR::Order> m_working;
    /** An order a finish of this sale stored and could not take back; 0 for none. */
    quint32 m_unfinishedId = 0;
    quint32 m_storedId = 0;
    QString m_error;
};
