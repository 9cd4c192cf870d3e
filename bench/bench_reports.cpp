// Every report and chart the program ships, generated on the medium campaign: each within
// 5x of one pass over the campaign's orders, and none over 1 s. The pass recalculates every
// order from its lines and reads its figures, the least a document about the campaign's
// sales has to do. A document that runs into the script limit reports the error it gave.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "people/order.h"
#include "reports/chart.h"
#include "reports/reportgenerator.h"
#include "reports/zoverrorcode.h"
#include "reports/zovparser.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

const QString ShareFolder = QStringLiteral(KELVOR_SHARE_DIR);

Campaign &campaign()
{
    return mediumCampaignOfEveryKind();
}

QStringList shipped(const QString &p_folder, const QString &p_pattern)
{
    QStringList files;
    QDirIterator it(ShareFolder + p_folder, {p_pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

/** Generates the document once per iteration; notes its time and, when it fails, why. */
template <class Generate> void measure(benchmark::State &p_state, const QString &p_name, Generate p_generate)
{
    for (auto _ : p_state) {
        QElapsedTimer clock;
        clock.start();
        const QString error = p_generate();
        const double seconds = double(clock.elapsed()) / 1000.0;
        if (!error.isEmpty()) {
            p_state.SkipWithError(qPrintable(error));
            note((p_name + QStringLiteral(" FAILED: ") + error.left(60)).toStdString(), seconds, "s", 1.0);
        } else {
            note((p_name + QStringLiteral(", seconds")).toStdString(), seconds, "s", 1.0);
        }
    }
}

void generateReport(benchmark::State &p_state, const QString &p_file)
{
    measure(p_state, QFileInfo(p_file).fileName(), [&p_file] {
        ZOVParser parser(&campaign(), ShareFolder + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, ShareFolder + QStringLiteral("/std.css"));
        const ZOVErrorCode code = generator.generate(p_file, 0);
        return code == ReportNoError ? QString() : getLiteralZOVErrorCode(code, XMLError(), parser.lastError());
    });
}

void generateChart(benchmark::State &p_state, const QString &p_file)
{
    measure(p_state, QFileInfo(p_file).fileName(), [&p_file] {
        Chart chart(p_file, &campaign(), ShareFolder + QStringLiteral("/Icons"), 0);
        return chart.isValid() ? QString()
                               : getLiteralZOVErrorCode(chart.getLastErrorCode(), chart.getLastXMLError(),
                                                        chart.getCodeError());
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Charts are widgets.
    QApplication app(argc, argv);
    campaign();

    std::vector<Ratio> ratios;
    benchmark::RegisterBenchmark("OrderPass", orderPassOverMediumCampaign)->Arg(4)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);
    const auto add = [&ratios](const QString &p_file, void (*p_generate)(benchmark::State &, const QString &)) {
        const std::string name = QFileInfo(p_file).completeBaseName().toStdString();
        benchmark::RegisterBenchmark(name.c_str(), [p_file, p_generate](benchmark::State &p_state) {
            p_generate(p_state, p_file);
        })->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
        ratios.push_back(Ratio{QFileInfo(p_file).fileName().toStdString() + " over one pass over the orders",
                               name + "/4", "OrderPass/4", 5.0});
    };
    for (const QString &file : shipped(QStringLiteral("/Reports"), QStringLiteral("*.html")))
        add(file, generateReport);
    for (const QString &file : shipped(QStringLiteral("/Charts"), QStringLiteral("*.xml")))
        add(file, generateChart);
    return runBenchmarks(argc, argv, ratios);
}
