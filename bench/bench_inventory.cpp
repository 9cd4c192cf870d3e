// The inventory page opened on the medium campaign (2,000 products, 50,000 orders), against
// one pass over the campaign's orders and deliveries reading every line.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "catalogue/frminventory.h"

#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "people/order.h"
#include "people/orderitem.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

/** Every line of every order and delivery read once. */
void ReadOperations(benchmark::State &state)
{
    const Campaign &campaign = campaignOfQuarters(4);
    for (auto _ : state) {
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            const Order *order = campaign.getOrder(i);
            for (uint line = 0; line < order->getNumberOfItems(); ++line)
                benchmark::DoNotOptimize(order->itemAt(line)->getQuantity());
        }
        for (unsigned int i = 0; i < campaign.getNumberOfDeliveries(); ++i) {
            const Delivery *delivery = campaign.getDelivery(i);
            for (uint line = 0; line < delivery->getNumberOfItems(); ++line)
                benchmark::DoNotOptimize(delivery->getItem(line)->getQuantity());
        }
    }
}
BENCHMARK(ReadOperations)->Arg(50000)->Unit(benchmark::kMillisecond);

/** The page built and filled, as the central view opens it. */
void OpenInventory(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(4);
    if (campaign.getNumberOfProducts() != 2000 || campaign.getNumberOfOrders() != 50000)
        state.SkipWithError("not the medium campaign");
    for (auto _ : state) {
        frmInventory page(&campaign);
        benchmark::DoNotOptimize(&page);
    }
}
BENCHMARK(OpenInventory)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    drawOffscreenUnlessNamed();
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv,
                         {{"the inventory page opened on 2,000 products and 50,000 orders, to one pass over the operations",
                           "OpenInventory/50000", "ReadOperations/50000", 5.0}});
}
