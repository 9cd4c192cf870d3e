/*
 * Drives the lookup dialog against a small shop campaign and checks which objects it lists, which
 * controls it shows and what it hands back. The tests that build frmLookup themselves pass it the
 * address of m_chosen, set its filter, category or status, and read the result from its widgets.
 * choosingWritesThePosition goes through lookupObject() instead, so a handler for the dialog is
 * scripted before each call. A slot ending in _data supplies rows to the slot of the same name,
 * which Qt Test runs once per row. Stored ids, campaign positions and list rows are three
 * different numbers here, and several checks depend on telling them apart.
 */
#include "foundation/frmlookup.h"

#include "people/customercat.h"
#include "support/gui/guifixture.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace LookupTests {

using namespace KELVOR;
using KelvorTest::LookupDriver;
using KelvorTest::TableShop;


namespace {

// Gives the entries' texts in display order, so comparing with it checks order and number as well
// as wording. The tab in an expected text such as "101\t Jones, Bob" is part of the entry.
QStringList listed(const frmLookup &p_dialog)
{
    QStringList texts;
    for (int i = 0; i < p_dialog.resultList()->count(); ++i)
        texts << p_dialog.resultList()->item(i)->text();
    return texts;
}

} // namespace

// Each test starts from an empty settings store and the table shop.
class TestLookup : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestLookup() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private Q_SLOTS:
    void entries_data();
    void entries();
    void rowsOfTheWindow_data();
    void rowsOfTheWindow();
    void categoryIsAPosition();
    void lockedStatus();
    void currentEntryFollowsTheObject();
    void upAndDown();
    void choosingWritesThePosition();
    void nothingChosenWithoutAnEntry();
    void paymentsAreRefused();
    void screenshot();

private:
    // Qt Test runs the slots on one object, so a value written here in one test is still there in
    // the next. A test that checks it has to set it first.
    int m_chosen = -1;
    TableShop &shop() { return gui().shop(); }
};

// No row combines a filter text with a status other than 0, so a failing row points to one of the
// two.
void TestLookup::entries_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QString>("filter");
    // An index in the status box: 0 keeps everything, 1 the active or delivered objects, 2 the
    // inactive or undelivered ones.
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("texts");
    using T = ObjectType;
    QTest::newRow("all customers, inactive too") << T::Customer << "" << 0 << QStringList{"100\t Smith, Alice", "101\t Jones, Bob"};
    QTest::newRow("a city in other letters") << T::Customer << "spring" << 0 << QStringList{"100\t Smith, Alice"};
    // Matching ignores case and reaches fields that the entry does not show: the country is
    // nowhere in "100\t Smith, Alice".
    QTest::newRow("a customer's country is searched") << T::Customer << "UTOPIA" << 0 << QStringList{"100\t Smith, Alice"};
    QTest::newRow("active customers") << T::Customer << "" << 1 << QStringList{"100\t Smith, Alice"};
    QTest::newRow("inactive customers") << T::Customer << "" << 2 << QStringList{"101\t Jones, Bob"};
    QTest::newRow("vendors by name only") << T::Vendor << "wu" << 0 << QStringList{"101\t Wu, Wendy"};
    // The searched fields depend on the type. A country finds a customer but not a supplier, so
    // the expected list is empty, while the next row finds the supplier by phone.
    QTest::newRow("a supplier's country is not searched") << T::Supplier << "norland" << 0 << QStringList();
    QTest::newRow("a supplier's phone is") << T::Supplier << "0199" << 0 << QStringList{"7\t Millers"};
    QTest::newRow("delivered orders")
        << T::Order << "" << 1 << QStringList{"100\t Customer : Smith, Alice\t Vendor : Vance, Victor"};
    QTest::newRow("orders not delivered")
        << T::Order << "" << 2 << QStringList{"101\t Customer : Jones, Bob\t Vendor : Wu, Wendy"};
    QTest::newRow("payments by customer") << T::Payment << "alice" << 0 << QStringList{"1\t Customer : Smith, Alice"};
    QTest::newRow("deliveries") << T::Delivery << "" << 1 << QStringList{"1\t Supplier : Millers"};
    QTest::newRow("second-series deliveries like their kin") << T::Delivery2 << "mill" << 0 << QStringList{"1\t Supplier : Millers"};
    QTest::newRow("stock adjustments") << T::StockAdjustment << "flour" << 0 << QStringList{"1\t Product : Flour"};
    // Texts are compared exactly: a donation has no space after its colon, unlike the orders,
    // payments and deliveries above.
    QTest::newRow("donations by their donor") << T::Donation << "" << 0
                                              << QStringList{"1\t Donator :Dahl, Dora", "2\t Donator :Smith, Alice"};
    QTest::newRow("inactive payment modes") << T::PaymentMode << "" << 2 << QStringList{"2\t Bank"};
    QTest::newRow("second-series orders not delivered")
        << T::Order2 << "" << 2 << QStringList{"101\t Customer : Jones, Bob\t Vendor : Wu, Wendy"};
    QTest::newRow("second-series orders by their vendor")
        << T::Order2 << "vance" << 0 << QStringList{"100\t Customer : Smith, Alice\t Vendor : Vance, Victor"};
    QTest::newRow("inactive discounts") << T::Discount << "" << 2 << QStringList{"101\t Old offer"};
    // A type without a list must still give a dialog that can be built and filtered, with no
    // entries in it.
    QTest::newRow("currencies: no list") << T::Currency << "" << 0 << QStringList();
}

void TestLookup::entries()
{
    QFETCH(ObjectType, type);
    QFETCH(QString, filter);
    QFETCH(int, status);
    QFETCH(QStringList, texts);
    frmLookup dialog(type, &m_chosen, shop().campaign.get());
    // The test asks for no refresh: changing the field and the box has to be enough to rebuild the
    // list that is read below.
    dialog.filterField()->setText(filter);
    dialog.statusBox()->setCurrentIndex(status);
    QCOMPARE(listed(dialog), texts);
}

void TestLookup::rowsOfTheWindow_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<bool>("category");
    QTest::addColumn<bool>("status");
    QTest::addColumn<QStringList>("statusTexts");
    using T = ObjectType;
    const QStringList active{"All", "Active", "Inactive"};
    const QStringList delivered{"All", "Delivered", "Non Delivered"};
    QTest::newRow("Customer") << T::Customer << true << true << active;
    QTest::newRow("PLU") << T::PLU << true << true << active;
    QTest::newRow("Tax") << T::Tax << false << true << active;
    QTest::newRow("Order") << T::Order << false << true << delivered;
    QTest::newRow("Order2") << T::Order2 << false << true << delivered;
    QTest::newRow("Delivery2") << T::Delivery2 << false << true << delivered;
    // These types show neither box, yet their hidden status box still has to hold All, Active and
    // Inactive, because the texts are compared in every row.
    for (T type : {T::Payment, T::User, T::StockAdjustment, T::CashAdjustment, T::Unit, T::Donation, T::Expense})
        QTest::newRow(qPrintable(getLiteralObjectType(type))) << type << false << false << active;
}

void TestLookup::rowsOfTheWindow()
{
    QFETCH(ObjectType, type);
    QFETCH(bool, category);
    QFETCH(bool, status);
    QFETCH(QStringList, statusTexts);
    frmLookup dialog(type, &m_chosen, shop().campaign.get());
    // A child widget counts as visible only once its window is shown, so without this step the
    // rows that expect true would fail.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.categoryBox()->isVisible(), category);
    QCOMPARE(dialog.statusBox()->isVisible(), status);
    QStringList texts;
    for (int i = 0; i < dialog.statusBox()->count(); ++i)
        texts << dialog.statusBox()->itemText(i);
    QCOMPARE(texts, statusTexts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("%1 Lookup").arg(getLiteralObjectType(type)));
}

// The category box works by index, not by stored id: the category added here has id 5 but is
// chosen as index 2.
void TestLookup::categoryIsAPosition()
{
    Campaign &campaign = *shop().campaign;
    auto second = std::make_unique<CustomerCat>(5, QStringLiteral("Friends"), &campaign);
    second->setStatus(false);
    // Ownership moves away with this call and second is empty afterwards, so the next line refers
    // to the category by its id.
    QVERIFY(shop().place(std::move(second)));
    shop().bob->setCategory(5u);
    frmLookup dialog(ObjectType::Customer, &m_chosen, &campaign);
    QCOMPARE(dialog.categoryBox()->count(), 3); // inactive categories too
    dialog.categoryBox()->setCurrentIndex(2);
    QCOMPARE(listed(dialog), QStringList{"101\t Jones, Bob"});
    // Lifting the category choice brings back both customers, where index 2 had left one.
    dialog.resetCat();
    QCOMPARE(listed(dialog).size(), 2);
}

void TestLookup::lockedStatus()
{
    frmLookup dialog(ObjectType::Customer, &m_chosen, shop().campaign.get());
    // The argument is an index in the status box. Locking selects it and narrows the list at once,
    // besides disabling the box.
    dialog.lockStatus(1);
    QCOMPARE(dialog.statusBox()->currentText(), QStringLiteral("Active"));
    QVERIFY(!dialog.statusBox()->isEnabled());
    QCOMPARE(listed(dialog), QStringList{"100\t Smith, Alice"});
    // Unlocking is checked only for enabling the box; the full list of two customers is checked
    // after resetStatus().
    dialog.unlockStatus();
    QVERIFY(dialog.statusBox()->isEnabled());
    dialog.resetStatus();
    QCOMPARE(listed(dialog).size(), 2);
}

// The current entry is tied to the object, not to the row number: each new filter text rebuilds
// the list, and the same customer must stay current as long as he is still listed.
void TestLookup::currentEntryFollowsTheObject()
{
    frmLookup dialog(ObjectType::Customer, &m_chosen, shop().campaign.get());
    QCOMPARE(dialog.resultList()->currentRow(), 0);
    dialog.resultList()->setCurrentRow(1); // Bob
    dialog.filterField()->setText(QStringLiteral("bob"));
    QCOMPARE(dialog.resultList()->currentRow(), 0);
    // positions() translates a list row into a campaign position. With one match left, row 0
    // stands for position 1.
    QCOMPARE(dialog.positions().at(0), 1);
    // The letter also occurs in Utopia, the other customer's country, so both are listed again and
    // Bob is back at row 1. Keeping the old row 0 would give position 0 and fail.
    dialog.filterField()->setText(QStringLiteral("o"));
    QCOMPARE(dialog.positions().at(dialog.resultList()->currentRow()), 1); // still Bob
    // When the current object is filtered out, the first remaining entry becomes current; with no
    // entry left the row is -1.
    dialog.filterField()->setText(QStringLiteral("alice")); // Bob drops out
    QCOMPARE(dialog.resultList()->currentRow(), 0);
    dialog.filterField()->setText(QStringLiteral("nobody"));
    QCOMPARE(dialog.resultList()->currentRow(), -1);
}

// The arrow keys go to the filter field, yet they move the current entry of the list, so one can
// type and pick without changing focus. With two customers the row stops at 0 and at 1 and does
// not wrap around.
void TestLookup::upAndDown()
{
    frmLookup dialog(ObjectType::Customer, &m_chosen, shop().campaign.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.filterField(), Qt::Key_Up);
    QCOMPARE(dialog.resultList()->currentRow(), 0);
    QTest::keyClick(dialog.filterField(), Qt::Key_Down);
    QCOMPARE(dialog.resultList()->currentRow(), 1);
    QTest::keyClick(dialog.filterField(), Qt::Key_Down);
    QCOMPARE(dialog.resultList()->currentRow(), 1);
    QTest::keyClick(dialog.filterField(), Qt::Key_Up);
    QCOMPARE(dialog.resultList()->currentRow(), 0);
}

void TestLookup::choosingWritesThePosition()
{
    // Customers stored with ids 100 and 101 sit at positions 0 and 1: the position is written.
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    // The dialog runs inside lookupObject(), so its handler must be in place before the call. A
    // failing QVERIFY in a handler returns from the handler, not from the test.
    prompt.onDialog<frmLookup>([](frmLookup &p_dialog) {
        LookupDriver lookup(p_dialog);
        QVERIFY(lookup.filter(QStringLiteral("jones")));
        QCOMPARE(lookup.listed(), QStringList{"101\t Jones, Bob"});
        QVERIFY(lookup.choose(QStringLiteral("101")));
    });
    // No position is negative, so -7 shows whether the variable was written at all; after the
    // cancelled dialog below it must still be -7.
    int chosen = -7;
    CampaignObject *object = lookupObject(ObjectType::Customer, shop().campaign.get(), nullptr, 0, 0, &chosen, true);
    QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmLookup")});
    QCOMPARE(object, shop().bob);
    QCOMPARE(chosen, 1);

    prompt.onDialog<frmLookup>([](frmLookup &p_dialog) { QVERIFY(LookupDriver(p_dialog).cancel()); });
    chosen = -7;
    QVERIFY(!lookupObject(ObjectType::Customer, shop().campaign.get(), nullptr, 0, 0, &chosen, true));
    // The list of dialogs grows through the whole test, hence the counts 2, 3 and 4 after the
    // later calls.
    QCOMPARE(prompt.dialogs().size(), 2);
    QCOMPARE(chosen, -7);

    // A double click picks the entry without a further step. The position pointer is null here, so
    // the returned object is the only result.
    prompt.onDialog<frmLookup>([](frmLookup &p_dialog) { QVERIFY(LookupDriver(p_dialog).doubleClick(QStringLiteral("101"))); });
    QCOMPARE(lookupObject(ObjectType::Tax, shop().campaign.get(), nullptr, 0, 0, nullptr, false), shop().luxury);
    QCOMPARE(prompt.dialogs().size(), 3);

    // A second-series order comes back as one, at its position in its own series.
    prompt.onDialog<frmLookup>([](frmLookup &p_dialog) {
        LookupDriver lookup(p_dialog);
        QVERIFY(lookup.filter(QStringLiteral("wu")));
        QVERIFY(lookup.choose(QString()));
    });
    chosen = -7;
    QCOMPARE(lookupObject(ObjectType::Order2, shop().campaign.get(), nullptr, 0, 0, &chosen, false),
             static_cast<CampaignObject *>(shop().secondOrder2));
    QCOMPARE(prompt.dialogs().size(), 4);
    QCOMPARE(chosen, 1);
}

void TestLookup::nothingChosenWithoutAnEntry()
{
    frmLookup dialog(ObjectType::Customer, &m_chosen, shop().campaign.get());
    dialog.filterField()->setText(QStringLiteral("nobody"));
    // Set by hand because the member is shared between tests; the check after accept() then shows
    // that nothing was written.
    m_chosen = -1;
    // Accepting with no current entry must not count as a choice: the result is Rejected, as after
    // a cancel.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_chosen, -1);
    dialog.setAddEnabled(false);
    QVERIFY(!dialog.isAddEnabled());
}

void TestLookup::paymentsAreRefused()
{
    KelvorTest::ScriptedPrompt prompt;
    frmLookup payments(ObjectType::Payment, &m_chosen, shop().campaign.get());
    payments.show();
    QVERIFY(QTest::qWaitForWindowExposed(&payments));
    QVERIFY(payments.newButton()->isVisible());
    // Taken before the click, to show that the refused New button leaves the list as it was.
    const QStringList before = listed(payments);
    QTest::mouseClick(payments.newButton(), Qt::LeftButton);
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked.at(0).title, QStringLiteral("Payment Lookup"));
    QCOMPARE(prompt.asked.at(0).text, QStringLiteral("You cannot add a new payment in this dialog."));
    QCOMPARE(prompt.asked.at(0).message.icon, QMessageBox::Information);
    QCOMPARE(listed(payments), before);

    // No add form exists yet for the other types: their New button is not offered.
    frmLookup customers(ObjectType::Customer, &m_chosen, shop().campaign.get());
    customers.show();
    QVERIFY(QTest::qWaitForWindowExposed(&customers));
    QVERIFY(!customers.newButton()->isVisible());
}

void TestLookup::screenshot()
{
    // As the program shows it: with the settings it writes at its first start.
    KelvorTest::GuiFixture firstStart;
    // The campaign still comes from the fixture of the test class, not from firstStart.
    frmLookup dialog(ObjectType::Customer, &m_chosen, shop().campaign.get());
    QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("foundation/lookup")));
}

// The .moc include below defines the meta-object code for the Q_OBJECT class above, so it has to
// stay after the class.
KELVOR_TEST(TestLookup)

} // namespace LookupTests
#include "tst_lookup.moc"
