/*
 * Carries one sale from a working order in memory to a stored one. start() makes the order, the
 * line methods change it, and finish() sends it with its payment as one change. If the connection
 * breaks before the answer, the number of that change is kept in m_inDoubt, which locks the order
 * against changes and a second sending until settle() gets the outcome for that number. m_error
 * holds the text for the cashier, good news from settle() included.
 */
#include "pos/possale.h"

#include "foundation/changenoticepause.h"
#include "foundation/logging.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/changesettlement.h"
#include "campaign/quantity.h"
#include "campaign/storagewatch.h"
#include "catalogue/plu.h"
#include "catalogue/service.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/paymentmode.h"
#include "people/vendor.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace {

// Gives tr() the context POSScreen, under which these texts have to be found in the translations.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(POSScreen)
};

} // namespace

POSSale::POSSale(Campaign &p_campaign, quint32 p_vendorId) : m_campaign(p_campaign), m_vendorId(p_vendorId) {}

POSSale::~POSSale() = default;

// Uses the campaign's first customer. When the vendor, a customer or a free id is lacking, it
// returns false with no error text and leaves the working order as it was.
bool POSSale::start()
{
    m_error.clear();
    const Vendor *vendor = m_campaign.getVendor(m_vendorId, TypeID::ById);
    const Customer *customer = m_campaign.getCustomer(0, TypeID::ByPosition);
    // The id the campaign would give now; the sale is stored under the one the storage
    // gives when it is stored, which the till shows where it can be known.
    const quint32 id = m_campaign.getNextObjectId(ObjectType::Order);
    if (!vendor || !customer || id == 0)
        return false;
    auto made = std::make_unique<Order>(id, &m_campaign);
    made->setVendor(vendor);
    made->setCustomer(customer);
    made->setDate(QDate::currentDate());
    // Handed over only when complete, so a failed start never leaves a half-made order behind.
    m_working = std::move(made);
    qCDebug(lcPos) << "new sale, as order" << id;
    return true;
}

quint32 POSSale::orderId() const
{
    return m_working ? m_working->getId() : 0;
}

// Each method that changes the sale gets the order here, so one null check covers both no sale and
// a sale in doubt.
KELVOR::Order *POSSale::editable() const
{
    // The sale in doubt stays as it was sent.
    return m_inDoubt ? nullptr : m_working.get();
}

// False, with nothing added, when the id is no longer in the campaign or the sale cannot be
// changed.
bool POSSale::addPLU(quint32 p_id)
{
    Order *working = editable();
    const PLU *plu = m_campaign.getPLU(p_id, TypeID::ById);
    if (!working || !plu)
        return false;
    const OrderItem line(plu, 1, &m_campaign);
    working->addItem(&line);
    return true;
}

bool POSSale::addService(quint32 p_id)
{
    Order *working = editable();
    const Service *service = m_campaign.getService(p_id, TypeID::ById);
    if (!working || !service)
        return false;
    const OrderItem line(service, 1, &m_campaign);
    working->addItem(&line);
    return true;
}

bool POSSale::applyDiscount(quint32 p_id)
{
    Order *working = editable();
    const Discount *discount = m_campaign.getDiscount(p_id, TypeID::ById);
    // The order of the tests matters: addDiscount() is reached only with both an order and a
    // discount.
    return working && discount && working->addDiscount(discount, QString());
}

bool POSSale::removeLine(int p_row)
{
    Order *working = editable();
    // The sign is tested before the cast: -1, the usual row for no selection, would otherwise
    // become 4294967295.
    return working && p_row >= 0 && working->removeItem(uint(p_row));
}

bool POSSale::setQuantity(int p_row, int p_quantity)
{
    Order *working = editable();
    // A null line stands for no editable sale, a negative row or a row the order does not have;
    // all three return false.
    OrderItem *line = working && p_row >= 0 ? working->itemAt(uint(p_row)) : nullptr;
    if (!line)
        return false;
    line->setQuantity(Quantity(p_quantity));
    return true;
}

bool POSSale::overridePrice(int p_row, const Amount &p_price)
{
    Order *working = editable();
    OrderItem *line = working && p_row >= 0 ? working->itemAt(uint(p_row)) : nullptr;
    if (!line)
        return false;
    line->addPriceOverride(p_price);
    return true;
}

// Checks run from no sale, through doubt and an empty sale, to a missing payment mode, and nothing
// is sent until all have passed. A payment of zero or less stores the order unpaid and needs no
// mode, so 0.00 with a null mode goes through.
POSSale::Finish POSSale::finish(const Amount &p_payment, const PaymentMode *p_mode)
{
    m_error.clear();
    if (!m_working)
        return Finish::StoreFailed;
    // Sent again, a sale the server may hold already could be stored twice.
    if (m_inDoubt) {
        m_error = Text::tr("This sale was sent to the campaign server, which has not answered yet: it may be stored "
                           "already. The till tells you whether it is stored as soon as the connection is back.");
        return Finish::InDoubt;
    }
    // The order dialog takes no order without a line either.
    if (m_working->getNumberOfItems() == 0) {
        m_error = Text::tr("This sale holds no item: there is nothing to store.");
        return Finish::Empty;
    }
    const bool paying = p_payment > Amount();
    if (paying && !p_mode) {
        m_error = Text::tr("There is no active payment mode in the campaign.");
        return Finish::NoPaymentMode;
    }
    // Holds back the change notices until resume() below, so that nobody is told of the order
    // before its amounts are recalculated.
    ChangeNoticePause pause(m_campaign);
    // Made before the sale is sent, because it is asked afterwards how that change ended.
    const StorageWatch watch(m_campaign);
    // The order, its lines and its payment in one change: no other program ever meets the
    // sale half made, and a sale is stored and paid once or not at all.
    const Order *stored =
        paying ? m_campaign.addSale(*m_working, p_mode, p_payment, QDate::currentDate(), Text::tr("Payment for order %1"))
               : m_campaign.addCompleteOrder(*m_working);
    if (!stored) {
        if (watch.inDoubt()) {
            // The change number is also the flag: any value but 0 locks the sale. Whether it was
            // paid is kept beside it, since settle() no longer has the payment to word its
            // message.
            m_inDoubt = watch.inDoubtChange();
            m_paidInDoubt = paying;
            m_error = (paying ? Text::tr("The sale was sent, but the connection to the campaign server was lost "
                                         "before it answered: the server may have stored it, with its payment.")
                              : Text::tr("The sale was sent, but the connection to the campaign server was lost "
                                         "before it answered: the server may have stored it."))
                      + Text::tr("\n\nDo not ring it up again. The till asks the server as soon as the connection "
                                 "is back, and tells you whether the sale is stored.");
            qCDebug(lcPos) << "sale in doubt, as change" << m_inDoubt;
            return Finish::InDoubt;
        }
        // The working order is kept, so the cashier can correct it or call finish() again.
        m_error = StoreCheck::refusalText(watch.refused() ? watch.refusal()
                                                          : Text::tr("the campaign could not make a new order."));
        return Finish::StoreFailed;
    }
    m_storedId = stored->getId();
    // Amounts first, then the end of the pause, then the signals, so that receivers meet an order
    // with its final amounts.
    m_campaign.recalculateOrderAmounts();
    pause.resume();
    m_campaign.sendSignal_objectAdded(ObjectType::Order);
    if (paying)
        m_campaign.sendSignal_objectAdded(ObjectType::Payment);
    qCDebug(lcPos) << "sale stored as order" << m_storedId;
    // The working order stays in place after storing; start() replaces it and drop() clears it,
    // one of which has to come before the next sale.
    return Finish::Stored;
}

// Acts only on the change being waited for. While waiting for change 7, a settlement of change 5
// returns InDoubt and leaves the lock on; with nothing waiting the result is StoreFailed. In both
// cases m_error is untouched.
POSSale::Finish POSSale::settle(const ChangeSettlement &p_settled)
{
    if (!m_inDoubt || p_settled.number != m_inDoubt)
        return m_inDoubt ? Finish::InDoubt : Finish::StoreFailed;
    // Cleared before the outcome is looked at, so that a sale not stored, or not known to be, can
    // be changed and finished again.
    m_inDoubt = 0;
    if (!p_settled.known) {
        m_error = Text::tr("The campaign server cannot tell whether the sale that waited for its answer is stored:\n%1\n\n"
                           "It is still here as it was rung up. Look among the orders whether it is there before you "
                           "ring it up again: Done stores it again.")
                      .arg(p_settled.refusal);
        return Finish::StoreFailed;
    }
    if (!p_settled.stored) {
        m_error = Text::tr("The sale that waited for the campaign server's answer is not stored:\n%1\n\nIt is still "
                           "here as it was rung up: Done stores it.")
                      .arg(p_settled.refusal);
        return Finish::StoreFailed;
    }
    // The stored id comes from the settlement, not from the working order, whose id was only a
    // forecast. Parts of other types, such as a payment, are passed over.
    m_storedId = 0;
    for (const ChangeSettlement::Part &part : p_settled.parts) {
        if (part.type == ObjectType::Order && part.kind == ChangeSettlement::Part::Kind::Added)
            m_storedId = part.id;
    }
    const Order *stored = m_campaign.getOrder(m_storedId, TypeID::ById);
    // The order may not be found in the campaign at this moment; then the plain id is shown.
    const QString order = stored ? stored->getFormattedId() : QString::number(m_storedId);
    m_error = m_paidInDoubt
                  ? Text::tr("The sale that waited for the campaign server's answer is stored, with its payment, as "
                             "the order %1.").arg(order)
                  : Text::tr("The sale that waited for the campaign server's answer is stored as the order %1.")
                        .arg(order);
    qCDebug(lcPos) << "sale in doubt settled: stored as order" << m_storedId;
    return Finish::Stored;
}

// Drops the working order but not m_inDoubt, so a later settle() still recognises its change.
// False means the caller has a text in m_error to show, not that the order was kept.
bool POSSale::drop()
{
    m_error.clear();
    m_working.reset();
    if (!m_inDoubt)
        return true;
    m_error = Text::tr("The last sale waits for the campaign server's answer: it may be stored already. The program "
                       "tells you whether it is stored as soon as the connection is back.");
    return false;
}
