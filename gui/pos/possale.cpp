#include "pos/possale.h"

#include "foundation/changenoticepause.h"
#include "foundation/logging.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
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

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(POSScreen)
};

} // namespace

POSSale::POSSale(Campaign &p_campaign, quint32 p_vendorId) : m_campaign(p_campaign), m_vendorId(p_vendorId) {}

POSSale::~POSSale() = default;

bool POSSale::start()
{
    m_error.clear();
    const Vendor *vendor = m_campaign.getVendor(m_vendorId, TypeID::ById);
    const Customer *customer = m_campaign.getCustomer(0, TypeID::ByPosition);
    // The id the order will most likely be stored under (the campaign server gives its
    // own): the one the order dialog shows for a new order too.
    const quint32 id = m_campaign.getNextObjectId(ObjectType::Order);
    if (!vendor || !customer || id == 0)
        return false;
    auto made = std::make_unique<Order>(id, &m_campaign);
    made->setVendor(vendor);
    made->setCustomer(customer);
    made->setDate(QDate::currentDate());
    m_working = std::move(made);
    qCDebug(lcPos) << "new sale, as order" << id;
    return true;
}

quint32 POSSale::orderId() const
{
    return m_working ? m_working->getId() : 0;
}

bool POSSale::addPLU(quint32 p_id)
{
    const PLU *plu = m_campaign.getPLU(p_id, TypeID::ById);
    if (!m_working || !plu)
        return false;
    const OrderItem line(plu, 1, &m_campaign);
    m_working->addItem(&line);
    return true;
}

bool POSSale::addService(quint32 p_id)
{
    const Service *service = m_campaign.getService(p_id, TypeID::ById);
    if (!m_working || !service)
        return false;
    const OrderItem line(service, 1, &m_campaign);
    m_working->addItem(&line);
    return true;
}

bool POSSale::applyDiscount(quint32 p_id)
{
    const Discount *discount = m_campaign.getDiscount(p_id, TypeID::ById);
    return m_working && discount && m_working->addDiscount(discount, QString());
}

bool POSSale::removeLine(int p_row)
{
    return m_working && p_row >= 0 && m_working->removeItem(uint(p_row));
}

bool POSSale::setQuantity(int p_row, int p_quantity)
{
    OrderItem *line = m_working && p_row >= 0 ? m_working->itemAt(uint(p_row)) : nullptr;
    if (!line)
        return false;
    line->setQuantity(Quantity(p_quantity));
    return true;
}

bool POSSale::overridePrice(int p_row, const Amount &p_price)
{
    OrderItem *line = m_working && p_row >= 0 ? m_working->itemAt(uint(p_row)) : nullptr;
    if (!line)
        return false;
    line->addPriceOverride(p_price);
    return true;
}

POSSale::Finish POSSale::finish(const Amount &p_payment, const PaymentMode *p_mode)
{
    m_error.clear();
    if (!m_working)
        return Finish::StoreFailed;
    // The order dialog takes no order without a line either; nothing is stored that a
    // till could leave behind.
    if (m_working->getNumberOfItems() == 0) {
        m_error = Text::tr("This sale holds no item: there is nothing to store.");
        return Finish::Empty;
    }
    const bool paying = p_payment > Amount();
    if (paying && !p_mode) {
        m_error = Text::tr("There is no active payment mode in the campaign.");
        return Finish::NoPaymentMode;
    }
    quint32 storedId = 0;
    bool added = false;
    bool refused = false;
    QString refusal;
    {
        ChangeNoticePause pause(m_campaign);
        const StorageWatch watch(m_campaign);
        // A try that stopped midway left its order in the campaign: the sale goes there,
        // so that it is never stored twice. Otherwise the order comes with its lines, in
        // one change: no other program ever meets it half made.
        Order *stored = m_unfinishedId ? m_campaign.getOrder(m_unfinishedId, TypeID::ById) : nullptr;
        added = !stored;
        if (stored) {
            stored->takeEntriesOf(*m_working);
            stored->save();
        } else {
            stored = m_campaign.addCompleteOrder(*m_working);
        }
        if (!stored) {
            m_unfinishedId = 0;
            m_error = refusalText(watch.refused() ? watch.refusal()
                                                  : Text::tr("the campaign could not make a new order."));
            return Finish::StoreFailed;
        }
        storedId = stored->getId();
        m_unfinishedId = storedId;
        refused = watch.refused();
        refusal = watch.refusal();
        if (!refused) {
            m_campaign.recalculateOrderAmounts();
            pause.resume();
            if (added)
                m_campaign.sendSignal_objectAdded(ObjectType::Order);
            else
                m_campaign.sendSignal_objectModified(ObjectType::Order);
        }
    }
    if (refused) {
        // The order the lists were not told of stays: they are told now.
        if (!takeOut(storedId) && added)
            m_campaign.sendSignal_objectAdded(ObjectType::Order);
        m_error = refusalText(refusal);
        return Finish::StoreFailed;
    }
    qCDebug(lcPos) << "sale stored as order" << storedId;
    if (paying) {
        const StorageWatch watch(m_campaign);
        const Order *stored = m_campaign.getOrder(storedId, TypeID::ById);
        if (!stored
            || !m_campaign.addPayment(stored->getCustomer(), p_mode, p_payment, QDate::currentDate(),
                                      Text::tr("Payment for order %1").arg(stored->getFormattedId()))) {
            const QString paymentRefusal =
                watch.refused() ? watch.refusal() : Text::tr("the payment of the sale could not be recorded.");
            // A sale is stored whole or not at all: its order goes again.
            takeOut(storedId);
            m_error = refusalText(paymentRefusal);
            return Finish::PaymentRefused;
        }
    }
    m_unfinishedId = 0;
    m_storedId = storedId;
    return Finish::Stored;
}

bool POSSale::takeOut(quint32 p_id)
{
    const StorageWatch watch(m_campaign);
    Order *stored = m_campaign.getOrder(p_id, TypeID::ById);
    if (stored && stored->getNumberOfItems() > 0) {
        ChangeNoticePause pause(m_campaign);
        stored->removeAllItems();
        stored->save();
        m_campaign.recalculateOrderAmounts();
    }
    if (!stored || m_campaign.removeOrder(p_id, TypeID::ById)) {
        m_unfinishedId = 0;
        return true;
    }
    qCWarning(lcPos) << "the order" << p_id << "of an unfinished sale could not be taken out of the campaign";
    m_unfinishedId = p_id;
    return false;
}

QString POSSale::refusalText(const QString &p_refusal) const
{
    const Order *left = m_unfinishedId ? m_campaign.getOrder(m_unfinishedId, TypeID::ById) : nullptr;
    if (!left)
        return StoreCheck::refusalText(p_refusal);
    return Text::tr("The change could not be stored:\n%1\n\nIts order %2 could not be taken out of the campaign "
                    "again: the next Done finishes the sale in that order, and closing the till removes it. The "
                    "sale is still here as it was rung up.")
        .arg(p_refusal.isEmpty() ? Text::tr("the campaign's storage gave no reason.") : p_refusal,
             left->getFormattedId());
}

bool POSSale::drop()
{
    m_error.clear();
    m_working.reset();
    if (!m_unfinishedId)
        return true;
    const StorageWatch watch(m_campaign);
    const Order *left = m_campaign.getOrder(m_unfinishedId, TypeID::ById);
    const QString name = left ? left->getFormattedId() : QString::number(m_unfinishedId);
    if (takeOut(m_unfinishedId))
        return true;
    m_error = Text::tr("The order %1 of the unfinished sale could not be removed from the campaign:\n%2")
                  .arg(name, watch.refused() ? watch.refusal() : Text::tr("the campaign's storage gave no reason."));
    return false;
}
