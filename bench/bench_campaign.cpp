// Adding objects and finding them by id must stay linear in the number of objects: ids
// come from the container's free-id cache and lookups from its index.
#include "benchreport.h"

#include "campaign/campaign.h"
#include "people/paymentmode.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace KELVOR;

// Payment modes: a kind with no ceiling on its ids (own units stop below 1000).
static void AddAndFindById(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Bench"), QString()));
        campaign->stopSignals();
        unsigned int firstId = 0;
        for (int i = 0; i < count; ++i) {
            const PaymentMode *mode = campaign->addPaymentMode(QStringLiteral("Mode"));
            if (!mode) {
                state.SkipWithError("a payment mode was refused");
                return;
            }
            if (i == 0)
                firstId = mode->getId();
        }
        quint64 found = 0;
        for (int i = 0; i < count; ++i)
            found += campaign->getPaymentMode(firstId + unsigned(i), TypeID::ById) != nullptr;
        benchmark::DoNotOptimize(found);
        if (found != quint64(count))
            state.SkipWithError("an added object was not found by id");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AddAndFindById)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    // Ten times the objects costs about ten times the time when adding and finding stay
    // linear, somewhat more as the objects outgrow the processor's caches; a walk of the
    // list per object would give a hundred.
    return KelvorBench::runBenchmarks(
        argc, argv,
        {{"adding and finding by id, 10,000 over 1,000", "AddAndFindById/10000", "AddAndFindById/1000", 30.0},
         {"adding and finding by id, 100,000 over 10,000", "AddAndFindById/100000",
          "AddAndFindById/10000", 30.0}});
}
