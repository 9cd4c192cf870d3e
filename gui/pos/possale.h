#pragma once
#include "campaign/amount.h"

#include <QString>

#include <memory>

namespace KELVOR {
class Campaign;
class Order;
class PaymentMode;
struct ChangeSettlement;
} // namespace KELVOR

/** The sale rung up on the point-of-sale screen. Until it is finished it is the till's own
 *  working order, apart from the campaign's lists: a reload of the campaign from its
 *  storage or its server (a campaign server reached again after a lost connection) never
 *  reaches it, and a till that ends unfinished, closed or killed, leaves nothing of it
 *  stored. Finishing stores it whole, as an order of the campaign with its payment, in one
 *  change of the storage, or not at all, the sale staying as it is rung up for another try.
 *
 *  On a shared campaign the answer to that change may be lost with the connection: the
 *  sale is then in doubt, the server may hold it. It is never sent again meanwhile; once
 *  the connection is back the campaign learns what became of it (settle()), and the sale is
 *  stored or stays for another try; where the server cannot tell, it stays too, and the
 *  till says that it does not know. */
class POSSale
{
public:
    /** The outcome of finishing a sale. `Stored`: the order and its payment are in the
     *  campaign. `InDoubt`: sent, unanswered; the campaign server may hold it. Anything
     *  else: nothing of the sale is in the campaign and the working order is the sale as
     *  rung up. `Empty`: a sale without a line is not an order, and nothing is stored. */
    enum class Finish { Stored, Empty, NoPaymentMode, StoreFailed, InDoubt };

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

    /** Stores the sale as a new order of the campaign with its lines and, when the amount
     *  is above zero, its payment, in one change of the storage (the campaign's order
     *  figures recalculated and the order announced, while the change notices are held).
     *  Nothing is stored when a payment is due and there is no mode. While the sale is in
     *  doubt nothing is sent: `InDoubt` again. The text of a refusal, or of the doubt, is in
     *  `error()`. */
    Finish finish(const KELVOR::Amount &p_payment, const KELVOR::PaymentMode *p_mode);
    QString error() const { return m_error; }
    /** The sale waits for the server to tell whether it is stored. */
    bool inDoubt() const { return m_inDoubt != 0; }
    /** The number of the campaign's change the sale in doubt was sent as (0 for none). */
    quint64 changeInDoubt() const { return m_inDoubt; }
    /** What the server told of the sale in doubt (its settlement): `Stored` (the sale is
     *  done, storedId() its order), or `StoreFailed` (the sale stays for another try: not
     *  stored, or the server cannot tell; the words in `error()`). */
    Finish settle(const KELVOR::ChangeSettlement &p_settled);

    /** Drops the working order; false, with the reason in `error()`, when the sale was in
     *  doubt (the server may hold it: the campaign tells once the connection is back). */
    bool drop();

private:
    /** The working order while lines may change: none while the sale is in doubt. */
    KELVOR::Order *editable() const;

    KELVOR::Campaign &m_campaign;
    const quint32 m_vendorId;
    std::unique_ptr<KELVOR::Order> m_working;
    quint32 m_storedId = 0;
    /** The change the sale was sent as, while its answer is unknown; 0 for none. */
    quint64 m_inDoubt = 0;
    /** The sale in doubt was sent with its payment. */
    bool m_paidInDoubt = false;
    QString m_error;
};
