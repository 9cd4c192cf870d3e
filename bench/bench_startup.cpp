// The real program (the staged kelvorvaq), started as a user starts it, offscreen, with a
// probe loaded into it (startupprobe.cpp) that tells when each step was on screen:
// - process start to the welcome screen painted: within the splash screen's three seconds
//   and 0.3 s;
// - on the example campaign and on the medium one, opened from the welcome screen: the
//   login to the campaign's first page painted within 1 s, and the low-stock window's
//   contents painted with it. Opening the medium campaign in the program is also timed with
//   the C library's heap on huge pages, beside the figure on normal pages.
// Each figure is the fastest of several starts, with the slowest beside it.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "people/user.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

/** Milliseconds from the process's start to each step the probe saw. */
using Steps = std::map<std::string, double>;

struct Start
{
    QString campaign;
    QString password;
    /** The C library's heap on transparent huge pages (glibc.malloc.hugetlb=1). */
    bool hugePages = false;
};

Steps startProgram(const Start &p_start)
{
    const QString record = folder().filePath(QStringLiteral("steps.txt"));
    QFile::remove(record);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings of its own, kept from one start to the next as a user's are.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder().filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder().filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELVOR_STARTUP_PROBE));
    environment.insert(QStringLiteral("KELVOR_STARTUP_PROBE"), record);
    environment.insert(QStringLiteral("KELVOR_STARTUP_PROBE_CAMPAIGN"), p_start.campaign);
    environment.insert(QStringLiteral("KELVOR_STARTUP_PROBE_PASSWORD"), p_start.password);
    if (p_start.hugePages)
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.hugetlb=1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(folder().filePath(QStringLiteral("stderr.txt")));
    const auto start = std::chrono::steady_clock::now();
    program.start(QStringLiteral(KELVOR_PROGRAM), {});
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    Steps steps;
    QFile lines(record);
    if (!lines.open(QIODevice::ReadOnly))
        return {};
    const qint64 origin = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    for (const QByteArray &line : lines.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            steps[fields.at(0).toStdString()] = double(fields.at(1).toLongLong() - origin) / 1e6;
    }
    return steps.count("done") ? steps : Steps();
}

/** A figure over several starts: the fastest and the slowest. */
struct Range
{
    double fastest = 0.0;
    double slowest = 0.0;
    int runs = 0;

    void add(double p_value)
    {
        fastest = runs == 0 ? p_value : std::min(fastest, p_value);
        slowest = runs == 0 ? p_value : std::max(slowest, p_value);
        ++runs;
    }
};

/** The time between two steps over p_runs starts; runs where either step is missing are
 *  left out (the low-stock window shows only when there is something to reorder). */
std::map<std::string, Range> measure(const Start &p_start, int p_runs,
                                     const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> &p_figures)
{
    std::map<std::string, Range> ranges;
    for (int run = 0; run < p_runs; ++run) {
        const Steps steps = startProgram(p_start);
        if (steps.empty()) {
            std::fprintf(stderr, "the program did not run through (%s)\n", qPrintable(p_start.campaign));
            return {};
        }
        for (const auto &[label, between] : p_figures) {
            const auto from = between.first.empty() ? std::optional<double>(0.0)
                                                     : (steps.count(between.first) ? std::optional<double>(steps.at(between.first))
                                                                                   : std::nullopt);
            if (from && steps.count(between.second))
                ranges[label].add(steps.at(between.second) - *from);
        }
    }
    return ranges;
}

void print(const std::string &p_label, const Range &p_range)
{
    std::printf("  %-62s %7.0f ms (slowest of %d: %.0f ms)\n", p_label.c_str(), p_range.fastest, p_range.runs,
                p_range.slowest);
}

/** The medium campaign with its administrator's password, written once. */
QString mediumCampaignFile()
{
    const QString path = folder().filePath(QStringLiteral("medium.kvl"));
    Campaign &campaign = mediumCampaignOfEveryKind();
    User *user = campaign.getUser(0);
    user->setLoginInfos(user->getLoginInfos()->getLogin(), QStringLiteral("ruth"), MD5Hashed::NotHashed);
    campaign.saveData(path);
    return path;
}

void campaignFigures(const std::string &p_name, const QString &p_path, const QString &p_password, int p_runs)
{
    std::printf("\n%s, opened from the welcome screen (%d starts):\n", p_name.c_str(), p_runs);
    const std::map<std::string, Range> ranges =
        measure(Start{p_path, p_password}, p_runs,
                {{"open", {"open", "loaded"}}, {"page", {"login", "page"}}, {"lowstock", {"login", "lowstock"}}});
    if (!ranges.count("page")) {
        note(p_name + ": the login did not lead to a page", 1.0, "", 0.5);
        return;
    }
    print("reading the campaign (the open to the login dialog)", ranges.at("open"));
    print("login to the first page painted", ranges.at("page"));
    if (ranges.count("lowstock"))
        print("login to the low-stock window painted", ranges.at("lowstock"));
    note(p_name + ": login to the first page painted, fastest", ranges.at("page").fastest, "ms", 1000.0);
}

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A first start makes the settings and brings the files into the system's cache.
    startProgram(Start{});

    std::printf("The program started offscreen (%s)\n", KELVOR_PROGRAM);
    const std::map<std::string, Range> welcome =
        measure(Start{}, 5, {{"splash", {"", "splash"}}, {"welcome", {"", "welcome"}}});
    if (!welcome.count("welcome")) {
        note("the welcome screen did not show", 1.0, "", 0.5);
    } else {
        print("process start to the splash screen painted", welcome.at("splash"));
        print("process start to the welcome screen painted", welcome.at("welcome"));
        note("process start to the welcome screen painted, fastest", welcome.at("welcome").fastest, "ms", 3300.0);
    }

    campaignFigures("the example campaign", QStringLiteral(KELVOR_EXAMPLE_CAMPAIGN), QStringLiteral("admin"), 5);
    const QString medium = mediumCampaignFile();
    campaignFigures("the medium campaign", medium, QStringLiteral("ruth"), 3);

    const std::map<std::string, Range> huge =
        measure(Start{medium, QStringLiteral("ruth"), true}, 3, {{"open", {"open", "loaded"}}});
    if (huge.count("open"))
        print("the medium campaign read with the heap on huge pages", huge.at("open"));
    std::printf("\n");
    return printNotes();
}

} // namespace

int main(int argc, char **argv)
{
    return run(argc, argv);
}
