// The medium campaign must fit in memory comfortably: what generating it adds to the
// resident set of a fresh process.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"

#include <benchmark/benchmark.h>

using namespace KelvorBench;

namespace {

void MediumCampaignMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = processMemoryMiB("VmRSS");
        const auto campaign = CampaignGenerator(CampaignSize::medium()).generate();
        const double growth = processMemoryMiB("VmRSS") - before;
        state.counters["MiB"] = growth;
        if (before <= 0.0)
            state.SkipWithError("the resident set is not known on this system");
        else
            note("memory of the medium campaign (RSS growth while generating)", growth, "MiB", 120.0);
    }
}
// Once, in a fresh process, before anything else has grown the heap.
BENCHMARK(MediumCampaignMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, {});
}
