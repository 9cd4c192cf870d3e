/*
 * Drives the point-of-sale screen through its buttons, pads and prompts and checks what appears
 * against what the campaign holds. prepare() builds a shop, a host window and a key layout, open()
 * puts a screen on them, and tidy() takes them down in reverse. Between the two, a test presses
 * keys through a POSScreenDriver, while the answers to dialogs are set up beforehand on
 * gui().prompt(). Many tests turn on one rule: the sale on the screen is an order outside the
 * campaign until Done or No Payment stores it. Layout, login and settings are therefore put in
 * place before open(), and order counts are taken around it.
 */
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posscreendriver.h"
#include "gui/pos/posshop.h"

#include "foundation/frmlookup.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "pos/frmnumericpad.h"
#include "shell/settingsstore.h"

#include "people/payment.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace POSScreenTests {

using namespace KELVOR;
using KelvorTest::EditorHost;
using KelvorTest::named;
using KelvorTest::POSScreenDriver;
using KelvorTest::POSShop;
using KelvorTest::usable;
using Key = KelvorTest::POSShop::Key;

namespace {

// Used both for the default settings and for opening the screen, so the two agree. The expected
// geometries further down follow from it: a page is 1024 - 300 = 724 wide and 768 - 100 = 668
// high.
const QSize Screen(1024, 768);

} // namespace

/** The sales screen on the start-up settings of a 1024 × 768 screen. */
class TestPOSScreen : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    // The settings start empty so that those the screen finds are the defaults that prepare()
    // writes, plus whatever a test sets itself.
    TestPOSScreen() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

protected:
    // The order matters: the layout below names objects by the ids they have in the shop, so the
    // shop must be built before it, and the screen is left to open() so that a test can still
    // change the layout, the login or a setting.
    void prepare() override
    {
        initDefaultSettings(QRect(QPoint(0, 0), Screen), QStringLiteral("C"), QString());
        m_pos = std::make_unique<POSShop>(gui().shop());
        m_host = std::make_unique<EditorHost>();
        KelvorTest::answerStandIns(gui().prompt());
        // Each entry gives page, row, column, type and id, on a grid of 12 by 12. Page numbers
        // follow the list of categories, and the number just past the last one is the discount
        // page: with three categories, 3 holds the discount. The entries at row 10, at column 7
        // and with id 999 are there to be left out; keysOfTheLayout() checks that.
        m_pos->layout(12, 12, {QStringLiteral("Drinks"), QStringLiteral("Food"), QStringLiteral("Work")},
                      {{0, 0, 0, ObjectType::PLU, m_pos->shop.coffee->getId()},
                       {0, 9, 6, ObjectType::PLU, m_pos->shop.tea->getId()},
                       {0, 10, 0, ObjectType::PLU, m_pos->shop.tea->getId()},
                       {0, 0, 7, ObjectType::PLU, m_pos->shop.tea->getId()},
                       {0, 1, 0, ObjectType::PLU, 999},
                       {1, 0, 0, ObjectType::PLU, m_pos->cake->getId()},
                       {2, 0, 0, ObjectType::Service, m_pos->shop.setup->getId()},
                       {3, 0, 0, ObjectType::Discount, m_pos->locked->getId()}});
    }
    // The screen works on the shop's campaign and was opened on the host's window, so it goes
    // first and the shop last. A screen that has already closed itself has cleared the pointer,
    // and deleting null does nothing.
    void tidy() override
    {
        delete m_screen.data();
        m_host.reset();
        m_pos.reset();
    }

private Q_SLOTS:
    // Qt Test finds its test functions among the private slots, so a new test has to be declared
    // here to be run.
    void opensWithAnEmptySaleOfItsOwn();
    void openingTheTillRemovesNoOrder();
    void refusedOrderKeepsTheScreenClosed();
    void openedByItsLaunchId();
    void outlineOfA1024Screen();
    void keysOfTheLayout();
    void pagesAndToggles();
    void withoutCategories();
    void withoutKeysSaysWhereTheyAreMade();
    void threeTouchesThreeLines();
    void discountWithAPasswordRefused();
    void quantityAndPriceOnThePad();
    void priceOverrideFollowsTheRight();
    void lookupAddsPLUs();
    void closingDropsTheSale();
    void finishingRecordsThePayment();
    void anEmptySaleIsNotStored();
    void keyboardOnTheCheckout();
    void noActiveModeRefusesAPayment();
    void refusedNextOrderClosesTheScreen();
    void screenshotSale();

private:
    // Returns null when the screen refuses to open, which callers check with QVERIFY. m_screen is
    // overwritten, so a test that opens a second screen deletes the first one before calling this
    // again; tidy() deletes only the last.
    POSScreen *open()
    {
        m_screen = POSScreen::open(m_pos->shop.victor, &m_pos->campaign, &m_host->window, Screen);
        if (m_screen)
            gui().show(*m_screen);
        return m_screen;
    }
    // Asks the screen each time instead of keeping the pointer, because finishing a sale puts
    // another order in its place. Null when no screen is open.
    Order *working() const { return m_screen ? m_screen->sale().order() : nullptr; }

    std::unique_ptr<POSShop> m_pos;
    std::unique_ptr<EditorHost> m_host;
    // A QPointer, because the screen can delete itself when it is closed: the pointer then turns
    // null, which is what the closing tests wait for and what lets tidy() delete it without
    // asking.
    QPointer<POSScreen> m_screen;
};

// The sale is the till's own until it is finished: nothing is stored for it meanwhile.
void TestPOSScreen::opensWithAnEmptySaleOfItsOwn()
{
    // Stops here if the shop could not be built, before a missing vendor or customer shows up as a
    // puzzling failure later.
    QVERIFY(m_pos->isComplete());
    const uint before = m_pos->campaign.getNumberOfOrders();
    QSignalSpy added(&m_pos->campaign, &Campaign::objectAdded);
    QVERIFY(open());
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), before);
    QCOMPARE(added.size(), 0);
    const Order *order = working();
    QVERIFY(order);
    // The sale bears the id the campaign would give out next, yet looking that id up finds
    // nothing: the number is shown on the screen without an order having been stored under it.
    QCOMPARE(order->getId(), m_pos->campaign.getNextObjectId(ObjectType::Order));
    QVERIFY(!m_pos->campaign.getOrder(order->getId(), TypeID::ById));
    QCOMPARE(order->getNumberOfItems(), 0u);
    QCOMPARE(order->getVendor(), m_pos->shop.victor);
    QCOMPARE(order->getCustomer(), m_pos->shop.alice);
    QCOMPARE(order->getDate(), QDate::currentDate());
    QCOMPARE(named<QLabel>(m_screen, "orderLabel")->text(),
             QStringLiteral("Order # %1\nVendor : %2").arg(order->getFormattedId(), m_pos->shop.victor->getFullName()));
    QCOMPARE(named<QLabel>(m_screen, "orderTotal")->text(), m_pos->campaign.formatCurrency(Amount()));
}

// Opening the till removes nothing: an order of the vendor that holds nothing yet may be
// one another program is finishing (the order dialog stores a new order before its
// lines), and a till stores its sale with its lines at once.
void TestPOSScreen::openingTheTillRemovesNoOrder()
{
    Campaign &campaign = m_pos->campaign;
    // Stores an order the way another program might: created, given a vendor, filled by the
    // callback, then saved. The return type is deduced, so the failure value is written 0u to
    // match the quint32 of getId().
    const auto place = [&](const Vendor *p_vendor, const std::function<void(Order &)> &p_fill) {
        Order *order = campaign.addOrder();
        if (!order)
            return 0u;
        order->setVendor(p_vendor);
        p_fill(*order);
        order->save();
        return order->getId();
    };
    // Three cases that opening must leave alone: an empty order of the same vendor, an empty one
    // of another vendor, and one of the same vendor with a line.
    const quint32 empty = place(m_pos->shop.victor, [](Order &) {});
    const quint32 others = place(m_pos->shop.wendy, [](Order &) {});
    const quint32 sold = place(m_pos->shop.victor, [&](Order &p_order) { p_order.addItem(m_pos->shop.tea, 1); });
    QVERIFY(empty && others && sold);
    const uint before = campaign.getNumberOfOrders();
    // Set up after the three orders are placed, so that it counts only what opening the screen
    // does.
    QSignalSpy removed(&campaign, &Campaign::objectRemoved);
    QVERIFY(open());
    for (const quint32 kept : {empty, others, sold})
        QVERIFY(campaign.getOrder(kept, TypeID::ById));
    QCOMPARE(campaign.getNumberOfOrders(), before);
    QCOMPARE(removed.size(), 0);
}

// Calls POSScreen::open() directly, since the helper open() is tied to the shop's own campaign.
// The campaign made here gets people categories and a vendor but no customer from this test.
// Refusal has to show in three ways: a null screen, one prompt, and no order left behind.
void TestPOSScreen::refusedOrderKeepsTheScreenClosed()
{
    std::unique_ptr<Campaign> empty(Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
    KelvorTest::placePeopleCategories(*empty, 1);
    Vendor *vendor = empty->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), 1);
    QVERIFY(vendor);
    QVERIFY(!POSScreen::open(vendor, empty.get(), &m_host->window, Screen));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("POS Screen")});
    QCOMPARE(empty->getNumberOfOrders(), 0u);
}

// The launcher receives the vendor as an id among the arguments. An id that belongs to nobody must
// give Unavailable and leave the number of orders as it was; a known one must open the screen for
// that vendor, here Wendy and not the Victor that open() uses.
void TestPOSScreen::openedByItsLaunchId()
{
    const uint before = m_pos->campaign.getNumberOfOrders();
    LaunchArgs unknown;
    unknown.in.insert(QStringLiteral("vendor"), 999);
    QCOMPARE(m_host->launcher->launch(QString::fromLatin1(LaunchId::POSScreen), &m_pos->campaign, &m_host->window, &unknown),
             Launcher::Outcome::Unavailable);
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), before);

    LaunchArgs args;
    args.in.insert(QStringLiteral("vendor"), m_pos->shop.wendy->getId());
    QCOMPARE(m_host->launcher->launch(QString::fromLatin1(LaunchId::POSScreen), &m_pos->campaign, &m_host->window, &args),
             Launcher::Outcome::Opened);
    // The launcher returns only an outcome, so the screen is looked up among the children of the
    // host's window. Keeping it in m_screen makes working() and tidy() apply to it as well.
    m_screen = m_host->window.findChild<POSScreen *>();
    QVERIFY(m_screen);
    // A child of the host's window, yet a window of its own, and full screen: being found by
    // findChild() alone would not show that.
    QVERIFY(m_screen->isWindow());
    QVERIFY(m_screen->windowState().testFlag(Qt::WindowFullScreen));
    QCOMPARE(working()->getVendor(), m_pos->shop.wendy);
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), before);
    // The screen goes with its campaign, and its sale with it.
    m_host->launcher->closeCampaignWindows(&m_pos->campaign);
    QVERIFY(m_screen.isNull());
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), before);
}

void TestPOSScreen::outlineOfA1024Screen()
{
    QVERIFY(open());
    QCOMPARE(m_screen->size(), Screen);
    // The three areas tile the screen without a gap: 300 + 724 = 1024 across, and to the right of
    // the sidebar 100 + 668 = 768 down.
    QCOMPARE(named<QWidget>(m_screen, "sidebar")->geometry(), QRect(0, 0, 300, 768));
    QCOMPARE(named<QWidget>(m_screen, "topBar")->geometry(), QRect(300, 0, 724, 100));
    QCOMPARE(named<QWidget>(m_screen, "page0")->geometry(), QRect(300, 100, 724, 668));
    const char *tools[] = {"removeItem", "changeQuantity", "viewDiscounts", "priceOverride", "lookup", "checkout"};
    // The tools fill two rows of three in the order of the array. Buttons are 93 × 65 with 5
    // pixels between them, so columns start at 5, 103 and 201 and rows at 5 and 75. For i = 4,
    // "lookup", 4 % 3 = 1 gives x = 103 and the second row gives y = 75.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(named<QPushButton>(m_screen, tools[i])->geometry(), QRect(QList<int>{5, 103, 201}.at(i % 3), i < 3 ? 5 : 75, 93, 65));
    QCOMPARE(named<QPushButton>(m_screen, "close")->size(), QSize(100, 100));
}

void TestPOSScreen::keysOfTheLayout()
{
    QVERIFY(open());
    // 7 columns and 10 rows of 100 × 65: the key in row 9, column 6 is the last one shown.
    const auto keys = named<QWidget>(m_screen, "page0")->findChildren<POSButton *>();
    // Of the five entries on page 0, coffee at row 0, column 0 and tea at row 9, column 6 remain.
    // Row 10 would end at 11 × 65 = 715, past the 668 of the page, and column 7 at 800, past 724.
    QCOMPARE(keys.size(), 2);
    // This also fixes the form of the names. The search for "999 18" below relies on it: were keys
    // named differently, that search would find nothing whether or not the key had been made.
    QCOMPARE(keys.at(0)->objectName(), QStringLiteral("%1 18").arg(m_pos->shop.coffee->getId()));
    QCOMPARE(keys.at(0)->geometry(), QRect(0, 0, 100, 65));
    // Column 6 × 100 = 600 and row 9 × 65 = 585, counted from the corner of the page and not of
    // the screen.
    QCOMPARE(keys.at(1)->geometry(), QRect(600, 585, 100, 65));
    QCOMPARE(keys.at(0)->content(), m_pos->shop.coffee->getPOSButton());
    // The key of a PLU the campaign no longer holds is not made.
    QVERIFY(!m_screen->findChild<POSButton *>(QStringLiteral("999 18")));
    // The entry on page 3 ends up here, as there are only pages 0 to 2 for the three categories.
    QCOMPARE(named<QWidget>(m_screen, "discountPage")->findChildren<POSButton *>().size(), 1);
}

void TestPOSScreen::pagesAndToggles()
{
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    QList<QPushButton *> toggles;
    auto *topBar = named<QWidget>(m_screen, "topBar");
    // The toggles are named by page number alone, so they are looked up within the top bar instead
    // of the whole screen.
    for (const char *name : {"0", "1", "2"})
        toggles << usable<QPushButton>(topBar, name);
    QCOMPARE(toggles.at(1)->text(), QStringLiteral("Food"));
    QVERIFY(toggles.at(0)->isChecked());
    QVERIFY(named<QWidget>(m_screen, "page0")->isVisible());
    QVERIFY(!named<QWidget>(m_screen, "page2")->isVisible());

    QVERIFY(driver.page(2));
    // Checking one toggle has to release the others, so all three are compared and not just the
    // one pressed.
    QCOMPARE(toggles.at(2)->isChecked(), true);
    QCOMPARE(toggles.at(0)->isChecked(), false);
    QCOMPARE(toggles.at(1)->isChecked(), false);
    QVERIFY(named<QWidget>(m_screen, "page2")->isVisible());
    QVERIFY(!named<QWidget>(m_screen, "page0")->isVisible());
    // The toggle of the page shown stays checked.
    QVERIFY(driver.page(2));
    QVERIFY(toggles.at(2)->isChecked());
    QVERIFY(named<QWidget>(m_screen, "page2")->isVisible());

    // The discounts replace the page and the page toggles, the close button staying in
    // view, and give them back.
    QVERIFY(driver.button("viewDiscounts"));
    QVERIFY(named<QWidget>(m_screen, "discountPage")->isVisible());
    QVERIFY(!named<QWidget>(m_screen, "page2")->isVisible());
    QVERIFY(named<QWidget>(m_screen, "topBar")->isVisible());
    QVERIFY(named<QWidget>(m_screen, "close")->isVisible());
    // Only the toggles are hidden: the top bar that holds them stays, because the close button
    // sits in it too.
    QVERIFY(!toggles.at(2)->isVisible());
    QVERIFY(driver.button("viewDiscounts"));
    QVERIFY(!named<QWidget>(m_screen, "discountPage")->isVisible());
    QVERIFY(named<QWidget>(m_screen, "page2")->isVisible());
    QVERIFY(toggles.at(2)->isVisible());

    // So does the checkout.
    QVERIFY(driver.button("checkout"));
    QVERIFY(named<QWidget>(m_screen, "checkoutPanel")->isVisible());
    // Unlike the discounts, the checkout hides the whole top bar, close button included.
    QVERIFY(!named<QWidget>(m_screen, "topBar")->isVisible());
    QVERIFY(driver.button("back"));
    QVERIFY(!named<QWidget>(m_screen, "checkoutPanel")->isVisible());
    // Leaving the checkout returns to the page shown before it, page 2, and not to the first page.
    QVERIFY(named<QWidget>(m_screen, "page2")->isVisible());
    QVERIFY(named<QWidget>(m_screen, "topBar")->isVisible());
}

void TestPOSScreen::withoutCategories()
{
    // With an empty list of categories the number just past the last one is 0, so this entry on
    // page 0 is a discount key and lands on the discount page.
    m_pos->layout(3, 3, {}, {{0, 0, 0, ObjectType::Discount, m_pos->locked->getId()}});
    QVERIFY(open());
    QVERIFY(named<QWidget>(m_screen, "topBar")->findChildren<QPushButton *>().size() == 1); // the close button
    auto *discounts = named<QWidget>(m_screen, "discountPage");
    // There is no category page to start on, so the discounts are what the screen opens with,
    // before viewDiscounts has been pressed.
    QVERIFY(discounts->isVisible());
    POSScreenDriver driver(*m_screen);
    QVERIFY(driver.button("viewDiscounts"));
    QVERIFY(!discounts->isVisible());
    // The close button stays in view.
    QVERIFY(named<QWidget>(m_screen, "close")->isVisible());
    QVERIFY(driver.button("viewDiscounts"));
    QVERIFY(discounts->isVisible());
    QVERIFY(named<QWidget>(m_screen, "topBar")->isVisible());
}

void TestPOSScreen::withoutKeysSaysWhereTheyAreMade()
{
    QVERIFY(open());
    // The counterpart of the check below: with keys in the layout the hint must not exist at all,
    // hidden or not.
    QVERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("noKeysHint")));
    delete m_screen.data();
    // A new campaign's till: no category and no key.
    m_pos->layout(3, 3, {}, {});
    QVERIFY(open());
    // Searched for within the discount page, which is the page in view when there are no
    // categories.
    auto *hint = named<QLabel>(named<QWidget>(m_screen, "discountPage"), "noKeysHint");
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QStringLiteral("Edit > POS Layout")));
}

void TestPOSScreen::threeTouchesThreeLines()
{
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    // Touching the same key again adds a line instead of raising the quantity of the one before,
    // and each new line becomes the current one: after touch 2 there are two lines and the current
    // index is 1.
    for (int touch = 1; touch <= 3; ++touch) {
        QVERIFY(driver.key(m_pos->shop.coffee->getId(), ObjectType::PLU));
        QCOMPARE(driver.lines().size(), touch);
        QCOMPARE(driver.currentLine(), touch - 1);
    }
    // A line shows name, unit price and quantity, in that order. Other tests read the price at
    // index 1 and the quantity at index 2.
    const QStringList coffee{QStringLiteral("Coffee"), m_pos->campaign.formatCurrency(Amount(2.5)), QStringLiteral("1")};
    QCOMPARE(driver.lines(), (QList<QStringList>{coffee, coffee, coffee}));
    QCOMPARE(working()->getNumberOfItems(), 3u);
    QCOMPARE(named<QLabel>(m_screen, "orderTotal")->text(), m_pos->campaign.formatCurrency(working()->getAmountWithTaxes()));
    QCOMPARE(named<QLabel>(m_screen, "taxes")->text(),
             QStringLiteral("Tx: %1").arg(m_pos->campaign.formatCurrency(working()->getTotalTaxes())));
    // Makes the comparison of the taxes label mean something: with no tax at all it would pass on
    // zero.
    QVERIFY(working()->getTotalTaxes() > Amount());

    // A service from its page; removing takes the current (last) line.
    QVERIFY(driver.page(2));
    QVERIFY(driver.key(m_pos->shop.setup->getId(), ObjectType::Service));
    QCOMPARE(driver.lines().last().first(), QStringLiteral("Setup"));
    // Nothing was selected by hand, so the line removed is the service just added, which became
    // the current one.
    QVERIFY(driver.button("removeItem"));
    QCOMPARE(driver.lines().size(), 3);
    QCOMPARE(driver.lines().last().first(), QStringLiteral("Coffee"));
}

void TestPOSScreen::discountWithAPasswordRefused()
{
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    QVERIFY(driver.page(1));
    // The cake comes to 12.50 with taxes, so a discount that slipped through would show in the
    // amount at the end.
    QVERIFY(driver.key(m_pos->cake->getId(), ObjectType::PLU));
    QVERIFY(driver.button("viewDiscounts"));
    QVERIFY(driver.key(m_pos->locked->getId(), ObjectType::Discount));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Add Discount")});
    // The message lists several possible reasons. Comparing its start and its end checks that the
    // whole list is there without copying all of it.
    QVERIFY(gui().prompt().asked.first().text.startsWith(QStringLiteral("Impossible to add discount. Maybe :\n\n(1)")));
    QVERIFY(gui().prompt().asked.first().text.endsWith(QStringLiteral("(4) The discount has expired")));
    // The refusal has to leave the order itself untouched, both its discount and its amount; the
    // prompt alone would not prove that.
    QVERIFY(!working()->hasDiscount());
    QCOMPARE(working()->getAmountWithTaxes(), Amount(12.5));
}

void TestPOSScreen::quantityAndPriceOnThePad()
{
    // Logged in before opening, because the price override button is enabled only for a user who
    // has the right; see priceOverrideFollowsTheRight().
    QVERIFY(m_pos->campaign.loginUser(m_pos->shop.ursula, QStringLiteral("pw")));
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    QVERIFY(driver.key(m_pos->shop.coffee->getId(), ObjectType::PLU));
    // Two lines, so that the pad can be seen to act on the current one, tea at index 1.
    QVERIFY(driver.key(m_pos->shop.tea->getId(), ObjectType::PLU));
    const Amount before = working()->getAmountWithTaxes();

    QStringList titles;
    // Registered before the buttons are pressed, since the dialog is answered while the press is
    // still being handled. One handler serves both pads and tells them apart by mode: integer for
    // the quantity, otherwise the price. The titles it collects show afterwards that each dialog
    // came up once and in which order.
    gui().prompt().onDialog<frmNumericPad>([&titles](frmNumericPad &p_dialog) {
        titles << p_dialog.windowTitle();
        if (p_dialog.pad()->mode() == POSNumericPad::IntegerMode)
            p_dialog.pad()->setIntValue(3);
        else
            p_dialog.pad()->clear(); // a price of zero is taken
        usable<QPushButton>(&p_dialog, "btnOK")->click();
    });
    QVERIFY(driver.button("changeQuantity"));
    QCOMPARE(driver.lines().at(1).at(2), QStringLiteral("3"));
    QCOMPARE(working()->itemAt(1)->getQuantity(), Quantity(3));
    QVERIFY(working()->getAmountWithTaxes() > before);

    QVERIFY(driver.button("priceOverride"));
    QCOMPARE(titles, (QStringList{QStringLiteral("Change Item Quantity"), QStringLiteral("Price Override")}));
    // The flag is checked besides the amount because the new price is zero: it tells a price set
    // to zero on purpose from one that was never set.
    QVERIFY(working()->itemAt(1)->priceIsOverrided());
    QCOMPARE(working()->itemAt(1)->getUnitAmount(), Amount());
    QCOMPARE(driver.lines().at(1).at(1), m_pos->campaign.formatCurrency(Amount()));

    // Cancelling the pad changes nothing.
    gui().prompt().onDialog<frmNumericPad>([](frmNumericPad &p_dialog) {
        // 7 differs from the 3 already on the line, so a value taken in spite of the cancel would
        // show.
        p_dialog.pad()->setIntValue(7);
        p_dialog.reject();
    });
    QVERIFY(driver.button("changeQuantity"));
    QCOMPARE(working()->itemAt(1)->getQuantity(), Quantity(3));
}

void TestPOSScreen::priceOverrideFollowsTheRight()
{
    // A campaign with users, nobody logged in: no override, as in the line editor.
    QVERIFY(open());
    // Makes sure of the starting point: with a user already logged in, a disabled button would
    // prove nothing about the right.
    const bool anyone = m_pos->campaign.checkPermissions(TypeUser::User, PermissionType::AllowPriceOverride);
    QVERIFY(!anyone);
    QVERIFY(!named<QPushButton>(m_screen, "priceOverride")->isEnabled());
    // The login comes between two screens, so each state of the button is that of a freshly opened
    // screen.
    delete m_screen.data();
    QVERIFY(m_pos->campaign.loginUser(m_pos->shop.ursula, QStringLiteral("pw")));
    QVERIFY(open());
    QVERIFY(named<QPushButton>(m_screen, "priceOverride")->isEnabled());
}

void TestPOSScreen::lookupAddsPLUs()
{
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    // Set up before the button is pressed, as the lookup is answered during the press. A failed
    // QCOMPARE in here returns from the lambda only, and the test then goes on after the press.
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) {
        KelvorTest::LookupDriver lookup(p_lookup);
        lookup.filter(QStringLiteral("Tea"));
        QCOMPARE(lookup.listed().size(), 1);
        lookup.choose(lookup.listed().first());
    });
    QVERIFY(driver.button("lookup"));
    QCOMPARE(driver.lines().size(), 1);
    QCOMPARE(driver.lines().first().first(), QStringLiteral("Tea"));
    // A cancelled lookup adds nothing.
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) { p_lookup.reject(); });
    QVERIFY(driver.button("lookup"));
    QCOMPARE(driver.lines().size(), 1);
}

void TestPOSScreen::closingDropsTheSale()
{
    const uint before = m_pos->campaign.getNumberOfOrders();
    QVERIFY(open());
    // Noted now, because the sale can no longer be asked for its id once the screen has closed.
    const quint32 id = m_screen->sale().orderId();
    POSScreenDriver driver(*m_screen);
    QVERIFY(driver.key(m_pos->shop.coffee->getId(), ObjectType::PLU));
    // The line is already in the sale when the spy starts, so a signal caught here could only come
    // from closing.
    QSignalSpy removed(&m_pos->campaign, &Campaign::objectRemoved);
    QVERIFY(driver.button("close"));
    // Never stored, the sale leaves nothing to remove.
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), before);
    QVERIFY(!m_pos->campaign.getOrder(id, TypeID::ById));
    QCOMPARE(removed.size(), 0);
    // QTRY_VERIFY keeps the event loop running while it waits, so the screen need not be gone the
    // moment the click returns.
    QTRY_VERIFY(m_screen.isNull());
}

void TestPOSScreen::finishingRecordsThePayment()
{
    const uint orders = m_pos->campaign.getNumberOfOrders();
    const uint payments = m_pos->campaign.getNumberOfPayments();
    const Amount grossBefore = m_pos->campaign.getTotalGrossSales(QDate(), QDate(), true);
    m_pos->campaign.recalculateAmounts();
    m_host->standIn(LaunchId::Report, {});
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    QSignalSpy reload(m_screen.data(), &POSScreen::pleaseReload);
    QSignalSpy added(&m_pos->campaign, &Campaign::objectAdded);
    // Done replaces the sale with a new one, so the id of this one is kept to find the stored
    // order later.
    const quint32 sold = m_screen->sale().orderId();
    QVERIFY(driver.page(1));
    QVERIFY(driver.key(m_pos->cake->getId(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    // Digits on the pad fill up from the decimals: "2000" is 20.00, and 20.00 - 12.50 leaves the
    // 7.50 of change. The physical keyboard reads the same digits as whole units; see
    // keyboardOnTheCheckout().
    QVERIFY(driver.pay(QStringLiteral("2000")));
    QCOMPARE(named<QLabel>(m_screen, "change")->text(), QStringLiteral("7.50"));
    QVERIFY(driver.button("done"));

    QCOMPARE(reload.size(), 1);
    // The lists are told of the order, stored with its line at once, and of its payment.
    QList<ObjectType> told;
    // The first argument of the signal is the type of the object added. Comparing the whole list
    // checks the order too, the order before the payment made for it, and that nothing else was
    // added.
    for (const QList<QVariant> &signal : std::as_const(added))
        told << signal.value(0).value<ObjectType>();
    QCOMPARE(told, (QList<ObjectType>{ObjectType::Order, ObjectType::Payment}));
    const Order *order = m_pos->campaign.getOrder(sold, TypeID::ById);
    QVERIFY(order);
    QCOMPARE(order->getNumberOfItems(), 1u);
    QCOMPARE(m_pos->campaign.getNumberOfPayments(), payments + 1);
    // getPayment() takes a position here: with the old count as the index, it gives the payment
    // just appended.
    const Payment *payment = m_pos->campaign.getPayment(payments);
    // The amount recorded is that of the sale, 12.50, and not the 20.00 handed over.
    QCOMPARE(payment->getAmount(), Amount(12.5));
    QCOMPARE(payment->getInformations(), QStringLiteral("Payment for order %1").arg(order->getFormattedId()));
    QCOMPARE(payment->getCustomer(), m_pos->shop.alice);
    QCOMPARE(payment->getPaymentMode(), m_pos->shop.cash);
    QCOMPARE(m_pos->campaign.getTotalGrossSales(), grossBefore + Amount(12.5));
    // "Show Invoice" is ticked at start-up: the invoice of the sale is shown.
    const QList<QVariantMap> invoices = m_host->given.value(LaunchId::Report);
    QCOMPARE(invoices.size(), 1);
    QVERIFY(invoices.first().value(QStringLiteral("path")).toString().endsWith(QStringLiteral("/Reports/Invoices/orderinv.html")));
    // The report is given the internal id, which is not the getId() number the order was looked up
    // by above.
    QCOMPARE(invoices.first().value(QStringLiteral("object")).toInt(), order->getInternalId());

    // The next sale starts empty, for the first customer, back on the pages; it is not
    // stored.
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), orders + 1);
    QVERIFY(m_screen->sale().orderId() != sold);
    QCOMPARE(working()->getNumberOfItems(), 0u);
    QCOMPARE(working()->getCustomer(), m_pos->shop.alice);
    QVERIFY(!named<QWidget>(m_screen, "checkoutPanel")->isVisible());
    QVERIFY(driver.lines().isEmpty());
    QCOMPARE(named<POSNumericPad>(m_screen, "pad")->value(), Amount());

    // Closing now drops only the new sale.
    m_screen->close();
    // Still one more than at the start: the sale that was open when the screen closed had not been
    // counted.
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), orders + 1);
    QVERIFY(m_pos->campaign.getOrder(sold, TypeID::ById));
}

// A sale without a line is no order: Done and No Payment store nothing, and say so.
void TestPOSScreen::anEmptySaleIsNotStored()
{
    // Set before the screen opens, since the test goes on to press the No Payment button.
    SettingKeys::POSCheckoutShowNoPayment.setValue(true);
    const uint orders = m_pos->campaign.getNumberOfOrders();
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    QSignalSpy reload(m_screen.data(), &POSScreen::pleaseReload);
    const quint32 sale = m_screen->sale().orderId();
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.button("done"));
    QVERIFY(driver.button("noPayment"));
    // One prompt for each of the two buttons, so neither passes over the empty sale in silence.
    QCOMPARE(gui().prompt().titles(), (QStringList{QStringLiteral("Checkout"), QStringLiteral("Checkout")}));
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("This sale holds no item: there is nothing to store."));
    QCOMPARE(gui().prompt().asked.first().message.icon, QMessageBox::Information);
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), orders);
    QCOMPARE(reload.size(), 0);
    // The same id as before means the refusal left the sale in progress instead of starting
    // another.
    QCOMPARE(m_screen->sale().orderId(), sale);
    QVERIFY(named<QWidget>(m_screen, "checkoutPanel")->isVisible());
}

/** The keyboard acts on the pad shown: on the key pages digits and Return do nothing (no
 *  key or button holds the focus); on the checkout they type the amount given, and Return
 *  does what Done does. */
void TestPOSScreen::keyboardOnTheCheckout()
{
    m_host->standIn(LaunchId::Report, {});
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    const quint32 sold = m_screen->sale().orderId();
    QVERIFY(driver.page(1));
    QVERIFY(driver.key(m_pos->cake->getId(), ObjectType::PLU));
    // Goes through every child widget, because a single one that took the focus would receive
    // Return or Space in place of the screen. The name is passed along so that a failure says
    // which widget it was.
    for (const QWidget *child : m_screen->findChildren<QWidget *>())
        QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    // "<" is Backspace, "\n" Return.
    const auto typeOn = [this](const QString &p_keys) {
        for (const QChar key : p_keys) {
            // Keys are sent where a real keyboard would send them: to the focused child, or to the
            // screen itself when there is none, as the check above expects.
            QWidget *target = m_screen->focusWidget() ? m_screen->focusWidget() : m_screen.data();
            if (key == QLatin1Char('\n'))
                QTest::keyClick(target, Qt::Key_Return);
            else if (key == QLatin1Char('<'))
                QTest::keyClick(target, Qt::Key_Backspace);
            else if (key == QLatin1Char(' '))
                QTest::keyClick(target, Qt::Key_Space);
            else
                QTest::keyClick(target, key.toLatin1());
        }
    };
    auto *pad = named<POSNumericPad>(m_screen, "pad");
    // Space is included because it would press a button that held the focus. The three checks
    // below show that no line was added, the pad stayed at zero and the checkout did not open.
    typeOn(QStringLiteral("20 \n"));
    QCOMPARE(driver.lines().size(), 1);
    QCOMPARE(pad->value(), Amount());
    QVERIFY(!named<QWidget>(m_screen, "checkoutPanel")->isVisible());

    QVERIFY(driver.button("checkout"));
    // Read as typed: whole units, the decimals after the mark.
    typeOn(QStringLiteral("10"));
    QCOMPARE(named<QLabel>(m_screen, "given")->text(), QStringLiteral("10.00"));
    // A third decimal is shown as typed and refused in words by Return; nothing is stored.
    typeOn(QStringLiteral(".505"));
    QCOMPARE(named<QLabel>(m_screen, "given")->text(), QStringLiteral("10.505"));
    typeOn(QStringLiteral("\n"));
    QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Checkout"));
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("“10.505” has more than 2 decimals. "
                            "This field takes a number with at most 2 decimals, such as 12.50."));
    QVERIFY(named<QWidget>(m_screen, "checkoutPanel")->isVisible());
    QCOMPARE(m_screen->sale().orderId(), sold);
    // Four Backspaces take "10.505" back through "10.50", "10.5" and "10." to "10", shown as
    // 10.00. The refused entry was therefore kept for correction and not cleared.
    typeOn(QStringLiteral("<<<<"));
    QCOMPARE(named<QLabel>(m_screen, "given")->text(), QStringLiteral("10.00"));
    // Two Backspaces remove the "10", then "10.5" is typed. A single decimal is accepted and
    // filled up to 10.50.
    typeOn(QStringLiteral("<<10.5"));
    QCOMPARE(named<QLabel>(m_screen, "given")->text(), QStringLiteral("10.50"));
    // 10.50 given for a sale of 12.50 leaves -2.00; the prompt below asks for the same 2.00 as a
    // positive amount.
    QCOMPARE(named<QLabel>(m_screen, "change")->text(), QStringLiteral("-2.00"));
    // Too little given: Return is Done, which refuses.
    typeOn(QStringLiteral("\n"));
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("An additionnal %1 should be entered.").arg(m_pos->campaign.formatCurrency(Amount(2))));
    QVERIFY(named<QWidget>(m_screen, "checkoutPanel")->isVisible());
    QCOMPARE(m_screen->sale().orderId(), sold);
    // Four Backspaces clear "10.5". Typed on the keyboard, "2000" is 2000.00, well above the
    // price, so Return finishes the sale; the payment recorded is 12.50 all the same.
    typeOn(QStringLiteral("<<<<2000\n"));
    QVERIFY(!named<QWidget>(m_screen, "checkoutPanel")->isVisible());
    QVERIFY(m_screen->sale().orderId() != sold);
    const Payment *payment = m_pos->campaign.getPayment(m_pos->campaign.getNumberOfPayments() - 1);
    QCOMPARE(payment->getAmount(), Amount(12.5));
}

void TestPOSScreen::noActiveModeRefusesAPayment()
{
    // Both the shop's modes are switched off before opening, so no active one is left to record a
    // payment with.
    m_pos->shop.cash->setStatus(false);
    m_pos->card->setStatus(false);
    SettingKeys::POSCheckoutShowNoPayment.setValue(true);
    SettingKeys::OrderShowReport.setValue(false);
    const uint payments = m_pos->campaign.getNumberOfPayments();
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    QSignalSpy reload(m_screen.data(), &POSScreen::pleaseReload);
    const quint32 sale = m_screen->sale().orderId();
    QVERIFY(driver.key(m_pos->shop.coffee->getId(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.pay(QStringLiteral("5000")));
    QVERIFY(driver.button("done"));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Checkout")});
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("There is no active payment mode in the campaign."));
    QCOMPARE(reload.size(), 0);
    // The refused payment keeps the same sale, and with it the line already entered, for the
    // attempt without payment below.
    QCOMPARE(m_screen->sale().orderId(), sale);
    QCOMPARE(m_pos->campaign.getNumberOfPayments(), payments);

    // Without payment the sale goes through.
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.button("noPayment"));
    QCOMPARE(reload.size(), 1);
    QVERIFY(m_screen->sale().orderId() != sale);
    // Stored under the id it had on the screen, with its line; the unchanged count of payments
    // after it shows that no payment was made up for it.
    QCOMPARE(m_pos->campaign.getOrder(sale, TypeID::ById)->getNumberOfItems(), 1u);
    QCOMPARE(m_pos->campaign.getNumberOfPayments(), payments);
}

void TestPOSScreen::refusedNextOrderClosesTheScreen()
{
    // The last order id is left: the sale takes it, the next one finds none.
    m_pos->campaign.setStartID(0xFFFFFFFFu, ObjectType::Order);
    SettingKeys::OrderShowReport.setValue(false);
    const uint orders = m_pos->campaign.getNumberOfOrders();
    QVERIFY(open());
    const quint32 sold = m_screen->sale().orderId();
    QCOMPARE(sold, 0xFFFFFFFFu);
    POSScreenDriver driver(*m_screen);
    QVERIFY(driver.key(m_pos->shop.tea->getId(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.pay(QStringLiteral("500")));
    // Done first stores the sale and then asks for the next one. Only the second step fails, so
    // the prompt is about creating an order and not about the checkout.
    QVERIFY(driver.button("done"));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("POS Screen")});
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("Impossible to create a new order in the campaign."));
    // Waits in the event loop, as in closingDropsTheSale(), because the screen closes itself
    // during the click on its own button.
    QTRY_VERIFY(m_screen.isNull());
    // The finished sale stays; there is no other working order to remove.
    QCOMPARE(m_pos->campaign.getNumberOfOrders(), orders + 1);
    QCOMPARE(m_pos->campaign.getOrder(sold, TypeID::ById)->getNumberOfItems(), 1u);
}

// Compares no contents: it fills a sale with three lines, the two touches on tea giving a line
// each, and requires only that the picture could be taken.
void TestPOSScreen::screenshotSale()
{
    QVERIFY(open());
    POSScreenDriver driver(*m_screen);
    QVERIFY(driver.key(m_pos->shop.coffee->getId(), ObjectType::PLU));
    QVERIFY(driver.key(m_pos->shop.tea->getId(), ObjectType::PLU));
    QVERIFY(driver.key(m_pos->shop.tea->getId(), ObjectType::PLU));
    QVERIFY(KelvorTest::shoot(*m_screen, QStringLiteral("pos/posscreen")));
}

// Registers the class with the test program. As it is declared with Q_OBJECT in a source file and
// not in a header, the .moc include that follows is needed to bring in its meta-object code;
// without it the program would not link.
KELVOR_TEST(TestPOSScreen)

} // namespace POSScreenTests
#include "tst_posscreen.moc"
