/*
 * Moves orders between two customers and two vendors of a small shop and checks that the order
 * lists and totals on both sides follow at once. The table-driven test takes every total before
 * the move, applies one kind of change, then compares totals and lists again. The expected lists
 * come from a fresh walk over the campaign, so they don't depend on what the people themselves
 * report. A second test covers removal from the campaign and the position an older order takes
 * when it joins a new customer.
 */
#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/vendor.h"
#include "salesfixture.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QTest>
#include <memory>

namespace OrdersOfPeopleTests {

using namespace KELVOR;

namespace {

// How an order gets other people.
enum class Move { None, CustomerById, Customer, VendorById, Vendor, Assignment, Repair, Reread, Outside };

// The campaign's orders whose id p_idOf is p_id, walked in list order: what a person's
// orders are by definition.
QList<Order *> walkedOrders(const Campaign &p_campaign, uint (Order::*p_idOf)() const, uint p_id)
{
    QList<Order *> orders;
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i) {
        // The getter is passed as a member pointer, so one walk serves both getCustomerId and
        // getVendorId.
        if ((p_campaign.getOrder(i)->*p_idOf)() == p_id)
            orders.append(p_campaign.getOrder(i));
    }
    return orders;
}

} // namespace

/** Each customer's and each vendor's orders, kept by the campaign as orders come, go and
 *  change hands, with the figures of everyone concerned. */
class TestOrdersOfPeople : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movingAnOrder_data()
    {
        // The last four columns are totals after the move: purchases for Alice and Bob, sales for
        // Victor and Wendy.
        QTest::addColumn<Move>("move");
        QTest::addColumn<double>("alice");
        QTest::addColumn<double>("bob");
        QTest::addColumn<double>("victor");
        QTest::addColumn<double>("wendy");
        // Alice bought 5.00 (first) and 3.00 (third) from Victor, Bob 1.00 from Wendy.
        QTest::newRow("nothing moves") << Move::None << 8.0 << 1.0 << 8.0 << 1.0;
        // The 5.00 order leaves Alice, 8 - 5 = 3, and joins Bob, 1 + 5 = 6. The vendors keep their
        // figures because the order's vendor is untouched.
        QTest::newRow("the first order's customer set by id")
            << Move::CustomerById << 3.0 << 6.0 << 8.0 << 1.0;
        QTest::newRow("the first order's customer set") << Move::Customer << 3.0 << 6.0 << 8.0 << 1.0;
        QTest::newRow("the first order's vendor set by id")
            << Move::VendorById << 8.0 << 1.0 << 3.0 << 6.0;
        QTest::newRow("the first order's vendor set") << Move::Vendor << 8.0 << 1.0 << 3.0 << 6.0;
        // Assignment brings customer and vendor together, so this row changes all four totals.
        QTest::newRow("another order assigned onto the first")
            << Move::Assignment << 3.0 << 6.0 << 3.0 << 6.0;
        // Bob's only order, worth 1.00, ends up with Alice: 8 + 1 = 9 for her and 0 for him.
        QTest::newRow("the second order lost its customer and was repaired")
            << Move::Repair << 9.0 << 0.0 << 8.0 << 1.0;
        QTest::newRow("the first order read again from a record of Bob's")
            << Move::Reread << 3.0 << 6.0 << 8.0 << 1.0;
        QTest::newRow("an order outside the campaign changes hands")
            << Move::Outside << 8.0 << 1.0 << 8.0 << 1.0;
    }

    void movingAnOrder()
    {
        QFETCH(Move, move);
        QFETCH(double, alice);
        QFETCH(double, bob);
        QFETCH(double, victor);
        QFETCH(double, wendy);
        KelvorTest::SalesShop shop;
        QVERIFY(shop.isComplete());
        Order *first = shop.sell(shop.alice, shop.victor, {{shop.coffee, 2}});
        Order *second = shop.sell(shop.bob, shop.wendy, {{shop.tea, 1}});
        QVERIFY(first && second && shop.sell(shop.alice, shop.victor, {{shop.tea, 3}}));
        // Every figure is computed and kept before the move.
        QCOMPARE(shop.alice->getTotalAmount(), Amount(8));
        QCOMPARE(shop.bob->getTotalAmount(), Amount(1));
        QCOMPARE(shop.victor->getTotalSales(), Amount(8));
        QCOMPARE(shop.wendy->getTotalSales(), Amount(1));

        const auto outside = shop.order();
        switch (move) {
        case Move::None: break;
        case Move::CustomerById: first->setCustomer(shop.bob->getId()); break;
        case Move::Customer: first->setCustomer(shop.bob); break;
        case Move::VendorById: first->setVendor(shop.wendy->getId()); break;
        case Move::Vendor: first->setVendor(shop.wendy); break;
        // The campaign must go on holding the same Order object with new contents. The edited copy
        // itself must not count: with both listed, Bob would show 11.00 instead of 6.00.
        case Move::Assignment: {
            Order edited(*first);
            edited.setCustomer(shop.bob);
            edited.setVendor(shop.wendy);
            *first = edited;
            break;
        }
        // No customer of the shop is expected to have id 999, so repairObject() has to pick
        // another one, and the test fixes that choice as Alice.
        case Move::Repair:
            second->setCustomer(999);
            second->repairObject();
            QCOMPARE(second->getCustomer(), shop.alice);
            break;
        case Move::Reread: {
            Order edited(*first);
            edited.setCustomer(shop.bob);
            QDataStream in(KelvorTest::streamRecord(edited));
            in.setVersion(QDataStream::Qt_4_5);
            in >> *first;
            // A read that failed could leave the order as it was, and the totals below would then
            // mislead about the cause.
            QCOMPARE(in.status(), QDataStream::Ok);
            break;
        }
        case Move::Outside:
            // Four coffees are worth 10.00 at 2.50 each. That amount must not show up with Bob or
            // Wendy, since the campaign doesn't hold this order.
            outside->addItem(shop.coffee, 4);
            outside->setCustomer(shop.bob);
            outside->setVendor(shop.wendy);
            break;
        }

        // Both the people an order left and those it joined follow, without a save.
        QCOMPARE(shop.alice->getTotalAmount(), Amount(alice));
        QCOMPARE(shop.bob->getTotalAmount(), Amount(bob));
        QCOMPARE(shop.victor->getTotalSales(), Amount(victor));
        QCOMPARE(shop.wendy->getTotalSales(), Amount(wendy));
        const Campaign &campaign = *shop.campaign;
        for (const Customer *customer : {shop.alice, shop.bob}) {
            // Comparing the lists checks the same Order pointers in the same positions, so a
            // duplicate, a leftover or a wrong order fails even where the totals agree.
            const QList<Order *> orders = walkedOrders(campaign, &Order::getCustomerId, customer->getId());
            QCOMPARE(customer->getOrders(), orders);
            QCOMPARE(customer->getNumberOfOrders(), uint(orders.size()));
        }
        for (const Vendor *vendor : {shop.victor, shop.wendy}) {
            const QList<Order *> orders = walkedOrders(campaign, &Order::getVendorId, vendor->getId());
            QCOMPARE(vendor->getOrders(), orders);
            QCOMPARE(vendor->getNumberOfOrders(), uint(orders.size()));
        }
    }

    // The orders hold 1, 2, 4 and 8 teas at 1.00 each, so each total tells exactly which orders
    // went into it: 14 can only be 2 + 4 + 8.
    void ordersComeAndGoInListOrder()
    {
        KelvorTest::SalesShop shop;
        QVERIFY(shop.isComplete());
        Order *first = shop.sell(shop.alice, shop.victor, {{shop.tea, 1}});
        Order *second = shop.sell(shop.bob, shop.victor, {{shop.tea, 2}});
        Order *third = shop.sell(shop.alice, shop.wendy, {{shop.tea, 4}});
        QCOMPARE(shop.victor->getOrders(), (QList<Order *>{first, second}));

        // An order leaves its people when it leaves the campaign.
        QVERIFY(shop.campaign->removeOrder(first->getId(), TypeID::ById));
        QCOMPARE(shop.alice->getOrders(), (QList<Order *>{third}));
        QCOMPARE(shop.victor->getOrders(), (QList<Order *>{second}));
        QCOMPARE(shop.victor->getTotalSales(), Amount(2));

        // An older order that moves in stands before the newer ones.
        second->setCustomer(shop.alice);
        // The second order joined Alice after the third did, yet it must come first: position
        // follows the campaign's list, not the moment of joining.
        Order *fourth = shop.sell(shop.alice, shop.victor, {{shop.tea, 8}});
        QCOMPARE(shop.alice->getOrders(), (QList<Order *>{second, third, fourth}));
        QCOMPARE(shop.alice->getTotalAmount(), Amount(14));
        QCOMPARE(shop.bob->getOrders(), QList<Order *>());
        // Bob's last order has gone to Alice, so nothing should hold back his removal.
        QVERIFY(shop.campaign->removeCustomer(shop.bob->getId(), TypeID::ById));
    }
};

KELVOR_TEST(TestOrdersOfPeople)

} // namespace OrdersOfPeopleTests
#include "tst_ordersofpeople.moc"
