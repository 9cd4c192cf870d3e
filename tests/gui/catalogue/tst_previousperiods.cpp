/*
 * Checks the browser of closed periods on a shop with three of them, whose sales differ so that a
 * swapped column would show. Before the tests use it, the fixture closes A, B and C in turn and
 * clears the orders after each. The summary table lists the newest period first while the period
 * picker lists the oldest first, so the same period has different indexes in the two. The tests of
 * the report and chart tabs add a launch host, with recording page factories or with the real
 * report page, and the others open the browser without one.
 */
#include "cataloguetest.h"

#include "support/ordershop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "catalogue/frmbrowsepreviousperiods.h"

#include "foundation/campaignpage.h"
#include "foundation/launcher.h"
#include "foundation/pageids.h"
#include "foundation/programfont.h"
#include "foundation/settingkeys.h"

#include "campaign/utilities.h"
#include "catalogue/timeperiod.h"
#include "people/order.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace PreviousPeriodsTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** A page standing in for the reporting area's, made on the campaign it was given. */
class RecordedPage : public QWidget, public CampaignPage
{
public:
    // Keeps the pointer it was given without owning it; the period's campaign must outlive the
    // page.
    explicit RecordedPage(Campaign *p_campaign) : campaign(p_campaign) {}
    void reloadUI() override {}
    Campaign *campaign;
};

} // namespace

class TestPreviousPeriods : public GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override;

private Q_SLOTS:
    void newestPeriodFirst();
    void figuresShowWholeAtEveryFontSize_data();
    void figuresShowWholeAtEveryFontSize();
    void rowsOfTheSummary();
    void globalViewStays();
    void geometryKept();
    void nothingToOpenWithoutTheReportPages();
    void reportsAndChartsOfAPeriod();
    void screenshotBrowser();
    void screenshotReportsOfAPeriod();

private:
    // Owned here and built anew by prepare(). Browsers made in the tests borrow its campaign, so
    // it must outlive them.
    std::unique_ptr<OrderShop> m_shop;
};

void TestPreviousPeriods::prepare()
{
    // Periods A, B and C, closed in that order; A sold four coffees, B one tea, C nothing.
    m_shop = std::make_unique<OrderShop>();
    QVERIFY(m_shop->isComplete());
    Campaign *campaign = m_shop->campaign.get();
    // C has a null product, which the loop takes as a period without a sale: it is closed with no
    // order at all.
    const QList<QPair<QString, QPair<PLU *, uint>>> periods{
        {QStringLiteral("A"), {m_shop->coffee, 4}}, {QStringLiteral("B"), {m_shop->tea, 1}}, {QStringLiteral("C"), {nullptr, 0}}};
    for (const auto &[name, sale] : periods) {
        if (sale.first) {
            Order *order = campaign->addOrder();
            QVERIFY(order);
            order->addItem(sale.first, sale.second);
            // The order is marked delivered and dated today before the period is closed, so that
            // it is a completed sale at the closing.
            order->setStatus(DeliveryStatus::Delivered);
            order->setDate(QDate::currentDate());
        }
        QString error;
        QVERIFY2(campaign->closeCurrentPeriod(name, error), qPrintable(error));
        // Orders are removed from the last index to the first, so no removal shifts one still to
        // come: with two orders, index 1 goes first, then 0. Without this step A's coffees would
        // still be among the orders when B is closed. Counting i down to 1 also keeps the unsigned
        // index from wrapping below zero.
        for (unsigned int i = campaign->getNumberOfOrders(); i > 0; --i)
            QVERIFY(campaign->removeOrder(i - 1));
    }
    QCOMPARE(campaign->getNumberOfPreviousPeriods(), 3u);
}

void TestPreviousPeriods::newestPeriodFirst()
{
    frmBrowsePreviousPeriods browser(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(browser));
    auto *summary = named<QTableWidget>(&browser, "m_summary");
    QCOMPARE(summary->columnCount(), 3);
    QStringList columns;
    for (int column = 0; column < 3; ++column)
        columns << summary->horizontalHeaderItem(column)->text();
    // The table runs from newest to oldest, while the picker below starts with A. Index 1 is B in
    // both, but C is column 0 and picker entry 2.
    QCOMPARE(columns, (QStringList{"C", "B", "A"}));
    auto *periods = named<QComboBox>(&browser, "m_periods");
    QCOMPARE(periods->count(), 3);
    QCOMPARE(periods->itemText(0), QStringLiteral("A"));
    periods->setCurrentIndex(1);
    const TimePeriod *b = m_shop->campaign->getPreviousPeriod(1);
    // The expected dates go through the same long locale format as the labels, so the test does
    // not depend on the machine's language.
    QCOMPARE(named<QLabel>(&browser, "m_startDate")->text(), QLocale().toString(b->getStartDate(), QLocale::LongFormat));
    QCOMPARE(named<QLabel>(&browser, "m_endDate")->text(), QLocale().toString(b->getEndDate(), QLocale::LongFormat));
}

void TestPreviousPeriods::figuresShowWholeAtEveryFontSize_data()
{
    QTest::addColumn<int>("points");
    // The casts matter: a test table accepts only values of the exact type its column was declared
    // with, here int.
    QTest::newRow("usual size") << int(ProgramFont::UsualPointSize);
    QTest::newRow("largest size") << int(SettingKeys::MostFontSize);
}

// Each column is as wide as its figures and its period's name need in the program's font.
void TestPreviousPeriods::figuresShowWholeAtEveryFontSize()
{
    QFETCH(int, points);
    // The font size is set before the browser is made, so its columns are measured in that font.
    gui().startWithFontSize(points);
    frmBrowsePreviousPeriods browser(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(browser));
    auto *summary = named<QTableWidget>(&browser, "m_summary");
    // Without any columns the loop below would check nothing and the test would pass.
    QVERIFY(summary->columnCount() > 0);
    for (int column = 0; column < summary->columnCount(); ++column) {
        // QTableView makes sizeHintForColumn() protected, while its base class has it public.
        // Calling through the base pointer reaches the same virtual method.
        const QAbstractItemView *view = summary;
        // A column needs the wider of its cells and its heading: cells of 80 px under a heading of
        // 95 px need 95.
        const int needed = std::max(view->sizeHintForColumn(column), summary->horizontalHeader()->sectionSizeHint(column));
        QVERIFY2(summary->columnWidth(column) >= needed,
                 qPrintable(QStringLiteral("column %1: %2 px of %3").arg(column).arg(summary->columnWidth(column)).arg(needed)));
    }
}

void TestPreviousPeriods::rowsOfTheSummary()
{
    // The browser is not shown in this test, so the table must already be filled when the
    // constructor returns.
    frmBrowsePreviousPeriods browser(m_shop->campaign.get(), nullptr);
    auto *summary = named<QTableWidget>(&browser, "m_summary");
    QCOMPARE(summary->rowCount(), 22);
    QCOMPARE(summary->verticalHeaderItem(0)->text(), QStringLiteral("Total Gross Sales"));
    QCOMPARE(summary->verticalHeaderItem(4)->text(), QStringLiteral("= Total Revenue"));
    // The header's text holds a doubled ampersand, Qt's way to write a literal one where a single
    // one would mark a shortcut letter.
    QCOMPARE(summary->verticalHeaderItem(13)->text(), QStringLiteral("+ R&&D Expenses"));
    QCOMPARE(summary->verticalHeaderItem(21)->text(), QStringLiteral("= Operating Margin"));
    QVERIFY(summary->verticalHeaderItem(4)->font().bold());
    QVERIFY(!summary->verticalHeaderItem(8)->font().bold());
    const Campaign &campaign = *m_shop->campaign;
    const TimePeriod *a = campaign.getPreviousPeriod(0);
    QVERIFY(a->getTotalGrossSales() > Amount(0));
    // Column 2 is A, the oldest period, although A has index 0 in the campaign; B is column 1 and
    // C column 0.
    QCOMPARE(summary->item(0, 2)->text(), campaign.formatCurrency(a->getTotalGrossSales()));
    QCOMPARE(summary->item(0, 1)->text(), campaign.formatCurrency(campaign.getPreviousPeriod(1)->getTotalGrossSales()));
    // Four coffees against one tea must give different figures; equal ones would hide a table that
    // repeats one period in every column.
    QVERIFY(summary->item(0, 1)->text() != summary->item(0, 2)->text());
    QCOMPARE(summary->item(0, 0)->text(), campaign.formatCurrency(Amount(0)));
    QCOMPARE(summary->item(20, 2)->text(), campaign.formatCurrency(a->getOperatingIncome()));
    QCOMPARE(summary->item(11, 2)->text(), formatPercentage(a->getGrossMargin(), 2));
    // The operating margin may be a percentage or "NA"; the gross margin of row 11 must be a
    // percentage for A.
    QVERIFY(summary->item(21, 2)->text().endsWith(QStringLiteral(" %")) || summary->item(21, 2)->text() == QStringLiteral("NA"));
    QVERIFY(summary->item(11, 2)->text().endsWith(QStringLiteral(" %")));
    QVERIFY(summary->item(10, 2)->font().bold());
}

void TestPreviousPeriods::globalViewStays()
{
    frmBrowsePreviousPeriods browser(m_shop->campaign.get(), nullptr);
    auto *tabs = named<QTabWidget>(&browser, "m_tabs");
    QCOMPARE(tabs->count(), 1);
    // The QPointer turns null when the label is deleted, which lets the end of the test tell a
    // deleted page from one merely taken out of the tabs.
    QPointer<QLabel> other = new QLabel;
    tabs->addTab(other, QStringLiteral("Other"));
    // Only the tabs that close show a close button.
    const auto closeButton = [tabs](int p_tab) {
        // The style decides on which side a tab has its close button, so the right side is tried
        // first and then the left.
        QTabBar *bar = tabs->tabBar();
        return bar->tabButton(p_tab, QTabBar::RightSide) ? bar->tabButton(p_tab, QTabBar::RightSide)
                                                          : bar->tabButton(p_tab, QTabBar::LeftSide);
    };
    QVERIFY(!closeButton(0));
    QVERIFY(closeButton(1));
    // Closing the first tab must be ignored, so the count stays at 2. Closing the second deletes
    // its page before closeTab() returns, as no events are processed in between.
    browser.closeTab(0);
    QCOMPARE(tabs->count(), 2);
    browser.closeTab(1);
    QCOMPARE(tabs->count(), 1);
    QVERIFY(other.isNull());
}

void TestPreviousPeriods::geometryKept()
{
    {
        frmBrowsePreviousPeriods browser(m_shop->campaign.get(), nullptr);
        QVERIFY(gui().show(browser));
        browser.resize(900, 650);
        browser.move(40, 30);
        // The size is expected in the settings once the window has been closed, and the scope ends
        // the first browser before the second reads it.
        QVERIFY(browser.close());
    }
    QSettings settings;
    QCOMPARE(settings.value("frmBrowsePreviousPeriods/size").toSize(), QSize(900, 650));
    frmBrowsePreviousPeriods again(m_shop->campaign.get(), nullptr);
    // This browser is not shown either, so the stored size has to be applied while it is
    // constructed.
    QCOMPARE(again.size(), QSize(900, 650));
}

// A browser no launcher serves (or a program without the report pages) offers no button
// that would do nothing.
void TestPreviousPeriods::nothingToOpenWithoutTheReportPages()
{
    frmBrowsePreviousPeriods browser(m_shop->campaign.get(), nullptr);
    QVERIFY(!named<QPushButton>(&browser, "m_btnReports")->isEnabled());
    QVERIFY(!named<QPushButton>(&browser, "m_btnCharts")->isEnabled());
}

// The reports and charts of the period picked open in tabs of their own, made on the
// period's own campaign; each click one more tab; closing a tab deletes its page.
void TestPreviousPeriods::reportsAndChartsOfAPeriod()
{
    LaunchHost host;
    // The factories below append to this list by reference, so it must stay alive for as long as a
    // click can open a page.
    QList<QPair<QString, Campaign *>> made;
    for (const char *id : {PageId::Reports, PageId::Charts}) {
        // The id is captured by value because the loop variable changes before the factory runs.
        // Both factories are set before the browser is made.
        host.launcher->pages().setFactory(QString::fromLatin1(id), [&made, id](Campaign *p_campaign) -> QWidget * {
            made.append({QString::fromLatin1(id), p_campaign});
            return new RecordedPage(p_campaign);
        });
    }
    // The host's window is the parent and deletes the browser, so the test does not.
    auto *browser = new frmBrowsePreviousPeriods(m_shop->campaign.get(), &host.window);
    QVERIFY(gui().show(*browser));
    auto *tabs = named<QTabWidget>(browser, "m_tabs");
    named<QComboBox>(browser, "m_periods")->setCurrentIndex(1);
    Campaign *b = m_shop->campaign->getPreviousPeriod(1)->getCampaignForTimePeriod();
    // The pages must get the campaign kept for period B. Were it the current campaign, the
    // comparison of made could not tell the two apart.
    QVERIFY(b && b != m_shop->campaign.get());

    QPushButton *reports = named<QPushButton>(browser, "m_btnReports");
    QPushButton *charts = named<QPushButton>(browser, "m_btnCharts");
    // Each page opens in front: the person goes back to the first tab for the next.
    for (QPushButton *button : {reports, charts, reports}) {
        tabs->setCurrentIndex(0);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The third click makes a second reports page instead of returning to the first: three clicks,
    // three factory calls, all with B's campaign.
    QCOMPARE(made, (QList<QPair<QString, Campaign *>>{{"reports", b}, {"charts", b}, {"reports", b}}));
    QStringList titles;
    for (int tab = 0; tab < tabs->count(); ++tab)
        titles << tabs->tabText(tab);
    QCOMPARE(titles, (QStringList{"Global View", "B - Reports", "B - Charts", "B - Reports"}));
    QCOMPARE(tabs->currentIndex(), 3);
    // Tab 2 is "B - Charts". Only its page may be deleted, leaving three of the four tabs.
    QPointer<QWidget> chartsPage = tabs->widget(2);
    browser->closeTab(2);
    QVERIFY(chartsPage.isNull());
    QCOMPARE(tabs->count(), 3);
}

void TestPreviousPeriods::screenshotBrowser()
{
    frmBrowsePreviousPeriods browser(m_shop->campaign.get(), nullptr);
    browser.resize(1000, 700);
    QVERIFY(gui().show(browser));
    QVERIFY(shoot(browser, QStringLiteral("catalogue/previousperiods")));
}

// The real report page of a closed period, as the person sees it.
void TestPreviousPeriods::screenshotReportsOfAPeriod()
{
    LaunchHost host;
    auto *browser = new frmBrowsePreviousPeriods(m_shop->campaign.get(), &host.window);
    browser->resize(1000, 700);
    QVERIFY(gui().show(*browser));
    // Entry 0 is A, the period with the four coffees, so the report has figures to show.
    named<QComboBox>(browser, "m_periods")->setCurrentIndex(0);
    auto *tabs = named<QTabWidget>(browser, "m_tabs");
    clickNamed(*browser, "m_btnReports");
    // The Global View and the one report tab; checked before the shot, so that a picture without
    // the report is not taken for a good one.
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("A - Reports"));
    QVERIFY(shoot(*browser, QStringLiteral("catalogue/previousperiodreports")));
}

KELVOR_TEST(TestPreviousPeriods)

} // namespace PreviousPeriodsTests
#include "tst_previousperiods.moc"
