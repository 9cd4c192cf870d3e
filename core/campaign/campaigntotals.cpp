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
#include "campaign/operationfigures.h"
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

// A default QDate is invalid and stands for an open end. One valid date is enough to make the
// request a window, and a forced request never counts as whole, so both go past the cache to the
// figures.
bool isWholeCampaign(const QDate &p_from, const QDate &p_to, bool p_forceRecalculate)
{
    return !p_forceRecalculate && !p_from.isValid() && !p_to.isValid();
}

// Numerator over denominator in percent; 0 when the denominator is 0.
float percentOf(const Amount &p_numerator, const Amount &p_denominator)
{
    // The zero test is made on the converted float, the same value that is then divided by. A
    // numerator of 25 over 200 gives 0.125, times 100 is 12.5.
    const float denominator = p_denominator.toFloat();
    if (denominator == 0.0f)
        return 0.0f;
    return float(p_numerator.toFloat() / denominator * 100.0);
}

} // namespace

// Every summed figure reads the operation figures, summed once for all objects and kept
// exact, of the whole campaign or of the window; the whole-campaign figure without a
// forced recalculation reads the cache that the recalculate operations write.

Amount Campaign::getTotalGrossSales(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(SummedTotals).grossSales;
    return getOperationFigures(p_from, p_to).grossSales();
}

Amount Campaign::getTotalSalesTax(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(SummedTotals).salesTax;
    return getOperationFigures(p_from, p_to).salesTax();
}

Amount Campaign::getTotalDonations(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(SummedTotals).donations;
    return getOperationFigures(p_from, p_to).donations();
}

Amount Campaign::getTotalAmountPaid(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(SummedTotals).amountPaid;
    return getOperationFigures(p_from, p_to).amountPaid();
}

Amount Campaign::getTotalCashAdjustments(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(SummedTotals).cashAdjustments;
    return getOperationFigures(p_from, p_to).cashAdjustments();
}

// Counts the paid deliveries amount only, whereas the expected delivery costs start from the
// amount of all deliveries in deliveriesAmount, so the two figures can differ for the same
// campaign.
Amount Campaign::getTotalDeliveryCosts(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(SummedTotals).deliveryCosts;
    return getOperationFigures(p_from, p_to).paidDeliveriesAmount();
}

// Service costs are not among the operation figures used here: each service works out its own for
// the window. They have a cache group of their own, so this walk is not run when only the summed
// totals are asked for.
Amount Campaign::getTotalServicesCosts(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(ServiceTotals).servicesCosts;
    Amount total;
    for (unsigned int i = 0; i < getNumberOfServices(); ++i)
        total += getService(i)->getTotalCosts(p_from, p_to);
    return total;
}

Amount Campaign::getExpensesOfType(ExpenseType p_type, QDate p_from, QDate p_to,
                                   bool p_forceRecalculate) const
{
    const int type = int(p_type);
    // Guards the index into the four expense slots; a value outside 0 to 3 yields a zero amount
    // instead of reading past them.
    if (type < 0 || type > 3)
        return Amount();
    // Slot 0 includes vendor pay and is refreshed with the PayTotals group, while slots 1 to 3
    // come with SummedTotals. Asking for the wrong group could return a slot that is out of date.
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return cachedTotals(type == 0 ? PayTotals : SummedTotals).expenses[size_t(type)];
    Amount total = getOperationFigures(p_from, p_to).expensesOfType(type);
    // The operation figures hold the expenses without vendor pay, so it is added here, just as
    // cachedTotals adds it to slot 0.
    if (p_type == ExpenseType::SellingGeneralAdministrative)
        total += getTotalVendorPay();
    return total;
}

// A vendor whose getPay returns null adds nothing. There is no date range, so the sum does not
// depend on a window.
Amount Campaign::getTotalVendorPay(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return cachedTotals(PayTotals).vendorPay;
    Amount total;
    for (unsigned int i = 0; i < getNumberOfVendors(); ++i) {
        if (const Pay *pay = getVendor(i)->getPay())
            total += pay->getTotalPay();
    }
    return total;
}

// A forced call walks all products through stockTotals, which works out the expected figures as
// well. Code that needs more than one of them should call stockTotals once, as computedTotals
// does.
Amount Campaign::getActualStockValue(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return cachedTotals(StockTotalsPending).actualStockValue;
    return stockTotals().actualValue;
}

Amount Campaign::getExpectedStockValue(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return cachedTotals(StockTotalsPending).expectedStockValue;
    return stockTotals().expectedValue;
}

Amount Campaign::getTotalExpectedDeliveryCosts(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return cachedTotals(StockTotalsPending).expectedDeliveryCosts;
    return expectedDeliveryCostsOf(stockTotals());
}

// Gross sales of 500 with 350 paid leave 150 due; the result is negative when more was paid than
// sold.
Amount Campaign::getTotalAmountDue(QDate p_from, QDate p_to) const
{
    return getTotalGrossSales(p_from, p_to) - getTotalAmountPaid(p_from, p_to);
}

float Campaign::getPercentagePaid(QDate p_from, QDate p_to) const
{
    return percentOf(getTotalAmountPaid(p_from, p_to), getTotalGrossSales(p_from, p_to));
}

// Since due is gross minus paid, this comes to paid + donations - tax. With gross 500, paid 350,
// donations 20 and tax 40, due is 150 and the revenue is 520 - 190 = 330. Only money received
// therefore counts here.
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

// Continuing with a revenue of 330, goods sold at a cost of 200 leave 130, and the gross margin
// below is 130 / 330, about 39.4 percent.
Amount Campaign::getGrossProfit(QDate p_from, QDate p_to) const
{
    return getTotalRevenue(p_from, p_to) - getCostOfGoodsSold(p_from, p_to);
}

float Campaign::getGrossMargin(QDate p_from, QDate p_to) const
{
    return percentOf(getGrossProfit(p_from, p_to), getTotalRevenue(p_from, p_to));
}

// Vendor pay is already inside the first of the four types, so adding getTotalVendorPay to this
// sum would count it twice.
Amount Campaign::getTotalOperatingExpenses(QDate p_from, QDate p_to) const
{
    return ((getExpensesOfType(ExpenseType::SellingGeneralAdministrative, p_from, p_to)
             + getExpensesOfType(ExpenseType::ResearchDevelopment, p_from, p_to))
            + getExpensesOfType(ExpenseType::Extraordinary, p_from, p_to))
        + getExpensesOfType(ExpenseType::Other, p_from, p_to);
}

// Cash adjustments enter only at this step, so they move the operating income and margin but leave
// gross profit and gross margin alone.
Amount Campaign::getOperatingIncome(QDate p_from, QDate p_to) const
{
    return (getGrossProfit(p_from, p_to) + getTotalCashAdjustments(p_from, p_to))
        - getTotalOperatingExpenses(p_from, p_to);
}

float Campaign::getOperatingMargin(QDate p_from, QDate p_to) const
{
    return percentOf(getOperatingIncome(p_from, p_to), getTotalRevenue(p_from, p_to));
}

// Unlike getTotalRevenue, the amount due is not taken off, so unpaid sales count as if they were
// paid. With gross 500, donations 20 and tax 40 this gives 480, against 330 when 150 is still due.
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

// Only the gross profit is the expected one; cash adjustments and operating expenses are the same
// whole-campaign figures the actual income uses.
Amount Campaign::getExpectedOperatingIncome() const
{
    return (getExpectedGrossProfit() + getTotalCashAdjustments()) - getTotalOperatingExpenses();
}

float Campaign::getExpectedOperatingMargin() const
{
    return percentOf(getExpectedOperatingIncome(), getTotalExpectedRevenue());
}

// Gets the three stock values in one walk of the products. The operation figures are fetched once
// before the loop and each product is given its own share by id, so a product does not have to
// gather them for each value.
Campaign::StockTotals Campaign::stockTotals() const
{
    StockTotals totals;
    const OperationFigures &figures = getOperationFigures();
    for (unsigned int i = 0; i < getNumberOfProducts(); ++i) {
        const Product *product = getProduct(i);
        const OperationFigures::ProductFigures &own = figures.product(product->getId());
        totals.actualValue += product->actualStockValueOf(own);
        totals.expectedValue += product->expectedStockValueOf(own);
        totals.expectedRequiredValue += product->expectedRequiredStockValueOf(own);
    }
    return totals;
}

// Takes the stock totals as an argument so that a caller that already has them does not walk the
// products a second time.
Amount Campaign::expectedDeliveryCostsOf(const StockTotals &p_stock) const
{
    return getOperationFigures().deliveriesAmount() + p_stock.expectedRequiredValue;
}

// Builds a complete set without writing to m_totals. Every getter called here is forced, since an
// unforced one would answer from the cache that this result is meant to replace.
Campaign::CachedTotals Campaign::computedTotals() const
{
    CachedTotals totals;
    totals.cashAdjustments = getTotalCashAdjustments(QDate(), QDate(), true);
    totals.vendorPay = getTotalVendorPay(true);
    const OperationFigures &figures = getOperationFigures();
    // Reads the figures directly instead of calling getExpensesOfType, which for type 0 would add
    // the cached vendor pay even when forced.
    for (size_t type = 0; type < totals.expenses.size(); ++type)
        totals.expenses[type] = figures.expensesOfType(int(type));
    // Type 0 holds the vendors' pay, the one just computed.
    totals.expenses[0] += totals.vendorPay;
    const StockTotals stock = stockTotals();
    totals.expectedDeliveryCosts = expectedDeliveryCostsOf(stock);
    totals.deliveryCosts = getTotalDeliveryCosts(QDate(), QDate(), true);
    totals.servicesCosts = getTotalServicesCosts(QDate(), QDate(), true);
    totals.grossSales = getTotalGrossSales(QDate(), QDate(), true);
    totals.donations = getTotalDonations(QDate(), QDate(), true);
    totals.salesTax = getTotalSalesTax(QDate(), QDate(), true);
    totals.amountPaid = getTotalAmountPaid(QDate(), QDate(), true);
    totals.actualStockValue = stock.actualValue;
    totals.expectedStockValue = stock.expectedValue;
    return totals;
}

// Remakes only those requested groups whose stamp differs from the current change count. If all
// stamps are 12 and the count is now 13, a request for SummedTotals refreshes that group alone,
// and the others stay at 12 until they are asked for. The reference is to the shared m_totals,
// whose values later calls may change, so copy what has to last.
const Campaign::CachedTotals &Campaign::cachedTotals(unsigned p_groups) const
{
    // Taken before the groups are made: a change that happens meanwhile makes them again.
    const quint64 count = getFiguresChangeCount();
    unsigned due = 0;
    for (std::size_t group = 0; group < TotalsGroupCount; ++group) {
        // Group n is bit 1 << n, so group 2 is bit 4. The group constants must match the stamp
        // positions in this way.
        const unsigned bit = 1u << group;
        if ((p_groups & bit) && m_totalsMadeAt[group] != count) {
            due |= bit;
            // Stamped before the work is done, so a nested request for the same group finds it
            // current and does not start over.
            m_totalsMadeAt[group] = count;
        }
    }
    if (due & SummedTotals)
        refreshSummedTotals();
    // Both fields are made together because slot 0 contains the vendor pay; refreshing one alone
    // would let them disagree.
    if (due & PayTotals) {
        m_totals.vendorPay = getTotalVendorPay(true);
        m_totals.expenses[0] = getOperationFigures().expensesOfType(0) + m_totals.vendorPay;
    }
    if (due & StockTotalsPending) {
        const StockTotals stock = stockTotals();
        m_totals.expectedDeliveryCosts = expectedDeliveryCostsOf(stock);
        m_totals.actualStockValue = stock.actualValue;
        m_totals.expectedStockValue = stock.expectedValue;
    }
    // The forced flag is needed: without it the call would come back here, find the group already
    // stamped and return the old value.
    if (due & ServiceTotals)
        m_totals.servicesCosts = getTotalServicesCosts(QDate(), QDate(), true);
    return m_totals;
}

void Campaign::refreshSummedTotals() const
{
    const OperationFigures &figures = getOperationFigures();
    m_totals.cashAdjustments = figures.cashAdjustments();
    m_totals.deliveryCosts = figures.paidDeliveriesAmount();
    m_totals.grossSales = figures.grossSales();
    m_totals.donations = figures.donations();
    m_totals.salesTax = figures.salesTax();
    m_totals.amountPaid = figures.amountPaid();
    // Starts at 1 because slot 0 also needs the vendor pay and belongs to the PayTotals group.
    for (size_t type = 1; type < m_totals.expenses.size(); ++type)
        m_totals.expenses[type] = figures.expensesOfType(int(type));
}

void Campaign::recalculateAmounts()
{
    // Read before the computing, so a change during it leaves the stamps behind the count and the
    // next cached read makes the groups again.
    const quint64 count = getFiguresChangeCount();
    m_totals = computedTotals();
    // Every field was just replaced, so all groups can be marked as current at once.
    m_totalsMadeAt.fill(count);
}

void Campaign::recalculateOrderAmounts()
{
    // Called for its effect, not its result: outdated groups are remade and stamped first. The
    // assignments below then overwrite single fields and leave the stamps as they are.
    cachedTotals();
    m_totals.vendorPay = getTotalVendorPay(true);
    m_totals.servicesCosts = getTotalServicesCosts(QDate(), QDate(), true);
    m_totals.grossSales = getTotalGrossSales(QDate(), QDate(), true);
    m_totals.salesTax = getTotalSalesTax(QDate(), QDate(), true);
    const StockTotals stock = stockTotals();
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

// One stock walk serves the expected delivery costs and both stock values, as all three depend on
// the products' figures.
void Campaign::recalculateDeliveryAmounts()
{
    cachedTotals();
    const StockTotals stock = stockTotals();
    m_totals.expectedDeliveryCosts = expectedDeliveryCostsOf(stock);
    m_totals.deliveryCosts = getTotalDeliveryCosts(QDate(), QDate(), true);
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

void Campaign::recalculatePaymentsAmounts()
{
    cachedTotals();
    // Forced, because an unforced call would only hand back the cached amount that this line is to
    // renew.
    m_totals.amountPaid = getTotalAmountPaid(QDate(), QDate(), true);
}

// The pointer is borrowed from m_stats, so callers must not delete it.
CampaignStats *Campaign::getStats() const
{
    return m_stats.get();
}

} // namespace KELVOR
