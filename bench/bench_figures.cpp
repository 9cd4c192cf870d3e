// Figures that pages, reports and the pay dialog show for every order, customer, vendor,
// PLU and tax: showing them all must cost in proportion to the campaign, not to the number
// of objects times the number of orders.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/payment.h"
#include "people/vendor.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <tuple>
#include <vector>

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

// One pass over the campaign's operations that reads what every figure reads of them (each
// line's PLU, product, quantity and amount, each payment's customer and amount) and does
// nothing more: the yardstick of the figures below.
void OnePass(benchmark::State &state)
{
    const Campaign &campaign = campaignAtSize(state);
    measure(state, [&campaign] {
        qint64 sum = 0;
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            const Order *order = campaign.getOrder(i);
            sum += order->isDelivered() + order->getVendorId();
            for (uint j = 0; j < order->getNumberOfItems(); ++j) {
                const OrderItem *item = order->itemAt(j);
                sum += item->getPLUId() + item->getProductId() + item->getQuantity().count()
                    + item->getAmount().count();
            }
        }
        for (unsigned int i = 0; i < campaign.getNumberOfPayments(); ++i) {
            const Payment *payment = campaign.getPayment(i);
            sum += payment->getCustomerId() + payment->getAmount().count();
        }
        return sum;
    }, "the campaign holds no operation");
}

// Every product's, PLU's, customer's and vendor's figures, after a change that makes all of
// them stale: what a page or a report showing them all pays.
void AllFigures(benchmark::State &state)
{
    const Campaign &campaign = campaignAtSize(state);
    measure(state, [&campaign] {
        campaign.operationsChanged();
        Amount money;
        qint64 counts = 0;
        for (unsigned int i = 0; i < campaign.getNumberOfProducts(); ++i) {
            const Product *product = campaign.getProduct(i);
            money += product->getActualStockValue() + product->getExpectedStockValue()
                + product->getDeliveredStockValue() + product->getTotalRevenues()
                + product->getTotalProfits() + product->getExpectedRequiredStockValue();
            counts += product->getTimesSold().count() + product->getReceivedStock().count();
        }
        for (unsigned int i = 0; i < campaign.getNumberOfPLUs(); ++i) {
            const PLU *plu = campaign.getPLU(i);
            money += plu->getTotalProfits() + plu->getSoldStockValue() + plu->getDeliveredStockValue()
                + plu->getExpectedAvaibleStockValue() + plu->getActualRequiredStockValue();
            counts += plu->getSoldStock() + plu->getActualAvaibleStock();
        }
        for (unsigned int i = 0; i < campaign.getNumberOfCustomers(); ++i) {
            const Customer *customer = campaign.getCustomer(i);
            customer->recalculateAmounts();
            money += customer->getAmountDue() + customer->getTotalDonations();
            counts += customer->getNumberOfOrders() + customer->getNumberOfPayments();
        }
        for (unsigned int i = 0; i < campaign.getNumberOfVendors(); ++i) {
            const Vendor *vendor = campaign.getVendor(i);
            vendor->recalculateAmounts();
            money += vendor->getTotalProfits() + vendor->getPay()->getTotalPay();
            counts += vendor->getNumberOfOrders();
        }
        return money.count() + counts;
    }, "the campaign sold nothing");
}

// Every PLU's total profits after a sale: the sale is a new order of four lines, saved as
// the order dialog saves it; outside the timing it goes again.
void PLUTotalProfitsAfterASale(benchmark::State &state)
{
    const CampaignGenerator generator(quarterOfMedium(int(state.range(0))));
    Campaign &campaign = campaignOfQuarters(int(state.range(0)));
    const int sale = generator.size().orders;
    const auto profits = [&campaign] {
        Amount total;
        for (unsigned int i = 0; i < campaign.getNumberOfPLUs(); ++i)
            total += campaign.getPLU(i)->getTotalProfits();
        return total.count();
    };
    profits();
    for (auto _ : state) {
        generator.addOrder(campaign, sale)->save();
        benchmark::DoNotOptimize(profits());
        state.PauseTiming();
        campaign.removeOrder(campaign.getNumberOfOrders() - 1);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerByQuarters({{"TotalOrders/recalculated", TotalOrdersRecalculated},
                        {"TotalOrders/cached", TotalOrdersCached},
                        {"PeopleFigures", PeopleFigures},
                        {"PLUSoldStock", PLUSoldStock},
                        {"TaxTotals", TaxTotals},
                        {"VendorPay", VendorPay},
                        {"OnePass", OnePass},
                        {"AllFigures", AllFigures},
                        {"PLUTotalProfitsAfterASale", PLUTotalProfitsAfterASale}});
    std::vector<Ratio> ratios{
        {"every figure of every product, PLU, customer and vendor over one pass over the operations, 1x",
         "AllFigures/1", "OnePass/1", 5.0},
        {"the same, 2x", "AllFigures/2", "OnePass/2", 5.0},
        {"the same, 4x", "AllFigures/4", "OnePass/4", 5.0},
        // No goal: a walk of every line is bound by the memory once the campaign outgrows
        // the caches, as one pass is; the ratios above show the figures growing as one
        // pass grows.
        {"every figure of every product, PLU, customer and vendor, 4x/1x", "AllFigures/4", "AllFigures/1"},
        {"one pass over the operations, 4x/1x", "OnePass/4", "OnePass/1"},
        // No goal: what the memory alone adds as the campaign grows.
        {"one pass over every order's cached totals, 4x/1x", "TotalOrders/cached/4", "TotalOrders/cached/1"},
        timeLimit("every PLU's total profits after a sale, medium campaign", "PLUTotalProfitsAfterASale/4", 200.0),
        linearRatio("every tax's total", "TaxTotals")};
    // Each walk of the operations against one pass that reads the same memory; the orders'
    // totals against the pass over the orders alone.
    for (const auto &[label, family, reference] :
         {std::tuple{"every PLU's total profits after a sale", "PLUTotalProfitsAfterASale", "OnePass"},
          std::tuple{"every order's totals, recalculated", "TotalOrders/recalculated", "TotalOrders/cached"},
          std::tuple{"every customer's and vendor's figures", "PeopleFigures", "OnePass"},
          std::tuple{"every PLU's sold stock", "PLUSoldStock", "OnePass"},
          std::tuple{"every vendor's pay", "VendorPay", "OnePass"}}) {
        for (Ratio &ratio : linearRatioBeyond(label, family, reference))
            ratios.push_back(std::move(ratio));
    }
    return runBenchmarks(argc, argv, ratios);
}
