/*
 * Runs the registered benchmarks, keeps each run's CPU time by name, and turns pairs of those
 * times into ratios checked against goals. Times measured elsewhere and notes wait in two
 * function-local stores until runBenchmarks reads them, after its callback has had the chance to
 * add to them. The exit code joins the verdicts of ratios and notes. Around this stand helpers
 * that choose sizes and repetitions, empty the processor's caches, read this process's memory, and
 * time child processes singly or in alternating pairs.
 */
#include "benchreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <chrono>
#include <unistd.h>
#include <vector>

namespace KelvorBench {

namespace {

// A goal of 0 or less means the line is printed without a check.
struct Note
{
    std::string text;
    double value;
    std::string unit;
    double goal;
};

std::vector<Note> &notes()
{
    static std::vector<Note> all;
    return all;
}

std::map<std::string, double> &recordedTimes()
{
    static std::map<std::string, double> all;
    return all;
}

// The console table as usual, and the CPU time per iteration of every run kept by name:
// the fastest repetition when the run was repeated, else the mean of its iterations.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    RecordingReporter()
        : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }

    // The library hands over results in batches, and failed repetitions can arrive as plain
    // iteration runs. Every run of the batch is recorded below, including those the table leaves
    // out.
    void ReportRuns(const std::vector<Run> &p_runs) override
    {
        // Of a repeated run, the table shows the fastest repetition only.
        std::vector<Run> shown;
        std::copy_if(p_runs.cbegin(), p_runs.cend(), std::back_inserter(shown), [](const Run &p_run) {
            return p_run.run_type == Run::RT_Iteration || p_run.aggregate_name == "min";
        });
        if (!shown.empty())
            benchmark::ConsoleReporter::ReportRuns(shown);
        for (const Run &run : p_runs) {
            // Built from the function name and arguments alone, so that settings the library adds
            // to its full name, such as repeats or minimum time, stay out: "Statistics/4" is the
            // key that a Ratio must spell exactly.
            const std::string name = run.run_name.function_name + '/' + run.run_name.args;
            if (run.error_occurred) {
                m_failed.insert(name);
                continue;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                m_fastest[name] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration)
                m_cpuTimes[name] = run.GetAdjustedCPUTime();
        }
        // Done last, so that the minimum of a repeated run wins over any single repetition stored
        // under the same name.
        for (const auto &[name, time] : m_fastest)
            m_cpuTimes[name] = time;
    }

    const std::map<std::string, double> &cpuTimes() const { return m_cpuTimes; }
    bool failed(const std::string &p_run) const { return m_failed.count(p_run) > 0; }

private:
    std::map<std::string, double> m_cpuTimes;
    std::set<std::string> m_failed;
    std::map<std::string, double> m_fastest;
};

// Passed to the library as the "min" statistic. It needs at least one value; the library computes
// statistics only from two repetitions up.
double fastest(const std::vector<double> &p_times)
{
    return *std::min_element(p_times.cbegin(), p_times.cend());
}

// The time of the numerator over that of the denominator, or the numerator's own time
// without denominator; none when a run did not take place.
std::optional<double> ratioOf(const std::map<std::string, double> &p_times,
                              const std::string &p_numerator, const std::string &p_denominator)
{
    const auto numerator = p_times.find(p_numerator);
    if (numerator == p_times.end())
        return std::nullopt;
    if (p_denominator.empty())
        return numerator->second;
    const auto denominator = p_times.find(p_denominator);
    // A time of zero cannot be a divisor, so it counts as a run that did not take place.
    if (denominator == p_times.end() || denominator->second <= 0.0)
        return std::nullopt;
    return numerator->second / denominator->second;
}

// Ends the line its caller began. The comparison is strict: a value of exactly 5 misses a goal of
// 5. Without a goal the result is true, so the line cannot fail the program.
bool printVerdict(double p_value, double p_goal)
{
    if (p_goal <= 0.0) {
        std::printf("\n");
        return true;
    }
    const bool met = p_value < p_goal;
    std::printf("   (goal < %g: %s)\n", p_goal, met ? "met" : "NOT MET");
    return met;
}

} // namespace

Ratio timeLimit(const std::string &p_label, const std::string &p_run, double p_goalMilliseconds)
{
    // The empty denominator makes ratioOf return the run's own time instead of a quotient.
    return Ratio{p_label + ", ms", p_run, std::string(), p_goalMilliseconds};
}

Ratio linearRatio(const std::string &p_label, const std::string &p_family)
{
    return Ratio{p_label + ", 4x/1x", p_family + "/4", p_family + "/1", 5.0};
}

std::vector<Ratio> linearRatioBeyond(const std::string &p_label, const std::string &p_family,
                                     const std::string &p_reference)
{
    Ratio plain = linearRatio(p_label, p_family);
    // The plain ratio is for reading only; the second one keeps the goal of 5. If the family grows
    // 6.6 times and the reference 5.5 times, the second shows 6.6 / 5.5 * 4 = 4.8, which meets it.
    plain.goal = 0.0;
    Ratio beyond = linearRatio(p_label, p_family);
    beyond.label = "  the same, 4x over the growth of one pass";
    beyond.referenceNumerator = p_reference + "/4";
    beyond.referenceDenominator = p_reference + "/1";
    beyond.referenceScale = 4.0;
    return {plain, beyond};
}

void quarters(benchmark::internal::Benchmark *p_benchmark)
{
    p_benchmark->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
}

void registerByQuarters(const std::vector<std::pair<std::string, BenchmarkFunction>> &p_benchmarks)
{
    // Benchmarks run in the order of registration, so the size has to be the outer loop to keep
    // those of one size together. The minimum time holds for each repetition, so three repetitions
    // take at least about 0.6 seconds.
    for (int quarter : {1, 2, 4}) {
        for (const auto &[name, function] : p_benchmarks)
            benchmark::RegisterBenchmark(name.c_str(), function)
                ->Arg(quarter)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true)
                ->ComputeStatistics("min", fastest);
    }
}

void fastestOfFive(benchmark::internal::Benchmark *p_benchmark)
{
    // The fixed count of one keeps the library from choosing its own number of iterations.
    p_benchmark->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", fastest);
}

void fastestOfThree(benchmark::internal::Benchmark *p_benchmark)
{
    p_benchmark->Repetitions(3)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
}

void evictCaches()
{
    // Twice the cache the system reports, kept within sizes that any test machine has room
    // for; the buffer is made once, its pages touched on the first call.
    static std::vector<char> sweep = [] {
        // The call gives 0 or -1 when the size is unknown, and the clamp then yields 64 MiB. A
        // cache of 48 MiB gives 96 MiB; the ceiling is 1 GiB.
        const long reported = sysconf(_SC_LEVEL3_CACHE_SIZE);
        const std::size_t wanted = reported > 0 ? 2 * std::size_t(reported) : std::size_t(0);
        return std::vector<char>(std::clamp(wanted, std::size_t(64) << 20, std::size_t(1) << 30));
    }();
    // One write in every 64 bytes, the usual size of a cache line, is enough to bring each line
    // into the cache and push older data out.
    for (std::size_t byte = 0; byte < sweep.size(); byte += 64)
        sweep[byte] = char(sweep[byte] + 1);
    benchmark::DoNotOptimize(sweep.data());
}

double processMemoryMiB(const char *p_field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    // The colon makes the whole field name match, not just the start of a longer one.
    const QByteArray field = QByteArray(p_field) + ':';
    // Lines keep their newline, so an empty one means the end. The kernel gives the size in kB
    // after padding: "VmRSS:   204800 kB" becomes 200.0.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

double residentMiB()
{
    return processMemoryMiB("VmRSS");
}

void recordTime(const std::string &p_run, double p_milliseconds)
{
    // A second time under the same name replaces the first.
    recordedTimes()[p_run] = p_milliseconds;
}

ProcessRun runProcess(const Command &p_command)
{
    std::vector<std::string> words{p_command.program};
    words.insert(words.end(), p_command.arguments.cbegin(), p_command.arguments.cend());
    // These pointers lead into the strings of `words`, which must be complete before this loop and
    // unchanged until the child has started; growing the vector could move the strings. The same
    // holds for `envp` and `entries`. Both arrays must end in a null pointer.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // This process's environment, with the command's entries in place of those of the same name.
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(p_command.environment.cbegin(), p_command.environment.cend(),
                                          [&name](const std::string &p_set) { return p_set.substr(0, p_set.find('=')) == name; });
        if (!replaced)
            entries.push_back(text);
    }
    entries.insert(entries.end(), p_command.environment.cbegin(), p_command.environment.cend());
    std::vector<char *> envp;
    for (std::string &entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The child's own figures, as its parent collects them: no other child counts.
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // The program is looked up in PATH when its name has no slash. Failure is reported by a
    // nonzero return value, and the run goes back with ok still false.
    if (posix_spawnp(&child, p_command.program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // User and system time are added: 1.2 s and 0.05 s give 1000 + 250 = 1250 ms.
    run.cpuMilliseconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
                        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    // Linux reports the peak in KiB.
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    // A child ended by a signal is not ok either, though its figures are filled in.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> p_values)
{
    // The values are taken by copy, so sorting leaves the caller's order alone.
    if (p_values.empty())
        return 0.0;
    std::sort(p_values.begin(), p_values.end());
    const std::size_t middle = p_values.size() / 2;
    return p_values.size() % 2 ? p_values[middle] : (p_values[middle - 1] + p_values[middle]) / 2.0;
}

PairedRuns pairedRuns(const Command &p_a, const Command &p_b, int p_runs)
{
    // The warm-up brings the files of both into the system's cache.
    if (!runProcess(p_a).ok || !runProcess(p_b).ok)
        return PairedRuns();
    std::vector<double> cpuA, cpuB, wallA, wallB, peakA, peakB, cpuRatios, wallRatios;
    for (int run = 0; run < p_runs; ++run) {
        const ProcessRun a = runProcess(p_a);
        const ProcessRun b = runProcess(p_b);
        // One bad run discards the whole series. The figures of B are divisors below, so they must
        // be above zero.
        if (!a.ok || !b.ok || b.cpuMilliseconds <= 0.0 || b.wallMilliseconds <= 0.0)
            return PairedRuns();
        cpuA.push_back(a.cpuMilliseconds);
        cpuB.push_back(b.cpuMilliseconds);
        wallA.push_back(a.wallMilliseconds);
        wallB.push_back(b.wallMilliseconds);
        peakA.push_back(a.peakMiB);
        peakB.push_back(b.peakMiB);
        cpuRatios.push_back(a.cpuMilliseconds / b.cpuMilliseconds);
        wallRatios.push_back(a.wallMilliseconds / b.wallMilliseconds);
    }
    PairedRuns paired;
    // Each figure has its own median, so the CPU time, wall time and peak shown together may come
    // from different runs.
    paired.a = ProcessRun{median(cpuA), median(wallA), median(peakA), true};
    paired.b = ProcessRun{median(cpuB), median(wallB), median(peakB), true};
    paired.cpuRatio = median(cpuRatios);
    paired.wallRatio = median(wallRatios);
    paired.pairs = p_runs;
    return paired;
}

double percentile(std::vector<double> p_values, double p_share)
{
    if (p_values.empty())
        return 0.0;
    std::sort(p_values.begin(), p_values.end());
    // The index is cut down to a whole number: for four values a share of 0.5 gives 1.5, so index
    // 1. A share outside 0 to 1 would index outside the vector.
    return p_values[size_t(p_share * double(p_values.size() - 1))];
}

double milliseconds(std::chrono::steady_clock::duration p_duration)
{
    return std::chrono::duration<double, std::milli>(p_duration).count();
}

void note(const std::string &p_text, double p_value, const std::string &p_unit, double p_goal)
{
    notes().push_back(Note{p_text, p_value, p_unit, p_goal});
}

int runBenchmarks(int argc, char **argv, const std::vector<Ratio> &p_ratios,
                  const std::function<void()> &p_afterRuns)
{
    // A program that paints widgets makes its own QApplication first.
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    // The library takes its own flags out of argc and argv here.
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Must come before the times are gathered and the notes printed, since the callback may add to
    // both.
    if (p_afterRuns)
        p_afterRuns();

    bool allMet = true;
    std::map<std::string, double> times = reporter.cpuTimes();
    // A recorded time replaces that of a benchmark run of the same name.
    for (const auto &[run, time] : recordedTimes())
        times[run] = time;
    bool headed = false;
    // Prints the heading once, before the first line that needs it, so that a run without any
    // ratio shows none.
    const auto head = [&headed] {
        if (!headed)
            std::printf("\nRatios of CPU time per iteration, measured in this run:\n");
        headed = true;
    };
    for (const Ratio &ratio : p_ratios) {
        const std::optional<double> measured = ratioOf(times, ratio.numerator, ratio.denominator);
        if (!measured) {
            // A run that failed proves nothing: its goal is not met. A run that the
            // command line left out is no failure.
            const bool failed = reporter.failed(ratio.numerator) || reporter.failed(ratio.denominator);
            if (ratio.goal > 0.0 && failed) {
                head();
                std::printf("  %-60s  failed   (goal < %g: NOT MET)\n", ratio.label.c_str(), ratio.goal);
                allMet = false;
            }
            continue;
        }
        double value = *measured;
        if (!ratio.referenceNumerator.empty()) {
            const std::optional<double> reference =
                ratioOf(times, ratio.referenceNumerator, ratio.referenceDenominator);
            if (!reference || *reference <= 0.0)
                continue;
            value = value / *reference * ratio.referenceScale;
        }
        head();
        std::printf("  %-60s %7.2f", ratio.label.c_str(), value);
        // The verdict is called first in the expression: after an earlier miss, the other order
        // would skip it and leave the line unfinished.
        allMet = printVerdict(value, ratio.goal) && allMet;
    }
    // The notes come first for the same reason: they are printed even when a ratio has missed its
    // goal.
    return printNotes() == 0 && allMet ? 0 : 1;
}

int printNotes()
{
    bool allMet = true;
    for (const Note &line : notes()) {
        std::printf("  %-60s %7.1f %s", line.text.c_str(), line.value, line.unit.c_str());
        allMet = printVerdict(line.value, line.goal) && allMet;
    }
    std::fflush(stdout);
    return allMet ? 0 : 1;
}

void drawOffscreenUnlessNamed()
{
    // A variable that is set but empty counts as not named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

PrivateSettings::PrivateSettings()
{
    QTemporaryDir folder;
    // The QTemporaryDir ends with this constructor and would take the folder with it; the
    // destructor of PrivateSettings removes it instead.
    folder.setAutoRemove(false);
    m_folder = folder.path().toStdString();
    // The path applies only to QSettings objects made afterwards, so this object must exist before
    // the windows that read their settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QCoreApplication::setOrganizationName(QStringLiteral("KelvorBench"));
}

PrivateSettings::~PrivateSettings()
{
    QDir(QString::fromStdString(m_folder)).removeRecursively();
}

} // namespace KelvorBench
