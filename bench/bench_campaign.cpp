// Adding objects and finding them by id must stay linear in the number of objects: ids
// come from the container's free-id cache and lookups from its index.
#include "benchreport.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace KELVOR;

static void AddAndFindById(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Bench"), QString()));
        campaign->stopSignals();
        for (int i = 0; i < count; ++i)
            campaign->addUnit(QStringLiteral("Unit"), QStringLiteral("u"), UnitType::Each);
        quint64 found = 0;
        for (int i = 0; i < count; ++i)
            found += campaign->getUnit(100u + unsigned(i), TypeID::ById) != nullptr;
        benchmark::DoNotOptimize(found);
        if (found != quint64(count))
            state.SkipWithError("an added object was not found by id");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AddAndFindById)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    return KelvorBench::runBenchmarks(argc, argv, {});
}
