/*
 * Drives the discount editor through its real widgets and checks what ends up in the campaign. A
 * test opens the editor on a shared shop campaign, scripts the answers and nested dialogs
 * beforehand, clicks, and then leaves with OK, Cancel, Escape or a close. Stored results are
 * compared as flat text lists, so a lost or extra row shows up as a plain difference. Scripting
 * has to come before the click that needs it, because the click itself runs the dialogs. One test
 * works on an SQLite database, and another goes through the launcher instead of building the
 * editor directly.
 */
#include "cataloguetest.h"

#include "support/databasecampaign.h"
#include "support/tableshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "catalogue/frmadddiscountaction.h"
#include "catalogue/frmadddiscountcondition.h"
#include "catalogue/frmadddiscounttrigger.h"
#include "catalogue/frmdiscount.h"
#include "catalogue/frmdiscounttriggers.h"

#include "catalogue/cataloguewindows.h"

#include "foundation/amountedit.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"

#include "shell/launchtable.h"

#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/order.h"

#include <QCryptographicHash>
#include <QGroupBox>
#include <QTextEdit>

namespace DiscountEditorTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** Everything the editor writes into a discount, as texts. */
QStringList discountText(const Discount *p_discount)
{
    // A missing discount becomes a text of its own, so a comparison fails with a readable
    // difference instead of a null access.
    if (!p_discount)
        return {QStringLiteral("missing")};
    // The order is fixed: index 2 is the specific ID, which newByItemDiscountOnSqlite() blanks by
    // position. Flags and enum values appear as numbers, so an active discount gives "1".
    QStringList text{p_discount->getName(), p_discount->getInformations(), p_discount->getSpecificID(),
                     QString::number(p_discount->isActive()), QString::number(int(p_discount->getApplicationType())),
                     p_discount->getPassword(), p_discount->getExpirationDate().toString(Qt::ISODate),
                     p_discount->getPOSButton().textLine1};
    // Each condition adds one entry after the eight fixed ones, so two discounts with different
    // numbers of rows can never compare equal.
    for (uint i = 0; i < p_discount->getNumberOfConditions(); ++i) {
        const DiscountCondition *condition = p_discount->getCondition(i);
        text << QStringLiteral("condition %1 %2 %3")
                    .arg(int(condition->getType()))
                    .arg(condition->getPLUId())
                    .arg(condition->getMinQuantity().toString());
    }
    for (uint i = 0; i < p_discount->getNumberOfActions(); ++i) {
        const DiscountAction *action = p_discount->getAction(i);
        text << QStringLiteral("action %1 %2 %3").arg(int(action->getDiscountType())).arg(action->getPLUId()).arg(action->getPercentage());
    }
    // A trigger without a PLU gives an empty name. The two-argument form of arg() replaces both
    // markers in one pass, so a "%2" inside a PLU name would not be filled in by mistake.
    for (uint i = 0; i < p_discount->getNumberOfTriggers(); ++i) {
        const DiscountTrigger *trigger = p_discount->getTrigger(i);
        text << QStringLiteral("trigger %1 %2").arg(trigger->getPLU() ? trigger->getPLU()->getName() : QString(),
                                                    trigger->getQuantity().toString());
    }
    return text;
}

// Gives the form in which getPassword() returns a stored password here: the MD5 of the UTF-8 text
// as lowercase hex digits. The tests compare digests because the plain text is not what the
// discount hands back.
QString digestOf(const QString &p_password)
{
    return QString::fromLatin1(QCryptographicHash::hash(p_password.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

// Most tests work on m_shop, the shop that belongs to the GUI fixture. newByItemDiscountOnSqlite()
// builds a shop of its own instead, since it has to close and reopen the campaign.
class TestDiscountEditor : public GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override { m_shop = &gui().shop(); }

private Q_SLOTS:
    void newByItemDiscountOnSqlite();
    void passwords_data();
    void passwords();
    void leavingKeepsTheStoredDiscount_data();
    void leavingKeepsTheStoredDiscount();
    void oneActionOnAWholeOrder();
    void aPercentageKeepsTheDecimalsTyped();
    void appliesAsTheCoreBuildsIt_data();
    void appliesAsTheCoreBuildsIt();
    void openedByLaunchId_data();
    void openedByLaunchId();
    void screenshotEditor();

private:
    /** A condition "Req. PLU" from 1, an action of 50 % on the first PLU and a trigger of
     *  one first PLU, through the editor's own dialogs. */
    void addRows(frmDiscount &p_editor, bool p_trigger = true);

    // Borrowed from the fixture and set in prepare(); the tests must not delete it.
    TableShop *m_shop = nullptr;
};

// Fills only the amounts and leaves each dialog's preselected PLU alone, which is why the rows end
// up on the first PLU, coffee. The handlers and answers stay with the fixture's prompt, so they
// are set here before the first click.
void TestDiscountEditor::addRows(frmDiscount &p_editor, bool p_trigger)
{
    ScriptedPrompt &prompt = gui().prompt();
    prompt.onDialog<frmAddDiscountCondition>([](frmAddDiscountCondition &p_dialog) {
        named<AmountEdit>(&p_dialog, "m_minimum")->loadText(QStringLiteral("1"));
        DialogDriver(p_dialog).ok();
    });
    prompt.onDialog<frmAddDiscountAction>([](frmAddDiscountAction &p_dialog) {
        named<AmountEdit>(&p_dialog, "m_value")->loadText(QStringLiteral("50"));
        DialogDriver(p_dialog).ok();
    });
    prompt.onDialog<frmAddDiscountTrigger>([](frmAddDiscountTrigger &p_dialog) {
        named<AmountEdit>(&p_dialog, "m_quantity")->loadText(QStringLiteral("1"));
        DialogDriver(p_dialog).ok();
    });
    // This window opens a second one: the click on its add button runs the frmAddDiscountTrigger
    // handler above to its end, and only then is the list closed. Both handlers must therefore
    // exist before m_btnTriggers is clicked.
    prompt.onDialog<frmDiscountTriggers>([](frmDiscountTriggers &p_dialog) {
        clickNamed(p_dialog, "m_btnAdd");
        p_dialog.close();
    });
    // The add button first asks for the kind of row and then opens the dialog for it. The answer
    // is queued just before its own click, so that "Req. PLU" goes to the condition and
    // "Percentage" to the action.
    prompt.answer(QStringLiteral("Req. PLU"));
    clickNamed(p_editor, "m_btnAddCondition");
    prompt.answer(QStringLiteral("Percentage"));
    clickNamed(p_editor, "m_btnAddAction");
    if (p_trigger)
        clickNamed(p_editor, "m_btnTriggers");
}

// Creates a by-item discount in the editor, then compares it twice with the same expected texts:
// once in the campaign still in memory and once after reopening the database.
void TestDiscountEditor::newByItemDiscountOnSqlite()
{
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    // The shop takes over the campaign here, leaving database.campaign empty until it is moved
    // back for the reopening.
    OrderShop shop(std::move(database.campaign));
    QVERIFY(shop.isComplete());
    quint32 id = 0;
    {
        frmDiscount editor(DiscountApplicationType::ByItem, shop.campaign.get(), nullptr);
        QVERIFY(gui().show(editor));
        named<QLineEdit>(&editor, "m_name")->setText(QStringLiteral("Half <off>"));
        named<QTextEdit>(&editor, "m_description")->setPlainText(QStringLiteral("Coffee at half price"));
        // With the code left empty, the stored discount takes its formatted id as specific ID, as
        // the check after reopening shows.
        named<QLineEdit>(&editor, "m_code")->clear();
        addRows(editor);
        QCOMPARE(named<QTableWidget>(&editor, "m_conditions")->rowCount(), 1);
        QCOMPARE(named<QTableWidget>(&editor, "m_actions")->rowCount(), 1);
        // The rows are already visible in both tables, yet the campaign has no discount: nothing
        // is added before OK.
        QCOMPARE(shop.campaign->getNumberOfDiscounts(), 0u);
        QVERIFY(DialogDriver(editor).ok());
        QVERIFY(DialogDriver(editor).accepted());
        // Read while the editor still exists; the checks below run after it is gone and find the
        // discount by this id.
        id = editor.discountId();
    }
    // In order: name, description, blanked code, active (1), by item (1), no password, no expiry
    // date, and the button text, which follows the name. Then come the three rows from addRows():
    // from 1 coffee, 50 % off coffee, triggered by 1 coffee.
    const QStringList expected{"Half <off>", "Coffee at half price", "", "1", "1", "", "", "Half <off>",
                               QStringLiteral("condition 1 %1 1.0000").arg(shop.coffee->getId()),
                               QStringLiteral("action 0 %1 50").arg(shop.coffee->getId()), "trigger Coffee 1.0000"};
    QStringList stored = discountText(shop.campaign->getDiscount(id, TypeID::ById));
    stored[2].clear(); // the code is the formatted id, checked below
    QCOMPARE(stored, expected);
    // The campaign goes back to its database so that it can be reopened from there. The expected
    // texts were built before this, so the comparison below needs none of the shop's pointers.
    database.campaign = std::move(shop.campaign);
    QVERIFY(database.reopen());
    const Discount *reopened = database.campaign->getDiscount(id, TypeID::ById);
    QVERIFY(reopened);
    QCOMPARE(reopened->getSpecificID(), reopened->getFormattedId());
    stored = discountText(reopened);
    stored[2].clear();
    QCOMPARE(stored, expected);
}

// The columns say whether the discount has the password "old" to begin with, whether the password
// box is checked, what is typed, and which digest must be stored after OK.
void TestDiscountEditor::passwords_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("digest");
    QTest::newRow("unchecked removes the password") << true << false << "" << "";
    // Nothing is typed, so the digest must come through unchanged. Hashing the stored digest a
    // second time would make this row fail.
    QTest::newRow("checked keeps the stored digest") << true << true << "" << digestOf("old");
    QTest::newRow("a new password replaces it") << true << true << "new" << digestOf("new");
    // A checked box alone is no password: with nothing stored and nothing typed, the discount must
    // stay without one.
    QTest::newRow("checked without entry gives none") << false << true << "" << "";
}

void TestDiscountEditor::passwords()
{
    QFETCH(bool, stored);
    QFETCH(bool, checked);
    QFETCH(QString, typed);
    QFETCH(QString, digest);
    Discount *sale = m_shop->springSale;
    sale->setInformations(QStringLiteral("Spring"));
    DiscountAction tenPercent(DiscountType::Percentage);
    tenPercent.setPercentage(10);
    QVERIFY(sale->addAction(&tenPercent));
    if (stored)
        sale->setPassword(QStringLiteral("old"));
    frmDiscount editor(sale->getId(), m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(editor));
    named<QGroupBox>(&editor, "m_passwordBox")->setChecked(checked);
    // Setting a password takes the same text twice, so two answers are queued before the click.
    // Rows with nothing typed leave the button alone.
    if (!typed.isEmpty()) {
        gui().prompt().answer(typed);
        gui().prompt().answer(typed);
        clickNamed(editor, "m_btnSetPassword");
    }
    QVERIFY(DialogDriver(editor).ok());
    QVERIFY(DialogDriver(editor).accepted());
    QCOMPARE(m_shop->springSale->getPassword(), digest);
    // The flag has to agree with the digest: an empty digest means that no password is set.
    QCOMPARE(m_shop->springSale->hasPassword(), !digest.isEmpty());
}

void TestDiscountEditor::leavingKeepsTheStoredDiscount_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("closing the window") << "close";
}

// Changes the name, description, password and rows, leaves without OK, and expects the stored
// discount to be exactly as before. This holds only as long as the editor works on a copy.
void TestDiscountEditor::leavingKeepsTheStoredDiscount()
{
    QFETCH(QString, how);
    Discount *offer = m_shop->oldOffer;
    offer->setInformations(QStringLiteral("Old"));
    offer->setPassword(QStringLiteral("pw"));
    // Taken after the discount is prepared and before the editor opens, so any write by the editor
    // shows as a difference.
    const QStringList before = discountText(offer);
    {
        frmDiscount editor(offer->getId(), m_shop->campaign.get(), nullptr);
        QVERIFY(gui().show(editor));
        named<QLineEdit>(&editor, "m_name")->setText(QStringLiteral("Changed"));
        named<QTextEdit>(&editor, "m_description")->setPlainText(QStringLiteral("Changed"));
        // With OK this would remove the password, as the first row of passwords() shows; here "pw"
        // must survive.
        named<QGroupBox>(&editor, "m_passwordBox")->setChecked(false);
        addRows(editor);
        if (how == QStringLiteral("cancel"))
            QVERIFY(DialogDriver(editor).cancel());
        else if (how == QStringLiteral("escape"))
            QVERIFY(DialogDriver(editor).press(Qt::Key_Escape));
        else
            QVERIFY(editor.close());
        QVERIFY(!editor.isVisible());
    }
    // Looked up again by id, so a discount that was removed would show as "missing".
    QCOMPARE(discountText(m_shop->campaign->getDiscount(offer->getId(), TypeID::ById)), before);
}

// Clicks the add button twice on a whole-order discount. The second click must be turned down with
// a message.
void TestDiscountEditor::oneActionOnAWholeOrder()
{
    frmDiscount editor(DiscountApplicationType::WholeOrder, m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(editor));
    gui().prompt().onDialog<frmAddDiscountAction>([](frmAddDiscountAction &p_dialog) {
        named<AmountEdit>(&p_dialog, "m_value")->loadText(QStringLiteral("5"));
        DialogDriver(p_dialog).ok();
    });
    // One answer is enough: the second click stops at the message and does not get as far as
    // asking for a kind.
    gui().prompt().answer(QStringLiteral("Fixed Rebate"));
    clickNamed(editor, "m_btnAddAction");
    clickNamed(editor, "m_btnAddAction");
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("You cannot add more than one action to a Whole Order discount"));
    // A single entry proves that the second click opened no action dialog.
    QCOMPARE(gui().prompt().dialogs(), QStringList{"frmAddDiscountAction"});
    QCOMPARE(editor.workingCopy().getNumberOfActions(), 1u);
}

// 12.345 % is stored, shown and applied as typed: not 12.35 %, nor a rate of 0.1235.
void TestDiscountEditor::aPercentageKeepsTheDecimalsTyped()
{
    frmDiscount editor(DiscountApplicationType::WholeOrder, m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(editor));
    gui().prompt().onDialog<frmAddDiscountAction>([](frmAddDiscountAction &p_dialog) {
        named<AmountEdit>(&p_dialog, "m_value")->loadText(QStringLiteral("12.345"));
        DialogDriver(p_dialog).ok();
    });
    gui().prompt().answer(QStringLiteral("Percentage"));
    clickNamed(editor, "m_btnAddAction");
    // If the row was not added, the last message shown becomes the failure text. The isEmpty()
    // test guards last(), which must not be called on an empty list.
    QVERIFY2(editor.workingCopy().getNumberOfActions() == 1u, qPrintable(gui().prompt().asked.isEmpty() ? QString() : gui().prompt().asked.last().text));
    const DiscountAction &action = *editor.workingCopy().getAction(0);
    QCOMPARE(action.getPercentage(), 12.345f);
    QCOMPARE(named<QTableWidget>(&editor, "m_actions")->item(0, 2)->text(), QStringLiteral("12.345 %"));
    // 100 less 12.345 % is 87.655. Had the percentage been rounded to 12.35, or the rate to
    // 0.1235, the result would be 87.65.
    QCOMPARE(action.reduce(Amount(100)), std::optional<Amount>(Amount(87.655)));
}

void TestDiscountEditor::appliesAsTheCoreBuildsIt_data()
{
    QTest::addColumn<int>("application");
    QTest::newRow("whole order, 10 %") << int(DiscountApplicationType::WholeOrder);
    QTest::newRow("by item: from one coffee, 50 % off coffee") << int(DiscountApplicationType::ByItem);
}

// Makes the same discount twice, once through the editor and once by direct calls, and applies
// each to an identical order. All figures of the two orders must agree.
void TestDiscountEditor::appliesAsTheCoreBuildsIt()
{
    QFETCH(int, application);
    const auto type = DiscountApplicationType(application);
    const bool byItem = type == DiscountApplicationType::ByItem;
    Campaign *campaign = m_shop->campaign.get();
    quint32 edited = 0;
    {
        frmDiscount editor(type, campaign, nullptr);
        QVERIFY(gui().show(editor));
        named<QLineEdit>(&editor, "m_name")->setText(QStringLiteral("Edited"));
        named<QTextEdit>(&editor, "m_description")->setPlainText(QStringLiteral("Edited"));
        if (byItem) {
            // Left without a trigger, because the discount built by hand below has none either.
            addRows(editor, false);
        } else {
            gui().prompt().onDialog<frmAddDiscountAction>([](frmAddDiscountAction &p_dialog) {
                named<AmountEdit>(&p_dialog, "m_value")->loadText(QStringLiteral("10"));
                DialogDriver(p_dialog).ok();
            });
            gui().prompt().answer(QStringLiteral("Percentage"));
            clickNamed(editor, "m_btnAddAction");
        }
        QVERIFY(DialogDriver(editor).ok());
        QVERIFY(DialogDriver(editor).accepted());
        edited = editor.discountId();
    }
    // The same discount through the core.
    Discount *built = campaign->addDiscount(QStringLiteral("Built"), type, QStringLiteral("Built"));
    QVERIFY(built);
    if (byItem) {
        // Repeats what addRows() enters: a condition from 1 coffee and, below, 50 % off coffee.
        const DiscountCondition condition(m_shop->coffee, 1, 0, campaign);
        QVERIFY(built->addCondition(&condition));
        DiscountAction half(m_shop->coffee, DiscountType::Percentage, campaign);
        half.setPercentage(50);
        QVERIFY(built->addAction(&half));
    } else {
        DiscountAction tenth(DiscountType::Percentage);
        tenth.setPercentage(10);
        QVERIFY(built->addAction(&tenth));
    }
    // Each call makes a fresh order, so the first discount cannot affect the figures of the
    // second. Index 0 of the result tells whether the discount applied, and index 4 is the amount
    // left to pay.
    const auto orderWith = [&](quint32 p_discount) {
        Order *order = campaign->addOrder();
        // A by-item reduction takes a line of one unit.
        order->addItem(m_shop->coffee, 1);
        order->addItem(m_shop->tea, 3);
        const bool applied = campaign->getDiscount(p_discount, TypeID::ById)->applyToOrder(order);
        return QStringList{QString::number(applied), QString::number(order->getNumberOfItems()),
                           order->getAmountBeforeDiscount().toString(), order->getDiscountAmount().toString(),
                           order->getAmount().toString(), order->getTotalTaxes().toString()};
    };
    // The order comes to 2.50 + 3 x 1.00 = 5.50. Taking 10 % off removes 0.55 and leaves 4.95;
    // half of one coffee removes 1.25 and leaves 4.25.
    const QStringList fromEditor = orderWith(edited);
    // Checked on its own, since two discounts that both failed to apply would still give equal
    // lists.
    QCOMPARE(fromEditor.first(), QStringLiteral("1"));
    // One coffee (2.50) and three teas (1.00): 10 % off the whole, or half the coffee.
    QCOMPARE(fromEditor.at(4), (byItem ? Amount(4.25) : Amount(4.95)).toString());
    QCOMPARE(fromEditor, orderWith(built->getId()));
}

void TestDiscountEditor::openedByLaunchId_data()
{
    QTest::addColumn<QVariantMap>("in");
    QTest::addColumn<QString>("opened"); // the discount's name and application type; empty: none
    // The id "stored" is only a marker; openedByLaunchId() puts the real id of the old offer in
    // its place.
    QTest::newRow("a stored discount") << QVariantMap{{"mode", "modify"}, {"id", "stored"}} << "Old offer 1";
    QTest::newRow("a discount that is gone") << QVariantMap{{"mode", "modify"}, {"id", 999u}} << "";
    QTest::newRow("a new one by item") << QVariantMap{{"mode", "add"}, {"applicationType", 1}} << "new 1";
    QTest::newRow("a new one on the whole order") << QVariantMap{{"mode", "add"}, {"applicationType", 0}} << "new 0";
    // With no application type, or with the unknown 7 below, the editor must not open on some
    // default type.
    QTest::newRow("a new one of no type") << QVariantMap{{"mode", "add"}} << "";
    QTest::newRow("a new one of an unknown type") << QVariantMap{{"mode", "add"}, {"applicationType", 7}} << "";
}

// Other areas open the editor by id: on a stored discount, or on a new one of the type the
// caller asked; nothing else makes one.
void TestDiscountEditor::openedByLaunchId()
{
    QFETCH(QVariantMap, in);
    QFETCH(QString, opened);
    if (in.value(QStringLiteral("id")) == QVariant(QStringLiteral("stored")))
        in.insert(QStringLiteral("id"), m_shop->oldOffer->getId());
    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerCatalogueWindows(launcher);
    QVERIFY(m_shop->campaign->loginUser(m_shop->ursula, QStringLiteral("pw")));
    QStringList seen;
    const quint32 stored = m_shop->oldOffer->getId();
    // Notes which discount the editor shows and cancels at once, so nothing is stored. A discount
    // whose id is not the stored one is noted as "new", followed by its type: "new 1" for by item.
    gui().prompt().onDialog<frmDiscount>([&seen, stored](frmDiscount &p_editor) {
        const Discount &shown = p_editor.workingCopy();
        seen << (shown.getId() == stored ? shown.getName() : QStringLiteral("new")) + QLatin1Char(' ')
                    + QString::number(int(shown.getApplicationType()));
        QVERIFY(DialogDriver(p_editor).cancel());
    });
    LaunchArgs args{in, {}, QDialog::Rejected};
    const Launcher::Outcome outcome =
        launcher.launch(QString::fromLatin1(LaunchId::DiscountEditor), m_shop->campaign.get(), &host, &args);
    // The outcome and the handler's notes are checked separately: "Unavailable" must also mean
    // that no editor was shown, which leaves the list empty.
    QCOMPARE(outcome, opened.isEmpty() ? Launcher::Outcome::Unavailable : Launcher::Outcome::Opened);
    QCOMPARE(seen, opened.isEmpty() ? QStringList() : QStringList{opened});
}

// The added rows are there to fill the tables for the picture; without OK they stay in the editor.
void TestDiscountEditor::screenshotEditor()
{
    m_shop->oldOffer->setInformations(QStringLiteral("An old offer, kept for the records."));
    frmDiscount editor(m_shop->oldOffer->getId(), m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(editor));
    addRows(editor);
    QVERIFY(shoot(editor, QStringLiteral("catalogue/discounteditor")));
}

KELVOR_TEST(TestDiscountEditor)

} // namespace DiscountEditorTests
#include "tst_discounteditor.moc"
