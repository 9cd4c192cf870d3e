#pragma once
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/operationfigures.h"
#include "campaign/quantity.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"

#include <QDate>
#include <algorithm>

// The figures as each object's own walk of the campaign's lists gives them: the way the
// core computed them, one walk per object, before one walk served every object. Tests
// compare what the campaign serves with these, after any change.
namespace KelvorTest::Oracle {

using namespace KELVOR;

/** Calls p_visit(order) for every order of the first series dated within the window. */
template <class Visit>
void eachOrder(const Campaign &p_campaign, const QDate &p_from, const QDate &p_to, Visit p_visit)
{
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i) {
        const Order *order = p_campaign.getOrder(i);
        if (isWithinDates(order->getDate(), p_from, p_to))
            p_visit(*order);
    }
}

template <class Visit>
void eachOrder(const Campaign &p_campaign, Visit p_visit)
{
    eachOrder(p_campaign, QDate(), QDate(), p_visit);
}

inline OperationFigures::ProductFigures product(const Campaign &p_campaign, quint32 p_id)
{
    OperationFigures::ProductFigures walk;
    eachOrder(p_campaign, [&](const Order &p_order) {
        for (uint j = 0; j < p_order.getNumberOfItems(); ++j) {
            const OrderItem *item = p_order.itemAt(j);
            const Quantity quantity = item->getQuantityOfProducts(p_id);
            walk.sold += quantity;
            if (p_order.isDelivered())
                walk.delivered += quantity;
            if (item->isProduct() && item->getProductId() == p_id) {
                walk.soldAsProduct += item->getQuantity();
                walk.revenues += item->getAmount();
            }
        }
    });
    for (unsigned int i = 0; i < p_campaign.getNumberOfDeliveries(); ++i) {
        const Delivery *delivery = p_campaign.getDelivery(i);
        for (uint j = 0; j < delivery->getNumberOfItems(); ++j) {
            const DeliveryItem *item = delivery->getItem(j);
            if (item->getProductId() != p_id)
                continue;
            walk.ordered += item->getQuantity();
            if (delivery->isDelivered())
                walk.received += item->getQuantity();
            walk.deliveryCosts += item->getAmount();
        }
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfStockAdjustments(); ++i) {
        const StockAdjustment *adjustment = p_campaign.getStockAdjustment(i);
        if (adjustment->getProductId() == p_id)
            walk.adjustments += adjustment->getAdjustmentQuantity();
    }
    return walk;
}

/** The rounded quantities of the PLU's lines, returns counting negatively, in all orders
 *  and in the delivered ones, and their amounts. */
inline OperationFigures::PLUFigures plu(const Campaign &p_campaign, quint32 p_id)
{
    OperationFigures::PLUFigures walk;
    eachOrder(p_campaign, [&](const Order &p_order) {
        for (uint j = 0; j < p_order.getNumberOfItems(); ++j) {
            const OrderItem *item = p_order.itemAt(j);
            if (!item->isPLU() || item->getPLUId() != p_id)
                continue;
            walk.sold += item->getQuantity().roundToInt();
            if (p_order.isDelivered())
                walk.delivered += item->getQuantity().roundToInt();
            walk.revenues += item->getAmount();
        }
    });
    return walk;
}

/** The units (signed, then at least 0) and revenues of the service's lines in the window. */
inline std::pair<uint, Amount> service(const Campaign &p_campaign, quint32 p_id, const QDate &p_from,
                                       const QDate &p_to)
{
    qint64 units = 0;
    Amount revenues;
    eachOrder(p_campaign, p_from, p_to, [&](const Order &p_order) {
        for (uint j = 0; j < p_order.getNumberOfItems(); ++j) {
            const OrderItem *item = p_order.itemAt(j);
            if (item->isService() && item->getServiceId() == p_id) {
                units += item->getQuantity().roundToInt();
                revenues += item->getAmount();
            }
        }
    });
    return {uint(std::max<qint64>(units, 0)), revenues};
}

/** Each line counts each of its taxes once, at the rate it froze, while the campaign has
 *  the tax; each order's share of the tax is rounded once to the currency. */
inline Amount taxCollected(const Campaign &p_campaign, quint32 p_taxId)
{
    Amount total;
    const Tax *tax = p_campaign.getTax(p_taxId, TypeID::ById);
    if (!tax)
        return total;
    // Each order charges the tax rounded once to the currency: that is what it collects.
    eachOrder(p_campaign, [&](const Order &p_order) { total += p_order.getTaxAmount(tax); });
    return total;
}

/** The rounded PLU units of the lines of the vendor's orders, or of every line of a PLU
 *  the campaign has (p_vendorId 0). */
inline int netPLUs(const Campaign &p_campaign, quint32 p_vendorId)
{
    int units = 0;
    eachOrder(p_campaign, [&](const Order &p_order) {
        if (p_vendorId != 0 && p_order.getVendorId() != p_vendorId)
            return;
        for (uint j = 0; j < p_order.getNumberOfItems(); ++j) {
            const OrderItem *item = p_order.itemAt(j);
            if (item->isPLU() && (p_vendorId != 0 || p_campaign.getPLU(item->getPLUId(), TypeID::ById)))
                units += item->getQuantity().roundToInt();
        }
    });
    return units;
}

struct PersonWalk
{
    Amount amount;
    Amount taxes;
    /** Each order's amount with taxes, as the order rounds it. */
    Amount amountWithTaxes;
    Amount costs;
    Amount paid;
    Amount donations;
    uint orders = 0;
    uint payments = 0;
    uint donationCount = 0;
};

/** The sums of a customer's (p_vendor false) or a vendor's orders, and a customer's
 *  payments and donations. */
inline PersonWalk person(const Campaign &p_campaign, quint32 p_id, bool p_vendor)
{
    PersonWalk walk;
    eachOrder(p_campaign, [&](const Order &p_order) {
        if ((p_vendor ? p_order.getVendorId() : p_order.getCustomerId()) != p_id)
            return;
        walk.amount += p_order.getAmount();
        walk.taxes += p_order.getTotalTaxes();
        walk.amountWithTaxes += p_order.getAmountWithTaxes();
        walk.costs += p_order.getCosts();
        ++walk.orders;
    });
    if (p_vendor)
        return walk;
    for (unsigned int i = 0; i < p_campaign.getNumberOfPayments(); ++i) {
        const Payment *payment = p_campaign.getPayment(i);
        if (payment->getCustomerId() == p_id) {
            walk.paid += payment->getAmount();
            ++walk.payments;
        }
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfDonations(); ++i) {
        const Donation *donation = p_campaign.getDonation(i);
        if (donation->isCustomer() && donation->getCustomerId() == p_id) {
            walk.donations += donation->getAmount();
            ++walk.donationCount;
        }
    }
    return walk;
}

/** The summed figures of the campaign's income statement over the window. */
struct Totals
{
    Amount grossSales;
    Amount salesTax;
    Amount amountPaid;
    Amount donations;
    Amount cashAdjustments;
    Amount paidDeliveries;
    Amount allDeliveries;
    Amount expenses[4];
};

inline Totals totals(const Campaign &p_campaign, const QDate &p_from, const QDate &p_to)
{
    Totals sums;
    eachOrder(p_campaign, p_from, p_to, [&](const Order &p_order) {
        sums.grossSales += p_order.getAmountWithTaxes();
        sums.salesTax += p_order.getTotalTaxes();
    });
    for (unsigned int i = 0; i < p_campaign.getNumberOfPayments(); ++i) {
        const Payment *payment = p_campaign.getPayment(i);
        if (isWithinDates(payment->getDate(), p_from, p_to))
            sums.amountPaid += payment->getAmount();
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfDonations(); ++i) {
        const Donation *donation = p_campaign.getDonation(i);
        if (isWithinDates(donation->getDate(), p_from, p_to))
            sums.donations += donation->getAmount();
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfCashAdjustments(); ++i) {
        const CashAdjustment *adjustment = p_campaign.getCashAdjustment(i);
        if (isWithinDates(adjustment->getDate(), p_from, p_to))
            sums.cashAdjustments += adjustment->getAmount();
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfDeliveries(); ++i) {
        const Delivery *delivery = p_campaign.getDelivery(i);
        if (!isWithinDates(delivery->getDate(), p_from, p_to))
            continue;
        sums.allDeliveries += delivery->getAmount();
        if (delivery->isPaid())
            sums.paidDeliveries += delivery->getAmount();
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfExpenses(); ++i) {
        const Expense *expense = p_campaign.getExpense(i);
        const int type = int(expense->getType());
        if (type >= 0 && type < 4 && isWithinDates(expense->getDate(), p_from, p_to))
            sums.expenses[type] += expense->getAmount();
    }
    return sums;
}

} // namespace KelvorTest::Oracle
