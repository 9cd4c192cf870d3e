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
    m_orderId = 0;
    m_started.reset();
    m_error.clear();
    const Vendor *vendor = m_campaign.getVendor(m_vendorId, TypeID::ById);
    const Customer *customer = m_campaign.getCustomer(0, TypeID::ByPosition);
    if (!vendor || !customer)
        return false;
    const StorageWatch watch(m_campaign);
    Order *made = m_campaign.addOrder(QString());
    if (!made) {
        if (watch.refused())
            m_error = watch.refusal();
        return false;
    }
    made->setVendor(vendor);
    made->setCustomer(customer);
    made->setDate(QDate::currentDate());
    m_orderId = made->getId();
    m_started = std::make_unique<Order>(*made);
    qCDebug(lcPos) << "working order" << m_orderId;
    return true;
}

Order *POSSale::order() const
{
    return m_orderId ? m_campaign.getOrder(m_orderId, TypeID::ById) : nullptr;
}

bool POSSale::addPLU(quint32 p_id)
{
    Order *current = order();
    const PLU *plu = m_campaign.getPLU(p_id, TypeID::ById);
    if (!current || !plu)
        return false;
    const OrderItem line(plu, 1, &m_campaign);
    current->addItem(&line);
    return true;
}

bool POSSale::addService(quint32 p_id)
{
    Order *current = order();
    const Service *service = m_campaign.getService(p_id, TypeID::ById);
    if (!current || !service)
        return false;
    const OrderItem line(service, 1, &m_campaign);
    current->addItem(&line);
    return true;
}

bool POSSale::applyDiscount(quint32 p_id)
{
    Order *current = order();
    const Discount *discount = m_campaign.getDiscount(p_id, TypeID::ById);
    return current && discount && current->addDiscount(discount, QString());
}

bool POSSale::removeLine(int p_row)
{
    Order *current = order();
    return current && p_row >= 0 && current->removeItem(uint(p_row));
}

bool POSSale::setQuantity(int p_row, int p_quantity)
{
    Order *current = order();
    OrderItem *line = current && p_row >= 0 ? current->itemAt(uint(p_row)) : nullptr;
    if (!line)
        return false;
    line->setQuantity(Quantity(p_quantity));
    return true;
}

bool POSSale::overridePrice(int p_row, const Amount &p_price)
{
    Order *current = order();
    OrderItem *line = current && p_row >= 0 ? current->itemAt(uint(p_row)) : nullptr;
    if (!line)
        return false;
    line->addPriceOverride(p_price);
    return true;
}

POSSale::Finish POSSale::finish(const Amount &p_payment, const PaymentMode *p_mode)
{
    m_error.clear();
    Order *current = order();
    if (!current) {
        m_error = Text::tr("The order of this sale is no longer in the campaign.");
        return Finish::Gone;
    }
    const bool paying = p_payment > Amount();
    if (paying && !p_mode) {
        m_error = Text::tr("There is no active payment mode in the campaign.");
        return Finish::NoPaymentMode;
    }
    {
        ChangeNoticePause pause(m_campaign);
        // The sale on screen is the working order itself: a refused sale stays as it is
        // rung up, for another try.
        const StorageWatch watch(m_campaign);
        current->save();
        if (watch.refused()) {
            m_error = StoreCheck::refusalText(watch.refusal());
            return Finish::StoreFailed;
        }
        m_campaign.recalculateOrderAmounts();
        m_campaign.sendSignal_objectModified(ObjectType::Order);
    }
    qCDebug(lcPos) << "sale stored as order" << m_orderId;
    if (!paying)
        return Finish::Stored;
    const StorageWatch watch(m_campaign);
    if (m_campaign.addPayment(current->getCustomer(), p_mode, p_payment, QDate::currentDate(),
                              Text::tr("Payment for order %1").arg(current->getFormattedId())))
        return Finish::Stored;
    const QString refusal = watch.refused() ? watch.refusal() : Text::tr("the payment of the sale could not be recorded.");
    // A sale is stored whole or not at all: the order goes back to what it was.
    if (storeAsStarted(*current)) {
        m_error = StoreCheck::refusalText(refusal);
        return Finish::PaymentRefused;
    }
    m_error = Text::tr("The sale was stored as order %1, but its payment was refused:\n%2\n\nThe order could not be taken "
                       "back either. Record its payment of %3 on the Payments page.")
                  .arg(current->getFormattedId(), refusal, m_campaign.formatCurrency(p_payment));
    return Finish::StoredUnpaid;
}

bool POSSale::storeAsStarted(Order &p_order)
{
    if (!m_started)
        return false;
    const Order sold(p_order);
    const StorageWatch watch(m_campaign);
    ChangeNoticePause pause(m_campaign);
    p_order = *m_started;
    p_order.save();
    const bool stored = !watch.refused();
    // The sale stays on screen, to be finished again.
    p_order = sold;
    m_campaign.recalculateOrderAmounts();
    m_campaign.sendSignal_objectModified(ObjectType::Order);
    return stored;
}

bool POSSale::drop()
{
    m_error.clear();
    const StorageWatch watch(m_campaign);
    if (m_orderId && order() && !m_campaign.removeOrder(m_orderId, TypeID::ById) && watch.refused())
        m_error = watch.refusal();
    m_orderId = 0;
    return m_error.isEmpty();
}
