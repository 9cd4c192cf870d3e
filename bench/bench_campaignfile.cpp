// Saving and opening a campaign file, beside copying the same bytes with `cp` as a process
// of its own: both must stay within a few times the copy, with the campaign's memory well
// under 300 MiB, and opening the medium campaign must take a fraction of what a peer program
// needs for a book of that size (GnuCash 4.13 opens 50,000 transactions in 14 s). The first
// open by a new process is timed as a user waits for it, the whole process from its start to
// its end on the wall clock, against `cp` of the same file as a whole process, in pairs:
// within 8 times the copy; their CPU times are set against each other beside it. Beside it, the start of a process alone, and the same open with the C library's heap
// on normal pages throughout (glibc.malloc.hugetlb=0, which the program respects) against
// the program's own heap, which grows in one piece advised for huge pages while the file is
// read. The processes are started and timed by a small process of this program that holds
// no campaign, as a shell would start them: a process started by the benchmark itself would
// count the benchmark's own pages in its peak memory. A file of closed periods, each holding
// its operations and a copy of the master data, must open as cheaply.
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
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

// The arguments that make this program open one file, or only start, as a fresh process,
// or time those processes.
constexpr char OpenOnce[] = "--open-once";
constexpr char StartOnly[] = "--start-only";
constexpr char TimeProcesses[] = "--time-processes";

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

/** In the fresh process: opens the file once; 0 when it opened. */
int openOnce(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(QString::fromLocal8Bit(argv[2])));
    return campaign->getLastFileError() == FileErrorCode::NoError ? 0 : 1;
}

/** In the fresh process: nothing but the start of a program on the core library. */
int startOnly(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}

/** The open by a new process of this program on its own heap, or with the heap on normal
 *  pages throughout, as a user may choose. */
Command openCommand(const std::string &p_program, const std::string &p_path, bool p_normalPages)
{
    return Command{p_program, {OpenOnce, p_path},
                   {p_normalPages ? "GLIBC_TUNABLES=glibc.malloc.hugetlb=0" : "GLIBC_TUNABLES="}};
}

// What the timing process measures, in the order it prints the comparisons.
constexpr int OpenVsCopy = 0;
constexpr int StartVsCopy = 1;
constexpr int NormalPagesVsOpen = 2;
constexpr int Comparisons = 3;
constexpr int Pairs = 11;

/** In a fresh process that holds no campaign: the first open of the file by a process of
 *  this program (p_program), timed as a whole process, against `cp` of the same bytes to
 *  p_copyPath as a whole process, in pairs; the start of a process alone against the same
 *  copy; the open with the heap on normal pages against the program's heap. Prints each
 *  comparison on a line of numbers; 1 when a process failed. */
int timeProcesses(const std::string &p_program, const std::string &p_path, const std::string &p_copyPath)
{
    const Command copy{"cp", {p_path, p_copyPath}};
    const Command open = openCommand(p_program, p_path, false);
    const std::array<PairedRuns, Comparisons> compared{
        pairedRuns(open, copy, Pairs), pairedRuns(Command{p_program, {StartOnly}}, copy, Pairs),
        pairedRuns(openCommand(p_program, p_path, true), open, Pairs)};
    for (const PairedRuns &runs : compared) {
        if (runs.pairs == 0)
            return 1;
        std::printf("%f %f %f %f %f %f %f %f\n", runs.a.cpuMilliseconds, runs.a.wallMilliseconds, runs.a.peakMiB,
                    runs.b.cpuMilliseconds, runs.b.wallMilliseconds, runs.b.peakMiB, runs.cpuRatio, runs.wallRatio);
    }
    return 0;
}

/** The comparisons of timeProcesses, run in a process of their own; none when it failed.
 *  A process started by this benchmark would start as a copy of it, and the system counts
 *  the pages it starts with (the campaigns the benchmark holds) in its peak memory. */
std::optional<std::array<PairedRuns, Comparisons>> timedProcesses(const QString &p_path)
{
    QProcess timer;
    timer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    timer.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(TimeProcesses), QCoreApplication::applicationFilePath(), p_path,
                 folder().filePath(QStringLiteral("copy.kvl"))});
    if (!timer.waitForFinished(-1) || timer.exitStatus() != QProcess::NormalExit || timer.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> lines = timer.readAllStandardOutput().trimmed().split('\n');
    if (lines.size() != Comparisons)
        return std::nullopt;
    std::array<PairedRuns, Comparisons> compared;
    for (int comparison = 0; comparison < Comparisons; ++comparison) {
        const QList<QByteArray> numbers = lines.at(comparison).split(' ');
        if (numbers.size() != 8)
            return std::nullopt;
        const auto number = [&numbers](int p_index) { return numbers.at(p_index).toDouble(); };
        PairedRuns &runs = compared[std::size_t(comparison)];
        runs.a = ProcessRun{number(0), number(1), number(2), true};
        runs.b = ProcessRun{number(3), number(4), number(5), true};
        runs.cpuRatio = number(6);
        runs.wallRatio = number(7);
        runs.pairs = Pairs;
    }
    return compared;
}

/** The first open of a file by a new process, its start alone and its heap on normal pages,
 *  each against its counterpart as whole processes (timedProcesses), with the peak memory
 *  of the process that opens and of one that only starts. The copy's CPU time is kept as
 *  the run p_copyRun for the ratios. */
void noteFreshOpen(const std::string &p_what, const QString &p_path, const std::string &p_copyRun)
{
    const std::optional<std::array<PairedRuns, Comparisons>> compared = timedProcesses(p_path);
    if (!compared) {
        note(p_what + ": the first open did not run", 1.0, "", 0.5);
        return;
    }
    const PairedRuns &vsCopy = compared->at(OpenVsCopy);
    const PairedRuns &start = compared->at(StartVsCopy);
    const PairedRuns &heap = compared->at(NormalPagesVsOpen);
    recordTime(p_copyRun, vsCopy.b.cpuMilliseconds);
    std::printf("%s, medians of %d pairs of whole processes: opened by a new process %.0f ms CPU, %.0f ms wall, "
                "%.0f MiB at its peak; a process that only starts %.0f ms CPU, %.0f MiB at its peak; cp of the "
                "file %.1f ms CPU, %.1f ms wall; the open with the heap on normal pages throughout %.0f ms CPU, "
                "%.0f ms wall\n",
                p_what.c_str(), Pairs, vsCopy.a.cpuMilliseconds, vsCopy.a.wallMilliseconds, vsCopy.a.peakMiB,
                start.a.cpuMilliseconds, start.a.peakMiB, vsCopy.b.cpuMilliseconds, vsCopy.b.wallMilliseconds,
                heap.a.cpuMilliseconds, heap.a.wallMilliseconds);
    // The goal is the wait, from the start of the process to its end; the CPU time leaves
    // out what the copy waits for the disk.
    note(p_what + ", opened by a new process / cp of the file as a process, wall clock", vsCopy.wallRatio, "x", 8.0);
    note(p_what + ", the same in CPU time", vsCopy.cpuRatio, "x");
    note("  of which the process's start alone / cp (CPU)", start.cpuRatio, "x");
    note(p_what + ", opened by a new process, heap on normal pages / the program's heap (CPU)", heap.cpuRatio, "x");
    note(p_what + ", the same, wall clock", heap.wallRatio, "x");
    note(p_what + ", peak memory of the process that opens it", vsCopy.a.peakMiB, "MiB", 300.0);
    note("  of which a process that only starts", start.a.peakMiB, "MiB");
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
    if (argc == 2 && std::strcmp(argv[1], StartOnly) == 0)
        return startOnly(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], TimeProcesses) == 0)
        return timeProcesses(argv[2], argv[3], argv[4]);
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
