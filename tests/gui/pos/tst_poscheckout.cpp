/*
 * Tries the till's checkout panel: the amount typed and the change, the payment modes, the
 * delivery state, and the customer with the delivery address. prepare() makes a shop and one empty
 * order; a test rings up a cake if it needs an amount due, sets any settings before it builds the
 * panel, and then clicks the panel's buttons. Results are read from the labels, from the order,
 * which the panel changes directly, and from the amount carried by the addOrderWithPayment signal.
 * Refusals are read from the scripted prompt.
 */
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/metatypes.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posshop.h"

#include "foundation/frmlookup.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "pos/posamounttext.h"
#include "pos/poscheckoutscreen.h"
#include "pos/posnumericpad.h"

#include "campaign/location.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace CheckoutTests {

using namespace KELVOR;
using KelvorTest::EditorHost;
using KelvorTest::named;
using KelvorTest::POSShop;
using KelvorTest::usable;


namespace {

/** Types the amount's digits on the pad, from zero. */
void type(POSCheckoutScreen &p_panel, const QString &p_digits)
{
    auto *pad = named<POSNumericPad>(&p_panel, "pad");
    // Clearing first lets a second call replace the amount instead of adding digits to it. The
    // digits count hundredths: "2000" is 20.00.
    pad->clear();
    // The pad's buttons are named after their digits, so each character serves as the name to look
    // up.
    for (const QChar digit : p_digits)
        QTest::mouseClick(usable<QPushButton>(pad, QString(digit).toLatin1().constData()), Qt::LeftButton);
}

QString text(const POSCheckoutScreen &p_panel, const char *p_label)
{
    return named<QLabel>(&p_panel, p_label)->text();
}

} // namespace

class TestCheckout : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        m_pos = std::make_unique<POSShop>(gui().shop());
        m_order = m_pos->campaign.addOrder();
    }
    // m_order is not reset here, so it may be used only between prepare() and tidy().
    void tidy() override { m_pos.reset(); }

private Q_SLOTS:
    void amountText_data();
    void amountText();
    void changeAndDone();
    void nothingDue();
    void oneButtonPerActiveMode();
    void deliveryState_data();
    void deliveryState();
    void settingsHideControls();
    void customerAndAddress();
    void screenshotCheckout();

private:
    // Builds the panel on demand rather than in prepare(), so that a test can change the settings
    // first.
    std::unique_ptr<POSCheckoutScreen> panel(QWidget *p_parent = nullptr)
    {
        return std::make_unique<POSCheckoutScreen>(m_order, &m_pos->campaign, p_parent);
    }
    // Puts 12.50 on the order, the total that changeAndDone() expects.
    void ringUpCake()
    {
        m_order->addItem(m_pos->cake, 1);
        m_order->recalculateAmounts();
    }

    std::unique_ptr<POSShop> m_pos;
    Order *m_order = nullptr;
};

// The rows hold the edge cases of the text: 0.05 keeps its zero after the point, -0.5 keeps its
// sign although its whole part is zero, and -0.009 is cut towards zero and loses the sign, giving
// neither "-0.01" nor "-0.00".
void TestCheckout::amountText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("five hundredths") << 0.05 << "0.05";
    QTest::newRow("12.5") << 12.5 << "12.50";
    QTest::newRow("-0.5") << -0.5 << "-0.50";
    QTest::newRow("-12.5") << -12.5 << "-12.50";
    QTest::newRow("a part of a hundredth is cut") << -0.009 << "0.00";
}

void TestCheckout::amountText()
{
    QFETCH(double, amount);
    QFETCH(QString, shown);
    QCOMPARE(POSAmountText::fromAmount(Amount(amount)), shown);
}

// Works through one sale of 12.50. With 20.00 given the change is 7.50; with 10.00 it is -2.50 and
// Done is refused; with 20.00 again Done goes through.
void TestCheckout::changeAndDone()
{
    QVERIFY(m_pos->isComplete() && m_order);
    ringUpCake();
    const auto checkout = panel();
    QVERIFY(gui().show(*checkout));
    checkout->updateTotal();
    QCOMPARE(text(*checkout, "total"), QStringLiteral("12.50"));

    type(*checkout, QStringLiteral("2000"));
    QCOMPARE(text(*checkout, "given"), QStringLiteral("20.00"));
    QCOMPARE(text(*checkout, "change"), QStringLiteral("7.50"));

    // A spy records only what is emitted after it is made, so both exist before the first click on
    // Done.
    QSignalSpy hidden(checkout.get(), &POSCheckoutScreen::hideCheckoutScreen);
    QSignalSpy finished(checkout.get(), &POSCheckoutScreen::addOrderWithPayment);
    type(*checkout, QStringLiteral("1000"));
    QCOMPARE(text(*checkout, "change"), QStringLiteral("-2.50"));
    QTest::mouseClick(usable<QPushButton>(checkout.get(), "done"), Qt::LeftButton);
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Checkout")});
    // The label shows the shortfall as a negative change, whereas the message names it as a
    // positive amount: 12.50 - 10.00 = 2.50.
    QCOMPARE(gui().prompt().asked.first().text,
             QStringLiteral("An additionnal %1 should be entered.").arg(m_pos->campaign.formatCurrency(Amount(2.5))));
    QCOMPARE(finished.size(), 0);

    // More than the total given: the total is recorded, not what was given.
    type(*checkout, QStringLiteral("2000"));
    QTest::mouseClick(usable<QPushButton>(checkout.get(), "done"), Qt::LeftButton);
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<Amount>(), Amount(12.5));
}

void TestCheckout::nothingDue()
{
    const auto checkout = panel();
    QVERIFY(gui().show(*checkout));
    checkout->updateTotal();
    // The order has no line, so the total is zero. The message must come from the typing itself,
    // before Done is touched.
    type(*checkout, QStringLiteral("5"));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Checkout")});
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("There is no amount due."));
    // The pad's own value has to fall back to zero as well as the label; otherwise the next digit
    // would be added to the refused one.
    QCOMPARE(named<POSNumericPad>(checkout.get(), "pad")->value(), Amount());
    QCOMPARE(text(*checkout, "given"), QStringLiteral("0.00"));

    // Done at zero hands the empty sale to the screen, without payment (the screen stores no
    // sale without a line).
    QSignalSpy finished(checkout.get(), &POSCheckoutScreen::addOrderWithPayment);
    QTest::mouseClick(usable<QPushButton>(checkout.get(), "done"), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<Amount>(), Amount());
}

void TestCheckout::oneButtonPerActiveMode()
{
    const auto checkout = panel();
    QVERIFY(gui().show(*checkout));
    // Cash, the inactive Bank, Card: two buttons, named by their place among the active ones.
    auto *modes = named<QWidget>(checkout.get(), "modeColumn");
    auto *cash = usable<QPushButton>(modes, "0");
    auto *card = usable<QPushButton>(modes, "1");
    QVERIFY(cash && card);
    QCOMPARE(cash->text(), QStringLiteral("Cash"));
    QCOMPARE(card->text(), QStringLiteral("Card"));
    // Looked up directly, because here the button is expected to be missing.
    QVERIFY(!modes->findChild<QPushButton *>(QStringLiteral("2")));
    QVERIFY(cash->isChecked());
    QCOMPARE(checkout->getSelectedPaymentMode(), m_pos->shop.cash);

    QTest::mouseClick(card, Qt::LeftButton);
    QVERIFY(card->isChecked());
    QVERIFY(!cash->isChecked());
    // The button's place must be led back to the right mode: Card has place 1 among the active
    // modes, but place 1 among all three is the inactive Bank.
    QCOMPARE(checkout->getSelectedPaymentMode(), m_pos->card);
    // Touching the chosen mode again keeps it chosen.
    QTest::mouseClick(card, Qt::LeftButton);
    QVERIFY(card->isChecked());
    QVERIFY(!cash->isChecked());
}

void TestCheckout::deliveryState_data()
{
    QTest::addColumn<uint>("setting");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("0 starts delivered") << 0u << true;
    QTest::newRow("1 starts non delivered") << 1u << false;
}

// Touching either button flips the state, even the one already chosen. With setting 0 the touches
// go to the button not chosen; with setting 1 they go to the chosen one, and the state must change
// all the same.
void TestCheckout::deliveryState()
{
    QFETCH(uint, setting);
    QFETCH(bool, delivered);
    SettingKeys::DefaultOrderStatus.setValue(setting);
    const auto checkout = panel();
    QVERIFY(gui().show(*checkout));
    auto *yes = usable<QPushButton>(checkout.get(), "delivered");
    auto *no = usable<QPushButton>(checkout.get(), "nonDelivered");
    for (int touch = 0; touch < 3; ++touch) {
        // The state expected before this touch: the starting one on touches 0 and 2, the opposite
        // on touch 1. On touch 0 it also shows that the panel has written the setting to the order
        // before anything is clicked.
        const bool now = delivered == (touch % 2 == 0);
        QCOMPARE(m_order->getStatus(), now ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
        QCOMPARE(yes->isChecked(), now);
        QCOMPARE(no->isChecked(), !now);
        QTest::mouseClick(touch % 2 ? yes : no, Qt::LeftButton);
    }
    // The next order starts from the setting again.
    Order *next = m_pos->campaign.addOrder();
    checkout->setOrder(next);
    // Three flips left the first order in the state opposite to the setting, so a state carried
    // over from it would show here.
    QCOMPARE(next->getStatus(), delivered ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
    QCOMPARE(yes->isChecked(), delivered);
}

void TestCheckout::settingsHideControls()
{
    // The start-up values: the state chooser and the address shown, No Payment hidden.
    {
        // This panel lives in its own block and is gone before the settings change; the second one
        // is built afterwards and starts from the new values.
        const auto checkout = panel();
        QVERIFY(gui().show(*checkout));
        QVERIFY(named<QPushButton>(checkout.get(), "delivered")->isVisible());
        QVERIFY(named<QPushButton>(checkout.get(), "deliveryAddress")->isVisible());
        QVERIFY(!named<QPushButton>(checkout.get(), "noPayment")->isVisible());
        QCOMPARE(named<QCheckBox>(checkout.get(), "showInvoice")->isChecked(), SettingKeys::OrderShowReport.value());
        QCOMPARE(checkout->palette().color(QPalette::Window), QColor(0, 128, 128));
    }
    SettingKeys::POSCheckoutShowDeliveryStateChooser.setValue(false);
    SettingKeys::POSCheckoutShowDeliveryAddress.setValue(false);
    SettingKeys::POSCheckoutShowNoPayment.setValue(true);
    SettingKeys::OrderShowReport.setValue(false);
    const auto checkout = panel();
    QVERIFY(gui().show(*checkout));
    QVERIFY(!named<QPushButton>(checkout.get(), "delivered")->isVisible());
    QVERIFY(!named<QPushButton>(checkout.get(), "nonDelivered")->isVisible());
    QVERIFY(!named<QPushButton>(checkout.get(), "deliveryAddress")->isVisible());
    QVERIFY(!checkout->isInvoiceRequested());
    ringUpCake();
    QSignalSpy finished(checkout.get(), &POSCheckoutScreen::addOrderWithPayment);
    // No Payment finishes a sale of 12.50 with an amount of zero, where Done with too little given
    // is refused.
    QTest::mouseClick(usable<QPushButton>(checkout.get(), "noPayment"), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<Amount>(), Amount());
}

void TestCheckout::customerAndAddress()
{
    EditorHost host;
    KelvorTest::answerStandIns(gui().prompt());
    Location address;
    address.setAddress(QStringLiteral("9 Harbour Rd"));
    address.setCity(QStringLiteral("Porto"));
    host.standIn(LaunchId::LocationEditor, {{"location", QVariant::fromValue(address)}});
    // Registered ahead of the click on selectCustomer, which opens the lookup. The filter must
    // leave Alice first in the list, as the first entry is the one chosen.
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) {
        // Only active customers, and the filter locked there.
        QVERIFY(!p_lookup.statusBox()->isEnabled());
        KelvorTest::LookupDriver driver(p_lookup);
        driver.filter(QStringLiteral("Alice"));
        QVERIFY(!driver.listed().isEmpty());
        driver.choose(driver.listed().first());
    });
    // The panel is a child of the host's window, which deletes it, so no unique_ptr may hold it
    // here.
    POSCheckoutScreen *checkout = host.place(new POSCheckoutScreen(m_order, &m_pos->campaign, &host.window));
    QVERIFY(gui().show(host.window));
    m_order->setCustomer(m_pos->shop.bob);
    // The customer was set on the order without the panel's knowledge; handing it the same order
    // again makes it show Bob.
    checkout->setOrder(m_order);
    QCOMPARE(text(*checkout, "customer"), QStringLiteral("Customer : %1").arg(m_pos->shop.bob->getFullName()));
    QTest::mouseClick(usable<QPushButton>(checkout, "selectCustomer"), Qt::LeftButton);
    QCOMPARE(m_order->getCustomer(), m_pos->shop.alice);
    QCOMPARE(text(*checkout, "customer"), QStringLiteral("Customer : %1").arg(m_pos->shop.alice->getFullName()));

    // A copy, not a pointer: it keeps the city as it was before the editor ran, so that a change
    // to Alice's own address would be noticed below.
    const Location home = *m_pos->shop.alice->getLocation();
    QTest::mouseClick(usable<QPushButton>(checkout, "deliveryAddress"), Qt::LeftButton);
    QCOMPARE(host.given.value(LaunchId::LocationEditor).size(), 1);
    QCOMPARE(m_order->getDeliveryAdress()->getCity(), QStringLiteral("Porto"));
    QCOMPARE(m_order->getDeliveryAdress()->getAddress(), QStringLiteral("9 Harbour Rd"));
    // The customer's own address stays.
    QCOMPARE(m_pos->shop.alice->getLocation()->getCity(), home.getCity());

    // A cancelled editor changes nothing.
    host.standIn(LaunchId::LocationEditor, {{"location", QVariant::fromValue(Location())}}, false);
    // The cancelled editor still hands back an empty location; taking it over would blank the
    // city, so Porto must remain.
    QTest::mouseClick(usable<QPushButton>(checkout, "deliveryAddress"), Qt::LeftButton);
    QCOMPARE(m_order->getDeliveryAdress()->getCity(), QStringLiteral("Porto"));
}

void TestCheckout::screenshotCheckout()
{
    // Something has to be due before the digits are typed, or the panel would raise the message
    // seen in nothingDue() instead of showing an amount and its change.
    ringUpCake();
    const auto checkout = panel();
    checkout->resize(724, 768);
    QVERIFY(gui().show(*checkout));
    checkout->updateTotal();
    type(*checkout, QStringLiteral("2000"));
    QVERIFY(KelvorTest::shoot(*checkout, QStringLiteral("pos/checkout")));
}

KELVOR_TEST(TestCheckout)

} // namespace CheckoutTests
#include "tst_poscheckout.moc"
