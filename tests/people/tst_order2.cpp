/*
 * Exercises Order2, an order series that a campaign numbers and keeps apart from its ordinary
 * orders, using the small shop that OrderShop sets up. Part of the tests build an order by hand
 * that points at the campaign without being in its list, which lets them take catalogue objects
 * away from under it. The last three let the campaign create the orders, so numbering, signals,
 * saving and removal are covered too. Expected sums follow from the shop's prices: a coffee sells
 * at 2.50, costs 0.50 and owes VAT at 7.5 % and Luxury at 20 %.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/vendor.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

namespace Order2Tests {

using namespace KELVOR;
using KelvorTest::OrderShop;
using KelvorTest::streamRecord;

namespace {

// The caller owns the order. It knows the campaign, so ids resolve, but it was not made by
// addOrder2 and the campaign's list does not hold it. Tests that remove a PLU, product or discount
// the order still uses depend on that.
std::unique_ptr<Order2> secondSeriesOrder(const OrderShop &p_shop, unsigned int p_id = 7)
{
    auto order = std::make_unique<Order2>(p_id, p_shop.campaign.get());
    order->setCustomer(p_shop.alice);
    order->setVendor(p_shop.victor);
    return order;
}

// A whole-order discount of the shop: p_percentage off.
Discount *wholeOff(const OrderShop &p_shop, float p_percentage)
{
    // The discount is created inside the campaign and found there by its id later, so the shop
    // must outlive the returned pointer. The result is null when either the discount or its
    // percentage action is refused.
    Discount *discount = p_shop.campaign->addDiscount(QStringLiteral("Off"), DiscountApplicationType::WholeOrder);
    DiscountAction action(DiscountType::Percentage);
    action.setPercentage(p_percentage);
    return discount && discount->addAction(&action) ? discount : nullptr;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row with a fresh shop. Columns are fetched by
// name and type, so both must agree in the two slots.
class TestOrder2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newOrder()
    {
        OrderShop shop;
        const Order2 order(9, shop.campaign.get(), QStringLiteral("window"));
        QCOMPARE(order.getObjectType(), ObjectType::Order2);
        // Date and time are not passed to the constructor: a new order takes the current day by
        // itself.
        QCOMPARE(order.getDate(), QDate::currentDate());
        QVERIFY(order.getTime().isValid());
        QVERIFY(!order.isDelivered());
        QCOMPARE(order.getNumberOfItems(), 0u);
        QVERIFY(!order.hasDiscount());
        QVERIFY(!order.getDiscount());
        QCOMPARE(order.getAmount(), Amount(0));
        // With no lines there is no amount to relate a profit to, so the profitability is not a
        // number rather than 0. Callers that display it have to expect NaN.
        QVERIFY(std::isnan(order.getProfitability()));
        CustomIDs ids;
        ids.setCustomID(QStringLiteral("ORD"), ObjectType::Order);
        // Both series get a prefix, and different ones, so a name built from the first series'
        // prefix would read ORD-9 and fail. The prefixes are set after the order was made, which
        // shows that the full name is put together when it is asked for.
        ids.setCustomID(QStringLiteral("BIS"), ObjectType::Order2);
        shop.campaign->setCustomIDs(&ids);
        QCOMPARE(order.getFullName(), QStringLiteral("BIS-9"));
    }

    // The whole-order discount lowers what the goods cost but not the taxes, which stay those of
    // the undiscounted lines. Any code that derives taxes from getAmount() after a discount would
    // break this rule.
    void wholeOrderDiscountLeavesTheTaxes()
    {
        OrderShop shop;
        const auto order = secondSeriesOrder(shop);
        order->addItem(shop.coffee, 20);
        QCOMPARE(order->getAmount(), Amount(50.00));
        const Amount taxes = order->getTotalTaxes();
        // 20 coffees at 2.50 make 50.00; VAT at 7.5 % of that is 3.75 and Luxury at 20 % is 10.00,
        // together 13.75.
        QCOMPARE(taxes, Amount(3.75 + 10.00));
        const Discount *discount = wholeOff(shop, 10.0f);
        QVERIFY(order->addDiscount(discount->getId(), QString()));
        QCOMPARE(order->getDiscount(), discount);
        QCOMPARE(order->getAmount(), Amount(45.00));
        QCOMPARE(order->getAmountBeforeDiscount(), Amount(50.00));
        // The discount amount is signed: 45.00 after the discount less 50.00 before it gives
        // -5.00, not 5.00.
        QCOMPARE(order->getDiscountAmount(), Amount(-5.00));
        QCOMPARE(order->getTotalTaxes(), taxes);
        QCOMPARE(order->getTaxAmount(shop.luxury), Amount(10.00));
        QCOMPARE(order->getAmountWithTaxes(), Amount(45.00 + 13.75));
        // Profit starts from the discounted amount and leaves taxes out: 45.00 less 20 coffees at
        // a cost of 0.50 each is 35.00.
        QCOMPARE(order->getProfit(), Amount(45.00 - 10.00));
        QCOMPARE(order->getApplicableTaxes(), (QList<Tax *>{shop.vat, shop.luxury}));
        // The cast picks the overload that takes a pointer. A null discount and an id the campaign
        // does not know are both refused by returning false.
        QVERIFY(!order->addDiscount(static_cast<const Discount *>(nullptr)));
        QVERIFY(!order->addDiscount(999));
    }

    void everyChangeClearsTheCaches_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<uint>("lines");
        // These names exist in this slot alone: the test itself switches on the plain numbers 0 to
        // 6, so a value inserted or moved here has to be matched there. The second column is the
        // number of lines left, starting from two.
        enum { AddLine, AddPLU, AddPLUById, Remove, RemoveAll, RemoveDiscount, Repair };
        QTest::newRow("adding a line") << int(AddLine) << 3u;
        QTest::newRow("adding a PLU") << int(AddPLU) << 3u;
        QTest::newRow("adding a PLU by its id") << int(AddPLUById) << 3u;
        QTest::newRow("removing a line") << int(Remove) << 1u;
        QTest::newRow("removing every line") << int(RemoveAll) << 0u;
        QTest::newRow("removing the whole-order discount") << int(RemoveDiscount) << 2u;
        QTest::newRow("a repair that drops a line") << int(Repair) << 1u;
    }

    // An order caches its sums. The test fills the caches, makes them stale on purpose, applies
    // one change and then compares the order with a recalculated copy, so a change that forgets to
    // clear the caches still shows the old 6.00.
    void everyChangeClearsTheCaches()
    {
        QFETCH(int, change);
        QFETCH(uint, lines);
        OrderShop shop;
        const auto order = secondSeriesOrder(shop);
        order->addItem(shop.coffee, 2);
        order->addItem(shop.tea, 1);
        // Change 5 removes a discount, so one must be there first. At 0 % it leaves the amounts as
        // they are, and the checks below hold for this row as for the others.
        if (change == 5)
            QVERIFY(order->addDiscount(wholeOff(shop, 0.0f)));
        // Reading the sums is what fills the caches: two coffees at 2.50 and one tea at 1.00 give
        // 6.00, and the two coffees cost 0.50 each.
        QCOMPARE(order->getAmountBeforeDiscount(), Amount(6.00));
        QCOMPARE(order->getCosts(), Amount(1.00));
        // A line changed in place leaves the sums stale until the next change of the order.
        order->itemAt(0)->setQuantity(Quantity(4));
        QCOMPARE(order->getAmountBeforeDiscount(), Amount(6.00));

        const OrderItem tea(shop.tea, 1, shop.campaign.get());
        switch (change) {
        case 0: order->addItem(&tea); break;
        case 1: order->addItem(shop.tea, 1); break;
        case 2: order->addItem(shop.tea->getId(), 1); break;
        case 3: QVERIFY(order->removeItem(1)); break;
        case 4: order->removeAllItems(); break;
        case 5: order->removeWholeOrderDiscount(); break;
        // The order is outside the campaign's list, so the campaign lets the PLU go while a line
        // still refers to it. repairObject() then drops that line, leaving the coffee.
        case 6: QVERIFY(shop.campaign->removePLU(shop.tea->getId(), TypeID::ById)); order->repairObject(); break;
        }
        QCOMPARE(order->getNumberOfItems(), lines);
        // The copy is recalculated explicitly so that it serves as a reference even if stale sums
        // were copied along with the lines.
        Order2 fresh(*order);
        fresh.recalculateAmounts();
        QCOMPARE(order->getAmountBeforeDiscount(), fresh.getAmountBeforeDiscount());
        QCOMPARE(order->getCosts(), fresh.getCosts());
        QCOMPARE(order->getTotalTaxes(), fresh.getTotalTaxes());
        // Guards against both sides being stale alike. With four coffees the true sum is 11.00
        // after removing the discount, 12.00 after adding a tea and 10.00 after the repair, so
        // 6.00 can only come from an old cache.
        QVERIFY(order->getAmountBeforeDiscount() != Amount(6.00));
    }

    void productLinesAreSold()
    {
        OrderShop shop;
        const auto order = secondSeriesOrder(shop);
        const OrderItem flour(shop.flour, Quantity(2.5), shop.campaign.get());
        const OrderItem salt(shop.salt, Quantity(1), shop.campaign.get());
        order->addItem(&flour);
        order->addItem(&salt);
        order->addItem(shop.coffee, 1);
        QVERIFY(!KelvorTest::validityFault(*order));
        // A sound order must come through a repair unchanged: product lines are legitimate and may
        // not be dropped as lines without a PLU.
        order->repairObject();
        QCOMPARE(order->getNumberOfItems(), 3u);
        QCOMPARE(order->getNumberOfProducts(), Quantity(3.5));
        // The number of products above counts product lines alone, 2.5 + 1. The quantity of one
        // product also includes what PLUs contain: 2.5 kg sold directly and 0.5 kg inside the
        // coffee.
        QCOMPARE(order->getQuantityOfProducts(shop.flour), Quantity(2.5 + 0.5));
        // A product line counts as one part whatever its quantity, so 2.5 kg of flour adds 1 and
        // not 2.5 or 3.
        QCOMPARE(order->getPartCount(), 1u + 1u + 1u);
    }

    void validity_data()
    {
        // The shared helper declares the leading columns: whether a fault is expected, its code,
        // its severity and its message. The number of the fault comes last, and the rows below
        // must keep that order. Messages are compared as text, so their wording must match the
        // library's exactly.
        KelvorTest::faultColumns();
        QTest::addColumn<int>("fault");
        using KELVOR::CampaignException;
        const int missing = CampaignException::MissingObject;
        const int major = CampaignException::Major;
        QTest::newRow("sound") << false << 0 << 0 << QString() << 0;
        QTest::newRow("id 0") << true << int(CampaignException::InvalidData) << major << "Invalid ID (0)" << 1;
        QTest::newRow("customer gone") << true << missing << major << "Customer does not exists" << 2;
        QTest::newRow("whole-order discount gone") << true << missing << major << "Discount does not exists" << 3;
        QTest::newRow("a line of a service that is gone") << true << missing << major << "Service does not exists" << 4;
        QTest::newRow("a product line whose product is gone") << true << missing << major << "Product does not exists" << 5;
        QTest::newRow("a line without campaign") << true << int(CampaignException::NullCampaign) << major << "NULL Campaign Pointer" << 6;
    }

    void validity()
    {
        QFETCH(int, fault);
        OrderShop shop;
        auto order = secondSeriesOrder(shop);
        order->addItem(shop.coffee, 1);
        const OrderItem salt(shop.salt, Quantity(1), shop.campaign.get());
        OrderItem service(shop.campaign.get());
        switch (fault) {
        // The replacement has neither customer nor lines, yet the row expects the id to be
        // reported: that check comes before the others.
        case 1: order = std::make_unique<Order2>(0, shop.campaign.get()); break;
        case 2: order->setCustomer(999); break;
        case 3:
            // The order is outside the campaign's list: nothing keeps its discount there.
            QVERIFY(order->addDiscount(wholeOff(shop, 5.0f)));
            QVERIFY(shop.campaign->removeDiscount(order->getDiscountId(), TypeID::ById));
            break;
        case 4: service.setService(555); service.setQuantity(Quantity(1)); order->addItem(&service); break;
        case 5:
            // The line goes in while the product still exists and keeps its id; removing the
            // product afterwards leaves that id pointing at nothing.
            order->addItem(&salt);
            QVERIFY(shop.campaign->removeProduct(shop.salt->getId(), TypeID::ById));
            break;
        case 6: {
            // The line itself has no campaign although its order has one. The braces are needed
            // because a variable is initialised inside a case.
            const OrderItem detached(shop.tea, 1, nullptr);
            order->addItem(&detached);
            break;
        }
        }
        KelvorTest::compareRowFault(*order, ObjectType::Order2);
    }

    void recordIsTheFirstSeriesWithoutInvoice()
    {
        OrderShop shop;
        Order first(7, shop.campaign.get(), QStringLiteral("N"));
        Order2 second(7, shop.campaign.get(), QStringLiteral("N"));
        // Fixed values replace the current date and time each constructor would take, since two
        // orders made across a clock tick would otherwise differ in their records.
        const QTime time(10, 30);
        const QDate date(2024, 3, 15);
        Location address;
        address.setAddress(QStringLiteral("A"));
        const OrderItem flour(shop.flour, Quantity(2.5), shop.campaign.get());
        first.setCustomer(100);
        second.setCustomer(100);
        first.setVendor(101);
        second.setVendor(101);
        first.setTime(time);
        second.setTime(time);
        first.setDate(date);
        second.setDate(date);
        first.setStatus(DeliveryStatus::Delivered);
        second.setStatus(DeliveryStatus::Delivered);
        first.setDeliveryAdress(address);
        second.setDeliveryAdress(address);
        first.addItem(&flour);
        second.addItem(&flour);
        // The two series share one layout up to the last four bytes, which the first series alone
        // writes. Comparing hex text makes a mismatch readable in the test output.
        QCOMPARE(streamRecord(second).toHex(' '), streamRecord(first).chopped(4).toHex(' '));

        Order2 reread;
        QDataStream in(streamRecord(second));
        in.setVersion(QDataStream::Qt_4_5);
        // The version must be set before reading because it decides which fields are expected in
        // the stream. Reading to the exact end and writing the same bytes again shows that no
        // field is skipped or invented.
        reread.setDataVersion(269);
        in >> reread;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QVERIFY(reread == second);
        QCOMPARE(streamRecord(reread), streamRecord(second));
    }

    void readsOlderRecords_data()
    {
        QTest::addColumn<qint32>("version");
        QTest::addColumn<int>("chopped");
        QTest::addColumn<uint>("discount");
        QTest::addColumn<QString>("address");
        Location address;
        address.setAddress(QStringLiteral("A"));
        // The size is measured instead of written down, so the rows follow the address format. The
        // address ends the second series' record, and chopping it off gives the layout before
        // version 225.
        const int addressBytes = int(streamRecord(address).size());
        QTest::newRow("225: the address") << 225 << 0 << 9u << "A";
        QTest::newRow("224: the discount, no address") << 224 << addressBytes << 9u << "";
        // The further 16 bytes are the whole-order discount: 4 for its id and 12 for the amount
        // after it.
        QTest::newRow("209: neither discount nor address") << 209 << addressBytes + 16 << 0u << "";
    }

    void readsOlderRecords()
    {
        QFETCH(qint32, version);
        QFETCH(int, chopped);
        QFETCH(uint, discount);
        QFETCH(QString, address);
        // An order without lines, so that only the order's own fields tell the versions apart.
        OrderShop shop;
        Order first(7, shop.campaign.get());
        Location location;
        location.setAddress(QStringLiteral("A"));
        first.setDeliveryAdress(location);
        const QByteArray order1 = KelvorTest::withWholeOrderDiscount(first, 9, Amount(16.00));
        // Builds an older second-series record from a first-series one: 4 bytes go for the field
        // this series lacks, the rest for the fields the version did not have yet.
        const QByteArray bytes = order1.chopped(4 + chopped);
        Order2 order;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        order.setDataVersion(version);
        in >> order;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QCOMPARE(order.getDiscountId(), discount);
        // The amount comes from the record and is not computed, as an order without lines could
        // never reach 16.00. Versions without the field must leave it at 0.
        QCOMPARE(order.getAfterDiscountAmount(), discount ? Amount(16.00) : Amount(0));
        QCOMPARE(order.getDeliveryAdress()->getAddress(), address);
    }

    void campaignKeepsTheSecondSeries()
    {
        std::unique_ptr<Campaign> empty(Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
        QVERIFY(!empty->addOrder2());
        // A campaign file keeps no second series: its campaign adds none.
        OrderShop file;
        QVERIFY(!file.campaign->canStore(ObjectType::Order2));
        QVERIFY(!file.campaign->addOrder2());
        QCOMPARE(file.campaign->getNumberOfOrders2(), 0u);

        OrderShop shop(KelvorTest::campaignKeepingEverySeries());
        Campaign *campaign = shop.campaign.get();
        QSignalSpy added(campaign, &Campaign::objectAdded);
        Order2 *first = campaign->addOrder2(QStringLiteral("till"));
        Order2 *second = campaign->addOrder2();
        QVERIFY(first && second);
        QCOMPARE(added.count(), 2);
        QCOMPARE(added.first().first().value<ObjectType>(), ObjectType::Order2);
        // Ids start at 100 while positions start at 0, so getOrder2(1) and getOrder2(101,
        // TypeID::ById) both find the second order. The internal id checked below is the position.
        QCOMPARE(first->getId(), 100u);
        QCOMPARE(first->getInformations(), QStringLiteral("till"));
        QCOMPARE(first->getCustomer(), shop.alice);
        QCOMPARE(first->getVendor(), shop.victor);
        QCOMPARE(campaign->getOrder2(1), second);
        QCOMPARE(campaign->getOrder2(101, TypeID::ById), second);
        QCOMPARE(second->getInternalId(), 1u);
        QCOMPARE(campaign->getNumberOfOrders(), 0u);
        second->setStatus(DeliveryStatus::Delivered);
        QCOMPARE(campaign->getNumberOfOrders2(), 2u);
        QCOMPARE(campaign->getNumberOfOrders2(DeliveryStatusFilter::DeliveredOnly), 1u);
        QCOMPARE(campaign->getNumberOfOrders2(DeliveryStatusFilter::NotDeliveredOnly), 1u);
        KelvorTest::checkSaveInFileCampaign(*campaign, *second, ObjectType::Order2);

        QSignalSpy removed(campaign, &Campaign::objectRemoved);
        QVERIFY(!campaign->removeOrder2(5));
        QVERIFY(campaign->removeOrder2(100, TypeID::ById));
        // Two signals in total come from the refused and the granted removal; the last of them
        // names the Order2. The remaining order then moves down to position 0, so positions may
        // not be kept across a removal.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed.last().first().value<ObjectType>(), ObjectType::Order2);
        QCOMPARE(campaign->getOrder2(0), second);
    }

    // The order is delivered and saved, the state in which a sale would show up in customer,
    // vendor and stock figures. Its own amount is right, 3 x 2.50 + 2 x 10.00, while the figures
    // elsewhere stay at zero.
    void noOtherFigureCountsTheSecondSeries()
    {
        OrderShop shop(KelvorTest::campaignKeepingEverySeries());
        Campaign *campaign = shop.campaign.get();
        Order2 *order = campaign->addOrder2();
        order->addItem(shop.coffee, 3);
        const OrderItem setup(shop.setup, 2, campaign);
        order->addItem(&setup);
        order->setStatus(DeliveryStatus::Delivered);
        order->save();
        QCOMPARE(order->getAmount(), Amount(7.50 + 20.00));
        QCOMPARE(shop.alice->getTotalAmount(), Amount(0));
        QCOMPARE(shop.alice->getNumberOfOrders(), 0u);
        QCOMPARE(shop.victor->getNumberOfOrders(), 0u);
        QCOMPARE(shop.coffee->getSoldStock(), 0);
        QCOMPARE(shop.coffee->getDeliveredStock(), 0);
        QCOMPARE(shop.setup->getTimesSold(), 0u);
        QCOMPARE(shop.flour->getTimesSold(), Quantity(0));
    }

    // Although it counts in no statistics, the second series still protects what it sells: a PLU
    // or product on a line of a kept order cannot be removed until that order is gone.
    void whatTheSecondSeriesSellsStays()
    {
        OrderShop shop(KelvorTest::campaignKeepingEverySeries());
        Campaign *campaign = shop.campaign.get();
        Order2 *order = campaign->addOrder2();
        order->addItem(shop.tea, 1);
        const OrderItem salt(shop.salt, Quantity(0.25), campaign);
        order->addItem(&salt);
        QVERIFY(!campaign->removePLU(shop.tea->getId(), TypeID::ById));
        QVERIFY(!campaign->removeProduct(shop.salt->getId(), TypeID::ById));
        QVERIFY(campaign->removeOrder2(0));
        QVERIFY(campaign->removePLU(shop.tea->getId(), TypeID::ById));
        QVERIFY(campaign->removeProduct(shop.salt->getId(), TypeID::ById));
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code has to
// be included at the end, after the class is complete.
KELVOR_TEST(TestOrder2)

} // namespace Order2Tests
#include "tst_order2.moc"
