// Saving and opening a campaign file, beside copying the same bytes: both must stay within
// a few times the copy, the first open in a fresh process included, with the campaign's
// memory well under 300 MiB, and opening the medium campaign must take a fraction of what a
// peer program needs for a book of that size (GnuCash 4.13 opens 50,000 transactions in
// 14 s). A file of closed periods, each holding its operations and a copy of the master
// data, must open as cheaply.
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

/** In the fresh process: opens the file once and prints the CPU time of the open in ms and
 *  the process's peak memory in MiB. */
int openOnce(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double before = cpuSeconds();
    const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(QString::fromLocal8Bit(argv[2])));
    const double seconds = cpuSeconds() - before;
    if (campaign->getLastFileError() != FileErrorCode::NoError)
        return 1;
    std::printf("%f %f\n", seconds * 1000.0, processMemoryMiB("VmHWM"));
    return 0;
}

struct FreshOpen
{
    double milliseconds = 0.0;
    double peakMiB = 0.0;
};

/** The fastest of three first opens, each in a process of its own, and the largest peak. */
FreshOpen openInFreshProcesses(const QString &p_path)
{
    FreshOpen fastest;
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(OpenOnce), p_path});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            return FreshOpen();
        const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
        const double milliseconds = values.value(0).toDouble();
        if (fastest.milliseconds == 0.0 || milliseconds < fastest.milliseconds)
            fastest.milliseconds = milliseconds;
        fastest.peakMiB = qMax(fastest.peakMiB, values.value(1).toDouble());
    }
    return fastest;
}

/** CPU milliseconds of reading a file's bytes and writing them to another file: the
 *  fastest of five. */
double copyMilliseconds(const QString &p_path)
{
    const QString copy = folder().filePath(QStringLiteral("copy.kvl"));
    double fastest = 0.0;
    for (int run = 0; run < 5; ++run) {
        const double before = cpuSeconds();
        QFile in(p_path);
        QFile out(copy);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0.0;
        out.write(in.readAll());
        out.close();
        const double milliseconds = (cpuSeconds() - before) * 1000.0;
        if (fastest == 0.0 || milliseconds < fastest)
            fastest = milliseconds;
    }
    return fastest;
}

/** The first open of a file in a fresh process against copying the file, and that
 *  process's peak memory, as notes with their goals. */
void noteFreshOpen(const std::string &p_what, const QString &p_path)
{
    const FreshOpen fresh = openInFreshProcesses(p_path);
    const double copy = copyMilliseconds(p_path);
    if (fresh.milliseconds <= 0.0 || copy <= 0.0) {
        note(p_what + ": the first open did not run", 1.0, "", 0.5);
        return;
    }
    note(p_what + ", first open in a new process / copying", fresh.milliseconds / copy, "", 5.0);
    note(p_what + ", peak memory of that process", fresh.peakMiB, "MiB", 300.0);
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
        noteFreshOpen("the medium campaign", path);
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

// Reading the file's bytes and writing them to another file.
void copyFile(benchmark::State &state, const QString &p_path)
{
    const QString copy = folder().filePath(QStringLiteral("copy.kvl"));
    for (auto _ : state) {
        QFile in(p_path);
        QFile out(copy);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(in.readAll()) != in.size())
            state.SkipWithError("the file was not copied");
    }
}

void CopyCampaignFile(benchmark::State &state)
{
    copyFile(state, writtenFile(int(state.range(0))));
}

void OpenClosedPeriods(benchmark::State &state)
{
    const QString path = closedPeriodsFile();
    double fastestSeconds = 0.0;
    openFile(state, path, &fastestSeconds);
    static bool noted = false;
    if (!noted) {
        noted = true;
        noteFreshOpen("closed periods", path);
    }
}

void CopyClosedPeriods(benchmark::State &state)
{
    copyFile(state, closedPeriodsFile());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], OpenOnce) == 0)
        return openOnce(argc, argv);
    registerByQuarters({{"SaveCampaignFile", SaveCampaignFile},
                        {"OpenCampaignFile", OpenCampaignFile},
                        {"ReadCampaignFile", ReadCampaignFile},
                        {"CopyCampaignFile", CopyCampaignFile}});
    for (const auto &[name, function] : std::initializer_list<std::pair<const char *, BenchmarkFunction>>{
             {"OpenClosedPeriods", OpenClosedPeriods}, {"CopyClosedPeriods", CopyClosedPeriods}})
        fastestOfThree(benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->MinTime(0.2));
    return runBenchmarks(
        argc, argv,
        {Ratio{"saving the medium campaign / copying its file", "SaveCampaignFile/4",
               "CopyCampaignFile/4", 5.0},
         Ratio{"opening the medium campaign / copying its file", "OpenCampaignFile/4",
               "CopyCampaignFile/4", 5.0},
         Ratio{"  of which reading the file, without the totals / copying", "ReadCampaignFile/4",
               "CopyCampaignFile/4"},
         Ratio{"opening closed periods / copying their file", "OpenClosedPeriods/",
               "CopyClosedPeriods/", 5.0},
         linearRatio("saving", "SaveCampaignFile"), linearRatio("opening", "OpenCampaignFile")});
}
