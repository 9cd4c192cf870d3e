// The object tables: sorting the medium campaign's 50,000 orders by a column, and filtering
// 20,000 customers as one keystroke does, each against one pass over the same rows.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "foundation/campaignmodel.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "people/customer.h"

#include <benchmark/benchmark.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

constexpr int OrderAmount = 6;
constexpr int OrderCustomer = 3;

Campaign &customersCampaign()
{
    static std::unique_ptr<Campaign> campaign = [] {
        CampaignSize size = quarterOfMedium(1);
        size.customers = 20000; // the argument of the customer benchmarks
        return CampaignGenerator(size).generate();
    }();
    return *campaign;
}

/** One pass over the rows: the sort key of every row of the column, read once. */
void ReadOrderKeys(benchmark::State &state)
{
    CampaignModel orders(ObjectType::Order, &campaignOfQuarters(4));
    for (auto _ : state)
        for (int row = 0; row < orders.rowCount(); ++row)
            benchmark::DoNotOptimize(orders.cellData(orders.objectAt(row), int(state.range(0)), Qt::UserRole));
}
BENCHMARK(ReadOrderKeys)->Arg(OrderAmount)->Arg(OrderCustomer);

void SortOrders(benchmark::State &state)
{
    CampaignModel orders(ObjectType::Order, &campaignOfQuarters(4));
    if (orders.rowCount() != 50000)
        state.SkipWithError("the medium campaign's orders are not all listed");
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        orders.sort(int(state.range(0)), order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(SortOrders)->Arg(OrderAmount)->Arg(OrderCustomer);

/** One pass over the customers: each one's full name read, as the filter reads it. */
void ReadCustomerNames(benchmark::State &state)
{
    Campaign &campaign = customersCampaign();
    for (auto _ : state)
        for (unsigned int i = 0; i < campaign.getNumberOfCustomers(); ++i)
            benchmark::DoNotOptimize(campaign.getCustomer(i)->getFullName());
}
BENCHMARK(ReadCustomerNames)->Arg(20000);

/** One keystroke in the filter field: the rows read again with the longer text. */
void FilterCustomers(benchmark::State &state)
{
    CampaignModel customers(ObjectType::Customer, &customersCampaign());
    const QStringList keystrokes{QStringLiteral("a"), QStringLiteral("an"), QString()};
    int next = 0;
    for (auto _ : state) {
        customers.setStringFilter(keystrokes.at(next));
        next = (next + 1) % int(keystrokes.size());
    }
}
BENCHMARK(FilterCustomers)->Arg(20000);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv,
        {{"sorting 50,000 orders by amount, to one pass", "SortOrders/6", "ReadOrderKeys/6", 8.0},
         {"sorting 50,000 orders by customer, to one pass", "SortOrders/3", "ReadOrderKeys/3", 8.0},
         {"one keystroke over 20,000 customers, to one pass", "FilterCustomers/20000", "ReadCustomerNames/20000", 6.0}});
}
