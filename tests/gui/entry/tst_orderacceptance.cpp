/*
 * Works the order dialog as a person would and checks what OK leads to: which orders are refused
 * and by which check, what the campaign then holds, and which windows follow. The tests fill a
 * frmOrder, read it as texts with linesOf() and totalsShown(), press OK and compare with the order
 * fetched by its id. Those that run on several storages compare again after ReopenableCampaign has
 * closed and opened the campaign, so the data must really have been written. Answers and handlers
 * for modal windows are queued before the click that raises them, because that click returns only
 * after they are done.
 */
#include "catalogue/frmclosecurrentperiod.h"
#include "catalogue/frmenterinventory.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "entry/ordertraits.h"

#include "foundation/amountedit.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "shell/launchtable.h"

#include "people/customer.h"
#include "people/customercat.h"
#include "people/order.h"
#include "people/vendor.h"
#include "network/networkcampaignclient.h"
#include "support/campaignserver.h"
#include "support/olderserverfront.h"
#include "support/campaigntestaccess.h"
#include "support/reopenablecampaign.h"
#include "gui/entry/entrytestcase.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace OrderAcceptanceTests {

using namespace KELVOR;
using KelvorTest::ReopenableCampaign;
using KelvorTest::DialogDriver;
using KelvorTest::EntryShop;
using KelvorTest::named;

namespace {

/** The lines as a test reads them: "<PLU, service or product id> <quantity> @<unit amount>". */
QStringList linesOf(const AbstractOrder &p_order)
{
    QStringList texts;
    for (uint i = 0; i < p_order.getNumberOfItems(); ++i) {
        const OrderItem *line = p_order.itemAt(i);
        // A line refers to one kind of article and the ids of the other two are 0, so the sum is
        // the id that is set.
        const uint id = line->getPLUId() + line->getServiceId() + line->getProductId();
        // The letter is needed because the kinds number their articles separately: "P100 2 @2.5",
        // "R100 3 @1.2" and "S100 1 @10" all carry id 100. What is neither PLU nor service is
        // written as a product, "R".
        texts << QStringLiteral("%1%2 %3 @%4")
                     .arg(line->isPLU() ? "P" : line->isService() ? "S" : "R")
                     .arg(id)
                     .arg(line->getQuantity().toDouble())
                     .arg(line->getUnitAmount().toDouble());
    }
    return texts;
}

/** What the dialog shows of the order's taxes: subtotal, taxes and total, then the taxes
 *  named on each line. */
QStringList totalsShown(frmOrder &p_dialog)
{
    // The tests pick entries by position: 0 is the subtotal, 1 the taxes, 2 the total, and the
    // line in row n stands at 3 + n.
    QStringList shown;
    for (const char *label : {"lblSubtotal", "lblTaxes", "lblTotal"})
        shown << named<QLabel>(&p_dialog, label)->text();
    const auto *lines = named<QTableWidget>(&p_dialog, "tableItems");
    // A row without an item in that column still adds an empty text, so the positions stay in step
    // with the rows.
    for (int row = 0; row < lines->rowCount(); ++row)
        shown << (lines->item(row, 5) ? lines->item(row, 5)->text() : QString());
    return shown;
}

int announced(const QSignalSpy &p_spy, ObjectType p_type)
{
    // Other objects may be added in the same stretch, so the announcements are counted by type,
    // which is the signal's first argument. Each comparison adds 0 or 1.
    int count = 0;
    for (const QList<QVariant> &signal : p_spy)
        count += signal.first().value<ObjectType>() == p_type;
    return count;
}

} // namespace

/** OK in the order dialog: what is stored, checked and opened afterwards. */
class TestOrderAcceptance : public KelvorTest::EntryTestCase
{
    Q_OBJECT

private:
    void prepare() override
    {
        EntryTestCase::prepare();
        // Nothing follows OK unless a test asks for it.
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
    }

    /** Orders of a tea each, delivered today, with those invoice numbers, stored. */
    void addInvoicedOrders(const QList<quint32> &p_invoices, bool p_file)
    {
        // A failed check leaves this helper but not the test that called it;
        // QTest::currentTestFailed() tells the caller.
        for (const quint32 invoice : p_invoices) {
            Order *order = campaign()->addOrder();
            QVERIFY(order);
            order->addItem(shop->tea, 1);
            order->setStatus(DeliveryStatus::Delivered);
            order->setDate(QDate::currentDate());
            order->setFacture(invoice);
            // On a file campaign save() writes nothing and answers false, so its answer counts
            // only on a database. The call is made in both cases.
            QVERIFY(order->save() || p_file);
        }
    }

    /** Closes the current period as "Spring" through its window, as a person does: every
     *  order of the campaign goes into it. */
    void closePeriod(Launcher &p_launcher, QWidget &p_host)
    {
        // The inventory window opens out of this window's OK, so its handler and the four answers
        // are all in place before ok() is called. As the checks run inside handlers and a helper,
        // a failure here does not end the calling test, which has to ask
        // QTest::currentTestFailed() before it goes on.
        gui().prompt().onDialog<frmCloseCurrentPeriod>([this](frmCloseCurrentPeriod &p_dialog) {
            named<QLineEdit>(&p_dialog, "m_name")->setText(QStringLiteral("Spring"));
            gui().prompt().onDialog<frmEnterInventory>([](frmEnterInventory &p_inventory) {
                QVERIFY(DialogDriver(p_inventory).ok());
            });
            // Unpaid orders, the dates, the inventory, done.
            gui().prompt().answer(QMessageBox::Yes).answer(QMessageBox::Yes);
            gui().prompt().answer(QMessageBox::Ok).answer(QMessageBox::Ok);
            QVERIFY(DialogDriver(p_dialog).ok());
            QVERIFY(DialogDriver(p_dialog).accepted());
        });
        QCOMPARE(p_launcher.launch(QString::fromLatin1(LaunchId::CloseCurrentPeriod), campaign(), &p_host),
                 Launcher::Outcome::Opened);
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("The period Spring has been succesfully closed and a new period has been created."));
        // The orders have moved into the closed period and the current one starts empty, so tests
        // that close a period count new orders from 0.
        QCOMPARE(campaign()->getNumberOfOrders(), 0u);
    }

    /** A stored order 100 of Alice sold by Victor: two teas, invoice number p_invoice. */
    Order *storedOrder(quint32 p_id, quint32 p_invoice)
    {
        // The order gets the id p_id instead of the campaign's next one, so a test can name it
        // later. The campaign takes it over by the move; callers check the returned pointer before
        // they go on.
        auto made = shop->order(p_id);
        made->addItem(shop->tea, 2);
        made->setFacture(p_invoice);
        return CampaignTestAccess::place(*campaign(), std::move(made));
    }

private Q_SLOTS:
    // A new order goes in whole, with the container's id, announced once; a modified one
    // keeps its id and holds exactly the working lines; both come back the same after the
    // campaign is closed and opened again.
    void storing_data() { KelvorTest::ReopenableCampaign::addEngineRows(); }

    void storing()
    {
        QFETCH(QString, engine);
        ReopenableCampaign stored(engine);
        // Checked before the campaign is taken, so a storage that could not be set up fails with
        // its own reason.
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        // The shop owns the campaign from here on. Each reopening therefore moves it out of the
        // shop and puts the new one back.
        makeShop(stored.take());
        const uint before = campaign()->getNumberOfOrders();
        // Read before the dialog opens, as the id the new order is expected to get.
        const quint32 expectedId = campaign()->getNextObjectId(ObjectType::Order);
        QSignalSpy added(campaign(), &Campaign::objectAdded);
        // Kept outside the block, because the dialog and its working order are gone by the time
        // the lines are compared. The block ends the dialog before the campaign it works on is
        // closed by reopen().
        QStringList working;
        {
            frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
            QVERIFY(gui().show(dialog));
            // The quantities are used up in the order in which the lines ask for them: the coffee
            // takes 2, the flour 3, and the setup is left at 1, as "S100 1 @10" below shows.
            quantities = {QStringLiteral("2"), QStringLiteral("3")};
            addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
            addBy(dialog, "txtFilterProducts", QStringLiteral("flour"));
            addBy(dialog, "txtFilterServices", QStringLiteral("setup"));
            addBy(dialog, "txtFilterDiscounts", QStringLiteral("ten"));
            named<QSpinBox>(&dialog, "spinFacture")->setValue(0);
            named<QLineEdit>(&dialog, "txtLocation")->setText(QStringLiteral("Fair"));
            named<QLineEdit>(&dialog, "txtAgent")->setText(QStringLiteral("Desk"));
            QVERIFY(dialog.workingOrder()->hasDiscount());
            working = linesOf(*dialog.workingOrder());
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
            // The dialog's answer carries the new order's id, which must be the one the campaign
            // stored it under.
            QCOMPARE(dialog.answer().value(QStringLiteral("id")).toUInt(), expectedId);
        }
        QCOMPARE(campaign()->getNumberOfOrders(), before + 1);
        QCOMPARE(announced(added, ObjectType::Order), 1);
        const QStringList expected{"P100 2 @2.5", "R100 3 @1.2", "S100 1 @10"};
        // Kept as a number, because shop->tenOff points to an object of the campaign that is
        // closed below.
        const quint32 discountId = shop->tenOff->getId();
        QCOMPARE(working, expected);
        // Fetches the order from the campaign it is given, since a pointer from before the
        // reopening no longer holds. An id of 0 stands for no discount.
        auto check = [&](const Campaign &p_campaign, const QStringList &p_lines, bool p_discount) {
            const Order *order = p_campaign.getOrder(expectedId, TypeID::ById);
            QVERIFY(order);
            QCOMPARE(linesOf(*order), p_lines);
            QCOMPARE(order->getCustomerId(), 100u);
            QCOMPARE(order->getVendorId(), 100u);
            QCOMPARE(order->getLocation(), QStringLiteral("Fair"));
            QCOMPARE(order->getInformations(), QStringLiteral("Desk"));
            QCOMPARE(order->getInvoiceId(), 0u);
            QCOMPARE(order->getDiscountId(), p_discount ? discountId : 0u);
        };
        check(*campaign(), expected, true);
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        check(*campaign(), expected, true);

        // Modify: the first line goes, a tea comes; the id stays.
        quantities = {QStringLiteral("4")};
        {
            frmOrder dialog(OrderTraits::first(), campaign(), expectedId);
            QVERIFY(gui().show(dialog));
            // The Delete button works on the current row, here the coffees in row 0.
            named<QTableWidget>(&dialog, "tableItems")->setCurrentCell(0, 0);
            gui().prompt().answer(QMessageBox::Yes);
            QVERIFY(DialogDriver(dialog).click("btnRemoveItem"));
            addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        // The remaining lines keep their order and the tea goes to the end: four of it at 1, from
        // the quantity queued above.
        const QStringList modified{"R100 3 @1.2", "S100 1 @10", "P101 4 @1"};
        QCOMPARE(campaign()->getNumberOfOrders(), before + 1);
        // The discount is expected to be gone: removing a line took it off, and nobody gave it
        // again.
        check(*campaign(), modified, false);
        shop->campaign = stored.reopen(std::move(shop->campaign));
        check(*campaign(), modified, false);
    }

    // One tax rule from the dialog to the stored order: without an invoice number PLU and
    // product lines carry no tax (services do), with one every line does. What the dialog
    // shows is what the order holds right after OK, after the campaign is opened again and
    // in the dialog opened on it, where a removed line prices the others again.
    void taxesShownAreStored_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("invoice");
        QTest::addColumn<double>("taxes"); // 2 coffees, 3 kg of flour, 1 hour of setup
        QTest::addColumn<double>("taxesLeft"); // once the setup is removed
        // The setup is taxed 2.00 with or without a number. The coffees and the flour add 2.095
        // only with one, which makes 2.00 + 2.095 = 4.095. Without the setup that leaves 2.095
        // with the number and 0 without.
        for (const char *engine : {"file", "sqlite", "mariadb"}) {
            const QString name = QString::fromLatin1(engine);
            QTest::addRow("%s: no invoice number", engine) << name << 0 << 2.00 << 0.0;
            QTest::addRow("%s: invoice 7", engine) << name << 7 << 4.095 << 2.095;
        }
    }

    void taxesShownAreStored()
    {
        QFETCH(QString, engine);
        QFETCH(int, invoice);
        QFETCH(double, taxes);
        QFETCH(double, taxesLeft);
        ReopenableCampaign stored(engine);
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        makeShop(stored.take());
        const quint32 id = campaign()->getNextObjectId(ObjectType::Order);
        QStringList shown;
        {
            frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
            QVERIFY(gui().show(dialog));
            // Set before the first line goes in, because the field is locked while the order has
            // lines.
            named<QSpinBox>(&dialog, "spinFacture")->setValue(invoice);
            quantities = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
            addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
            addBy(dialog, "txtFilterProducts", QStringLiteral("flour"));
            addBy(dialog, "txtFilterServices", QStringLiteral("setup"));
            shown = totalsShown(dialog);
            QCOMPARE(shown.at(1), money(Amount(taxes)));
            // A line without taxes names none.
            QCOMPARE(shown.at(3).isEmpty(), invoice == 0);
            // Position 5 is the third line, the setup: a service names its tax even without an
            // invoice number.
            QVERIFY(!shown.at(5).isEmpty());
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        // Looks the order up on each call, so it also works on the reopened campaign. A missing
        // order gives an empty list and fails the comparison instead of being read through null.
        const auto storedTotals = [this, id]() {
            const Order *order = campaign()->getOrder(id, TypeID::ById);
            return order ? QStringList{money(order->getAmountBeforeDiscount()), money(order->getTotalTaxes()),
                                       money(order->getAmountWithTaxes())}
                         : QStringList();
        };
        // The first three texts are the totals; the tax names of the lines that follow them are
        // left out.
        QCOMPARE(storedTotals(), shown.mid(0, 3));
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        QCOMPARE(storedTotals(), shown.mid(0, 3));
        {
            frmOrder dialog(OrderTraits::first(), campaign(), id);
            QVERIFY(gui().show(dialog));
            // Opening the stored order must show the same totals and the same tax names per line
            // as when it was entered.
            QCOMPARE(totalsShown(dialog), shown);
            // Row 2 is the setup, the one line that is taxed in both cases.
            named<QTableWidget>(&dialog, "tableItems")->setCurrentCell(2, 0);
            gui().prompt().answer(QMessageBox::Yes);
            QVERIFY(DialogDriver(dialog).click("btnRemoveItem"));
            QCOMPARE(totalsShown(dialog).at(1), money(Amount(taxesLeft)));
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        // Reopened once more, so the change to a stored order is checked on the storage as well,
        // not just its first writing.
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        QCOMPARE(storedTotals().at(1), money(Amount(taxesLeft)));
    }

    // Invoice numbers: 0 is no number and may be shared; a number another order has is
    // refused; an order keeps its own.
    void invoiceNumbers_data()
    {
        // The rows build on three orders the test places: 100 with number 41, 101 with 40 and 102
        // with 0. The automatic number is the highest plus one, 41 + 1 = 42. For a refused new
        // order "kept" is not read, as there is no order to look at.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("typed"); // -1: the automatic number
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<quint32>("kept");
        QTest::newRow("new: 0 although others have 0") << false << 0 << true << 0u;
        QTest::newRow("new: another order's number") << false << 41 << false << 0u;
        QTest::newRow("new: the automatic number") << false << -1 << true << 42u;
        QTest::newRow("stored: its own number") << true << 41 << true << 41u;
        QTest::newRow("stored: 0") << true << 0 << true << 0u;
        QTest::newRow("stored: another order's number") << true << 40 << false << 41u;
    }

    void invoiceNumbers()
    {
        QFETCH(bool, stored);
        QFETCH(int, typed);
        QFETCH(bool, accepted);
        QFETCH(quint32, kept);
        QVERIFY(storedOrder(100, 41));
        QVERIFY(storedOrder(101, 40));
        QVERIFY(storedOrder(102, 0));
        // For a new order this is the id it would get, so the test can also check that nothing is
        // stored under it.
        const quint32 id = stored ? 100 : campaign()->getNextObjectId(ObjectType::Order);
        // No id opens a new order, an id opens the stored one.
        frmOrder dialog(OrderTraits::first(), campaign(), stored ? std::optional<quint32>(100) : std::nullopt);
        QVERIFY(gui().show(dialog));
        if (stored) {
            // The number is free to change once the order has no line.
            named<QTableWidget>(&dialog, "tableItems")->setCurrentCell(0, 0);
            gui().prompt().answer(QMessageBox::Yes);
            QVERIFY(DialogDriver(dialog).click("btnRemoveItem"));
        }
        if (typed < 0)
            QVERIFY(DialogDriver(dialog).click("btnAutoFacture"));
        else
            named<QSpinBox>(&dialog, "spinFacture")->setValue(typed);
        // Gives the order a line, since OK refuses one without; the stored order has just lost its
        // own.
        addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
        // ok() tells that the button could be pressed; whether the dialog took the order and
        // closed is what accepted() tells.
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(DialogDriver(dialog).accepted(), accepted);
        const Order *order = campaign()->getOrder(id, TypeID::ById);
        if (!accepted) {
            QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Invoice number %1 already existed.").arg(typed));
            QCOMPARE(gui().prompt().asked.last().title, dialog.windowTitle());
            QVERIFY(dialog.workingOrder());
        }
        // A stored order is looked at after a refusal too: typing 40, which order 101 has, must
        // leave it with its 41.
        if (stored || accepted) {
            QVERIFY(order);
            QCOMPARE(order->getInvoiceId(), kept);
        } else {
            QVERIFY(!order);
        }
    }

    // Closing a period keeps its orders and their invoice numbers: a new order is proposed
    // the number after the highest the campaign ever gave, and refused one the closed period
    // holds, on every storage, also once the campaign is opened again.
    void invoiceNumbersGoOnAfterAClosedPeriod_data() { KelvorTest::ReopenableCampaign::addEngineRows(); }

    void invoiceNumbersGoOnAfterAClosedPeriod()
    {
        QFETCH(QString, engine);
        ReopenableCampaign stored(engine);
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        makeShop(stored.take());
        // The highest number, 9, is not the last one given. A proposal made from the latest order
        // would be 2 + 1 = 3 instead of the expected 10.
        addInvoicedOrders({5u, 9u, 0u, 2u}, engine == QLatin1String("file"));
        QCOMPARE(campaign()->getNumberOfOrdersFacture(), 9u);

        // The host is declared before the launcher that points to it, so it is destroyed after it.
        QWidget host;
        Launcher launcher(launchTable(), &host);
        registerAreaWindows(launcher);
        closePeriod(launcher, host);
        // A failed check inside closePeriod() only left that helper, so the test stops here by
        // itself.
        if (QTest::currentTestFailed())
            return;

        // A new order as the orders page opens it: Invoice No. proposes, OK stores.
        const auto newOrder = [&](int p_typed, bool p_accepted) {
            // Stays -1 if the dialog never opens, which then fails the comparison with the
            // expected number.
            int proposed = -1;
            gui().prompt().onDialog<frmOrder>([&](frmOrder &p_dialog) {
                QVERIFY(DialogDriver(p_dialog).click("btnAutoFacture"));
                proposed = named<QSpinBox>(&p_dialog, "spinFacture")->value();
                // A negative number asks for the proposal alone: no line is entered, OK is not
                // pressed and p_accepted is not looked at.
                if (p_typed < 0)
                    return;
                // Replaces the proposal before the coffee goes in, as the line locks the field.
                named<QSpinBox>(&p_dialog, "spinFacture")->setValue(p_typed);
                addBy(p_dialog, "txtFilterPLUs", QStringLiteral("coffee"));
                QVERIFY(DialogDriver(p_dialog).ok());
                QCOMPARE(DialogDriver(p_dialog).accepted(), p_accepted);
                if (!p_accepted) {
                    QCOMPARE(gui().prompt().asked.last().text,
                             QStringLiteral("Invoice number %1 already existed.").arg(p_typed));
                    gui().prompt().answer(QMessageBox::Yes); // the lines entered go
                }
            });
            LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("add")}}, {}, QDialog::Rejected};
            launcher.launch(QString::fromLatin1(LaunchId::OrderDialog), campaign(), &host, &args);
            return proposed;
        };
        // The current period is empty by now, so 10 can only come from the 9 in the closed one.
        QCOMPARE(newOrder(-1, false), 10);
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        // Makes sure the closed period came back with the campaign; the refusals below depend on
        // it.
        QCOMPARE(campaign()->getNumberOfPreviousPeriods(), 1u);
        // Both 9 and 2 belong to the closed period, so the check covers more than its highest
        // number. A refused order uses up nothing: the proposal stays at 10 until an order is
        // stored with it.
        QCOMPARE(newOrder(9, false), 10);
        QCOMPARE(newOrder(2, false), 10);
        QCOMPARE(campaign()->getNumberOfOrders(), 0u);
        QCOMPARE(newOrder(10, true), 10);
        QCOMPARE(campaign()->getNumberOfOrders(), 1u);
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        // Now that 10 is stored, the proposal moves on to 11, also after another reopening.
        QCOMPARE(newOrder(-1, false), 11);
    }

    // OK refuses an Invoice No. already given while the order holds lines (after a period
    // close, a number the closed period holds): the number and its automatic button open
    // again there, the cursor in the number, and OK stores the order with the number
    // corrected and the lines entered, taxed as the number says.
    void aRefusedInvoiceNumberIsCorrectedWhereItIsTyped_data()
    {
        QTest::addColumn<bool>("afterClose");
        QTest::addColumn<int>("corrected"); // -1: the automatic number
        QTest::addColumn<quint32>("stored");
        // The automatic number follows the highest one given: 41 + 1 = 42 beside order 100, and 9
        // + 1 = 10 after the period with 5 and 9 is closed.
        QTest::newRow("another order's number, corrected by the automatic one") << false << -1 << 42u;
        QTest::newRow("another order's number, corrected by a free one typed") << false << 77 << 77u;
        QTest::newRow("another order's number, corrected to none: the lines go untaxed") << false << 0 << 0u;
        QTest::newRow("a closed period's number, corrected by the automatic one") << true << -1 << 10u;
        QTest::newRow("a closed period's number, corrected by a free one typed") << true << 12 << 12u;
    }

    void aRefusedInvoiceNumberIsCorrectedWhereItIsTyped()
    {
        QFETCH(bool, afterClose);
        QFETCH(int, corrected);
        QFETCH(quint32, stored);
        QWidget host;
        Launcher launcher(launchTable(), &host);
        registerAreaWindows(launcher);
        // The number the dialog will be refused: that of the stored order, or the highest of the
        // closed period.
        quint32 taken = 41;
        if (afterClose) {
            addInvoicedOrders({5u, 9u}, true);
            closePeriod(launcher, host);
            taken = 9;
        } else {
            QVERIFY(storedOrder(100, 41));
        }
        if (QTest::currentTestFailed())
            return;
        const quint32 id = campaign()->getNextObjectId(ObjectType::Order);
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        auto *invoice = named<QSpinBox>(&dialog, "spinFacture");
        auto *automatic = named<QPushButton>(&dialog, "btnAutoFacture");
        // Typed before the lines go in, because they lock the field.
        invoice->setValue(int(taken));
        quantities = {QStringLiteral("2"), QStringLiteral("1")};
        addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
        addBy(dialog, "txtFilterServices", QStringLiteral("setup"));
        // A copy as text, compared after the refusal and again with the stored order: correcting
        // the number must not touch the lines.
        const QStringList entered = linesOf(*dialog.workingOrder());
        // The lines have locked the number. In this test the refusal is what opens it again.
        QVERIFY(!invoice->isEnabled());
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(!DialogDriver(dialog).accepted());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Invoice number %1 already existed.").arg(taken));
        // Open again, the cursor in it, the lines kept.
        QVERIFY(invoice->isEnabled());
        QVERIFY(automatic->isEnabled());
        // Asks the dialog for its focus widget, not the application, so the result does not depend
        // on the window being active.
        QCOMPARE(dialog.focusWidget(), invoice);
        QCOMPARE(linesOf(*dialog.workingOrder()), entered);
        if (corrected < 0)
            QVERIFY(DialogDriver(dialog).click("btnAutoFacture"));
        else
            invoice->setValue(corrected);
        // For the automatic rows this checks the number proposed, for the others that the field
        // took the one typed.
        QCOMPARE(quint32(invoice->value()), stored);
        // The taxes follow the number: the coffees are taxed with one, and not without.
        const QStringList shown = totalsShown(dialog);
        // Position 3 is the first line, the coffees. With the number corrected to 0 their tax name
        // must be gone, even though the line was entered under a number.
        QCOMPARE(shown.at(3).isEmpty(), stored == 0);
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY2(DialogDriver(dialog).accepted(), qPrintable(gui().prompt().asked.last().text));
        const Order *order = campaign()->getOrder(id, TypeID::ById);
        QVERIFY(order);
        QCOMPARE(order->getInvoiceId(), stored);
        QCOMPARE(linesOf(*order), entered);
        // The totals were read after the correction, so the order must hold the taxes of the new
        // number and not those of the refused one.
        QCOMPARE(money(order->getTotalTaxes()), shown.at(1));
        QCOMPARE(money(order->getAmountWithTaxes()), shown.at(2));
    }

    // A served campaign's closed periods stay on the server: Auto proposes the number after
    // the largest they gave, which the server takes. A server that does not tell it refuses
    // the numbers they hold; each refused number is corrected where it is typed, and Auto
    // never proposes it again. (On a file, SQLite and MariaDB: the test above.)
    void autoProposesANumberTheServerTakes_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<QList<int>>("proposed"); // what Auto proposes before each OK, the last stored
        // The closed period holds 1, 2 and 3. A server that tells its highest number gets 4 at the
        // first try.
        QTest::newRow("served") << false << QList<int>{4};
        // The campaign seen by the client has no current orders, so Auto begins at 1. It is
        // refused 1, 2 and 3 in turn, moving on by one each time, until 4 is taken.
        QTest::newRow("served by a server that does not tell the closed periods' number") << true
                                                                                          << QList<int>{1, 2, 3, 4};
    }

    void autoProposesANumberTheServerTakes()
    {
        QFETCH(bool, older);
        QFETCH(QList<int>, proposed);
        ReopenableCampaign stored(QStringLiteral("file"));
        makeShop(stored.take());
        addInvoicedOrders({1u, 2u, 3u}, true);
        {
            // The block ends the launcher and its host once the period is closed, before the
            // campaign goes to the server.
            QWidget host;
            Launcher launcher(launchTable(), &host);
            registerAreaWindows(launcher);
            closePeriod(launcher, host);
        }
        if (QTest::currentTestFailed())
            return;
        KelvorTest::CampaignServer server;
        // Joined by &&, so the server starts only if it took the campaign, and one message reports
        // whichever step failed.
        QVERIFY2(server.addCampaign(*campaign(), QStringLiteral("shop.kvl")) && server.start(),
                 qPrintable(server.errorText()));
        // The client has to know the server's certificate by its fingerprint before open()
        // connects.
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        // Stands in front of the same server. It uses that server's certificate and key, so the
        // fingerprint registered above matches for both ports.
        KelvorTest::OlderServerFront front(server.certificatePath(), server.keyPath(), server.port());
        QVERIFY(front.port() != 0);
        const auto open = [&](quint16 p_port) {
            return std::unique_ptr<Campaign>(
                Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), QStringLiteral("Shop"), p_port));
        };
        std::unique_ptr<Campaign> served = open(older ? front.port() : server.port());
        // The error is kept by the campaign object, so it is asked there whether the connection
        // worked.
        QVERIFY2(served->getLastFileError() == FileErrorCode::NoError, qPrintable(served->getLastNetworkError()));
        {
            frmOrder dialog(OrderTraits::first(), served.get(), std::nullopt);
            QVERIFY(gui().show(dialog));
            auto *invoice = named<QSpinBox>(&dialog, "spinFacture");
            QVERIFY(DialogDriver(dialog).click("btnAutoFacture"));
            // Entered once for all rounds: a refusal leaves the line in the order.
            addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
            for (qsizetype i = 0; i < proposed.size(); ++i) {
                if (i > 0) {
                    // Refused: open again where it is typed.
                    QVERIFY(invoice->isEnabled());
                    QVERIFY(DialogDriver(dialog).click("btnAutoFacture"));
                }
                QCOMPARE(invoice->value(), proposed.at(i));
                QVERIFY(DialogDriver(dialog).ok());
                // Each number but the last is one the closed period holds, so only the last OK may
                // be accepted.
                const bool last = i + 1 == proposed.size();
                QCOMPARE(DialogDriver(dialog).accepted(), last);
                if (!last)
                    QVERIFY2(gui().prompt().asked.last().text.contains(
                                 QStringLiteral("Invoice number %1 already existed.").arg(proposed.at(i))),
                             qPrintable(gui().prompt().asked.last().text));
            }
        }
        // A second connection, made straight to the server, so the checks read what the server
        // holds and not what the dialog's own client remembers.
        const std::unique_ptr<Campaign> fresh = open(server.port());
        QCOMPARE(fresh->getNumberOfOrders(), 1u);
        QCOMPARE(fresh->getOrder(0)->getInvoiceId(), quint32(proposed.last()));
        QCOMPARE(fresh->getNumberOfOrdersFacture(), quint32(proposed.last()));
    }

    // The checks come in this order: invoice number, lines, vendor, customer.
    void checksInOrder_data()
    {
        // Each refusing row fails the check it names and, in the first three, the later ones too.
        // With number 41 taken and neither lines, vendor nor customer, the message must be the one
        // about the number.
        QTest::addColumn<bool>("duplicateInvoice");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("vendor");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("sameAsVendor");
        QTest::addColumn<QString>("refusal");
        const QString lines = QStringLiteral("You need to enter at least one item.");
        const QString vendor = QStringLiteral("You cannot add an order when there is no vendor in the campaign.");
        const QString customer = QStringLiteral("You cannot add an order when there is no customer in the campaign.");
        QTest::newRow("invoice before lines") << true << false << false << false << false << "Invoice number 41 already existed.";
        QTest::newRow("lines before the vendor") << false << false << false << false << false << lines;
        QTest::newRow("vendor before the customer") << false << true << false << false << false << vendor;
        QTest::newRow("no active customer") << false << true << true << false << false << customer;
        // An empty refusal means that OK stores the order. No customer is active here, but the
        // vendor takes that place.
        QTest::newRow("no customer but Same As Vendor") << false << true << true << false << true << "";
    }

    void checksInOrder()
    {
        QFETCH(bool, duplicateInvoice);
        QFETCH(bool, lines);
        QFETCH(bool, vendor);
        QFETCH(bool, customer);
        QFETCH(bool, sameAsVendor);
        QFETCH(QString, refusal);
        QVERIFY(storedOrder(100, 41));
        // Both customers are switched together, as one left active would be enough for the order;
        // the same goes for the two vendors below.
        for (Customer *person : {shop->alice, shop->bob})
            person->setStatus(customer);
        for (Vendor *person : {shop->victor, shop->wendy})
            person->setStatus(vendor);
        SettingKeys::OrderCustomerSameAsVendor.setValue(sameAsVendor);
        const uint orders = campaign()->getNumberOfOrders();
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        // 41 is the number of the order placed above, while 0 is no number and never a duplicate.
        named<QSpinBox>(&dialog, "spinFacture")->setValue(duplicateInvoice ? 41 : 0);
        if (lines)
            addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
        QVERIFY(DialogDriver(dialog).ok());
        if (refusal.isEmpty()) {
            QVERIFY(DialogDriver(dialog).accepted());
            QCOMPARE(campaign()->getNumberOfOrders(), orders + 1);
            return;
        }
        // One message and no more: the checks end at the first that fails.
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text, refusal);
        QVERIFY(dialog.isVisible());
        QCOMPARE(campaign()->getNumberOfOrders(), orders);
    }

    // "Same As Vendor": the vendor's own customer record ("<vendor id>-V"), made once, in
    // a "Default" category when the campaign has none.
    void sameAsVendor()
    {
        // Built by hand because it must have no customer and no customer category: the dialog has
        // to make both.
        std::unique_ptr<Campaign> bare(Campaign::newCampaign_File(QStringLiteral("Shop"), QString()));
        QVERIFY(KelvorTest::placeCategory(*bare, ObjectType::VendorCat, 1));
        QVERIFY(KelvorTest::placePLUCat(*bare, 1, QStringLiteral("Drinks")));
        Vendor *vendor = bare->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), 1);
        QVERIFY(vendor);
        Location home;
        home.setCity(QStringLiteral("Springfield"));
        vendor->setLocation(home);
        vendor->setSex(Sex::Female);
        QVERIFY(bare->addPLU(QStringLiteral("Tea"), 1, Amount(1.00)));
        SettingKeys::OrderCustomerSameAsVendor.setValue(true);
        // The first round makes the customer record, the second has to find and use it again. The
        // counts of 1 below would otherwise be 2.
        for (int round = 0; round < 2; ++round) {
            frmOrder dialog(OrderTraits::first(), bare.get(), std::nullopt);
            QVERIFY(gui().show(dialog));
            addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        QCOMPARE(bare->getNumberOfCustomerCats(), 1u);
        QCOMPARE(bare->getCustomerCat(0)->getName(), QStringLiteral("Default"));
        QCOMPARE(bare->getNumberOfCustomers(), 1u);
        const Customer *own = bare->getCustomer(0);
        QCOMPARE(own->getFormattedId(), vendor->getFormattedId() + QStringLiteral("-V"));
        QCOMPARE(own->getName(), QStringLiteral("Vance"));
        QCOMPARE(own->getFirstName(), QStringLiteral("Victor"));
        QCOMPARE(own->getSex(), Sex::Female);
        QCOMPARE(own->getLocation()->getCity(), QStringLiteral("Springfield"));
        QCOMPARE(bare->getNumberOfOrders(), 2u);
        // Both orders belong to that one customer, the one made and the one found again.
        for (uint i = 0; i < 2; ++i)
            QCOMPARE(bare->getOrder(i)->getCustomerId(), own->getId());
    }

    // A vendor whose customer record cannot be made (the campaign refuses a person without
    // first name): nothing is stored, the notices flow again, the dialog stays open.
    void sameAsVendorRefused()
    {
        // The name is taken away in the campaign itself, so the vendor can still be chosen and the
        // failure comes only when OK makes the customer.
        shop->victor->setFirstName(QString());
        SettingKeys::OrderCustomerSameAsVendor.setValue(true);
        const uint orders = campaign()->getNumberOfOrders();
        const uint customers = campaign()->getNumberOfCustomers();
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.workingOrder());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Error : unable to add the vendor's customer record."));
        QCOMPARE(campaign()->getNumberOfOrders(), orders);
        QCOMPARE(campaign()->getNumberOfCustomers(), customers);
        // The refused OK must not leave the campaign's notices held back: if it did, the payment
        // mode added here would not be announced and the count would be 0.
        QSignalSpy added(campaign(), &Campaign::objectAdded);
        QVERIFY(campaign()->addPaymentMode(QStringLiteral("Card")));
        QCOMPARE(added.count(), 1);
    }

    // The stored order is fetched again on OK: gone, nothing is written.
    void aRemovedOrderIsNotWritten()
    {
        QVERIFY(storedOrder(100, 0));
        frmOrder dialog(OrderTraits::first(), campaign(), 100);
        QVERIFY(gui().show(dialog));
        // Removed behind the dialog's back. Its working order is still there, so only a new look
        // into the campaign can tell on OK.
        QVERIFY(campaign()->removeOrder(100, TypeID::ById));
        // Counted after the removal, so an order written back by OK would show as one more.
        const uint orders = campaign()->getNumberOfOrders();
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("This order no longer exists in the campaign."));
        QCOMPARE(campaign()->getNumberOfOrders(), orders);
        QVERIFY(!campaign()->getOrder(100, TypeID::ById));
    }

    // A discount given in the dialog that expired before OK is named and left out.
    void anExpiredDiscountIsDropped()
    {
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
        addBy(dialog, "txtFilterDiscounts", QStringLiteral("ten"));
        QVERIFY(dialog.workingOrder()->hasDiscount());
        // The discount was valid when it was given and runs out only now, so the check on OK has
        // to notice it.
        shop->tenOff->setExpirationDate(QDate::currentDate().addDays(-1));
        const quint32 id = campaign()->getNextObjectId(ObjectType::Order);
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("The discount \"Ten off\" no longer applies: it was taken off the order."));
        const Order *order = campaign()->getOrder(id, TypeID::ById);
        QVERIFY(order);
        QVERIFY(!order->hasDiscount());
        // The full price of the tea; with the discount it would be 0.90.
        QCOMPARE(order->getAmount(), Amount(1.00));
    }

    // A sale keeps the discount it was made with. OK on the stored order, without a change
    // or after ticking Delivered once the discount's last day has passed, keeps the order
    // and every figure made of it, paid in full as it was; changing a line takes the
    // discount off, as it always does. What comes back from the storage is the same.
    void aStoredOrderKeepsItsDiscount_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("lineChanged");
        QTest::newRow("file: delivered, the discount running") << "file" << false << false;
        QTest::newRow("file: delivered after the discount expired") << "file" << true << false;
        QTest::newRow("sqlite: delivered after the discount expired") << "sqlite" << true << false;
        QTest::newRow("mariadb: delivered after the discount expired") << "mariadb" << true << false;
        QTest::newRow("file: a line changed after the discount expired") << "file" << true << true;
        QTest::newRow("sqlite: a line changed after the discount expired") << "sqlite" << true << true;
    }
    void aStoredOrderKeepsItsDiscount()
    {
        QFETCH(QString, engine);
        QFETCH(bool, expired);
        QFETCH(bool, lineChanged);
        ReopenableCampaign stored(engine);
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        makeShop(stored.take());
        const quint32 id = campaign()->getNextObjectId(ObjectType::Order);
        {
            frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
            QVERIFY(gui().show(dialog));
            addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
            addBy(dialog, "txtFilterDiscounts", QStringLiteral("ten"));
            auto *status = named<QComboBox>(&dialog, "cboStatus");
            // Stored as not delivered first, so choosing "Delivered" later is a real change. The
            // entry is found by its text, independent of its position in the list.
            status->setCurrentIndex(status->findText(QStringLiteral("Non Delivered")));
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        const Order *order = campaign()->getOrder(id, TypeID::ById);
        QVERIFY(order && order->hasDiscount());
        // The tea at 1.00 less the discount of 0.10.
        QCOMPARE(order->getAmount(), Amount(0.90));
        // Paid in full, so the amount due is 0 and a discount lost later would show up as a debt.
        QVERIFY(campaign()->addPayment(order->getCustomer(), shop->cash, order->getAmountWithTaxes()));
        // Ids instead of pointers, because the figures are read again after the campaign has been
        // reopened.
        const quint32 customerId = order->getCustomerId();
        const quint32 vendorId = order->getVendorId();
        // Looks the order, the customer and the vendor up by id each time and lists their amounts
        // in a fixed order, so that two moments can be compared as a whole.
        const auto figures = [&](const Campaign &p_campaign) {
            const Order *sale = p_campaign.getOrder(id, TypeID::ById);
            const Customer *customer = p_campaign.getCustomer(customerId, TypeID::ById);
            const Vendor *vendor = p_campaign.getVendor(vendorId, TypeID::ById);
            return QList<Amount>{sale->getAmount(), sale->getAmountWithTaxes(), customer->getTotalAmountWithTaxes(),
                                 customer->getAmountDue(), vendor->getTotalGrossSales(),
                                 p_campaign.getTotalGrossSales(), p_campaign.getTotalAmountDue()};
        };
        const QList<Amount> sold = figures(*campaign());
        QCOMPARE(campaign()->getCustomer(customerId, TypeID::ById)->getAmountDue(), Amount(0));
        if (expired) {
            shop->tenOff->setExpirationDate(QDate::currentDate().addDays(-1));
            // A file campaign stores nothing per object: its save() only announces the change.
            QCOMPARE(shop->tenOff->save(), engine != QLatin1String("file"));
        }
        // The number of messages so far; finding it unchanged after OK shows that the dialog asked
        // and reported nothing.
        const qsizetype asked = gui().prompt().asked.size();
        {
            frmOrder dialog(OrderTraits::first(), campaign(), id);
            QVERIFY(gui().show(dialog));
            auto *status = named<QComboBox>(&dialog, "cboStatus");
            status->setCurrentIndex(status->findText(QStringLiteral("Delivered")));
            if (lineChanged) {
                named<QTableWidget>(&dialog, "tableItems")->setCurrentCell(0, 0);
                QVERIFY(DialogDriver(dialog).click("btnModifyItem"));
                // The discount goes as soon as the line is modified, before OK is pressed.
                QVERIFY(!dialog.workingOrder()->hasDiscount());
            }
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        // Nothing was said: the discount the sale was made with is no news.
        QCOMPARE(gui().prompt().asked.size(), asked);
        shop->campaign = stored.reopen(std::move(shop->campaign));
        QVERIFY(campaign());
        // The earlier pointer belonged to the campaign that was closed, so the order is fetched
        // again.
        order = campaign()->getOrder(id, TypeID::ById);
        QVERIFY(order);
        QVERIFY(order->isDelivered());
        QCOMPARE(order->hasDiscount(), !lineChanged);
        if (!lineChanged) {
            QCOMPARE(figures(*campaign()), sold);
            return;
        }
        // Taken off by the person: the full price, and the customer owes the rebate.
        QCOMPARE(order->getAmount(), Amount(1.00));
        // 1.00 to pay less the 0.90 paid before leaves 0.10.
        QCOMPARE(campaign()->getCustomer(customerId, TypeID::ById)->getAmountDue(), Amount(0.10));
    }

    // An expired discount serves no new order: the dialog refuses it with its reasons, and
    // the order is stored at the full price.
    void anExpiredDiscountServesNoNewOrder()
    {
        // Expired before the dialog opens, unlike in anExpiredDiscountIsDropped(), so the dialog
        // already refuses it when it is added.
        shop->tenOff->setExpirationDate(QDate::currentDate().addDays(-1));
        const quint32 id = campaign()->getNextObjectId(ObjectType::Order);
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt);
        QVERIFY(gui().show(dialog));
        addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
        addBy(dialog, "txtFilterDiscounts", QStringLiteral("ten"));
        QVERIFY(!dialog.workingOrder()->hasDiscount());
        QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Add Discount"));
        // The message lists several reasons; the end of the text is compared because the one about
        // the date comes last.
        QVERIFY(gui().prompt().asked.last().text.endsWith(QStringLiteral("(4) The discount has expired")));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        const Order *order = campaign()->getOrder(id, TypeID::ById);
        QVERIFY(order && !order->hasDiscount());
        QCOMPARE(order->getAmount(), Amount(1.00));
    }

    // What follows OK of a new order: its payment, then its invoice.
    void paymentAndInvoice_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("activeMode");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("refusal");
        const QStringList both{LaunchId::PaymentEditor, LaunchId::Report};
        QTest::newRow("payment form, then the invoice") << "nobody" << true << both << "";
        // The list of opened windows is empty: without an active payment mode the invoice does not
        // follow either.
        QTest::newRow("no active payment mode") << "nobody" << false << QStringList()
                                                << "Impossible to create a new payment : there is no active payment mode in the campaign.";
        // The box of the payment is off for a person who may not add one: the invoice follows.
        QTest::newRow("a user who may not manage payments") << "user" << true << QStringList{LaunchId::Report} << "";
    }

    void paymentAndInvoice()
    {
        QFETCH(QString, who);
        QFETCH(bool, activeMode);
        QFETCH(QStringList, opened);
        QFETCH(QString, refusal);
        Permissions orders;
        // The one permission given: it is enough for the order itself, but not for a payment.
        orders.setPermission(true, PermissionType::AddModifyOrders);
        QVERIFY(shop->logIn(who, orders));
        shop->cash->setStatus(activeMode);
        SettingKeys::OrderAddPayment.setValue(true);
        SettingKeys::OrderShowReport.setValue(true);
        SettingKeys::OrderInvoicePath.setValue(QStringLiteral("Invoices/orderinv.html"));

        QWidget host;
        auto row = [](const char *p_id) {
            return LaunchRow{QString::fromLatin1(p_id), true, std::nullopt, PermissionType::ManageCustomers, OpenMode::Modal};
        };
        Launcher launcher({row(LaunchId::PaymentEditor), row(LaunchId::Report)}, &host);
        QStringList launched;
        QList<QVariantMap> values;
        for (const char *id : {LaunchId::PaymentEditor, LaunchId::Report}) {
            // The factories record the id and the values they are given and return no window, so
            // nothing opens. The id is captured by value because the loop variable is gone when
            // the launcher calls them.
            launcher.setFactory(QString::fromLatin1(id), [&, id](Campaign *, QWidget *, const QVariantMap &p_in) {
                launched << QString::fromLatin1(id);
                values << p_in;
                return nullptr;
            });
        }
        const quint32 id = campaign()->getNextObjectId(ObjectType::Order);
        // The dialog gets the launcher's host as its parent here, since the windows that follow OK
        // are opened through that launcher.
        frmOrder dialog(OrderTraits::first(), campaign(), std::nullopt, &host);
        QVERIFY(gui().show(dialog));
        addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QVERIFY(campaign()->getOrder(id, TypeID::ById));
        QCOMPARE(launched, opened);
        // The position is -1 if the window was not asked for, and its values are then skipped.
        // Whether it should have been is settled by the comparison above.
        const qsizetype payment = launched.indexOf(QString::fromLatin1(LaunchId::PaymentEditor));
        if (payment >= 0) {
            QCOMPARE(values.at(payment).value(QStringLiteral("owner")).toUInt(), shop->alice->getId());
            QCOMPARE(values.at(payment).value(QStringLiteral("mode")).toString(), QStringLiteral("add"));
        }
        const qsizetype invoice = launched.indexOf(QString::fromLatin1(LaunchId::Report));
        if (invoice >= 0) {
            // The setting holds a path below the reports folder: "Invoices/orderinv.html" becomes
            // one that ends in "/Reports/Invoices/orderinv.html".
            QVERIFY(values.at(invoice).value(QStringLiteral("path")).toString().endsWith(QStringLiteral("/Reports/Invoices/orderinv.html")));
            // The report is given the order's position in the campaign, not its id.
            QCOMPARE(values.at(invoice).value(QStringLiteral("object")).toUInt(),
                     campaign()->getPositionOfId(ObjectType::Order, id));
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Add Adjustment"));
            QCOMPARE(gui().prompt().asked.last().text, refusal);
        }
        // A person without the right to add payments must not be told so after OK: the step is
        // left out silently.
        QVERIFY(!gui().prompt().titles().contains(QStringLiteral("Permissions")));
    }
};

KELVOR_TEST(TestOrderAcceptance, mariadb)

} // namespace OrderAcceptanceTests
#include "tst_orderacceptance.moc"
