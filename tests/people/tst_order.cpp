/*
 * Drives orders of a small shop through their sums, taxes, counts, discounts, validity checks,
 * repair and binary records. An order keeps sums of its lines: lines added or removed through the
 * order enter them at once, while a line changed through itemAt() counts after
 * recalculateAmounts(). Lines freeze their price and tax rates, so the catalogue may change or
 * lose an object without altering a sale. Tests work on shop.order(), which stands outside the
 * campaign's list, or on campaign->addOrder(), whose orders the campaign counts, saves and
 * consults before it removes a PLU or product.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/utilities.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitemscript.h"
#include "people/vendor.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

namespace OrderTests {

using namespace KELVOR;

namespace {

using KelvorTest::lineFromRecord;
using KelvorTest::withWholeOrderDiscount;
using Shop = KelvorTest::OrderShop;

// Without a campaign the order is read on its own, and its lines have no catalogue to look things
// up in.
QDataStream::Status readOrder(const QByteArray &p_bytes, qint32 p_version, Order &p_order,
                              Campaign *p_campaign = nullptr)
{
    return KelvorTest::readOrderRecord(p_bytes, p_version, p_order, p_campaign);
}

// A coffee line with discount 12 and a unit amount of 2.00 instead of 2.50. The shop has no
// discount 12, so the line counts as faulty in validity() and in the repair test.
const QByteArray DiscountedCoffee = KelvorTest::discountedCoffeeRecord();

using KelvorTest::Fault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;
using KelvorTest::hex;

// Order 7 of customer 100 and vendor 101, sold on 15 March 2024 at 10:30 in "H",
// delivered, one line of 2.5 kg of flour, invoice 42, delivery address "A".
std::unique_ptr<Order> pinnedOrder(const Shop &p_shop)
{
    auto order = std::make_unique<Order>(7, p_shop.campaign.get(), QStringLiteral("N"));
    order->setCustomer(100);
    order->setVendor(101);
    order->setTime(QTime(10, 30));
    order->setDate(QDate(2024, 3, 15));
    order->setLocation(QStringLiteral("H"));
    order->setStatus(DeliveryStatus::Delivered);
    // The line is a local object that ends with this function, while the order returned still has
    // it: addItem() stores a copy.
    OrderItem flour(p_shop.flour, Quantity(2.5), p_shop.campaign.get());
    order->addItem(&flour);
    Location address;
    address.setAddress(QStringLiteral("A"));
    order->setDeliveryAdress(address);
    order->setFacture(42);
    return order;
}

// The time is milliseconds since midnight: 10:30 is 37800000, or 0x0240c840. The date is the
// Julian day number 2460385, or 0x00258ae1. Both take 32 bits in the Qt_4_5 format.
const char *const PinnedHead =
    "00000007 ffffffff 00000002004e 00000000"   // id 7, no name, "N", no picture
    "00000064 00000065"                         // customer 100, vendor 101
    "0240c840 00258ae1"                         // 10:30:00.000, 2024-03-15
    "000000020048 00000000";                    // "H", delivered (stored 0)
// Quantities and amounts are ten-thousandths: 2.5 is 25000 or 0x61a8, and 1.20 is 12000 or 0x2ee0.
// The line ends with one tax rate, tax 101 at 20 % as the float 0x41a00000, and product 100. The
// line count has to stay the first eight digits, without a space, because
// badRecordsLeaveTheLines_data() skips it with PinnedLines + 8.
const char *const PinnedLines =
    "00000001"                                  // one line: 2.5 kg of flour at 1.20
    "00000000 00000000000061a8 00 0000000000000000ffffffff 00000000"
    "0000000000002ee0ffffffff 00000000 00000001 0000006541a00000 00000064";
// No discount: id 0 and an amount of 0. The older records below put discount 9 with 16.00 in this
// place.
const char *const PinnedDiscount = "00000000 0000000000000000ffffffff";
const char *const PinnedAddress =
    "000000020041 ffffffff ffffffff ffffffff"   // "A", no city, country, zip code
    "00000018 002300230023002300230023002300230023002300230023"  // "############"
    "ffffffff";                                 // no e-mail
const char *const PinnedInvoice = "0000002a";     // invoice 42

// How sumsFollowTheLines changes an order's lines.
enum LineChange { AddPLU, AddProductLine, RemoveLine, RemoveAll, QuantityInPlace, PriceInPlace };

// Turns each part into bytes before joining, so a record can be put together from the pinned
// pieces and from parts written out in a row.
QByteArray pinned(std::initializer_list<const char *> p_parts)
{
    QByteArray bytes;
    for (const char *part : p_parts)
        bytes += hex(part);
    return bytes;
}

} // namespace

// The expected figures rest on the shop's catalogue. Coffee sells at 2.50, costs 0.50, uses 0.5 kg
// of flour and carries VAT of 7.5 % and Luxury of 20 %. Tea sells at 1.00 with VAT and no costs. A
// kilogram of flour sells at 1.20 with Luxury and costs 0.80; one of salt sells at 0.50, costs
// 0.30 and is untaxed. The setup service sells at 10.00 with Luxury and costs 4.00. A change to
// these values in the shop shifts most sums below.
class TestOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newOrder()
    {
        Shop shop;
        const Order order(9, shop.campaign.get(), QStringLiteral("window"));
        QCOMPARE(order.getDate(), QDate::currentDate());
        QVERIFY(order.getTime().isValid());
        QVERIFY(!order.isDelivered());
        // The invoice number reads as the text "0" while the order has no invoice, not as an empty
        // string.
        QCOMPARE(order.getFactureId(), QStringLiteral("0"));
        QCOMPARE(order.getCustomerId(), 0u);
        QCOMPARE(order.getNumberOfItems(), 0u);
        QVERIFY(!order.hasDiscount());
        QVERIFY(order.getName().isEmpty());
        QCOMPARE(order.getFullName(), QStringLiteral("9"));

        CustomIDs ids;
        ids.setCustomID(QStringLiteral("ORD"), ObjectType::Order);
        // The order already exists when the prefix is set, and its name follows: the prefix is
        // looked up at the time of the call.
        shop.campaign->setCustomIDs(&ids);
        QCOMPARE(order.getFormattedId(), QStringLiteral("ORD-9"));
        QCOMPARE(order.getFullName(), QStringLiteral("ORD-9"));

        // The readers' form asks the clock nothing: the record or the row brings both.
        const Order blank;
        QVERIFY(blank.getDate().isNull());
        QVERIFY(blank.getTime().isNull());
        QCOMPARE(blank.getId(), 0u);
        QVERIFY(!blank.getCampaign());
    }

    void emptyOrderHasNoFigures()
    {
        Shop shop;
        const auto order = shop.order();
        QCOMPARE(order->getAmountBeforeDiscount(), Amount(0));
        QCOMPARE(order->getAmount(), Amount(0));
        QCOMPARE(order->getCosts(), Amount(0));
        QCOMPARE(order->getTotalTaxes(), Amount(0));
        QCOMPARE(order->getProfit(), Amount(0));
        QCOMPARE(order->getPartCount(), 0u);
        QCOMPARE(order->getNumberOfApplicableTaxes(), 0u);
        // Profitability divides the profit by the amount, and 0 by 0 gives NaN. NaN is unequal to
        // itself, hence std::isnan(); formatPercentage() shows it as "NA".
        QVERIFY(std::isnan(order->getProfitability()));
        QCOMPARE(formatPercentage(order->getProfitability(), 2), QStringLiteral("NA"));
        // Sums of 0 are kept as any other, and a line the order adds counts at once.
        order->addItem(shop.tea, 2);
        QCOMPARE(order->getAmount(), Amount(2.00));
    }

    void figuresOfMixedOrder()
    {
        Shop shop;
        const auto order = shop.order();
        order->addItem(shop.coffee, 4);
        const OrderItem flour(shop.flour, Quantity(2.5), shop.campaign.get());
        order->addItem(&flour);
        // Four coffees make 10.00 and 2.5 kg of flour 3.00. Costs are 4 times 0.50 and 2.5 times
        // 0.80. VAT falls on the coffees alone, 0.75, and Luxury on both lines, 2.00 and 0.60. The
        // profit of 9.00 is the amount without taxes less the costs.
        QCOMPARE(order->getAmountBeforeDiscount(), Amount(13.00));
        QCOMPARE(order->getAmount(), Amount(13.00));
        QCOMPARE(order->getDiscountAmount(), Amount(0));
        QCOMPARE(order->getCosts(), Amount(2.00 + 2.00));
        QCOMPARE(order->getTaxAmount(shop.vat), Amount(0.75));
        QCOMPARE(order->getTaxAmount(shop.luxury), Amount(2.00 + 0.60));
        QCOMPARE(order->getTaxAmount(shop.eco), Amount(0));
        QCOMPARE(order->getTotalTaxes(), Amount(3.35));
        QCOMPARE(order->getAmountWithTaxes(), Amount(16.35));
        QCOMPARE(order->getProfit(), Amount(9.00));
        // The expected value is computed in float and in the same order of operations as a
        // percentage of the amount, about 69.23.
        QCOMPARE(order->getProfitability(), 9.0f / 13.0f * 100.0f);
    }

    // The sums an order keeps of its lines, against the same lines summed afresh: a line
    // the order adds or removes itself counts at once; one changed in place counts after
    // recalculateAmounts(), as the order dialog and save() call it.
    void sumsFollowTheLines_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<Amount>("amount");
        QTest::addColumn<Amount>("costs");
        QTest::addColumn<Amount>("taxes");
        // Two coffees and a tea: 6.00, costs 1.00, VAT 0.45 and Luxury 1.00.
        QTest::newRow("a PLU added") << int(AddPLU) << Amount(7.00) << Amount(1.00) << Amount(0.53 + 1.00);
        // Two kilograms of salt add 1.00 to the amount and 0.60 to the costs but leave the taxes
        // at 1.45, as salt carries no tax.
        QTest::newRow("a product line added") << int(AddProductLine) << Amount(7.00) << Amount(1.60) << Amount(1.45);
        // Without the tea, VAT is taken on 5.00: 0.375, charged as 0.38, plus 1.00 of Luxury.
        QTest::newRow("a line removed") << int(RemoveLine) << Amount(5.00) << Amount(1.00) << Amount(1.38);
        QTest::newRow("every line removed") << int(RemoveAll) << Amount(0) << Amount(0) << Amount(0);
        // Four coffees and a tea come to 11.00. VAT of 0.825 is charged as 0.83 and Luxury is
        // 2.00.
        QTest::newRow("a quantity changed in place")
            << int(QuantityInPlace) << Amount(11.00) << Amount(2.00) << Amount(0.83 + 2.00);
        // The tea now counts 3.00 instead of 1.00. VAT on 8.00 is 0.60, and Luxury does not move
        // because tea does not carry it.
        QTest::newRow("a price overridden in place")
            << int(PriceInPlace) << Amount(8.00) << Amount(1.00) << Amount(0.60 + 1.00);
    }

    void sumsFollowTheLines()
    {
        QFETCH(int, change);
        QFETCH(Amount, amount);
        QFETCH(Amount, costs);
        QFETCH(Amount, taxes);
        Shop shop;
        const auto order = shop.order();
        order->addItem(shop.coffee, 2);
        order->addItem(shop.tea, 1);
        // Reading the three sums here makes the order keep them before the change. Without these
        // reads the getters after the switch might compute for the first time, and a stale sum
        // would go unnoticed.
        QCOMPARE(order->getAmountBeforeDiscount(), Amount(6.00));
        QCOMPARE(order->getCosts(), Amount(1.00));
        QCOMPARE(order->getTotalTaxes(), Amount(0.45 + 1.00));

        switch (change) {
        case AddPLU: order->addItem(shop.tea, 1); break;
        case AddProductLine: {
            const OrderItem salt(shop.salt, KELVOR::Quantity(2), shop.campaign.get());
            order->addItem(&salt);
            break;
        }
        case RemoveLine: QVERIFY(order->removeItem(1)); break;
        case RemoveAll: order->removeAllItems(); break;
        case QuantityInPlace:
            order->itemAt(0)->setQuantity(KELVOR::Quantity(4));
            order->recalculateAmounts();
            break;
        case PriceInPlace:
            order->itemAt(1)->addPriceOverride(Amount(3.00));
            order->recalculateAmounts();
            break;
        }
        // The copy is summed anew while the original is not, so the loop compares the kept sums
        // and the fresh ones with the same expected figures.
        Order afresh(*order);
        afresh.recalculateAmounts();
        for (const Order *read : {order.get(), &afresh}) {
            QCOMPARE(read->getAmountBeforeDiscount(), amount);
            QCOMPARE(read->getCosts(), costs);
            QCOMPARE(read->getTotalTaxes(), taxes);
            QCOMPARE(read->getAmountWithTaxes(), amount + taxes);
        }
    }

    // Sums are kept whatever their value: a line changed in place does not move them until
    // recalculateAmounts(), also where they are 0 (an order without taxes or costs, whose
    // figures a long list reads several times, is summed once).
    void sumsAreKeptUntilRecalculated_data()
    {
        QTest::addColumn<bool>("taxed");
        QTest::newRow("sums other than 0") << true;
        QTest::newRow("taxes and costs of 0") << false;
    }

    void sumsAreKeptUntilRecalculated()
    {
        QFETCH(bool, taxed);
        Shop shop;
        const auto order = shop.order();
        // Two coffees, or two kilograms of salt sold without taxes and at no costs.
        if (taxed) {
            order->addItem(shop.coffee, 2);
        } else {
            // A base price of 0 takes away the costs of salt, which carries no tax either. This
            // gives sums of 0 for costs and taxes, a value that must not be mistaken for "not yet
            // computed".
            shop.salt->setBasePrice(Amount(0));
            const OrderItem salt(shop.salt, KELVOR::Quantity(2), shop.campaign.get());
            order->addItem(&salt);
        }
        const Amount amount = order->getAmountBeforeDiscount();
        const Amount costs = order->getCosts();
        const Amount taxes = order->getTotalTaxes();
        // Makes sure that the row tests what its name says: taxes and costs are both other than 0
        // in the first row and both 0 in the second.
        QCOMPARE(taxes != Amount(0), taxed);
        QCOMPARE(costs != Amount(0), taxed);

        // The line now sells flour, taxed and with costs; the kept sums do not see it.
        order->itemAt(0)->setProduct(shop.flour);
        order->itemAt(0)->setQuantity(KELVOR::Quantity(5));
        QCOMPARE(order->getAmountBeforeDiscount(), amount);
        QCOMPARE(order->getCosts(), costs);
        QCOMPARE(order->getTotalTaxes(), taxes);
        // Figures that are not cached follow the lines at once: Luxury on 6.00 of flour.
        QCOMPARE(order->getTaxAmount(shop.luxury), Amount(1.20));

        order->recalculateAmounts();
        QCOMPARE(order->getAmountBeforeDiscount(), Amount(6.00));
        QCOMPARE(order->getCosts(), Amount(4.00));
        QCOMPARE(order->getTotalTaxes(), Amount(1.20));

        // A copy carries the sums with it.
        order->itemAt(0)->setQuantity(KELVOR::Quantity(1));
        const Order copy(*order);
        QCOMPARE(copy.getAmountBeforeDiscount(), Amount(6.00));
    }

    void wholeOrderRebate()
    {
        Shop shop;
        const auto source = shop.order();
        source->addItem(shop.coffee, 20);
        QCOMPARE(source->getAmount(), Amount(50.00));

        // A fixed rebate of 10.00 on the whole order, as the discount engine stores it.
        Order order;
        // The amount handed over is what remains to be paid, 40.00, and not the rebate of 10.00.
        // The test reads the discount from a record, together with the id 9.
        QCOMPARE(readOrder(withWholeOrderDiscount(*source, 9, Amount(40.00)), 269, order,
                           shop.campaign.get()),
                 QDataStream::Ok);
        QVERIFY(order.hasDiscount());
        QCOMPARE(order.getDiscountId(), 9u);
        QCOMPARE(order.getAmountBeforeDiscount(), Amount(50.00));
        QCOMPARE(order.getAmount(), Amount(40.00));
        QCOMPARE(order.getDiscountAmount(), Amount(-10.00));
        // Taxes are taken on the 50.00 before the discount: VAT 3.75 and Luxury 10.00. The
        // discount lowers the amount and the profit, not the taxes. The costs of twenty coffees
        // are 10.00, which leaves a profit of 30.00.
        QCOMPARE(order.getTotalTaxes(), Amount(3.75 + 10.00));
        QCOMPARE(order.getAmountWithTaxes(), Amount(40.00 + 13.75));
        QCOMPARE(order.getProfit(), Amount(40.00 - 10.00));

        // Changing a line in place keeps the discount; removing it drops the discount.
        order.itemAt(0)->setQuantity(Quantity(19));
        QVERIFY(order.hasDiscount());
        order.removeWholeOrderDiscount();
        QVERIFY(!order.hasDiscount());
        QCOMPARE(order.getAfterDiscountAmount(), Amount(0));
        QCOMPARE(order.getNumberOfItems(), 1u);
        // The quantity was changed in place above, so it enters the sums here: 19 coffees at 2.50
        // make 47.50, now without a discount.
        order.recalculateAmounts();
        QCOMPARE(order.getAmount(), Amount(47.50));
    }

    void changingLinesDropsTheWholeOrderDiscount_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("discountKept");
        QTest::addColumn<uint>("lines");
        // The switch in changingLinesDropsTheWholeOrderDiscount() uses the plain numbers 0 to 6
        // for these values, as this enum is local to the data function. Inserting or reordering a
        // value means changing the cases there as well.
        enum { AddLine, AddPLU, AddPLUById, AddNull, RemoveValid, RemovePastEnd, RemoveAll };
        QTest::newRow("addItem of a line") << int(AddLine) << false << 3u;
        QTest::newRow("addItem of a PLU") << int(AddPLU) << false << 3u;
        QTest::newRow("addItem of a PLU id") << int(AddPLUById) << false << 3u;
        QTest::newRow("addItem of no line changes nothing") << int(AddNull) << true << 2u;
        QTest::newRow("removeItem of a line") << int(RemoveValid) << false << 1u;
        // The order has two lines, so index 2 is the first one past the end. The call returns
        // false, and an order that did not change keeps its discount.
        QTest::newRow("removeItem at the count changes nothing") << int(RemovePastEnd) << true << 2u;
        QTest::newRow("removeAllItems") << int(RemoveAll) << false << 0u;
    }

    void changingLinesDropsTheWholeOrderDiscount()
    {
        QFETCH(int, change);
        QFETCH(bool, discountKept);
        QFETCH(uint, lines);
        Shop shop;
        const auto source = shop.order();
        // Two lines to start with: a tea at position 0 and a coffee with a discount of its own.
        // The counts in the rows are the two plus or minus the change.
        source->addItem(shop.tea, 1);
        const auto discounted = lineFromRecord(DiscountedCoffee, shop.campaign.get());
        source->addItem(discounted.get());
        Order order;
        QCOMPARE(readOrder(withWholeOrderDiscount(*source, 9, Amount(2.50)), 269, order,
                           shop.campaign.get()),
                 QDataStream::Ok);
        QVERIFY(order.hasDiscount());

        bool result = true;
        switch (change) {
        case 0: order.addItem(discounted.get()); break;
        case 1: order.addItem(shop.tea, 2); break;
        case 2: order.addItem(shop.tea->getId(), 2); break;
        // The cast names the overload for a line; nullptr alone could also stand for a PLU.
        case 3: order.addItem(static_cast<const OrderItem *>(nullptr)); break;
        case 4: result = order.removeItem(0); break;
        case 5: result = order.removeItem(2); break;
        case 6: order.removeAllItems(); break;
        }
        // Case 5 is the one refusal; cases without a return value leave result at true.
        QCOMPARE(result, change != 5);
        QCOMPARE(order.hasDiscount(), discountKept);
        QCOMPARE(order.getAfterDiscountAmount(), discountKept ? Amount(2.50) : Amount(0));
        QCOMPARE(order.getNumberOfItems(), lines);
        // The line count is one past the last valid index, where itemAt() gives null.
        QVERIFY(!order.itemAt(lines));
    }

    void removingALineRepricesTheOthers()
    {
        Shop shop;
        const auto order = shop.order();
        order->addItem(shop.tea, 1);
        const auto discounted = lineFromRecord(DiscountedCoffee, shop.campaign.get());
        order->addItem(discounted.get());
        order->addItem(discounted.get());
        QCOMPARE(order->itemAt(1)->getDiscountId(), 12u);

        // Index 3 is past the three lines. A refused removal must not touch the prices, so the
        // second line still has its discounted 2.00.
        QVERIFY(!order->removeItem(3));
        QCOMPARE(order->itemAt(1)->getUnitAmount(), Amount(2.00));
        // A removal that works drops the discounts of the lines that remain and prices them again
        // at 2.50. A line discount may depend on the rest of the order, so it is not carried over
        // to a changed one.
        QVERIFY(order->removeItem(0));
        QCOMPARE(order->getNumberOfItems(), 2u);
        for (uint i = 0; i < 2; ++i) {
            QVERIFY(!order->itemAt(i)->hasDiscount());
            QCOMPARE(order->itemAt(i)->getUnitAmount(), Amount(2.50));
        }
    }

    void counts()
    {
        Shop shop;
        const auto order = shop.order();
        order->addItem(shop.coffee, 3);
        order->addItem(shop.tea, 1);
        const OrderItem flour(shop.flour, Quantity(2.5), shop.campaign.get());
        order->addItem(&flour);
        OrderItem service(shop.campaign.get());
        service.setService(5);
        service.setQuantity(Quantity(2));
        order->addItem(&service);
        OrderItem returned(shop.coffee, 1, shop.campaign.get());
        // The count given to the constructor is replaced by a negative quantity, which is how a
        // returned item is recorded.
        returned.setQuantity(Quantity(-1));
        order->addItem(&returned);

        QCOMPARE(order->getNumberOfPLUs(), 3u + 1u - 1u);
        // Three coffees sold and one returned leave two, although they stand on two lines.
        QCOMPARE(order->getNumberOfPLUs(shop.coffee), 2u);
        QCOMPARE(order->getNumberOfPLUs(shop.tea->getId()), 1u);
        QCOMPARE(order->getNumberOfPLUs(static_cast<const PLU *>(nullptr)), 0u);
        QCOMPARE(order->getNumberOfServices(), 2u);
        QCOMPARE(order->getNumberOfServices(5), 2u);
        QCOMPARE(order->getNumberOfServices(6), 0u);
        QCOMPARE(order->getNumberOfProducts(), Quantity(2.5));
        // PLUs and services count by quantity, while a product line counts as one part whatever
        // its weight: 3 + 1 + 1 + 2 - 1 makes 6.
        QCOMPARE(order->getPartCount(), 3u + 1u + 1u + 2u - 1u);
        // Flour is counted in both places: 0.5 kg in each of the two coffees that remain and 2.5
        // kg on the product line, 3.5 kg in all.
        QCOMPARE(order->getQuantityOfProducts(shop.flour), Quantity(2 * 0.5 + 2.5));
        QCOMPARE(order->getQuantityOfProducts(shop.salt->getId()), Quantity(0));
    }

    // The columns plus and partCount are floored at 0, while netPLUs keeps its sign. One coffee
    // sold and three returned give plus 0 and netPLUs -2.
    void countsOfReturnedLines_data()
    {
        QTest::addColumn<QList<int>>("coffees");
        QTest::addColumn<int>("services");
        QTest::addColumn<double>("flour");
        QTest::addColumn<uint>("plus");
        QTest::addColumn<int>("netPLUs");
        QTest::addColumn<uint>("partCount");
        // Lines of coffee with their signed quantities, a service line, a flour line.
        QTest::newRow("a sale of two") << QList<int>{2} << 0 << 0.0 << 2u << 2 << 2u;
        QTest::newRow("a return of one after a sale of two")
            << QList<int>{2, -1} << 0 << 0.0 << 1u << 1 << 1u;
        QTest::newRow("a return alone nets below zero")
            << QList<int>{-1} << 0 << 0.0 << 0u << -1 << 0u;
        QTest::newRow("returns outnumbering the sales")
            << QList<int>{1, -3} << 0 << 0.0 << 0u << -2 << 0u;
        QTest::newRow("a returned service") << QList<int>{} << -2 << 0.0 << 0u << 0 << 0u;
        // One returned coffee and one product line cancel out: -1 + 1 makes 0 parts. The negative
        // weight of -1.5 still counts as one part, as the next row shows with 3 + 1 = 4.
        QTest::newRow("a returned product line counts one part")
            << QList<int>{-1} << 0 << -1.5 << 0u << -1 << 0u;
        QTest::newRow("a product line and a sale")
            << QList<int>{3} << 0 << -1.5 << 3u << 3 << 4u;
    }

    void countsOfReturnedLines()
    {
        QFETCH(QList<int>, coffees);
        QFETCH(int, services);
        QFETCH(double, flour);
        QFETCH(uint, plus);
        QFETCH(int, netPLUs);
        QFETCH(uint, partCount);
        Shop shop;
        const auto order = shop.order();
        for (int quantity : coffees) {
            OrderItem line(shop.coffee, 1, shop.campaign.get());
            line.setQuantity(Quantity(quantity));
            // The line ends with this turn of the loop, so the order depends on having its own
            // copy when the counts are read further down.
            order->addItem(&line);
        }
        if (services != 0) {
            OrderItem service(shop.campaign.get());
            service.setService(5);
            service.setQuantity(Quantity(services));
            order->addItem(&service);
        }
        if (flour != 0.0) {
            const OrderItem line(shop.flour, Quantity(flour), shop.campaign.get());
            order->addItem(&line);
        }
        // Counts typed unsigned are summed as signed numbers and never wrap round.
        QCOMPARE(order->getNumberOfPLUs(), plus);
        // Coffee is the only PLU in these orders, so the count for coffee equals the total.
        QCOMPARE(order->getNumberOfPLUs(shop.coffee), plus);
        QCOMPARE(order->getNetNumberOfPLUs(), netPLUs);
        QCOMPARE(order->getNumberOfServices(), 0u);
        QCOMPARE(order->getNumberOfServices(5), 0u);
        QCOMPARE(order->getPartCount(), partCount);
    }

    void applicableTaxesFollowTheCatalogue()
    {
        Shop shop;
        const auto order = shop.order();
        order->addItem(shop.tea, 1);
        const OrderItem flour(shop.flour, Quantity(1), shop.campaign.get());
        order->addItem(&flour);
        order->addItem(shop.coffee, 1);
        // Taxes are listed in the order in which the lines first name them: VAT from the tea, then
        // Luxury from the flour. The coffee carries both and adds no duplicate. The extra
        // parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(order->getApplicableTaxes(), (QList<Tax *>{shop.vat, shop.luxury}));

        // A tax added to the catalogue after the sale is listed; the old line carries none.
        shop.tea->addTax(shop.eco);
        // The list asks the catalogue, so Eco appears after VAT where the tea line names it. The
        // tax amounts come from the rates frozen in the lines, which is why Eco yields 0.
        QCOMPARE(order->getApplicableTaxes(), (QList<Tax *>{shop.vat, shop.eco, shop.luxury}));
        QCOMPARE(order->getNumberOfApplicableTaxes(), 3u);
        QCOMPARE(order->getTaxAmount(shop.eco), Amount(0));

        // Lines whose PLU or product is gone name no tax.
        const OrderItem salt(shop.salt, Quantity(1), shop.campaign.get());
        // The salt line is made first, while the product still exists to give it a price. The
        // order lies outside the campaign, so its lines do not prevent the removal.
        QVERIFY(shop.campaign->removeProduct(shop.salt->getId(), TypeID::ById));
        order->addItem(&salt);
        // No PLU 999 exists, so this line has no price and adds 0 to the amount.
        order->addItem(999, 1);
        QCOMPARE(order->getNumberOfApplicableTaxes(), 3u);

        // Their figures are those they froze; they cost nothing.
        order->recalculateAmounts();
        QCOMPARE(order->getAmount(), Amount(1.00 + 1.20 + 2.50 + 0.50 + 0));
        QCOMPARE(order->getCosts(), Amount(0 + 0.80 + 0.50));
        // VAT 0.075 + 0.1875 charged as 0.26, Luxury 0.24 + 0.50.
        QCOMPARE(order->getTotalTaxes(), Amount(0.26 + 0.74));
        QCOMPARE(order->getQuantityOfProducts(shop.flour), Quantity(1 + 0.5));
    }

    void serviceLinesNameTheirServicesTaxes()
    {
        Shop shop;
        const auto order = shop.order();
        order->addItem(shop.tea, 1);
        const OrderItem setup(shop.setup, 2, shop.campaign.get());
        order->addItem(&setup);
        QCOMPARE(order->getApplicableTaxes(), (QList<Tax *>{shop.vat, shop.luxury}));
        // The service now names Luxury, Eco and VAT. VAT is already listed because of the tea, so
        // Eco alone is new, and it goes to the end.
        shop.setup->addTax(shop.eco);
        shop.setup->addTax(shop.vat);
        QCOMPARE(order->getApplicableTaxes(), (QList<Tax *>{shop.vat, shop.luxury, shop.eco}));
        QCOMPARE(order->getAmount(), Amount(1.00 + 20.00));
        QCOMPARE(order->getCosts(), Amount(8.00));
        // VAT 0.075 charged as 0.08, Luxury 4.00.
        QCOMPARE(order->getTotalTaxes(), Amount(0.08 + 4.00));
        QCOMPARE(order->getNumberOfServices(shop.setup->getId()), 2u);
    }

    void validity_data()
    {
        // The number selects a case in validity(); from 8 on the fault lies in an extra line. Type
        // and gravity are written as plain enum numbers, so a change to the order of those enums
        // breaks the rows. A type of -1 marks the row that expects no fault.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        QTest::newRow("a valid order with a PLU line and a product line") << 0 << -1 << -1 << "";
        QTest::newRow("id 0 is checked first") << 1 << 1 << 1 << "Invalid ID (0)";
        QTest::newRow("invalid date") << 2 << 1 << 0 << "Invalid date";
        QTest::newRow("invalid time") << 3 << 1 << 0 << "Invalid time";
        QTest::newRow("no campaign") << 4 << 3 << 1 << "NULL Campaign Pointer";
        QTest::newRow("customer gone") << 5 << 0 << 1 << "Customer does not exists";
        QTest::newRow("vendor gone") << 6 << 0 << 1 << "Vendor does not exists";
        QTest::newRow("whole-order discount names nothing") << 7 << 0 << 1
                                                            << "Discount does not exists";
        QTest::newRow("line without campaign") << 8 << 3 << 1 << "NULL Campaign Pointer";
        QTest::newRow("line whose PLU was removed") << 9 << 0 << 1 << "PLU does not exists";
        QTest::newRow("service line of a missing service") << 10 << 0 << 1
                                                           << "Service does not exists";
        QTest::newRow("product line whose product was removed") << 11 << 0 << 1
                                                                << "Product does not exists";
        QTest::newRow("line discount names nothing") << 12 << 0 << 1
                                                     << "Discount does not exists";
        QTest::newRow("line that sells nothing") << 13 << 0 << 1
                                                 << "Item does not reference any PLU or Service";
        QTest::newRow("frozen rate of a tax that is gone") << 14 << 0 << 1 << "Tax does not exists";
    }

    void validity()
    {
        QFETCH(int, fault);
        QFETCH(int, type);
        QFETCH(int, gravity);
        QFETCH(QString, description);
        Shop shop;
        auto order = shop.order();
        order->addItem(shop.coffee, 1);
        const OrderItem flour(shop.flour, Quantity(0.25), shop.campaign.get());
        order->addItem(&flour);
        // The order has to be valid before the fault is put in; otherwise a row might report
        // something that was there from the start.
        QVERIFY(!validityFault(*order));

        auto line = std::make_unique<OrderItem>(shop.campaign.get());
        switch (fault) {
        // The date is spoiled as well, so the row shows that the id is checked before it.
        case 1: order = std::make_unique<Order>(0, shop.campaign.get()); order->setDate(QDate()); break;
        case 2: order->setDate(QDate()); break;
        case 3: order->setTime(QTime()); break;
        case 4: order->setCampaign(nullptr); break;
        case 5: order->setCustomer(999); break;
        case 6: order->setVendor(999); break;
        case 7: {
            // The discount comes in through a record. Discount 9 does not exist in the shop's
            // campaign, which is what the check has to notice.
            const QByteArray bytes = withWholeOrderDiscount(*order, 9, Amount(1));
            order = std::make_unique<Order>();
            readOrder(bytes, 269, *order, shop.campaign.get());
            break;
        }
        case 8: line = std::make_unique<OrderItem>(shop.tea, 1, nullptr); break;
        case 9:
            // The line is built before the PLU is removed, since its constructor needs the object.
            // The removal works because no order in the campaign's list sells the tea.
            line = std::make_unique<OrderItem>(shop.tea, 1, shop.campaign.get());
            QVERIFY(shop.campaign->removePLU(shop.tea->getId(), TypeID::ById));
            break;
        case 10: line->setService(5); break;
        case 11:
            line = std::make_unique<OrderItem>(shop.salt, Quantity(1), shop.campaign.get());
            QVERIFY(shop.campaign->removeProduct(shop.salt->getId(), TypeID::ById));
            break;
        case 12: line = lineFromRecord(DiscountedCoffee, shop.campaign.get()); break;
        // The line made above the switch has a campaign but no PLU, product or service, which is
        // the fault wanted here.
        case 13: break;
        // The record names PLU 101, one piece at 1.00, and the rate 5 % as the float 0x40a00000
        // for tax 102. The tax is removed after the reading, so the PLU is sound and the frozen
        // rate is what points to nothing.
        case 14:
            // A tea frozen with the 5 % tax, which nothing in the catalogue carries.
            line = lineFromRecord(hex("00000065 0000000000002710 00 0000000000000000ffffffff"
                                      "00000000 0000000000002710ffffffff 00000000"
                                      "00000001 0000006640a00000 00000000"),
                                  shop.campaign.get());
            QVERIFY(shop.campaign->removeTax(shop.eco->getId(), TypeID::ById));
            break;
        }
        // Lines are added after the switch because some cases replace the order or the line
        // itself. The first eight values leave the order with its two sound lines.
        if (fault >= 8)
            order->addItem(line.get());

        const std::optional<Fault> found = validityFault(*order);
        if (type < 0) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(int(found->type), type);
        QCOMPARE(int(found->gravity), gravity);
        QCOMPARE(found->description, description);
        // A fault in a line is reported as one of the order: the object type and the pointer name
        // the order, not the line.
        QCOMPARE(found->objectType, ObjectType::Order);
        QCOMPARE(found->object, order.get());
    }

    void repairKeepsSoundLines()
    {
        Shop shop;
        auto order = shop.order();
        order->setDate(QDate());
        order->setTime(QTime());
        order->setCustomer(999);
        order->setVendor(998);
        const OrderItem flour(shop.flour, Quantity(1.5), shop.campaign.get());
        // A line without campaign but with an existing PLU can be mended by giving it the order's
        // campaign, so it is expected to stay.
        const OrderItem detached(shop.tea, 2, nullptr);
        // No PLU has this id and the line has no price, so nothing in it is worth keeping.
        const OrderItem gone(shop.coffee->getId() + 50, 1, shop.campaign.get());
        OrderItem nothing(shop.campaign.get());
        nothing.setQuantity(Quantity(1));
        order->addItem(&flour);
        order->addItem(&gone);
        order->addItem(&detached);
        order->addItem(&nothing);
        order->addItem(shop.coffee, 1);

        order->repairObject();
        QCOMPARE(order->getDate(), QDate::currentDate());
        QVERIFY(order->getTime().isValid());
        QCOMPARE(order->getCustomer(), shop.alice);
        QCOMPARE(order->getVendor(), shop.victor);
        // Of five lines, the flour, the tea and the coffee remain, in the order in which they were
        // added. The unknown PLU without price and the line that sells nothing are gone.
        QCOMPARE(order->getNumberOfItems(), 3u);
        QCOMPARE(order->itemAt(0)->getProductId(), shop.flour->getId());
        QCOMPARE(order->itemAt(1)->getPLUId(), shop.tea->getId());
        QCOMPARE(order->itemAt(1)->getCampaign(), shop.campaign.get());
        QCOMPARE(order->itemAt(2)->getPLUId(), shop.coffee->getId());
        QVERIFY(!validityFault(*order));
    }

    void repairWithoutPeopleLeavesTheFault()
    {
        // A new campaign has no customers or vendors, so the repair finds nobody to put in place
        // of customer 5. It leaves the id as it is instead of setting 0.
        std::unique_ptr<Campaign> empty(Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
        Order order(3, empty.get());
        order.setCustomer(5);
        order.repairObject();
        QCOMPARE(order.getCustomerId(), 5u);
        const std::optional<Fault> found = validityFault(order);
        QVERIFY(found);
        // The vendor is missing too, but the customer is checked first and so names the fault.
        QCOMPARE(found->description, QStringLiteral("Customer does not exists"));
    }

    void copiesAreDeep()
    {
        Shop shop;
        const auto order = pinnedOrder(shop);
        Order copy(*order);
        QVERIFY(copy == *order);
        QCOMPARE(streamRecord(copy), streamRecord(*order));
        // If the copy shared its lines with the original, this change would show in the quantity
        // checked next.
        copy.itemAt(0)->setQuantity(Quantity(7));
        QCOMPARE(order->itemAt(0)->getQuantity(), Quantity(2.5));

        Order assigned;
        assigned = *order;
        QCOMPARE(streamRecord(assigned), streamRecord(*order));
        QCOMPARE(assigned.getCampaign(), shop.campaign.get());

        // Equality looks at the sale's identity, not at its lines or status.
        copy.setStatus(DeliveryStatus::NonDelivered);
        QVERIFY(copy == *order);
        // The invoice number belongs to what equality compares, in contrast to the status changed
        // just before and the quantity changed further up.
        copy.setFacture(43);
        QVERIFY(!(copy == *order));
    }

    /** The lines stand side by side in the order and move when lines come and go; the
     *  object a script holds for a line moves with it and goes only with that line. */
    void scriptLinesFollowTheirLines()
    {
        Shop shop;
        const auto order = shop.order();
        order->addItem(shop.coffee, 1);
        order->addItem(shop.tea, 2);
        // A QPointer turns null when its object is deleted. This lets the test see that a script
        // object has gone without touching freed memory.
        const QPointer<OrderItemScript> first = order->getItem(0);
        const QPointer<OrderItemScript> second = order->getItem(1);
        QVERIFY(first && second && first != second);

        // Adding this many lines gives the storage reason to move. A script object that held on to
        // the old address of its line would fail the comparison with itemAt(1) below.
        for (uint i = 0; i < 20; ++i)
            order->addItem(shop.coffee, 3);
        QCOMPARE(order->getItem(1), second.data());
        QCOMPARE(&second->line(), order->itemAt(1));
        QCOMPARE(second->getPLUId(), shop.tea->getId());

        const Order copy(*order);
        // The copy makes script objects for its own lines; sharing them would let a script change
        // the wrong order.
        QVERIFY(copy.getItem(1) != second.data());
        QCOMPARE(&second->line(), order->itemAt(1));

        QVERIFY(order->removeItem(0));
        // The object of the removed line is deleted, while the second one now belongs to position
        // 0 and still shows the two teas.
        QVERIFY(!first);
        QCOMPARE(order->getItem(0), second.data());
        QCOMPARE(&second->line(), order->itemAt(0));
        QCOMPARE(second->getQuantity(), Quantity(2));
        order->removeAllItems();
        QVERIFY(!second);
    }

    void recordIsPinned()
    {
        Shop shop;
        const auto order = pinnedOrder(shop);
        // The parts follow each other as the current version writes them: head, lines, whole-order
        // discount, delivery address, invoice. Older versions stop earlier, as
        // readsOlderRecords_data() shows.
        const QByteArray golden =
            pinned({PinnedHead, PinnedLines, PinnedDiscount, PinnedAddress, PinnedInvoice});
        QCOMPARE(streamRecord(*order).toHex(' '), golden.toHex(' '));

        // Read back at the current version, the order writes the same bytes again.
        Order reread;
        QCOMPARE(readOrder(golden, 269, reread, shop.campaign.get()), QDataStream::Ok);
        QCOMPARE(reread.getInvoiceId(), 42u);
        QCOMPARE(reread.getFactureId(), QStringLiteral("42"));
        QCOMPARE(reread.getDeliveryAdress()->getAddress(), QStringLiteral("A"));
        QCOMPARE(reread.itemAt(0)->getCampaign(), shop.campaign.get());
        // A line takes over the version its order was read with, which matters when the line has
        // to read its own fields.
        QCOMPARE(reread.itemAt(0)->getDataVersion(), 269);
        // Writing the order again catches a field that is read but lost, or changed on the way,
        // even where no getter above asks for it.
        QCOMPARE(streamRecord(reread).toHex(' '), golden.toHex(' '));
    }

    // A line whose taxes are off is recorded without rates, which any reader takes for a
    // line without tax. Read back into an order without invoice number, a PLU or product
    // line keeps its taxes off when it is priced again; a service line, and any line of
    // an invoiced order, carries its taxes again.
    void linesWithoutTaxesReadBack_data()
    {
        QTest::addColumn<uint>("invoice");
        QTest::addColumn<QString>("sold"); // two of them
        QTest::addColumn<bool>("taxesOff");
        QTest::addColumn<double>("taxesRepriced");
        QTest::newRow("no invoice: coffees without taxes stay so") << 0u << "coffee" << true << 0.0;
        QTest::newRow("no invoice: flour without taxes stays so") << 0u << "flour" << true << 0.0;
        // VAT 0.375 is charged as 0.38.
        QTest::newRow("no invoice: coffees with their taxes") << 0u << "coffee" << false << 1.38;
        QTest::newRow("no invoice: a service carries its taxes again") << 0u << "setup" << true << 4.00;
        // With an invoice the same two coffees get their taxes back when priced again: 0.38 of VAT
        // and 1.00 of Luxury. The first row, without an invoice, keeps them at 0.
        QTest::newRow("invoice 42: coffees carry their taxes again") << 42u << "coffee" << true << 1.38;
    }

    void linesWithoutTaxesReadBack()
    {
        QFETCH(uint, invoice);
        QFETCH(QString, sold);
        QFETCH(bool, taxesOff);
        QFETCH(double, taxesRepriced);
        Shop shop;
        Campaign *campaign = shop.campaign.get();
        const auto order = shop.order();
        order->setFacture(invoice);
        OrderItem line = sold == QLatin1String("coffee") ? OrderItem(shop.coffee, 2u, campaign)
                         : sold == QLatin1String("flour") ? OrderItem(shop.flour, Quantity(2), campaign)
                                                          : OrderItem(shop.setup, 2u, campaign);
        // The switch is set on the line before it is added, since the order stores a copy as it
        // stands at that time.
        line.setTaxesActivated(!taxesOff);
        order->addItem(&line);

        Order reread;
        QCOMPARE(readOrder(streamRecord(*order), 269, reread, campaign), QDataStream::Ok);
        QCOMPARE(reread.itemAt(0)->getTaxRates().isEmpty(), taxesOff);
        // Reading alone must not change the taxes. They may differ after the line is priced again
        // in the next steps.
        QCOMPARE(reread.getTotalTaxes(), order->getTotalTaxes());
        // The quantity is the same as before; the point is the new pricing that follows from
        // setting it, which decides whether the line's taxes come back.
        reread.itemAt(0)->setQuantity(Quantity(2));
        reread.recalculateAmounts();
        QCOMPARE(reread.getTotalTaxes(), Amount(taxesRepriced));
    }

    void readsOlderRecords_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("invoice");
        QTest::addColumn<uint>("discount");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("lineVersion");
        // The column lineVersion is the version the line should report. The discounted amount
        // 0x27100 is 160000, that is 16.00, and version 268 ends with the address, so the invoice
        // number stays 0.
        QTest::newRow("268: everything but the invoice id")
            << 268 << pinned({PinnedHead, PinnedLines, "00000009 0000000000027100ffffffff",
                              PinnedAddress})
            << 0u << 9u << "A" << 268;
        // Lines of a 224 record have neither quantity record, rates nor product id.
        QTest::newRow("224: the discount, no address")
            << 224
            << pinned({PinnedHead,
                       "00000001 00000064 00000002 00 0000000000000000ffffffff 00000000"
                       "00000000000061a8ffffffff 00000000",
                       "00000009 0000000000027100ffffffff"})
            << 0u << 9u << "" << 224;
        // Lines of records before 210 are in their oldest form, read with version 0.
        QTest::newRow("209: no discount, no address, the oldest lines")
            << 209 << pinned({PinnedHead, "00000001 00000064 00000002 00 00000000"})
            << 0u << 0u << "" << 0;
    }

    void readsOlderRecords()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(uint, invoice);
        QFETCH(uint, discount);
        QFETCH(QString, address);
        QFETCH(int, lineVersion);
        Order order;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        // The version tells the order which fields to expect, so it has to be set before the
        // reading. The stream version in the line above is a separate matter and concerns Qt's own
        // types.
        order.setDataVersion(version);
        in >> order;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Bytes left over would mean that the reader skipped a field of this version, even if the
        // values checked below happen to be right.
        QVERIFY(in.atEnd());
        QCOMPARE(order.getId(), 7u);
        QCOMPARE(order.getDate(), QDate(2024, 3, 15));
        QCOMPARE(order.getTime(), QTime(10, 30));
        QVERIFY(order.isDelivered());
        QCOMPARE(order.getInvoiceId(), invoice);
        QCOMPARE(order.getDiscountId(), discount);
        // With a discount the stored 16.00 is taken as it is, whatever the line adds up to: the
        // flour in the 268 record is worth 3.00. Without one the amount equals the sum of the
        // lines.
        QCOMPARE(order.getAmount(), discount ? Amount(16.00) : order.getAmountBeforeDiscount());
        QCOMPARE(order.getDeliveryAdress()->getAddress(), address);
        QCOMPARE(order.getNumberOfItems(), 1u);
        QCOMPARE(order.itemAt(0)->getDataVersion(), lineVersion);
    }

    void badRecordsLeaveTheLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::newRow("negative line count")
            << pinned({PinnedHead, "ffffffff"}) << int(QDataStream::ReadCorruptData);
        // The count 0x40000000 is 1073741824, far more than the bytes that follow can hold.
        // PinnedLines + 8 skips the real count of 1 and leaves the data of a single line.
        QTest::newRow("a billion lines announced, one present")
            << pinned({PinnedHead, "40000000", PinnedLines + 8}) << int(QDataStream::ReadCorruptData);
        // The line stops after its first id and five of the eight bytes of its quantity, so the
        // data ends during a field. This gives ReadPastEnd and not ReadCorruptData.
        QTest::newRow("record cut inside its line")
            << pinned({PinnedHead, "00000001 00000000 0000000000"}) << int(QDataStream::ReadPastEnd);
    }

    void badRecordsLeaveTheLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        Shop shop;
        const auto order = shop.order();
        // The order already has a line before the failing read. It must still be there afterwards:
        // the lines are replaced only if the whole list could be read.
        order->addItem(shop.tea, 3);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        order->setDataVersion(269);
        in >> *order;
        QCOMPARE(int(in.status()), status);
        QCOMPARE(order->getNumberOfItems(), 1u);
        QCOMPARE(order->itemAt(0)->getPLUId(), shop.tea->getId());
    }

    void saveInFileCampaign()
    {
        Shop shop;
        Order *order = shop.campaign->addOrder();
        QVERIFY(order);
        order->addItem(shop.coffee, 2);
        // addOrder() gave the order to alice, the first customer, so her total includes the two
        // coffees.
        QCOMPARE(shop.alice->getTotalAmount(), Amount(5.00));
        order->addItem(shop.tea, 1);
        // Building the shop and the order has changed the campaign. Clearing the flag here means
        // that save() alone can be what sets it again, and the signal spy starts from 0 as well.
        shop.campaign->resetModifiedState();
        QSignalSpy modified(shop.campaign.get(), &Campaign::objectModified);

        // In a campaign kept in a file save() returns false, which is not a failure here: the
        // change is marked on the campaign and announced with one signal.
        QVERIFY(!order->save());
        QVERIFY(shop.campaign->isModified());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.first().first().value<ObjectType>(), ObjectType::Order);
        // Saving refreshed the order's sums and its customer's totals.
        QCOMPARE(order->getAmount(), Amount(6.00));
        QCOMPARE(shop.alice->getTotalAmount(), Amount(6.00));
    }

    void campaignAddsOrders()
    {
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("New"), QString()));
        // An order needs a customer and a vendor. The first call finds neither, and the one after
        // addCustomer() still lacks the vendor; both return null and leave no order behind.
        QVERIFY(!campaign->addOrder());
        // The category has to exist first, because the customer is added to category 1.
        QVERIFY(KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 1));
        QVERIFY(campaign->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), 1));
        QVERIFY(!campaign->addOrder());
        QCOMPARE(campaign->getNumberOfOrders(), 0u);

        Shop shop;
        QSignalSpy added(shop.campaign.get(), &Campaign::objectAdded);
        Order *first = shop.campaign->addOrder(QStringLiteral("till 1"));
        QVERIFY(first);
        // Orders in the campaign are numbered from 100, and the next one gets 101. Customer and
        // vendor default to the first in their lists.
        QCOMPARE(first->getId(), 100u);
        QCOMPARE(first->getInformations(), QStringLiteral("till 1"));
        QCOMPARE(first->getCustomer(), shop.alice);
        QCOMPARE(first->getVendor(), shop.victor);
        QCOMPARE(first->getNumberOfItems(), 0u);
        QCOMPARE(added.count(), 1);
        Order *second = shop.campaign->addOrder();
        QCOMPARE(second->getId(), 101u);
        QCOMPARE(shop.campaign->getOrder(1), second);
        QCOMPARE(shop.campaign->getOrder(101, TypeID::ById), second);
        QCOMPARE(second->getInternalId(), 1u);
        // With two orders, position 2 and id 102 are the first values past the end; both lookups
        // give null.
        QVERIFY(!shop.campaign->getOrder(2));
        QVERIFY(!shop.campaign->getOrder(102, TypeID::ById));
    }

    void campaignCountsOrdersAndInvoices()
    {
        Shop shop;
        QCOMPARE(shop.campaign->getNumberOfOrdersFacture(), 0u);
        QVERIFY(!shop.campaign->isExisted(0));
        for (int i = 0; i < 3; ++i)
            shop.campaign->addOrder();
        shop.campaign->getOrder(0)->setStatus(DeliveryStatus::Delivered);
        QCOMPARE(shop.campaign->getNumberOfOrders(), 3u);
        QCOMPARE(shop.campaign->getNumberOfOrders(DeliveryStatusFilter::DeliveredOnly), 1u);
        QCOMPARE(shop.campaign->getNumberOfOrders(DeliveryStatusFilter::NotDeliveredOnly), 2u);
        // A filter value outside the named ones is treated like NotDeliveredOnly: 2 orders, not 3.
        QCOMPARE(shop.campaign->getNumberOfOrders(DeliveryStatusFilter(7)), 2u);

        // New orders carry the invoice number 0, so 0 exists once there is an order without an
        // invoice. It is gone again when all three have a number.
        QVERIFY(shop.campaign->isExisted(0));
        shop.campaign->getOrder(0)->setFacture(42);
        // This number is above 2147483647, the largest signed 32-bit value. It would turn negative
        // and lose against 42 if invoice numbers were handled as int.
        shop.campaign->getOrder(1)->setFacture(4000000000u);
        shop.campaign->getOrder(2)->setFacture(17);
        QVERIFY(!shop.campaign->isExisted(0));
        QVERIFY(shop.campaign->isExisted(42));
        QVERIFY(shop.campaign->isExisted(4000000000u));
        QVERIFY(!shop.campaign->isExisted(43));
        // The result is the highest invoice number, not a count of invoiced orders: of 42,
        // 4000000000 and 17 it is the second.
        QCOMPARE(shop.campaign->getNumberOfOrdersFacture(), 4000000000u);
    }

    void campaignRemovesOrders()
    {
        Shop shop;
        Order *order = shop.campaign->addOrder();
        order->setCustomer(shop.bob);
        order->setVendor(shop.wendy);
        order->addItem(shop.coffee, 2);
        shop.campaign->addOrder();
        // Both figures are read before the removal, so the check for 0 further down proves that
        // the customer's total was brought up to date.
        QCOMPARE(shop.bob->getTotalAmount(), Amount(5.00));
        QCOMPARE(shop.wendy->getNumberOfOrders(), 1u);

        QSignalSpy removed(shop.campaign.get(), &Campaign::objectRemoved);
        // Neither a position past the end nor an unknown id removes anything, and neither sends a
        // signal.
        QVERIFY(!shop.campaign->removeOrder(5));
        QVERIFY(!shop.campaign->removeOrder(555, TypeID::ById));
        QCOMPARE(removed.count(), 0);
        QVERIFY(shop.campaign->removeOrder(100, TypeID::ById));
        // Once from the container's relay, once from the campaign after the totals.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(shop.campaign->getNumberOfOrders(), 1u);
        QCOMPARE(shop.bob->getTotalAmount(), Amount(0));

        shop.campaign->stopSignals();
        QVERIFY(shop.campaign->removeOrder(0));
        // With signals stopped, one emission still arrives instead of the two seen before, so the
        // count goes from 2 to 3.
        QCOMPARE(removed.count(), 3);
        QCOMPARE(removed.last().first().value<ObjectType>(), ObjectType::Order);
        QCOMPARE(shop.campaign->getNumberOfOrders(), 0u);
    }
};

/** Sales once recorded are never deleted: neither what an order line sells nor a line that
 *  carries its frozen price. */
class TestRecordedSales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removalIsRefusedWhileALineSellsTheObject_data()
    {
        // The number selects a case in the test. A column that says the object stays also says
        // that its removal is refused.
        QTest::addColumn<int>("sale");
        QTest::addColumn<bool>("teaStays");
        QTest::addColumn<bool>("saltStays");
        QTest::newRow("nothing sold") << 0 << false << false;
        QTest::newRow("the PLU sold") << 1 << true << false;
        // Two teas sold and two returned leave a quantity of 0, yet the tea stays: what counts is
        // that a line names it, not what the lines add up to.
        QTest::newRow("the PLU sold and all of it returned") << 2 << true << false;
        QTest::newRow("the product sold on a product line") << 3 << false << true;
        QTest::newRow("lines of an order outside the campaign") << 4 << false << false;
        QTest::newRow("the selling order removed") << 5 << false << false;
    }

    void removalIsRefusedWhileALineSellsTheObject()
    {
        QFETCH(int, sale);
        QFETCH(bool, teaStays);
        QFETCH(bool, saltStays);
        Shop shop;
        QVERIFY(shop.isComplete());
        const OrderItem salt(shop.salt, Quantity(2), shop.campaign.get());
        OrderItem returned(shop.tea, 1, shop.campaign.get());
        returned.setQuantity(Quantity(-2));
        const auto outside = shop.order();
        // This order belongs to the campaign and can hold back a removal; the one from
        // shop.order() above cannot, which is what row 4 shows.
        Order *order = shop.campaign->addOrder();
        switch (sale) {
        case 1: order->addItem(shop.tea, 1); break;
        case 2: order->addItem(shop.tea, 2); order->addItem(&returned); break;
        case 3: order->addItem(&salt); break;
        case 4: outside->addItem(shop.tea, 1); outside->addItem(&salt); break;
        case 5:
            order->addItem(shop.tea, 1);
            order->addItem(&salt);
            order->save();
            QVERIFY(shop.campaign->removeOrder(order->getId(), TypeID::ById));
            break;
        }
        // Row 5 has already saved its order and removed it from the campaign, so the pointer must
        // not be used again.
        if (sale != 5)
            order->save();

        // The ids are taken beforehand, because the lookups further down need them after the PLU
        // or product may have been removed.
        const uint teaId = shop.tea->getId();
        const uint saltId = shop.salt->getId();
        // A refusal is a plain false, as for every removal the campaign refuses.
        QCOMPARE(!shop.campaign->removePLU(teaId, TypeID::ById), teaStays);
        QCOMPARE(!shop.campaign->removeProduct(saltId, TypeID::ById), saltStays);
        // The return value alone would not show an object that was removed in spite of a refusal,
        // so the catalogue is asked as well.
        QCOMPARE(shop.campaign->getPLU(teaId, TypeID::ById) != nullptr, teaStays);
        QCOMPARE(shop.campaign->getProduct(saltId, TypeID::ById) != nullptr, saltStays);
    }

    void repairKeepsLinesWithAFrozenPrice_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<double>("unitAmount");
        // The unit amount is the price frozen in the line. The repair goes by it: a line with a
        // price records a sale and stays even if its object is gone, while one at 0 that names
        // nothing is dropped.
        QTest::newRow("a line whose PLU is gone") << 1 << true << 2.50;
        QTest::newRow("a product line whose product is gone") << 2 << true << 0.50;
        QTest::newRow("a line whose discount names nothing") << 3 << true << 2.00;
        QTest::newRow("a line of a PLU that never was, at no price") << 4 << false << 0.0;
        QTest::newRow("a line that sells nothing") << 5 << false << 0.0;
    }

    void repairKeepsLinesWithAFrozenPrice()
    {
        QFETCH(int, line);
        QFETCH(bool, kept);
        QFETCH(double, unitAmount);
        Shop shop;
        QVERIFY(shop.isComplete());
        // An order outside the campaign: its lines do not keep the catalogue's objects.
        const auto order = shop.order();
        order->addItem(shop.tea, 1);
        // A line that sells nothing, used as it is by row 5; the other rows replace it.
        auto faulty = std::make_unique<OrderItem>(shop.campaign.get());
        switch (line) {
        case 1:
            // The line is built while the coffee exists and so takes its price of 2.50. Removing
            // the PLU afterwards leaves that price in place.
            faulty = std::make_unique<OrderItem>(shop.coffee, 1, shop.campaign.get());
            QVERIFY(shop.campaign->removePLU(shop.coffee->getId(), TypeID::ById));
            break;
        case 2:
            faulty = std::make_unique<OrderItem>(shop.salt, Quantity(1), shop.campaign.get());
            QVERIFY(shop.campaign->removeProduct(shop.salt->getId(), TypeID::ById));
            break;
        case 3: faulty = lineFromRecord(DiscountedCoffee, shop.campaign.get()); break;
        // The id names no PLU, so the line has no price to take over, unlike the one in case 1.
        case 4: faulty = std::make_unique<OrderItem>(shop.tea->getId() + 50, 1, shop.campaign.get()); break;
        case 5: faulty->setQuantity(Quantity(1)); break;
        }
        order->addItem(faulty.get());
        // Confirms that the row really brings in a fault before the repair is judged.
        QVERIFY(validityFault(*order));

        order->repairObject();
        QCOMPARE(order->getNumberOfItems(), kept ? 2u : 1u);
        // The sound tea line stays in front in each row, so a kept line is found at position 1.
        QCOMPARE(order->itemAt(0)->getPLUId(), shop.tea->getId());
        if (kept) {
            // The price must survive the repair. For the discounted coffee this means 2.00 and not
            // the catalogue's 2.50, although its discount cannot be found.
            QCOMPARE(order->itemAt(1)->getUnitAmount(), Amount(unitAmount));
            // The sale stays on record, and so does its fault.
            QVERIFY(validityFault(*order));
        } else {
            QVERIFY(!validityFault(*order));
        }
    }
};

// Registers both classes with the test program. As they are declared with Q_OBJECT in a .cpp file,
// the .moc include below has to stay for them to link.
KELVOR_TEST(TestOrder)
KELVOR_TEST(TestRecordedSales)

} // namespace OrderTests
#include "tst_order.moc"
