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

std::unique_ptr<Campaign> campaignAtSize(const benchmark::State &p_state)
{
    return CampaignGenerator(quarterOfMedium(int(p_state.range(0)))).generate();
}

// A saved order makes every figure that walks the orders stale, as after a sale.
void saveOneOrder(const Campaign &p_campaign)
{
    p_campaign.getOrder(0)->save();
}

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
    const auto campaign = campaignAtSize(state);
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
// The sums read from the orders' caches: one pass over the orders that does nearly nothing
// else, so its ratio shows what the memory alone adds as the campaign grows.
BENCHMARK_CAPTURE(TotalOrders, cached, false)->Apply(quarters);

// Every customer's and every vendor's figures, computed afresh.
void PeopleFigures(benchmark::State &state)
{
    const auto campaign = campaignAtSize(state);
    for (auto _ : state) {
        Amount due;
        Amount profits;
        quint64 orders = 0;
        for (unsigned int i = 0; i < campaign->getNumberOfCustomers(); ++i) {
            const Customer *customer = campaign->getCustomer(i);
            customer->recalculateAmounts();
            due += customer->getAmountDue();
            orders += customer->getNumberOfOrders();
        }
        for (unsigned int i = 0; i < campaign->getNumberOfVendors(); ++i) {
            const Vendor *vendor = campaign->getVendor(i);
            vendor->recalculateAmounts();
            profits += vendor->getTotalProfits();
            orders += vendor->getNumberOfOrders();
        }
        benchmark::DoNotOptimize(due.count() + profits.count());
        if (orders != 2 * quint64(campaign->getNumberOfOrders()))
            state.SkipWithError("an order was not counted once for its customer and once for its vendor");
    }
}
BENCHMARK(PeopleFigures)->Apply(quarters);

// Every PLU's sold stock after an order was saved.
void PLUSoldStock(benchmark::State &state)
{
    const auto campaign = campaignAtSize(state);
    for (auto _ : state) {
        saveOneOrder(*campaign);
        qint64 sold = 0;
        for (unsigned int i = 0; i < campaign->getNumberOfPLUs(); ++i)
            sold += campaign->getPLU(i)->getSoldStock();
        benchmark::DoNotOptimize(sold);
        if (sold <= 0)
            state.SkipWithError("no PLU was sold");
    }
}
BENCHMARK(PLUSoldStock)->Apply(quarters);

// Every tax's total after an order was saved.
void TaxTotals(benchmark::State &state)
{
    const auto campaign = campaignAtSize(state);
    for (auto _ : state) {
        saveOneOrder(*campaign);
        Amount total;
        for (unsigned int i = 0; i < campaign->getNumberOfTaxes(); ++i)
            total += campaign->getTax(i)->getTotalAmount();
        benchmark::DoNotOptimize(total.count());
        if (total.count() <= 0)
            state.SkipWithError("no tax was collected");
    }
}
BENCHMARK(TaxTotals)->Apply(quarters);

// Every vendor's pay, every component in use, after an order was saved.
void VendorPay(benchmark::State &state)
{
    const auto campaign = campaignAtSize(state);
    for (auto _ : state) {
        saveOneOrder(*campaign);
        Amount pay;
        for (unsigned int i = 0; i < campaign->getNumberOfVendors(); ++i) {
            const Vendor *vendor = campaign->getVendor(i);
            vendor->recalculateAmounts();
            pay += vendor->getPay()->getTotalPay();
        }
        benchmark::DoNotOptimize(pay.count());
        if (pay.count() <= 0)
            state.SkipWithError("nobody was paid");
    }
}
BENCHMARK(VendorPay)->Apply(quarters);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv,
                         {linearRatio("every order's totals, recalculated", "TotalOrders/recalculated"),
                          linearRatio("one pass over every order's cached totals", "TotalOrders/cached"),
                          linearRatio("every customer's and vendor's figures", "PeopleFigures"),
                          linearRatio("every PLU's sold stock", "PLUSoldStock"),
                          linearRatio("every tax's total", "TaxTotals"),
                          linearRatio("every vendor's pay", "VendorPay")});
}
