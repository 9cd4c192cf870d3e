// Orders come and go one at a time (a sale saved, an order removed); each must cost the
// same whatever the size of the campaign.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "people/order.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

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
                         {linearRatio("adding a tenth of the orders, saving each", "AddOrdersWithSave"),
                          linearRatio("removing a tenth of the orders", "RemoveTenthOfOrders")});
}
