/*
 * Checks the list of products to reorder: the rows LowStockList works out, the DialogCheckProduct
 * table that shows them, and the ways that window opens, from the order dialog's button and after
 * the main window has opened a campaign. StockShop builds products on both sides of the limit, and
 * cells() turns a table into lists of texts, so that the window can be compared with the computed
 * rows in one step. The shop owns the campaign that the dialogs get as a plain pointer, so it is
 * declared before them and outlives them.
 */
#include "entry/dialogcheckproduct.h"
#include "entry/frmorder.h"
#include "entry/lowstocklist.h"
#include "entry/ordertraits.h"

#include "shell/mainwindow.h"

#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/localeguard.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

namespace LowStockTests {

using namespace KELVOR;
using KelvorTest::EntryShop;
using KelvorTest::named;

namespace {

/** What a table shows, row by row, cell by cell. */
QList<QStringList> cells(const QTableWidget &p_table)
{
    QList<QStringList> shown;
    for (int row = 0; row < p_table.rowCount(); ++row) {
        QStringList texts;
        // A cell without an item gives an empty text, so each row keeps one text per column and a
        // gap shows up in the comparison.
        for (int column = 0; column < p_table.columnCount(); ++column)
            texts << (p_table.item(row, column) ? p_table.item(row, column)->text() : QString());
        shown << texts;
    }
    return shown;
}

QStringList headings(const QTableWidget &p_table)
{
    QStringList shown;
    for (int column = 0; column < p_table.columnCount(); ++column)
        shown << p_table.horizontalHeaderItem(column)->text();
    return shown;
}

/** A file campaign whose products are, in this order: "Low" (stock 3, security 5), "Even"
 *  (5 and 5), "Plenty" (6 and 5), "Gone" (inactive, 0 and 5), "Bulk" (1234 and 2000),
 *  "Half" (2.5 and 3) and "Bare" (0 and 0). */
struct StockShop
{
    // Stops at the first product or adjustment the campaign refuses and leaves complete false; the
    // tests check that flag before they rely on the rows.
    StockShop()
    {
        KelvorTest::placeProductCat(*campaign, 1);
        struct Stock
        {
            const char *name;
            double stock;
            double security;
            bool active;
        };
        // The order matters: the products get the codes 100, 101 and so on as they are added, and
        // rows() expects "104" for "Bulk", the fifth. A product put in the middle shifts the codes
        // after it.
        const Stock products[] = {{"Low", 3, 5, true},         {"Even", 5, 5, true},    {"Plenty", 6, 5, true},
                                  {"Gone", 0, 5, false},       {"Bulk", 1234, 2000, true}, {"Half", 2.5, 3, true},
                                  {"Bare", 0, 0, true}};
        for (const Stock &stock : products) {
            Product *product = campaign->addProduct(QString::fromLatin1(stock.name), 1, 0, Amount(1), Amount(2));
            if (!product)
                return;
            product->setSecurityStock(Quantity(stock.security));
            product->setStatus(stock.active);
            // A new product starts with a stock of 0, so "Gone" and "Bare" need no adjustment.
            if (stock.stock != 0 && !campaign->addStockAdjustment(product, Quantity(stock.stock)))
                return;
        }
        complete = true;
    }

    // Made by the member initializer, hence before the constructor's body uses it.
    std::unique_ptr<Campaign> campaign{Campaign::newCampaign_File(QStringLiteral("Stock"), QString())};
    bool complete = false;
};

} // namespace

/** The products to reorder. */
class TestLowStock : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // The exact rows, in an English locale: whole stocks grouped without decimals, others
    // with four; numbered among the listed products only. The table has a column per
    // heading, each heading over its own column, numbers on the right like their heading.
    void rows()
    {
        // Set before the first number is formatted: "1,234" and "2.5000" hold for this locale, not
        // for whatever the machine uses.
        KelvorTest::LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
        StockShop shop;
        QVERIFY(shop.complete);
        // A stock equal to the security stock is listed too, as "Even" (5 and 5) and "Bare" (0 and
        // 0) show. "Plenty" (6 over 5) and the inactive "Gone" are left out: the codes jump from
        // 101 to 104 while the first column counts on from 2 to 3.
        const QList<QStringList> expected{
            {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("Low")},
            {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("101"), QStringLiteral("Even")},
            {QStringLiteral("3"), QStringLiteral("1,234"), QStringLiteral("104"), QStringLiteral("Bulk")},
            {QStringLiteral("4"), QStringLiteral("2.5000"), QStringLiteral("105"), QStringLiteral("Half")},
            {QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("106"), QStringLiteral("Bare")},
        };
        QCOMPARE(LowStockList::rows(*shop.campaign), expected);
        DialogCheckProduct dialog(QStringList(), shop.campaign.get());
        QVERIFY(dialog.hasLines());
        const auto *table = named<QTableWidget>(&dialog, "tableWidget");
        QCOMPARE(headings(*table), (QStringList{QStringLiteral("N°"), QStringLiteral("Qté"), QStringLiteral("Code"),
                                                QStringLiteral("Désignation")}));
        QCOMPARE(cells(*table), expected);
        for (int column : {0, 1}) {
            // An alignment also holds vertical flags, so the mask keeps the horizontal part alone
            // for the comparison.
            QCOMPARE(table->item(0, column)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
            QCOMPARE(table->horizontalHeaderItem(column)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        }
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Qté < stock de sécurité"));
    }

    void stockTexts_data()
    {
        // A negative stock counts as whole as well: -3 gets no decimals, while 2.5 is filled up to
        // four.
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("text");
        QTest::newRow("twelve") << 12.0 << "12";
        QTest::newRow("grouped") << 1234.0 << "1,234";
        QTest::newRow("a fraction") << 2.5 << "2.5000";
        QTest::newRow("below zero") << -3.0 << "-3";
    }

    void stockTexts()
    {
        QFETCH(double, stock);
        QFETCH(QString, text);
        KelvorTest::LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(LowStockList::stockText(Quantity(stock)), text);
    }

    // Nothing to reorder: the window never comes on screen, run or shown.
    void nothingToShow()
    {
        EntryShop shop;
        QVERIFY(shop.isComplete());
        // Both stocks are above 1, which puts the two products over the limit; the empty rows()
        // below confirm it before the window is tried.
        shop.flour->setSecurityStock(Quantity(1));
        shop.salt->setSecurityStock(Quantity(1));
        QVERIFY(LowStockList::rows(*shop.campaign).isEmpty());
        DialogCheckProduct dialog(QStringList(), shop.campaign.get());
        QVERIFY(!dialog.hasLines());
        // exec() has to come back by itself with Rejected: no handler is registered here that
        // would close the window.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        dialog.show();
        QVERIFY(!dialog.isVisible());
        DialogCheckProduct::run(QStringList(), shop.campaign.get(), nullptr);
        QVERIFY(gui().prompt().dialogs().isEmpty());
    }

    void theOrderDialogsButtonRunsIt()
    {
        EntryShop shop;
        QVERIFY(shop.isComplete());
        // Flour has 10 in stock, so a security stock of 10 just puts it on the list.
        shop.flour->setSecurityStock(Quantity(10));
        QList<QStringList> shown;
        // The texts are copied while the window is open, because they are compared after the
        // button has closed it.
        gui().prompt().onDialog<DialogCheckProduct>([&](DialogCheckProduct &p_check) {
            shown = cells(*named<QTableWidget>(&p_check, "tableWidget"));
            QTest::mouseClick(named<QPushButton>(&p_check, "pushButton"), Qt::LeftButton);
        });
        frmOrder dialog(OrderTraits::first(), shop.campaign.get(), std::nullopt);
        QVERIFY(gui().show(dialog));
        QVERIFY(KelvorTest::DialogDriver(dialog).click("btnCheckProduct"));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.constFirst(), (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                                                  QStringLiteral("Flour")}));
        QVERIFY(dialog.isVisible());
    }

    // Opening a campaign shows what to reorder in front of the main window. A campaign
    // named on the command line opens before the main window is shown: the check waits
    // for it, or the main window would come up over it.
    void theMainWindowShowsItInFrontAfterOpening()
    {
        StockShop shop;
        QVERIFY(shop.complete);
        const QString path = gui().path(QStringLiteral("stock.kvl"));
        QVERIFY(shop.campaign->saveData(path));
        MainWindow window(nullptr, {QStringLiteral("kelvorvaq"), path});
        QVERIFY(window.getCampaign());
        // Looks the window up afresh on each call, since it comes and goes during the test, and
        // answers null both for a missing and for a hidden one.
        const auto shownCheck = [&window]() -> DialogCheckProduct * {
            auto *check = window.findChild<DialogCheckProduct *>();
            return check && check->isVisible() ? check : nullptr;
        };
        QVERIFY(!shownCheck());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window comes up while events run after the main window is shown, so this waits for
        // it instead of looking once.
        QTRY_VERIFY(shownCheck());
        DialogCheckProduct *check = shownCheck();
        QCOMPARE(cells(*named<QTableWidget>(check, "tableWidget")).value(0).value(3), QStringLiteral("Low"));
        QTRY_COMPARE(QApplication::activeWindow(), check);
        check->close();

        // Opened while the main window is on screen: at once, and in front.
        window.unloadCampaign();
        // Searches for the object and not just for a visible window: unloading must leave none
        // behind that still refers to the campaign.
        QVERIFY(!window.findChild<DialogCheckProduct *>());
        // The main window is made active first, so that finding the check active below means it
        // came to the front by itself.
        window.activateWindow();
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, path);
        QVERIFY(shownCheck());
        QTRY_COMPARE(QApplication::activeWindow(), shownCheck());
        window.unloadCampaign();
        // This time the window is still open when the campaign goes; in the first round it had
        // been closed before.
        QVERIFY(!window.findChild<DialogCheckProduct *>());
    }

    void screenshot()
    {
        StockShop shop;
        QVERIFY(shop.complete);
        DialogCheckProduct dialog(QStringList(), shop.campaign.get());
        QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("entry/lowstock")));
    }
};

KELVOR_TEST(TestLowStock)

} // namespace LowStockTests
#include "tst_lowstock.moc"
