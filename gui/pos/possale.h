#pragma once
#include "campaign/amount.h"

#include <QString>

#include <memory>

namespace KELVOR {
class Campaign;
class Order;
class PaymentMode;
} // namespace KELVOR

/** The sale rung up on the point-of-sale screen: a real order of the campaign (the working
 *  order), made when the sale starts, changed in place, kept when the sale is finished and
 *  removed when the sale is dropped. Held by its stored id and fetched at each use, so an
 *  order a peer removed is never touched. */
class POSSale
{
public:
    /** The outcome of finishing a sale; `Stored` unless something refused it. A sale is
     *  stored whole (the order and its payment) or not at all: after `StoreFailed` and
     *  `PaymentRefused` the campaign holds the sale as before, and the working order is
     *  still the sale as rung up. `StoredUnpaid`: the payment was refused and the order
     *  could not be taken back either (the storage went away meanwhile); `error()` says
     *  so. */
    enum class Finish { Stored, NoPaymentMode, StoreFailed, PaymentRefused, StoredUnpaid, Gone };

    POSSale(KELVOR::Campaign &p_campaign, quint32 p_vendorId);
    ~POSSale();

    /** Makes a new empty working order for the vendor, the campaign's first customer and
     *  today; false when the campaign refuses it (then there is no working order, and
     *  `error()` holds the storage's text when the storage refused it). */
    bool start();
    /** The working order; null before start(), after drop() or when it has gone. */
    KELVOR::Order *order() const;
    quint32 orderId() const { return m_orderId; }

    /** A line of one PLU or service of that stored id; false when there is none. */
    bool addPLU(quint32 p_id);
    bool addService(quint32 p_id);
    /** Applies the discount with no password; false when it was not applied. */
    bool applyDiscount(quint32 p_id);
    bool removeLine(int p_row);
    bool setQuantity(int p_row, int p_quantity);
    bool overridePrice(int p_row, const KELVOR::Amount &p_price);

    /** Stores the sale as the order dialog stores an order (saved, the campaign's order
     *  figures recalculated and the order announced, while the change notices are held),
     *  then records the payment when the amount is above zero; a refused payment takes the
     *  order back to its state before the sale. Nothing is stored when a payment is due
     *  and there is no mode. The text of a refusal is in `error()`. */
    Finish finish(const KELVOR::Amount &p_payment, const KELVOR::PaymentMode *p_mode);
    QString error() const { return m_error; }

    /** Removes the working order from the campaign, whatever it holds; false, with the
     *  storage's text in `error()`, when the storage refused (the order stays stored). */
    bool drop();

private:
    /** Stores the working order as it was when the sale started, then gives it the sale
     *  back in memory; false when the storage refused. */
    bool storeAsStarted(KELVOR::Order &p_order);

    KELVOR::Campaign &m_campaign;
    const quint32 m_vendorId;
    quint32 m_orderId = 0;
    /** The working order as start() made it: what the storage holds until the sale is
     *  finished. */
    std::unique_ptr<KELVOR::Order> m_started;
    QString m_error;
};
