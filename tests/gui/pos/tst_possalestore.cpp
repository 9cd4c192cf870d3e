#include "support/databasecampaign.h"
#include "support/ordershop.h"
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
    std::unique_ptr<KelvorTest::DatabaseCampaign> database;
    std::unique_ptr<Campaign> made;
    if (storage == QStringLiteral("file")) {
        made.reset(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
    } else {
        database = std::make_unique<KelvorTest::DatabaseCampaign>(storage);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        made = std::move(database->campaign);
    }
    auto shop = std::make_unique<KelvorTest::OrderShop>(std::move(made));
    QVERIFY(shop->isComplete());
    Campaign *campaign = shop->campaign.get();
    PLU *cake = campaign->addPLU(QStringLiteral("Cake"), 1, Amount(12.50));
    QVERIFY(cake && campaign->addPaymentMode(QStringLiteral("Cash")));
    POSLayout layout(3, 3, QStringLiteral("Counter"));
    layout.addCategory(QStringLiteral("Food"), Qt::green);
    layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, cake->getId()});
    layout.setTouch(0, 0, 1, POSTouch{ObjectType::PLU, shop->tea->getId()});
    campaign->setPOSLayout(&layout);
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
    host.standIn(LaunchId::LocationEditor, {{"location", QVariant::fromValue(address)}});
    QPointer<POSScreen> screen = POSScreen::open(shop->wendy, campaign, &host.window, QSize(1024, 768));
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    const quint32 sold = screen->sale().orderId();
    POSScreenDriver driver(*screen);
    QVERIFY(driver.key(cake->getId(), ObjectType::PLU));
    QVERIFY(driver.key(shop->tea->getId(), ObjectType::PLU));
    QVERIFY(driver.key(cake->getId(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.button("deliveryAddress"));
    const Amount total = screen->sale().order()->getAmountWithTaxes();
    QVERIFY(driver.pay(QStringLiteral("10000")));
    QVERIFY(driver.button("done"));
    QCOMPARE(gui().prompt().asked.size(), 0);
    screen->close();
    QCOMPARE(campaign->getNumberOfOrders(), orders + 1);

    if (database) {
        shop->campaign.reset();
        campaign = database->reopen();
    } else {
        QVERIFY(campaign->saveData());
        shop->campaign.reset(Campaign::openCampaign_File(path));
        campaign = shop->campaign.get();
    }
    QVERIFY(campaign);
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
    const Payment *payment = campaign->getPayment(campaign->getNumberOfPayments() - 1);
    QVERIFY(payment);
    QCOMPARE(payment->getAmount(), total);
    QCOMPARE(payment->getInformations(), QStringLiteral("Payment for order %1").arg(order->getFormattedId()));
    QCOMPARE(payment->getPaymentMode()->getName(), QStringLiteral("Cash"));
    QCOMPARE(*campaign->getPOSLayout(), layout);
}

KELVOR_TEST(TestPOSSaleStore, mariadb)

} // namespace POSSaleStoreTests
#include "tst_possalestore.moc"
