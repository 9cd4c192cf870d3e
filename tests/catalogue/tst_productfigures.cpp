/*
 * Checks the stock, cost and revenue figures that a product works out from the orders, deliveries
 * and adjustments of its campaign. A fixture builds one fixed history, and each row of a table
 * names a product, a figure and the number expected. For every row the history is built afresh,
 * the getter is looked up by the figure's text in a hash, and the result is compared as a double.
 * Two further tests look at the list of adjustments and at a product outside a campaign.
 */
#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "support/campaigntestaccess.h"
#include "support/ordershop.h"
#include "support/testregistry.h"

#include <QHash>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

namespace ProductFiguresTests {

using namespace KELVOR;
using KelvorTest::OrderShop;

namespace {

/* The order shop's stock history, the same for every row:
 *  - flour (base price 0.80, sold 1.20) starts the period with 1234.5678 kg; coffee holds
 *    half a kilogram of it;
 *  - a delivered order: 3 coffees and 2 kg of flour (2.40), 4 salts (2.00);
 *    an undelivered order: 1.5 kg of flour (1.80), 1 coffee, 1 salt (0.50);
 *  - a received delivery of 6 kg of flour at 2.00 (12.00); an undelivered one of 4 kg of
 *    flour at 3.25 (13.00) and 3 salts at their base price 0.30 (0.90);
 *  - flour adjusted by −1.25 and +0.5, salt by −2;
 *  - a second-series delivery of 100 kg of flour, received, and a delivered second-series
 *    order of 50 kg of flour, 10 coffees and 7 salts, which no figure counts;
 *  - sugar (base price 0.50), in nothing, starts the period with 3. */
struct StockShop : OrderShop
{
    // One order and one first-series delivery are left undelivered so that the figures come apart:
    // 10 kg of flour are ordered but 6 received. Changing a quantity here shifts the numbers in
    // figures_data().
    StockShop()
    {
        Campaign *shop = campaign.get();
        const CampaignObject *supplier = KelvorTest::placeStandIn(*shop, ObjectType::Supplier, 5);
        sugar = shop->addProduct(QStringLiteral("Sugar"), 1, 5, Amount(0.5), Amount(1));
        sugar->setStockAtBeginOfPeriod(Quantity(3));
        flour->setStockAtBeginOfPeriod(Quantity(1234.5678));

        Order *delivered = shop->addOrder();
        delivered->setStatus(DeliveryStatus::Delivered);
        delivered->addItem(coffee, 3);
        sell(*delivered, flour, 2);
        sell(*delivered, salt, 4);
        Order *pending = shop->addOrder();
        sell(*pending, flour, 1.5);
        pending->addItem(coffee, 1);
        sell(*pending, salt, 1);

        Delivery *received = CampaignTestAccess::place(*shop, std::make_unique<Delivery>(1, supplier, nullptr));
        received->setStatus(DeliveryStatus::Delivered);
        receive(*received, flour, 6, 2.0);
        Delivery *expected = CampaignTestAccess::place(*shop, std::make_unique<Delivery>(2, supplier, nullptr));
        receive(*expected, flour, 4, 3.25);
        expected->addItem(salt, Quantity(3));
        Delivery2 *secondSeries = CampaignTestAccess::place(*shop, std::make_unique<Delivery2>(1, supplier, nullptr));
        secondSeries->setStatus(DeliveryStatus::Delivered);
        receive(*secondSeries, flour, 100, 9.99);
        Order2 *secondSeriesOrder = CampaignTestAccess::addOrder2(*shop);
        secondSeriesOrder->setStatus(DeliveryStatus::Delivered);
        secondSeriesOrder->addItem(coffee, 10);
        for (const auto &[product, quantity] : {std::pair{flour, 50.0}, std::pair{salt, 7.0}}) {
            const OrderItem line(product, Quantity(quantity), shop);
            secondSeriesOrder->addItem(&line);
        }

        adjust(1, flour, -1.25);
        adjust(2, flour, 0.5);
        adjust(3, salt, -2);
    }

    // Builds the line from a Quantity so that a fraction such as 1.5 kg can be sold. The line is a
    // local that ends with this call, so the order must not depend on the pointer afterwards.
    void sell(Order &p_order, const Product *p_product, double p_quantity) const
    {
        const OrderItem line(p_product, Quantity(p_quantity), campaign.get());
        p_order.addItem(&line);
    }

    // The price goes on the item at the last index, which relies on addItem() putting the new item
    // at the end. A line without an override counts at the base price, like the 3 salts.
    static void receive(AbstractDelivery &p_delivery, const Product *p_product, double p_quantity,
                        double p_price)
    {
        p_delivery.addItem(p_product, Quantity(p_quantity));
        p_delivery.getItem(p_delivery.getNumberOfItems() - 1)->addPriceOverride(Amount(p_price));
    }

    void adjust(unsigned int p_id, const Product *p_product, double p_quantity) const
    {
        CampaignTestAccess::place(*campaign, std::make_unique<StockAdjustment>(
                                                 p_id, p_product, Quantity(p_quantity), nullptr,
                                                 QDate(2024, 3, 15)));
    }

    Product *sugar = nullptr;
};

// Every figure as a double: amounts and quantities are exact to the ten-thousandth in a
// double, percentages are compared as the floats they are.
using Figure = std::function<double(const Product &)>;

template <class Value> Figure figure(Value (Product::*p_getter)() const)
{
    return [p_getter](const Product &p_product) { return (p_product.*p_getter)().toDouble(); };
}

const QHash<QString, Figure> &figureTable()
{
    static const QHash<QString, Figure> all = {
        {"times sold", figure(&Product::getTimesSold)},
        {"times sold as product", figure(&Product::getTimesSoldAsProduct)},
        {"delivered stock", figure(&Product::getDeliveredStock)},
        {"total ordered", figure(&Product::getTotalOrdered)},
        {"received stock", figure(&Product::getReceivedStock)},
        {"total adjustments", figure(&Product::getTotalAdjustments)},
        {"actual stock", figure(&Product::getActualStock)},
        {"expected stock", figure(&Product::getExpectedStock)},
        {"actual required stock", figure(&Product::getActualRequiredStock)},
        {"expected required stock", figure(&Product::getExpectedRequiredStock)},
        {"sold stock value", figure(&Product::getSoldStockValue)},
        {"delivered stock value", figure(&Product::getDeliveredStockValue)},
        {"total ordered value", figure(&Product::getTotalOrderedValue)},
        {"received stock value", figure(&Product::getReceivedStockValue)},
        {"total adjustments value", figure(&Product::getTotalAdjustmentsValue)},
        {"actual stock value", figure(&Product::getActualStockValue)},
        {"expected stock value", figure(&Product::getExpectedStockValue)},
        {"actual required stock value", figure(&Product::getActualRequiredStockValue)},
        {"expected required stock value", figure(&Product::getExpectedRequiredStockValue)},
        {"total revenues", figure(&Product::getTotalRevenues)},
        {"total delivery costs", figure(&Product::getTotalDeliveryCosts)},
        {"average cost", figure(&Product::getAverageCost)},
        {"total costs", figure(&Product::getTotalCosts)},
        {"total profits", figure(&Product::getTotalProfits)},
        {"total profitability",
         [](const Product &p_product) { return double(p_product.getTotalProfitability()); }},
    };
    return all;
}

} // namespace

class TestProductFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figures_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("expected");
        const auto row = [](const char *p_product, const char *p_figure, double p_expected) {
            QTest::addRow("%s: %s", p_product, p_figure) << QString::fromLatin1(p_product)
                                                         << QString::fromLatin1(p_figure) << p_expected;
        };
        // Flour: 2 + 1.5 kg on their own, 3 + 1 coffees of half a kilogram.
        row("flour", "times sold", 5.5);
        row("flour", "times sold as product", 3.5);
        // 2 kg on its own and 3 delivered coffees of half a kilogram; that this equals the 2 + 1.5
        // sold as product is a coincidence.
        row("flour", "delivered stock", 3.5);
        row("flour", "total ordered", 10);
        row("flour", "received stock", 6);
        row("flour", "total adjustments", -0.75);
        row("flour", "actual stock", 1236.3178);    // 1234.5678 + 6 - 0.75 - 3.5
        row("flour", "expected stock", 1238.3178);  // 1234.5678 + 10 - 0.75 - 5.5
        row("flour", "actual required stock", 0);
        row("flour", "expected required stock", 0);
        // Values at the base price of 0.80, each at the cent where it is worked out.
        row("flour", "sold stock value", 4.4);
        row("flour", "delivered stock value", 2.8);
        row("flour", "total ordered value", 8);
        row("flour", "received stock value", 4.8);
        row("flour", "total adjustments value", -0.6);
        // 1236.3178 × 0.80 is 989.05424, brought to the cent.
        row("flour", "actual stock value", 989.05);
        row("flour", "expected stock value", 990.65);
        row("flour", "total revenues", 4.2);
        // Taken from the prices on the delivery lines, the undelivered one included: 6 × 2.00 + 4
        // × 3.25 = 25. Over the 10 kg ordered that makes the average cost 2.5, not the base price.
        row("flour", "total delivery costs", 25);
        row("flour", "average cost", 2.5);
        // Only flour sold as product bears costs here: 3.5 × 2.5 = 8.75. The flour inside the
        // coffees is left out, as it is from the revenues.
        row("flour", "total costs", 8.75);
        row("flour", "total profits", -4.55);
        row("flour", "total profitability", -4.55 / 4.2 * 100);
        // Salt: sold on its own only, ordered but never received, adjusted by −2.
        row("salt", "times sold", 5);
        row("salt", "delivered stock", 4);
        row("salt", "total ordered", 3);
        row("salt", "received stock", 0);
        row("salt", "actual stock", -6);
        row("salt", "expected stock", -4);
        // Required stock covers everything sold, delivered or not: 5 sold and 2 adjusted away,
        // with nothing received, leave 7 short. The 3 on order bring that down to 4. Where the
        // stock suffices, as with flour, the figure is 0 and not negative.
        row("salt", "actual required stock", 7);
        row("salt", "expected required stock", 4);
        row("salt", "actual required stock value", 2.1);
        row("salt", "expected required stock value", 1.2);
        row("salt", "actual stock value", -1.8);
        row("salt", "average cost", 0.3);
        row("salt", "total revenues", 2.5);
        row("salt", "total costs", 1.5);
        row("salt", "total profits", 1);
        row("salt", "total profitability", 40);
        // Sugar: in nothing at all.
        row("sugar", "actual stock", 3);
        row("sugar", "expected stock", 3);
        row("sugar", "actual required stock", 0);
        row("sugar", "expected required stock", 0);
        // With nothing ordered there is no quantity to divide by, and the average is 0 rather than
        // the base price of 0.50.
        row("sugar", "average cost", 0);
        row("sugar", "total costs", 0);
        row("sugar", "total profitability", 0);
    }

    void figures()
    {
        QFETCH(QString, product);
        QFETCH(QString, figure);
        QFETCH(double, expected);
        StockShop shop;
        QVERIFY(shop.isComplete() && shop.sugar);
        const Product *subject = product == QLatin1String("flour") ? shop.flour
                               : product == QLatin1String("salt")  ? shop.salt
                                                                   : shop.sugar;
        // A text missing from the hash would yield an empty function, and calling that throws.
        // Checking first turns a mistyped row into an ordinary failure.
        QVERIFY(figureTable().contains(figure));
        const double actual = figureTable().value(figure)(*subject);
        // The table widened a float to double, while the expected value was worked out in double.
        // Narrowing both to float removes the difference in digits that the stricter double
        // comparison would report.
        if (figure.endsWith(QLatin1String("profitability")))
            QCOMPARE(float(actual), float(expected));
        else
            QCOMPARE(actual, expected);
    }

    // Adjustments 1 and 2 belong to flour and 3 to salt, so the list has to leave out other
    // products and keep the order of placing.
    void adjustmentsOfTheProductInListOrder()
    {
        StockShop shop;
        const QList<StockAdjustment *> adjustments = shop.flour->getAdjustments();
        QCOMPARE(adjustments.size(), 2);
        QCOMPARE(adjustments[0]->getId(), 1u);
        QCOMPARE(adjustments[1]->getId(), 2u);
        QVERIFY(shop.sugar->getAdjustments().isEmpty());
    }

    // Without a campaign there are no orders or deliveries to add up, so the starting stock alone
    // decides. A stock of -2 requires 2 and is worth -2 × 2.00 = -4, at the base price and not at
    // the selling price of 3.00.
    void aProductOutsideACampaignHasOnlyItsOwnStock()
    {
        Product alone(7, QStringLiteral("Alone"), 1, 0, Amount(2), Amount(3), nullptr);
        alone.setStockAtBeginOfPeriod(Quantity(-2));
        QCOMPARE(alone.getActualStock(), Quantity(-2));
        QCOMPARE(alone.getActualRequiredStock(), Quantity(2));
        QCOMPARE(alone.getExpectedStockValue(), Amount(-4));
        QCOMPARE(alone.getAverageCost(), Amount(0));
    }
};

KELVOR_TEST(TestProductFigures)

} // namespace ProductFiguresTests
#include "tst_productfigures.moc"
