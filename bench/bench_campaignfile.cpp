// Saving and opening a campaign file, beside copying the same bytes: both must stay within
// a few times the copy, and opening the medium campaign must take a fraction of what a peer
// program needs for a book of that size (GnuCash 4.13 opens 50,000 transactions in 14 s).
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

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

void OpenCampaignFile(benchmark::State &state)
{
    const QString path = writtenFile(int(state.range(0)));
    double fastestSeconds = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(path));
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (fastestSeconds == 0.0 || seconds < fastestSeconds)
            fastestSeconds = seconds;
        if (campaign->getLastFileError() != FileErrorCode::NoError)
            state.SkipWithError("the campaign did not open");
        state.PauseTiming();
        campaign.reset();
        state.ResumeTiming();
    }
    // The wait a user sees, against GnuCash's 14 s for a book of 50,000 transactions: a
    // tenth of it at most. The first run of the medium size is noted.
    static bool noted = false;
    if (state.range(0) == 4 && !noted) {
        note("opening the medium campaign, wall clock", fastestSeconds, "s", 1.4);
        noted = true;
    }
}

// Reading the file's bytes and writing them to another file.
void CopyCampaignFile(benchmark::State &state)
{
    const QString path = writtenFile(int(state.range(0)));
    const QString copy = folder().filePath(QStringLiteral("copy.kvl"));
    for (auto _ : state) {
        QFile in(path);
        QFile out(copy);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(in.readAll()) != in.size())
            state.SkipWithError("the file was not copied");
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerByQuarters({{"SaveCampaignFile", SaveCampaignFile},
                        {"OpenCampaignFile", OpenCampaignFile},
                        {"CopyCampaignFile", CopyCampaignFile}});
    return runBenchmarks(
        argc, argv,
        {Ratio{"saving the medium campaign / copying its file", "SaveCampaignFile/4",
               "CopyCampaignFile/4", 5.0},
         Ratio{"opening the medium campaign / copying its file", "OpenCampaignFile/4",
               "CopyCampaignFile/4", 5.0},
         linearRatio("saving", "SaveCampaignFile"), linearRatio("opening", "OpenCampaignFile")});
}
