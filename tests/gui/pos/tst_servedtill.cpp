#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/ordershop.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posscreendriver.h"

#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/poslayout.h"
#include "catalogue/postouch.h"
#include "network/networkcampaignclient.h"
#include "people/payment.h"
#include "people/paymentmode.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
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

/** The screen as the user sees it, the box of the message over it, as screenshot p_name. */
bool shootWithMessage(QWidget &p_screen, const KelvorTest::ScriptedPrompt::Asked &p_asked, const QString &p_name)
{
    QMessageBox box(p_asked.message.icon, p_asked.message.title, p_asked.message.text, QMessageBox::Ok, &p_screen);
    box.setTextFormat(p_asked.message.format);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return false;
    QPixmap picture = p_screen.grab();
    const QPixmap shown = box.grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown);
    }
    const QString path = KelvorTest::screenshotFolder() + QLatin1Char('/') + p_name + QStringLiteral(".png");
    return QDir().mkpath(QFileInfo(path).absolutePath()) && picture.save(path);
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

private:
    /** A sale rung up, the server killed, Done refused, the server started again, Done:
     *  with a vendor's login (p_users), with the loss seen before Done, and with a picture
     *  of the screen at each step. */
    void sellThroughAServerKill(bool p_users, bool p_lossSeen, bool p_shots);
    /** The till of the child process, which its parent kills. */
    void runTillUntilKilled();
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
}

void TestServedTill::sellThroughAServerKill(bool p_users, bool p_lossSeen, bool p_shots)
{
    SettingKeys::OrderShowReport.setValue(false);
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
        QVERIFY(KelvorTest::shoot(*screen, QStringLiteral("pos/servedtill-1-rungup")));

    QSignalSpy lost(till.get(), &Campaign::connectionLost);
    QSignalSpy restored(till.get(), &Campaign::connectionRestored);
    const quint16 port = served.server.port();
    QVERIFY(served.server.kill());
    if (p_lossSeen)
        QTRY_VERIFY(!lost.isEmpty());
    QVERIFY(driver.button("done"));
    // Refused and told; the sale stays on screen with the amount given.
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Checkout")});
    const KelvorTest::ScriptedPrompt::Asked refusal = gui().prompt().asked.first();
    QVERIFY2(refusal.text.startsWith(QStringLiteral("The change could not be stored:")), qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(QStringLiteral("connection to the campaign server")), qPrintable(refusal.text));
    QVERIFY(named<QWidget>(screen.data(), "checkoutPanel")->isVisible());
    QCOMPARE(driver.lines(), rungUp);
    QCOMPARE(total(), QStringLiteral("2.25"));
    QCOMPARE(named<QLabel>(screen.data(), "given")->text(), QStringLiteral("5.00"));
    if (p_shots)
        QVERIFY(shootWithMessage(*screen, refusal, QStringLiteral("pos/servedtill-2-refused")));

    // Started again: the client connects again by itself and loads the campaign again.
    QVERIFY2(served.server.start(port), qPrintable(served.server.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), 40000);
    QVERIFY(till->isConnected());
    QCOMPARE(driver.lines(), rungUp);
    QCOMPARE(total(), QStringLiteral("2.25"));
    QCOMPARE(screen->sale().order()->getAmountWithTaxes(), Amount(2.25));
    if (p_shots)
        QVERIFY(KelvorTest::shoot(*screen, QStringLiteral("pos/servedtill-3-reconnected")));

    QVERIFY(driver.button("done"));
    QCOMPARE(gui().prompt().asked.size(), 1);
    QVERIFY(driver.lines().isEmpty());
    QVERIFY(!named<QWidget>(screen.data(), "checkoutPanel")->isVisible());
    if (p_shots)
        QVERIFY(KelvorTest::shoot(*screen, QStringLiteral("pos/servedtill-4-stored")));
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
// is gone once the vendor's till opened again.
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
    QCOMPARE(ordersOf(*office, served.victor).size(), 0);
    QCOMPARE(office->getNumberOfOrders(), orders - 1);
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

KELVOR_TEST(TestServedTill)

} // namespace ServedTillTests
#include "tst_servedtill.moc"
