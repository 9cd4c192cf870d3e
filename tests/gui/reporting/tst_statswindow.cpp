/*
 * Builds the statistics window on a small shop with two orders and compares the HTML text of its
 * tabs with figures worked out by hand. Most tests change the campaign first, then construct
 * frmStats on it and read tabText() by the StatsPages index. One test goes through the main window
 * instead: it takes over the campaign, the Stats command opens a window that is kept, and that
 * window is compared with freshly made pages after each removal of an order. Amounts are
 * recalculated before the window is built wherever sums matter.
 */
#include "reporting/frmstats.h"

#include "reporting/statspages.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/tableshop.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace StatsWindowTests {

using namespace KelvorTest;

/** The statistics window on the table shop: inactive customers and orders not delivered
 *  are counted, a tie goes to the first in list order, a ratio over nothing is "NA"; a
 *  campaign without objects gives the five sentences. */
class TestStatsWindow : public GuiTestCase
{
    Q_OBJECT

private:

private Q_SLOTS:

    // Each row names a tab and its complete text, so a change of wording, order or rounding fails
    // as well as a wrong sum. In the General row the figures fit together: 5.34 less 1.00 paid
    // leaves 4.34 due, 1.00 / 5.34 is 18.7 %, and 21.60 / 16.50 is 130.91 %.
    void figuresOfTheShop_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        // The heading shared by the tabs; arg() puts the tab's title in place of %1.
        const QString g = QStringLiteral("<h3><br />%1</h3><br />");
        // Gross sales 2.15 + 3.19 (each tax of an order rounded once: 0.19 + 0.50), 0.84 of
        // taxes: an expected revenue of 16.50.
        QTest::newRow("General: sums over the whole campaign")
            << int(StatsPages::General)
            << g.arg("General Stats") + "Total Gross Sales : <b>T 5.34</b><br />Expected Operating Income : <b>T 21.60</b><br />"
                   "Expected Operating Margin : <b>130.91 %</b><br /><br />Amount Paid : <b>T 1.00</b><br />"
                   "Amount Due : <b>T 4.34</b><br />Percentage Paid : <b>18.7 %</b><br />";
        // Bob's 2.50 and Alice's 2.00 make 4.50, which over two customers averages 2.25; two
        // orders over two customers give 1.
        QTest::newRow("Customers: Bob, inactive, counted and best")
            << int(StatsPages::Customers)
            << g.arg("Customer Stats") + "Number of Customers : <b>2</b><br />Number of Customer Categories : <b>1</b><br /><br />"
                   "Best Customer : <b>Jones, Bob - T 2.50</b><br />Worst Customer : <b>Smith, Alice - T 2.00</b><br /><br />"
                   "Average orders by customer : <b>1</b><br />Average amount : <b>T 2.25</b><br />";
        QTest::newRow("Vendors")
            << int(StatsPages::Vendors)
            << g.arg("Vendor Stats") + "Number of Vendors : <b>2</b><br />Number of Vendors Categories : <b>1</b><br /><br />"
                   "Best Vendor : <b>Wu, Wendy - T 2.50</b><br />Worst Vendor : <b>Vance, Victor - T 2.00</b><br /><br />"
                   "Average orders by vendor : <b>1</b><br />Average sales : <b>T 2.25</b><br />";
        // Coffee sells at 2.50 and costs 0.50: a profit of 2.00, which is 80 % of the price. Tea
        // sells at 1.00 and costs nothing: a profit of 1.00, or 100 %. The averages are taken per
        // PLU and not per piece sold: (2.50 + 1.00) / 2 is 1.75, though two Teas were sold.
        QTest::newRow("PLUs")
            << int(StatsPages::PLUs)
            << g.arg("PLU Stats") + "Number of PLUs : <b>2</b><br />Number of PLU Categories : <b>1</b><br /><br />"
                   "Largest Sold Stock : <b>Tea - 2</b><br />Smallest Sold Stock : <b>Coffee - 1</b><br /><br />"
                   "Highest Costs : <b>Coffee - T 0.50</b><br />Lowest Costs : <b>Tea - T 0.00</b><br />"
                   "Average Costs : <b>T 0.25</b><br /><br />"
                   "Highest Price Sold : <b>Coffee - T 2.50</b><br />Lowest Price Sold : <b>Tea - T 1.00</b><br />"
                   "Average Price Sold : <b>T 1.75</b><br /><br />"
                   "Highest Profit : <b>Coffee - T 2.00</b><br />Lowest Profit : <b>Tea - T 1.00</b><br />"
                   "Average Profit : <b>T 1.50</b><br /><br />"
                   "Highest Profitability : <b>Tea - 100.0 %</b><br />Lowest Profitability : <b>Coffee - 80.0 %</b><br />"
                   "Average Profitability : <b>90.0 %</b><br />";
        // Order 100 brings 2.00 at no cost, order 101 brings 2.50 at a cost of 0.50, so both earn
        // 2.00. With equal profits, order 100 is named as highest and as lowest; the
        // profitabilities differ, 100 % against 80 %, and name one order each.
        QTest::newRow("Orders: the undelivered one counted, equal profits go to the first")
            << int(StatsPages::Orders)
            << g.arg("Order Stats") + "Number of Orders : <b>2</b><br /><br />"
                   "Most Expensive Order : <b># 101 - T 2.50</b><br />Least Expensive Order : <b># 100 - T 2.00</b><br /><br />"
                   "Largest Part Count : <b># 100 - 2</b><br />Smallest Part Count : <b># 101 - 1</b><br /><br />"
                   "Highest Profit : <b># 100 - T 2.00</b><br />Lowest Profit : <b># 100 - T 2.00</b><br /><br />"
                   "Highest Profitability : <b># 100 - 100.0 %</b><br />Lowest Profitability : <b># 101 - 80.0 %</b><br /><br />"
                   "Average Amount : <b>T 2.25</b><br />";
        // With a single delivery the same one is both ends of every comparison, and its amount is
        // the average.
        QTest::newRow("Deliveries")
            << int(StatsPages::Deliveries)
            << g.arg("Delivery Stats") + "Number of Deliveries : <b>1</b><br /><br />"
                   "Most Expensive Delivery : <b># 1 - T 2.40</b><br />Least Expensive Delivery : <b># 1 - T 2.40</b><br /><br />"
                   "Most Items : <b># 1 - 1</b><br />Least Items : <b># 1 - 1</b><br /><br />"
                   "Average Amount : <b>T 2.40</b><br />Average Deliveries By Supplier : <b>1</b><br />";
    }

    void figuresOfTheShop()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        gui().shop().campaign->recalculateAmounts();
        frmStats window(gui().shop().campaign.get());
        QCOMPARE(window.tabText(tab), text);
    }

    /** Two inactive vendors without sales: both counted, and the worst is the first of the
     *  two in list order. */
    void inactiveVendorsCountedAndTiesGoFirst()
    {
        KELVOR::Campaign &campaign = *gui().shop().campaign;
        // Xu is added before Young and both sell nothing, so the order of these two pairs decides
        // which one the test expects as worst vendor.
        for (const auto &[name, firstName] : {std::pair{"Xu", "Xena"}, std::pair{"Young", "Yann"}}) {
            KELVOR::Vendor *vendor = campaign.addVendor(QString::fromLatin1(name), QString::fromLatin1(firstName), 1);
            QVERIFY(vendor);
            vendor->setStatus(false);
        }
        campaign.recalculateAmounts();
        frmStats window(&campaign);
        const QString text = window.tabText(StatsPages::Vendors);
        // The two orders of the shop are now spread over four vendors, 2 / 4 = 0.5, which shows
        // that inactive vendors count in the divisor too.
        for (const char *line : {"Number of Vendors : <b>4</b>", "Best Vendor : <b>Wu, Wendy - T 2.50</b>",
                                 "Worst Vendor : <b>Xu, Xena - T 0.00</b>", "Average orders by vendor : <b>0.5</b>"})
            QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
    }

    /** The window the main window keeps for the campaign follows it: an order removed
     *  shows at once while the window is on screen, and in the window closed meanwhile as
     *  soon as the Stats command shows it again. */
    void theKeptWindowFollowsTheCampaign()
    {
        TableShop &shop = gui().shop();
        // The reference is taken before the campaign is moved into the main window below. The move
        // leaves shop.campaign empty but does not move the object itself, so the reference stays
        // good until the campaign is unloaded.
        KELVOR::Campaign &campaign = *shop.campaign;
        campaign.recalculateAmounts();
        QVERIFY(campaign.loginUser(shop.ursula, QStringLiteral("pw")));
        // Both ids are read while the orders still exist; the removals below need only the ids.
        const quint32 first = shop.firstOrder->getId();
        const quint32 second = shop.secondOrder->getId();
        MainWindow window;
        window.showCampaign(std::move(shop.campaign));
        QVERIFY(gui().show(window));
        // Compares every tab with pages made from the campaign at this moment, and logs both texts
        // of the first tab that differs, since the caller's QVERIFY would only report false.
        const auto showsTheCampaign = [&campaign](const frmStats &p_stats) {
            const QStringList fresh = StatsPages::make(campaign);
            for (int tab = 0; tab < StatsPages::TabCount; ++tab) {
                if (p_stats.tabText(tab) != fresh.at(tab)) {
                    qWarning().noquote() << "shown:" << p_stats.tabText(tab) << "\nfresh:" << fresh.at(tab);
                    return false;
                }
            }
            return true;
        };

        auto *command = named<QAction>(&window, "actStats");
        command->trigger();
        // A QPointer turns null when its window is destroyed, which the last check of this test
        // relies on.
        const QPointer<frmStats> stats =
            qobject_cast<frmStats *>(Launcher::of(&window)->keptWindow(QString::fromLatin1(LaunchId::Stats)));
        QVERIFY(stats && stats->isVisible());
        // Kept to prove that the removal really changes the figures; matching fresh pages alone
        // would also hold if nothing had changed.
        const QString grossBefore = stats->tabText(StatsPages::General);
        QVERIFY(showsTheCampaign(*stats));

        QVERIFY(campaign.removeOrder(first, KELVOR::TypeID::ById));
        settle();
        QVERIFY(stats->tabText(StatsPages::General) != grossBefore);
        QVERIFY(showsTheCampaign(*stats));

        // Closing only hides this window: the same object is read again right after, and the
        // command must bring it back.
        QTest::mouseClick(stats->closeButton(), Qt::LeftButton);
        QVERIFY(!stats->isVisible());
        QVERIFY(campaign.removeOrder(second, KELVOR::TypeID::ById));
        settle();
        command->trigger();
        // The command has to show the kept window again, not put a second one in its place.
        QCOMPARE(Launcher::of(&window)->keptWindow(QString::fromLatin1(LaunchId::Stats)), stats.data());
        QVERIFY(stats->isVisible());
        QVERIFY(showsTheCampaign(*stats));
        QVERIFY2(stats->tabText(StatsPages::Orders).endsWith(QStringLiteral("There are no orders.")),
                 qPrintable(stats->tabText(StatsPages::Orders)));

        // The two removals changed the campaign, so its modified state is reset before it is
        // unloaded.
        campaign.resetModifiedState();
        window.unloadCampaign();
        QVERIFY(stats.isNull());
    }

    /** A campaign without objects: every tab but General says why it is empty, and the
     *  ratios over no sales are "NA". */
    void emptyCampaign()
    {
        // Declared before the window, so it is destroyed after it: the window holds a pointer to a
        // campaign that outlives it.
        std::unique_ptr<KELVOR::Campaign> empty(KELVOR::Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
        frmStats window(empty.get());
        const QStringList sentences{
            "Impossible to generate stats. There are no customers.", "Impossible to generate stats. There are no vendors.",
            "Impossible to generate stats. There are no PLUs.", "Impossible to generate stats. There are no orders.",
            "Impossible to generate stats. There are no deliveries."};
        // The sentences follow the tab order without General, hence tab - 1: Customers, tab 1,
        // takes the first one.
        for (int tab = StatsPages::Customers; tab < StatsPages::TabCount; ++tab)
            QVERIFY2(window.tabText(tab).endsWith(sentences.at(tab - 1)), qPrintable(window.tabText(tab)));
        QVERIFY(window.tabText(StatsPages::General).contains(QStringLiteral("Expected Operating Margin : <b>NA</b>")));
        QVERIFY(window.tabText(StatsPages::General).contains(QStringLiteral("Percentage Paid : <b>NA</b>")));
    }

    void namesAreEscaped()
    {
        // The tabs are HTML, so a name with a tag and an ampersand must come out as text. Without
        // escaping, the name would turn bold and its tags would vanish from view.
        gui().shop().bob->setName(QStringLiteral("<b>Jones & Co</b>"));
        frmStats window(gui().shop().campaign.get());
        QVERIFY2(window.tabText(StatsPages::Customers).contains(QStringLiteral("&lt;b&gt;Jones &amp; Co&lt;/b&gt;, Bob")),
                 qPrintable(window.tabText(StatsPages::Customers)));
    }

    void screenshot()
    {
        gui().shop().campaign->recalculateAmounts();
        frmStats window(gui().shop().campaign.get());
        window.resize(640, 480);
        QVERIFY(gui().show(window));
        shoot(window, QStringLiteral("reporting/stats"));
    }
};

KELVOR_TEST(TestStatsWindow)

} // namespace StatsWindowTests
#include "tst_statswindow.moc"
