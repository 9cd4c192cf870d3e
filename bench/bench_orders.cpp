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

// A tenth of the campaign's order count added, each saved as the order dialog does; then,
// outside the timing, the campaign returns to its size.
void AddOrdersWithSave(benchmark::State &state)
{
    const CampaignGenerator generator(quarterOfMedium(int(state.range(0))));
    Campaign &campaign = campaignOfQuarters(int(state.range(0)));
    const int first = generator.size().orders;
    const int added = first / 10;
    const auto addAndSave = [&] {
        for (int n = first; n < first + added; ++n)
            generator.addOrder(campaign, n)->save();
    };
    const auto removeAdded = [&] {
        for (int n = 0; n < added; ++n)
            campaign.removeOrder(campaign.getNumberOfOrders() - 1);
    };
    // One round before the timing: the first allocations after generating a campaign
    // sort the free memory the generator left behind, once, at several times the cost of
    // any later round.
    addAndSave();
    removeAdded();
    for (auto _ : state) {
        addAndSave();
        state.PauseTiming();
        if (campaign.getNumberOfOrders() != unsigned(first + added))
            state.SkipWithError("an order was not added");
        removeAdded();
        state.ResumeTiming();
    }
}

// The totals the overview page shows, summed into one number.
qint64 overview(const Campaign &p_campaign)
{
    return p_campaign.getTotalGrossSales().count() + p_campaign.getTotalAmountPaid().count()
        + p_campaign.getTotalVendorPay().count() + p_campaign.getActualStockValue().count()
        + p_campaign.getTotalServicesCosts().count();
}

// Every tenth order removed by id, as a selection removed from the order page; p_read(campaign)
// runs after each removal and p_done(campaign) after the last. Each repetition starts from
// a new campaign, made and destroyed outside the timing, and from a cold cache: a campaign
// just made sits in the processor's cache when it is a quarter of the medium one and not
// when it is whole, so the ratio would measure the size of that cache, not how the work of
// a removal grows. A selection is removed after the user chose it on a page, with the
// campaign's orders long out of the cache at any size.
template <class Read, class Done>
void removeTenthOfOrders(benchmark::State &p_state, Read p_read, Done p_done)
{
    const CampaignGenerator generator(quarterOfMedium(int(p_state.range(0))));
    const int count = generator.size().orders;
    for (auto _ : p_state) {
        p_state.PauseTiming();
        auto campaign = generator.generate();
        const unsigned int firstId = campaign->getOrder(0)->getId();
        evictCaches();
        p_state.ResumeTiming();
        qint64 sum = 0;
        for (int n = 0; n < count; n += 10) {
            campaign->removeOrder(firstId + unsigned(n), TypeID::ById);
            sum += p_read(*campaign);
        }
        sum += p_done(*campaign);
        benchmark::DoNotOptimize(sum);
        p_state.PauseTiming();
        if (campaign->getNumberOfOrders() != unsigned(count - (count + 9) / 10))
            p_state.SkipWithError("an order was not removed");
        campaign.reset();
        p_state.ResumeTiming();
    }
}

// The selection removed, then the overview's totals read once.
void RemoveTenthOfOrders(benchmark::State &state)
{
    removeTenthOfOrders(state, [](const Campaign &) { return qint64(0); }, overview);
}
BENCHMARK(RemoveTenthOfOrders)->Apply(quarters)->Apply(fastestOfFive);

// The sums of the overview read after each removal, as a page that follows the removals
// does: each removal must cost the same whatever the campaign's size.
void RemoveOrdersReadingTheSums(benchmark::State &state)
{
    removeTenthOfOrders(state, [](const Campaign &p_campaign) {
        return p_campaign.getTotalGrossSales().count() + p_campaign.getTotalAmountDue().count();
    }, [](const Campaign &) { return qint64(0); });
}
BENCHMARK(RemoveOrdersReadingTheSums)->Apply(quarters)->Apply(fastestOfFive);

} // namespace

int main(int argc, char **argv)
{
    registerByQuarters({{"AddOrdersWithSave", AddOrdersWithSave}});
    return runBenchmarks(argc, argv,
                         {linearRatio("adding a tenth of the orders, saving each", "AddOrdersWithSave"),
                          linearRatio("removing a tenth of the orders", "RemoveTenthOfOrders"),
                          linearRatio("removing a tenth of the orders, the sums read after each",
                                      "RemoveOrdersReadingTheSums")});
}
