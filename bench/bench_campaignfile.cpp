// Saving and opening a campaign file, beside copying the same bytes with `cp` as a process
// of its own: both must stay within a few times the copy, with the campaign's memory well
// under 300 MiB, and opening the medium campaign must take a fraction of what a peer program
// needs for a book of that size (GnuCash 4.13 opens 50,000 transactions in 14 s). The first
// open in a fresh process is printed against `cp`, on the program's normal heap and with the
// C library's heap on transparent huge pages (glibc.malloc.hugetlb=1): the program keeps the
// normal heap as long as huge pages do not make that open clearly faster on the machines it
// is measured on (they cut its page faults some fifteen times, but each fault of a huge page
// may wait for the kernel to make room). A file of closed periods, each holding its
// operations and a copy of the master data, must open as cheaply.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "people/order.h"
#include "storage/filedatacontainer.h"
#include "support/campaigntestaccess.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/resource.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

// The argument that makes this program open one file and report, as a fresh process.
constexpr char OpenOnce[] = "--open-once";

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString fileOfQuarters(int p_quarters)
{
    return folder().filePath(QStringLiteral("campaign%1.kvl").arg(p_quarters));
}

/** The generated campaign of that size written once, for the benchmarks that read it. */
QString writtenFile(int p_quarters)
{
    const QString path = fileOfQuarters(p_quarters);
    if (!QFile::exists(path))
        campaignOfQuarters(p_quarters).saveData(path);
    return path;
}

/** A campaign of a tenth of the medium size closed fourteen times, 5,000 new orders in
 *  each period after the first: about the size of the medium campaign's file, nearly all
 *  of it closed periods. */
QString closedPeriodsFile()
{
    const QString path = folder().filePath(QStringLiteral("periods.kvl"));
    if (QFile::exists(path))
        return path;
    const CampaignGenerator generator(CampaignSize::medium().scaled(0.1));
    const std::unique_ptr<Campaign> campaign = generator.generate();
    CampaignTestAccess::container(*campaign)->setCreationDate(QDate(2000, 1, 1));
    int next = generator.size().orders;
    for (int period = 0; period < 14; ++period) {
        for (int n = 0; period > 0 && n < 5000; ++n) {
            if (Order *order = generator.addOrder(*campaign, next++))
                order->setDate(QDate::currentDate());
        }
        // Only delivered orders may be closed.
        for (unsigned int i = 0; i < campaign->getNumberOfOrders(); ++i)
            campaign->getOrder(i)->setStatus(DeliveryStatus::Delivered);
        QString refusal;
        if (!campaign->closeCurrentPeriod(QStringLiteral("Period %1").arg(period), refusal))
            std::fprintf(stderr, "period %d not closed: %s\n", period, qPrintable(refusal));
    }
    campaign->saveData(path);
    return path;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/** In the fresh process, on the heap its environment sets: opens the file once and prints the CPU and wall time of the open in ms, the process's peak memory in
 *  MiB and the page faults of the open. */
int openOnce(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const long faultsBefore = pageFaults();
    const double before = cpuSeconds();
    const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(QString::fromLocal8Bit(argv[2])));
    const double seconds = cpuSeconds() - before;
    const long faults = pageFaults() - faultsBefore;
    const double wall = double(clock.nsecsElapsed()) / 1e6;
    if (campaign->getLastFileError() != FileErrorCode::NoError)
        return 1;
    std::printf("%f %f %f %ld\n", seconds * 1000.0, wall, processMemoryMiB("VmHWM"), faults);
    return 0;
}

struct FreshOpen
{
    double milliseconds = 0.0;
    double wallMilliseconds = 0.0;
    double peakMiB = 0.0;
    long pageFaults = 0;
};

/** One first open in a process of its own, its heap on normal pages or on huge pages. */
FreshOpen openInFreshProcess(const QString &p_path, bool p_normalPages)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GLIBC_TUNABLES"),
                       p_normalPages ? QStringLiteral("glibc.malloc.hugetlb=0") : QStringLiteral("glibc.malloc.hugetlb=1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(OpenOnce), p_path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return FreshOpen();
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    return FreshOpen{values.value(0).toDouble(), values.value(1).toDouble(), values.value(2).toDouble(),
                     values.value(3).toLong()};
}

/** The fastest of five first opens of each kind, taken in turns so that the load of the
 *  machine falls on both alike, and the largest peak. */
std::pair<FreshOpen, FreshOpen> openInFreshProcesses(const QString &p_path)
{
    std::pair<FreshOpen, FreshOpen> fastest;
    for (int run = 0; run < 5; ++run) {
        for (const bool normalPages : {false, true}) {
            FreshOpen &kept = normalPages ? fastest.second : fastest.first;
            const FreshOpen open = openInFreshProcess(p_path, normalPages);
            if (open.milliseconds <= 0.0)
                return {};
            if (kept.milliseconds == 0.0 || open.milliseconds < kept.milliseconds)
                kept.milliseconds = open.milliseconds;
            if (kept.wallMilliseconds == 0.0 || open.wallMilliseconds < kept.wallMilliseconds)
                kept.wallMilliseconds = open.wallMilliseconds;
            kept.peakMiB = qMax(kept.peakMiB, open.peakMiB);
            kept.pageFaults = qMax(kept.pageFaults, open.pageFaults);
        }
    }
    return fastest;
}

/** `cp` of the file as a process of its own (its CPU time, the fastest of five), kept as
 *  the time of the run p_run for the ratios; 0 when it failed. */
double recordCopy(const std::string &p_run, const QString &p_path)
{
    const QString copy = folder().filePath(QStringLiteral("copy.kvl"));
    const ProcessTimes cp = processTimes("cp", {p_path.toStdString(), copy.toStdString()}, 5);
    if (cp.cpuMilliseconds > 0.0)
        recordTime(p_run, cp.cpuMilliseconds);
    std::printf("cp of %s as a process: %.1f ms CPU, %.1f ms wall\n", qPrintable(QFileInfo(p_path).fileName()),
                cp.cpuMilliseconds, cp.wallMilliseconds);
    return cp.cpuMilliseconds;
}

/** The first open of a file in a fresh process on normal pages against `cp` of the file and
 *  against the same open with the heap on huge pages, and that process's peak memory. */
void noteFreshOpen(const std::string &p_what, const QString &p_path, const std::string &p_copyRun)
{
    const auto [huge, normal] = openInFreshProcesses(p_path);
    const double copy = recordCopy(p_copyRun, p_path);
    if (normal.milliseconds <= 0.0 || copy <= 0.0) {
        note(p_what + ": the first open did not run", 1.0, "", 0.5);
        return;
    }
    std::printf("%s, first open in a new process: %.0f ms CPU, %.0f ms wall, %ld page faults on normal pages; "
                "%.0f ms CPU, %.0f ms wall, %ld page faults on huge pages\n",
                p_what.c_str(), normal.milliseconds, normal.wallMilliseconds, normal.pageFaults, huge.milliseconds,
                huge.wallMilliseconds, huge.pageFaults);
    note(p_what + ", first open in a new process / cp of the file as a process", normal.milliseconds / copy, "x");
    note(p_what + ", first open in a new process, on normal pages / with the heap on huge pages",
         normal.milliseconds / huge.milliseconds, "x");
    note(p_what + ", peak memory of that process", normal.peakMiB, "MiB", 300.0);
}

void SaveCampaignFile(benchmark::State &state)
{
    Campaign &campaign = campaignOfQuarters(int(state.range(0)));
    const QString path = folder().filePath(QStringLiteral("saved.kvl"));
    for (auto _ : state) {
        if (!campaign.saveData(path))
            state.SkipWithError("the campaign was not saved");
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void openFile(benchmark::State &state, const QString &p_path, double *p_fastestSeconds)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(p_path));
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (*p_fastestSeconds == 0.0 || seconds < *p_fastestSeconds)
            *p_fastestSeconds = seconds;
        if (campaign->getLastFileError() != FileErrorCode::NoError)
            state.SkipWithError("the campaign did not open");
        state.PauseTiming();
        campaign.reset();
        state.ResumeTiming();
    }
}

void OpenCampaignFile(benchmark::State &state)
{
    const QString path = writtenFile(int(state.range(0)));
    double fastestSeconds = 0.0;
    openFile(state, path, &fastestSeconds);
    // The wait a user sees, against GnuCash's 14 s for a book of 50,000 transactions: a
    // tenth of it at most. The first run of the medium size is noted, with the first open
    // in a fresh process and its memory.
    static bool noted = false;
    if (state.range(0) == 4 && !noted) {
        noted = true;
        note("opening the medium campaign, wall clock", fastestSeconds, "s", 1.4);
        noteFreshOpen("the medium campaign", path, "CopyCampaignFile/4");
    }
}

// The file read into a container of its own: the objects made and listed, without the
// totals that a campaign computes when it opens.
void ReadCampaignFile(benchmark::State &state)
{
    const QString path = writtenFile(int(state.range(0)));
    for (auto _ : state) {
        FileErrorCode code = FileErrorCode::NoError;
        auto container = std::make_unique<FileDataContainer>(path, nullptr, &code);
        if (code != FileErrorCode::NoError)
            state.SkipWithError("the file was not read");
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
}

void OpenClosedPeriods(benchmark::State &state)
{
    const QString path = closedPeriodsFile();
    double fastestSeconds = 0.0;
    openFile(state, path, &fastestSeconds);
    static bool noted = false;
    if (!noted) {
        noted = true;
        noteFreshOpen("closed periods", path, "CopyClosedPeriods/");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], OpenOnce) == 0)
        return openOnce(argc, argv);
    registerByQuarters({{"SaveCampaignFile", SaveCampaignFile},
                        {"OpenCampaignFile", OpenCampaignFile},
                        {"ReadCampaignFile", ReadCampaignFile}});
    fastestOfThree(benchmark::RegisterBenchmark("OpenClosedPeriods", OpenClosedPeriods)
                       ->Unit(benchmark::kMillisecond)
                       ->MinTime(0.2));
    // The copies are `cp` of the same file as a process of its own, timed after the runs.
    return runBenchmarks(
        argc, argv,
        {Ratio{"saving the medium campaign / cp of its file", "SaveCampaignFile/4",
               "CopyCampaignFile/4", 5.0},
         Ratio{"opening the medium campaign / cp of its file", "OpenCampaignFile/4",
               "CopyCampaignFile/4", 5.0},
         Ratio{"  of which reading the file, without the totals / cp", "ReadCampaignFile/4",
               "CopyCampaignFile/4"},
         Ratio{"opening closed periods / cp of their file", "OpenClosedPeriods/",
               "CopyClosedPeriods/", 5.0},
         linearRatio("saving", "SaveCampaignFile"), linearRatio("opening", "OpenCampaignFile")});
}
