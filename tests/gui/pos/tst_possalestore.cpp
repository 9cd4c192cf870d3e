/*
 * Rings up sales on the sales screen of a real campaign, closes and reopens that campaign, and
 * compares what was stored with what the till showed. Each test builds a shop, puts its items on a
 * touch layout, notes the counts and sums before the sale, and then works the screen through a
 * driver: item keys, checkout, payment, Done. The figures noted beforehand matter because the shop
 * may bring orders and payments of its own. After reopening, objects of the old campaign are out
 * of reach, so orders and customers are found again by id.
 */
#include "support/databasecampaign.h"
#include "support/ordershop.h"
#include "support/reopenablecampaign.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posscreendriver.h"

#include "foundation/launchids.h"
#include "foundation/settingkeys.h"

#include "campaign/location.h"
#include "catalogue/poslayout.h"
#include "people/payment.h"
#include "people/paymentmode.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace POSSaleStoreTests {

using namespace KELVOR;
using KelvorTest::EditorHost;
using KelvorTest::POSScreenDriver;

/** A sale rung up and finished on the sales screen is in the campaign after reopening it:
 *  a file campaign saved, a SQLite and a MariaDB campaign as they stand. */
class TestPOSSaleStore : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void finishedSaleReopens_data();
    void finishedSaleReopens();
    void shownTotalIsPaid_data();
    void shownTotalIsPaid();
    void aSaleRefusedMidwayLeavesNothing_data();
    void aSaleRefusedMidwayLeavesNothing();
};

void TestPOSSaleStore::finishedSaleReopens_data()
{
    QTest::addColumn<QString>("storage");
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("mariadb") << QStringLiteral("mariadb");
}

void TestPOSSaleStore::finishedSaleReopens()
{
    QFETCH(QString, storage);
    const QString path = gui().path(QStringLiteral("fair.kvc"));
    // Declared before the shop and so destroyed after it: the database outlives the campaign that
    // the shop takes over from it.
    std::unique_ptr<KelvorTest::DatabaseCampaign> database;
    std::unique_ptr<Campaign> made;
    if (storage == QStringLiteral("file")) {
        made.reset(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
    } else {
        database = std::make_unique<KelvorTest::DatabaseCampaign>(storage);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // Ownership moves to the shop here; for a database, reopen() later supplies the campaign
        // again.
        made = std::move(database->campaign);
    }
    auto shop = std::make_unique<KelvorTest::OrderShop>(std::move(made));
    QVERIFY(shop->isComplete());
    Campaign *campaign = shop->campaign.get();
    PLU *cake = campaign->addPLU(QStringLiteral("Cake"), 1, Amount(12.50));
    QVERIFY(cake && campaign->addPaymentMode(QStringLiteral("Cash")));
    POSLayout layout(3, 3, QStringLiteral("Counter"));
    // The category comes before its keys, which are placed in it by index 0.
    layout.addCategory(QStringLiteral("Food"), Qt::green);
    layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, cake->getId()});
    layout.setTouch(0, 0, 1, POSTouch{ObjectType::PLU, shop->tea->getId()});
    campaign->setPOSLayout(&layout);
    // Counts, names and sums are copied now, because the objects they come from do not survive the
    // reopening.
    const uint orders = campaign->getNumberOfOrders();
    const QString alice = shop->alice->getFullName();
    const QString wendy = shop->wendy->getFullName();
    const Amount gross = campaign->getTotalGrossSales(QDate(), QDate(), true);
    SettingKeys::DefaultOrderStatus.setValue(0u);
    SettingKeys::OrderShowReport.setValue(false);

    EditorHost host;
    KelvorTest::answerStandIns(gui().prompt());
    Location address;
    address.setAddress(QStringLiteral("9 Harbour Rd"));
    // Answers in place of the location editor: the deliveryAddress button gets this address
    // without a dialog to fill in. It has to be set up before that button is pressed.
    host.standIn(LaunchId::LocationEditor, {{"location", QVariant::fromValue(address)}});
    // The screen can be deleted once it is closed, and a QPointer then turns null instead of
    // dangling.
    QPointer<POSScreen> screen = POSScreen::open(shop->wendy, campaign, &host.window, QSize(1024, 768));
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    // Read before Done, which ends this sale. The order is found under the same id after
    // reopening.
    const quint32 sold = screen->sale().orderId();
    POSScreenDriver driver(*screen);
    QVERIFY(driver.key(cake->getId(), ObjectType::PLU));
    QVERIFY(driver.key(shop->tea->getId(), ObjectType::PLU));
    // A second cake after the tea: it gets a line of its own and does not raise the first one to
    // 2, as the list of lines below expects.
    QVERIFY(driver.key(cake->getId(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.button("deliveryAddress"));
    // Taken while the sale is still on the screen, since it is compared with the stored order, the
    // gross sales and the payment.
    const Amount total = screen->sale().order()->getAmountWithTaxes();
    // The digits count hundredths, so this hands over 100.00, more than the sale costs.
    QVERIFY(driver.pay(QStringLiteral("10000")));
    QVERIFY(driver.button("done"));
    QCOMPARE(gui().prompt().asked.size(), 0);
    screen->close();
    QCOMPARE(campaign->getNumberOfOrders(), orders + 1);

    if (database) {
        // The campaign is closed before the database is opened again. Nothing is saved first, so
        // the sale must already have been stored by Done.
        shop->campaign.reset();
        campaign = database->reopen();
    } else {
        // A file campaign is written only when saved, so the save comes before the file is read
        // into a new campaign.
        QVERIFY(campaign->saveData());
        shop->campaign.reset(Campaign::openCampaign_File(path));
        campaign = shop->campaign.get();
    }
    QVERIFY(campaign);
    // A campaign may come back with an error noted, so a non-null pointer alone does not prove a
    // good reopening.
    QCOMPARE(campaign->getLastFileError(), FileErrorCode::NoError);
    QCOMPARE(campaign->getNumberOfOrders(), orders + 1);
    const Order *order = campaign->getOrder(sold, TypeID::ById);
    QVERIFY(order);
    QStringList lines;
    for (uint i = 0; i < order->getNumberOfItems(); ++i)
        lines << order->itemAt(i)->getPLU()->getName() + QLatin1Char(' ') + order->itemAt(i)->getFormattedQuantity();
    QCOMPARE(lines, (QStringList{QStringLiteral("Cake 1"), QStringLiteral("Tea 1"), QStringLiteral("Cake 1")}));
    QCOMPARE(order->getCustomer()->getFullName(), alice);
    QCOMPARE(order->getVendor()->getFullName(), wendy);
    QCOMPARE(order->getStatus(), DeliveryStatus::Delivered);
    QCOMPARE(order->getDeliveryAdress()->getAddress(), QStringLiteral("9 Harbour Rd"));
    QCOMPARE(order->getAmountWithTaxes(), total);
    QCOMPARE(campaign->getTotalGrossSales(QDate(), QDate(), true), gross + total);
    // Payments are indexed from 0 and the newest is last.
    const Payment *payment = campaign->getPayment(campaign->getNumberOfPayments() - 1);
    QVERIFY(payment);
    // The payment holds what was owed, not the 100.00 handed over.
    QCOMPARE(payment->getAmount(), total);
    QCOMPARE(payment->getInformations(), QStringLiteral("Payment for order %1").arg(order->getFormattedId()));
    QCOMPARE(payment->getPaymentMode()->getName(), QStringLiteral("Cash"));
    // The layout built above is still alive here, so the reopened one is compared with it as a
    // whole.
    QCOMPARE(*campaign->getPOSLayout(), layout);
}

// Totals that leave a part of a cent: the till asks the total rounded to the cent (halves
// away from zero), takes exactly that, counts the change from it and records it; the order
// and its customer then owe nothing, also after the campaign is opened again.
void TestPOSSaleStore::shownTotalIsPaid_data()
{
    QTest::addColumn<QString>("engine");
    // Several rates are separated by a space, and each becomes a tax of its own on the item.
    QTest::addColumn<QString>("rates"); // the PLU's taxes, in percent
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("touches"); // lines of one
    QTest::addColumn<QString>("shown");
    // Negative when 20.00 is not enough: a total of 22.98 leaves -2.98, still to be paid.
    QTest::addColumn<QString>("change"); // from 20.00 given
    QTest::newRow("2.3 % on 3.50: 3.5805") << "file" << "2.3" << 3.50 << 1 << "3.58" << "16.42";
    // Shows that the total is rounded, not each line: one line is 2.134275, and three lines
    // rounded to 2.13 would give 6.39 and not 6.40.
    QTest::newRow("7.25 % on three of 1.99: 6.4026") << "file" << "7.25" << 1.99 << 3 << "6.40" << "13.60";
    // Exactly half a cent: 0.10 with 5 % is 0.105, which goes up to 0.11.
    QTest::newRow("5 % on 0.10: half a cent rounds up") << "file" << "5" << 0.10 << 1 << "0.11" << "19.89";
    QTest::newRow("5 % and 9.5 % on 4.99: 5.7135") << "file" << "5 9.5" << 4.99 << 1 << "5.71" << "14.29";
    QTest::newRow("15 % on four of 0.33: 1.518") << "file" << "15" << 0.33 << 4 << "1.52" << "18.48";
    // Rates of three decimals, applied as typed: 9.975 % is not 9.98 %.
    QTest::newRow("9.975 % on 4.06: 4.464985") << "file" << "9.975" << 4.06 << 1 << "4.46" << "15.54";
    QTest::newRow("5 % and 9.975 % on 19.99: 22.9835") << "file" << "5 9.975" << 19.99 << 1 << "22.98" << "-2.98";
    // Another rate whose third decimal decides the cent: 8.88 % would give 1.165016, so 1.17
    // instead of 1.16.
    QTest::newRow("8.875 % on 1.07: 1.1649625") << "file" << "8.875" << 1.07 << 1 << "1.16" << "18.84";
    QTest::newRow("5 % and 8.875 % on 2.76: 3.14295") << "file" << "5 8.875" << 2.76 << 1 << "3.14" << "16.86";
    QTest::newRow("6.875 % on 2.69: 2.8749375") << "file" << "6.875" << 2.69 << 1 << "2.87" << "17.13";
    QTest::newRow("5 % and 6.875 % on 2.98: 3.333875") << "file" << "5 6.875" << 2.98 << 1 << "3.33" << "16.67";
    // The databases repeat two sums from above, one covered by the 20.00 and one not, to check
    // that storage keeps the rounded total.
    QTest::newRow("sqlite: 2.3 % on 3.50") << "sqlite" << "2.3" << 3.50 << 1 << "3.58" << "16.42";
    QTest::newRow("mariadb: 2.3 % on 3.50") << "mariadb" << "2.3" << 3.50 << 1 << "3.58" << "16.42";
    QTest::newRow("sqlite: 5 % and 9.975 % on 19.99") << "sqlite" << "5 9.975" << 19.99 << 1 << "22.98" << "-2.98";
    QTest::newRow("mariadb: 5 % and 9.975 % on 19.99") << "mariadb" << "5 9.975" << 19.99 << 1 << "22.98" << "-2.98";
}

void TestPOSSaleStore::shownTotalIsPaid()
{
    QFETCH(QString, engine);
    QFETCH(QString, rates);
    QFETCH(double, price);
    QFETCH(int, touches);
    QFETCH(QString, shown);
    QFETCH(QString, change);
    KelvorTest::ReopenableCampaign stored(engine);
    QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
    auto shop = std::make_unique<KelvorTest::OrderShop>(stored.take());
    QVERIFY(shop->isComplete());
    Campaign *campaign = shop->campaign.get();
    PLU *pie = campaign->addPLU(QStringLiteral("Pie"), 1, Amount(price));
    QVERIFY(pie && campaign->addPaymentMode(QStringLiteral("Cash")));
    for (const QString &rate : rates.split(QLatin1Char(' '))) {
        const Tax *tax = campaign->addTax(QStringLiteral("Tax ") + rate, rate.toFloat(), false);
        QVERIFY(tax);
        pie->addTax(tax);
    }
    // Saved after the taxes are attached, so that they are part of what is written.
    pie->save();
    POSLayout layout(1, 1, QStringLiteral("Counter"));
    layout.addCategory(QStringLiteral("Bakery"), Qt::green);
    layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, pie->getId()});
    campaign->setPOSLayout(&layout);
    SettingKeys::OrderShowReport.setValue(false);
    // The customer is looked up by id after reopening, as the shop's own pointer belongs to the
    // campaign that was closed.
    const quint32 customerId = shop->alice->getId();
    const Amount owedBefore = shop->alice->getAmountDue();
    const uint payments = campaign->getNumberOfPayments();
    // Gross sales less payments. Any part of a cent left between an order and its payment would
    // show here: 3.5805 sold against 3.58 paid leaves 0.0005.
    const auto campaignOwes = [](const Campaign &p_campaign) {
        return p_campaign.getTotalGrossSales(QDate(), QDate(), true)
            - p_campaign.getTotalAmountPaid(QDate(), QDate(), true);
    };
    const Amount campaignOwedBefore = campaignOwes(*campaign);

    EditorHost host;
    QPointer<POSScreen> screen = POSScreen::open(shop->wendy, campaign, &host.window, QSize(1024, 768));
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    // No customer is picked in this test: the new sale already belongs to the one whose debt is
    // compared at the end.
    QCOMPARE(screen->sale().order()->getCustomerId(), customerId);
    const quint32 sold = screen->sale().orderId();
    POSScreenDriver driver(*screen);
    // Each touch adds one unit, so the tax is worked out over several units in the rows with more
    // than one.
    for (int touch = 0; touch < touches; ++touch)
        QVERIFY(driver.key(pie->getId(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    const auto shownOn = [&](const char *p_label) { return KelvorTest::named<QLabel>(screen.data(), p_label)->text(); };
    QCOMPARE(shownOn("total"), shown);
    // The order total must show the rounded figure as well, here in the campaign's currency
    // format.
    QCOMPARE(KelvorTest::named<QLabel>(screen.data(), "orderTotal")->text(), campaign->formatCurrency(Amount(shown)));
    // 20.00 in hundredths. The change is counted from the rounded total: 20.00 less 3.58 is 16.42.
    QVERIFY(driver.pay(QStringLiteral("2000")));
    QCOMPARE(shownOn("change"), change);
    // The exact sum as digits, so "3.58" is entered as 358. It replaces the 20.00 given before and
    // is not added to it, which is why the change becomes 0.00.
    QVERIFY(driver.pay(QString(shown).remove(QLatin1Char('.'))));
    QCOMPARE(shownOn("change"), QStringLiteral("0.00"));
    QVERIFY(driver.button("done"));
    QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().asked.value(0).text));
    screen->close();

    // The old campaign is handed over as well, so the helper decides when it is saved and closed;
    // the shop then owns the new one.
    shop->campaign = stored.reopen(std::move(shop->campaign));
    campaign = shop->campaign.get();
    QVERIFY(campaign);
    const Order *order = campaign->getOrder(sold, TypeID::ById);
    QVERIFY(order);
    // The stored order carries the rounded total itself, 3.58 and not 3.5805, so payment and order
    // match exactly.
    QCOMPARE(order->getAmountWithTaxes(), Amount(shown));
    QCOMPARE(campaign->getNumberOfPayments(), payments + 1);
    // The number of payments before the sale is also the index of the first one added after it.
    QCOMPARE(campaign->getPayment(payments)->getAmount(), Amount(shown));
    // Compared with the debt before the sale, so whatever the customer already owed does not
    // matter.
    QCOMPARE(campaign->getCustomer(customerId, TypeID::ById)->getAmountDue(), owedBefore);
    QCOMPARE(campaignOwes(*campaign), campaignOwedBefore);
}

void TestPOSSaleStore::aSaleRefusedMidwayLeavesNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("closed");
    // No file row: the refusal is set up on a database table.
    for (const char *engine : {"sqlite", "mariadb"}) {
        QTest::addRow("%s: Done again stores the sale once", engine) << QString::fromLatin1(engine) << false;
        QTest::addRow("%s: the till closed leaves nothing", engine) << QString::fromLatin1(engine) << true;
    }
}

// The database refuses the payment of a sale: the order, its lines and its payment go in one
// transaction, so nothing of the sale is stored; the till says so and keeps the sale, which
// the next Done stores once, or which closing the till drops.
void TestPOSSaleStore::aSaleRefusedMidwayLeavesNothing()
{
    QFETCH(QString, engine);
    QFETCH(bool, closed);
    KelvorTest::DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    auto shop = std::make_unique<KelvorTest::OrderShop>(std::move(database.campaign));
    QVERIFY(shop->isComplete());
    Campaign *campaign = shop->campaign.get();
    QVERIFY(campaign->addPaymentMode(QStringLiteral("Cash")));
    POSLayout layout(2, 2, QStringLiteral("Counter"));
    layout.addCategory(QStringLiteral("Drinks"), Qt::green);
    layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, shop->tea->getId()});
    layout.setTouch(0, 0, 1, POSTouch{ObjectType::PLU, shop->coffee->getId()});
    campaign->setPOSLayout(&layout);
    SettingKeys::OrderShowReport.setValue(false);
    const uint orders = campaign->getNumberOfOrders();
    const uint payments = campaign->getNumberOfPayments();
    // Counts rows in the table itself, so rows left behind are seen even if the campaign's memory
    // is right. A failed query gives -1, which matches no real count. The table name goes into the
    // text because SQL cannot bind one as a parameter.
    const auto storedRows = [&](const QString &p_table) {
        SqlStatement statement(campaign->getDatabase(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(p_table));
        return statement.exec() && statement.next() ? statement.value(0).toInt() : -1;
    };
    const int lines = storedRows(QStringLiteral("TOrderItem"));

    EditorHost host;
    QPointer<POSScreen> screen = POSScreen::open(shop->wendy, campaign, &host.window, QSize(1024, 768));
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    POSScreenDriver driver(*screen);
    QVERIFY(driver.key(shop->tea->getId(), ObjectType::PLU));
    QVERIFY(driver.key(shop->coffee->getId(), ObjectType::PLU));
    // Kept for comparison: after the refused Done the screen must still show exactly these lines.
    const QList<QStringList> rungUp = driver.lines();
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.pay(QStringLiteral("10000")));

    // Set up just before Done, the step that stores the sale. Refusing the payment and not the
    // order means that the order and its lines have to be taken back with it.
    QVERIFY(database.refuse(*campaign, QStringLiteral("TPayment"), QStringLiteral("INSERT")));
    QVERIFY(driver.button("done"));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Checkout")});
    const QString told = gui().prompt().asked.first().text;
    QVERIFY2(told.startsWith(QStringLiteral("The change could not be stored:")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Nothing of it was kept in the campaign")), qPrintable(told));
    QCOMPARE(driver.lines(), rungUp);
    // The checkout stays open, so Done can be pressed again without entering the payment anew.
    QVERIFY(screen->checkoutPanel()->isVisible());
    // Nothing of the sale, in memory or in the database.
    QCOMPARE(campaign->getNumberOfOrders(), orders);
    QCOMPARE(campaign->getNumberOfPayments(), payments);
    QCOMPARE(storedRows(QStringLiteral("TOrder")), int(orders));
    QCOMPARE(storedRows(QStringLiteral("TOrderItem")), lines);

    // Lifted in both cases; without this the second Done would be refused as well.
    QVERIFY(database.allow(*campaign, QStringLiteral("TPayment"), QStringLiteral("INSERT")));
    if (!closed) {
        QVERIFY(driver.button("done"));
        // An empty list of lines shows that this time the sale was taken and the screen is ready
        // for the next one.
        QVERIFY(driver.lines().isEmpty());
    }
    // Read after the second Done and before the screen goes away. In the closed case nothing was
    // stored and the value is not used.
    const quint32 sold = screen->sale().storedId();
    screen->close();
    // Deletion may come later through the event loop, so the test waits for it; the campaign must
    // not be closed under a living screen.
    QTRY_VERIFY(screen.isNull());
    // Still only the one message from the refusal: neither the second Done nor closing the till
    // asks anything.
    QCOMPARE(gui().prompt().asked.size(), 1);

    shop->campaign.reset();
    campaign = database.reopen();
    QVERIFY(campaign && campaign->getLastFileError() == FileErrorCode::NoError);
    // One more order, not two: the refused attempt must leave no copy beside the one stored by the
    // second Done.
    QCOMPARE(campaign->getNumberOfOrders(), closed ? orders : orders + 1);
    QCOMPARE(campaign->getNumberOfPayments(), closed ? payments : payments + 1);
    if (!closed) {
        const Order *order = campaign->getOrder(sold, TypeID::ById);
        QVERIFY(order);
        // Tea and coffee once each; lines from the refused attempt would raise this to 4. The u
        // suffix matches the unsigned count, as QCOMPARE wants equal types.
        QCOMPARE(order->getNumberOfItems(), 2u);
        QCOMPARE(campaign->getPayment(payments)->getAmount(), order->getAmountWithTaxes());
        QCOMPARE(campaign->getPayment(payments)->getInformations(),
                 QStringLiteral("Payment for order %1").arg(order->getFormattedId()));
    }
}

KELVOR_TEST(TestPOSSaleStore, mariadb)

} // namespace POSSaleStoreTests
#include "tst_possalestore.moc"
