#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/gui/dialogdriver.h"
#include "support/lossyrelay.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/eventloop.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/servedwindow.h"
#include "support/gui/shownboxes.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/ordershop.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posscreendriver.h"

#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "entry/ordertraits.h"
#include "foundation/changeindoubt.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "pos/posscreen.h"
#include "setup/trustedservers.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/changesettlement.h"
#include "campaign/storagewatch.h"
#include "campaign/logininfos.h"
#include "catalogue/plu.h"
#include "catalogue/poslayout.h"
#include "catalogue/postouch.h"
#include "network/networkcampaignclient.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace ServedTillTests {

using namespace KELVOR;
using KelvorTest::EditorHost;
using KelvorTest::named;
using KelvorTest::POSScreenDriver;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Password = QStringLiteral("pw");
const QSize Screen(1366, 768);

// A till run in a process of its own, to be killed: the server's port, its certificate's
// fingerprint (hex) and the two keys to touch come in these variables; the till says on
// its standard output that the sale is rung up.
const char ChildPort[] = "KELVOR_TILL_PORT";
const char ChildFingerprint[] = "KELVOR_TILL_FINGERPRINT";
const char ChildKeys[] = "KELVOR_TILL_KEYS";
const char RungUp[] = "the till holds its sale";
// A till of many sales run in a process of its own: how many, and which of the tills it is.
const char ChildRounds[] = "KELVOR_TILL_ROUNDS";
const char ChildIndex[] = "KELVOR_TILL_INDEX";
// What such a till says of each sale: "<stored> <order id> <lines>|<total>", or the refusal.
const char SaleStored[] = "stored";
const char SaleRefused[] = "refused";
// A program of the lossy network's test: its role ("till" or "editor") and its login; what
// it was told comes on lines of its own.
const char ChildRole[] = "KELVOR_CHAOS_ROLE";
const char ChildLogin[] = "KELVOR_CHAOS_LOGIN";
const char Told[] = "told";

/** The order shop with lemonade (1.50) and a cookie (0.75), PLUs without tax, on the
 *  till's one page, and the payment mode Cash, held by kelvorserver. With users, vendor
 *  login is on, Victor logs in as "victor" and the office as "admin"; without, anybody
 *  opens it. */
struct ServedTill
{
    KelvorTest::OrderShop shop;
    KelvorTest::CampaignServer server;
    bool users = false;
    quint32 victor = 0;
    quint32 wendy = 0;
    quint32 alice = 0;
    quint32 lemonade = 0;
    quint32 cookie = 0;

    /** False when anything failed; the server's error text then says why when it is the
     *  server's. */
    bool start(bool p_users)
    {
        users = p_users;
        Campaign &campaign = *shop.campaign;
        const PLU *lemon = campaign.addPLU(QStringLiteral("Lemonade"), 1, Amount(1.50));
        const PLU *biscuit = campaign.addPLU(QStringLiteral("Cookie"), 1, Amount(0.75));
        if (!shop.isComplete() || !lemon || !biscuit || !campaign.addPaymentMode(QStringLiteral("Cash")))
            return false;
        victor = shop.victor->getId();
        wendy = shop.wendy->getId();
        alice = shop.alice->getId();
        lemonade = lemon->getId();
        cookie = biscuit->getId();
        POSLayout layout(4, 4, QStringLiteral("Counter"));
        layout.addCategory(QStringLiteral("Stand"), Qt::green);
        layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, lemonade});
        layout.setTouch(0, 0, 1, POSTouch{ObjectType::PLU, cookie});
        campaign.setPOSLayout(&layout);
        if (users) {
            campaign.setAllowVendorLogin(true);
            shop.victor->setLoginInfos(QStringLiteral("victor"), Password, MD5Hashed::NotHashed);
            shop.wendy->setLoginInfos(QStringLiteral("wendy"), Password, MD5Hashed::NotHashed);
            if (!KelvorTest::addLoginUser(campaign, QStringLiteral("admin"), Password, TypeUser::Admin))
                return false;
        }
        if (!server.addCampaign(campaign, QStringLiteral("shop.kvl")) || !server.start())
            return false;
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        return true;
    }

    static std::unique_ptr<Campaign> open(quint16 p_port, const QString &p_login)
    {
        return std::unique_ptr<Campaign>(Campaign::openCampaign_Network(
            Host, QStringLiteral("Shop"), p_port, p_login, p_login.isEmpty() ? QString() : Password));
    }
    /** Victor's connection, for his till. */
    std::unique_ptr<Campaign> openTill() const
    {
        return open(server.port(), users ? QStringLiteral("victor") : QString());
    }
    /** A fresh client, which sees what the server holds. */
    std::unique_ptr<Campaign> openOffice() const
    {
        return open(server.port(), users ? QStringLiteral("admin") : QString());
    }
};

/** Victor's orders as the campaign holds them. */
QList<const Order *> ordersOf(const Campaign &p_campaign, quint32 p_vendor)
{
    QList<const Order *> orders;
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i) {
        if (p_campaign.getOrder(i)->getVendorId() == p_vendor)
            orders << p_campaign.getOrder(i);
    }
    return orders;
}

/** "<PLU name> <quantity>" of each line. */
QStringList linesOf(const Order &p_order)
{
    QStringList lines;
    for (uint i = 0; i < p_order.getNumberOfItems(); ++i) {
        const OrderItem *line = p_order.itemAt(i);
        lines << (line->getPLU() ? line->getPLU()->getName() : QStringLiteral("?")) + QLatin1Char(' ')
                     + line->getFormattedQuantity();
    }
    return lines;
}

/** "<PLU name> <quantity>" of each line shown on the till, joined by commas. */
QString shownLines(const QList<QStringList> &p_lines)
{
    QStringList lines;
    for (const QStringList &line : p_lines)
        lines << line.value(0) + QLatin1Char(' ') + line.value(2);
    return lines.join(QLatin1Char(','));
}

/** The payments of the campaign whose text names the order, by the order's formatted id. */
QList<const Payment *> paymentsFor(const Campaign &p_campaign, const Order &p_order)
{
    QList<const Payment *> payments;
    const QString text = QStringLiteral("Payment for order %1").arg(p_order.getFormattedId());
    for (unsigned int i = 0; i < p_campaign.getNumberOfPayments(); ++i) {
        if (p_campaign.getPayment(i)->getInformations() == text)
            payments << p_campaign.getPayment(i);
    }
    return payments;
}

/** The example campaign as the build wrote it, its first customer (the till's) made as a
 *  row asks: in credit, as it comes; owing nothing (its orders and payments taken out); or
 *  owing another vendor (a bake sale box of Lucas, unpaid). False when it cannot be made. */
std::unique_ptr<Campaign> exampleWithFirstCustomer(const QString &p_customer, const QString &p_copy)
{
    if (!QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), p_copy))
        return nullptr;
    std::unique_ptr<Campaign> example(Campaign::openCampaign_File(p_copy));
    if (example->getLastFileError() != FileErrorCode::NoError)
        return nullptr;
    const Customer *first = example->getCustomer(0);
    if (p_customer == QStringLiteral("nothing")) {
        for (int i = int(example->getNumberOfPayments()) - 1; i >= 0; --i) {
            if (example->getPayment(uint(i))->getCustomerId() == first->getId() && !example->removePayment(uint(i)))
                return nullptr;
        }
        for (int i = int(example->getNumberOfOrders()) - 1; i >= 0; --i) {
            if (example->getOrder(uint(i))->getCustomerId() == first->getId() && !example->removeOrder(uint(i)))
                return nullptr;
        }
    } else if (p_customer == QStringLiteral("another vendor")) {
        Order *box = example->addOrder();
        const Vendor *lucas = example->getVendor(1);
        const PLU *plu = nullptr;
        for (unsigned int i = 0; i < example->getNumberOfPLUs(); ++i) {
            if (example->getPLU(i)->getName() == QStringLiteral("Bake sale box"))
                plu = example->getPLU(i);
        }
        if (!box || !plu || lucas->getLoginInfos()->getLogin() != QStringLiteral("lucas"))
            return nullptr;
        box->setVendor(lucas);
        box->setCustomer(first);
        box->addItem(plu, 1);
        box->save();
    }
    return example;
}

} // namespace

/** The till on a campaign that kelvorserver holds, through what befalls a server: killed
 *  while a sale is rung up and started again, the client connecting again by itself and
 *  loading the campaign again. The sale on screen is never lost nor stored otherwise than
 *  it is shown; a till killed in the middle of a sale leaves nothing of it behind. */
class TestServedTill : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void aSaleOutlivesAServerKilledAndStartedAgain_data();
    void aSaleOutlivesAServerKilledAndStartedAgain();
    void aKilledTillLeavesNoOrderBehind();
    void screenshotThroughAServerKill();
    void theExampleTillStoresItsSaleWholeAndPaidOnce_data();
    void theExampleTillStoresItsSaleWholeAndPaidOnce();
    void twoTillsOfAVendorAndAnOpeningLoseNoSale();
    void everySaleLandsOnceOverALossyNetwork();
    void theTillStaysInFrontThroughALostConnection();

private:
    /** A program of the lossy network's test: a till, or the order editor. */
    void runLossyTill(int p_rounds);
    void runLossyOrderEditor(int p_rounds);
    /** The till of a child process: p_rounds sales, each told on the standard output. */
    void runTillRounds(int p_rounds);
    /** A sale rung up, the server killed, Done refused, the server started again, Done:
     *  with a vendor's login (p_users), with the loss seen before Done, and with a picture
     *  of the screen at each step. */
    void sellThroughAServerKill(bool p_users, bool p_lossSeen, bool p_shots);
    /** The till of the child process, which its parent kills. */
    void runTillUntilKilled();
    /** A child's till on the campaign of its parent's server, shown; null when it does not
     *  show. */
    QPointer<POSScreen> showChildTill(Campaign &p_till, EditorHost &p_host);
};

void TestServedTill::aSaleOutlivesAServerKilledAndStartedAgain_data()
{
    QTest::addColumn<bool>("users");
    QTest::addColumn<bool>("lossSeen");
    // The connection closes with the server: the client sees it as soon as its event loop
    // runs.
    QTest::newRow("the loss seen, then Done") << false << true;
    // Done before the client read of the loss: the change is sent and never answered.
    QTest::newRow("Done at once after the kill") << false << false;
    // The server applies a vendor's rights to each change of the sale and to its payment.
    QTest::newRow("a vendor logged in") << true << true;
}

void TestServedTill::aSaleOutlivesAServerKilledAndStartedAgain()
{
    QFETCH(bool, users);
    QFETCH(bool, lossSeen);
    sellThroughAServerKill(users, lossSeen, false);
}

// What the screen says at each step: the sale rung up, Done refused while the server is
// gone, the campaign loaded again, the sale stored.
void TestServedTill::screenshotThroughAServerKill()
{
    sellThroughAServerKill(false, true, true);
    gui().prompt().asked.clear();
    sellThroughAServerKill(false, false, true);
}

void TestServedTill::sellThroughAServerKill(bool p_users, bool p_lossSeen, bool p_shots)
{
    SettingKeys::OrderShowReport.setValue(false);
    // The pictures of a sale whose answer the loss cut off have names of their own.
    const QString shot = p_lossSeen ? QStringLiteral("pos/servedtill-") : QStringLiteral("pos/servedtill-answerlost-");
    ServedTill served;
    QVERIFY2(served.start(p_users), qPrintable(served.server.errorText()));
    std::unique_ptr<Campaign> till = served.openTill();
    QVERIFY2(till->getLastFileError() == FileErrorCode::NoError, qPrintable(till->getLastNetworkError()));

    EditorHost host;
    QPointer<POSScreen> screen =
        POSScreen::open(till->getVendor(served.victor, TypeID::ById), till.get(), &host.window, Screen);
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    POSScreenDriver driver(*screen);
    QVERIFY(driver.key(served.lemonade, ObjectType::PLU));
    QVERIFY(driver.key(served.cookie, ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.pay(QStringLiteral("500")));
    const QList<QStringList> rungUp = driver.lines();
    const auto total = [&] { return named<QLabel>(screen.data(), "total")->text(); };
    QCOMPARE(rungUp.size(), 2);
    QCOMPARE(total(), QStringLiteral("2.25"));
    if (p_shots)
        QVERIFY(KelvorTest::shoot(*screen, shot + QStringLiteral("1-rungup")));

    QSignalSpy lost(till.get(), &Campaign::connectionLost);
    QSignalSpy restored(till.get(), &Campaign::connectionRestored);
    const quint16 port = served.server.port();
    QVERIFY(served.server.kill());
    if (p_lossSeen)
        QTRY_VERIFY(!lost.isEmpty());
    QVERIFY(driver.button("done"));
    // Told; the sale stays on screen with the amount given. Seen lost, the change was not
    // sent: refused. Not seen yet, it was sent and its answer never came: the server may
    // hold it, and the till says so.
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Checkout")});
    const KelvorTest::ScriptedPrompt::Asked refusal = gui().prompt().asked.first();
    if (p_lossSeen) {
        QVERIFY2(refusal.text.startsWith(QStringLiteral("The change could not be stored:")), qPrintable(refusal.text));
        QVERIFY2(refusal.text.contains(QStringLiteral("connection to the campaign server")), qPrintable(refusal.text));
    } else {
        QVERIFY2(refusal.text.contains(QStringLiteral("the server may have stored it, with its payment")),
                 qPrintable(refusal.text));
        QVERIFY2(refusal.text.contains(QStringLiteral("Do not ring it up again")), qPrintable(refusal.text));
        QVERIFY(screen->sale().inDoubt());
    }
    QVERIFY(named<QWidget>(screen.data(), "checkoutPanel")->isVisible());
    QCOMPARE(driver.lines(), rungUp);
    QCOMPARE(total(), QStringLiteral("2.25"));
    QCOMPARE(named<QLabel>(screen.data(), "given")->text(), QStringLiteral("5.00"));
    if (p_shots)
        QVERIFY(KelvorTest::shootWithBox(*screen, refusal.message, shot + QStringLiteral("2-refused")));

    // Started again: the client connects again by itself and loads the campaign again.
    QVERIFY2(served.server.start(port), qPrintable(served.server.errorText()));
    QTRY_VERIFY(!restored.isEmpty());
    QVERIFY(till->isConnected());
    // The server never received the sale: the till, having asked, says so in one more box.
    const qsizetype told = p_lossSeen ? 1 : 2;
    QTRY_COMPARE(gui().prompt().asked.size(), told);
    if (!p_lossSeen) {
        QVERIFY(!screen->sale().inDoubt());
        const KelvorTest::ScriptedPrompt::Asked settledBox = gui().prompt().asked.last();
        const QString settled = settledBox.text;
        if (p_shots)
            QVERIFY(KelvorTest::shootWithBox(*screen, settledBox.message, shot + QStringLiteral("3-settled")));
        QVERIFY2(settled.startsWith(QStringLiteral("The sale that waited for the campaign server's answer is not stored")),
                 qPrintable(settled));
        QVERIFY2(settled.contains(QStringLiteral("Done stores it")), qPrintable(settled));
    }
    QCOMPARE(driver.lines(), rungUp);
    QCOMPARE(total(), QStringLiteral("2.25"));
    QCOMPARE(screen->sale().order()->getAmountWithTaxes(), Amount(2.25));
    if (p_shots)
        QVERIFY(KelvorTest::shoot(*screen, shot + QStringLiteral("3-reconnected")));

    QVERIFY(driver.button("done"));
    QCOMPARE(gui().prompt().asked.size(), told);
    QVERIFY(driver.lines().isEmpty());
    QVERIFY(!named<QWidget>(screen.data(), "checkoutPanel")->isVisible());
    if (p_shots)
        QVERIFY(KelvorTest::shoot(*screen, shot + QStringLiteral("4-stored")));
    screen->close();
    QTRY_VERIFY(screen.isNull());

    // A fresh client finds the one sale whole, and its payment: no empty order beside it.
    std::unique_ptr<Campaign> office = served.openOffice();
    QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));
    const QList<const Order *> sales = ordersOf(*office, served.victor);
    QCOMPARE(sales.size(), 1);
    const Order &sold = *sales.first();
    QCOMPARE(linesOf(sold), (QStringList{QStringLiteral("Lemonade 1"), QStringLiteral("Cookie 1")}));
    QCOMPARE(sold.getAmountWithTaxes(), Amount(2.25));
    QCOMPARE(sold.getCustomerId(), served.alice);
    QCOMPARE(office->getNumberOfPayments(), 1u);
    const Payment *payment = office->getPayment(0);
    QCOMPARE(payment->getAmount(), Amount(2.25));
    QCOMPARE(payment->getCustomerId(), served.alice);
    QCOMPARE(payment->getInformations(), QStringLiteral("Payment for order %1").arg(sold.getFormattedId()));
}

// The till runs in a process of its own, which is killed with its sale rung up, as a
// crash or a power cut ends it: the server holds nothing of that sale. An order of the
// vendor that holds nothing, as the till of an earlier version left one when it was killed,
// stays: another program may be finishing such an order, so opening a till removes none.
void TestServedTill::aKilledTillLeavesNoOrderBehind()
{
    if (qEnvironmentVariableIsSet(ChildPort)) {
        runTillUntilKilled();
        return;
    }
    ServedTill served;
    QVERIFY(CampaignTestAccess::place(*served.shop.campaign, served.shop.order(100)));
    QVERIFY2(served.start(true), qPrintable(served.server.errorText()));
    const unsigned int orders = served.shop.campaign->getNumberOfOrders();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildPort), QString::number(served.server.port()));
    environment.insert(QString::fromLatin1(ChildFingerprint), QString::fromLatin1(served.server.fingerprint().toHex()));
    environment.insert(QString::fromLatin1(ChildKeys), QStringLiteral("%1 %2").arg(served.lemonade).arg(served.cookie));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("TestServedTill"), QStringLiteral("aKilledTillLeavesNoOrderBehind")});
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += child.readAll()).contains(RungUp) || child.state() == QProcess::NotRunning,
                             60000);
    QVERIFY2(output.contains(RungUp), output.constData());
    QVERIFY(::kill(pid_t(child.processId()), SIGKILL) == 0);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    std::unique_ptr<Campaign> office = served.openOffice();
    QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));
    QCOMPARE(ordersOf(*office, served.victor).size(), 1);
    QCOMPARE(ordersOf(*office, served.victor).first()->getNumberOfItems(), 0u);
    QCOMPARE(office->getNumberOfOrders(), orders);
}

void TestServedTill::runTillUntilKilled()
{
    NetworkCampaignClient::setTrustedCertificates({QByteArray::fromHex(qgetenv(ChildFingerprint))});
    SettingKeys::OrderShowReport.setValue(false);
    std::unique_ptr<Campaign> till =
        ServedTill::open(quint16(qEnvironmentVariableIntValue(ChildPort)), QStringLiteral("victor"));
    QVERIFY2(till->getLastFileError() == FileErrorCode::NoError, qPrintable(till->getLastNetworkError()));
    EditorHost host;
    QPointer<POSScreen> screen = POSScreen::open(till->getCurrentVendor(), till.get(), &host.window, Screen);
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    POSScreenDriver driver(*screen);
    for (const QString &key : qEnvironmentVariable(ChildKeys).split(QLatin1Char(' ')))
        QVERIFY(driver.key(key.toUInt(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QCOMPARE(driver.lines().size(), 2);
    std::printf("%s\n", RungUp);
    std::fflush(stdout);
    // Killed meanwhile; never closed.
    QTest::qWait(120000);
    QFAIL("the till was never killed");
}

void TestServedTill::theExampleTillStoresItsSaleWholeAndPaidOnce_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<double>("owed"); // what the first customer owes before the sale
    QTest::newRow("the first customer in credit, as the example comes") << QString() << -2.25;
    QTest::newRow("the first customer owing nothing") << QStringLiteral("nothing") << 0.0;
    QTest::newRow("the first customer owing another vendor") << QStringLiteral("another vendor") << 5.75;
}

// The example served as a school's sale meets it on its first day: Minh logs in, rings up
// one Lemonade (1.07 with its tax) for the till's customer and is given 2.00. The sale is
// stored with its line and its payment, whatever the customer owed or held before; Minh
// can neither pay it a second time nor empty it afterwards, and is told why in words.
void TestServedTill::theExampleTillStoresItsSaleWholeAndPaidOnce()
{
    QFETCH(QString, customer);
    QFETCH(double, owed);
    const Amount due(owed);
    SettingKeys::OrderShowReport.setValue(false);
    std::unique_ptr<Campaign> example = exampleWithFirstCustomer(customer, gui().path(QStringLiteral("Example.kvl")));
    QVERIFY(example);
    QCOMPARE(example->getCustomer(0)->getAmountDue(), due);
    const QString name = example->getCampaignName();
    const quint32 firstCustomer = example->getCustomer(0)->getId();
    quint32 lemonade = 0;
    for (unsigned int i = 0; i < example->getNumberOfPLUs(); ++i) {
        if (example->getPLU(i)->getName() == QStringLiteral("Lemonade"))
            lemonade = example->getPLU(i)->getId();
    }
    QVERIFY(lemonade);
    KelvorTest::CampaignServer server;
    QVERIFY2(server.addCampaign(*example, QStringLiteral("example.kvl")), qPrintable(server.errorText()));
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
    const auto open = [&](const QString &p_login) {
        return std::unique_ptr<Campaign>(Campaign::openCampaign_Network(Host, name, server.port(), p_login, p_login));
    };

    std::unique_ptr<Campaign> till = open(QStringLiteral("minh"));
    QVERIFY2(till->getLastFileError() == FileErrorCode::NoError, qPrintable(till->getLastNetworkError()));
    QVERIFY(till->getCurrentVendor());
    EditorHost host;
    QPointer<POSScreen> screen = POSScreen::open(till->getCurrentVendor(), till.get(), &host.window, Screen);
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    POSScreenDriver driver(*screen);
    QVERIFY(driver.key(lemonade, ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QCOMPARE(named<QLabel>(screen.data(), "total")->text(), QStringLiteral("1.07"));
    QVERIFY(driver.pay(QStringLiteral("200")));
    QVERIFY(driver.button("done"));
    QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().asked.value(0).text));
    QVERIFY(driver.lines().isEmpty());
    const quint32 sold = screen->sale().storedId();
    screen->close();
    QTRY_VERIFY(screen.isNull());
    QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().asked.value(0).text));

    const auto checkStored = [&] {
        std::unique_ptr<Campaign> office = open(QStringLiteral("admin"));
        QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));
        const Order *order = office->getOrder(sold, TypeID::ById);
        QVERIFY(order);
        QCOMPARE(linesOf(*order), QStringList{QStringLiteral("Lemonade 1")});
        QCOMPARE(order->getAmountWithTaxes(), Amount(1.07));
        QCOMPARE(order->getCustomerId(), firstCustomer);
        QCOMPARE(order->getVendor()->getLoginInfos()->getLogin(), QStringLiteral("minh"));
        const QList<const Payment *> payments = paymentsFor(*office, *order);
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments.first()->getAmount(), Amount(1.07));
        QCOMPARE(payments.first()->getCustomerId(), firstCustomer);
        QCOMPARE(office->getCustomer(firstCustomer, TypeID::ById)->getAmountDue(), due);
    };
    checkStored();
    if (QTest::currentTestFailed())
        return;

    // Paid once: a second payment of Minh's is refused, and so is the sale emptied.
    Customer *buyer = till->getCustomer(firstCustomer, TypeID::ById);
    QVERIFY(!till->addPayment(buyer, till->getPaymentMode(0), Amount(1.07), QDate::currentDate()));
    QCOMPARE(till->getLastNetworkError(),
             SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason::PaymentBeyondSales));
    Order *stored = till->getOrder(sold, TypeID::ById);
    QVERIFY(stored);
    stored->removeAllItems();
    stored->save();
    QCOMPARE(till->getLastNetworkError(),
             SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason::PaidSaleLowered));
    QTRY_COMPARE(stored->getNumberOfItems(), 1u);
    checkStored();
}

// Two tills of one vendor finish sales, round after round, while a third program (the
// treasurer's) opens the till for that vendor again and again: every sale a till says it
// stored is found whole, under an id of its own, with its payment, and nothing else of
// the vendor is in the campaign.
void TestServedTill::twoTillsOfAVendorAndAnOpeningLoseNoSale()
{
    constexpr int Rounds = 12;
    if (qEnvironmentVariableIsSet(ChildRounds)) {
        runTillRounds(qEnvironmentVariableIntValue(ChildRounds));
        return;
    }
    ServedTill served;
    QVERIFY2(served.start(true), qPrintable(served.server.errorText()));
    std::unique_ptr<Campaign> office = served.openOffice();
    QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));
    const unsigned int paymentsBefore = office->getNumberOfPayments();

    std::vector<std::unique_ptr<QProcess>> tills;
    for (int index = 0; index < 2; ++index) {
        auto till = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildPort), QString::number(served.server.port()));
        environment.insert(QString::fromLatin1(ChildFingerprint), QString::fromLatin1(served.server.fingerprint().toHex()));
        environment.insert(QString::fromLatin1(ChildKeys), QStringLiteral("%1 %2").arg(served.lemonade).arg(served.cookie));
        environment.insert(QString::fromLatin1(ChildRounds), QString::number(Rounds));
        environment.insert(QString::fromLatin1(ChildIndex), QString::number(index));
        till->setProcessEnvironment(environment);
        till->setProcessChannelMode(QProcess::MergedChannels);
        till->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("TestServedTill"), QStringLiteral("twoTillsOfAVendorAndAnOpeningLoseNoSale")});
        QVERIFY(till->waitForStarted());
        tills.push_back(std::move(till));
    }
    // The treasurer opens the vendor's till while they sell, until both are done.
    EditorHost host;
    int openings = 0;
    const auto running = [&] {
        return std::any_of(tills.begin(), tills.end(),
                           [](const auto &p_till) { return p_till->state() != QProcess::NotRunning; });
    };
    QDeadlineTimer deadline(240000);
    while (running() && !deadline.hasExpired()) {
        QPointer<POSScreen> screen =
            POSScreen::open(office->getVendor(served.victor, TypeID::ById), office.get(), &host.window, Screen);
        QVERIFY(screen);
        ++openings;
        screen->close();
        QTRY_VERIFY(screen.isNull());
        for (const auto &till : tills)
            till->waitForFinished(1);
    }
    QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().asked.value(0).text));

    // "<id> <lines>|<total>" of each sale the tills said they stored.
    QStringList reported;
    for (const auto &till : tills) {
        QVERIFY(till->state() == QProcess::NotRunning || till->waitForFinished(10000));
        const QByteArray output = till->readAll();
        QVERIFY2(till->exitStatus() == QProcess::NormalExit && till->exitCode() == 0, output.constData());
        int sales = 0;
        for (const QByteArray &line : output.split('\n')) {
            QVERIFY2(!line.startsWith(SaleRefused), line.constData());
            if (line.startsWith(SaleStored)) {
                // The total as the till showed it, read back as the campaign writes amounts.
                const QString sale = QString::fromUtf8(line.mid(qsizetype(sizeof(SaleStored)))).trimmed();
                const qsizetype bar = sale.lastIndexOf(QLatin1Char('|'));
                reported << sale.left(bar + 1) + Amount(sale.mid(bar + 1)).toString();
                ++sales;
            }
        }
        QCOMPARE(sales, Rounds);
    }
    qInfo("%lld sales stored while the till was opened %d times", qint64(reported.size()), openings);

    std::unique_ptr<Campaign> fresh = served.openOffice();
    QVERIFY2(fresh->getLastFileError() == FileErrorCode::NoError, qPrintable(fresh->getLastNetworkError()));
    QStringList found;
    for (const Order *order : ordersOf(*fresh, served.victor)) {
        found << QStringLiteral("%1 %2|%3").arg(order->getId()).arg(linesOf(*order).join(QLatin1Char(',')),
                                                                    order->getAmountWithTaxes().toString());
        const QList<const Payment *> payments = paymentsFor(*fresh, *order);
        QVERIFY2(payments.size() == 1 && payments.first()->getAmount() == order->getAmountWithTaxes(),
                 qPrintable(QStringLiteral("the order %1 has %2 payments").arg(order->getId()).arg(payments.size())));
    }
    reported.sort();
    found.sort();
    QCOMPARE(found, reported);
    QCOMPARE(fresh->getNumberOfPayments(), paymentsBefore + uint(reported.size()));
}

namespace {

/** A child program trusts its parent's server and shows no report after a sale. */
void prepareChild()
{
    NetworkCampaignClient::setTrustedCertificates({QByteArray::fromHex(qgetenv(ChildFingerprint))});
    SettingKeys::OrderShowReport.setValue(false);
}

/** Rings up so many of the child's first key and of its second, checks out and pays the
 *  total in cash; hands back the lines as shown and the total. */
bool ringUpAndPay(POSScreen &p_screen, POSScreenDriver &p_driver, int p_first, int p_second, QString &p_lines, QString &p_total)
{
    const QStringList keys = qEnvironmentVariable(ChildKeys).split(QLatin1Char(' '));
    for (int n = 0; n < p_first; ++n) {
        if (!p_driver.key(keys.value(0).toUInt(), ObjectType::PLU))
            return false;
    }
    for (int n = 0; n < p_second; ++n) {
        if (!p_driver.key(keys.value(1).toUInt(), ObjectType::PLU))
            return false;
    }
    p_lines = shownLines(p_driver.lines());
    if (!p_driver.button("checkout"))
        return false;
    p_total = named<QLabel>(&p_screen, "total")->text();
    return p_driver.pay(QString(p_total).remove(QLatin1Char('.')));
}

} // namespace

QPointer<POSScreen> TestServedTill::showChildTill(Campaign &p_till, EditorHost &p_host)
{
    QPointer<POSScreen> screen = POSScreen::open(p_till.getCurrentVendor(), &p_till, &p_host.window, Screen);
    return screen && gui().show(*screen) ? screen : nullptr;
}

void TestServedTill::runTillRounds(int p_rounds)
{
    prepareChild();
    std::unique_ptr<Campaign> till =
        ServedTill::open(quint16(qEnvironmentVariableIntValue(ChildPort)), QStringLiteral("victor"));
    QVERIFY2(till->getLastFileError() == FileErrorCode::NoError, qPrintable(till->getLastNetworkError()));
    const int index = qEnvironmentVariableIntValue(ChildIndex);
    EditorHost host;
    QPointer<POSScreen> screen = showChildTill(*till, host);
    QVERIFY(screen);
    POSScreenDriver driver(*screen);
    for (int round = 0; round < p_rounds; ++round) {
        // Sales of their own: the lemonades and cookies differ from till to till and round
        // to round.
        QString lines;
        QString total;
        QVERIFY(ringUpAndPay(*screen, driver, 1 + (round + index) % 3, 1 + index, lines, total));
        QVERIFY(driver.button("done"));
        if (!gui().prompt().asked.isEmpty()) {
            std::printf("%s %s\n", SaleRefused, qPrintable(gui().prompt().asked.first().text.simplified()));
            std::fflush(stdout);
            QFAIL("a sale was refused");
        }
        std::printf("%s %u %s|%s\n", SaleStored, screen->sale().storedId(), qPrintable(lines), qPrintable(total));
        std::fflush(stdout);
    }
    screen->close();
    QTRY_VERIFY(screen.isNull());
}

namespace {

/** Prints the texts of the boxes asked since p_from, one line each, and moves p_from on. */
void printTold(const KelvorTest::ScriptedPrompt &p_prompt, qsizetype &p_from)
{
    for (; p_from < p_prompt.asked.size(); ++p_from)
        std::printf("%s %s\n", Told, qPrintable(p_prompt.asked.at(p_from).text.simplified()));
    std::fflush(stdout);
}

/** A child of this test program in that role, on that port, as that login. */
std::unique_ptr<QProcess> startChild(const QString &p_role, const QString &p_login, int p_index, int p_rounds,
                                     quint16 p_port, const KelvorTest::CampaignServer &p_server, const QString &p_keys)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildRole), p_role);
    environment.insert(QString::fromLatin1(ChildLogin), p_login);
    environment.insert(QString::fromLatin1(ChildPort), QString::number(p_port));
    environment.insert(QString::fromLatin1(ChildFingerprint), QString::fromLatin1(p_server.fingerprint().toHex()));
    environment.insert(QString::fromLatin1(ChildKeys), p_keys);
    environment.insert(QString::fromLatin1(ChildRounds), QString::number(p_rounds));
    environment.insert(QString::fromLatin1(ChildIndex), QString::number(p_index));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("TestServedTill"), QStringLiteral("everySaleLandsOnceOverALossyNetwork")});
    return child;
}

/** Opens the campaign through a network that drops connections: a person tries again when
 *  opening fails. */
std::unique_ptr<Campaign> openThroughLosses(quint16 p_port, const QString &p_login)
{
    // The server may be down a while (killed and started again) on a busy machine.
    std::unique_ptr<Campaign> campaign;
    for (QDeadlineTimer deadline(KelvorTest::LoadedMachineWait); !deadline.hasExpired(); QTest::qWait(100)) {
        campaign = ServedTill::open(p_port, p_login);
        if (campaign->getLastFileError() == FileErrorCode::NoError)
            break;
    }
    return campaign;
}

/** The "stored ..." lines of a child's output, without their head. */
QStringList storedLines(const QByteArray &p_output)
{
    QStringList stored;
    for (const QByteArray &line : p_output.split('\n')) {
        if (line.startsWith(SaleStored))
            stored << QString::fromUtf8(line.mid(qsizetype(sizeof(SaleStored)))).trimmed();
    }
    return stored;
}

} // namespace

// A school fair's Wi-Fi: the tills of two vendors, the order dialog of an office clerk and
// the treasurer's own payments, all through a network that drops connections at random
// moments (before the server received a change, or after it applied it), while the server
// is killed and started again now and then. Every sale a till tells stored is found once,
// whole and paid once; nothing else of the vendors is in the campaign; every order the
// editor tells stored is there once; the treasurer's payments told stored are there, each
// once. Whatever a program was told of a change, the server holds it so.
void TestServedTill::everySaleLandsOnceOverALossyNetwork()
{
    constexpr int TillRounds = 150;
    constexpr int EditorRounds = 40;
    constexpr int ServerKills = 4;
    if (qEnvironmentVariableIsSet(ChildRole)) {
        if (qEnvironmentVariable(ChildRole) == QStringLiteral("till"))
            runLossyTill(qEnvironmentVariableIntValue(ChildRounds));
        else
            runLossyOrderEditor(qEnvironmentVariableIntValue(ChildRounds));
        return;
    }
    ServedTill served;
    QVERIFY2(served.start(true), qPrintable(served.server.errorText()));
    KelvorTest::LossyRelay relay;
    QVERIFY(relay.start(Host, served.server.port()));
    const QString keys = QStringLiteral("%1 %2").arg(served.lemonade).arg(served.cookie);
    std::vector<std::unique_ptr<QProcess>> children;
    children.push_back(startChild(QStringLiteral("till"), QStringLiteral("victor"), 0, TillRounds, relay.port(),
                                  served.server, keys));
    children.push_back(startChild(QStringLiteral("till"), QStringLiteral("wendy"), 1, TillRounds, relay.port(),
                                  served.server, keys));
    children.push_back(startChild(QStringLiteral("editor"), QStringLiteral("admin"), 2, EditorRounds, relay.port(),
                                  served.server, keys));
    for (const auto &child : children)
        QVERIFY(child->waitForStarted());
    // The network drops a connection now and then, in either direction, at a moment a run
    // can repeat.
    relay.setRandomDrops(quint32(qEnvironmentVariableIntValue("KELVOR_LOSSY_SEED") + 109), 0.02, 0.02);

    // The treasurer records payments of Bob's through the same network meanwhile.
    std::unique_ptr<Campaign> office = openThroughLosses(relay.port(), QStringLiteral("admin"));
    QVERIFY2(office->getLastFileError() == FileErrorCode::NoError, qPrintable(office->getLastNetworkError()));
    const quint32 bob = served.shop.bob->getId();
    int paymentsStored = 0;
    QList<quint64> inDoubt;
    const auto running = [&] {
        return std::any_of(children.begin(), children.end(),
                           [](const auto &p_child) { return p_child->state() != QProcess::NotRunning; });
    };
    int kills = 0;
    int round = 0;
    QDeadlineTimer deadline(20 * 60 * 1000);
    while (running() && !deadline.hasExpired()) {
        ++round;
        if (office->isConnected()) {
            StorageWatch watch(*office);
            if (office->addPayment(office->getCustomer(bob, TypeID::ById), office->getPaymentMode(0), Amount(1),
                                   QDate::currentDate(), QStringLiteral("treasurer")))
                ++paymentsStored;
            else if (watch.inDoubt())
                inDoubt << watch.inDoubtChange();
        }
        // The server is killed now and then, and started again at once on its port.
        if (kills < ServerKills && round % 12 == 0) {
            QVERIFY(served.server.kill());
            QVERIFY2(served.server.start(served.server.port()), qPrintable(served.server.errorText()));
            ++kills;
        }
        for (const auto &child : children)
            child->waitForFinished(50);
        QCoreApplication::processEvents();
    }
    relay.setRandomDrops(0, 0, 0);
    QVERIFY(!running());
    qInfo("%d drops of the network, %d kills of the server, %d rounds of the treasurer", relay.drops(), kills, round);
    // The treasurer's changes in doubt are settled once the connection is back.
    QTRY_VERIFY_WITH_TIMEOUT(office->isConnected() && office->getChangesInDoubt() == 0, 300000);
    for (const quint64 change : std::as_const(inDoubt)) {
        const std::optional<ChangeSettlement> settled = office->settlementOf(change);
        QVERIFY(settled);
        paymentsStored += settled->stored ? 1 : 0;
    }

    QStringList reportedSales;
    QStringList reportedOrders;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const QByteArray output = children.at(i)->readAll();
        if (children.at(i)->exitStatus() != QProcess::NormalExit || children.at(i)->exitCode() != 0)
            std::fprintf(stderr, "program %d:\n%s\n", int(i), output.right(8000).constData());
        QVERIFY2(children.at(i)->exitStatus() == QProcess::NormalExit && children.at(i)->exitCode() == 0,
                 qPrintable(QStringLiteral("program %1 failed").arg(i)));
        const QStringList stored = storedLines(output);
        QCOMPARE(stored.size(), i < 2 ? TillRounds : EditorRounds);
        (i < 2 ? reportedSales : reportedOrders) << stored;
        // What the programs were told: every refused attempt was tried again, so a refusal
        // that was not true would show below as an order too many.
        int doubts = 0;
        int told = 0;
        for (const QByteArray &line : output.split('\n')) {
            told += line.startsWith(Told) ? 1 : 0;
            doubts += line.startsWith(Told) && line.contains("may have stored it") ? 1 : 0;
        }
        qInfo("program %d: %d messages, %d of a change in doubt", int(i), told, doubts);
    }

    // What the server holds, read directly.
    std::unique_ptr<Campaign> fresh = served.openOffice();
    QVERIFY2(fresh->getLastFileError() == FileErrorCode::NoError, qPrintable(fresh->getLastNetworkError()));
    QStringList foundSales;
    QStringList foundOrders;
    for (unsigned int i = 0; i < fresh->getNumberOfOrders(); ++i) {
        const Order *order = fresh->getOrder(i);
        if (order->getLocation().startsWith(QStringLiteral("editor"))) {
            foundOrders << QStringLiteral("%1 %2 %3").arg(order->getId()).arg(order->getLocation(),
                                                                               linesOf(*order).join(QLatin1Char(',')));
            continue;
        }
        if (order->getVendorId() != served.victor && order->getVendorId() != served.wendy)
            continue;
        foundSales << QStringLiteral("%1 %2|%3").arg(order->getId()).arg(linesOf(*order).join(QLatin1Char(',')),
                                                                         order->getAmountWithTaxes().toString());
        const QList<const Payment *> payments = paymentsFor(*fresh, *order);
        QVERIFY2(payments.size() == 1 && payments.first()->getAmount() == order->getAmountWithTaxes(),
                 qPrintable(QStringLiteral("the order %1 has %2 payments").arg(order->getId()).arg(payments.size())));
    }
    QStringList sales;
    for (const QString &sale : std::as_const(reportedSales)) {
        const qsizetype bar = sale.lastIndexOf(QLatin1Char('|'));
        sales << sale.left(bar + 1) + Amount(sale.mid(bar + 1)).toString();
    }
    sales.sort();
    foundSales.sort();
    QCOMPARE(foundSales, sales);
    reportedOrders.sort();
    foundOrders.sort();
    QCOMPARE(foundOrders, reportedOrders);
    int treasurers = 0;
    for (unsigned int i = 0; i < fresh->getNumberOfPayments(); ++i)
        treasurers += fresh->getPayment(i)->getInformations() == QStringLiteral("treasurer") ? 1 : 0;
    QCOMPARE(treasurers, paymentsStored);
}

void TestServedTill::runLossyTill(int p_rounds)
{
    prepareChild();
    std::unique_ptr<Campaign> till =
        openThroughLosses(quint16(qEnvironmentVariableIntValue(ChildPort)), qEnvironmentVariable(ChildLogin));
    QVERIFY2(till->getLastFileError() == FileErrorCode::NoError, qPrintable(till->getLastNetworkError()));
    const int index = qEnvironmentVariableIntValue(ChildIndex);
    EditorHost host;
    QPointer<POSScreen> screen = showChildTill(*till, host);
    QVERIFY(screen);
    POSScreenDriver driver(*screen);
    qsizetype told = 0;
    for (int round = 0; round < p_rounds; ++round) {
        QString lines;
        QString total;
        QVERIFY(ringUpAndPay(*screen, driver, 1 + (round + index) % 3, 1 + round % 2, lines, total));
        // Done until the till says the sale is stored: refused while the network is away,
        // in doubt when its answer was lost, until the server says what became of it.
        for (int tries = 0; !driver.lines().isEmpty(); ++tries) {
            QVERIFY2(tries < 100, "the sale was never stored");
            if (!till->isConnected())
                QTRY_VERIFY_WITH_TIMEOUT(till->isConnected(), 300000);
            QVERIFY(driver.button("done"));
            printTold(gui().prompt(), told);
            if (screen->sale().inDoubt()) {
                QTRY_VERIFY_WITH_TIMEOUT(!screen->sale().inDoubt(), 300000);
                printTold(gui().prompt(), told);
            }
        }
        std::printf("%s %u %s|%s\n", SaleStored, screen->sale().storedId(), qPrintable(lines), qPrintable(total));
        std::fflush(stdout);
    }
    screen->close();
    QTRY_VERIFY(screen.isNull());
}

void TestServedTill::runLossyOrderEditor(int p_rounds)
{
    prepareChild();
    SettingKeys::OrderAddPayment.setValue(false);
    std::unique_ptr<Campaign> campaign =
        openThroughLosses(quint16(qEnvironmentVariableIntValue(ChildPort)), qEnvironmentVariable(ChildLogin));
    QVERIFY2(campaign->getLastFileError() == FileErrorCode::NoError, qPrintable(campaign->getLastNetworkError()));
    gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_line) { QVERIFY(KelvorTest::DialogDriver(p_line).ok()); });
    qsizetype told = 0;
    for (int round = 0; round < p_rounds; ++round) {
        const QString place = QStringLiteral("editor %1").arg(round);
        frmOrder dialog(OrderTraits::first(), campaign.get(), std::nullopt);
        QVERIFY(gui().show(dialog));
        auto *filter = named<QLineEdit>(&dialog, "txtFilterPLUs");
        QTest::keyClicks(filter, QStringLiteral("Cookie"));
        QTest::keyClick(filter, Qt::Key_Return);
        named<QLineEdit>(&dialog, "txtLocation")->setText(place);
        quint32 stored = 0;
        for (int tries = 0; stored == 0; ++tries) {
            QVERIFY2(tries < 100, "the order was never stored");
            if (!campaign->isConnected())
                QTRY_VERIFY_WITH_TIMEOUT(campaign->isConnected(), 300000);
            QVERIFY(KelvorTest::DialogDriver(dialog).ok());
            printTold(gui().prompt(), told);
            // Told that it may be stored: the dialog waits for what the server says, tells
            // it, and ends on the stored order, or stays for an OK that stores it once.
            if (const ChangeInDoubt *held = ChangeInDoubt::find(&dialog); held && held->waiting()) {
                QTRY_VERIFY_WITH_TIMEOUT(!held->waiting(), 300000);
                printTold(gui().prompt(), told);
            }
            if (KelvorTest::DialogDriver(dialog).accepted())
                stored = dialog.answer().value(QStringLiteral("id")).toUInt();
        }
        const Order *order = campaign->getOrder(stored, TypeID::ById);
        QVERIFY(order);
        std::printf("%s %u %s %s\n", SaleStored, stored, qPrintable(place), qPrintable(linesOf(*order).join(QLatin1Char(','))));
        std::fflush(stdout);
    }
}

// The full-screen till in front of the main window as a vendor sells, and the server goes and
// comes back: the till stays in front, and the news comes in boxes over it, never over a
// main window raised above the till.
void TestServedTill::theTillStaysInFrontThroughALostConnection()
{
    ServedTill served;
    QVERIFY2(served.start(true), qPrintable(served.server.errorText()));
    TrustedServers::trust(served.server.fingerprint());
    MainWindow main;
    main.resize(Screen);
    main.show();
    QVERIFY(KelvorTest::openServedInWindow(gui().prompt(), main, served.server.port(), QStringLiteral("Shop"),
                                           QStringLiteral("admin"), Password));
    KelvorTest::settle();
    LaunchArgs args{{{QStringLiteral("vendor"), served.victor}}, {}, QDialog::Rejected};
    QCOMPARE(main.launcher()->launch(QString::fromLatin1(LaunchId::POSScreen), main.getCampaign(), &main, &args),
             Launcher::Outcome::Opened);
    QPointer<POSScreen> till = main.findChild<POSScreen *>();
    QVERIFY(till);
    QVERIFY(QTest::qWaitForWindowExposed(till));
    till->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(till));
    // The boxes as the program shows them: over which window.
    QList<QPointer<QWidget>> over;
    const KelvorTest::ShownBoxes shown([&over](QMessageBox &p_box) { over << p_box.parentWidget(); });

    const qsizetype from = gui().prompt().asked.size();
    const quint16 port = served.server.port();
    QVERIFY(served.server.kill());
    QTRY_VERIFY(gui().prompt().titles().mid(from).contains(QStringLiteral("Connection Lost")));
    QVERIFY2(served.server.start(port), qPrintable(served.server.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(gui().prompt().titles().mid(from).contains(QStringLiteral("Connection Back")),
                             5 * KelvorTest::LoadedMachineWait);
    QCOMPARE(gui().prompt().titles().mid(from),
             (QStringList{QStringLiteral("Connection Lost"), QStringLiteral("Connection Back")}));
    for (const KelvorTest::ScriptedPrompt::Asked &box : gui().prompt().asked.mid(from))
    for (const KelvorTest::ScriptedPrompt::Asked &box : gui().prompt().asked.mid(from))
        QCOMPARE(box.owner.data(), static_cast<QWidget *>(till.data()));
    QCOMPARE(over.size(), 2);
    for (const QPointer<QWidget> &parent : std::as_const(over))
        QCOMPARE(parent.data(), static_cast<QWidget *>(till.data()));
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(till.data()));
    QVERIFY(till->isVisible());
    QVERIFY(KelvorTest::shootWithBox(*till, gui().prompt().asked.last().message, QStringLiteral("pos/servedtill-connectionback")));
    till->close();
}

KELVOR_TEST(TestServedTill)

} // namespace ServedTillTests
#include "tst_servedtill.moc"
