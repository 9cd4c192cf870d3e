/*
 * Pins down how the second order series differs from the first, although both use the same
 * frmOrder dialog and are told apart by the OrderTraits passed to it. For each row of
 * differences_data(), observe() opens a new dialog of one series, does what the aspect needs and
 * reduces the outcome to a text, which differences() compares with the column of that series.
 * prepare() writes settings of the first series, so the second shows what it falls back on.
 * Separate tests cover the invoice path derived from the first series and the storing of a
 * second-series order.
 */
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "entry/ordertraits.h"

#include "foundation/invoicepaths.h"
#include "foundation/kelvordialog.h"
#include "foundation/settingkeys.h"

#include "people/order2.h"
#include "gui/entry/entrytestcase.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QtTest>

namespace InvoicePathsTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::EntryShop;
using KelvorTest::named;

/** The second series' invoice file beside the first series'. */
class TestInvoicePaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondSeries_data()
    {
        // The 2 goes in front of the last ".html", so a folder such as "Old.html" keeps its name.
        // A path without ".html" comes back as it is, which means that both series then use the
        // same file.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("the start-up value") << "Invoices/orderinv.html" << "Invoices/orderinv2.html";
        QTest::newRow("only the last .html") << "Old.html/orderinv.html" << "Old.html/orderinv2.html";
        QTest::newRow("no .html: unchanged") << "Invoices/orderinv.xml" << "Invoices/orderinv.xml";
        QTest::newRow("empty") << "" << "";
    }

    void secondSeries()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(InvoicePaths::secondSeries(first), second);
    }
};

/** The second series' order dialog is the first series' with its own traits: what differs. */
class TestOrder2Dialog : public KelvorTest::EntryTestCase
{
    Q_OBJECT

private:
    void prepare() override
    {
        // The base class prepares first, so the settings below have the last word.
        EntryTestCase::prepare();
        // The settings of the first series as start-up writes them, and a status the second
        // series does not read.
        SettingKeys::OrderShowVendorCat.setValue(true);
        // With 0 the first series opens on "Delivered". The second is expected on "Non Delivered",
        // which shows that it did not take this value.
        SettingKeys::DefaultOrderStatus.setValue(0u);
        SettingKeys::OrderInvoicePath.setValue(QStringLiteral("Invoices/orderinv.html"));
    }
    /** Runs the posted events until the layouts have followed the new texts (a layout that
     *  grows asks its parent's in an event of its own). */
    static void settle()
    {
        // One pass can leave requests that were posted while it ran, hence several. The number is
        // fixed, so the loop ends even if events keep coming.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    // A missing widget and a hidden one both read "none". Visibility counts only once the window
    // itself is on screen, which is why observe() shows the dialog before it looks.
    static QString shown(const QWidget *p_widget) { return p_widget && p_widget->isVisible() ? "shown" : "none"; }

    /** What a dialog of the series shows or does, as a text. */
    QString observe(const OrderTraits &p_traits, const QString &p_aspect)
    {
        // Failures come back as texts too, such as "not shown": differences() then fails on the
        // comparison and prints the reason. The local variable hides the method of the same name,
        // hence the "this->".
        Campaign *campaign = this->campaign();
        frmOrder dialog(p_traits, campaign, std::nullopt);
        if (!gui().show(dialog))
            return QStringLiteral("not shown");
        if (p_aspect == QLatin1String("title"))
            return dialog.windowTitle();
        if (p_aspect == QLatin1String("lines group"))
            return named<QGroupBox>(&dialog, "grpItems")->title();
        if (p_aspect == QLatin1String("status"))
            return named<QComboBox>(&dialog, "cboStatus")->currentText();
        // The three states print as 1 or 0 in this order: payment, invoice, Same As Vendor. "1 1
        // 0" thus means that the first two are checked.
        if (p_aspect == QLatin1String("check boxes"))
            return QStringLiteral("%1 %2 %3")
                .arg(named<QCheckBox>(&dialog, "chkAddPayment")->isChecked())
                .arg(named<QCheckBox>(&dialog, "chkShowInvoice")->isChecked())
                .arg(named<QPushButton>(&dialog, "btnSameAsVendor")->isChecked());
        if (p_aspect == QLatin1String("vendor category"))
            return shown(dialog.findChild<QLabel *>(QStringLiteral("lblVendorCat")));
        if (p_aspect == QLatin1String("invoice number"))
            return shown(dialog.findChild<QWidget *>(QStringLiteral("spinFacture")));
        if (p_aspect == QLatin1String("note"))
            return QStringLiteral("agent %1, button %2")
                .arg(shown(dialog.findChild<QWidget *>(QStringLiteral("txtAgent"))),
                     shown(dialog.findChild<QWidget *>(QStringLiteral("btnNote"))));
        // Looks for the button's existence, not its visibility: the second series does not have it
        // at all.
        if (p_aspect == QLatin1String("low-stock button"))
            return dialog.findChild<QWidget *>(QStringLiteral("btnCheckProduct")) ? "yes" : "no";
        if (p_aspect == QLatin1String("catalogue opens on"))
            return named<QToolBox>(&dialog, "toolBoxCatalogue")->currentWidget()->objectName();
        if (p_aspect == QLatin1String("product list"))
            return named<QTableView>(&dialog, "tableProducts")->model()->headerData(2, Qt::Horizontal).toString();
        // The first series adds the second coffee to the line already there and ends with 1 line;
        // the second series keeps 2.
        if (p_aspect == QLatin1String("the same PLU twice")) {
            addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
            addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
            return QString::number(dialog.workingOrder()->getNumberOfItems());
        }
        // The number is left as the dialog opens it. The first series then takes no tax on a PLU
        // line, the second does.
        if (p_aspect == QLatin1String("taxes without invoice number")) {
            addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
            return named<QLabel>(&dialog, "lblTaxes")->text();
        }
        if (p_aspect == QLatin1String("removing a discounted line")) {
            addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
            addBy(dialog, "txtFilterDiscounts", QStringLiteral("ten"));
            named<QTableWidget>(&dialog, "tableItems")->setCurrentCell(0, 0);
            // Queued before the click, because the question comes up during it. No keeps the line:
            // only the wording of the question is wanted.
            gui().prompt().answer(QMessageBox::No);
            if (!DialogDriver(dialog).click("btnRemoveItem"))
                return QStringLiteral("no Delete button");
            return gui().prompt().asked.last().text;
        }
        if (p_aspect == QLatin1String("no customer")) {
            // The customers are switched off before a second dialog is opened, since the one above
            // was opened while they were active. They stay off when differences() asks the other
            // series, which uses the same shop.
            shop->alice->setStatus(false);
            shop->bob->setStatus(false);
            frmOrder empty(p_traits, campaign, std::nullopt);
            if (!gui().show(empty))
                return QStringLiteral("not shown");
            // A line is needed to get as far as the customer: an order without lines is refused
            // earlier, with another message.
            addBy(empty, "txtFilterPLUs", QStringLiteral("tea"));
            if (!DialogDriver(empty).ok())
                return QStringLiteral("no OK button");
            return gui().prompt().asked.last().text;
        }
        if (p_aspect == QLatin1String("invoice report"))
            return p_traits.invoicePath();
        // A misspelled aspect ends here and fails its row instead of passing unnoticed.
        return QStringLiteral("unknown aspect");
    }

private Q_SLOTS:
    void differences_data()
    {
        QTest::addColumn<QString>("aspect");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The aspect serves as the row's name as well, so a failure names what differs.
        auto row = [](const char *p_aspect, const QString &p_first, const QString &p_second) {
            QTest::newRow(p_aspect) << QString::fromLatin1(p_aspect) << p_first << p_second;
        };
        // Texts are compared character by character, tabs and spelling included, so a change of
        // wording in the dialog has to be made here too.
        row("title", "Order # 100\t\tCampain: Shop", "Order2 # 100\t\tCampain: Shop");
        row("lines group", "Order Items", "Order2 Items");
        row("status", "Delivered", "Non Delivered");
        // The second series' keys are not written at start-up.
        row("check boxes", "1 1 0", "0 0 0");
        row("vendor category", "shown", "none");
        row("invoice number", "shown", "none");
        row("note", "agent shown, button none", "agent none, button shown");
        row("low-stock button", "yes", "no");
        row("catalogue opens on", "pageProducts", "pagePLUs");
        row("product list", "Cost", "Price");
        row("the same PLU twice", "1", "2");
        row("taxes without invoice number", "T 0.00", "T 0.69");
        row("removing a discounted line",
            "Are you sure you want to remove this item (Tea) ? Removing this item will also remove all the discounts in the order.",
            "Are you sure you want to remove this item (Tea) ? Removing this item will also remove all the discounts in the Order2.");
        row("no customer", "You cannot add an order when there is no customer in the campaign.",
            "You cannot add an Order2 when there is no customer in the campaign.");
        // The second path is derived from the first, because no path of its own has been written;
        // anInvoiceReportOfItsOwn() covers the other case.
        row("invoice report", "Invoices/orderinv.html", "Invoices/orderinv2.html");
    }

    void differences()
    {
        QFETCH(QString, aspect);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(observe(OrderTraits::first(), aspect), first);
        QCOMPARE(observe(OrderTraits::second(), aspect), second);
    }

    // A path written for the second series wins over the one derived from the first.
    void anInvoiceReportOfItsOwn()
    {
        SettingKeys::Order2InvoicePath.setValue(QStringLiteral("Own/list.html"));
        QCOMPARE(OrderTraits::second().invoicePath(), QStringLiteral("Own/list.html"));
    }

    // A new second-series order with its note from the note dialog; announced once.
    void storing()
    {
        Campaign *campaign = this->campaign();
        gui().prompt().onDialog<KELVORDialog>([](KELVORDialog &p_note) {
            // The handler is registered for the general KELVORDialog type, so the header is
            // checked to make sure that this is the note window.
            QCOMPARE(p_note.headerText(), QStringLiteral("Order2 Note"));
            named<QTextEdit>(&p_note, "txtNote")->setPlainText(QStringLiteral("Back door"));
            QVERIFY(DialogDriver(p_note).ok());
        });
        QSignalSpy added(campaign, &Campaign::objectAdded);
        // Read before the dialog opens: finding the order under this id afterwards shows that it
        // got the next free one.
        const quint32 id = campaign->getNextObjectId(ObjectType::Order2);
        frmOrder dialog(OrderTraits::second(), campaign, std::nullopt);
        QVERIFY(gui().show(dialog));
        // Tea is added twice on purpose: the second series does not merge the lines, so the stored
        // order must hold 2.
        addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
        addBy(dialog, "txtFilterPLUs", QStringLiteral("tea"));
        QVERIFY(DialogDriver(dialog).click("btnNote"));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        const Order2 *order = campaign->getOrder2(id, TypeID::ById);
        QVERIFY(order);
        QCOMPARE(order->getInformations(), QStringLiteral("Back door"));
        QCOMPARE(order->getNumberOfItems(), 2u);
        QCOMPARE(order->getStatus(), DeliveryStatus::NonDelivered);
        // The spy counts additions of all types, so 1 also means that nothing else was added along
        // with the order.
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.first().first().value<ObjectType>(), ObjectType::Order2);
        // The order must not appear among those of the first series.
        QCOMPARE(campaign->getNumberOfOrders(), 0u);
    }

    void screenshot()
    {
        frmOrder dialog(OrderTraits::second(), campaign(), std::nullopt);
        // Sized before it is shown, so the picture does not depend on the size the dialog would
        // choose.
        dialog.resize(1000, 700);
        QVERIFY(gui().show(dialog));
        addBy(dialog, "txtFilterPLUs", QStringLiteral("coffee"));
        addBy(dialog, "txtFilterServices", QStringLiteral("setup"));
        // The labels' new sizes are laid out as the window's events run.
        settle();
        QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("entry/order2")));
    }
};

KELVOR_TEST(TestInvoicePaths)
KELVOR_TEST(TestOrder2Dialog)

} // namespace InvoicePathsTests
#include "tst_order2dialog.moc"
