/*
 * Checks the stock, value and money figures that a PLU derives from the orders of its campaign.
 * Every test builds its own Stock, a shop with one PLU priced 2.50 plus a pending and a delivered
 * order, puts product or PLU lines into orders and compares the PLU's getters with worked numbers.
 * Lines of a delivered order count in the actual or delivered figures as well as in the expected
 * or sold ones, lines of a pending order in the latter alone. The tests check isComplete() before
 * they add anything, because the helpers use the pointers without testing them.
 */
#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "support/ordershop.h"
#include "support/testregistry.h"

#include <QTest>
#include <limits>
#include <memory>

namespace PLUFiguresTests {

using namespace KELVOR;

namespace {

// The products of a PLU's items, each sold (or, with a negative quantity, taken back) in
// product lines of an undelivered and of a delivered order.
struct Stock
{
    // Built before the constructor body runs, which needs its campaign. The plain pointers below
    // come from that campaign, and Stock itself never deletes them.
    KelvorTest::OrderShop shop;
    PLU *plu = nullptr;
    Order *pending = nullptr;
    Order *delivered = nullptr;

    Stock()
    {
        plu = shop.campaign->addPLU(QStringLiteral("Box"), 1, Amount(2.50));
        pending = shop.campaign->addOrder();
        delivered = shop.campaign->addOrder();
        // A constructor has no result to report a failed setup with, so a null pointer simply
        // stays behind for isComplete() to find.
        if (plu && pending && delivered) {
            plu->setExtraCosts(Amount(0.40));
            delivered->setStatus(DeliveryStatus::Delivered);
        }
    }

    bool isComplete() const { return shop.isComplete() && plu && pending && delivered; }

    /** A new product of base price 1.00 in an item of that quantity, sold as given. */
    void addItem(double p_perPLU, double p_sold, double p_delivered)
    {
        // Each call makes a product of its own, so no two items of the PLU share stock and each
        // one sets its own limit.
        const Product *product = shop.campaign->addProduct(QStringLiteral("Part"), 1, 0,
                                                           Amount(1), Amount(2));
        QVERIFY(product);
        plu->addItem(product, Quantity(p_perPLU));
        sell(pending, product, p_sold);
        sell(delivered, product, p_delivered);
    }

    void sell(Order *p_order, const Product *p_product, double p_quantity) const
    {
        // A 0 in the data tables therefore means that the order gets no line at all, not a line of
        // quantity 0.
        if (p_quantity == 0)
            return;
        const OrderItem line(p_product, Quantity(p_quantity), shop.campaign.get());
        p_order->addItem(&line);
    }
};

} // namespace

// QTest finds the private slots through the meta-object, which is why the .moc file is included at
// the end of this source. A slot named like a test plus _data fills the table whose rows the test
// then fetches, and a failing QVERIFY or QCOMPARE returns from the function it stands in.
class TestPLUFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void availableStock_data()
    {
        // The three lists run in parallel: entry i gives the quantity in one PLU, the quantity
        // sold in the pending order and the quantity sold in the delivered order for item i. Rows
        // with nothing delivered expect an actual stock of 0, since pending lines don't touch it.
        QTest::addColumn<QList<double>>("perPLU");
        QTest::addColumn<QList<double>>("sold");
        QTest::addColumn<QList<double>>("delivered");
        QTest::addColumn<bool>("itemOfAProductGone");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("actual");
        const QList<double> none;
        // Without deliveries from suppliers, stock comes from products taken back (lines
        // of negative quantities): 7.5 taken back stands for 10 ordered and 2.5 sold.
        QTest::newRow("7.5 units allow 2 PLUs of 3, 1.9 units 1 PLU of 1: 1")
            << QList<double>{3, 1} << QList<double>{-7.5, -1.9} << QList<double>{0, 0} << false
            << 1 << 0;
        QTest::newRow("one unit short three times: -3")
            << QList<double>{1} << QList<double>{3} << QList<double>{0} << false << -3 << 0;
        QTest::newRow("3 units short for PLUs of 3: int(-3 / 3) = -1")
            << QList<double>{3} << QList<double>{3} << QList<double>{0} << false << -1 << 0;
        // The division is cut towards zero, not rounded down: -0.75 becomes 0, so a shortfall
        // smaller than one PLU is not reported.
        QTest::newRow("3 units short for PLUs of 4: int(-3 / 4) = 0")
            << QList<double>{4} << QList<double>{3} << QList<double>{0} << false << 0 << 0;
        // Both products are 3 units short, which gives int(-3 / 1) = -3 and int(-3 / 4) = 0. The
        // lower figure, -3, is the PLU's.
        QTest::newRow("the smallest item decides")
            << QList<double>{1, 4} << QList<double>{3, 3} << QList<double>{0, 0} << false << -3
            << 0;
        QTest::newRow("no items: 0") << none << none << none << false << 0 << 0;
        // The first item is 5 units short but needs none of them, and dividing by its quantity
        // would be a division by zero. The second alone decides: int(4.5 / 2) = 2.
        QTest::newRow("an item of quantity 0 sets no limit")
            << QList<double>{0, 2} << QList<double>{5, -4.5} << QList<double>{0, 0} << false << 2
            << 0;
        // With no item left to set a limit the result must be 0, not whatever large starting value
        // a search for the minimum might use.
        QTest::newRow("only items of quantity 0: no limit, 0")
            << QList<double>{0} << QList<double>{-10} << QList<double>{0} << false << 0 << 0;
        // The 6 units taken back allow 6 / 2 = 3 PLUs. The test then adds a second item by the
        // bare product number 999; were it counted as an item without stock, the result would drop
        // to 0.
        QTest::newRow("an item whose product is gone sets no limit")
            << QList<double>{2} << QList<double>{-6} << QList<double>{0} << true << 3 << 0;
        // Expected: -(3 + 1.5) = -4.5, cut to -4. Actual: the delivered 1.5 alone, so -1.5, cut to
        // -1.
        QTest::newRow("delivered orders lower the actual stock, all orders the expected")
            << QList<double>{1} << QList<double>{3} << QList<double>{1.5} << false << -4 << -1;
        // 1e9 / 0.0001 is 1e13, far above the largest int, and converting such a double to int
        // without a clamp is undefined behaviour.
        QTest::newRow("a stock beyond the range of int is clamped")
            << QList<double>{0.0001} << QList<double>{-1e9} << QList<double>{0} << false
            << std::numeric_limits<int>::max() << 0;
        // The lower bound is minus the largest int, not the smallest int. The required stock is
        // the available stock with its sign turned, and the smallest int has no positive
        // counterpart, so negating it would overflow. The quantity is sold in the delivered order
        // here, so both figures reach the bound.
        QTest::newRow("a shortfall beyond the range of int is clamped")
            << QList<double>{0.0001} << QList<double>{0} << QList<double>{1e9} << false
            << -std::numeric_limits<int>::max() << -std::numeric_limits<int>::max();
    }

    void availableStock()
    {
        QFETCH(QList<double>, perPLU);
        QFETCH(QList<double>, sold);
        QFETCH(QList<double>, delivered);
        QFETCH(bool, itemOfAProductGone);
        QFETCH(int, expected);
        QFETCH(int, actual);
        Stock stock;
        QVERIFY(stock.isComplete());
        // The loop takes its length from perPLU, so the other two lists of a row must be at least
        // as long.
        for (int i = 0; i < perPLU.size(); ++i)
            stock.addItem(perPLU[i], sold[i], delivered[i]);
        if (itemOfAProductGone)
            stock.plu->addItem(999u, Quantity(1));

        QCOMPARE(stock.plu->getExpectedAvaibleStock(), expected);
        QCOMPARE(stock.plu->getActualAvaibleStock(), actual);
        // Required stock is the shortfall as a positive number and 0 when nothing is short: an
        // available stock of -3 requires 3, one of 2 requires 0.
        QCOMPARE(stock.plu->getExpectedRequiredStock(), expected > 0 ? 0 : -expected);
        QCOMPARE(stock.plu->getActualRequiredStock(), actual > 0 ? 0 : -actual);
    }

    void stockValues()
    {
        Stock stock;
        QVERIFY(stock.isComplete());
        // One unit of the product in each PLU (costs 1.00 + 0.40 of extra costs), none
        // ordered; 3 units sold alone and 5 PLUs: 8 units gone, 3 of them delivered.
        stock.addItem(1, 2, 1);
        stock.pending->addItem(stock.plu, 3);
        stock.delivered->addItem(stock.plu, 2);
        QCOMPARE(stock.plu->getCosts(), Amount(1.40));
        QCOMPARE(stock.plu->getExpectedAvaibleStock(), -8);
        // Available stock is valued at the selling price: -8 × 2.50 = -20.00 expected and -3 ×
        // 2.50 = -7.50 actual.
        QCOMPARE(stock.plu->getExpectedAvaibleStockValue(), Amount(-20.00));
        QCOMPARE(stock.plu->getActualAvaibleStockValue(), Amount(-7.50));
        // Required stock is valued at what the PLU costs, not at its price: 8 × 1.40 = 11.20
        // expected and 3 × 1.40 = 4.20 actual.
        QCOMPARE(stock.plu->getExpectedRequiredStockValue(), Amount(11.20));
        QCOMPARE(stock.plu->getActualRequiredStockValue(), Amount(4.20));
        // Sold and delivered values count lines of the PLU itself, at its price: 5 × 2.50 and 2 ×
        // 2.50. The 3 units of the product sold alone don't appear here.
        QCOMPARE(stock.plu->getSoldStockValue(), Amount(12.50));
        QCOMPARE(stock.plu->getDeliveredStockValue(), Amount(5.00));
    }

    void soldAndDeliveredPLUs_data()
    {
        // The first quantity goes into the delivered order, the second into the pending one.
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<int>("sold");
        QTest::addColumn<int>("delivered");
        QTest::newRow("2 delivered and 3 pending: 5 sold, 2 delivered") << 2.0 << 3.0 << 5 << 2;
        QTest::newRow("each line rounded first: 0.6 counts 1, 0.4 counts 0")
            << 0.6 << 0.4 << 1 << 1;
        // 4 - 1 = 3 are sold while the delivered figure stays at 4, so delivered can exceed sold
        // as long as a return is pending.
        QTest::newRow("a return in the pending order") << 4.0 << -1.0 << 3 << 4;
    }

    void soldAndDeliveredPLUs()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(int, sold);
        QFETCH(int, delivered);
        Stock stock;
        QVERIFY(stock.isComplete());
        // One OrderItem serves both orders, with its quantity changed in between. The expected
        // figures hold only if an order takes a copy: with a shared line, the row of 2 and 3 would
        // show 3 delivered instead of 2.
        OrderItem line(stock.plu, 1, stock.shop.campaign.get());
        line.setQuantity(Quantity(first));
        stock.delivered->addItem(&line);
        line.setQuantity(Quantity(second));
        stock.pending->addItem(&line);
        // Other PLUs' lines count for nothing.
        stock.delivered->addItem(stock.shop.tea, 4);
        QCOMPARE(stock.plu->getSoldStock(), sold);
        QCOMPARE(stock.plu->getDeliveredStock(), delivered);
        QCOMPARE(stock.shop.tea->getDeliveredStock(), 4);
    }

    // Delivered PLUs count as sold ones do, returns netting across orders: once every order
    // is delivered both are the same.
    void deliveredCountsAsSoldCounts_data()
    {
        QTest::addColumn<QList<double>>("quantities"); // one PLU line per order
        QTest::addColumn<QList<bool>>("delivered");
        QTest::addColumn<int>("sold");
        QTest::addColumn<int>("deliveredStock");
        QTest::newRow("a sale of 2 and a return of 1, both delivered")
            << QList<double>{2, -1} << QList<bool>{true, true} << 1 << 1;
        QTest::newRow("a delivered return alone")
            << QList<double>{-1} << QList<bool>{true} << -1 << -1;
        QTest::newRow("the sale delivered, the return pending")
            << QList<double>{2, -1} << QList<bool>{true, false} << 1 << 2;
        QTest::newRow("the sale pending, the return delivered")
            << QList<double>{2, -1} << QList<bool>{false, true} << 1 << -1;
        QTest::newRow("returns outweigh the sales, all delivered")
            << QList<double>{1, -3, 1} << QList<bool>{true, true, true} << -1 << -1;
        // 0.6 rounds to 1 and -0.4 to 0, which makes 1. Adding first would give 0.2 and so 0.
        QTest::newRow("each line rounded before the sum: 0.6 and -0.4")
            << QList<double>{0.6, -0.4} << QList<bool>{true, true} << 1 << 1;
    }

    void deliveredCountsAsSoldCounts()
    {
        QFETCH(QList<double>, quantities);
        QFETCH(QList<bool>, delivered);
        QFETCH(int, sold);
        QFETCH(int, deliveredStock);
        Stock stock;
        QVERIFY(stock.isComplete());
        for (int i = 0; i < quantities.size(); ++i) {
            // Each quantity gets a new order with a status of its own. The two orders that Stock
            // made stay without lines and add nothing to the sums.
            Order *order = stock.shop.campaign->addOrder();
            QVERIFY(order);
            order->setStatus(delivered[i] ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
            OrderItem line(stock.plu, 1, stock.shop.campaign.get());
            line.setQuantity(Quantity(quantities[i]));
            order->addItem(&line);
        }
        QCOMPARE(stock.plu->getSoldStock(), sold);
        QCOMPARE(stock.plu->getDeliveredStock(), deliveredStock);
        // The value follows the sign of the count: a delivered return alone gives -1 × 2.50 =
        // -2.50.
        QCOMPARE(stock.plu->getDeliveredStockValue(), deliveredStock * Amount(2.50));
    }

    void moneyTotals()
    {
        Stock stock;
        QVERIFY(stock.isComplete());
        // Without any line the revenues are zero, and profitability, a share of the revenues, has
        // to be 0 instead of the result of a division by zero.
        QCOMPARE(stock.plu->getTotalRevenues(), Amount());
        QCOMPARE(stock.plu->getTotalProfits(), Amount());
        QCOMPARE(stock.plu->getTotalProfitability(), 0.0f);

        // Every line of the PLU counts at the amount it froze, whatever the order's status.
        stock.delivered->addItem(stock.plu, 2);
        // The price is raised between two lines on purpose: the 2 PLUs already ordered stay at
        // 2.50 each, and only the next line takes 3.00.
        stock.plu->setPriceSold(Amount(3.00));
        stock.pending->addItem(stock.plu, 1);
        OrderItem overridden(stock.plu, 2, stock.shop.campaign.get());
        // The override is an amount per unit, so this line of 2 brings 2.50.
        overridden.addPriceOverride(Amount(1.25));
        stock.pending->addItem(&overridden);
        stock.pending->addItem(stock.shop.tea, 5);
        QCOMPARE(stock.plu->getTotalRevenues(), Amount(5.00 + 3.00 + 2.50));
        // Nothing was ordered from suppliers: the items have no average cost yet.
        QCOMPARE(stock.plu->getTotalCosts(), Amount());
        QCOMPARE(stock.plu->getTotalProfits(), Amount(10.50));
        // With no costs the profit equals the revenues, 10.50 of 10.50, hence 100 percent.
        QCOMPARE(stock.plu->getTotalProfitability(), 100.0f);

        // Taken back as much as sold: no revenues, a profitability of 0.
        OrderItem returned(stock.plu, 1, stock.shop.campaign.get());
        // One unit at 10.50 with quantity -1 cancels exactly the 10.50 of revenues collected so
        // far.
        returned.addPriceOverride(Amount(10.50));
        returned.setQuantity(Quantity(-1));
        stock.pending->addItem(&returned);
        QCOMPARE(stock.plu->getTotalRevenues(), Amount());
        QCOMPARE(stock.plu->getTotalProfitability(), 0.0f);
    }
};

KELVOR_TEST(TestPLUFigures)

} // namespace PLUFiguresTests
#include "tst_plufigures.moc"
