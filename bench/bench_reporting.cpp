// The reporting windows on the medium campaign: the invoice of one order among 50,000
// within 0.1 s of report work (the median of repeated runs); batches of 125, 250 and 500
// invoices merged at 10 invoices a second or better, their time and memory growing in
// proportion (the 500 over the 125 under 5); the order list of 50,000 orders, its time and
// the most memory it takes at once beside its page's size, its time over one pass over the
// orders (how many times it reads them, under 5) and under a second; the same list saved as
// OpenDocument text within 3x of its generation, and its memory; the statistics window within
// 5x of one pass over the orders; a query console run over every order stopped within
// 0.2 s of Cancel; the batch report generator opened on the 50,000 orders well within a
// second, and its Unselect All and Select All in milliseconds; every shipped report shown,
// its first screen painted within 2 s, and saved as PDF; the order list saved as PDF, ODT and
// HTML through the report window's save, against its generation, the program answering
// within 0.2 s throughout; a list of 12,500, 25,000 and 50,000 items saved as OpenDocument
// text within 3x of as many paragraphs, growing in proportion, and stopped within 0.2 s.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "people/order.h"
#include "reporting/frmbatchprinting.h"
#include "reporting/frmstats.h"
#include "reporting/queryexecuterthread.h"
#include "reporting/reportsave.h"
#include "reports/report.h"
#include "reports/reportgenerator.h"
#include "reports/reportinfos.h"
#include "reports/odtwriter.h"
#include "reports/zovparser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QEventLoop>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <limits>
#include <malloc.h>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

const QString ShareFolder = QStringLiteral(KELVOR_SHARE_DIR);
const QString Invoice = ShareFolder + QStringLiteral("/Reports/Invoices/orderinv.html");
const QString OrderList = ShareFolder + QStringLiteral("/Reports/Lists/orders.html");
const QString StyleSheet = ShareFolder + QStringLiteral("/std.css");
const QString Pictures = ShareFolder + QStringLiteral("/Icons/");

Campaign &campaign()
{
    return mediumCampaignOfEveryKind();
}

/** The program's resident memory now, in MiB; the peak a batch reaches is what it holds
 *  once its document is merged, since the pages of the objects are dropped one by one. */
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / double(1 << 20) : 0;
}

/** Sets the kernel's peak of the resident set back to the resident set now; false when
 *  the kernel does not let it. */
bool peakMemoryReset()
{
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    return peak.open(QIODevice::WriteOnly) && peak.write("5") == 1;
}

/** One invoice generated again and again, each time with a parser of its own as a window
 *  makes it: the median, which one slow run on a shared machine does not move. */
void InvoiceOfOneOrder(benchmark::State &p_state)
{
    constexpr int Runs = 21;
    const unsigned int order = campaign().getNumberOfOrders() / 2;
    for (auto _ : p_state) {
        std::vector<double> milliseconds;
        for (int run = 0; run < Runs; ++run) {
            ZOVParser parser(&campaign(), Pictures);
            ReportGenerator generator(parser, StyleSheet);
            QElapsedTimer clock;
            clock.start();
            if (generator.generate(Invoice, order) != ReportNoError) {
                p_state.SkipWithError(qPrintable(parser.lastError()));
                return;
            }
            milliseconds.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        note("invoice of one order among 50,000, median of " + std::to_string(Runs) + " runs", milliseconds[Runs / 2], "ms",
             100.0);
    }
}

/** One batch of the first p_state.range(0) orders, merged into one document. */
void Batch(benchmark::State &p_state)
{
    const int count = int(p_state.range(0));
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids << i;
    for (auto _ : p_state) {
        const double before = residentMiB();
        QElapsedTimer clock;
        clock.start();
        Report report(&campaign(), Pictures, StyleSheet, 0);
        if (report.loadReport(Invoice) != ReportNoError || report.loadAllReports(Invoice, ids) != ReportNoError
            || !report.batchFailures().isEmpty()) {
            p_state.SkipWithError("the batch failed");
            return;
        }
        if (count == 1)
            continue;
        const double perInvoice = double(clock.nsecsElapsed()) / 1e6 / count;
        // 10 invoices a second or more: under 100 ms each.
        note("batch of " + std::to_string(count) + " invoices, ms per invoice", perInvoice, "ms", 100.0);
        note("batch of " + std::to_string(count) + " invoices, invoices per second", 1000.0 / perInvoice, "/s");
        note("batch of " + std::to_string(count) + " invoices, memory growth", residentMiB() - before, "MiB");
        note("batch of " + std::to_string(count) + " invoices, merged document", double(report.htmlCode().size()) * 2 / (1 << 20),
             "MiB");
    }
}

// The order list's generation, in seconds of the clock: its ODT save is set against it.
double generationSeconds = 0;

/** The order list of every order: its time, and the most memory it takes at once over its
 *  page's size (the kernel's peak of the resident set, reset before it starts). */
void OrderListOfAllOrders(benchmark::State &p_state)
{
    for (auto _ : p_state) {
        const bool peakReset = peakMemoryReset();
        const double before = processMemoryMiB("VmRSS");
        ZOVParser parser(&campaign(), Pictures);
        ReportGenerator generator(parser, StyleSheet);
        QElapsedTimer clock;
        clock.start();
        if (generator.generate(OrderList, 0) != ReportNoError) {
            p_state.SkipWithError(qPrintable(parser.lastError()));
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const double page = double(generator.html().size()) * 2 / (1 << 20);
        generationSeconds = seconds;
        note("order list of 50,000 orders, seconds", seconds, "s");
        note("order list of 50,000 orders, its page", page, "MiB");
        if (peakReset)
            note("order list, peak memory growth / its page", (processMemoryMiB("VmHWM") - before) / page, "x");
    }
}

/** The order list of every order saved as OpenDocument text, as the report window saves
 *  it: its time (set against the list's generation: its CPU time, the time of all its
 *  threads, after the runs; its time by the clock here), and the most memory it takes at
 *  once over the list's page. */
void OrderListAsOdt(benchmark::State &p_state)
{
    ZOVParser parser(&campaign(), Pictures);
    ReportGenerator generator(parser, StyleSheet);
    if (generator.generate(OrderList, 0) != ReportNoError) {
        p_state.SkipWithError(qPrintable(parser.lastError()));
        return;
    }
    const QString html = generator.html();
    const double page = double(html.size()) * 2 / (1 << 20);
    for (auto _ : p_state) {
        // The memory the save takes is what its allocations hold, sampled as it runs: the
        // resident set would not show it where the save reuses the heap the generation
        // freed, nor the kernel's peak where the heap grows and shrinks without unmapping.
        const auto heldMiB = [] {
            const struct mallinfo2 heap = mallinfo2();
            return double(heap.uordblks + heap.hblkhd) / (1 << 20);
        };
        const double before = heldMiB();
        std::atomic<bool> saving{true};
        double peak = before;
        std::thread sampler([&saving, &peak, &heldMiB] {
            while (saving) {
                peak = std::max(peak, heldMiB());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        // Where the time goes, told by the writer's steps, three for each part of the HTML
        // it reads as a document of its own (read, its tables measured, its text written:
        // told together, once the part is made on a thread of its own), the package made
        // last.
        std::vector<double> stepEnds;
        QElapsedTimer clock;
        clock.start();
        const QByteArray package = OdtWriter::fromHtml(html, [&](int p_done, int p_steps) {
            stepEnds.resize(std::size_t(p_steps) + 1, 0.0);
            stepEnds[std::size_t(p_done)] = double(clock.nsecsElapsed()) / 1e9;
            return true;
        });
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        saving = false;
        sampler.join();
        const std::size_t parts = stepEnds.size() / 3;
        if (package.isEmpty() || parts == 0 || stepEnds.size() != 3 * parts + 2) {
            p_state.SkipWithError("the order list was not written as ODT");
            return;
        }
        note("order list of 50,000 orders as ODT, seconds", seconds, "s");
        if (generationSeconds > 0)
            note("order list saved as ODT over its generation, wall clock", seconds / generationSeconds, "x", 3.0);
        note("  of which " + std::to_string(parts) + " parts of the HTML read, measured and written, seconds",
             stepEnds[3 * parts], "s");
        note("  of which the package made, seconds", stepEnds[3 * parts + 1] - stepEnds[3 * parts], "s");
        note("order list of 50,000 orders as ODT, its package", double(package.size()) / (1 << 20), "MiB");
        note("order list as ODT, peak memory growth / the list's page", (peak - before) / page, "x");
    }
}

/** The order list of every order saved in each format as the report window saves it
 *  (ReportSave), under its progress dialog: the save's time against the list's generation,
 *  and the longest time the program's event loop did not answer meanwhile (a timer that
 *  should fire every 10 ms, late by that much). */
void OrderListSaved(benchmark::State &p_state)
{
    const auto format = ReportSave::Format(p_state.range(0));
    const char *names[] = {"PDF", "ODT", "HTML", "PostScript"};
    const std::string name = std::string("order list of 50,000 orders saved as ") + names[format];
    for (auto _ : p_state) {
        QWidget window;
        auto *report = new Report(&campaign(), Pictures, StyleSheet, 0, &window);
        QElapsedTimer clock;
        clock.start();
        if (report->loadReport(OrderList) != ReportNoError) {
            p_state.SkipWithError("the order list was not generated");
            return;
        }
        const double generated = double(clock.nsecsElapsed()) / 1e9;
        QTemporaryDir folder;
        const char *suffixes[] = {".pdf", ".odt", ".html", ".ps"};
        const QString file = folder.filePath(QStringLiteral("orders") + QLatin1String(suffixes[format]));
        QEventLoop waiting;
        bool saved = false;
        QString failure;
        qint64 longestStall = 0;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, sinceTick.elapsed() - 10);
            sinceTick.restart();
        });
        clock.restart();
        sinceTick.start();
        ticker.start(10);
        auto *save = new ReportSave(*report, format, file, &window);
        QObject::connect(save, &ReportSave::finished, [&](bool p_saved, bool, const QString &p_failure) {
            saved = p_saved;
            failure = p_failure;
            waiting.quit();
        });
        waiting.exec();
        ticker.stop();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!saved) {
            p_state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + failure));
            return;
        }
        note(name + ", seconds", seconds, "s");
        note(name + ", over its generation", seconds / generated, "x");
        note(name + ", the longest the program did not answer, ms", double(longestStall), "ms", 200.0);
    }
}

/** Whether the widget shows more than one colour: the web engine has painted the page. */
bool painted(QWidget &p_widget)
{
    const QImage image = p_widget.grab().toImage();
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
        }
    }
    return false;
}

/** The pages of a PDF file, as pdfinfo counts them; 0 when it cannot tell. */
int pdfPages(const QString &p_file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {p_file});
    if (!info.waitForFinished(60000))
        return 0;
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)\\n"));
    return pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
}

/** A shipped report as a user meets it on the medium campaign, about its first object when
 *  it is about one: generated and shown in a window of a 1366 x 768 screen until its first
 *  screen is painted (within 2 s), then saved as PDF (within the web engine's own limit,
 *  which a failed save misses whatever its time). */
void ShownAndSaved(benchmark::State &p_state, const QString &p_file)
{
    const std::string name = QFileInfo(p_file).fileName().toStdString();
    for (auto _ : p_state) {
        QElapsedTimer clock;
        clock.start();
        QWidget window;
        window.resize(1366, 768);
        auto *report = new Report(&campaign(), Pictures, StyleSheet, 0, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(report);
        if (report->loadReport(p_file) != ReportNoError) {
            p_state.SkipWithError("the report was not generated");
            return;
        }
        window.show();
        bool shown = false;
        while (!(shown = painted(*report)) && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        note(name + ", first screen on a 1366 x 768 screen, seconds",
             shown ? double(clock.elapsed()) / 1000.0 : std::numeric_limits<double>::infinity(), "s", 2.0);

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        clock.restart();
        const bool saved = report->saveToPDF(pdf);
        const double seconds = double(clock.elapsed()) / 1000.0;
        const double limit = double(report->engineTimeLimit()) / 1000.0;
        if (saved)
            note(name + ", saved as PDF of " + std::to_string(pdfPages(pdf)) + " pages, seconds", seconds, "s", limit);
        else
            note(name + ", NOT saved as PDF: " + report->lastOutputError().toStdString(),
                 std::numeric_limits<double>::infinity(), "s", limit);
    }
}

void StatsWindow(benchmark::State &p_state)
{
    for (auto _ : p_state) {
        frmStats window(&campaign(), nullptr);
        benchmark::DoNotOptimize(&window);
    }
}

/** A report of as many items (p_state.range(0)) in a numbered list (p_state.range(1) 1) or as
 *  paragraphs (0), each with a name and an amount. */
QString itemsReport(const benchmark::State &p_state)
{
    const bool listed = p_state.range(1) == 1;
    QString html = QStringLiteral("<html><body><h1>Orders</h1>") + (listed ? QStringLiteral("<ol>") : QString());
    for (int item = 1; item <= p_state.range(0); ++item)
        html += (listed ? QStringLiteral("<li>") : QStringLiteral("<p>"))
            + QStringLiteral("Order %1, Nguyen, Minh, $ %2.75").arg(item).arg(item % 1000)
            + (listed ? QStringLiteral("</li>") : QStringLiteral("</p>"));
    return html + (listed ? QStringLiteral("</ol>") : QString()) + QStringLiteral("</body></html>");
}

/** A report of many items as a list or as paragraphs saved as OpenDocument text (its CPU
 *  time, set against the paragraphs' after the runs); for the list, how long the save takes
 *  to stop once asked to while it reads the list. */
void ItemsAsOdt(benchmark::State &p_state)
{
    const QString html = itemsReport(p_state);
    for (auto _ : p_state) {
        if (OdtWriter::fromHtml(html).isEmpty()) {
            p_state.SkipWithError("the items were not written as ODT");
            return;
        }
    }
    if (p_state.range(1) == 0)
        return;
    QElapsedTimer clock;
    clock.start();
    qint64 stopAsked = -1;
    OdtWriter::fromHtml(html, [&](int, int) {
        if (stopAsked < 0 && clock.elapsed() >= 100)
            stopAsked = clock.nsecsElapsed();
        return stopAsked < 0;
    });
    if (stopAsked >= 0)
        note("list of " + std::to_string(p_state.range(0)) + " items as ODT stopped, seconds after Cancel",
             double(clock.nsecsElapsed() - stopAsked) / 1e9, "s", 0.2);
}

/** A console run that asks one query per order, over and over, stopped after 300 ms; the
 *  time from Cancel to the run's end. */
void CancelQuery(benchmark::State &p_state)
{
    const QString script = QStringLiteral(
        "var n = Number(query('Campaign.Order.Count')); var t = 0;"
        "while (true) for (var i = 0; i < n; ++i) t += Number(query('Campaign.Order.' + i + '.Amount.Num'));");
    for (auto _ : p_state) {
        QueryExecuterThread worker(&campaign());
        worker.executeQuery(script, true);
        QThread::msleep(300);
        QElapsedTimer clock;
        clock.start();
        worker.stopExecution();
        worker.wait();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        p_state.SetIterationTime(seconds);
        note("query over 50,000 orders stopped, seconds after Cancel", seconds, "s", 0.2);
    }
}

/** The generator's information for a batch of invoices of orders. */
ReportInfos orderBatch()
{
    ReportInfos infos;
    infos.objectType = ObjectType::Order;
    infos.multiple = true;
    return infos;
}

/** The batch report generator opened on the 50,000 orders, every one listed and
 *  selected, and shown. */
void BatchGeneratorOpens(benchmark::State &p_state)
{
    ReportInfos infos = orderBatch();
    for (auto _ : p_state) {
        frmBatchPrinting dialog(Invoice, &infos, &campaign());
        dialog.show();
        dialog.repaint();
        const auto *list = dialog.findChild<QAbstractItemView *>(QStringLiteral("m_objects"));
        if (!list || list->model()->rowCount() != int(campaign().getNumberOfOrders())
            || !list->selectionModel()->isRowSelected(list->model()->rowCount() - 1)) {
            p_state.SkipWithError("the orders are not all listed and selected");
            return;
        }
    }
}

/** Unselect All, then Select All, on the 50,000 orders, the list shown after each. */
void BatchUnselectSelectAll(benchmark::State &p_state)
{
    ReportInfos infos = orderBatch();
    frmBatchPrinting dialog(Invoice, &infos, &campaign());
    dialog.show();
    QApplication::processEvents();
    auto *unselect = dialog.findChild<QPushButton *>(QStringLiteral("m_btnUnselectAll"));
    auto *select = dialog.findChild<QPushButton *>(QStringLiteral("m_btnSelectAll"));
    if (!unselect || !select) {
        p_state.SkipWithError("the buttons are not there");
        return;
    }
    for (auto _ : p_state) {
        unselect->click();
        dialog.repaint();
        select->click();
        dialog.repaint();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine's sandbox refuses to start for root, as on a build machine.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Reports and the statistics window are widgets.
    QApplication app(argc, argv);
    campaign();

    benchmark::RegisterBenchmark("OrderPass", orderPassOverMediumCampaign)->Arg(4)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);
    benchmark::RegisterBenchmark("InvoiceOfOneOrder", InvoiceOfOneOrder)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Batch", Batch)
        // The first, of one invoice, starts the web engine, which the others then share.
        ->Arg(1)->Arg(125)->Arg(250)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OrderList", OrderListOfAllOrders)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OrderListAsOdt", OrderListAsOdt)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OrderListSaved", OrderListSaved)
        ->Arg(ReportSave::Pdf)->Arg(ReportSave::Odt)->Arg(ReportSave::Html)->Iterations(1)->Unit(benchmark::kMillisecond);
    QDirIterator shipped(ShareFolder + QStringLiteral("/Reports"), {QStringLiteral("*.html")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList reports;
    while (shipped.hasNext())
        reports << shipped.next();
    reports.sort();
    for (const QString &file : std::as_const(reports)) {
        const std::string name = "ShownAndSaved/" + QFileInfo(file).completeBaseName().toStdString();
        benchmark::RegisterBenchmark(name.c_str(), [file](benchmark::State &p_state) { ShownAndSaved(p_state, file); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("StatsWindow", StatsWindow)->Arg(4)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);
    benchmark::RegisterBenchmark("ItemsAsOdt", ItemsAsOdt)
        ->ArgsProduct({{12500, 25000, 50000}, {0, 1}})
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CancelQuery", CancelQuery)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BatchGeneratorOpens", BatchGeneratorOpens)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);
    benchmark::RegisterBenchmark("BatchUnselectSelectAll", BatchUnselectSelectAll)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);
    return runBenchmarks(argc, argv,
                         {Ratio{"order list's generation over one pass over the orders (reads of them)", "OrderList/",
                                "OrderPass/4", 5.0},
                          timeLimit("order list of 50,000 orders generated", "OrderList/", 1000.0),
                          Ratio{"order list saved as ODT over its generation", "OrderListAsOdt/", "OrderList/", 3.0},
                          Ratio{"batch of 500 invoices over a batch of 125", "Batch/500", "Batch/125", 5.0},
                          Ratio{"list of 12,500 items as ODT over as many paragraphs", "ItemsAsOdt/12500/1", "ItemsAsOdt/12500/0", 3.0},
                          Ratio{"list of 25,000 items as ODT over as many paragraphs", "ItemsAsOdt/25000/1", "ItemsAsOdt/25000/0", 3.0},
                          Ratio{"list of 50,000 items as ODT over as many paragraphs", "ItemsAsOdt/50000/1", "ItemsAsOdt/50000/0", 3.0},
                          Ratio{"list of 50,000 items as ODT over a list of 12,500", "ItemsAsOdt/50000/1", "ItemsAsOdt/12500/1", 5.0},
                          Ratio{"statistics window over one pass over the orders", "StatsWindow/4", "OrderPass/4", 5.0},
                          timeLimit("batch report generator opened on 50,000 orders, all selected", "BatchGeneratorOpens/", 250.0),
                          timeLimit("batch report generator's Unselect All then Select All, 50,000 orders",
                                    "BatchUnselectSelectAll/", 20.0)});
}
