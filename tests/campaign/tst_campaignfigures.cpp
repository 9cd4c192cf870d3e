/*
 * Checks the money totals, margins, stock values and statistics that a campaign derives from its
 * orders, payments, donations, deliveries and expenses. Each test builds a fresh in-memory fixture
 * with known people and prices, adds a few sales through sellAt(), and compares the results with
 * sums that can be done by hand. Totals can be read from a cache, over a window of dates, or by a
 * forced walk through the lists, and the tests hold these ways against each other. The statistics
 * tests add the rules for ties, for rounding and for empty lists.
 */
#include "support/operationscampaign.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/campaignstats.h"
#include "catalogue/delivery.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/pay.h"
#include "people/vendor.h"

#include <QTest>
#include <memory>

namespace CampaignTotalsTests {

using namespace KELVOR;
using KelvorTest::Operations;

namespace {

/** The file campaign of the operations fixture, with PLUs at fixed prices to sell. */
struct Figures : Operations
{
    Figures() : Operations(QStringLiteral("file")) {}

    /** A delivered order of one PLU at that price (taxed by the fixture's 10 % when asked)
     *  by the customer and vendor at those positions, dated p_date. */
    Order *sellAt(const Amount &p_price, const QDate &p_date = QDate::currentDate(), bool p_taxed = false,
                  unsigned int p_customer = 0, unsigned int p_vendor = 0)
    {
        // Every call makes a new PLU, so the first sale uses position 1, the second position 2 and
        // so on; position 0 is the fixture's own PLU. The statistics tests count on this order.
        PLU *item = campaign->addPLU(QStringLiteral("Item"), pluCat, p_price);
        // A null result means that the PLU or the order was refused, so callers wrap the call in
        // QVERIFY where they need the sale.
        Order *order = item ? campaign->addOrder() : nullptr;
        if (!order)
            return nullptr;
        if (p_taxed)
            item->addTax(tax);
        // A new order already belongs to the first customer and vendor; these calls move it to the
        // people asked for.
        order->setCustomer(campaign->getCustomer(p_customer));
        order->setVendor(campaign->getVendor(p_vendor));
        order->setDate(p_date);
        order->setStatus(DeliveryStatus::Delivered);
        order->addItem(item, 1);
        order->save();
        return order;
    }
};

} // namespace

class TestCampaignTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A full worked example. An order of 100 with 10 % tax grosses 110; the customer pays 60,
    // which leaves 50 due, and gives 5. Revenue is the money received less the tax, 60 + 5 - 10 =
    // 55, while the expected revenue counts the whole order, 110 + 5 - 10 = 105. Nothing was spent
    // on deliveries, so the gross profit equals the revenue and the margin is 100 %.
    void incomeStatementOfTheExample()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        QVERIFY(figures.sellAt(Amount(100), QDate::currentDate(), true));
        QVERIFY(figures.campaign->addPayment(figures.customer, figures.mode, Amount(60)));
        QVERIFY(figures.campaign->addDonation(Amount(5), figures.customer, figures.mode));
        Campaign &campaign = *figures.campaign;
        campaign.recalculateAmounts();

        QCOMPARE(campaign.getTotalGrossSales(), Amount(110));
        QCOMPARE(campaign.getTotalSalesTax(), Amount(10));
        QCOMPARE(campaign.getTotalAmountDue(), Amount(50));
        QCOMPARE(campaign.getTotalRevenue(), Amount(55));
        // 60 of 110 is 54.5454... %, which a float cannot hold exactly, hence the tolerance.
        QVERIFY(qAbs(campaign.getPercentagePaid() - 54.5454f) < 0.001f);
        QCOMPARE(campaign.getGrossProfit(), Amount(55));
        QCOMPARE(campaign.getGrossMargin(), 100.0f);
        QCOMPARE(campaign.getTotalExpectedRevenue(), Amount(105));
        // The same figures over a window that holds everything walk the lists.
        const QDate today = QDate::currentDate();
        QCOMPARE(campaign.getTotalRevenue(today, today), Amount(55));
    }

    // With nothing sold, each ratio would divide by zero. The percentages must come back as 0 and
    // not as NaN or infinity.
    void emptyCampaignGivesZeros()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        const Campaign &campaign = *figures.campaign;
        QCOMPARE(campaign.getTotalGrossSales(QDate(), QDate(), true), Amount());
        QCOMPARE(campaign.getTotalRevenue(), Amount());
        QCOMPARE(campaign.getActualStockValue(true), Amount());
        QCOMPARE(campaign.getPercentagePaid(), 0.0f);
        QCOMPARE(campaign.getGrossMargin(), 0.0f);
        QCOMPARE(campaign.getOperatingMargin(), 0.0f);
        QCOMPARE(campaign.getExpectedGrossMargin(), 0.0f);
        QCOMPARE(campaign.getExpectedOperatingMargin(), 0.0f);
    }

    // The three amounts are powers of ten, so the sum tells which orders were counted: 11 means
    // yesterday and today, 110 means today and tomorrow.
    void windowsAreInclusive_data()
    {
        // The value 99 stands for a missing bound; the other values are added to today's date.
        QTest::addColumn<int>("from"); // days from today; 99: open
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("gross"); // of orders of 1, 10 and 100 dated yesterday, today, tomorrow
        QTest::newRow("open on both sides, forced") << 99 << 99 << 111;
        QTest::newRow("exactly today") << 0 << 0 << 10;
        QTest::newRow("from today on") << 0 << 99 << 110;
        QTest::newRow("up to today") << 99 << 0 << 11;
        QTest::newRow("from yesterday to tomorrow") << -1 << 1 << 111;
        QTest::newRow("the day after tomorrow") << 2 << 2 << 0;
    }

    void windowsAreInclusive()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, gross);
        Figures figures;
        QVERIFY(figures.isComplete());
        const QDate today = QDate::currentDate();
        QVERIFY(figures.sellAt(Amount(1), today.addDays(-1)));
        QVERIFY(figures.sellAt(Amount(10), today));
        QVERIFY(figures.sellAt(Amount(100), today.addDays(1)));
        // An open side is passed as a null QDate, which the totals take as no limit on that side.
        const auto day = [today](int p_offset) { return p_offset == 99 ? QDate() : today.addDays(p_offset); };
        // Nothing was refreshed: only a walk sees the orders.
        QCOMPARE(figures.campaign->getTotalGrossSales(day(from), day(to), true), Amount(gross));
    }

    // A cached total never goes stale: every change that moves it makes it again at its
    // next use, with or without the refresh a window calls afterwards.
    void cacheFollowsTheRefreshes()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        Campaign &campaign = *figures.campaign;
        // This first read caches a total of zero. Without it, the 60 read below could come from a
        // first calculation and would prove nothing about a stale cache.
        QCOMPARE(campaign.getTotalAmountPaid(), Amount());
        QVERIFY(campaign.addPayment(figures.customer, figures.mode, Amount(60)));
        QCOMPARE(campaign.getTotalAmountPaid(), Amount(60));
        QCOMPARE(campaign.getTotalAmountPaid(QDate(), QDate(), true), Amount(60));
        campaign.recalculatePaymentsAmounts();
        QCOMPARE(campaign.getTotalAmountPaid(), Amount(60));

        // The same pattern for orders: read zero, add a sale, read again before any explicit
        // refresh, then once more after it.
        QCOMPARE(campaign.getTotalGrossSales(), Amount());
        QVERIFY(figures.sellAt(Amount(10)));
        QCOMPARE(campaign.getTotalGrossSales(), Amount(10));
        campaign.recalculateOrderAmounts();
        QCOMPARE(campaign.getTotalGrossSales(), Amount(10));
        // Removing a payment refreshes every total at once.
        QVERIFY(campaign.addPayment(figures.customer, figures.mode, Amount(5)));
        // The payments are 60 and 5 in that order, so removing position 0 takes away the 60 and
        // leaves 5.
        QVERIFY(campaign.removePayment(0));
        QCOMPARE(campaign.getTotalAmountPaid(), Amount(5));
    }

    // An unpaid delivery is an expected cost but not yet an actual one. Ten units cost 8 here; the
    // amount joins the actual costs once the delivery is marked as paid.
    void deliveriesCountWhenPaid()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        Campaign &campaign = *figures.campaign;
        Delivery *unpaid = campaign.addDelivery(figures.supplier);
        QVERIFY(unpaid);
        unpaid->addItem(figures.product, Quantity(10));
        unpaid->setIsPaid(false);
        QCOMPARE(campaign.getTotalDeliveryCosts(QDate(), QDate(), true), Amount());
        QCOMPARE(campaign.getTotalExpectedDeliveryCosts(true), Amount(8));
        unpaid->setIsPaid(true);
        QCOMPARE(campaign.getTotalDeliveryCosts(QDate(), QDate(), true), Amount(8));
    }

    // The vendor's base salary is added to the selling, general and administrative expenses: 500 +
    // 20 = 520. With no sales, the operating income is the same amount below zero.
    void vendorPayJoinsTheFirstExpenseType()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        Campaign &campaign = *figures.campaign;
        // The pay is copied, changed and handed back through setPay(), so the vendor gets the new
        // salary in one step.
        Pay pay = *figures.vendor->getPay();
        pay.setBaseSalary(Amount(500));
        figures.vendor->setPay(pay);
        QVERIFY(campaign.addExpense(Amount(20), figures.mode, QDate::currentDate()));
        campaign.getExpense(0)->setType(ExpenseType::SellingGeneralAdministrative);
        campaign.recalculateAmounts();
        const QDate later = QDate::currentDate().addDays(5);
        QCOMPARE(campaign.getExpensesOfType(ExpenseType::SellingGeneralAdministrative), Amount(520));
        // The window starts five days from now and leaves out today's expense of 20, but the
        // salary of 500 still counts: it does not depend on the window.
        QCOMPARE(campaign.getExpensesOfType(ExpenseType::SellingGeneralAdministrative, later), Amount(500));
        QCOMPARE(campaign.getTotalOperatingExpenses(), Amount(520));
        QCOMPARE(campaign.getOperatingIncome(), Amount(-520));
    }

    // The campaign computes its stock values over all products at once, and the result must equal
    // the sum of what each product computes for itself. The setup mixes a sale through a PLU, a
    // delivery that has arrived and adjustments in both directions, so that each source of stock
    // movement takes part.
    void stockValuesMatchEachProduct()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        Campaign &campaign = *figures.campaign;
        figures.plu->addItem(figures.product, Quantity(0.5));
        QVERIFY(figures.sell(QDate::currentDate(), 4));
        Delivery *delivery = campaign.addDelivery(figures.supplier);
        delivery->addItem(figures.product, Quantity(3));
        delivery->setStatus(DeliveryStatus::Delivered);
        QVERIFY(campaign.addStockAdjustment(figures.product, Quantity(1)));
        // The second product has no delivery and a negative adjustment, so its stock falls below
        // zero and the sums must cope with that.
        Product *salt = campaign.addProduct(QStringLiteral("Salt"), figures.productCat, figures.supplier,
                                            Amount(0.30), Amount(0.50));
        QVERIFY(campaign.addStockAdjustment(salt, Quantity(-2)));

        const Amount actual = figures.product->getActualStockValue() + salt->getActualStockValue();
        const Amount expected = figures.product->getExpectedStockValue() + salt->getExpectedStockValue();
        QCOMPARE(campaign.getActualStockValue(true), actual);
        QCOMPARE(campaign.getExpectedStockValue(true), expected);
        // Expected delivery costs are those of the recorded deliveries plus what it would cost to
        // buy the stock still required for each product.
        QCOMPARE(campaign.getTotalExpectedDeliveryCosts(true),
                 delivery->getAmount() + figures.product->getExpectedRequiredStockValue()
                     + salt->getExpectedRequiredStockValue());
        // Guards the comparisons above: if nothing had moved, both sides would be zero and would
        // match without testing anything.
        QVERIFY(actual != Amount());
    }
};

// Covers the best, worst and average figures, which are asked of the object returned by getStats()
// with no explicit refresh beforehand.
class TestCampaignStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // When several candidates share the best or worst value, the one that comes first in the
    // campaign's list wins.
    void picksKeepTheEarlierOnTies()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        Campaign &campaign = *figures.campaign;
        QVERIFY(campaign.addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), figures.customerCat));
        const QDate today = QDate::currentDate();
        // The four orders are 10 and 30 for the first customer, then 30 and 10 for the second.
        // Each extreme therefore occurs twice, and only the earlier order of each pair is kept in
        // a variable.
        const Order *ten = figures.sellAt(Amount(10), today, false, 0);
        const Order *thirty = figures.sellAt(Amount(30), today, false, 0);
        QVERIFY(figures.sellAt(Amount(30), today, false, 1));
        QVERIFY(figures.sellAt(Amount(10), today, false, 1));
        const CampaignStats *stats = campaign.getStats();
        QCOMPARE(stats->getOrder_MostExpensive(), thirty);
        QCOMPARE(stats->getOrder_LeastExpensive(), ten);
        // Both customers bought 40.00.
        QCOMPARE(stats->getCustomer_Best(), campaign.getCustomer(0));
        // The same customer is both best and worst, because a tie keeps the first one in either
        // direction.
        QCOMPARE(stats->getCustomer_Worst(), campaign.getCustomer(0));
        // All the orders hold one item, so this too is a tie that goes to the first.
        QCOMPARE(stats->getOrder_LargestPartCount(), ten);
        QCOMPARE(stats->getVendor_Best(), figures.vendor);
        // Each PLU made by sellAt() was sold once, so the first of them wins. The fixture's own
        // PLU was never sold and is the least sold.
        QCOMPARE(stats->getPLU_MostTimesSold(), campaign.getPLU(1));
        QCOMPARE(stats->getPLU_LeastTimesSold(), figures.plu);
        QCOMPARE(stats->getPLU_MostExpensivePriceSold(), campaign.getPLU(2));
        // Four orders over two customers give 2; below, sales of 80 over a single vendor give 80.
        QCOMPARE(stats->getAverageOrdersByCustomer(), 2.0f);
        QCOMPARE(stats->getAverageSalesVendor(), Amount(80));
    }

    // The total of 30.01 over three orders is 10.00333..., which must compare equal to 10.0033:
    // the digits after the fourth decimal do not count.
    void moneyAveragesAreRounded()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        figures.sellAt(Amount(10));
        figures.sellAt(Amount(10));
        figures.sellAt(Amount(10.01));
        QCOMPARE(figures.campaign->getStats()->getAverageAmountOrder(), Amount(10.0033));
    }

    // A pick from an empty list is null and an average is zero. The fixture has a customer and a
    // supplier but no orders or deliveries, so these averages are 0 over 1.
    void emptyListsGiveNoneAndZero()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        const CampaignStats *stats = figures.campaign->getStats();
        QCOMPARE(stats->getOrder_MostExpensive(), nullptr);
        QCOMPARE(stats->getDelivery_LeastItems(), nullptr);
        QCOMPARE(stats->getAverageAmountOrder(), Amount());
        QCOMPARE(stats->getAverageAmountDelivery(), Amount());
        QCOMPARE(stats->getAverageOrdersByCustomer(), 0.0f);
        QCOMPARE(stats->getAverageDeliveriesBySupplier(), 0.0f);

        // This campaign has no people at all, so the averages per vendor and per PLU would divide
        // by zero.
        auto bare = KelvorTest::fileCampaign();
        QCOMPARE(bare->getStats()->getCustomer_Best(), nullptr);
        QCOMPARE(bare->getStats()->getAverageOrdersByVendor(), 0.0f);
        QCOMPARE(bare->getStats()->getAveragePLUProfitability(), 0.0f);
    }

    // Three deliveries over two suppliers average 1.5, a value that integer division would cut to
    // 1. The supplier without deliveries still counts in the divisor.
    void deliveriesBySupplier()
    {
        Figures figures;
        QVERIFY(figures.isComplete());
        Campaign &campaign = *figures.campaign;
        QVERIFY(campaign.addSupplier(QStringLiteral("Salts"), Location()));
        QVERIFY(campaign.addDelivery(figures.supplier));
        QVERIFY(campaign.addDelivery(figures.supplier));
        QVERIFY(campaign.addDelivery(figures.supplier));
        QCOMPARE(campaign.getStats()->getAverageDeliveriesBySupplier(), 1.5f);
        QCOMPARE(figures.supplier->getNumberOfDeliveries(), 3u);
    }
};

KELVOR_TEST(TestCampaignTotals)
KELVOR_TEST(TestCampaignStats)

} // namespace CampaignTotalsTests
#include "tst_campaignfigures.moc"
