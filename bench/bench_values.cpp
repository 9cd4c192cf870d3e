// Amounts and quantities are both counts of ten-thousandths; adding amounts should cost
// what adding quantities costs.
#include "benchreport.h"

#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

constexpr int Count = 100000;

// The values are made before the timed loop, so an iteration measures one pass of additions and
// nothing else.
template <class Value> void addValues(benchmark::State &state)
{
    std::vector<Value> values;
    values.reserve(Count);
    // The counts repeat 0 to 999, so one pass sums to 100 times 499,500, that is 49,950,000.
    for (int i = 0; i < Count; ++i)
        values.push_back(Value::fromCount(i % 1000));
    for (auto _ : state) {
        Value total;
        for (const Value &value : values)
            total += value;
        benchmark::DoNotOptimize(total.count());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void AddAmounts(benchmark::State &state)
{
    addValues<Amount>(state);
}
BENCHMARK(AddAmounts)->Unit(benchmark::kMicrosecond);

void AddQuantities(benchmark::State &state)
{
    addValues<Quantity>(state);
}
BENCHMARK(AddQuantities)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The reporter names a run by function, slash and arguments; without arguments the name ends
    // in the slash. With no goal, the ratio is printed but cannot fail the program.
    return runBenchmarks(argc, argv,
                         {{"adding amounts over adding quantities", "AddAmounts/", "AddQuantities/"}});
}
