// Orders come and go one at a time (a sale saved, an order removed); each must cost the
// same whatever the size of the campaign. The order totals that every other total reads
// must cost in proportion to the lines, whether the orders' caches are fresh or cleared.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "people/order.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

struct Totals
{
    Amount amount;
    Amount taxes;
    Amount costs;
};

Totals totalOrders(const Campaign &p_campaign, bool p_recalculate)
{
    Totals totals;
    const unsigned int count = p_campaign.getNumberOfOrders();
    for (unsigned int i = 0; i < count; ++i) {
        const Order *order = p_campaign.getOrder(i);
        if (p_recalculate)
            order->recalculateAmounts();
        totals.amount += order->getAmount();
        totals.taxes += order->getTotalTaxes();
        totals.costs += order->getCosts();
    }
    return totals;
}

void TotalOrders(benchmark::State &state, bool p_recalculate)
{
    const auto campaign = CampaignGenerator(quarterOfMedium(int(state.range(0)))).generate();
    for (auto _ : state) {
        const Totals totals = totalOrders(*campaign, p_recalculate);
        benchmark::DoNotOptimize(totals.amount.count() + totals.taxes.count() + totals.costs.count());
        if (totals.amount.count() <= 0 || totals.taxes.count() <= 0 || totals.costs.count() <= 0)
            state.SkipWithError("an order total came out empty");
    }
    state.SetItemsProcessed(state.iterations() * campaign->getNumberOfOrders());
}
// Every order's three sums walked again from its lines.
BENCHMARK_CAPTURE(TotalOrders, recalculated, true)->Apply(quarters);
// The sums read from the orders' caches.
BENCHMARK_CAPTURE(TotalOrders, cached, false)->Apply(quarters);

// A tenth of the campaign's order count added, each saved as the order dialog does. Every
// iteration starts from a new campaign, made and destroyed outside the timing.
void AddOrdersWithSave(benchmark::State &state)
{
    const CampaignGenerator generator(quarterOfMedium(int(state.range(0))));
    const int first = generator.size().orders;
    const int added = first / 10;
    for (auto _ : state) {
        state.PauseTiming();
        auto campaign = generator.generate();
        state.ResumeTiming();
        for (int n = first; n < first + added; ++n)
            generator.addOrder(*campaign, n)->save();
        state.PauseTiming();
        if (campaign->getNumberOfOrders() != unsigned(first + added))
            state.SkipWithError("an order was not added");
        campaign.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(AddOrdersWithSave)->Apply(quarters)->Iterations(3);

// Every tenth order removed by id, as a selection removed from the order page.
void RemoveTenthOfOrders(benchmark::State &state)
{
    const CampaignGenerator generator(quarterOfMedium(int(state.range(0))));
    const int count = generator.size().orders;
    for (auto _ : state) {
        state.PauseTiming();
        auto campaign = generator.generate();
        const unsigned int firstId = campaign->getOrder(0)->getId();
        state.ResumeTiming();
        for (int n = 0; n < count; n += 10)
            campaign->removeOrder(firstId + unsigned(n), TypeID::ById);
        state.PauseTiming();
        if (campaign->getNumberOfOrders() != unsigned(count - (count + 9) / 10))
            state.SkipWithError("an order was not removed");
        campaign.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RemoveTenthOfOrders)->Apply(quarters)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv,
                         {linearRatio("order totals, recalculated", "TotalOrders/recalculated"),
                          linearRatio("order totals, cached", "TotalOrders/cached"),
                          linearRatio("adding a tenth of the orders, saving each", "AddOrdersWithSave"),
                          linearRatio("removing a tenth of the orders", "RemoveTenthOfOrders")});
}
