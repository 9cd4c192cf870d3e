/*
 * Drives the stock and cash adjustment windows, and the editor they share, through their widgets,
 * then checks what the widgets show against what the campaign stores. The editor is tested in two
 * ways: some tests build an frmAdjustment and press its buttons themselves, while the dialog tests
 * queue its answers first and then click the button that makes the dialog run it. Stored
 * adjustments are flattened to short texts, so that one comparison covers their number, order and
 * content. The tests work on the shop taken in prepare(), except the one that needs a database to
 * close and open again.
 */
#include "cataloguetest.h"

#include "support/databasecampaign.h"
#include "support/tableshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"
#include "support/typednumbers.h"

#include "catalogue/frmadjustment.h"
#include "catalogue/frmcashadjustments.h"
#include "catalogue/frmstockadjustments.h"

#include "foundation/amountedit.h"
#include "foundation/settingkeys.h"

#include "campaign/unit.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "people/cashadjustment.h"
#include "people/paymentmode.h"

#include <QApplication>
#include <QGroupBox>
#include <QScreen>
#include <QPlainTextEdit>

namespace AdjustmentsTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** What the adjustment editor is given when the dialog runs it: the value, the unit (stock)
 *  and the reason; OK is pressed. Empty texts leave the field as it is. */
struct EditorInput
{
    // Loaded as text into the quantity or the amount field, so it counts in the unit chosen below:
    // "250" with "g" is a quarter of a kilogram.
    QString value;
    // The cash tests leave this empty, which keeps answerEditor from looking for m_unit in an
    // editor opened for an amount.
    QString unit;
    QString reason;
    // With false the fields are still filled before Cancel is pressed, so a test can show that a
    // complete entry is dropped.
    bool ok = true;
};

// Has to be called before the click that opens the editor: the dialog runs the editor inside that
// click, and the tests look at the result as soon as the click returns.
void answerEditor(ScriptedPrompt &p_prompt, const EditorInput &p_input)
{
    // The input is captured by value because callers pass a temporary, which is gone by the time
    // the click runs this handler.
    p_prompt.onDialog<frmAdjustment>([p_input](frmAdjustment &p_editor) {
        // One editor class serves both kinds of adjustment. The presence of m_quantity tells them
        // apart, and findChild answers null for a cash editor.
        const char *field = p_editor.findChild<AmountEdit *>(QStringLiteral("m_quantity")) ? "m_quantity" : "m_amount";
        if (!p_input.value.isEmpty())
            named<AmountEdit>(&p_editor, field)->loadText(p_input.value);
        if (!p_input.unit.isEmpty())
            named<QComboBox>(&p_editor, "m_unit")->setCurrentText(p_input.unit);
        if (!p_input.reason.isEmpty())
            named<QPlainTextEdit>(&p_editor, "m_reason")->setPlainText(p_input.reason);
        if (p_input.ok)
            DialogDriver(p_editor).ok();
        else
            DialogDriver(p_editor).cancel();
    });
}

/** The stock adjustments of a product: "quantity reason", in the campaign's order. */
QStringList stockAdjustmentsOf(const Campaign &p_campaign, quint32 p_productId)
{
    // An empty reason leaves the blank after the quantity: -1.5 without a reason becomes "-1.5 ",
    // and the expected texts carry that blank too.
    QStringList found;
    for (unsigned int i = 0; i < p_campaign.getNumberOfStockAdjustments(); ++i) {
        // The index is a place in the campaign's list, not an id, hence ByPosition. The tests use
        // ById when they look up what an editor has just added.
        const StockAdjustment *adjustment = p_campaign.getStockAdjustment(i, TypeID::ByPosition);
        if (adjustment->getProductId() == p_productId)
            found << QStringLiteral("%1 %2").arg(adjustment->getAdjustmentQuantity().toDouble()).arg(adjustment->getInformations());
    }
    return found;
}

// The cash adjustments as "amount mode reason", in the campaign's order, with "-" for the mode
// when there is none. An amount of 20 in Cash without a reason becomes "20 Cash ", with the blank
// at its end.
QStringList cashAdjustmentsOf(const Campaign &p_campaign)
{
    QStringList found;
    for (unsigned int i = 0; i < p_campaign.getNumberOfCashAdjustments(); ++i) {
        const CashAdjustment *adjustment = p_campaign.getCashAdjustment(i, TypeID::ByPosition);
        found << QStringLiteral("%1 %2 %3")
                     .arg(adjustment->getAmount().toDouble())
                     .arg(adjustment->getPaymentMode() ? adjustment->getPaymentMode()->getName() : QStringLiteral("-"))
                     .arg(adjustment->getInformations());
    }
    return found;
}

} // namespace

// Slots ending in _data fill the table of the slot they are named after; Qt Test then runs that
// slot once for each row.
class TestAdjustments : public GuiTestCase
{
    Q_OBJECT

protected:
    // The tests rename products, switch modes off and add adjustments without undoing it, yet
    // several count on the shop's first content, such as one adjustment of flour. The pointer must
    // therefore lead to an unchanged shop when a test begins.
    void prepare() override { m_shop = &gui().shop(); }

private Q_SLOTS:
    void editorChecksAndConverts_data();
    void editorChecksAndConverts();
    void typedValues_data();
    void typedValues();
    void cashEditorKeepsAnInactiveMode();
    void stockDialogAddsOnOkOnly();
    void stockDialogCancelsByTheOpposite();
    void stockDialogFilters_data();
    void stockDialogFilters();
    void stockDialogShowsNamesWhereTheScreenHasRoom_data();
    void stockDialogShowsNamesWhereTheScreenHasRoom();
    void cashDialogAddsModifiesDeletes();
    void cashDialogNeedsAnActivePaymentMode();
    void screenshots();

private:
    // Borrowed from gui(), never deleted here, and null until prepare() has run.
    TableShop *m_shop = nullptr;
};

// An empty "asked" marks a row the editor must accept; "stored" is then the quantity expected in
// kilograms, the unit flour is counted in. In the other rows "asked" is the exact message and
// "focus" the field to correct, and "stored" is not looked at.
void TestAdjustments::editorChecksAndConverts_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<double>("stored");

    QTest::newRow("grams stored as kilograms") << "500" << "g" << "Found" << "" << "" << 0.5;
    QTest::newRow("a negative quantity") << "-2" << "kg" << "Lost" << "" << "" << -2.0;
    // The reason has to be non-empty but is not trimmed: a single blank passes and is stored as
    // typed.
    QTest::newRow("blanks are a reason") << "1" << "kg" << " " << "" << "" << 1.0;
    // 1000 times 0.0283495 gives 28.3495. A factor first rounded to four decimals, 0.0283, would
    // give 28.30, so the rounding has to come after the multiplication.
    QTest::newRow("1,000 oz stored as 28.3495 kg, not 28.30") << "1000" << "oz" << "Found" << "" << "" << 28.3495;
    QTest::newRow("a unit of another type")
        << "1" << "L" << "Found" << "A quantity in L cannot be counted in kg: they measure different things." << "m_unit"
        << 0.0;
    // 0.01 g is 0.00001 kg, below the smallest step of 0.0001 kg. Rounding would store an
    // adjustment of nothing, so the editor has to refuse and name the limit.
    QTest::newRow("a hundredth of a gram is no ten-thousandth of a kilogram: refused, not 0")
        << "0.01" << "g" << "Found" << "This quantity of g is less than 0.0001 kg: it cannot be counted in kg."
        << "m_quantity" << 0.0;
    // A QComboBox takes a text missing from its list only when it is editable; otherwise
    // setCurrentText would leave the former unit and this row would not reach the check.
    QTest::newRow("no such unit") << "1" << "zz" << "Found" << "Error : the unit is not valid." << "m_unit" << 0.0;
    QTest::newRow("zero") << "0" << "kg" << "Found" << "You cannot enter a null adjustment." << "m_quantity" << 0.0;
    // This row is wrong in three ways at once: zero, an unknown unit and no reason. The message
    // expected is the one about the reason, which fixes the order of the checks.
    QTest::newRow("no reason, asked before zero") << "0" << "zz" << "" << "You must enter a reason for the adjustment."
                                                  << "m_reason" << 0.0;
}

// Fills in a new stock adjustment of flour and presses OK, then follows one of two paths: stored
// exactly once with the converted quantity, or refused with one message and nothing stored.
void TestAdjustments::editorChecksAndConverts()
{
    QFETCH(QString, quantity);
    QFETCH(QString, unit);
    QFETCH(QString, reason);
    QFETCH(QString, asked);
    QFETCH(QString, focus);
    QFETCH(double, stored);
    Campaign *campaign = m_shop->campaign.get();
    const unsigned int before = campaign->getNumberOfStockAdjustments();
    // The editor has no parent widget to delete it, so the test owns it.
    const std::unique_ptr<frmAdjustment> editor(frmAdjustment::newStock(m_shop->flour->getId(), campaign, nullptr));
    QVERIFY(gui().show(*editor));
    QCOMPARE(editor->windowTitle(), QStringLiteral("New Adjustment"));
    QCOMPARE(named<QLabel>(editor.get(), "m_product")->text(), QStringLiteral("Flour"));
    named<AmountEdit>(editor.get(), "m_quantity")->loadText(quantity);
    named<QComboBox>(editor.get(), "m_unit")->setCurrentText(unit);
    named<QPlainTextEdit>(editor.get(), "m_reason")->setPlainText(reason);
    // This holds for the refused rows as well, so it says that OK was pressed, not that the entry
    // was taken; accepted() tells that below.
    QVERIFY(DialogDriver(*editor).ok());

    if (asked.isEmpty()) {
        QVERIFY(gui().prompt().asked.isEmpty());
        QVERIFY(DialogDriver(*editor).accepted());
        QCOMPARE(campaign->getNumberOfStockAdjustments(), before + 1);
        const StockAdjustment *added = campaign->getStockAdjustment(editor->adjustmentId(), TypeID::ById);
        QVERIFY(added);
        QCOMPARE(added->getProductId(), m_shop->flour->getId());
        // Compared as Quantity rather than as double, so the test asks for the same stored value
        // and not for a nearby floating point number.
        QCOMPARE(added->getAdjustmentQuantity(), Quantity(stored));
        QCOMPARE(added->getInformations(), reason);
        QCOMPARE(added->getDate(), QDate::currentDate());
    } else {
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text, asked);
        // A refusal must leave the editor open, with the focus on the field to correct.
        QVERIFY(editor->isVisible());
        // The focus inside an AmountEdit lies on its inner line edit, so for m_quantity the name
        // to expect is that of the line edit and not of the field itself.
        QCOMPARE(editor->focusWidget() ? editor->focusWidget()->objectName() : QString(), focus == QStringLiteral("m_quantity")
                     ? named<AmountEdit>(editor.get(), "m_quantity")->lineEdit()->objectName() : focus);
        QCOMPARE(campaign->getNumberOfStockAdjustments(), before);
    }
}

// The stock rows run with three precisions, which the test sets on flour's unit. The cash rows
// have 2 alone, because the test sets no precision for an amount and expects the field to have it
// already. The window names must match the text compared in typedValues(), where any other name
// means cash.
void TestAdjustments::typedValues_data()
{
    typedNumberColumns(true);
    typedNumberRows({0, 2, 4}, QStringLiteral("stock adjustment"));
    typedNumberRows({2}, QStringLiteral("cash adjustment"));
}

/** A quantity or amount typed over the one shown and confirmed with Return is stored as
 *  typed, or refused in words: the editor stays open with the text typed, nothing stored. */
void TestAdjustments::typedValues()
{
    QFETCH(QString, window);
    QFETCH(int, precision);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(qint64, count);
    Campaign *campaign = m_shop->campaign.get();
    const bool stock = window == QLatin1String("stock adjustment");
    // Set before the editor is built, so that its quantity field starts with this precision.
    if (stock)
        m_shop->flour->getUnit()->setPrecision(precision);
    const unsigned int before = stock ? campaign->getNumberOfStockAdjustments() : campaign->getNumberOfCashAdjustments();
    const std::unique_ptr<frmAdjustment> editor(stock ? frmAdjustment::newStock(m_shop->flour->getId(), campaign, nullptr)
                                                      : frmAdjustment::newCash(campaign, nullptr));
    QVERIFY(gui().show(*editor));
    named<QPlainTextEdit>(editor.get(), "m_reason")->setPlainText(QStringLiteral("Counted"));
    auto *field = named<AmountEdit>(editor.get(), stock ? "m_quantity" : "m_amount");
    QCOMPARE(field->precision(), precision);
    // Selecting the whole text makes the first key replace the value shown; otherwise the typed
    // digits would join it.
    field->focusAndSelectAll();
    QTest::keyClicks(field->lineEdit(), typed);
    QVERIFY(DialogDriver(*editor).press(Qt::Key_Return));
    const unsigned int after = stock ? campaign->getNumberOfStockAdjustments() : campaign->getNumberOfCashAdjustments();
    // A zero can be a number the field takes and still be no valid adjustment. Such a row goes on
    // to the refusal below, although "taken" is true.
    if (taken && count != 0) {
        QCOMPARE(gui().prompt().titles(), QStringList());
        QVERIFY(DialogDriver(*editor).accepted());
        QCOMPARE(after, before + 1);
        // count() is compared as a whole number, so a difference in the last decimal cannot hide
        // behind a conversion to double.
        if (stock)
            QCOMPARE(campaign->getStockAdjustment(editor->adjustmentId(), TypeID::ById)->getAdjustmentQuantity().count(), count);
        else
            QCOMPARE(campaign->getCashAdjustment(editor->adjustmentId(), TypeID::ById)->getAmount().count(), count);
        return;
    }
    QVERIFY(editor->isVisible());
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("New Adjustment")});
    // Tells the two refusals apart: a text the field cannot take is answered with what the field
    // takes, while a zero gets a message without those words.
    QCOMPARE(gui().prompt().asked.first().text.contains(QStringLiteral("This field takes")), !taken);
    if (!taken)
        QCOMPARE(field->text(), typed);
    QCOMPARE(editor->focusWidget(), field->lineEdit());
    QCOMPARE(after, before);
}

// Bank is inactive in the shop from the start: cashDialogNeedsAnActivePaymentMode() switches off
// Cash alone and then expects no active mode. An adjustment already made in Bank must still offer
// and keep it, or changing its amount would also move it to another mode.
void TestAdjustments::cashEditorKeepsAnInactiveMode()
{
    Campaign *campaign = m_shop->campaign.get();
    m_shop->cashAdjustment->setPaymentMode(m_shop->bank);
    const quint32 id = m_shop->cashAdjustment->getId();
    const std::unique_ptr<frmAdjustment> editor(frmAdjustment::modifyCash(id, campaign, nullptr));
    QVERIFY(gui().show(*editor));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Modify Adjustment"));
    auto *modes = named<QComboBox>(editor.get(), "m_paymentMode");
    QCOMPARE(modes->count(), 2);
    QCOMPARE(modes->currentText(), QStringLiteral("Bank"));
    named<AmountEdit>(editor.get(), "m_amount")->loadText(QStringLiteral("-7"));
    named<QPlainTextEdit>(editor.get(), "m_reason")->setPlainText(QStringLiteral("Refund"));
    QVERIFY(DialogDriver(*editor).ok());
    QVERIFY(DialogDriver(*editor).accepted());
    QCOMPARE(cashAdjustmentsOf(*campaign), (QStringList{"-7 Bank Refund"}));
}

// Cancels the editor once and confirms it once, then reopens the database to see that the
// confirmed adjustment, and no other, was written there.
void TestAdjustments::stockDialogAddsOnOkOnly()
{
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    // The shop takes the campaign over, so database.campaign is empty until it is handed back
    // below.
    OrderShop shop(std::move(database.campaign));
    QVERIFY(shop.isComplete());
    // The id is kept rather than the product, since it still finds flour in the campaign read
    // after reopen().
    const quint32 flour = shop.flour->getId();
    {
        // The inner block destroys the dialog, which works on this campaign by a plain pointer,
        // before the campaign is moved and reopened.
        frmStockAdjustments dialog(shop.campaign.get(), nullptr);
        QVERIFY(gui().show(dialog));
        QVERIFY(pickRow(dialog, "m_products", QStringLiteral("Flour")));
        QCOMPARE(named<QGroupBox>(&dialog, "m_adjustmentsBox")->title(), QStringLiteral("Adjustments for Flour"));
        answerEditor(gui().prompt(), {QStringLiteral("250"), QStringLiteral("g"), QStringLiteral("Spilt"), false});
        clickNamed(dialog, "m_btnAdd");
        QCOMPARE(named<QTableWidget>(&dialog, "m_adjustments")->rowCount(), 0);
        QCOMPARE(shop.campaign->getNumberOfStockAdjustments(), 0u);
        answerEditor(gui().prompt(), {QStringLiteral("-250"), QStringLiteral("g"), QStringLiteral("Spilt"), true});
        clickNamed(dialog, "m_btnAdd");
        QCOMPARE(columnOf(dialog, "m_adjustments", 1), (QStringList{"Spilt"}));
        // -250 g is shown in the product's unit with four decimals, -0.2500 kg, whatever unit was
        // typed.
        QCOMPARE(columnOf(dialog, "m_adjustments", 2), (QStringList{QStringLiteral("-0.2500 kg")}));
    }
    // Given back before reopen(), which works on the database object and not on the shop.
    database.campaign = std::move(shop.campaign);
    QVERIFY(database.reopen());
    QCOMPARE(stockAdjustmentsOf(*database.campaign, flour), (QStringList{"-0.25 Spilt"}));
}

// Cancelling deletes nothing: it adds an adjustment of the opposite quantity whose reason names
// the first one. The history keeps both, and the stock moves back by the sum.
void TestAdjustments::stockDialogCancelsByTheOpposite()
{
    Campaign *campaign = m_shop->campaign.get();
    const quint32 flour = m_shop->flour->getId();
    const QString first = m_shop->adjustment->getFormattedId();
    const Quantity stock = m_shop->flour->getActualStock();
    frmStockAdjustments dialog(campaign, nullptr);
    QVERIFY(gui().show(dialog));
    QVERIFY(pickRow(dialog, "m_products", QStringLiteral("Flour")));
    auto *adjustments = named<QTableWidget>(&dialog, "m_adjustments");
    QCOMPARE(adjustments->rowCount(), 1);

    // The answer is queued before the click because the question is asked, and has to be answered,
    // while the click is still running.
    adjustments->setCurrentCell(0, 0);
    gui().prompt().answer(QMessageBox::No);
    clickNamed(dialog, "m_btnCancelAdjustment");
    QCOMPARE(stockAdjustmentsOf(*campaign, flour).size(), 1);

    adjustments->setCurrentCell(0, 0);
    gui().prompt().answer(QMessageBox::Yes);
    clickNamed(dialog, "m_btnCancelAdjustment");
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Are you sure you want to cancel the adjustment # %1 ?").arg(first));
    QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Stock Adjustments"));
    // The first adjustment stays as it was, -1.5 without a reason, and 1.5 is added after it.
    QCOMPARE(stockAdjustmentsOf(*campaign, flour), (QStringList{"-1.5 ", QStringLiteral("1.5 Adjustment for %1").arg(first)}));
    QCOMPARE(adjustments->rowCount(), 2);
    // The stock read at the start already had the -1.5 in it, so undoing it gives 1.5 more than
    // that.
    QCOMPARE(m_shop->flour->getActualStock(), stock + Quantity(1.5));

    // Cancelling the cancelling one brings the first sign back.
    const QString second = adjustments->item(1, 0)->text();
    adjustments->setCurrentCell(1, 0);
    gui().prompt().answer(QMessageBox::Yes);
    clickNamed(dialog, "m_btnCancelAdjustment");
    // The three quantities are now -1.5, 1.5 and -1.5, which add up to the first -1.5; the stock
    // is therefore back at its starting value.
    QCOMPARE(stockAdjustmentsOf(*campaign, flour).last(), QStringLiteral("-1.5 Adjustment for %1").arg(second));
    QCOMPARE(m_shop->flour->getActualStock(), stock);
}

// "adjustments" is 0 even where Flour still matches the filter: typing leaves no product current,
// so the list beside it empties. The row without a filter types nothing and keeps its one
// adjustment.
void TestAdjustments::stockDialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("adjustments");
    QTest::newRow("everything active") << "" << QStringList{"Flour"} << 1;
    QTest::newRow("by name, any case") << "FLO" << QStringList{"Flour"} << 0;
    QTest::newRow("by the digits of the id") << "100" << QStringList{"Flour"} << 0;
    QTest::newRow("nothing matches: no adjustments shown") << "zzz" << QStringList{} << 0;
}

void TestAdjustments::stockDialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    QFETCH(int, adjustments);
    // With salt inactive, Flour is the one product listed, so the rows also show that inactive
    // products stay out. It is done before the dialog is built and fills its list.
    m_shop->salt->setStatus(false);
    frmStockAdjustments dialog(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    QVERIFY(pickRow(dialog, "m_products", QStringLiteral("Flour")));
    // The adjustment is there before the filter is typed; without this check, a list that had been
    // empty all along would pass the rows expecting 0.
    QCOMPARE(named<QTableWidget>(&dialog, "m_adjustments")->rowCount(), 1);
    QTest::keyClicks(named<QLineEdit>(&dialog, "m_filter"), filter);
    QCOMPARE(columnOf(dialog, "m_products", 1), listed);
    QCOMPARE(named<QTableWidget>(&dialog, "m_adjustments")->rowCount(), adjustments);
    if (listed.isEmpty()) {
        // With no product current the title loses its "for Flour" as well.
        QCOMPARE(named<QGroupBox>(&dialog, "m_adjustmentsBox")->title(), QStringLiteral("Adjustments"));
        clickNamed(dialog, "m_btnAdd"); // no product row current: nothing opens
        QVERIFY(gui().prompt().dialogs().isEmpty());
    }
}

// "share" is the least width of the name as a part of the screen's width. At 1.3 the name cannot
// fit even if the window gave it everything, so that row expects it cut.
void TestAdjustments::stockDialogShowsNamesWhereTheScreenHasRoom_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a name of a third of the screen") << 0.33 << true;
    QTest::newRow("a name wider than the screen") << 1.3 << false;
}

/** Opened as the launcher opens it, the products' names are whole where the screen holds
 *  the window that wide, however empty the adjustments beside them; a longer one gives
 *  way, the window then as wide as the screen and no wider. */
void TestAdjustments::stockDialogShowsNamesWhereTheScreenHasRoom()
{
    QFETCH(double, share);
    QFETCH(bool, whole);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QString name = QStringLiteral("Flour");
    // Adds whole pieces until the name is at least as wide as asked: on a screen 1000 pixels wide,
    // 0.33 stops at the first name of 330 pixels or more.
    while (QFontMetrics(QApplication::font()).horizontalAdvance(name) < int(room.width() * share))
        name += QStringLiteral(" of the Maple Grove Mill");
    m_shop->flour->setName(name);
    frmStockAdjustments dialog(m_shop->campaign.get(), nullptr);
    // Sized before it is shown and after the product is renamed, so the long name counts in the
    // width chosen.
    WindowGeometry::fitToForm(&dialog);
    QVERIFY(gui().show(dialog));
    // Lets pending layout work finish before widths are measured.
    KelvorTest::settle();

    // The screen's free width less the room kept for the window's frame, as dialog.width() does
    // not include the frame.
    const int most = room.width() - WindowGeometry::FrameRoom.width();
    QVERIFY2(dialog.width() <= most, qPrintable(QStringLiteral("%1 wide, the screen holds %2").arg(dialog.width()).arg(most)));
    auto *products = named<QTableWidget>(&dialog, "m_products");
    const QList<QTableWidgetItem *> found = products->findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // The width the view itself asks for to draw this cell whole, margins included, which the
    // width of the text alone would miss.
    const int needed = products->sizeHintForIndex(products->model()->index(found.first()->row(), 1)).width();
    const QString shown = QStringLiteral("the name has %1 of its %2 pixels, the window is %3 wide")
                              .arg(products->columnWidth(1)).arg(needed).arg(dialog.width());
    // A name too long must be cut and the window must also use all the width there is; a narrow
    // window with a cut name would fail.
    if (whole)
        QVERIFY2(products->columnWidth(1) >= needed, qPrintable(shown));
    else
        QVERIFY2(products->columnWidth(1) < needed && dialog.width() == most, qPrintable(shown));
}

// Takes the cash window through adding, changing and deleting, comparing the campaign after the
// first steps and the table's rows after each deletion.
void TestAdjustments::cashDialogAddsModifiesDeletes()
{
    Campaign *campaign = m_shop->campaign.get();
    frmCashAdjustments dialog(campaign, nullptr);
    QVERIFY(gui().show(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Cash Adjustments"));
    QCOMPARE(columnOf(dialog, "m_table", 1), (QStringList{""}));

    answerEditor(gui().prompt(), {QStringLiteral("-100"), QString(), QStringLiteral("Bill"), false});
    clickNamed(dialog, "m_btnAdd");
    QCOMPARE(cashAdjustmentsOf(*campaign), (QStringList{"20 Cash "}));
    answerEditor(gui().prompt(), {QStringLiteral("-100"), QString(), QStringLiteral("Bill"), true});
    clickNamed(dialog, "m_btnAdd");
    QCOMPARE(cashAdjustmentsOf(*campaign), (QStringList{"20 Cash ", "-100 Cash Bill"}));
    QCOMPARE(columnOf(dialog, "m_table", 2).last(), campaign->formatCurrency(Amount(-100)));

    // The row comes first in the table and in the campaign, so the change must show in the first
    // text and leave the added -100 alone.
    named<QTableWidget>(&dialog, "m_table")->setCurrentCell(0, 0);
    answerEditor(gui().prompt(), {QStringLiteral("25"), QString(), QStringLiteral("Funds"), true});
    clickNamed(dialog, "m_btnModify");
    QCOMPARE(cashAdjustmentsOf(*campaign), (QStringList{"25 Cash Funds", "-100 Cash Bill"}));
    QCOMPARE(columnOf(dialog, "m_table", 1), (QStringList{"Funds", "Bill"}));

    // "left" is the number of rows expected after each deletion: two rows become 1, then 0. Row 0
    // is deleted both times, since the remaining row moves up.
    for (int left = 1; left >= 0; --left) {
        named<QTableWidget>(&dialog, "m_table")->setCurrentCell(0, 0);
        gui().prompt().answer(QMessageBox::Yes);
        clickNamed(dialog, "m_btnDelete");
        QCOMPARE(named<QTableWidget>(&dialog, "m_table")->rowCount(), left);
    }
    QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Cash Adjustments"));
    QCOMPARE(campaign->getNumberOfCashAdjustments(), 0u);
    clickNamed(dialog, "m_btnDelete"); // no row: nothing asked
    // The two questions are those of the two deletions. The editors opened earlier are not counted
    // in "asked", and the click on the empty table added nothing.
    QCOMPARE(gui().prompt().asked.size(), 2);
}

void TestAdjustments::cashDialogNeedsAnActivePaymentMode()
{
    // Switching Cash off leaves the shop without an active mode, so Add has to explain itself
    // instead of opening an editor that could not be completed.
    m_shop->cash->setStatus(false);
    frmCashAdjustments dialog(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    clickNamed(dialog, "m_btnAdd");
    QCOMPARE(gui().prompt().asked.size(), 1);
    QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Add Adjustment"));
    QCOMPARE(gui().prompt().asked.first().text,
             QStringLiteral("Impossible to create a new adjustment : there is no active payment mode in the campaign."));
    // dialogs() being empty shows that the message came in place of the editor, not after it.
    QVERIFY(gui().prompt().dialogs().isEmpty());
    QCOMPARE(m_shop->campaign->getNumberOfCashAdjustments(), 1u);
}

// Takes one picture of each of the three windows. The blocks close one dialog before the next
// opens, and Flour is picked so that the stock window shows an adjustment.
void TestAdjustments::screenshots()
{
    Campaign *campaign = m_shop->campaign.get();
    {
        frmStockAdjustments dialog(campaign, nullptr);
        QVERIFY(gui().show(dialog));
        QVERIFY(pickRow(dialog, "m_products", QStringLiteral("Flour")));
        QVERIFY(shoot(dialog, QStringLiteral("catalogue/stockadjustments")));
    }
    {
        frmCashAdjustments dialog(campaign, nullptr);
        QVERIFY(gui().show(dialog));
        QVERIFY(shoot(dialog, QStringLiteral("catalogue/cashadjustments")));
    }
    const std::unique_ptr<frmAdjustment> editor(frmAdjustment::newStock(m_shop->flour->getId(), campaign, nullptr));
    QVERIFY(gui().show(*editor));
    QVERIFY(shoot(*editor, QStringLiteral("catalogue/adjustmenteditor")));
}

KELVOR_TEST(TestAdjustments)

} // namespace AdjustmentsTests
#include "tst_adjustments.moc"
