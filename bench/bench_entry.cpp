// The order dialog on a catalogue of 20,000 products (the medium campaign's people and
// operations, ten times its products): a keystroke in the product filter over the whole
// catalogue, with the dialog painted, against one frame of 16 ms.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "entry/frmorder.h"
#include "entry/ordertraits.h"

#include "campaign/campaign.h"
#include "catalogue/product.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

constexpr int Products = 20000;

/** The medium campaign with 20,000 products, made once. */
Campaign &largeCatalogue()
{
    static const std::unique_ptr<Campaign> campaign = [] {
        CampaignSize size = CampaignSize::medium();
        size.products = Products;
        return CampaignGenerator(size).generate();
    }();
    return *campaign;
}

/** Types into the field as a keyboard does. */
void press(QLineEdit *p_field, Qt::Key p_key, const QString &p_text = QString())
{
    QKeyEvent down(QEvent::KeyPress, p_key, Qt::NoModifier, p_text);
    QCoreApplication::sendEvent(p_field, &down);
    QKeyEvent up(QEvent::KeyRelease, p_key, Qt::NoModifier, p_text);
    QCoreApplication::sendEvent(p_field, &up);
}

/** One keystroke in the products filter over the whole catalogue, and the dialog painted:
 *  argument 0 types "1" in the empty filter (most products hold a 1), argument 1 erases it,
 *  which brings every product back. The other keystroke, back to the start, is not timed. */
void FilterKeystroke(benchmark::State &p_state)
{
    Campaign &campaign = largeCatalogue();
    const bool sold = campaign.allowSellingProducts();
    campaign.setAllowSellingProducts(true);
    // The generated products are not for sale; the order dialog lists only those that are.
    std::vector<bool> forSale;
    for (unsigned int i = 0; i < campaign.getNumberOfProducts(); ++i) {
        Product *product = campaign.getProduct(i);
        forSale.push_back(product->canBeSold());
        product->setCanBeSold(true);
    }
    {
        frmOrder dialog(OrderTraits::first(), &campaign, std::nullopt);
        dialog.resize(1000, 700);
        dialog.show();
        QApplication::processEvents();
        auto *filter = dialog.findChild<QLineEdit *>(QStringLiteral("txtFilterProducts"));
        const auto *list = dialog.findChild<QAbstractItemView *>(QStringLiteral("tableProducts"));
        if (!filter || !filter->isVisible() || !list) {
            p_state.SkipWithError("the products filter is not shown");
        } else if (list->model()->rowCount() != int(campaign.getNumberOfProducts())) {
            p_state.SkipWithError("the catalogue is not all listed");
        } else {
            filter->setFocus();
            const bool erase = p_state.range(0) == 1;
            const auto typeOne = [&] { press(filter, Qt::Key_1, QStringLiteral("1")); };
            const auto eraseOne = [&] { press(filter, Qt::Key_Backspace); };
            if (erase)
                typeOne();
            dialog.repaint();
            for (auto _ : p_state) {
                erase ? eraseOne() : typeOne();
                dialog.repaint();
                p_state.PauseTiming();
                erase ? typeOne() : eraseOne();
                dialog.repaint();
                p_state.ResumeTiming();
            }
        }
    }
    for (unsigned int i = 0; i < forSale.size(); ++i)
        campaign.getProduct(i)->setCanBeSold(forSale[i]);
    campaign.setAllowSellingProducts(sold);
}
BENCHMARK(FilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);

} // namespace

int main(int argc, char **argv)
{
    drawOffscreenUnlessNamed();
    QApplication application(argc, argv);
    // The dialog keeps its geometry in the settings.
    const PrivateSettings settings;
    return runBenchmarks(argc, argv,
                         {timeLimit("product filter: \"1\" typed over the 20,000 products, painted", "FilterKeystroke/0", 16.0),
                          timeLimit("product filter: Backspace back to the 20,000 products, painted", "FilterKeystroke/1",
                                    16.0)});
}
