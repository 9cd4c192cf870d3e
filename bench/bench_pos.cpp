// The point-of-sale screen on the medium campaign (50,000 orders): touching a PLU key, with
// the screen's answer painted, against one frame of 16 ms spent computing.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "pos/posscreen.h"
#include "shell/settingsstore.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/posbutton.h"
#include "catalogue/poslayout.h"
#include "people/order.h"
#include "people/vendor.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

/** CPU seconds of this thread. */
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

/** One frame of 16 ms of computing, the time a touch may take. */
void OneFrame(benchmark::State &state)
{
    for (auto _ : state) {
        const double start = threadSeconds();
        while (threadSeconds() - start < 0.016)
            benchmark::ClobberMemory();
    }
}
BENCHMARK(OneFrame)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);

/** A PLU key touched: its line added, the sale's lines, taxes and total shown again, and
 *  the screen painted. The sale is emptied (untimed) every 20 lines, as a checkout does. */
void KeyTouch(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(4);
    if (campaign.getNumberOfOrders() != 50000) {
        state.SkipWithError("the medium campaign's orders are not all there");
        return;
    }
    const PLU *plu = campaign.getPLU(0);
    POSLayout layout(10, 7, QStringLiteral("Bench"));
    layout.addCategory(QStringLiteral("All"), Qt::yellow);
    layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, plu->getId()});
    campaign.setPOSLayout(&layout);
    QWidget host;
    POSScreen *screen = POSScreen::open(campaign.getVendor(0), &campaign, &host, QSize(1024, 768));
    if (!screen) {
        state.SkipWithError("the screen did not open");
        return;
    }
    screen->show();
    QApplication::processEvents();
    auto *key = screen->findChild<POSButton *>(QStringLiteral("%1 18").arg(plu->getId()));
    for (auto _ : state) {
        key->click();
        screen->repaint();
        if (screen->sale().order()->getNumberOfItems() >= 20) {
            state.PauseTiming();
            screen->sale().order()->removeAllItems();
            screen->reloadItems();
            state.ResumeTiming();
        }
    }
    screen->close();
}
BENCHMARK(KeyTouch)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);

} // namespace

int main(int argc, char **argv)
{
    drawOffscreenUnlessNamed();
    QApplication application(argc, argv);
    // The screen reads its measures from the settings: the start-up values of a 1024 × 768
    // screen.
    const PrivateSettings settings;
    initDefaultSettings(QRect(0, 0, 1024, 768), QStringLiteral("C"), QString());
    return runBenchmarks(argc, argv, {{"a key touch on 50,000 orders, to one frame of 16 ms", "KeyTouch/", "OneFrame/", 1.0}});
}
