// The income statement of the overview page and the statistics window: every figure over
// the whole campaign and over a window, and every pick and average, must cost in
// proportion to the campaign, never one walk of the orders per vendor, PLU or product.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "campaign/campaignstats.h"
#include "catalogue/delivery.h"
#include "catalogue/plu.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/vendor.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

// Every refresh, then every figure of the statement over the whole campaign (from the
// cache) and over the first half of the year (walking the lists).
qint64 incomeStatement(Campaign &p_campaign)
{
    p_campaign.recalculateAmounts();
    const QDate from(2024, 1, 1);
    const QDate to(2024, 6, 30);
    qint64 sum = 0;
    for (const auto &[start, end] : {std::pair{QDate(), QDate()}, std::pair{from, to}}) {
        sum += p_campaign.getTotalGrossSales(start, end).count()
            + p_campaign.getTotalSalesTax(start, end).count()
            + p_campaign.getTotalDonations(start, end).count()
            + p_campaign.getTotalRevenue(start, end).count()
            + p_campaign.getCostOfGoodsSold(start, end).count()
            + p_campaign.getGrossProfit(start, end).count()
            + p_campaign.getTotalOperatingExpenses(start, end).count()
            + p_campaign.getOperatingIncome(start, end).count()
            + p_campaign.getTotalAmountDue(start, end).count()
            + qint64(p_campaign.getGrossMargin(start, end) + p_campaign.getOperatingMargin(start, end)
                     + p_campaign.getPercentagePaid(start, end));
    }
    sum += p_campaign.getExpectedOperatingIncome().count() + p_campaign.getActualStockValue().count()
        + p_campaign.getExpectedStockValue().count();
    return sum;
}

void IncomeStatement(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(int(state.range(0)));
    incomeStatement(campaign);
    for (auto _ : state) {
        const qint64 sum = incomeStatement(campaign);
        benchmark::DoNotOptimize(sum);
        if (campaign.getTotalGrossSales() <= Amount() || campaign.getTotalVendorPay() <= Amount())
            state.SkipWithError("the campaign sold nothing or paid nobody");
    }
}

// The 37 answers of the statistics window, after a sale has made the figures of its
// customer and vendor and the sales figures stale.
qint64 statistics(const Campaign &p_campaign)
{
    const CampaignStats &stats = *p_campaign.getStats();
    const QList<const QObject *> picks = {
        stats.getCustomer_Best(), stats.getCustomer_Worst(), stats.getVendor_Best(),
        stats.getVendor_Worst(), stats.getPLU_MostTimesSold(), stats.getPLU_LeastTimesSold(),
        stats.getPLU_MostExpensiveCosts(), stats.getPLU_MostExpensivePriceSold(),
        stats.getPLU_LeastExpensiveCosts(), stats.getPLU_LeastExpensivePriceSold(),
        stats.getPLU_MostProfit(), stats.getPLU_LeastProfit(), stats.getPLU_MostProfitable(),
        stats.getPLU_LeastProfitable(), stats.getOrder_MostExpensive(),
        stats.getOrder_LeastExpensive(), stats.getOrder_LargestPartCount(),
        stats.getOrder_SmallestPartCount(), stats.getOrder_MostProfit(),
        stats.getOrder_LeastProfit(), stats.getOrder_MostProfitable(),
        stats.getOrder_LeastProfitable(), stats.getDelivery_MostExpensive(),
        stats.getDelivery_LeastExpensive(), stats.getDelivery_MostItems(),
        stats.getDelivery_LeastItems()};
    qint64 sum = 0;
    for (const QObject *pick : picks)
        sum += pick != nullptr;
    sum += stats.getAveragePLUCost().count() + stats.getAveragePLUPriceSold().count()
        + stats.getAveragePLUProfit().count() + stats.getAverageSalesVendor().count()
        + stats.getAverageAmountCustomer().count() + stats.getAverageAmountOrder().count()
        + stats.getAverageAmountDelivery().count()
        + qint64(stats.getAveragePLUProfitability() + stats.getAverageOrdersByCustomer()
                 + stats.getAverageOrdersByVendor() + stats.getAverageDeliveriesBySupplier());
    return sum;
}

void Statistics(benchmark::State &state)
{
    const Campaign &campaign = campaignOfQuarters(int(state.range(0)));
    statistics(campaign);
    for (auto _ : state) {
        campaign.getOrder(0)->save();
        const qint64 sum = statistics(campaign);
        benchmark::DoNotOptimize(sum);
        if (!campaign.getStats()->getVendor_Best())
            state.SkipWithError("no vendor was picked");
    }
}

// A sale (a new order of four lines, saved as the order dialog saves it), then the income
// statement and the statistics window, as the overview page and the window show them; the
// sale goes again outside the timing.
void StatementAndStatisticsAfterASale(benchmark::State &state)
{
    const CampaignGenerator generator(quarterOfMedium(int(state.range(0))));
    Campaign &campaign = campaignOfQuarters(int(state.range(0)));
    const int sale = generator.size().orders;
    incomeStatement(campaign);
    for (auto _ : state) {
        generator.addOrder(campaign, sale)->save();
        const qint64 sum = incomeStatement(campaign) + statistics(campaign);
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        campaign.removeOrder(campaign.getNumberOfOrders() - 1);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerByQuarters({{"IncomeStatement", IncomeStatement},
                        {"Statistics", Statistics},
                        {"StatementAndStatisticsAfterASale", StatementAndStatisticsAfterASale}});
    // Proportional cost gives about 4 from one quarter to four (more while other work
    // shares the machine's memory); a walk of the orders per vendor, PLU or product would
    // give 16 and more.
    return runBenchmarks(argc, argv,
                         {{"the whole income statement, 4x/1x", "IncomeStatement/4", "IncomeStatement/1", 10.0},
                          {"every statistic, 4x/1x", "Statistics/4", "Statistics/1", 10.0},
                          {"the income statement and the statistics after a sale, 4x/1x",
                           "StatementAndStatisticsAfterASale/4", "StatementAndStatisticsAfterASale/1", 10.0},
                          timeLimit("the income statement and the statistics after a sale, medium campaign",
                                    "StatementAndStatisticsAfterASale/4", 200.0)});
}
