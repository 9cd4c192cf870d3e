// Figures that pages, reports and the pay dialog show for every order, customer, vendor,
// PLU and tax: showing them all must cost in proportion to the campaign, not to the number
// of objects times the number of orders.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/pay.h"
#include "people/vendor.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

// The campaign of the size measured now, shared by the benchmarks of that size (they run
// size by size).
const Campaign &campaignAtSize(const benchmark::State &p_state)
{
    return campaignOfQuarters(int(p_state.range(0)));
}

// Runs p_sum once before the timing and then in every iteration; its result must be above
// 0. The first allocations after a campaign was generated sort the memory the generator
// freed, once, at several times the cost of any later round: that is no cost of a figure.
template <class Sum> void measure(benchmark::State &p_state, Sum p_sum, const char *p_empty)
{
    p_sum();
    for (auto _ : p_state) {
        const qint64 sum = p_sum();
        benchmark::DoNotOptimize(sum);
        if (sum <= 0)
            p_state.SkipWithError(p_empty);
    }
}

// The same after saving an order in each round, which makes every figure that walks the
// orders stale, as a sale does.
template <class Sum>
void measureAfterASale(benchmark::State &p_state, const Campaign &p_campaign, Sum p_sum,
                       const char *p_empty)
{
    measure(p_state, [&] {
        p_campaign.getOrder(0)->save();
        return p_sum();
    }, p_empty);
}

// The amount, taxes and costs of every order, summed again from the lines or read from
// the orders' caches.
void TotalOrders(benchmark::State &state, bool p_recalculate)
{
    const Campaign &campaign = campaignAtSize(state);
    measure(state, [&campaign, p_recalculate] {
        qint64 total = 0;
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            const Order *order = campaign.getOrder(i);
            if (p_recalculate)
                order->recalculateAmounts();
            total += order->getAmount().count() + order->getTotalTaxes().count()
                + order->getCosts().count();
        }
        return total;
    }, "the orders came out empty");
    state.SetItemsProcessed(state.iterations() * campaign.getNumberOfOrders());
}

void TotalOrdersRecalculated(benchmark::State &state)
{
    TotalOrders(state, true);
}

// One pass over the orders that does nearly nothing else: its ratio shows what the memory
// alone adds as the campaign grows.
void TotalOrdersCached(benchmark::State &state)
{
    TotalOrders(state, false);
}

// Every customer's and every vendor's figures, computed afresh.
void PeopleFigures(benchmark::State &state)
{
    const Campaign &campaign = campaignAtSize(state);
    measure(state, [&state, &campaign] {
        Amount figures;
        quint64 orders = 0;
        for (unsigned int i = 0; i < campaign.getNumberOfCustomers(); ++i) {
            const Customer *customer = campaign.getCustomer(i);
            customer->recalculateAmounts();
            figures += customer->getAmountDue();
            orders += customer->getNumberOfOrders();
        }
        for (unsigned int i = 0; i < campaign.getNumberOfVendors(); ++i) {
            const Vendor *vendor = campaign.getVendor(i);
            vendor->recalculateAmounts();
            figures += vendor->getTotalProfits();
            orders += vendor->getNumberOfOrders();
        }
        if (orders != 2 * quint64(campaign.getNumberOfOrders()))
            state.SkipWithError("an order was not counted once for its customer and once for its vendor");
        return figures.count();
    }, "nobody bought anything");
}

void PLUSoldStock(benchmark::State &state)
{
    const Campaign &campaign = campaignAtSize(state);
    measureAfterASale(state, campaign, [&campaign] {
        qint64 sold = 0;
        for (unsigned int i = 0; i < campaign.getNumberOfPLUs(); ++i)
            sold += campaign.getPLU(i)->getSoldStock();
        return sold;
    }, "no PLU was sold");
}

void TaxTotals(benchmark::State &state)
{
    const Campaign &campaign = campaignAtSize(state);
    measureAfterASale(state, campaign, [&campaign] {
        Amount total;
        for (unsigned int i = 0; i < campaign.getNumberOfTaxes(); ++i)
            total += campaign.getTax(i)->getTotalAmount();
        return total.count();
    }, "no tax was collected");
}

// Every vendor's pay, with every component in use and the vendor's own figures afresh.
void VendorPay(benchmark::State &state)
{
    const Campaign &campaign = campaignAtSize(state);
    measureAfterASale(state, campaign, [&campaign] {
        Amount pay;
        for (unsigned int i = 0; i < campaign.getNumberOfVendors(); ++i) {
            const Vendor *vendor = campaign.getVendor(i);
            vendor->recalculateAmounts();
            pay += vendor->getPay()->getTotalPay();
        }
        return pay.count();
    }, "nobody was paid");
}

} // namespace

int main(int argc, char **argv)
{
    registerByQuarters({{"TotalOrders/recalculated", TotalOrdersRecalculated},
                        {"TotalOrders/cached", TotalOrdersCached},
                        {"PeopleFigures", PeopleFigures},
                        {"PLUSoldStock", PLUSoldStock},
                        {"TaxTotals", TaxTotals},
                        {"VendorPay", VendorPay}});
    return runBenchmarks(argc, argv,
                         {linearRatio("every order's totals, recalculated", "TotalOrders/recalculated"),
                          // No goal: what the memory alone adds as the campaign grows.
                          {"one pass over every order's cached totals, 4x/1x",
                           "TotalOrders/cached/4", "TotalOrders/cached/1"},
                          linearRatio("every customer's and vendor's figures", "PeopleFigures"),
                          linearRatio("every PLU's sold stock", "PLUSoldStock"),
                          linearRatio("every tax's total", "TaxTotals"),
                          linearRatio("every vendor's pay", "VendorPay")});
}
