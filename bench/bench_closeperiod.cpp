// Closing the current period of the medium campaign (50,000 orders) and of one twice its
// size: the operations move into the period's own campaign, so the cost should grow with
// them and no faster.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "support/campaigntestaccess.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "people/order.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

/** A generated campaign that the closing accepts: every order and delivery delivered (the
 *  program's closing asks for that first) and the campaign begun before its first order. */
std::unique_ptr<Campaign> closableCampaign(int p_quarters)
{
    std::unique_ptr<Campaign> campaign = CampaignGenerator(quarterOfMedium(p_quarters)).generate();
    addOneOfEachOtherKind(*campaign);
    QDate first = QDate::currentDate();
    for (unsigned int i = 0; i < campaign->getNumberOfOrders(); ++i) {
        Order *order = campaign->getOrder(i);
        order->setStatus(DeliveryStatus::Delivered);
        first = std::min(first, order->getDate());
    }
    for (unsigned int i = 0; i < campaign->getNumberOfDeliveries(); ++i)
        campaign->getDelivery(i)->setStatus(DeliveryStatus::Delivered);
    CampaignTestAccess::container(*campaign)->setCreationDate(first.addDays(-1));
    return campaign;
}

void ClosePeriod(benchmark::State &p_state)
{
    for (auto _ : p_state) {
        p_state.PauseTiming();
        std::unique_ptr<Campaign> campaign = closableCampaign(int(p_state.range(0)));
        p_state.ResumeTiming();
        QString error;
        if (!campaign->closeCurrentPeriod(QStringLiteral("Last year"), error))
            p_state.SkipWithError(qPrintable(error));
        campaign->recalculateAmounts();
        p_state.PauseTiming();
        campaign.reset();
        p_state.ResumeTiming();
    }
}
BENCHMARK(ClosePeriod)->Arg(4)->Arg(8)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv,
                         {{"closing the current period, twice the medium campaign over the medium campaign",
                           "ClosePeriod/8", "ClosePeriod/4", 2.5}});
}
