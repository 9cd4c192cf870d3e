/*
 * Drives the order dialog through its widgets, found by object name, and checks the lines, labels,
 * questions and campaign that result. The tests share a shop and its campaign, taken from the base
 * class, and change them or the settings before the dialog is built, because the dialog reads them
 * as it opens. Lines are entered through a catalogue filter and Return, and pass through the
 * quantity editor. An answer to a question has to be queued in the prompt object before the action
 * that asks it; what was asked is read back afterwards. Functions ending in _data supply the rows
 * for the test of the same name.
 */
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "entry/ordertraits.h"

#include "foundation/elidedlabel.h"
#include "foundation/settingkeys.h"

#include "people/order.h"
#include "people/order2.h"
#include "support/campaigntestaccess.h"
#include "gui/entry/entrytestcase.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/gui/screenshot.h"
#include "support/gui/viewclicks.h"
#include "support/gui/widgetfinder.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QAbstractItemModelTester>
#include <QTableView>
#include <QTableWidget>
#include <QToolBox>
#include <QtTest>

namespace OrderDialogTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::EntryShop;
using KelvorTest::named;

namespace {

// The part after "txtFilter" is also the end of the catalogue page's name:
// rowsAddedByKeysAndClicks turns "txtFilterPLUs" into "pagePLUs". Renaming a widget on one side
// alone breaks that lookup.
const char *const kPLUs = "txtFilterPLUs";
const char *const kProducts = "txtFilterProducts";
const char *const kServices = "txtFilterServices";
const char *const kDiscounts = "txtFilterDiscounts";
// Compared whole with what the dialog asks, so the space before the question mark counts.
const QString kDiscardQuestion = QStringLiteral("The lines entered will be lost. Do you want to close without saving ?");

/** The name column of a catalogue list, row by row. */
QStringList names(const QTableView &p_list)
{
    // The rows come from the view's own model, so the result is what the filter has left, in the
    // order shown.
    QStringList texts;
    for (int row = 0; row < p_list.model()->rowCount(); ++row)
        texts << p_list.model()->index(row, 1).data().toString();
    return texts;
}

// The texts of one column of the order's lines. A cell without an item gives an empty string
// instead of being skipped, so position n in the result is still row n of the table.
QStringList column(const QTableWidget &p_table, int p_column)
{
    QStringList texts;
    for (int row = 0; row < p_table.rowCount(); ++row)
        texts << (p_table.item(row, p_column) ? p_table.item(row, p_column)->text() : QString());
    return texts;
}

} // namespace

/** The order dialog of the first series, and what its second series does the same way. */
class TestOrderDialog : public KelvorTest::EntryTestCase
{
    Q_OBJECT

private:
    // Static, and looks the table up again at each call. A local variable called "lines" hides it,
    // which is why sameLineTwice has to write this->lines.
    static QTableWidget *lines(frmOrder &p_dialog) { return named<QTableWidget>(&p_dialog, "tableItems"); }
    static QString label(frmOrder &p_dialog, const char *p_name) { return named<QLabel>(&p_dialog, p_name)->text(); }

private Q_SLOTS:
    // A new order: the first active customer and vendor by list position, the status of the
    // settings, the catalogue on the products when they are sold, the number the campaign
    // will give.
    void presets_data()
    {
        // The first three columns set the scene before the dialog opens; "page" and "number" are
        // what it has to show then.
        QTest::addColumn<bool>("sellsProducts");
        QTest::addColumn<uint>("defaultStatus");
        QTest::addColumn<bool>("gapInIds");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("number");
        QTest::newRow("products sold, undelivered by default") << true << 1u << false << "pageProducts" << "100";
        QTest::newRow("no products sold: three pages on the PLUs") << false << 0u << false << "pagePLUs" << "100";
        // Three orders take 100, 101 and 102, then 101 is removed: the next number is the gap at
        // 101 and not 103.
        QTest::newRow("the smallest free id after a removal") << true << 1u << true << "pageProducts" << "101";
    }

    void presets()
    {
        QFETCH(bool, sellsProducts);
        QFETCH(uint, defaultStatus);
        QFETCH(bool, gapInIds);
        QFETCH(QString, page);
        QFETCH(QString, number);
        // Alice and Victor hold code 100 in their lists. With both inactive, the presets have to
        // pass over them to Bob and Wendy, who hold 101.
        shop->alice->setStatus(false);
        shop->victor->setStatus(false);
        campaign()->setAllowSellingProducts(sellsProducts);
        // Written before the dialog is constructed, since the status is a preset of a new order
        // and is not read again from the setting by anything done below.
        SettingKeys::DefaultOrderStatus.setValue(defaultStatus);
        if (gapInIds) {
            for (int i = 0; i < 3; ++i)
                QVERIFY(campaign()->addOrder());
            // The number is given as an id, not as a position in the list; by position, 101 would
            // lie far beyond the three orders.
            QVERIFY(campaign()->removeOrder(101, TypeID::ById));
        }
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        // The number in the title is a forecast: no order has been added to the campaign for this
        // dialog yet.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Order # %1\t\tCampain: Shop").arg(number));
        QCOMPARE(dialog.headerText(), dialog.windowTitle());
        QCOMPARE(label(dialog, "lblCustomer"), QStringLiteral("Jones, Bob (101)"));
        QCOMPARE(label(dialog, "lblVendor"), QStringLiteral("Wu, Wendy (101)"));
        // The stored status number is also the row of the combo box, so 1 has to select the second
        // entry.
        QCOMPARE(named<QComboBox>(&dialog, "cboStatus")->currentIndex(), int(defaultStatus));
        auto *catalogue = named<QToolBox>(&dialog, "toolBoxCatalogue");
        QCOMPARE(catalogue->currentWidget()->objectName(), page);
        // The products page is taken out of the tool box when products are not sold, which leaves
        // three pages of the four.
        QCOMPARE(catalogue->count(), sellsProducts ? 4 : 3);
        QCOMPARE(label(dialog, "lblTotal"), money(Amount(0)));
        QCOMPARE(label(dialog, "lblDiscountName"), QStringLiteral("None"));
        // Free here because the order has no line yet; the first line added locks it.
        QVERIFY(named<QSpinBox>(&dialog, "spinFacture")->isEnabled());
        QVERIFY(named<QWidget>(&dialog, "chkAddPayment")->isVisible());
        // Return in a field presses OK; a filter keeps its Return to add (below).
        QVERIFY(named<QPushButton>(&dialog, "btnOK")->isDefault());
    }

    void filterAndReturnAddTheSingleMatch()
    {
        // std::nullopt asks for a new order, where an id opens the stored one.
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        // "TE" in capitals leaves Tea as the one row, and Return adds it although no row was
        // chosen.
        addBy(dialog, kPLUs, QStringLiteral("TE"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(column(*lines(dialog), 1), QStringList{QStringLiteral("Tea")});
        // The line went through the quantity editor exactly once, and nothing else opened.
        QCOMPARE(gui().prompt().dialogs(), QStringList{QStringLiteral("frmItemModif")});
        // Adding fixes the invoice number.
        QVERIFY(!named<QSpinBox>(&dialog, "spinFacture")->isEnabled());
        // Two matches and no row chosen: nothing is added.
        addBy(dialog, kPLUs, QString());
        QCOMPARE(lines(dialog)->rowCount(), 1);
    }

    void sameLineTwice_data()
    {
        // "lines" is the count expected after the same text has been added twice, and
        // sameLineTwice also uses it to tell a refused line from an accepted one.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("the same PLU is refused") << kPLUs << "coffee" << 1;
        QTest::newRow("the same product is refused") << kProducts << "flour" << 1;
        QTest::newRow("the same service twice gives two lines") << kServices << "setup" << 2;
    }

    void sameLineTwice()
    {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        QFETCH(int, lines);
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        addBy(dialog, qPrintable(filter), text);
        addBy(dialog, qPrintable(filter), text);
        QCOMPARE(this->lines(dialog)->rowCount(), lines);
        // One editor for each line that was added: a refused repeat is stopped before its quantity
        // is asked, so the editor count stays at 1 and does not reach 2.
        QCOMPARE(gui().prompt().dialogs().size(), lines);
        if (lines == 1) {
            // The first adding must ask nothing; the single message belongs to the repeat.
            QCOMPARE(gui().prompt().asked.size(), 1);
            QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("Error : Le produit est déja existe."));
            QCOMPARE(gui().prompt().asked.first().title, dialog.windowTitle());
        }
    }

    // The catalogue's stock counts in its unit: the shop's 20 salts without decimals, its
    // 10 kg of flour with the kilogram's three.
    void catalogueStockReadsInItsUnit()
    {
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        const auto *products = named<QTableView>(&dialog, "tableProducts");
        QCOMPARE(names(*products), (QStringList{"Flour", "Salt"}));
        // The stock is the last column of the list, so its index follows from the column count and
        // survives a column added before it.
        const int stock = products->model()->columnCount() - 1;
        QCOMPARE(products->model()->index(0, stock).data().toString(), QStringLiteral("10.000"));
        QCOMPARE(products->model()->index(1, stock).data().toString(), QStringLiteral("20"));
    }

    // Without an invoice number, PLU and product lines carry no tax; services do. The
    // labels show the core's sums of the working order.
    void taxesAndTotals_data()
    {
        // Invoice 0 stands for an order without an invoice number.
        QTest::addColumn<int>("invoice");
        QTest::addColumn<double>("totalTaxes");
        // coffee 2.50 (VAT 7.5 % and Luxury 20 %), flour 1.20 (Luxury), setup 10.00 (Luxury)
        QTest::newRow("invoice 0: only the service is taxed") << 0 << 2.00;
        // Each tax rounded once: VAT 0.1875 gives 0.19, Luxury 0.50 + 0.24 + 2.00.
        QTest::newRow("with an invoice number every line is") << 5 << 2.93;
    }

    void taxesAndTotals()
    {
        QFETCH(int, invoice);
        QFETCH(double, totalTaxes);
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        // The number has to be set before the first line, since adding a line disables this field.
        named<QSpinBox>(&dialog, "spinFacture")->setValue(invoice);
        addBy(dialog, kPLUs, QStringLiteral("coffee"));
        addBy(dialog, kProducts, QStringLiteral("flour"));
        addBy(dialog, kServices, QStringLiteral("setup"));
        const AbstractOrder *order = dialog.workingOrder();
        QCOMPARE(order->getNumberOfItems(), 3u);
        // With invoice 5, Luxury at 20 % gives 0.50 + 0.24 + 2.00 = 2.74, and the VAT on the
        // coffee, 0.1875 rounded to 0.19, brings it to 2.93. With invoice 0, only the 20 % of the
        // service's 10.00 remains, which is 2.00.
        QCOMPARE(order->getTotalTaxes(), Amount(totalTaxes));
        // The labels are compared with the working order's own sums, passed through the same money
        // format, so a change of format does not break these checks but a label left behind does.
        QCOMPARE(label(dialog, "lblSubtotal"), money(order->getAmountBeforeDiscount()));
        QCOMPARE(label(dialog, "lblTaxes"), money(order->getTotalTaxes()));
        // The note about taxes shows exactly when the invoice number is 0, the case in which some
        // lines go untaxed.
        QCOMPARE(named<QLabel>(&dialog, "lblTaxesNote")->isVisible(), invoice == 0);
        QCOMPARE(label(dialog, "lblTotal"), money(order->getAmountWithTaxes()));
        QCOMPARE(label(dialog, "lblDiscount"), money(Amount(0)));
        QCOMPARE(label(dialog, "lblNumItems"), QStringLiteral("3"));
        QCOMPARE(label(dialog, "lblPartCount"), QString::number(order->getPartCount()));
        // Column 4 holds each line's amount before tax, in the order in which the lines were
        // added.
        QCOMPARE(column(*lines(dialog), 4), (QStringList{money(Amount(2.50)), money(Amount(1.20)), money(Amount(10.00))}));
    }

    // A discount with a password: cancelled, wrong, right; removing a line then takes it
    // off with the warning sentence.
    void discounts()
    {
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        addBy(dialog, kPLUs, QStringLiteral("coffee"));
        addBy(dialog, kPLUs, QStringLiteral("tea"));
        // The pointer is kept and read again after each step below, so it follows the changes as
        // long as the dialog stays open. Once the dialog is left, workingOrder() gives null.
        const AbstractOrder *order = dialog.workingOrder();

        // An empty QVariant plays the person who cancels the password question.
        gui().prompt().answer(QVariant());
        addBy(dialog, kDiscounts, QStringLiteral("staff"));
        QCOMPARE(gui().prompt().asked.last().kind, QStringLiteral("text"));
        QCOMPARE(gui().prompt().asked.last().echo, QLineEdit::Password);
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Enter the discount password :"));
        QVERIFY(!order->hasDiscount());
        // The password question is the one thing asked so far: cancelling it ends the matter
        // without an error message.
        QCOMPARE(gui().prompt().asked.size(), 1);

        // Differs from the right password in its capital alone, which shows that the case of the
        // letters counts.
        gui().prompt().answer(QStringLiteral("Secret"));
        addBy(dialog, kDiscounts, QStringLiteral("staff"));
        QVERIFY(!order->hasDiscount());
        QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Add Discount"));
        // The beginning and the last reason of the message are checked; the reasons between them
        // may be reworded without failing here.
        QVERIFY(gui().prompt().asked.last().text.startsWith(QStringLiteral("Unable to add the discount. Maybe :\n\n(1)")));
        QVERIFY(gui().prompt().asked.last().text.endsWith(QStringLiteral("(4) The discount has expired")));

        // The same discount can be tried again after a refusal: nothing of the two failed attempts
        // stays behind in the order.
        gui().prompt().answer(QStringLiteral("secret"));
        addBy(dialog, kDiscounts, QStringLiteral("staff"));
        QVERIFY(order->hasDiscount());
        QCOMPARE(label(dialog, "lblDiscountName"), QStringLiteral("Staff"));
        QCOMPARE(label(dialog, "lblDiscount"), money(Amount(-0.70)));

        // Row 1 is Tea, the second line added. The button removes the line of the current cell, so
        // the cell has to be chosen before the click.
        lines(dialog)->setCurrentCell(1, 0);
        // Queued before the click, because the question is asked while the click is being handled.
        gui().prompt().answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(dialog).click("btnRemoveItem"));
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("Are you sure you want to remove this item (Tea) ? Removing this item will also "
                                "remove all the discounts in the order."));
        QCOMPARE(gui().prompt().asked.last().title, dialog.headerText());
        // Coffee is still in the order, so the discount went because a line was removed and not
        // because the order became empty.
        QVERIFY(!order->hasDiscount());
        QCOMPARE(label(dialog, "lblDiscountName"), QStringLiteral("None"));
        QCOMPARE(order->getNumberOfItems(), 1u);
    }

    void removingTheLastLineFreesTheInvoiceNumber()
    {
        // Gives the order the id 100, by which the dialog opens it below.
        auto stored = shop->order(100);
        stored->addItem(shop->tea, 1);
        stored->setFacture(7);
        // The order is moved into the campaign, so the local pointer is empty from here on and
        // must not be used.
        QVERIFY(CampaignTestAccess::place(*campaign(), std::move(stored)));
        frmOrder dialog(OrderTraits::first(), campaign(), 100);
        QVERIFY(gui().show(dialog));
        auto *invoice = named<QSpinBox>(&dialog, "spinFacture");
        QCOMPARE(invoice->value(), 7);
        // Opened with a line already in it, the order has its number fixed just as if the line had
        // been added in the dialog.
        QVERIFY(!invoice->isEnabled());
        // The payment box belongs to a new order; on a stored one it is hidden.
        QVERIFY(!named<QWidget>(&dialog, "chkAddPayment")->isVisible());
        lines(dialog)->setCurrentCell(0, 0);
        gui().prompt().answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(dialog).click("btnRemoveItem"));
        // Without a discount in the order the question ends after the item's name; the longer form
        // is checked in discounts().
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Are you sure you want to remove this item (Tea) ?"));
        // With no line left, the number can be typed again and the button for an automatic one
        // works too.
        QVERIFY(invoice->isEnabled());
        QVERIFY(named<QPushButton>(&dialog, "btnAutoFacture")->isEnabled());
    }

    // Every way out but OK leaves the stored order and the campaign as they were, and the
    // window's geometry is kept.
    void leavingWithoutOk_data()
    {
        // "how" chooses the way out taken in leavingWithoutOk; each row expects the same outcome.
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the window's close button") << "close";
    }

    void leavingWithoutOk()
    {
        QFETCH(QString, how);
        auto made = shop->order(100);
        made->addItem(shop->coffee, 2);
        made->addItem(shop->tea, 1);
        made->setFacture(3);
        // The campaign owns the order after this; the returned pointer stays useful for comparing
        // the stored order once the dialog is gone.
        Order *stored = CampaignTestAccess::place(*campaign(), std::move(made));
        QVERIFY(stored);
        // The record as bytes is the picture of the order before the dialog. Comparing it later
        // covers the fields written to the record, without naming them one by one.
        const QByteArray before = KelvorTest::streamRecord(*stored);
        const uint orders = campaign()->getNumberOfOrders();
        const uint customers = campaign()->getNumberOfCustomers();
        {
            // The dialog lives in this inner block so that it is destroyed before the stored order
            // and the settings are checked; anything its destructor does is then covered too.
            frmOrder dialog(OrderTraits::first(), campaign(), 100);
            QVERIFY(gui().show(dialog));
            // A line is added, another removed and a field rewritten, so that several kinds of
            // change are pending when the dialog is left.
            addBy(dialog, kServices, QStringLiteral("setup"));
            lines(dialog)->setCurrentCell(0, 0);
            gui().prompt().answer(QMessageBox::Yes);
            QVERIFY(DialogDriver(dialog).click("btnRemoveItem"));
            named<QLineEdit>(&dialog, "txtLocation")->setText(QStringLiteral("Elsewhere"));
            // Coffee and Tea, plus Setup, less the Coffee at row 0: two lines. The stored order
            // has two as well, which is why its bytes are compared and not just its count.
            QCOMPARE(dialog.workingOrder()->getNumberOfItems(), 2u);
            // The lines changed here are lost only after a Yes.
            gui().prompt().answer(QMessageBox::Yes);
            if (how == QLatin1String("cancel"))
                QVERIFY(DialogDriver(dialog).cancel());
            else if (how == QLatin1String("escape"))
                QVERIFY(DialogDriver(dialog).press(Qt::Key_Escape));
            else
                QVERIFY(dialog.close());
            QVERIFY(!dialog.isVisible());
            // The working copy is given up on leaving, so code that holds its pointer has to let
            // go of it before the dialog closes.
            QVERIFY(!dialog.workingOrder());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(gui().prompt().asked.last().text, kDiscardQuestion);
            // Both queued answers were used up, so each of the two questions really appeared.
            QCOMPARE(gui().prompt().unanswered(), 0);
        }
        // The edits were made on a copy: the order in the campaign is still byte for byte what it
        // was.
        QCOMPARE(KelvorTest::streamRecord(*stored), before);
        QCOMPARE(stored->getNumberOfItems(), 2u);
        QCOMPARE(campaign()->getNumberOfOrders(), orders);
        QCOMPARE(campaign()->getNumberOfCustomers(), customers);
        // The size and the positions of the splitters are saved although the dialog was rejected.
        QVERIFY(QSettings().contains(QStringLiteral("frmOrder/size")));
        QVERIFY(QSettings().contains(QStringLiteral("frmOrder/MainSplitters/1")));
        QVERIFY(QSettings().contains(QStringLiteral("frmOrder/RightSplitters/0")));
    }

    // A row of a catalogue list is added by Return or a double click on it; Down in the
    // products filter leads into the list, Down in the list to the next row.
    void rowsAddedByKeysAndClicks_data()
    {
        // "keys", "return" and "double click" choose the branch in rowsAddedByKeysAndClicks;
        // "added" is both the row to aim at and the line expected.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("added");
        QTest::newRow("products: Down, Down, Return") << kProducts << "tableProducts" << "keys" << "Salt";
        QTest::newRow("PLUs: Return on a row clicked") << kPLUs << "tablePLUs" << "return" << "Tea";
        QTest::newRow("PLUs: a double click") << kPLUs << "tablePLUs" << "double click" << "Tea";
        QTest::newRow("services: a double click") << kServices << "tableServices" << "double click" << "Setup";
    }

    void rowsAddedByKeysAndClicks()
    {
        QFETCH(QString, filter);
        QFETCH(QString, list);
        QFETCH(QString, how);
        QFETCH(QString, added);
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        // Turns the filter's name into its page's, as "txtFilterServices" into "pageServices".
        const QString page = QString(filter).replace(QStringLiteral("txtFilter"), QStringLiteral("page"));
        // The page has to be the open one: a hidden list cannot take the focus.
        named<QToolBox>(&dialog, "toolBoxCatalogue")->setCurrentWidget(named<QWidget>(&dialog, qPrintable(page)));
        auto *table = named<QTableView>(&dialog, qPrintable(list));
        // The row is looked up by name, so the test does not depend on the sort order; a missing
        // name gives -1 and stops at the check below.
        const int row = int(names(*table).indexOf(added));
        QVERIFY(row >= 0);
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        if (how == QLatin1String("keys")) {
            // The key sequence reaches the second row and no other, so Salt has to be at row 1:
            // the first Down enters the list, the second goes from row 0 to row 1.
            QCOMPARE(row, 1);
            auto *field = named<QLineEdit>(&dialog, qPrintable(filter));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Down);
            // Waits, since the focus may arrive only when events are handled; a key sent earlier
            // would miss the list.
            QTRY_VERIFY(table->hasFocus());
            QTest::keyClick(table, Qt::Key_Down);
            QCOMPARE(table->currentIndex().row(), row);
            QTest::keyClick(table, Qt::Key_Return);
        } else if (how == QLatin1String("return")) {
            // Mouse events of a scrolling view go to its viewport, and visualRect gives the cell
            // in the viewport's coordinates.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::keyClick(table, Qt::Key_Return);
        } else {
            KelvorTest::doubleClickAt(*table, cell.center());
        }
        // Return in the list adds the row and must not reach OK, the default button, which would
        // close the dialog.
        QVERIFY(dialog.isVisible());
        QCOMPARE(column(*lines(dialog), 1), QStringList{added});
        QCOMPARE(gui().prompt().dialogs(), QStringList{QStringLiteral("frmItemModif")});
    }

    // The filter picks among the rows read when the dialog opened, by name or code, in any
    // case; no row stays current when the rows change.
    void filterPicksRows_data()
    {
        // "typed" goes into the filter key by key, and "shown" is the full list of names that must
        // remain, in order.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("PLUs by name, any case") << kPLUs << "tablePLUs" << "TE" << QStringList{"Tea"};
        QTest::newRow("nothing matches") << kPLUs << "tablePLUs" << "zz" << QStringList{};
        QTest::newRow("products, all") << kProducts << "tableProducts" << "" << QStringList{"Flour", "Salt"};
        // "OFF" finds "Ten off" but not "Staff", which has "aff" and not "off".
        QTest::newRow("discounts by name") << kDiscounts << "tableDiscounts" << "OFF" << QStringList{"Ten off"};
        // "#" stands for the code of "Ten off", which a discount filter does not search.
        QTest::newRow("discounts never by code") << kDiscounts << "tableDiscounts" << "#" << QStringList{};
        QTest::newRow("PLUs by code") << kPLUs << "tablePLUs" << "#" << QStringList{"Tea"};
    }

    void filterPicksRows()
    {
        QFETCH(QString, filter);
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        // The code is read from the object itself, so the table need not spell out how a code is
        // formatted.
        if (typed == QLatin1String("#"))
            typed = list == QLatin1String("tablePLUs") ? shop->tea->getFormattedId() : shop->tenOff->getFormattedId();
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        auto *table = named<QTableView>(&dialog, qPrintable(list));
        // Watches the model while the filter changes its rows, and turns any breach of the model
        // rules, such as rows changed without the proper signals, into a test failure.
        QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A current row is set first; without it, the last check would hold even if the filter
        // never cleared anything.
        table->setCurrentIndex(table->model()->index(0, 0));
        auto *field = named<QLineEdit>(&dialog, qPrintable(filter));
        // Typing and clearing an "x" makes the rows go and come back. This matters for the row
        // that types nothing: its list would otherwise never change, and its current row would
        // rightly stay.
        field->setText(QStringLiteral("x"));
        field->clear();
        QTest::keyClicks(field, typed);
        QCOMPARE(names(*table), shown);
        QVERIFY(!table->currentIndex().isValid());
    }

    // Escape in a filter that holds text only empties it; Escape, Cancel or the window's
    // close button on a dialog holding lines entered ask before losing them (No keeps the
    // dialog and its lines); without lines the dialog closes at once.
    void escapeAndLeaving_data()
    {
        // "answer" is the button given to the question about losing lines, and "closed" says
        // whether the dialog must be gone afterwards.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        // Means that no question is expected, so no answer is queued for it.
        const int none = QMessageBox::NoButton;
        QTest::newRow("Escape, no line: closed at once") << "escape" << false << none << true;
        QTest::newRow("Escape, lines, No: kept") << "escape" << true << int(QMessageBox::No) << false;
        QTest::newRow("Escape, lines, Yes: closed") << "escape" << true << int(QMessageBox::Yes) << true;
        QTest::newRow("Cancel, lines, No: kept") << "cancel" << true << int(QMessageBox::No) << false;
        QTest::newRow("close button, lines, No: kept") << "close" << true << int(QMessageBox::No) << false;
        QTest::newRow("close button, no line: closed at once") << "close" << false << none << true;
    }

    void escapeAndLeaving()
    {
        QFETCH(QString, how);
        QFETCH(bool, withLines);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        if (withLines)
            addBy(dialog, kPLUs, QStringLiteral("coffee"));
        auto *filter = named<QLineEdit>(&dialog, kProducts);
        // The products page is opened so that its filter can take the focus, whichever page the
        // coffee was added from.
        named<QToolBox>(&dialog, "toolBoxCatalogue")->setCurrentWidget(named<QWidget>(&dialog, "pageProducts"));
        filter->setFocus();
        // "fl" gives the filter something to lose, so the first Escape has work to do inside the
        // field.
        QTest::keyClicks(filter, QStringLiteral("fl"));
        QTest::keyClick(filter, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(filter->text(), QString());
        QCOMPARE(names(*named<QTableView>(&dialog, "tableProducts")), (QStringList{"Flour", "Salt"}));
        // The first Escape stops at the filter: it asks nothing, even when the order holds a line.
        QVERIFY(gui().prompt().asked.isEmpty());

        // Queued only after the first Escape has been checked, so the answer serves the way out
        // and nothing before it.
        if (answer != QMessageBox::NoButton)
            gui().prompt().answer(QMessageBox::StandardButton(answer));
        // The filter is empty by now, so this second Escape goes on to the dialog and means
        // leaving it.
        if (how == QLatin1String("escape"))
            QTest::keyClick(filter, Qt::Key_Escape);
        else if (how == QLatin1String("cancel"))
            QVERIFY(DialogDriver(dialog).cancel());
        else
            dialog.close();
        // With a line the question comes once; without one there is nothing to lose and nothing is
        // asked.
        QCOMPARE(gui().prompt().asked.size(), withLines ? 1 : 0);
        if (withLines) {
            QCOMPARE(gui().prompt().asked.first().text, kDiscardQuestion);
            QCOMPARE(gui().prompt().asked.first().title, dialog.windowTitle());
        }
        QCOMPARE(dialog.isVisible(), !closed);
        // After a No the dialog is neither hidden nor rejected, and its line is still in the
        // working order.
        QCOMPARE(DialogDriver(dialog).rejected(), closed);
        if (!closed)
            QCOMPARE(dialog.workingOrder()->getNumberOfItems(), 1u);
    }

    // A vendor's session: the order is the vendor's, whoever was preset or stored.
    void vendorSession_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new order") << false;
        QTest::newRow("stored order of another vendor") << true;
    }

    void vendorSession()
    {
        QFETCH(bool, stored);
        // Stays empty for a new order; the stored case sets it to 100, and the dialog is built
        // from it in both.
        std::optional<quint32> id;
        if (stored) {
            auto made = shop->order(100);
            made->addItem(shop->tea, 1);
            QVERIFY(CampaignTestAccess::place(*campaign(), std::move(made)));
            id = 100;
        }
        // Wendy logs in; Victor is the first vendor, and the stored order's.
        QVERIFY(shop->logIn(QStringLiteral("vendor")));
        // Never shown: the vendor, the button and the actions have to be right from the
        // constructor on, after the login above.
        frmOrder dialog(OrderTraits::first(), campaign(), id);
        QCOMPARE(dialog.workingOrder()->getVendorId(), shop->wendy->getId());
        QCOMPARE(label(dialog, "lblVendor"), QStringLiteral("Wu, Wendy (101)"));
        QVERIFY(!named<QPushButton>(&dialog, "btnVendor")->isEnabled());
        // The action that finds a vendor is not there at all, so no shortcut of it can get around
        // the disabled button. The one for customers remains.
        QVERIFY(!dialog.findChild<QAction *>(QStringLiteral("findVendorAction")));
        QVERIFY(dialog.findChild<QAction *>(QStringLiteral("findCustomerAction")));
    }

    // "Add New Payment" opens the payment editor after OK, which needs the right to manage
    // payments: a person without it finds the box unticked and disabled, whatever the
    // setting says, and OK stores the order without a refusal.
    void addNewPaymentNeedsTheRight_data()
    {
        // "offered" is the expected state of the box, and depends on the kind of user as well as
        // on the right: the administrator has it although the right is not given.
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("paymentsRight");
        QTest::addColumn<bool>("offered");
        QTest::newRow("a vendor") << "vendor" << false << false;
        QTest::newRow("a user without the right") << "user" << false << false;
        QTest::newRow("a user with the right") << "user" << true << true;
        QTest::newRow("an administrator") << "admin" << false << true;
        QTest::newRow("nobody, in a campaign without users") << "nobody" << false << true;
    }

    void addNewPaymentNeedsTheRight()
    {
        QFETCH(QString, who);
        QFETCH(bool, paymentsRight);
        QFETCH(bool, offered);
        // This test makes a shop of its own, in a file, because it has to save the campaign and
        // open it again at the end.
        const QString path = gui().path(QStringLiteral("shop.kvc"));
        makeShop(std::unique_ptr<Campaign>(Campaign::newCampaign_File(QStringLiteral("Shop"), path)));
        Permissions rights;
        rights.setPermission(paymentsRight, PermissionType::ManagePayments);
        // The login comes before the dialog is built, as the box takes its state from the person
        // logged in.
        QVERIFY(shop->logIn(who, rights));
        // The setting asks for a payment each time, so an unticked box can come from the missing
        // right alone.
        SettingKeys::OrderAddPayment.setValue(true);
        // No report is to open after OK; the test is about the payment.
        SettingKeys::OrderShowReport.setValue(false);
        const uint orders = campaign()->getNumberOfOrders();
        {
            frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
            QVERIFY(gui().show(dialog));
            auto *addPayment = named<QCheckBox>(&dialog, "chkAddPayment");
            QCOMPARE(addPayment->isChecked(), offered);
            QCOMPARE(addPayment->isEnabled(), offered);
            // The tool tip is there when the box is disabled, and empty when the box can be used.
            QCOMPARE(addPayment->toolTip().isEmpty(), offered);
            // A person with the right is done here. What follows stores an order as someone
            // without it, and expects no payment.
            if (offered)
                return;
            addBy(dialog, kPLUs, QStringLiteral("tea"));
            QVERIFY(DialogDriver(dialog).ok());
            // No message appeared: OK did not try the payment editor and run into a refusal.
            QCOMPARE(gui().prompt().titles(), QStringList());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        QVERIFY(campaign()->saveData());
        // Read back from the file, so the counts below prove what was saved and not just what is
        // in memory.
        std::unique_ptr<Campaign> reopened(Campaign::openCampaign_File(path));
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(reopened->getNumberOfOrders(), orders + 1);
        // The order has arrived in the file and no payment came with it.
        QCOMPARE(reopened->getNumberOfPayments(), campaign()->getNumberOfPayments());
    }

    // A PLU added with 0.75 typed over its 1 and Return: refused in words, no line; a
    // product sold by the kilogram takes the same 0.75 as typed, into the stored order.
    void aTypedQuantityIsReadAsTyped()
    {
        // Runs for each quantity editor that opens, so the tea and the flour below both get the
        // same keys.
        gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_editor) {
            QTest::keyClicks(named<AmountEdit>(&p_editor, "spinQuantity")->lineEdit(), QStringLiteral("0.75"));
            QVERIFY(DialogDriver(p_editor).press(Qt::Key_Return));
        });
        // With both settings off, OK ends with the order stored and no further dialog opens.
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
        const uint orders = campaign()->getNumberOfOrders();
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        addBy(dialog, kPLUs, QStringLiteral("tea"));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("New Item")});
        QCOMPARE(gui().prompt().asked.first().text,
                 QStringLiteral("“0.75” is not a whole number. This field takes a whole number, such as 12."));
        // The refused quantity leaves no line behind, neither rounded to 1 nor cut to 0.
        QCOMPARE(lines(dialog)->rowCount(), 0);
        addBy(dialog, kProducts, QStringLiteral("flour"));
        QCOMPARE(lines(dialog)->rowCount(), 1);
        QCOMPARE(dialog.workingOrder()->itemAt(0)->getQuantity(), Quantity(0.75));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(campaign()->getNumberOfOrders(), orders + 1);
        // The count taken before is the position of the new order, which comes last: with no
        // orders before, it is at position 0.
        const Order *stored = campaign()->getOrder(orders);
        QCOMPARE(stored->getNumberOfItems(), 1u);
        QCOMPARE(stored->itemAt(0)->getQuantity(), Quantity(0.75));
    }

    // "Same As Vendor" shows the vendor as the customer and locks the customer's button.
    void sameAsVendor()
    {
        // Opens on the first customer and vendor, Alice and Victor, both with code 100.
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        auto *same = named<QPushButton>(&dialog, "btnSameAsVendor");
        QVERIFY(!same->isChecked());
        QTest::mouseClick(same, Qt::LeftButton);
        QCOMPARE(label(dialog, "lblCustomer"), QStringLiteral("Vance, Victor (100)"));
        QVERIFY(!named<QPushButton>(&dialog, "btnCustomer")->isEnabled());
        // A second click releases the button: the customer preset before comes back and can be
        // changed again.
        QTest::mouseClick(same, Qt::LeftButton);
        QCOMPARE(label(dialog, "lblCustomer"), QStringLiteral("Smith, Alice (100)"));
        QVERIFY(named<QPushButton>(&dialog, "btnCustomer")->isEnabled());
    }

    void longNamesKeepTheirFirstLetters_data()
    {
        // A width of 0 leaves the dialog at the size it opens at, and 1 stands for as narrow as
        // possible; the others are real widths in pixels.
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("width");
        // Two series, two font sizes and four widths make sixteen rows.
        for (const bool second : {false, true}) {
            const char *series = second ? "second" : "first";
            for (const int points : {10, 14}) {
                QTest::addRow("%s series at %d points, at the size it opens at", series, points) << second << points << 0;
                QTest::addRow("%s series at %d points, as narrow as its form allows", series, points) << second << points << 1;
                for (const int width : {1000, 1600})
                    QTest::addRow("%s series at %d points, %d pixels wide", series, points, width) << second << points << width;
            }
        }
    }

    /** A customer's and a vendor's long names keep their first letters and their whole code
     *  at every width of the dialog: beside their find buttons where there is room for a few
     *  letters, below them otherwise. At the size it opens at, nothing in the dialog is cut
     *  (a width given to it, narrower than it opens at, shortens names the screen has room
     *  for). */
    void longNamesKeepTheirFirstLetters()
    {
        QFETCH(bool, second);
        QFETCH(int, points);
        QFETCH(int, width);
        // Set before the dialog is built, so that its first layout already measures with this
        // font.
        gui().startWithFontSize(points);
        // Codes of a large organisation, which leave a name less room beside them.
        CustomIDs prefixes = *campaign()->getCustomIDs();
        // A copy of the campaign's prefixes is changed and then handed back, so the prefixes of
        // the other types stay as they were.
        for (const ObjectType type : {ObjectType::Customer, ObjectType::Vendor})
            prefixes.setCustomID(QStringLiteral("MGPTA2026"), type);
        campaign()->setCustomIDs(&prefixes);
        const QString district = QStringLiteral(" of the Maple Grove Elementary School District");
        // ActivityFilter::All counts the inactive ones too, so whichever customer is preset has a
        // long name.
        for (unsigned int i = 0; i < campaign()->getNumberOfCustomers(ActivityFilter::All); ++i)
            campaign()->getCustomer(i, TypeID::ByPosition)->setName(QStringLiteral("Wolfeschlegelsteinhausen") + district);
        for (unsigned int i = 0; i < campaign()->getNumberOfVendors(ActivityFilter::All); ++i)
            campaign()->getVendor(i, TypeID::ByPosition)->setName(QStringLiteral("Nguyen-Abernathy") + district);
        frmOrder dialog(second ? OrderTraits::second() : OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        // The form's own minimum wins over a smaller width: the 1 of the data ends up as
        // minimumSizeHint().width(), and 1000 holds only if the form can be that narrow.
        if (width > 0)
            dialog.resize(std::max(width, dialog.minimumSizeHint().width()), dialog.height());
        KelvorTest::settle();
        for (const char *name : {"lblCustomer", "lblVendor"}) {
            const auto *label = named<ElidedLabel>(&dialog, name);
            const QString whole = label->text();
            // The code runs from the last opening bracket to the end, so a bracket inside a name
            // would not mislead it.
            const QString code = whole.mid(whole.lastIndexOf(QLatin1Char('(')));
            const QString shown = label->shownText();
            // The label may shorten the middle of its text, but the whole code has to be at the
            // end and the first eight characters at the start.
            QVERIFY2(shown.endsWith(code), qPrintable(shown));
            QVERIFY2(shown.startsWith(whole.left(8)), qPrintable(shown));
        }
        // Only at the opening size is everything in the dialog required to be readable; at a given
        // width names may be cut.
        if (width == 0) {
            const QStringList faults = KelvorTest::illegible(dialog);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
    }

    void aLineOfALongNameIsAskedWithinTheScreen_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("filter");
        // Two font sizes and three kinds of line make six rows.
        for (const int points : {10, 14}) {
            QTest::addRow("a PLU at %d points", points) << points << QString::fromLatin1(kPLUs);
            QTest::addRow("a product at %d points", points) << points << QString::fromLatin1(kProducts);
            QTest::addRow("a service at %d points", points) << points << QString::fromLatin1(kServices);
        }
    }

    /** A line of a very long name, added as a person adds it: the dialog asking its
     *  quantity opens within the screen, the name wrapped, every line of it whole. */
    void aLineOfALongNameIsAskedWithinTheScreen()
    {
        QFETCH(int, points);
        QFETCH(QString, filter);
        gui().startWithFontSize(points);
        const QString district = QStringLiteral(" baked by the volunteers of the Maple Grove Elementary School District "
                                                "Parent-Teacher Association for the Spring Bake Sale");
        for (CampaignObject *sold : std::initializer_list<CampaignObject *>{shop->coffee, shop->flour, shop->setup})
            sold->setName(sold->getName() + district);
        // Shows that the editor really opened. The checks inside the handler would otherwise pass
        // unnoticed by never running. The handler refers to locals of this function, so it must
        // not run after the function ends.
        bool asked = false;
        gui().prompt().onDialog<frmItemModif>([&asked, &district](frmItemModif &p_editor) {
            asked = true;
            // The window's frame and the wrapped height mean something only once the window is on
            // the screen.
            QVERIFY(QTest::qWaitForWindowExposed(&p_editor));
            const QRect screen = p_editor.screen()->availableGeometry();
            QVERIFY2(p_editor.frameGeometry().width() <= screen.width(),
                     qPrintable(QStringLiteral("%1 pixels wide on a screen of %2").arg(p_editor.frameGeometry().width()).arg(screen.width())));
            const auto *name = named<QLabel>(&p_editor, "lblName");
            QVERIFY2(name->text().endsWith(district), qPrintable(name->text()));
            // A wrapped label needs more height the narrower it is; the check is repeated until
            // the layout has given it what heightForWidth asks for its present width.
            QTRY_VERIFY(name->height() >= name->heightForWidth(name->width()));
            // Being narrower than both hints would cut a word even with the text wrapped.
            QVERIFY(name->width() >= std::min(name->sizeHint().width(), name->minimumSizeHint().width()));
            // The editor has to be closed here, or adding the line would never return.
            QVERIFY(DialogDriver(p_editor).ok());
        });
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        // The text that leaves a single row in the chosen filter, so that Return adds it.
        const QString first = filter == QLatin1String(kPLUs) ? QStringLiteral("coffee")
                              : filter == QLatin1String(kProducts) ? QStringLiteral("flour")
                                                                   : QStringLiteral("setup");
        // The bytes made by toLatin1() last until the end of this statement, long enough for the
        // call; a pointer to them kept in a variable would dangle.
        addBy(dialog, filter.toLatin1().constData(), first);
        QVERIFY(asked);
        QCOMPARE(lines(dialog)->rowCount(), 1);
    }

    void aLineOfALongNameTakesTheWidthTheCatalogueLeaves_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("first");
        // Sizes at which the screen holds the catalogue's names and the line's whole.
        for (const int points : {8, 10}) {
            // The text to type is part of the row here, so the test needs no choice of its own.
            QTest::addRow("a PLU at %d points", points) << points << QString::fromLatin1(kPLUs) << QStringLiteral("coffee");
            QTest::addRow("a service at %d points", points) << points << QString::fromLatin1(kServices) << QStringLiteral("setup");
        }
    }

    /** A line of a long name, added once the dialog is open: its name takes the width the
     *  catalogue beside it has beyond what the catalogue's own list needs, or the window
     *  widens within the screen; it is not cut while either has width to give. The
     *  splitter shared its width out once, as the dialog opened. */
    void aLineOfALongNameTakesTheWidthTheCatalogueLeaves()
    {
        QFETCH(int, points);
        QFETCH(QString, filter);
        QFETCH(QString, first);
        gui().startWithFontSize(points);
        const QString district = QStringLiteral(" of the Maple Grove Elementary School District");
        // The names grow before the dialog opens, as it reads its catalogue then.
        for (CampaignObject *sold : std::initializer_list<CampaignObject *>{shop->coffee, shop->setup})
            sold->setName(sold->getName() + district);
        // Accepts the editor as it opens, with the quantity it proposes.
        gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_editor) { QVERIFY(DialogDriver(p_editor).ok()); });
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        addBy(dialog, filter.toLatin1().constData(), first);
        QCOMPARE(lines(dialog)->rowCount(), 1);
        // Lets the layouts settle first, since the width is shared out again only after the line
        // has come in.
        KelvorTest::settle();

        QTableWidget *table = lines(dialog);
        const QString name = table->item(0, 1)->text();
        // The table's text is the whole name; shortening happens in the drawing, so the width has
        // to be measured separately.
        QVERIFY(name.endsWith(district));
        // As the list measures a cell: its text, the cell's margins and the grid line.
        const int needed = static_cast<QAbstractItemView *>(table)->sizeHintForIndex(table->model()->index(0, 1)).width() + 1;
        const QRect screen = dialog.screen()->availableGeometry();
        // Tried repeatedly, as the column may get its width in a later event. The message gives
        // both widths, the window's and the screen's, to tell a full screen from a width left
        // unused.
        QTRY_VERIFY2(table->columnWidth(1) >= needed,
                 qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3, in a window %4 wide on a screen of %5")
                                .arg(name).arg(needed).arg(table->columnWidth(1)).arg(dialog.frameGeometry().width()).arg(screen.width())));
        // The window may widen for the name, but not beyond the screen.
        QVERIFY(dialog.frameGeometry().width() <= screen.width());
    }

    void screenshot()
    {
        // Waits in the queue until the staff discount asks for its password, the first question of
        // this test; the lines before it ask none.
        gui().prompt().answer(QStringLiteral("secret"));
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        // A fixed size, so that the picture does not depend on what the dialog would choose.
        dialog.resize(1000, 700);
        QVERIFY(gui().show(dialog));
        addBy(dialog, kPLUs, QStringLiteral("coffee"));
        addBy(dialog, kProducts, QStringLiteral("flour"));
        addBy(dialog, kServices, QStringLiteral("setup"));
        addBy(dialog, kDiscounts, QStringLiteral("staff"));
        // Makes sure the password was accepted, or the picture would show an order without its
        // discount.
        QVERIFY(dialog.workingOrder()->hasDiscount());
        // The labels' new sizes are laid out as the window's events run (a layout that
        // grows asks its parent's in an event of its own).
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
        QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("entry/order")));
    }
};

// Registers the class with the test program. The .moc file included at the end is needed because a
// class with Q_OBJECT is defined in a .cpp file, and it has to come after the class.
KELVOR_TEST(TestOrderDialog)

} // namespace OrderDialogTests
#include "tst_orderdialog.moc"
