#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "entry/ordertraits.h"
#include "pages/objectpage.h"
#include "pages/orderpage.h"
#include "pos/posscreen.h"

#include "foundation/settingkeys.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/storagewatch.h"
#include "catalogue/poslayout.h"
#include "catalogue/postouch.h"
#include "network/networkcampaignclient.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/standins.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/testregistry.h"
#include "gui/pos/posscreendriver.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace ServedVendorSalesTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Password = QStringLiteral("pw");

/** Each order of the campaign: "<vendor id> <customer id> <PLU id of each line>". */
QStringList salesOf(const Campaign &p_campaign)
{
    QStringList sales;
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i) {
        const Order *order = p_campaign.getOrder(i);
        QString sale = QStringLiteral("%1 %2").arg(order->getVendorId()).arg(order->getCustomerId());
        for (unsigned int line = 0; line < order->getNumberOfItems(); ++line)
            sale += QStringLiteral(" %1").arg(order->itemAt(line)->getPLUId());
        sales << sale;
    }
    return sales;
}

/** The entry shop served by kelvorserver: vendor login on, Victor and Wendy (vendors) and
 *  admin (a user) log in with Password, the till's first key sells coffee. */
struct ServedShop
{
    EntryShop shop;
    CampaignServer server;

    /** False, with the server's error text when it is the server's, when anything failed. */
    bool start()
    {
        if (!shop.isComplete())
            return false;
        shop.campaign->setAllowVendorLogin(true);
        shop.victor->setLoginInfos(QStringLiteral("victor"), Password, MD5Hashed::NotHashed);
        shop.wendy->setLoginInfos(QStringLiteral("wendy"), Password, MD5Hashed::NotHashed);
        if (!addLoginUser(*shop.campaign, QStringLiteral("admin"), Password, TypeUser::Admin))
            return false;
        POSLayout layout(4, 4, QStringLiteral("Counter"));
        layout.addCategory(QStringLiteral("Drinks"), Qt::green);
        layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, shop.coffee->getId()});
        shop.campaign->setPOSLayout(&layout);
        if (!server.addCampaign(*shop.campaign, QStringLiteral("shop.kvl")) || !server.start())
            return false;
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        return true;
    }

    std::unique_ptr<Campaign> open(const QString &p_login)
    {
        return std::unique_ptr<Campaign>(
            Campaign::openCampaign_Network(Host, QStringLiteral("Shop"), server.port(), p_login, Password));
    }
};

} // namespace

/** Two vendors sell on a campaign that kelvorserver holds, each on a connection of their
 *  own logged in as themselves, from the Orders page the program shows a vendor: its Add
 *  button opens the order dialog or the till, as the setting says. The second vendor is
 *  the one whose sales went to the first vendor's name, and were refused. Two people at
 *  the office change one order at once. */
class TestServedVendorSales : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void eachVendorSellsInTheirOwnName_data()
    {
        QTest::addColumn<bool>("standardDialog");
        QTest::newRow("order dialog") << true;
        QTest::newRow("till") << false;
    }
    void eachVendorSellsInTheirOwnName()
    {
        QFETCH(bool, standardDialog);
        SettingKeys::OrderStandardDialog.setValue(standardDialog);
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
        // A vendor records sales, not payments: the till's sale goes without one.
        SettingKeys::POSCheckoutShowNoPayment.setValue(true);

        ServedShop served;
        QVERIFY2(served.start(), qPrintable(served.server.errorText()));
        const EntryShop &shop = served.shop;
        const quint32 coffee = shop.coffee->getId();
        const quint32 alice = shop.alice->getId();
        const auto open = [&](const QString &p_login) { return served.open(p_login); };

        // Both at their tills at once.
        const QList<std::pair<QString, quint32>> vendors{{QStringLiteral("victor"), shop.victor->getId()},
                                                         {QStringLiteral("wendy"), shop.wendy->getId()}};
        std::vector<std::unique_ptr<Campaign>> sessions;
        for (const auto &[login, id] : vendors) {
            sessions.push_back(open(login));
            Campaign &session = *sessions.back();
            QVERIFY2(session.getLastFileError() == FileErrorCode::NoError, qPrintable(session.getLastNetworkError()));
            QCOMPARE(session.getCurrentVendorId(), qint32(id));
            QVERIFY(!session.getCurrentUser());
        }

        gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_editor) { QVERIFY(DialogDriver(p_editor).ok()); });
        gui().prompt().onDialog<frmOrder>([](frmOrder &p_dialog) {
            auto *filter = named<QLineEdit>(&p_dialog, "txtFilterPLUs");
            QTest::keyClicks(filter, QStringLiteral("coffee"));
            QTest::keyClick(filter, Qt::Key_Return);
            QVERIFY(DialogDriver(p_dialog).ok());
            QVERIFY(DialogDriver(p_dialog).accepted());
        });
        for (const std::unique_ptr<Campaign> &session : sessions) {
            StandInHost host;
            ObjectPage *page = OrderPageActions::makePage(session.get(), &host.window);
            QVERIFY(gui().show(host.window));
            QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
            if (!standardDialog) {
                QPointer<POSScreen> till = host.window.findChild<POSScreen *>();
                QVERIFY(till);
                POSScreenDriver driver(*till);
                QVERIFY(driver.key(coffee, ObjectType::PLU));
                QVERIFY(driver.button("checkout"));
                QVERIFY(driver.button("noPayment"));
                // The next sale waits, empty; closing the till drops it.
                till->close();
                QTRY_VERIFY(till.isNull());
            }
            QVERIFY2(session->getLastNetworkError().isEmpty(), qPrintable(session->getLastNetworkError()));
            QCOMPARE(gui().prompt().asked.size(), 0);
        }

        const QStringList expected{QStringLiteral("%1 %2 %3").arg(vendors.at(0).second).arg(alice).arg(coffee),
                                   QStringLiteral("%1 %2 %3").arg(vendors.at(1).second).arg(alice).arg(coffee)};
        // Each till shows both sales; a session opened afterwards finds them stored.
        for (const std::unique_ptr<Campaign> &session : sessions)
            QTRY_COMPARE(salesOf(*session), expected);
        std::unique_ptr<Campaign> office = open(QStringLiteral("admin"));
        QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));
        QCOMPARE(salesOf(*office), expected);
        sessions.clear();
        office.reset();
        QCOMPARE(served.server.stop(), 0);
    }

    // The till's whole job for a vendor of a shared campaign: the sale rung up, "10." typed
    // on the keyboard and Return, then the sale and its payment are stored and the next
    // sale waits. The server takes the vendor's payment of its own sale.
    void aVendorsTillTakesTheMoneyOfItsSale()
    {
        SettingKeys::OrderStandardDialog.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
        ServedShop served;
        QVERIFY2(served.start(), qPrintable(served.server.errorText()));
        const quint32 coffee = served.shop.coffee->getId();
        const quint32 alice = served.shop.alice->getId();
        const unsigned int payments = served.shop.campaign->getNumberOfPayments();
        std::unique_ptr<Campaign> victor = served.open(QStringLiteral("victor"));
        QVERIFY2(victor->getLastFileError() == FileErrorCode::NoError, qPrintable(victor->getLastNetworkError()));

        StandInHost host;
        ObjectPage *page = OrderPageActions::makePage(victor.get(), &host.window);
        QVERIFY(gui().show(host.window));
        QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
        QPointer<POSScreen> till = host.window.findChild<POSScreen *>();
        QVERIFY(till);
        POSScreenDriver driver(*till);
        const quint32 sold = till->sale().orderId();
        QVERIFY(driver.key(coffee, ObjectType::PLU));
        QVERIFY(driver.button("checkout"));
        QTest::keyClicks(till.data(), QStringLiteral("10."));
        QTest::keyClick(till.data(), Qt::Key_Return);
        QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().asked.value(0).text));
        QVERIFY(till->sale().orderId() != sold);
        QVERIFY(driver.lines().isEmpty());
        till->close();
        QTRY_VERIFY(till.isNull());

        std::unique_ptr<Campaign> office = served.open(QStringLiteral("admin"));
        QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));
        const Order *order = office->getOrder(sold, TypeID::ById);
        QVERIFY(order);
        QCOMPARE(salesOf(*office).filter(QStringLiteral("%1 %2 %3").arg(victor->getCurrentVendorId()).arg(alice).arg(coffee)).size(), 1);
        QCOMPARE(office->getNumberOfPayments(), payments + 1);
        const Payment *payment = office->getPayment(payments);
        QCOMPARE(payment->getCustomerId(), alice);
        QCOMPARE(payment->getAmount(), order->getAmountWithTaxes());
        QCOMPARE(payment->getInformations(), QStringLiteral("Payment for order %1").arg(order->getFormattedId()));
    }

    // A window that goes with its campaign's page takes its open till with it while other
    // sessions' changes arrive: none of them may reach the windows being destroyed. The
    // till's waiting sale, never stored, leaves nothing behind.
    void aPageGoesWithItsOpenTillWhileOthersChange()
    {
        SettingKeys::OrderStandardDialog.setValue(false);
        ServedShop served;
        QVERIFY2(served.start(), qPrintable(served.server.errorText()));
        const unsigned int orders = served.shop.campaign->getNumberOfOrders();
        const unsigned int category = served.shop.alice->getCategory()->getId();
        const auto open = [&](const QString &p_login) { return served.open(p_login); };
        std::unique_ptr<Campaign> victor = open(QStringLiteral("victor"));
        std::unique_ptr<Campaign> office = open(QStringLiteral("admin"));
        QVERIFY2(victor->getLastFileError() == FileErrorCode::NoError, qPrintable(victor->getLastNetworkError()));
        QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));

        auto host = std::make_unique<StandInHost>();
        ObjectPage *page = OrderPageActions::makePage(victor.get(), &host->window);
        QVERIFY(gui().show(host->window));
        QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
        QPointer<POSScreen> till = host->window.findChild<POSScreen *>();
        QVERIFY(till);

        // The office's changes reach Victor's connection while his event loop stands still.
        for (int i = 0; i < 5; ++i)
            QVERIFY(office->addCustomer(QStringLiteral("Walk-in %1").arg(i), QStringLiteral("Guest"), category));
        host.reset();
        QVERIFY(till.isNull());

        QCOMPARE(victor->getNumberOfOrders(), orders);
        QCOMPARE(office->getNumberOfOrders(), orders);
        // They reach Victor's campaign once his event loop runs again.
        QTRY_COMPARE(victor->getNumberOfCustomers(), office->getNumberOfCustomers());
        QVERIFY(victor->isConnected());
        QCOMPARE(gui().prompt().asked.size(), 0);
    }

    // Two people at the office change one order: the order dialog opened before the other's
    // change does not undo it unseen. Told, with the values stored now, it keeps its
    // entries, and a second OK stores them over the change.
    void anOrderChangedMeanwhileIsNotOverwrittenUnseen()
    {
        ServedShop served;
        auto made = served.shop.order(100);
        made->addItem(served.shop.tea, 2);
        QVERIFY(CampaignTestAccess::place(*served.shop.campaign, std::move(made)));
        const quint32 alice = served.shop.alice->getId();
        const quint32 bob = served.shop.bob->getId();
        QVERIFY2(served.start(), qPrintable(served.server.errorText()));
        std::unique_ptr<Campaign> ann = served.open(QStringLiteral("admin"));
        std::unique_ptr<Campaign> zoe = served.open(QStringLiteral("admin"));
        QVERIFY2(ann->getLastFileError() == FileErrorCode::NoError, qPrintable(ann->getLastNetworkError()));
        QVERIFY2(zoe->getLastFileError() == FileErrorCode::NoError, qPrintable(zoe->getLastNetworkError()));
        const auto customerOf = [](const Campaign &p_campaign) {
            return p_campaign.getOrder(100, TypeID::ById)->getCustomerId();
        };
        QCOMPARE(customerOf(*ann), alice);

        frmOrder dialog(OrderTraits::first(), ann.get(), 100);
        QVERIFY(gui().show(dialog));
        {
            Order *order = zoe->getOrder(100, TypeID::ById);
            StorageWatch watch(*zoe);
            watch.keep(*order);
            order->setCustomer(bob);
            order->save();
            QVERIFY(!watch.refused());
        }
        QTRY_COMPARE(customerOf(*ann), bob);

        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().titles(), QStringList{dialog.windowTitle()});
        const QString told = gui().prompt().asked.last().text;
        QVERIFY2(told.startsWith(StoreCheck::changedMeanwhileText().section(QLatin1Char('\n'), 0, 0)), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Stored now:\nOrder # ")) && told.contains(QStringLiteral("Jones")),
                 qPrintable(told));
        QCOMPARE(customerOf(*ann), bob);
        QCOMPARE(customerOf(*served.open(QStringLiteral("admin"))), bob);

        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(customerOf(*ann), alice);
        QCOMPARE(customerOf(*served.open(QStringLiteral("admin"))), alice);
        QTRY_COMPARE(customerOf(*zoe), alice);
    }
};

KELVOR_TEST(TestServedVendorSales)

} // namespace ServedVendorSalesTests
#include "tst_servedvendorsales.moc"
