/*
 * Checks that orders and their lines, tax rates and address survive being inserted, loaded, saved
 * and deleted in a database, for each engine on offer. Two campaigns take part: the shop's, whose
 * catalogue prices the lines, and the test database's, through which rows are read and written.
 * The helpers move an order to the database's campaign for one operation and hand it back to the
 * shop, while the save tests set the campaign themselves. Records are streamed and compared byte
 * by byte, and row counts catch rows left behind or lost. The helpers use the current test
 * database, so it has to be created first.
 */
#include "campaign/campaign.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace OrderSqlTests {

using namespace KELVOR;
using KelvorTest::OrderShop;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;

using KelvorTest::streamRecord;

// The order as the database gives it back, read through the test database's campaign and
// then given to the shop, whose catalogue prices its lines.
std::unique_ptr<Order> loaded(const OrderShop &p_shop, uint p_id)
{
    // The load must run in the database's campaign, and the shop's is set only once it has
    // succeeded. A failed load returns null, so a half-prepared order never reaches a test.
    auto order = std::make_unique<Order>();
    order->setCampaign(KelvorTest::currentCampaign());
    if (!order->loadFromDatabase(p_id))
        return nullptr;
    order->setCampaign(p_shop.campaign.get());
    return order;
}

// Writes or deletes the rows of an order of the shop through the test database's campaign;
// the order stays the shop's.
bool throughDatabase(Order &p_order, bool (Order::*p_write)())
{
    // The order's own campaign is remembered and put back whether or not the write succeeded, so a
    // refused insert leaves the order as usable as before. The member pointer lets the insert and
    // the delete share this switch, as both take no argument and return a bool.
    Campaign *shop = p_order.getCampaign();
    p_order.setCampaign(KelvorTest::currentCampaign());
    const bool written = (p_order.*p_write)();
    p_order.setCampaign(shop);
    return written;
}

bool insert(Order &p_order)
{
    return throughDatabase(p_order, &Order::insertIntoDatabase);
}

// The data table carries these as int, and rowsRoundTrip casts them back. A new shape needs a case
// in makeOrder and a data row with its line and rate counts.
enum class Shape {
    Empty,
    MixedLines,
    DiscountInvoiceDelivered,
    Texts,
    OverrideAndLineDiscount,
};

// An order of the shop in one of the shapes the rows must keep.
std::unique_ptr<Order> makeOrder(const OrderShop &p_shop, Shape p_shape)
{
    // The order has id 120 and a fixed date and time, down to the millisecond. The shapes then add
    // to these or replace them, so the records do not depend on when the test runs.
    Campaign *campaign = p_shop.campaign.get();
    auto order = p_shop.order(120);
    order->setTime(QTime(10, 30, 15, 123));
    order->setDate(QDate(2024, 3, 15));
    switch (p_shape) {
    case Shape::Empty:
        // Midnight is a valid QTime, unlike a default-constructed one, so it must come back as a
        // time and not as a missing value.
        order->setTime(QTime(0, 0));
        order->setInformations(QString());
        break;
    case Shape::MixedLines: {
        // The lines carry 2, 1, 1 and 0 rates in this order: coffee, flour, tea, salt. Lines
        // counted in pieces and lines with fractional quantities alternate, so a mix-up of the two
        // kinds or of their positions changes the record.
        order->addItem(p_shop.coffee, 3);
        const OrderItem flour(p_shop.flour, Quantity(2.3456), campaign);
        order->addItem(&flour);
        order->addItem(p_shop.tea, 1);
        // With four decimals this is the smallest quantity above zero; rounding to three would
        // turn it into nothing.
        const OrderItem salt(p_shop.salt, Quantity(0.0001), campaign);
        order->addItem(&salt);
        break;
    }
    case Shape::DiscountInvoiceDelivered: {
        order->addItem(p_shop.coffee, 20);
        // Above 2147483647, the largest signed 32-bit value, but still within an unsigned one, so
        // a signed 32-bit column or conversion would not keep it.
        order->setFacture(4000000000u);
        order->setStatus(DeliveryStatus::Delivered);
        order->setCustomer(p_shop.bob);
        order->setVendor(p_shop.wendy);
        Location address;
        address.setAddress(QStringLiteral("1 Main Street"));
        address.setCity(QStringLiteral("Springfield"));
        address.setPhone(QStringLiteral("555-0100"));
        address.setEmail(QStringLiteral("bob@example.org"));
        order->setDeliveryAdress(address);
        // The discount is added by way of the order's record, which is read into a second order,
        // and that one is returned. The fields above must therefore be set first: whatever is
        // changed on the original after this point is lost.
        auto discounted = std::make_unique<Order>();
        KelvorTest::readOrderRecord(
            KelvorTest::withWholeOrderDiscount(*order, 9, Amount(40.0001)), 269, *discounted,
            campaign);
        return discounted;
    }
    case Shape::Texts: {
        // The quotes would end a text literal early if the value were pasted into the statement,
        // and the euro sign lies outside Latin-1, as do the Cyrillic letters of the location
        // below.
        order->setInformations(QString::fromUtf8("Caf\u00e9 'tasting'; \"DROP TABLE TOrder\" \u20ac"));
        order->setLocation(QString::fromUtf8("\u0420\u044b\u043d\u043e\u043a"));
        Location address;
        address.setAddress(QStringLiteral("O'Brien's"));
        order->setDeliveryAdress(address);
        order->addItem(p_shop.tea, 2);
        break;
    }
    case Shape::OverrideAndLineDiscount: {
        // Four lines with 2, 0, 1 and 2 rates: a coffee with an overridden price, a discounted
        // coffee read from a record, a returned tea, and a line whose rates are out of id order.
        // Sorting the rates by tax id on load would change the last one.
        OrderItem overridden(p_shop.coffee, 2, campaign);
        overridden.addPriceOverride(Amount(1.9999));
        order->addItem(&overridden);
        const auto discounted =
            KelvorTest::lineFromRecord(KelvorTest::discountedCoffeeRecord(), campaign);
        order->addItem(discounted.get());
        OrderItem returned(p_shop.tea, 1, campaign);
        // The return is a line with a negative quantity, so the sign has to survive storage.
        returned.setQuantity(Quantity(-3));
        order->addItem(&returned);
        // Rates in an order no pricing gives: the higher tax id first.
        const auto reordered = KelvorTest::lineFromRecord(
            QByteArray::fromHex("00000065 0000000000002710 00 0000000000000000ffffffff 00000000"
                                "0000000000002710ffffffff 00000000 00000002"
                                "0000006640a00000 0000006440f00000 00000000"),
            campaign);
        order->addItem(reordered.get());
        break;
    }
    }
    return order;
}

} // namespace

// Each run creates its own database and shop, so ids 120 and 121 can be reused from test to test.
// The database is declared first and is therefore destroyed after the shop and the orders.
class TestOrderSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rates");
        // The rate counts are written as sums with a term for each line, in makeOrder's order; the
        // salt of the mixed lines has no rate and is left out. A change to a shape's lines has to
        // be repeated here.
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "order without lines, empty address")
                << int(Shape::Empty) << 0 << 0;
            TestDatabase::newRow(engine, "PLU and product lines with their rates in order")
                << int(Shape::MixedLines) << 4 << 2 + 1 + 1;
            TestDatabase::newRow(engine, "whole-order discount, large invoice, delivered")
                << int(Shape::DiscountInvoiceDelivered) << 1 << 2;
            TestDatabase::newRow(engine, "texts with quotes and characters beyond Latin-1")
                << int(Shape::Texts) << 1 << 1;
            TestDatabase::newRow(engine, "override, line discount, return, rates out of id order")
                << int(Shape::OverrideAndLineDiscount) << 4 << 2 + 0 + 1 + 2;
        }
    }

    // Stores each shape, compares it with what is loaded, then tries to store it again under the
    // same id.
    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(int, shape);
        QFETCH(int, lines);
        QFETCH(int, rates);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto order = makeOrder(shop, Shape(shape));
        // Taken after the order is built and before it is stored, so that only the insert can
        // change the count.
        const int locations = rowCount(QStringLiteral("TLocation"));

        QVERIFY(insert(*order));
        QCOMPARE(rowCount(QStringLiteral("TOrder")), 1);
        QCOMPARE(rowCount(QStringLiteral("TOrderItem")), lines);
        QCOMPARE(rowCount(QStringLiteral("TOrderItemTaxRates")), rates);
        // One address row is expected for each shape, the order with an empty address included.
        QCOMPARE(rowCount(QStringLiteral("TLocation")), locations + 1);

        const auto back = loaded(shop, order->getId());
        QVERIFY(back);
        // The record holds every stored field, the lines and their rates in order.
        QCOMPARE(streamRecord(*back).toHex(' '), streamRecord(*order).toHex(' '));
        QCOMPARE(back->getAmount(), order->getAmount());
        QCOMPARE(back->getTotalTaxes(), order->getTotalTaxes());
        // Handing the loaded order to the shop must also reach its lines, or they would have no
        // catalogue to price from.
        for (uint i = 0; i < back->getNumberOfItems(); ++i)
            QCOMPARE(back->itemAt(i)->getCampaign(), shop.campaign.get());

        // A second order with the same id is refused and leaves no row behind.
        QVERIFY(!insert(*order));
        // The same counts as after the first insert: the refused one kept neither lines nor an
        // address of its own.
        QCOMPARE(rowCount(QStringLiteral("TOrder")), 1);
        QCOMPARE(rowCount(QStringLiteral("TOrderItem")), lines);
        QCOMPARE(rowCount(QStringLiteral("TLocation")), locations + 1);
    }

    void loadingAMissingOrderChangesNothing_data() { TestDatabase::addEngineRows(); }
    // The order already has lines when it is asked to load an id that is not stored. The load must
    // return false without clearing or partly filling it, so the record taken beforehand still
    // matches.
    void loadingAMissingOrderChangesNothing()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto order = makeOrder(shop, Shape::MixedLines);
        const QByteArray before = streamRecord(*order);
        order->setCampaign(database->campaign());
        QVERIFY(!order->loadFromDatabase(999));
        QCOMPARE(streamRecord(*order), before);
    }

    void saveRewritesOrderAndLines_data() { TestDatabase::addEngineRows(); }
    // Changes a stored order's lines, fields and address, saves it, and checks that each table
    // holds the new state. Order 121 shares the tables and must come through unchanged.
    void saveRewritesOrderAndLines()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto stored = makeOrder(shop, Shape::MixedLines);
        QVERIFY(insert(*stored));
        auto second = shop.order(121);
        second->addItem(shop.tea, 5);
        QVERIFY(insert(*second));
        const int locations = rowCount(QStringLiteral("TLocation"));

        const auto campaign = database->campaign();
        QCOMPARE(campaign->getStorageFormat(), database->engine());
        auto order = loaded(shop, stored->getId());
        QVERIFY(order);
        // This drops the coffee and leaves flour, tea and salt. With the two lines added below,
        // the order becomes flour, tea, salt, salt, coffee, so former positions are reused by
        // other lines.
        QVERIFY(order->removeItem(0));
        const OrderItem salt(shop.salt, Quantity(4), shop.campaign.get());
        order->addItem(&salt);
        order->addItem(shop.coffee, 1);
        order->setCustomer(shop.bob);
        order->setFacture(77);
        order->setStatus(DeliveryStatus::Delivered);
        order->setInformations(QStringLiteral("changed"));
        Location address;
        address.setCity(QStringLiteral("Shelbyville"));
        order->setDeliveryAdress(address);
        // The lines keep pricing from the shop; only the order moves to the database.
        order->setCampaign(campaign);

        // Created after the change of campaign, so the single signal expected is the one from
        // save.
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(order->save());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(rowCount(QStringLiteral("TOrder")), 2);
        // Five lines, as the two salts stay separate, and the one line of order 121.
        QCOMPARE(rowCount(QStringLiteral("TOrderItem")), 5 + 1);
        // Flour, tea, salt, salt, coffee; and the other order's tea.
        QCOMPARE(rowCount(QStringLiteral("TOrderItemTaxRates")), 1 + 1 + 0 + 0 + 2 + 1);
        // The address row is updated in place.
        QCOMPARE(rowCount(QStringLiteral("TLocation")), locations);

        // The lines come back in their new order, each with its own rates.
        const auto back = loaded(shop, order->getId());
        QVERIFY(back);
        QCOMPARE(streamRecord(*back).toHex(' '), streamRecord(*order).toHex(' '));
        // Position 3 is the salt just added; the one at position 2 was there before. Neither has
        // rates, so the coffee's two must be found under position 4.
        QCOMPARE(back->itemAt(3)->getProductId(), shop.salt->getId());
        QVERIFY(back->itemAt(3)->getTaxRates().isEmpty());
        QCOMPARE(back->itemAt(4)->getPLUId(), shop.coffee->getId());
        QCOMPARE(back->itemAt(4)->getTaxRates().size(), 2);
        QCOMPARE(back->getDeliveryAdress()->getCity(), QStringLiteral("Shelbyville"));

        // The other order's rows are untouched.
        const auto untouched = loaded(shop, 121);
        QVERIFY(untouched);
        QCOMPARE(streamRecord(*untouched), streamRecord(*second));
    }

    void failedSaveLeavesTheStoredOrderWhole_data() { TestDatabase::addEngineRows(); }
    // Makes a save fail at its last step and checks that everything written before it is undone:
    // the order's fields, its lines and their rates.
    void failedSaveLeavesTheStoredOrderWhole()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // Rates of 50 % and more are refused by the table, so that the save fails on the
        // rates of its last line, after the order row and the first lines were written.
        QVERIFY(database->database()->executeQuery(QStringLiteral("DROP TABLE TOrderItemTaxRates")));
        // The table is replaced before anything is stored, so no rates are lost with it. The two
        // engines spell the automatic numbering keyword differently.
        QVERIFY(database->database()->executeQuery(QStringLiteral(
            "CREATE TABLE TOrderItemTaxRates (ID INTEGER PRIMARY KEY %1, IDOrder INTEGER NOT NULL, "
            "IDItem INTEGER NOT NULL, IDTax INTEGER NOT NULL, Rate DOUBLE NOT NULL CHECK (Rate < 50))")
                .arg(engine == QLatin1String("sqlite") ? QStringLiteral("AUTOINCREMENT")
                                                      : QStringLiteral("AUTO_INCREMENT"))));
        OrderShop shop;
        const auto stored = makeOrder(shop, Shape::MixedLines);
        QVERIFY(insert(*stored));
        const QByteArray before = streamRecord(*stored);

        const auto campaign = database->campaign();
        // The edits are made on a copy, and its campaign is changed there too, so the stored order
        // remains as the reference.
        Order order(*stored);
        order.setFacture(5);
        order.setInformations(QStringLiteral("never stored"));
        order.removeItem(3);
        // A line keeps the rates it had when it was added. Raising the rate before adding the
        // coffee gives 60 % to that new line alone, so the earlier lines still pass the check and
        // the save gets as far as the last one.
        shop.luxury->setRate(60.0f);
        order.addItem(shop.coffee, 2);
        order.setCampaign(campaign);
        QVERIFY(!order.save());

        const auto back = loaded(shop, stored->getId());
        QVERIFY(back);
        QCOMPARE(streamRecord(*back).toHex(' '), before.toHex(' '));
        // Four lines and 2 + 1 + 1 rates, the counts of the order as first stored.
        QCOMPARE(rowCount(QStringLiteral("TOrderItem")), 4);
        QCOMPARE(rowCount(QStringLiteral("TOrderItemTaxRates")), 4);
    }

    void deleteRemovesEveryRowOfTheOrder_data() { TestDatabase::addEngineRows(); }
    // Stores two orders and deletes one. The counts left must be exactly those of the other: one
    // line, two rates and one address.
    void deleteRemovesEveryRowOfTheOrder()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        // Counted before either insert, so the final check expects one address more: that of order
        // 121.
        const int locations = rowCount(QStringLiteral("TLocation"));
        const auto first = makeOrder(shop, Shape::MixedLines);
        QVERIFY(insert(*first));
        auto second = shop.order(121);
        second->addItem(shop.coffee, 5);
        QVERIFY(insert(*second));

        // The delete runs on an order read back from the database, not on the object that wrote
        // the rows, so it has to work from what a load provides.
        const auto back = loaded(shop, first->getId());
        QVERIFY(back);
        QVERIFY(throughDatabase(*back, &Order::deleteFromDatabase));
        QCOMPARE(rowCount(QStringLiteral("TOrder")), 1);
        QCOMPARE(rowCount(QStringLiteral("TOrderItem")), 1);
        QCOMPARE(rowCount(QStringLiteral("TOrderItemTaxRates")), 2);
        QCOMPARE(rowCount(QStringLiteral("TLocation")), locations + 1);
        QVERIFY(!loaded(shop, first->getId()));
        const auto remaining = loaded(shop, 121);
        QVERIFY(remaining);
        QCOMPARE(streamRecord(*remaining), streamRecord(*second));
    }

    void fileCampaignWritesNoRow_data() { TestDatabase::addEngineRows(); }
    // The insert helper returns the order to the shop's campaign, which is not a database one.
    // Saving there returns false and marks the campaign modified, and the rows keep their earlier
    // content.
    void fileCampaignWritesNoRow()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto order = makeOrder(shop, Shape::MixedLines);
        QVERIFY(insert(*order));
        order->setInformations(QStringLiteral("changed"));
        QVERIFY(order->removeItem(0));
        // Cleared after the edits, so the modified state seen below must come from save.
        shop.campaign->resetModifiedState();
        QVERIFY(!order->save());
        QVERIFY(shop.campaign->isModified());
        const auto back = loaded(shop, order->getId());
        QVERIFY(back);
        // The mixed lines were stored without this text and with four lines, so neither the new
        // text nor the removal of the coffee reached the database.
        QCOMPARE(back->getInformations(), QString());
        QCOMPARE(back->getNumberOfItems(), 4u);
    }
};

KELVOR_TEST(TestOrderSql, mariadb)

} // namespace OrderSqlTests
#include "tst_ordersql.moc"
