/*
 * Drives the delivery dialog through its named widgets and compares what it shows and what the
 * campaign holds afterwards. Each test function starts from the shop the base class builds; its
 * line editor handler types the next entry of `quantities` and presses OK. Answers and dialog
 * handlers must be queued before the click that needs them, because the question comes up inside
 * that click. A true ok() or cancel() means the button was pressed, not that the dialog closed, so
 * accepted(), rejected() or isVisible() is checked as well. Both series use one dialog class and
 * differ in the traits passed in.
 */
#include "entry/deliverytraits.h"
#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"

#include "foundation/amountedit.h"
#include "foundation/kelvordialog.h"
#include "foundation/settingkeys.h"

#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/deliveryitem.h"
#include "support/campaigntestaccess.h"
#include "gui/entry/entrytestcase.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/reopenablecampaign.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

namespace DeliveryDialogTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::EntryShop;
using KelvorTest::named;

namespace {

/** The lines as a test reads them: "<product id> <quantity> @<unit amount>", and "*" when
 *  the price is overridden. */
QStringList linesOf(const AbstractDelivery &p_delivery)
{
    // The doubles are written without trailing zeros, so a line of product 100 with quantity 4 at
    // 0.80 reads "100 4 @0.8". An expected text without "*" therefore also checks that the price
    // is not overridden.
    QStringList texts;
    for (uint i = 0; i < p_delivery.getNumberOfItems(); ++i) {
        const DeliveryItem *line = p_delivery.getItem(i);
        texts << QStringLiteral("%1 %2 @%3%4")
                     .arg(line->getProductId())
                     .arg(line->getQuantity().toDouble())
                     .arg(line->getUnitAmount().toDouble())
                     .arg(line->priceIsOverrided() ? "*" : "");
    }
    return texts;
}

} // namespace

/** The delivery dialog of both series. */
class TestDeliveryDialog : public KelvorTest::EntryTestCase
{
    Q_OBJECT

private:
    // This overload hides the base's three-argument addBy, hence the qualified call. The delivery
    // dialog has one filter field, so its name is fixed here.
    static void addBy(QWidget &p_dialog, const QString &p_text) { EntryTestCase::addBy(p_dialog, "txtFilter", p_text); }

    // Removes one row of the lines table. The dialog passed must really be a QDialog, since the
    // cast below is unchecked. Rows move up afterwards, so removing row 0 twice takes the first
    // two lines. A failed QVERIFY leaves this helper, not the calling test.
    static void removeRow(QWidget &p_dialog, int p_row, KelvorTest::ScriptedPrompt &p_prompt)
    {
        named<QTableWidget>(&p_dialog, "tableItems")->setCurrentCell(p_row, 0);
        // Queued before the click, because the click does not return until the question about the
        // removal has been answered.
        p_prompt.answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(static_cast<QDialog &>(p_dialog)).click("btnDelete"));
    }

private Q_SLOTS:
    // A new delivery with two lines, then the same delivery with its first line removed and
    // one added: what is stored, and what comes back after the campaign is opened again.
    void storing_data() { KelvorTest::ReopenableCampaign::addEngineRows(); }

    // Runs once for each engine row. The header fields are set once, in the first dialog, and
    // compared four times: after each of the two edits, before and after a reopening. The second
    // edit must therefore leave them alone.
    void storing()
    {
        QFETCH(QString, engine);
        KelvorTest::ReopenableCampaign stored(engine);
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        // Replaces the shop that prepare() made in memory. The campaign moves into the shop, which
        // is where reopen() takes it from later on.
        makeShop(stored.take());
        // Set before the dialog is built, since the status field is expected to open on Non
        // Delivered and nothing below picks a status by hand.
        SettingKeys::DefaultDeliveryStatus.setValue(1u);
        // Answers the note window opened by btnNote further down. The text typed here is expected
        // back from getInformations().
        gui().prompt().onDialog<KELVORDialog>([](KELVORDialog &p_note) {
            named<QTextEdit>(&p_note, "txtNote")->setPlainText(QStringLiteral("By the back door"));
            QVERIFY(DialogDriver(p_note).ok());
        });
        // Read before the dialog opens: the title, the answer and the stored record must all carry
        // this number.
        const quint32 id = campaign()->getNextObjectId(ObjectType::Delivery);
        const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
        {
            // The dialog holds on to the campaign it was given, so this block ends its life before
            // that campaign is handed over for reopening.
            auto dialog = frmDelivery::forSupplier(DeliveryTraits::first(), campaign(), shop->mills->getId());
            QVERIFY(gui().show(*dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Delivery # %1").arg(id));
            QCOMPARE(named<QLabel>(dialog.get(), "lblSupplier")->text(), QStringLiteral("Mills"));
            QCOMPARE(named<QComboBox>(dialog.get(), "cboStatus")->currentText(), QStringLiteral("Non Delivered"));
            QCOMPARE(named<QComboBox>(dialog.get(), "cboPaid")->currentText(), QStringLiteral("Paid"));
            // OK without lines is pressed and refused. The same dialog is then filled in and
            // stored, which shows that a refusal leaves it usable.
            QVERIFY(DialogDriver(*dialog).ok());
            QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("You need to enter at least one item."));
            // One entry is used up by each line editor that opens, so flour gets 4 and salt gets
            // 6. The list must be filled before the lines are added.
            quantities = {QStringLiteral("4"), QStringLiteral("6")};
            addBy(*dialog, QStringLiteral("flour"));
            addBy(*dialog, QStringLiteral("salt"));
            named<QDateTimeEdit>(dialog.get(), "dtDate")->setDateTime(when);
            named<QLineEdit>(dialog.get(), "txtLocation")->setText(QStringLiteral("Dock"));
            // Index 1 is the choice other than the preselected "Paid"; the record is expected to
            // be unpaid.
            named<QComboBox>(dialog.get(), "cboPaid")->setCurrentIndex(1);
            named<AmountEdit>(dialog.get(), "spinExtraCosts")->setText(QStringLiteral("4.50"));
            QVERIFY(DialogDriver(*dialog).click("btnNote"));
            QVERIFY(DialogDriver(*dialog).ok());
            QVERIFY(DialogDriver(*dialog).accepted());
            QCOMPARE(dialog->answer().value(QStringLiteral("id")).toUInt(), id);
        }
        const QStringList first{"100 4 @0.8", "101 6 @0.3"};
        // Looks the delivery up by id on each call and reads `shop` by reference, so it can be
        // used again once the campaign has been replaced. It needs shop->mills to belong to the
        // current campaign.
        auto check = [&](const QStringList &p_lines) {
            const Delivery *delivery = campaign()->getDelivery(id, TypeID::ById);
            QVERIFY(delivery);
            QCOMPARE(linesOf(*delivery), p_lines);
            QCOMPARE(delivery->getSupplierId(), shop->mills->getId());
            QCOMPARE(QDateTime(delivery->getDate(), delivery->getTime()), when);
            QCOMPARE(delivery->getLocation(), QStringLiteral("Dock"));
            QCOMPARE(delivery->getStatus(), DeliveryStatus::NonDelivered);
            QVERIFY(!delivery->isPaid());
            QCOMPARE(delivery->getExtraCosts(), Amount(4.50));
            QCOMPARE(delivery->getInformations(), QStringLiteral("By the back door"));
        };
        check(first);
        // The id is kept because shop->mills points into the campaign that is about to be given
        // up. The supplier is fetched again afterwards; the product for the third line is likewise
        // looked up by id instead of through shop->flour.
        const quint32 millsId = shop->mills->getId();
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        shop->mills = campaign()->getSupplier(millsId, TypeID::ById);
        check(first);

        // Three lines, the first removed and one added: old 2, old 3, new.
        auto *delivery = campaign()->getDelivery(id, TypeID::ById);
        // The third line goes straight into the record, without the dialog or the line editor. It
        // is saved before the dialog opens so that the dialog loads all three lines.
        delivery->addItem(campaign()->getProduct(100, TypeID::ById), Quantity(7));
        delivery->save();
        {
            frmDelivery dialog(DeliveryTraits::first(), campaign(), id);
            QVERIFY(gui().show(dialog));
            QCOMPARE(named<QTableWidget>(&dialog, "tableItems")->rowCount(), 3);
            // Takes out "100 4 @0.8", which leaves salt 6 and flour 7 in their old order.
            removeRow(dialog, 0, gui().prompt());
            quantities = {QStringLiteral("2")};
            addBy(dialog, QStringLiteral("salt"));
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        // The new salt line stays a line of its own behind the old ones: 6 and 2 are not merged
        // into 8.
        const QStringList second{"101 6 @0.3", "100 7 @0.8", "101 2 @0.3"};
        check(second);
        // Opening the campaign again shows that the removed line is gone from the storage too, and
        // that the order of the lines was stored with them.
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        shop->mills = campaign()->getSupplier(millsId, TypeID::ById);
        check(second);
    }

    // Without lines nothing is stored; Cancel leaves the stored delivery as it was.
    void refusedAndCancelled()
    {
        // The record's bytes are the reference, so a change to any streamed field shows up, not
        // just one to the lines.
        const QByteArray before = KelvorTest::streamRecord(*shop->stock);
        frmDelivery dialog(DeliveryTraits::first(), campaign(), shop->stock->getId());
        QVERIFY(gui().show(dialog));
        // The stored delivery has two lines. Row 0 is removed twice because the second line moves
        // up into its place.
        removeRow(dialog, 0, gui().prompt());
        removeRow(dialog, 0, gui().prompt());
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("You need to enter at least one item."));
        // The removals have so far touched the dialog alone; the record still has its lines.
        QCOMPARE(KelvorTest::streamRecord(*shop->stock), before);
        quantities = {QStringLiteral("9")};
        addBy(dialog, QStringLiteral("flour"));
        named<QLineEdit>(&dialog, "txtLocation")->setText(QStringLiteral("Elsewhere"));
        // The lines entered are lost only after a Yes.
        gui().prompt().answer(QMessageBox::No);
        // The press itself succeeds although the No keeps the dialog open. Hence the separate look
        // at isVisible().
        QVERIFY(DialogDriver(dialog).cancel());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("The lines entered will be lost. Do you want to close without saving ?"));
        gui().prompt().answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(dialog).cancel());
        QVERIFY(DialogDriver(dialog).rejected());
        // Neither the removed lines, the new flour line nor the changed location has reached the
        // record.
        QCOMPARE(KelvorTest::streamRecord(*shop->stock), before);
    }

    // The keys of the products list: Escape in a filter holding text only empties it;
    // Return on a row adds that product; Escape with a line entered asks before losing it.
    void keys()
    {
        auto dialog = frmDelivery::forSupplier(DeliveryTraits::first(), campaign(), shop->mills->getId());
        QVERIFY(gui().show(*dialog));
        auto *filter = named<QLineEdit>(dialog.get(), "txtFilter");
        auto *list = named<QTableView>(dialog.get(), "tableProducts");
        // "sa" matches Salt but not Flour, so one of the two products stays listed.
        QTest::keyClicks(filter, QStringLiteral("sa"));
        QCOMPARE(list->model()->rowCount(), 1);
        QTest::keyClick(filter, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(filter->text(), QString());
        QCOMPARE(list->model()->rowCount(), 2);

        // Searched after the filter was emptied, because an index found in the filtered list would
        // not hold for the full one. Column 1 holds the name.
        const QModelIndex salt =
            list->model()->match(list->model()->index(0, 1), Qt::DisplayRole, QStringLiteral("Salt")).value(0);
        QVERIFY(salt.isValid());
        // The click makes the row current and gives the list the focus; the Return that follows
        // acts on that row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(salt).center());
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(named<QTableWidget>(dialog.get(), "tableItems")->rowCount(), 1);
        QCOMPARE(named<QTableWidget>(dialog.get(), "tableItems")->item(0, 1)->text(), QStringLiteral("Salt"));

        // The filter is empty by now, so this Escape goes past it and tries to close the dialog.
        gui().prompt().answer(QMessageBox::No);
        QTest::keyClick(filter, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("The lines entered will be lost. Do you want to close without saving ?"));
        // Zero means that the queued No was used, so the question really was asked.
        QCOMPARE(gui().prompt().unanswered(), 0);
    }

    // Lines made for a caller carry no price override and show after a reload; the labels
    // are the core's sums, the extra costs counting in the total only.
    void linesAndCosts()
    {
        // Changed before the line is made, since a line takes its unit amount from the product:
        // salt is then expected at 0.35 instead of 0.3.
        shop->salt->setBasePrice(Amount(0.35));
        auto dialog = frmDelivery::forSupplier(DeliveryTraits::first(), campaign(), shop->mills->getId());
        QVERIFY(gui().show(*dialog));
        dialog->addProductItem(shop->flour, Quantity(2.5));
        dialog->addProductItem(shop->salt, Quantity(3));
        auto *lines = named<QTableWidget>(dialog.get(), "tableItems");
        // addProductItem() does not fill the table. The rows appear with reloadItems(), so a
        // caller can add several lines and redraw once.
        QCOMPARE(lines->rowCount(), 0);
        dialog->reloadItems();
        QCOMPARE(lines->rowCount(), 2);
        QCOMPARE(lines->item(0, 3)->text(), QStringLiteral("2.500 kg"));
        named<AmountEdit>(dialog.get(), "spinExtraCosts")->setText(QStringLiteral("1.25"));
        // Flour 2.5 x 0.80 = 2.00 and salt 3 x 0.35 = 1.05 make 3.05. The extra 1.25 brings the
        // total to 4.30.
        QCOMPARE(named<QLabel>(dialog.get(), "lblCostsWithoutExtras")->text(), money(Amount(3.05)));
        QCOMPARE(named<QLabel>(dialog.get(), "lblTotalCosts")->text(), money(Amount(4.30)));
        QCOMPARE(named<QLabel>(dialog.get(), "lblNumItems")->text(), QStringLiteral("2"));
        // This is the sum of the quantities, 2.5 + 3, whereas the label before it counts the
        // lines.
        QCOMPARE(named<QLabel>(dialog.get(), "lblNumProducts")->text(), QStringLiteral("5.5"));
        QVERIFY(DialogDriver(*dialog).ok());
        const AbstractDelivery *stored = campaign()->getDelivery(dialog->answer().value(QStringLiteral("id")).toUInt(),
                                                                 TypeID::ById);
        QVERIFY(stored);
        QCOMPARE(linesOf(*stored), (QStringList{"100 2.5 @0.8", "101 3 @0.35"}));
        QCOMPARE(stored->getAmount(), Amount(4.30));
    }

    // The second series: no status or paid field; OK stores Non Delivered, a new one
    // unpaid, an existing one with its paid state.
    void secondSeries_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("paid");
        QTest::newRow("new") << false << false;
        QTest::newRow("existing, paid") << true << true;
        QTest::newRow("existing, not paid") << true << false;
    }

    void secondSeries()
    {
        QFETCH(bool, existing);
        QFETCH(bool, paid);
        // The id a new delivery will get. An existing one overwrites it below, so the title and
        // the lookup use one variable in both cases.
        quint32 id = campaign()->getNextObjectId(ObjectType::Delivery2);
        std::unique_ptr<frmDelivery> dialog;
        if (existing) {
            Delivery2 *delivery = campaign()->addDelivery2(shop->mills);
            QVERIFY(delivery);
            // Starts from another status than the expected one, so the check for Non Delivered
            // fails if OK leaves the status untouched.
            delivery->setStatus(DeliveryStatus::Delivered);
            delivery->setIsPaid(paid);
            // One line is needed, because OK refuses a delivery without any.
            delivery->addItem(shop->salt, Quantity(1));
            id = delivery->getId();
            dialog = std::make_unique<frmDelivery>(DeliveryTraits::second(), campaign(), id);
        } else {
            dialog = frmDelivery::forSupplier(DeliveryTraits::second(), campaign(), shop->mills->getId());
            addBy(*dialog, QStringLiteral("flour"));
        }
        QVERIFY(gui().show(*dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Delivery2 # %1").arg(id));
        // findChild() returns null for a widget that does not exist, which is the expected result
        // here.
        QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("cboStatus")));
        QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("cboPaid")));
        QVERIFY(DialogDriver(*dialog).ok());
        QVERIFY(DialogDriver(*dialog).accepted());
        const Delivery2 *stored = campaign()->getDelivery2(id, TypeID::ById);
        QVERIFY(stored);
        QCOMPARE(stored->getStatus(), DeliveryStatus::NonDelivered);
        QCOMPARE(stored->isPaid(), existing && paid);
        QCOMPARE(stored->getNumberOfItems(), 1u);
        // Counts the first series, which holds just the shop's own delivery. Storing in the second
        // series must not add to it.
        QCOMPARE(campaign()->getNumberOfDeliveries(), 1u);
    }

    // A delivery whose supplier, product and unit are gone opens with empty places and
    // keeps its lines.
    void goneReferences()
    {
        // Salt gets a unit of its own so that this unit can be taken away while the product stays.
        Unit *box = campaign()->addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each);
        QVERIFY(box);
        shop->salt->setUnit(box);
        Delivery *delivery = campaign()->addDelivery(shop->mills);
        QVERIFY(delivery);
        delivery->addItem(shop->flour, Quantity(1));
        delivery->addItem(shop->salt, Quantity(2));
        QVERIFY(CampaignTestAccess::take(*campaign(), ObjectType::Unit, box->getInternalId()));
        QVERIFY(CampaignTestAccess::take(*campaign(), ObjectType::Product, shop->flour->getInternalId()));
        QVERIFY(CampaignTestAccess::take(*campaign(), ObjectType::Supplier, shop->mills->getInternalId()));
        // Taken after the removals, so that the difference found at the end comes from OK and not
        // from them.
        const QByteArray before = KelvorTest::streamRecord(*delivery);
        frmDelivery dialog(DeliveryTraits::first(), campaign(), delivery->getId());
        QVERIFY(gui().show(dialog));
        QCOMPARE(named<QLabel>(&dialog, "lblSupplier")->text(), QString());
        auto *lines = named<QTableWidget>(&dialog, "tableItems");
        QCOMPARE(lines->rowCount(), 2);
        // Flour is gone, so its name is blank while its row stays. Salt keeps its name and has
        // lost its unit, so its quantity is shown without one.
        QCOMPARE(lines->item(0, 1)->text(), QString());
        QCOMPARE(lines->item(1, 1)->text(), QStringLiteral("Salt"));
        QCOMPARE(lines->item(1, 3)->text(), Quantity(2).toString());
        named<QLineEdit>(&dialog, "txtLocation")->setText(QStringLiteral("Yard"));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        // Storing must keep the flour line too, although its product can no longer be looked up.
        QCOMPARE(delivery->getNumberOfItems(), 2u);
        QCOMPARE(delivery->getLocation(), QStringLiteral("Yard"));
        QVERIFY(KelvorTest::streamRecord(*delivery) != before);
    }

    // The delivery is fetched again on OK: gone, nothing is written.
    void aRemovedDeliveryIsNotWritten()
    {
        frmDelivery dialog(DeliveryTraits::first(), campaign(), shop->stock->getId());
        QVERIFY(gui().show(dialog));
        // Removed while the dialog is open. The dialog must notice this on OK from the id it was
        // given; shop->stock is not used after this line.
        QVERIFY(campaign()->removeDelivery(shop->stock->getId(), TypeID::ById));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("This delivery no longer exists in the campaign."));
        // The shop had this one delivery. Zero shows that OK did not create it again.
        QCOMPARE(campaign()->getNumberOfDeliveries(), 0u);
    }

    // Takes a picture of the stored delivery at a fixed window size; the contents of the picture
    // are not compared here.
    void screenshot()
    {
        frmDelivery dialog(DeliveryTraits::first(), campaign(), shop->stock->getId());
        dialog.resize(1000, 650);
        QVERIFY(gui().show(dialog));
        // Handling one event can post others, such as layout and paint requests, so a few rounds
        // let the window settle before it is captured.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
        QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("entry/delivery")));
    }
};

// The test class is declared in a .cpp file, so the moc output included at the end is what
// supplies its slots and meta-object.
KELVOR_TEST(TestDeliveryDialog, mariadb)

} // namespace DeliveryDialogTests
#include "tst_deliverydialog.moc"
