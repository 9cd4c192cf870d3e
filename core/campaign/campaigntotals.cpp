// The campaign facade: money totals.
#include "campaign/campaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/campaignstats.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/message.h"
#include "campaign/objectclasses.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/salesfigures.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/moneymovement.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"
#include "storage/databasedatacontainer.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "storage/localdbmanager.h"
#include "storage/webinterface.h"
#include "network/networkdatacontainer.h"
#include "network/sharingprotocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QTime>

namespace KELVOR {

namespace {

// Sums value(object) over the objects of the type that admit(object) lets through, in
// list order.
template <class T, class Value, class Admit>
Amount sumObjects(const Campaign &p_campaign, ObjectType p_type, Value p_value, Admit p_admit)
{
    Amount total;
    const unsigned int count = p_campaign.getNumberOfObjects(p_type);
    for (unsigned int i = 0; i < count; ++i) {
        const T &object = *static_cast<const T *>(p_campaign.getObject(p_type, i, TypeID::ByPosition));
        if (p_admit(object))
            total += p_value(object);
    }
    return total;
}

// The sum of a dated kind of object within the window.
template <class T, class Value>
Amount sumDated(const Campaign &p_campaign, ObjectType p_type, const QDate &p_from,
                const QDate &p_to, Value p_value)
{
    return sumObjects<T>(p_campaign, p_type, p_value, [&](const T &p_object) {
        return isWithinDates(p_object.getDate(), p_from, p_to);
    });
}

bool isWholeCampaign(const QDate &p_from, const QDate &p_to, bool p_forceRecalculate)
{
    return !p_forceRecalculate && !p_from.isValid() && !p_to.isValid();
}

// Numerator over denominator in percent; 0 when the denominator is 0.
float percentOf(const Amount &p_numerator, const Amount &p_denominator)
{
    const float denominator = p_denominator.toFloat();
    if (denominator == 0.0f)
        return 0.0f;
    return float(p_numerator.toFloat() / denominator * 100.0);
}

} // namespace

Amount Campaign::getTotalGrossSales(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.grossSales;
    return sumDated<Order>(*this, ObjectType::Order, p_from, p_to,
                           [](const Order &p_order) { return p_order.getAmountWithTaxes(); });
}

Amount Campaign::getTotalSalesTax(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.salesTax;
    return sumDated<Order>(*this, ObjectType::Order, p_from, p_to,
                           [](const Order &p_order) { return p_order.getTotalTaxes(); });
}

Amount Campaign::getTotalDonations(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.donations;
    return sumDated<Donation>(*this, ObjectType::Donation, p_from, p_to,
                              [](const Donation &p_donation) { return p_donation.getAmount(); });
}

Amount Campaign::getTotalAmountPaid(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.amountPaid;
    return sumDated<Payment>(*this, ObjectType::Payment, p_from, p_to,
                             [](const Payment &p_payment) { return p_payment.getAmount(); });
}

Amount Campaign::getTotalCashAdjustments(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.cashAdjustments;
    return sumDated<CashAdjustment>(*this, ObjectType::CashAdjustment, p_from, p_to,
                                    [](const CashAdjustment &p_adjustment) { return p_adjustment.getAmount(); });
}

Amount Campaign::getTotalDeliveryCosts(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.deliveryCosts;
    return sumObjects<Delivery>(
        *this, ObjectType::Delivery, [](const Delivery &p_delivery) { return p_delivery.getAmount(); },
        [&](const Delivery &p_delivery) {
            return p_delivery.isPaid() && isWithinDates(p_delivery.getDate(), p_from, p_to);
        });
}

Amount Campaign::getTotalServicesCosts(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.servicesCosts;
    return sumObjects<Service>(
        *this, ObjectType::Service,
        [&](const Service &p_service) { return p_service.getTotalCosts(p_from, p_to); },
        [](const Service &) { return true; });
}

Amount Campaign::getActualStockValue(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return m_totals.actualStockValue;
    return stockTotals().actualValue;
}

Amount Campaign::getExpectedStockValue(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return m_totals.expectedStockValue;
    return stockTotals().expectedValue;
}

Amount Campaign::getTotalExpectedDeliveryCosts(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return m_totals.expectedDeliveryCosts;
    return expectedDeliveryCostsOf(stockTotals());
}

Amount Campaign::getTotalAmountDue(QDate p_from, QDate p_to) const
{
    return getTotalGrossSales(p_from, p_to) - getTotalAmountPaid(p_from, p_to);
}

float Campaign::getPercentagePaid(QDate p_from, QDate p_to) const
{
    return percentOf(getTotalAmountPaid(p_from, p_to), getTotalGrossSales(p_from, p_to));
}

Amount Campaign::getTotalRevenue(QDate p_from, QDate p_to) const
{
    const Amount due = getTotalAmountDue(p_from, p_to);
    const Amount tax = getTotalSalesTax(p_from, p_to);
    const Amount donations = getTotalDonations(p_from, p_to);
    const Amount gross = getTotalGrossSales(p_from, p_to);
    return (gross + donations) - (tax + due);
}

Amount Campaign::getCostOfGoodsSold(QDate p_from, QDate p_to) const
{
    return getTotalDeliveryCosts(p_from, p_to) + getTotalServicesCosts(p_from, p_to);
}

Amount Campaign::getGrossProfit(QDate p_from, QDate p_to) const
{
    return getTotalRevenue(p_from, p_to) - getCostOfGoodsSold(p_from, p_to);
}

float Campaign::getGrossMargin(QDate p_from, QDate p_to) const
{
    return percentOf(getGrossProfit(p_from, p_to), getTotalRevenue(p_from, p_to));
}

Amount Campaign::getTotalOperatingExpenses(QDate p_from, QDate p_to) const
{
    return ((getExpensesOfType(ExpenseType::SellingGeneralAdministrative, p_from, p_to)
             + getExpensesOfType(ExpenseType::ResearchDevelopment, p_from, p_to))
            + getExpensesOfType(ExpenseType::Extraordinary, p_from, p_to))
        + getExpensesOfType(ExpenseType::Other, p_from, p_to);
}

Amount Campaign::getOperatingIncome(QDate p_from, QDate p_to) const
{
    return (getGrossProfit(p_from, p_to) + getTotalCashAdjustments(p_from, p_to))
        - getTotalOperatingExpenses(p_from, p_to);
}

float Campaign::getOperatingMargin(QDate p_from, QDate p_to) const
{
    return percentOf(getOperatingIncome(p_from, p_to), getTotalRevenue(p_from, p_to));
}

Amount Campaign::getTotalExpectedRevenue() const
{
    return (getTotalGrossSales() + getTotalDonations()) - getTotalSalesTax();
}

Amount Campaign::getExpectedCostOfGoodsSold() const
{
    return getTotalExpectedDeliveryCosts() + getTotalServicesCosts();
}

Amount Campaign::getExpectedGrossProfit() const
{
    return getTotalExpectedRevenue() - getExpectedCostOfGoodsSold();
}

float Campaign::getExpectedGrossMargin() const
{
    return percentOf(getExpectedGrossProfit(), getTotalExpectedRevenue());
}

Amount Campaign::getExpectedOperatingIncome() const
{
    return (getExpectedGrossProfit() + getTotalCashAdjustments()) - getTotalOperatingExpenses();
}

float Campaign::getExpectedOperatingMargin() const
{
    return percentOf(getExpectedOperatingIncome(), getTotalExpectedRevenue());
}

Campaign::StockTotals Campaign::stockTotals() const
{
    StockTotals totals;
    if (!m_container)
        return totals;
    // One walk of the orders, deliveries and adjustments serves every product.
    const Product::StockFlowsById flows = Product::stockFlowsOf(*this);
    for (unsigned int i = 0; i < getNumberOfProducts(); ++i) {
        const Product *product = getProduct(i);
        const Product::StockFlows &own = flows.value(product->getId());
        totals.actualValue += product->actualStockValueOf(own);
        totals.expectedValue += product->expectedStockValueOf(own);
        totals.expectedRequiredValue += product->expectedRequiredStockValueOf(own);
    }
    return totals;
}

void Campaign::recalculateAmounts()
{
    m_totals.cashAdjustments = getTotalCashAdjustments(QDate(), QDate(), true);
    m_totals.vendorPay = getTotalVendorPay(true);
    for (size_t type = 0; type < m_totals.expenses.size(); ++type)
        m_totals.expenses[type] = getExpensesOfType(ExpenseType(type), QDate(), QDate(), true);
    const StockTotals stock = stockTotals();
    m_totals.expectedDeliveryCosts = expectedDeliveryCostsOf(stock);
    m_totals.deliveryCosts = getTotalDeliveryCosts(QDate(), QDate(), true);
    m_totals.servicesCosts = getTotalServicesCosts(QDate(), QDate(), true);
    m_totals.grossSales = getTotalGrossSales(QDate(), QDate(), true);
    m_totals.donations = getTotalDonations(QDate(), QDate(), true);
    m_totals.salesTax = getTotalSalesTax(QDate(), QDate(), true);
    m_totals.amountPaid = getTotalAmountPaid(QDate(), QDate(), true);
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

void Campaign::recalculateOrderAmounts()
{
    m_totals.vendorPay = getTotalVendorPay(true);
    m_totals.servicesCosts = getTotalServicesCosts(QDate(), QDate(), true);
    m_totals.grossSales = getTotalGrossSales(QDate(), QDate(), true);
    m_totals.salesTax = getTotalSalesTax(QDate(), QDate(), true);
    const StockTotals stock = stockTotals();
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

void Campaign::recalculateDeliveryAmounts()
{
    const StockTotals stock = stockTotals();
    m_totals.expectedDeliveryCosts = expectedDeliveryCostsOf(stock);
    m_totals.deliveryCosts = getTotalDeliveryCosts(QDate(), QDate(), true);
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

void Campaign::recalculatePaymentsAmounts()
{
    m_totals.amountPaid = getTotalAmountPaid(QDate(), QDate(), true);
}

Amount Campaign::expectedDeliveryCostsOf(const StockTotals &p_stock) const
{
    return sumObjects<Delivery>(
               *this, ObjectType::Delivery,
               [](const Delivery &p_delivery) { return p_delivery.getAmount(); },
               [](const Delivery &) { return true; })
        + p_stock.expectedRequiredValue;
}

CampaignStats *Campaign::getStats() const
{
    return m_stats.get();
}

} // namespace KELVOR
