// Customer, vendor and campaign totals read the amount, the taxes and the costs of every
// order; summing them must cost in proportion to the lines, whether the orders' caches are
// fresh or were just cleared.
#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/order.h"
#include "people/orderitem.h"
// Categories have no add operation yet: product and PLU categories are stand-ins, the
// customer and vendor categories are placed as a reader places them.
#include "../tests/support/campaigntestaccess.h"
#include "people/customercat.h"
#include "people/vendorcat.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace KELVOR;

namespace {

constexpr int TaxCount = 3;
constexpr int ProductCount = 2000;
constexpr int PLUCount = 800;

// A campaign of `p_orders` orders of four lines: three PLU lines and one product line,
// each PLU made of two products and carrying one or two of the three taxes.
std::unique_ptr<Campaign> campaignWithOrders(int p_orders)
{
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Bench"), QString()));
    campaign->stopSignals();
    KelvorTest::placeStandIn(*campaign, ObjectType::ProductCat, 1);
    KelvorTest::placeStandIn(*campaign, ObjectType::PLUCat, 1);
    CampaignTestAccess::place(*campaign, std::make_unique<CustomerCat>(1, QStringLiteral("Customers"),
                                                                       campaign.get()));
    CampaignTestAccess::place(*campaign, std::make_unique<VendorCat>(1, QStringLiteral("Vendors"),
                                                                     campaign.get()));
    campaign->addCustomer(QStringLiteral("Customer"), QStringLiteral("Bench"), 1);
    campaign->addVendor(QStringLiteral("Vendor"), QStringLiteral("Bench"), 1);
    std::vector<Tax *> taxes;
    for (int i = 0; i < TaxCount; ++i)
        taxes.push_back(campaign->addTax(QStringLiteral("Tax %1").arg(i), 5.0f + float(i) * 2.5f, false));
    std::vector<Product *> products;
    for (int i = 0; i < ProductCount; ++i) {
        Product *product = campaign->addProduct(QStringLiteral("Product %1").arg(i), 1, 0,
                                                Amount(0.35 + 0.01 * (i % 50)),
                                                Amount(0.99 + 0.02 * (i % 70)));
        product->addTax(taxes[std::size_t(i % TaxCount)]);
        products.push_back(product);
    }
    std::vector<PLU *> plus;
    for (int i = 0; i < PLUCount; ++i) {
        PLU *plu = campaign->addPLU(QStringLiteral("PLU %1").arg(i), 1, Amount(2.49 + 0.05 * (i % 40)));
        plu->addItem(products[std::size_t(i % ProductCount)], Quantity(0.5));
        plu->addItem(products[std::size_t((i * 7 + 3) % ProductCount)], Quantity(1));
        plu->addTax(taxes[std::size_t(i % TaxCount)]);
        if (i % 2)
            plu->addTax(taxes[std::size_t((i + 1) % TaxCount)]);
        plus.push_back(plu);
    }
    for (int i = 0; i < p_orders; ++i) {
        Order *order = campaign->addOrder();
        for (int line = 0; line < 3; ++line)
            order->addItem(plus[std::size_t((i * 3 + line) % PLUCount)], uint(1 + (i + line) % 4));
        const OrderItem product(products[std::size_t(i % ProductCount)], Quantity(0.25 * (1 + i % 8)),
                                campaign.get());
        order->addItem(&product);
    }
    return campaign;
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
    const auto campaign = campaignWithOrders(int(state.range(0)));
    for (auto _ : state) {
        const Totals totals = totalOrders(*campaign, p_recalculate);
        benchmark::DoNotOptimize(totals.amount.count() + totals.taxes.count() + totals.costs.count());
        if (totals.amount.count() <= 0 || totals.taxes.count() <= 0 || totals.costs.count() <= 0)
            state.SkipWithError("an order total came out empty");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

} // namespace

// Every order's three sums walked again from its lines.
BENCHMARK_CAPTURE(TotalOrders, recalculated, true)
    ->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
// The sums read from the orders' caches.
BENCHMARK_CAPTURE(TotalOrders, cached, false)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
