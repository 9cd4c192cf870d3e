/*
 * Checks how orders of the second series are written to, read from, saved in and deleted from a
 * database, once for each engine the test database offers. An order is priced in a shop campaign
 * and then moved to the test database's campaign, because its storage calls go through the
 * campaign it belongs to. The helpers reach that database through a shared current one, so a test
 * creates its database before it counts rows or builds an order. Results are compared as row
 * counts and as streamed records, which cover the order and its lines together.
 */
#include "campaign/campaign.h"
#include "people/discount.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/refusedoperation.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace Order2SqlTests {

using namespace KELVOR;
using KelvorTest::OrderShop;
using KelvorTest::TestDatabase;
using KelvorTest::rowCount;
using KelvorTest::streamRecord;

namespace {

// The rows of the second order series' tables and of the addresses, counted together.
struct Rows
{
    // The default initialisers run the queries, so constructing a Rows takes a snapshot of the
    // current database at that moment. Two snapshots around an operation show whether it left or
    // lost a row.
    int orders = rowCount(QStringLiteral("TOrder2"));
    int lines = rowCount(QStringLiteral("TOrder2Item"));
    int rates = rowCount(QStringLiteral("TOrder2ItemTaxRates"));
    int locations = rowCount(QStringLiteral("TLocation"));

    bool operator==(const Rows &p_other) const
    {
        return orders == p_other.orders && lines == p_other.lines && rates == p_other.rates
            && locations == p_other.locations;
    }
};

// Qt Test finds this overload by argument-dependent lookup and prints its text when two Rows
// compare unequal. It frees the result with delete[], which is why the text is copied with
// qstrdup; the temporary byte array dies at the end of the statement.
char *toString(const Rows &p_rows)
{
    return qstrdup(QStringLiteral("TOrder2 %1, TOrder2Item %2, TOrder2ItemTaxRates %3, TLocation %4")
                       .arg(p_rows.orders)
                       .arg(p_rows.lines)
                       .arg(p_rows.rates)
                       .arg(p_rows.locations)
                       .toUtf8()
                       .constData());
}

/* An order of the second series made in the shop, whose catalogue prices its lines, then
 * given the test database's campaign: a coffee (two frozen rates) then 0.25 kg of salt
 * (none), delivered to "1 Main Street", with the shop's whole-order discount of 10 %. */
std::unique_ptr<Order2> makeOrder(const OrderShop &p_shop, unsigned int p_id = 120)
{
    // The order starts in the shop's campaign, since the catalogue products and the discount added
    // below belong to it.
    Campaign *shop = p_shop.campaign.get();
    auto order = std::make_unique<Order2>(p_id, shop, QStringLiteral("O'Brien's"));
    order->setCustomer(p_shop.bob);
    order->setVendor(p_shop.wendy);
    order->setTime(QTime(10, 30, 15, 123));
    order->setDate(QDate(2024, 3, 15));
    order->setStatus(DeliveryStatus::Delivered);
    Location address;
    address.setAddress(QStringLiteral("1 Main Street"));
    order->setDeliveryAdress(address);
    order->addItem(p_shop.coffee, 1);
    const OrderItem salt(p_shop.salt, Quantity(0.25), shop);
    order->addItem(&salt);
    Discount *discount = shop->addDiscount(QStringLiteral("Ten"), DiscountApplicationType::WholeOrder);
    DiscountAction tenPercent(DiscountType::Percentage);
    tenPercent.setPercentage(10.0f);
    // A discount that cannot be created, filled or attached gives a null order, so a caller has to
    // check the result before using it.
    if (!discount || !discount->addAction(&tenPercent) || !order->addDiscount(discount))
        return nullptr;
    // This comes last: the lines and the discount need the shop's campaign, while the caller's
    // insert or save needs the database's.
    order->setCampaign(KelvorTest::currentCampaign());
    return order;
}

// Reads an order into a fresh object, so nothing of the order that was written can hide a field
// the load missed. Returns null when the load fails, as for an id that was never stored.
std::unique_ptr<Order2> loaded(uint p_id)
{
    auto order = std::make_unique<Order2>();
    order->setCampaign(KelvorTest::currentCampaign());
    // The move is required: a conditional expression does not move a local by itself, and a
    // unique_ptr cannot be copied.
    return order->loadFromDatabase(p_id) ? std::move(order) : nullptr;
}

// Compares the two records as spaced hex, so a mismatch prints readable bytes. A failing QCOMPARE
// returns only from this function: the test is marked failed, but the caller's next lines still
// run.
void verifySame(const Order2 &p_actual, const Order2 &p_expected)
{
    QCOMPARE(streamRecord(p_actual).toHex(' '), streamRecord(p_expected).toHex(' '));
}

// The item positions of the order's rate rows, in row order.
QList<int> rateItems(uint p_orderId)
{
    // Sorting by row ID makes the list show the order in which the rates were numbered. A position
    // appears once for each rate of its line: a first line with two rates gives 0, 0. The list is
    // also empty when the query fails.
    KELVOR::SqlStatement select(KelvorTest::currentDatabase(),
                                QStringLiteral("SELECT IDItem FROM TOrder2ItemTaxRates WHERE IDOrder=:id ORDER BY ID"));
    select.bind(QStringLiteral(":id"), p_orderId);
    QList<int> items;
    if (select.exec()) {
        while (select.next())
            items << select.value(0).toInt();
    }
    return items;
}

} // namespace

// Qt Test runs each slot once for each row of its _data function, and each run creates its own
// database. The database is declared before the shop and the orders, so it is destroyed after the
// orders that point at its campaign.
class TestOrder2Sql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data() { TestDatabase::addEngineRows(); }
    // Inserts one order and reads it back. The amount tells two ways of rounding apart: 2.625
    // becomes 2.63, and 2.63 less 10 % is 2.367, so 2.37; taking 10 % off the unrounded 2.625
    // would give 2.3625, so 2.36.
    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto order = makeOrder(shop);
        QVERIFY(order);
        // Counted before the insert, so the later check is for exactly one added address, whatever
        // the table already holds.
        const int locations = rowCount(QStringLiteral("TLocation"));
        QVERIFY(order->insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TOrder2")), 1);
        QCOMPARE(rowCount(QStringLiteral("TOrder2Item")), 2);
        // Both rates belong to the coffee at position 0; the salt at position 1 has none.
        QCOMPARE(rateItems(120), (QList<int>{0, 0}));
        QCOMPARE(rowCount(QStringLiteral("TLocation")), locations + 1);
        // The first series' tables are not used.
        QCOMPARE(rowCount(QStringLiteral("TOrder")), 0);
        QCOMPARE(rowCount(QStringLiteral("TOrderItem")), 0);

        const auto back = loaded(120);
        QVERIFY(back);
        verifySame(*back, *order);
        QCOMPARE(back->itemAt(0)->getTaxRates(), order->itemAt(0)->getTaxRates());
        QVERIFY(back->itemAt(1)->getTaxRates().isEmpty());
        // The lines' 2.625 to the cent (2.63), less 10 %, to the cent.
        QCOMPARE(back->getAmount(), Amount(2.37));
        QCOMPARE(back->getDeliveryAdress()->getAddress(), QStringLiteral("1 Main Street"));
        QVERIFY(!loaded(121));
    }

    void saveRewritesTheLinesInTheirNewOrder_data() { TestDatabase::addEngineRows(); }
    // An order stored without lines gains two, is saved, and is then deleted. Order 121 stays in
    // the same tables throughout, so a rewrite or delete that ignored the order id would show in
    // its rows.
    void saveRewritesTheLinesInTheirNewOrder()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto other = makeOrder(shop, 121);
        QVERIFY(other->insertIntoDatabase());
        auto order = std::make_unique<Order2>(120, shop.campaign.get());
        order->setCustomer(shop.alice);
        order->setVendor(shop.victor);
        order->setCampaign(database->campaign());
        QVERIFY(order->insertIntoDatabase());

        // Two lines: salt first, with no rate, then a coffee with two.
        order->setCampaign(shop.campaign.get());
        const OrderItem salt(shop.salt, Quantity(1), shop.campaign.get());
        order->addItem(&salt);
        order->addItem(shop.coffee, 1);
        // The lines were added in the shop's campaign; the order returns to the database's so that
        // save writes rows.
        order->setCampaign(database->campaign());
        // Created after the last change of campaign, so it counts only the signal sent by the save
        // itself.
        QSignalSpy modified(database->campaign(), &Campaign::objectModified);
        QVERIFY(order->save());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.first().first().value<ObjectType>(), ObjectType::Order2);
        QCOMPARE(rowCount(QStringLiteral("TOrder2Item")), 2 + 2);
        // The coffee is now at position 1, so its two rates must carry that position; the salt
        // before it adds no rate row.
        QCOMPARE(rateItems(120), (QList<int>{1, 1}));

        const auto back = loaded(120);
        QVERIFY(back);
        verifySame(*back, *order);
        QCOMPARE(back->itemAt(0)->getProductId(), shop.salt->getId());
        QCOMPARE(back->itemAt(1)->getPLUId(), shop.coffee->getId());
        QCOMPARE(back->itemAt(1)->getTaxRates().size(), 2);
        verifySame(*loaded(121), *other);

        QVERIFY(back->deleteFromDatabase());
        QVERIFY(!loaded(120));
        // What remains is order 121 with its coffee and its salt.
        QCOMPARE(rowCount(QStringLiteral("TOrder2")), 1);
        QCOMPARE(rowCount(QStringLiteral("TOrder2Item")), 2);
        QCOMPARE(rateItems(120), QList<int>());
    }

    // Each row names the operation to run and the statement kind and table at which it is refused.
    // The refusals differ in how much was already written or deleted, and so in what has to be
    // undone.
    void failureLeavesTheDatabaseAsItWas_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("table");
        // The streamed values must follow the order in which the columns were added: operation,
        // event, table.
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "insert: a rate refused after the order and its lines")
                << "insert" << "INSERT" << "TOrder2ItemTaxRates";
            TestDatabase::newRow(engine, "save: the old rates cannot be deleted")
                << "save" << "DELETE" << "TOrder2ItemTaxRates";
            TestDatabase::newRow(engine, "save: a line refused after the old lines went")
                << "save" << "INSERT" << "TOrder2Item";
            TestDatabase::newRow(engine, "delete: the address refused after the order went")
                << "delete" << "DELETE" << "TLocation";
        }
    }

    void failureLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, engine);
        QFETCH(QString, operation);
        QFETCH(QString, event);
        QFETCH(QString, table);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        KelvorTest::checkRefusedOperation<Order2, Rows>(
            operation, event, table, [&shop] { return makeOrder(shop); },
            [](Order2 &p_order) {
                // The edit touches both a field of the order and its lines, so the edited record
                // differs from the stored one. Removing position 1 drops the salt and keeps the
                // coffee, so a save still has a line to insert, as the refused-line row needs.
                p_order.setInformations(QStringLiteral("never stored"));
                p_order.removeItem(1);
            },
            verifySame);
    }

    void outsideADatabaseCampaignSaveWritesNothing_data() { TestDatabase::addEngineRows(); }
    // Once the order is back in the shop's campaign, save returns false and marks that campaign
    // modified, and the stored rows stay as they were.
    void outsideADatabaseCampaignSaveWritesNothing()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto order = makeOrder(shop);
        QVERIFY(order->insertIntoDatabase());
        order->setCampaign(shop.campaign.get());
        QVERIFY(order->removeItem(0));
        // Cleared after the line is removed, so that the modified state checked below can come
        // only from save.
        shop.campaign->resetModifiedState();
        QVERIFY(!order->save());
        QVERIFY(shop.campaign->isModified());
        // The coffee removed in memory is still stored, so both lines come back.
        QCOMPARE(loaded(120)->getNumberOfItems(), 2u);
    }
};

KELVOR_TEST(TestOrder2Sql, mariadb)

} // namespace Order2SqlTests
#include "tst_order2sql.moc"
