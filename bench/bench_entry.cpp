// The order dialog on the medium catalogue (2,000 products): a keystroke in the product
// filter, with the dialog painted, against one frame of 16 ms.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "entry/frmorder.h"
#include "entry/ordertraits.h"

#include "campaign/campaign.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

/** Types into the field as a keyboard does. */
void press(QLineEdit *p_field, Qt::Key p_key, const QString &p_text = QString())
{
    QKeyEvent down(QEvent::KeyPress, p_key, Qt::NoModifier, p_text);
    QCoreApplication::sendEvent(p_field, &down);
    QKeyEvent up(QEvent::KeyRelease, p_key, Qt::NoModifier, p_text);
    QCoreApplication::sendEvent(p_field, &up);
}

/** One keystroke in the products filter and the dialog painted: the filter goes "1",
 *  "12", "1", "" and again, so that every other keystroke lists most of the catalogue. */
void FilterKeystroke(benchmark::State &p_state)
{
    Campaign &campaign = campaignOfQuarters(4);
    const bool sold = campaign.allowSellingProducts();
    campaign.setAllowSellingProducts(true);
    {
        frmOrder dialog(OrderTraits::first(), &campaign, std::nullopt);
        dialog.resize(1000, 700);
        dialog.show();
        QApplication::processEvents();
        auto *filter = dialog.findChild<QLineEdit *>(QStringLiteral("txtFilterProducts"));
        if (!filter || !filter->isVisible()) {
            p_state.SkipWithError("the products filter is not shown");
        } else {
            filter->setFocus();
            int step = 0;
            for (auto _ : p_state) {
                if (step % 4 < 2)
                    press(filter, Qt::Key(Qt::Key_1 + step % 4), QString::number(1 + step % 4));
                else
                    press(filter, Qt::Key_Backspace);
                dialog.repaint();
                ++step;
            }
        }
    }
    campaign.setAllowSellingProducts(sold);
}
BENCHMARK(FilterKeystroke)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The dialog keeps its geometry in the settings: a store of this run's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("KelvorBench"));
    return runBenchmarks(argc, argv,
                         {timeLimit("a keystroke in the order dialog's product filter, 2,000 products, painted",
                                    "FilterKeystroke/", 16.0)});
}
