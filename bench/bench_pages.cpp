// The customers page on 20,000 customers: made and shown, and filtered as one keystroke in
// its filter bar does, each against one pass over the same rows. The orders page on the
// medium campaign's 50,000 orders (opened, read again whole, and following the change of
// one order) and the income statement over it, against one pass over the orders.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "pages/frmoverview.h"
#include "pages/objectpage.h"
#include "pages/objectpagerow.h"
#include "pages/orderpage.h"

#include "foundation/kelvortable.h"

#include "campaign/campaign.h"
#include "people/customer.h"
#include "people/order.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

Campaign &customersCampaign()
{
    static std::unique_ptr<Campaign> campaign = [] {
        CampaignSize size = quarterOfMedium(1);
        size.customers = 20000;
        return CampaignGenerator(size).generate();
    }();
    return *campaign;
}

/** One pass over the customers: each one's full name read, as a row shows it. */
void ReadCustomerNames(benchmark::State &state)
{
    Campaign &campaign = customersCampaign();
    for (auto _ : state)
        for (unsigned int i = 0; i < campaign.getNumberOfCustomers(); ++i)
            benchmark::DoNotOptimize(campaign.getCustomer(i)->getFullName());
}
BENCHMARK(ReadCustomerNames)->Arg(20000);

/** The page made (table, panel, form) and laid out on screen, as the central view shows it. */
void OpenCustomersPage(benchmark::State &state)
{
    Campaign &campaign = customersCampaign();
    for (auto _ : state) {
        ObjectPage page(PageRows::customers(), &campaign);
        page.resize(1024, 768);
        page.show();
        QApplication::processEvents();
    }
}
BENCHMARK(OpenCustomersPage)->Arg(20000);

/** One keystroke in the page's filter field: the rows listed again for the longer text. */
void FilterCustomersPage(benchmark::State &state)
{
    ObjectPage page(PageRows::customers(), &customersCampaign());
    page.show();
    page.table()->toggleFilterWidget();
    const QStringList keystrokes{QStringLiteral("a"), QStringLiteral("an"), QString()};
    int next = 0;
    for (auto _ : state) {
        page.table()->filterEdit()->setText(keystrokes.at(next));
        next = (next + 1) % int(keystrokes.size());
        QApplication::processEvents();
    }
}
BENCHMARK(FilterCustomersPage)->Arg(20000);

/** One pass over the orders: each one's date and amount with taxes read, as the figures
 *  sum them. */
void ReadOrders(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(4);
    for (auto _ : state)
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            const Order *order = campaign.getOrder(i);
            benchmark::DoNotOptimize(order->getDate());
            benchmark::DoNotOptimize(order->getAmountWithTaxes());
        }
}
BENCHMARK(ReadOrders)->Arg(50000);

/** The orders page made and laid out on screen, as the central view shows it. */
std::unique_ptr<ObjectPage> shownOrdersPage(Campaign &p_campaign)
{
    std::unique_ptr<ObjectPage> page(OrderPageActions::makePage(&p_campaign));
    page->resize(1024, 768);
    page->show();
    QApplication::processEvents();
    return page;
}

void OpenOrdersPage(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(4);
    if (campaign.getNumberOfOrders() != 50000)
        state.SkipWithError("the medium campaign has not its 50,000 orders");
    for (auto _ : state)
        shownOrdersPage(campaign);
}
BENCHMARK(OpenOrdersPage)->Arg(50000);

/** The orders page on screen read again whole, as a reload of every page does. */
void ReloadOrdersPage(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(4);
    const std::unique_ptr<ObjectPage> page = shownOrdersPage(campaign);
    page->table()->selectObject(campaign.getNumberOfOrders() / 2);
    for (auto _ : state) {
        page->reloadUI();
        QApplication::processEvents();
    }
}
BENCHMARK(ReloadOrdersPage)->Arg(50000);

/** One order changed elsewhere and saved while the orders page is on screen: the page
 *  follows the campaign's notice. */
void ChangeOrderOnOrdersPage(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(4);
    const std::unique_ptr<ObjectPage> page = shownOrdersPage(campaign);
    Order *order = campaign.getOrder(campaign.getNumberOfOrders() / 2);
    const QString informations = order->getInformations();
    int next = 0;
    for (auto _ : state) {
        order->setInformations(QString::number(++next % 2));
        order->save();
        QApplication::processEvents();
    }
    order->setInformations(informations);
}
BENCHMARK(ChangeOrderOnOrdersPage)->Arg(50000);

/** The income statement made and filled: over every operation (the campaign's totals as
 *  last recalculated), or over a range of dates, which sums the operations of the range. */
void ComputeOverview(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(4);
    campaign.recalculateAmounts();
    for (auto _ : state) {
        frmOverview overview(&campaign);
        if (state.range(0))
            overview.setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
        benchmark::DoNotOptimize(overview.currentTable());
    }
}
BENCHMARK(ComputeOverview)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char **argv)
{
    drawOffscreenUnlessNamed();
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv,
                         {{"opening the customers page on 20,000 customers, to one pass", "OpenCustomersPage/20000",
                           "ReadCustomerNames/20000"},
                          {"one keystroke in its filter, to one pass", "FilterCustomersPage/20000",
                           "ReadCustomerNames/20000"},
                          {"opening the orders page on 50,000 orders, to one pass", "OpenOrdersPage/50000", "ReadOrders/50000",
                           5.0},
                          {"reloading the orders page on screen, to one pass", "ReloadOrdersPage/50000",
                           "ReadOrders/50000", 5.0},
                          {"one order changed with the orders page on screen, to one pass",
                           "ChangeOrderOnOrdersPage/50000", "ReadOrders/50000", 5.0},
                          {"the income statement of every operation, to one pass", "ComputeOverview/0", "ReadOrders/50000",
                           5.0},
                          {"the income statement of a range of dates, to one pass", "ComputeOverview/1", "ReadOrders/50000",
                           5.0}});
}
