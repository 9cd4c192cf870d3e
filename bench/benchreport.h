#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace benchmark {
class State;
namespace internal {
class Benchmark;
}
} // namespace benchmark

namespace KelvorBench {

/** The CPU time per iteration of one run over that of another, printed after the runs;
 *  without denominator, the run's own CPU time per iteration in milliseconds. */
struct Ratio
{
    std::string label;
    /** Full benchmark names, as the table shows them ("PeopleFigures/4"). */
    std::string numerator;
    std::string denominator;
    /** The ratio must stay below it; 0 prints the ratio without a goal. */
    double goal = 0.0;
    /** When set, the value is the ratio over that of a reference pair of runs (full names
     *  as above), times `referenceScale`: how much faster a cost grows than the reference's
     *  does, measured in the same run. */
    std::string referenceNumerator = {};
    std::string referenceDenominator = {};
    double referenceScale = 1.0;
};

/** The run's CPU time per iteration, in milliseconds (the runs' unit), against a goal. */
Ratio timeLimit(const std::string &p_label, const std::string &p_run, double p_goalMilliseconds);

/** The run at four quarters of the medium campaign over the run at one quarter: under 5
 *  when the cost grows in proportion to the campaign. */
Ratio linearRatio(const std::string &p_label, const std::string &p_family);

/** The run's 4x/1x printed without goal, then set against the 4x/1x of a reference family
 *  that does only the memory reads of the same operations: times four, the reference's
 *  growth taken out, under 5 when the cost grows in proportion to the campaign. The plain
 *  4x/1x of work that reads a campaign's memory moves with what the rest of the machine
 *  does to the processor's cache (one pass over the operations gave 4.1 in one run and 5.7
 *  in the next); the reference moves with it. */
std::vector<Ratio> linearRatioBeyond(const std::string &p_label, const std::string &p_family,
                                     const std::string &p_reference);

/** Runs a benchmark at one, two and four quarters of the medium campaign (its argument). */
void quarters(benchmark::internal::Benchmark *p_benchmark);

using BenchmarkFunction = void (*)(benchmark::State &);
/** Registers each benchmark at one quarter of the medium campaign, then each at two, then
 *  each at four, so that benchmarks of one size can share the campaign they measure; each
 *  runs three times and keeps the fastest. */
void registerByQuarters(const std::vector<std::pair<std::string, BenchmarkFunction>> &p_benchmarks);
/** Runs each size five times, one iteration each, and keeps the fastest: for benchmarks
 *  that must make a new campaign for every iteration, so that a busy machine does not
 *  decide the ratio. */
void fastestOfFive(benchmark::internal::Benchmark *p_benchmark);
/** Runs each size three times and keeps the fastest: for benchmarks of many short
 *  iterations. */
void fastestOfThree(benchmark::internal::Benchmark *p_benchmark);

/** Writes over a buffer larger than the processor's last-level cache, so that what runs
 *  next finds its data in memory, whatever the size of that data: call it outside the
 *  timing. */
void evictCaches();

/** A size of this process from the kernel's status of it, in MiB ("VmRSS" the resident
 *  set, "VmHWM" its peak); 0 when unknown. */
double processMemoryMiB(const char *p_field);
/** The resident set of this process in MiB; 0 when unknown. */
double residentMiB();

/** A time measured outside the runs, in milliseconds (a program of its own, such as `cp`
 *  of the same bytes), kept as the time of a run of that name for the ratios; call it from
 *  `p_afterRuns` of runBenchmarks. */
void recordTime(const std::string &p_run, double p_milliseconds);

/** A program run as a process of its own. */
struct Command
{
    std::string program;
    std::vector<std::string> arguments;
    /** "NAME=VALUE" entries set for it over this process's environment. */
    std::vector<std::string> environment = {};
};

/** One run of a process to its end, as the system counts it for its parent: its CPU time
 *  (user and system), its wall time from the start to the end and its peak resident
 *  memory. The system counts the resident pages of the process that starts it in that
 *  peak (a child starts as a copy of its parent): a process that holds a campaign starts
 *  its commands from a small process of its own. ok is false when it could not start or
 *  did not end with 0. */
struct ProcessRun
{
    double cpuMilliseconds = 0.0;
    double wallMilliseconds = 0.0;
    double peakMiB = 0.0;
    bool ok = false;
};
ProcessRun runProcess(const Command &p_command);

/** Two commands run in turn, A B A B ..., p_runs times each after one warm-up of each:
 *  the median of each one's figures and the medians of the ratios A/B taken pair by
 *  pair, so that a drift of the machine's speed falls on both alike. pairs is 0 when a run
 *  failed. */
struct PairedRuns
{
    ProcessRun a;
    ProcessRun b;
    double cpuRatio = 0.0;
    double wallRatio = 0.0;
    int pairs = 0;
};
PairedRuns pairedRuns(const Command &p_a, const Command &p_b, int p_runs);

/** The median of the values (the mean of the middle two for an even count); 0 for none. */
double median(std::vector<double> p_values);
/** The value at that share (0 to 1) of the sorted values: 0.5 the median (the lower middle
 *  one), 0.99 the 99th percentile, 1 the largest; 0 for none. */
double percentile(std::vector<double> p_values, double p_share);
/** A duration of the steady clock in milliseconds. */
double milliseconds(std::chrono::steady_clock::duration p_duration);

/** A line printed after the ratios (a measure that is no time, such as memory). A goal
 *  above 0 is checked: a value at or above it fails the program. */
void note(const std::string &p_text, double p_value, const std::string &p_unit, double p_goal = 0.0);

/** Prints the notes with their verdicts; 1 when one missed its goal, else 0: for a
 *  program that measures without benchmark runs (runBenchmarks prints them itself). */
int printNotes();

/** Makes the QCoreApplication (unless the program made one), runs the benchmarks the
 *  command line selects, calls `p_afterRuns` (where notes of measures taken across several
 *  runs are made), then prints each ratio whose two runs took place and the notes.
 *  Returns 1 when a ratio or a note missed its goal, or a run of a ratio with a goal
 *  failed (it printed an error instead of a time), else 0. */
int runBenchmarks(int argc, char **argv, const std::vector<Ratio> &p_ratios,
                  const std::function<void()> &p_afterRuns = {});

/** Windows are drawn offscreen unless the run names a platform; call it before the
 *  application is made. */
void drawOffscreenUnlessNamed();

/** A settings store of this run's own while it lives, for windows that keep their geometry
 *  or measures in the settings (the user's own settings are never read or written). */
class PrivateSettings
{
public:
    PrivateSettings();
    ~PrivateSettings();
    PrivateSettings(const PrivateSettings &) = delete;
    PrivateSettings &operator=(const PrivateSettings &) = delete;

private:
    std::string m_folder;
};

} // namespace KelvorBench
