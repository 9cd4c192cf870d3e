#include "campaign/operationfigures.h"

#include "campaign/campaign.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"

#include <QVarLengthArray>
#include <algorithm>

namespace KELVOR {

namespace {

// Adds the value to the sum, or takes it off: exact on the counts, so that taking back what
// was added restores the sum whatever came in between.
template <class Value>
void addSigned(Value &p_sum, const Value &p_value, int p_sign)
{
    p_sum = Value::fromCount(p_sum.count() + p_sign * p_value.count());
}

} // namespace

OperationFigures::OperationFigures(const QDate &p_from, const QDate &p_to) : m_from(p_from), m_to(p_to) {}

bool OperationFigures::isWithinWindow(const QDate &p_date) const
{
    return isWithinDates(p_date, m_from, m_to);
}

void OperationFigures::add(const CampaignObject &p_object, int p_sign)
{
    switch (p_object.getObjectType()) {
    case ObjectType::Order:
        addOrder(static_cast<const Order &>(p_object), p_sign);
        return;
    case ObjectType::Delivery:
        addDelivery(static_cast<const Delivery &>(p_object), p_sign);
        return;
    case ObjectType::StockAdjustment: {
        const auto &adjustment = static_cast<const StockAdjustment &>(p_object);
        addSigned(m_products[adjustment.getProductId()].adjustments,
                  adjustment.getAdjustmentQuantity(), p_sign);
        return;
    }
    default:
        break;
    }
    const auto *movement = qobject_cast<const MoneyMovement *>(&p_object);
    if (!movement || !isWithinWindow(movement->getDate()))
        return;
    switch (p_object.getObjectType()) {
    case ObjectType::Payment:
        addSigned(m_amountPaid, movement->getAmount(), p_sign);
        return;
    case ObjectType::Donation:
        addSigned(m_donations, movement->getAmount(), p_sign);
        return;
    case ObjectType::CashAdjustment:
        addSigned(m_cashAdjustments, movement->getAmount(), p_sign);
        return;
    case ObjectType::Expense: {
        const int type = int(static_cast<const Expense *>(movement)->getType());
        if (type >= 0 && type < int(m_expenses.size()))
            addSigned(m_expenses[std::size_t(type)], movement->getAmount(), p_sign);
        return;
    }
    default:
        return;
    }
}

void OperationFigures::addOrder(const Order &p_order, int p_sign)
{
    if (!isWithinWindow(p_order.getDate()))
        return;
    const Campaign *campaign = p_order.getCampaign();
    const bool delivered = p_order.isDelivered();
    addSigned(m_grossSales, p_order.getAmountWithTaxes(), p_sign);
    addSigned(m_salesTax, p_order.getTotalTaxes(), p_sign);
    int netPLUs = 0;
    for (uint i = 0; i < p_order.getNumberOfItems(); ++i) {
        const OrderItem *item = p_order.getItem(i);
        const Amount amount = item->getAmount();
        if (item->isPLU()) {
            const quint32 pluId = item->getPLUId();
            const int quantity = item->getQuantity().roundToInt();
            PLUFigures &plu = m_plus[pluId];
            plu.sold += p_sign * quantity;
            if (delivered)
                plu.delivered += p_sign * quantity;
            addSigned(plu.revenues, amount, p_sign);
            m_pluLines[pluId] += p_sign;
            netPLUs += quantity;
            if (campaign && campaign->getPLU(pluId, TypeID::ById))
                m_catalogueSoldStock += p_sign * quantity;
        }
        if (item->isService()) {
            ServiceFigures &service = m_services[item->getServiceId()];
            service.units += p_sign * item->getQuantity().roundToInt();
            addSigned(service.revenues, amount, p_sign);
            m_serviceLines[item->getServiceId()] += p_sign;
        }
        if (item->isProduct()) {
            ProductFigures &product = m_products[item->getProductId()];
            addSigned(product.soldAsProduct, item->getQuantity(), p_sign);
            addSigned(product.revenues, amount, p_sign);
            m_productLines[item->getProductId()] += p_sign;
        }
        // The products whose quantity the line holds, each once: the content of its PLU, or
        // the product it sells, as OrderItem::getQuantityOfProducts sees them.
        QVarLengthArray<quint32, 8> products;
        if (item->isPLU()) {
            if (const PLU *sold = item->getPLU()) {
                for (uint k = 0; k < sold->getNumberOfItems(); ++k) {
                    const quint32 productId = sold->getItem(k)->getProductId();
                    if (!products.contains(productId))
                        products.append(productId);
                }
            }
        } else if (!item->isService() && item->isProduct()) {
            products.append(item->getProductId());
        }
        for (const quint32 productId : products) {
            const Quantity quantity = item->getQuantityOfProducts(productId);
            ProductFigures &product = m_products[productId];
            addSigned(product.sold, quantity, p_sign);
            if (delivered)
                addSigned(product.delivered, quantity, p_sign);
        }
        // A line counts each of its taxes once, as the order's tax amount of a tax does.
        const OrderItem::TaxRates &rates = item->getTaxRates();
        for (auto rate = rates.cbegin(); rate != rates.cend(); ++rate) {
            const quint32 taxId = rate->first;
            const auto sameTax = [taxId](const auto &p_entry) { return p_entry.first == taxId; };
            if (std::any_of(rates.cbegin(), rate, sameTax))
                continue;
            if (const Tax *tax = campaign ? campaign->getTax(taxId, TypeID::ById) : nullptr)
                m_taxCollected[taxId] += p_sign * item->getTaxAmount(tax).count();
        }
    }
    m_vendorNetPLUs[p_order.getVendorId()] += p_sign * netPLUs;
}

void OperationFigures::addDelivery(const Delivery &p_delivery, int p_sign)
{
    if (!isWithinWindow(p_delivery.getDate()))
        return;
    const Amount amount = p_delivery.getAmount();
    addSigned(m_deliveriesAmount, amount, p_sign);
    if (p_delivery.isPaid())
        addSigned(m_paidDeliveriesAmount, amount, p_sign);
    const bool received = p_delivery.isDelivered();
    for (uint i = 0; i < p_delivery.getNumberOfItems(); ++i) {
        const DeliveryItem *item = p_delivery.getItem(i);
        ProductFigures &product = m_products[item->getProductId()];
        addSigned(product.ordered, item->getQuantity(), p_sign);
        if (received)
            addSigned(product.received, item->getQuantity(), p_sign);
        addSigned(product.deliveryCosts, item->getAmount(), p_sign);
    }
}

const OperationFigures::ProductFigures &OperationFigures::product(quint32 p_productId) const
{
    static const ProductFigures none;
    const auto found = m_products.constFind(p_productId);
    return found == m_products.cend() ? none : *found;
}

const OperationFigures::PLUFigures &OperationFigures::plu(quint32 p_pluId) const
{
    static const PLUFigures none;
    const auto found = m_plus.constFind(p_pluId);
    return found == m_plus.cend() ? none : *found;
}

const OperationFigures::ServiceFigures &OperationFigures::service(quint32 p_serviceId) const
{
    static const ServiceFigures none;
    const auto found = m_services.constFind(p_serviceId);
    return found == m_services.cend() ? none : *found;
}

Amount OperationFigures::expensesOfType(int p_type) const
{
    return p_type >= 0 && p_type < int(m_expenses.size()) ? m_expenses[std::size_t(p_type)] : Amount();
}

} // namespace KELVOR
