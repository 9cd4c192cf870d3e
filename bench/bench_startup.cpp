// The real program (the staged kelvorvaq), started as a user starts it, with a probe loaded
// into it (startupprobe.cpp) that tells when each step was on screen, offscreen and on an X
// display of the run's own (Xvfb, as a desktop's):
// - process start to the welcome screen painted: within the splash screen's three seconds
//   and 0.3 s;
// - on the example campaign and on the medium one, opened from the welcome screen: the
//   login to the campaign's first page painted within 0.5 s, and the low-stock window's
//   contents painted with it.
// Each figure is the fastest of several starts, with the median and the slowest beside it.
// On the display, the medium campaign is also read with the C library's heap on normal pages
// throughout and on the program's own heap in turn: the medians of the pairs.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "people/user.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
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

/** An X server of the run's own (Xvfb) on a free display, of a laptop's screen size; ended
 *  by its process when the run ends. */
class DisplayServer
{
public:
    DisplayServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return;
        // The server writes the number of the display it took on its standard output.
        m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QLatin1Char(':') + QString::fromLatin1(number);
    }

    ~DisplayServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished();
        }
    }

    /** ":N", or empty when the server did not start. */
    const QString &display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

struct Start
{
    QString campaign;
    QString password;
    /** The X display to show the program on; offscreen when empty. */
    QString display;
    /** The C library's heap on transparent huge pages (glibc.malloc.hugetlb=1) or on normal
     *  pages (=0); as the user's environment has it when not set. */
    std::optional<bool> hugePages = std::nullopt;
};

Steps startProgram(const Start &p_start)
{
    const QString record = folder().filePath(QStringLiteral("steps.txt"));
    QFile::remove(record);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (p_start.display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), p_start.display);
    }
    // Settings of its own, kept from one start to the next as a user's are.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder().filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder().filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELVOR_STARTUP_PROBE));
    environment.insert(QStringLiteral("KELVOR_STARTUP_PROBE"), record);
    environment.insert(QStringLiteral("KELVOR_STARTUP_PROBE_CAMPAIGN"), p_start.campaign);
    environment.insert(QStringLiteral("KELVOR_STARTUP_PROBE_PASSWORD"), p_start.password);
    if (p_start.hugePages)
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), *p_start.hugePages ? QStringLiteral("glibc.malloc.hugetlb=1")
                                                                                 : QStringLiteral("glibc.malloc.hugetlb=0"));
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

/** A figure over several starts: the fastest, the median and the slowest. */
struct Range
{
    std::vector<double> values;

    void add(double p_value) { values.push_back(p_value); }
    double fastest() const { return *std::min_element(values.cbegin(), values.cend()); }
    double slowest() const { return *std::max_element(values.cbegin(), values.cend()); }
    double middle() const { return median(values); }
    int runs() const { return int(values.size()); }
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
    std::printf("  %-62s %7.0f ms (median of %d: %.0f ms, slowest %.0f ms)\n", p_label.c_str(), p_range.fastest(),
                p_range.runs(), p_range.middle(), p_range.slowest());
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

void campaignFigures(const std::string &p_where, const std::string &p_name, const QString &p_path,
                     const QString &p_password, const QString &p_display, int p_runs)
{
    std::printf("\n%s, opened from the welcome screen %s (%d starts):\n", p_name.c_str(), p_where.c_str(), p_runs);
    const std::map<std::string, Range> ranges =
        measure(Start{p_path, p_password, p_display}, p_runs,
                {{"open", {"open", "loaded"}}, {"page", {"login", "page"}}, {"lowstock", {"login", "lowstock"}}});
    if (!ranges.count("page")) {
        note(p_name + " " + p_where + ": the login did not lead to a page", 1.0, "", 0.5);
        return;
    }
    print("reading the campaign (the open to the login dialog)", ranges.at("open"));
    print("login to the first page painted", ranges.at("page"));
    if (ranges.count("lowstock"))
        print("login to the low-stock window painted", ranges.at("lowstock"));
    note(p_name + " " + p_where + ": login to the first page painted, fastest", ranges.at("page").fastest(), "ms", 500.0);
}

void welcomeFigures(const std::string &p_where, const QString &p_display)
{
    std::printf("\nThe program started %s (%s)\n", p_where.c_str(), KELVOR_PROGRAM);
    // A first start makes the settings and brings the files into the system's cache.
    startProgram(Start{QString(), QString(), p_display});
    const std::map<std::string, Range> welcome =
        measure(Start{QString(), QString(), p_display}, 5, {{"splash", {"", "splash"}}, {"welcome", {"", "welcome"}}});
    if (!welcome.count("welcome")) {
        note("the welcome screen did not show " + p_where, 1.0, "", 0.5);
        return;
    }
    print("process start to the splash screen painted", welcome.at("splash"));
    print("process start to the welcome screen painted", welcome.at("welcome"));
    note("process start to the welcome screen painted " + p_where + ", fastest", welcome.at("welcome").fastest(), "ms",
         3300.0);
}

/** The medium campaign read with the heap on normal pages throughout and on the program's
 *  own heap (a room advised for huge pages while the file is read), in turns. */
void heapFigures(const QString &p_medium, const QString &p_display, int p_pairs)
{
    std::vector<double> normal;
    std::vector<double> own;
    std::vector<double> ratios;
    for (int pair = 0; pair < p_pairs; ++pair) {
        const std::map<std::string, Range> onNormal =
            measure(Start{p_medium, QStringLiteral("ruth"), p_display, false}, 1, {{"open", {"open", "loaded"}}});
        const std::map<std::string, Range> onOwn =
            measure(Start{p_medium, QStringLiteral("ruth"), p_display}, 1, {{"open", {"open", "loaded"}}});
        if (!onNormal.count("open") || !onOwn.count("open"))
            return;
        normal.push_back(onNormal.at("open").fastest());
        own.push_back(onOwn.at("open").fastest());
        ratios.push_back(normal.back() / own.back());
    }
    std::printf("\nThe medium campaign read on the display (the open to the login dialog), %d pairs of starts:\n"
                "  heap on normal pages: median %.0f ms; on the program's heap: median %.0f ms; normal / the program's, "
                "median of the pairs: %.2f\n",
                p_pairs, median(normal), median(own), median(ratios));
}

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    welcomeFigures("offscreen", QString());
    campaignFigures("offscreen", "the example campaign", QStringLiteral(KELVOR_EXAMPLE_CAMPAIGN), QStringLiteral("admin"),
                    QString(), 5);
    const QString medium = mediumCampaignFile();
    campaignFigures("offscreen", "the medium campaign", medium, QStringLiteral("ruth"), QString(), 3);

    const DisplayServer server;
    if (server.display().isEmpty()) {
        note("no X display could be made (Xvfb): nothing measured on a display", 1.0, "", 0.5);
    } else {
        welcomeFigures("on a display", server.display());
        campaignFigures("on a display", "the example campaign", QStringLiteral(KELVOR_EXAMPLE_CAMPAIGN),
                        QStringLiteral("admin"), server.display(), 5);
        campaignFigures("on a display", "the medium campaign", medium, QStringLiteral("ruth"), server.display(), 3);
        heapFigures(medium, server.display(), 7);
    }
    std::printf("\n");
    return printNotes();
}

} // namespace

int main(int argc, char **argv)
{
    return run(argc, argv);
}
