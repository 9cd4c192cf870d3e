// A database campaign against the sqlite3 tool on the same data: loading the medium campaign
// from SQLite within twice what `sqlite3 FILE .dump` takes, writing it whole into a new
// database within twice what `sqlite3 new.db < dump` takes, and at most 200 MiB resident
// in a process that has loaded it. MariaDB's load is printed beside them when the test
// server's data are given (KELVOR_MARIADB_INFO, as the test fixture writes it).
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/dbinfos.h"
#include "storage/campaigndatabase.h"
#include "storage/localdbmanager.h"
#include "storage/sqltransaction.h"
#include "support/testdatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

// Set in the child process that only loads the campaign and tells its resident set.
const char *const residentProbe = "KELVOR_BENCH_LOAD_FOLDER";

// Made on first use and kept for the whole process; the databases, the dump and the targets of the
// timed runs lie under it, and the directory goes with them when the static is destroyed at a
// normal exit.
QTemporaryDir &folder()
{
    static QTemporaryDir s_folder;
    return s_folder;
}

// A format other than LocalDatabase gets the MySQL script, so a new engine needs its own case
// here.
QString schemaScript(StorageFormat p_engine)
{
    return QStringLiteral(KELVOR_SHARE_DIR)
           + (p_engine == StorageFormat::LocalDatabase ? QStringLiteral("/sqlite_260.sql")
                                                       : QStringLiteral("/mysql_250.sql"));
}

// Every object of the generated campaign written into the database campaign, in one
// transaction; the objects go back to their own campaign afterwards.
bool copyInto(Campaign &p_generated, Campaign &p_target)
{
    // One transaction spans the inserts of all types: the commit at the end is reached only when
    // every row went in, and its result is the function's.
    SqlTransaction transaction(p_target.getDatabase());
    // The rows that others name come first (taxes, units, categories, suppliers, modes).
    const QList<int> first = {11, 20, 3, 4, 5, 19, 10, 9};
    // The eight types above keep their places and the loop appends the rest in ascending order,
    // each once: after 11, 20, 3, 4, 5, 19, 10, 9 come 0, 1, 2, 6, 7, 8 and so on.
    QList<int> types = first;
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        if (!first.contains(type))
            types << type;
    }
    for (const int type : std::as_const(types)) {
        const ObjectType objectType = intToObjectType(unsigned(type));
        const unsigned int count = p_generated.getNumberOfObjects(objectType);
        for (unsigned int n = 0; n < count; ++n) {
            CampaignObject *object = p_generated.getObjectByType(objectType, n);
            // The default units are the container's own, not rows.
            if (objectType == ObjectType::Unit && object->getId() >= 1000)
                continue;
            // The object is lent to the target for the insert alone. It is handed back before the
            // result is looked at, so a refused insert also leaves the generated campaign whole
            // for the next copy.
            object->setCampaign(&p_target);
            const bool inserted = object->insertIntoDatabase();
            object->setCampaign(&p_generated);
            if (!inserted) {
                std::fprintf(stderr, "object %u of type %d was not written: %s\n", object->getId(), type,
                             qPrintable(p_target.getLastDBError()));
                return false;
            }
        }
    }
    return transaction.commit();
}

Campaign &generated()
{
    // Generated by the first call and reused by each later copy, so the objects must come out of
    // copyInto unchanged.
    static const std::unique_ptr<Campaign> s_campaign = CampaignGenerator(CampaignSize::medium()).generate();
    return *s_campaign;
}

// A new local database campaign in the folder (its number 0), holding the medium campaign.
std::unique_ptr<Campaign> writeLocalDatabase(const QString &p_folder)
{
    // The folder is a setting of the one shared manager and stays in force after the return; it
    // has to be set before the campaign is created.
    LocalDBManager::getInstance()->setPath(p_folder);
    bool ok = false;
    std::unique_ptr<Campaign> local(Campaign::newCampaign_LocalDB(QStringLiteral("Medium"),
                                                                  schemaScript(StorageFormat::LocalDatabase), &ok));
    // The flag is tested first, so the campaign is dereferenced only when its creation succeeded.
    // A null result stands for either failure.
    if (!ok || !copyInto(generated(), *local))
        return nullptr;
    return local;
}

DBInfos &mariaDBInfos()
{
    static DBInfos s_infos;
    return s_infos;
}

// Null until prepareDatabases fills it, and null again when the server was not ready or the copy
// failed; LoadMariaDB takes null as the sign to skip.
std::unique_ptr<KelvorTest::TestDatabase> &mariaDB()
{
    static std::unique_ptr<KelvorTest::TestDatabase> s_database;
    return s_database;
}

QString databaseFolder()
{
    return folder().filePath(QStringLiteral("loaded"));
}

QString dumpFile()
{
    return folder().filePath(QStringLiteral("medium.sql"));
}

// The medium campaign in local database 0 of its folder, its dump, and, when the server is
// given, in a MariaDB database; made once, outside every timing.
bool prepareDatabases()
{
    // -1 means not tried, 0 failed and 1 ready. The value goes to 0 before the work starts, so any
    // early return below is remembered and later benchmarks skip at once instead of trying again.
    static int prepared = -1;
    if (prepared >= 0)
        return prepared == 1;
    prepared = 0;
    QDir().mkpath(databaseFolder());
    // The returned campaign is a temporary that is destroyed within this condition, so this
    // process no longer holds it when sqlite3 reads the file.
    if (!writeLocalDatabase(databaseFolder()))
        return false;
    QProcess dump;
    dump.setStandardOutputFile(dumpFile());
    dump.start(QStringLiteral("sqlite3"),
               {LocalDBManager::getInstance()->getDatabaseFullPath(0), QStringLiteral(".dump")});
    // End of input for sqlite3, which has nothing to read here and so cannot sit waiting for
    // commands.
    dump.closeWriteChannel();
    if (!dump.waitForFinished(-1) || dump.exitCode() != 0)
        return false;
    if (!qEnvironmentVariableIsEmpty("KELVOR_MARIADB_INFO")) {
        // Trouble with the server only clears mariaDB(); the SQLite benchmarks still count as
        // prepared.
        mariaDB() = KelvorTest::TestDatabase::create(StorageFormat::MySQLDatabase,
                                                     KelvorTest::TestDatabase::Content::Unopened);
        bool ok = false;
        if (mariaDB()->isReady()) {
            mariaDBInfos() = mariaDB()->infos();
            std::unique_ptr<Campaign> remote(Campaign::newCampaign_MySQLDB(
                QStringLiteral("Medium"), QString(), &mariaDBInfos(),
                schemaScript(StorageFormat::MySQLDatabase), &ok));
            if (!ok || !copyInto(generated(), *remote))
                mariaDB().reset();
        } else {
            mariaDB().reset();
        }
    }
    prepared = 1;
    return true;
}

// The largest double marks a time not yet measured, so the first std::min replaces it and readers
// can tell a missing run. The reference stays valid as other keys are added, since a std::map does
// not move its elements.
double &fastest(const char *p_what)
{
    static std::map<std::string, double> s_times;
    auto found = s_times.find(p_what);
    if (found == s_times.end())
        found = s_times.emplace(p_what, std::numeric_limits<double>::max()).first;
    return found->second;
}

void keepFastest(const char *p_what, const QElapsedTimer &p_timer, benchmark::State &state)
{
    // Read before any bookkeeping, so that only the measured work counts. Runs of 900, 850 and 870
    // ms leave 0.85 s under the key, while the benchmark library is given each run's own time.
    const double seconds = double(p_timer.nsecsElapsed()) / 1e9;
    fastest(p_what) = std::min(fastest(p_what), seconds);
    state.SetIterationTime(seconds);
}

// The output is discarded, so a timed dump does not include storing it. Input comes from the file
// when one is named, otherwise the channel is closed. False when the tool did not start or ended
// with a code other than 0.
bool runTool(const QStringList &p_arguments, const QString &p_input = QString())
{
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    if (!p_input.isEmpty())
        tool.setStandardInputFile(p_input);
    tool.start(QStringLiteral("sqlite3"), p_arguments);
    if (p_input.isEmpty())
        tool.closeWriteChannel();
    return tool.waitForFinished(-1) && tool.exitCode() == 0;
}

void LoadSQLite(benchmark::State &state)
{
    if (!prepareDatabases()) {
        state.SkipWithError("the medium campaign could not be written to SQLite");
        return;
    }
    // After its first call prepareDatabases returns without touching the manager, which may still
    // point at a folder of SaveSQLite.
    LocalDBManager::getInstance()->setPath(databaseFolder());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_LocalDB(0, QStringLiteral("Medium")));
        keepFastest("load", timer, state);
        // The count of orders catches a load that reports no error yet came out short.
        if (campaign->getLastFileError() != FileErrorCode::NoError
            || campaign->getNumberOfOrders() != unsigned(CampaignSize::medium().orders))
            state.SkipWithError("the campaign did not load whole");
    }
}

void DumpSQLite(benchmark::State &state)
{
    if (!prepareDatabases()) {
        state.SkipWithError("the medium campaign could not be written to SQLite");
        return;
    }
    // Named directly instead of asking the manager, whose folder may have changed since.
    const QString path = QDir(databaseFolder()).filePath(QStringLiteral("0.db"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool dumped = runTool({path, QStringLiteral(".dump")});
        keepFastest("dump", timer, state);
        if (!dumped)
            state.SkipWithError("sqlite3 could not dump the database");
    }
}

// A new database made and every object written into it.
void SaveSQLite(benchmark::State &state)
{
    if (!prepareDatabases()) {
        state.SkipWithError("the medium campaign could not be written to SQLite");
        return;
    }
    // Numbering restarts with every repetition, so the name saved0 comes back; removing the folder
    // after each run is what makes the next database a new one.
    int run = 0;
    for (auto _ : state) {
        const QString target = folder().filePath(QStringLiteral("saved%1").arg(run++));
        QDir().mkpath(target);
        QElapsedTimer timer;
        timer.start();
        // The campaign is destroyed in this same statement, so closing it is part of the time and
        // is over before the folder is removed. Generating the objects is not: prepareDatabases
        // has already done it.
        const bool saved = writeLocalDatabase(target) != nullptr;
        keepFastest("save", timer, state);
        QDir(target).removeRecursively();
        if (!saved)
            state.SkipWithError("the campaign was not written whole");
    }
}

void RestoreSQLite(benchmark::State &state)
{
    if (!prepareDatabases()) {
        state.SkipWithError("the medium campaign could not be written to SQLite");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        const QString target = folder().filePath(QStringLiteral("restored%1.db").arg(run++));
        QElapsedTimer timer;
        timer.start();
        const bool restored = runTool({target}, dumpFile());
        keepFastest("restore", timer, state);
        // The next repetition uses the same name, and the dump would meet its own tables if the
        // file were still there.
        QFile::remove(target);
        if (!restored)
            state.SkipWithError("sqlite3 could not read the dump");
    }
}

void LoadMariaDB(benchmark::State &state)
{
    // The order matters: mariaDB() is filled by prepareDatabases.
    if (!prepareDatabases() || !mariaDB()) {
        state.SkipWithError("no MariaDB server given (KELVOR_MARIADB_INFO)");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_MySQLDB(mariaDBInfos()));
        keepFastest("mariadb", timer, state);
        if (campaign->getLastFileError() != FileErrorCode::NoError)
            state.SkipWithError("the campaign did not load");
    }
}

// What a process that loads the campaign holds afterwards, measured in a fresh process so
// that nothing this one made counts; 0 when unknown.
double residentAfterLoading()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is both the signal that turns the child into the probe and the folder it loads
    // from.
    environment.insert(QString::fromLatin1(residentProbe), databaseFolder());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return 0.0;
    // The child's whole output is taken as one number; text that is not a number also gives 0.
    return child.readAllStandardOutput().trimmed().toDouble();
}

int probeResident(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LocalDBManager::getInstance()->setPath(qEnvironmentVariable(residentProbe));
    std::unique_ptr<Campaign> campaign(Campaign::openCampaign_LocalDB(0, QStringLiteral("Medium")));
    if (campaign->getLastFileError() != FileErrorCode::NoError)
        return 1;
    // Printed while the campaign is still alive, so its memory is in the figure. Nothing else may
    // go to standard output, which the parent parses.
    std::printf("%.1f\n", residentMiB());
    return 0;
}

// 0 when either side was not measured, as when a filter left its benchmark out; the caller then
// notes nothing. A load of 1.8 s over a dump of 1.2 s gives 1.5.
double ratio(const char *p_numerator, const char *p_denominator)
{
    const double numerator = fastest(p_numerator);
    const double denominator = fastest(p_denominator);
    if (numerator == std::numeric_limits<double>::max() || denominator == std::numeric_limits<double>::max())
        return 0.0;
    return numerator / denominator;
}

} // namespace

// With manual time the library counts only what keepFastest hands it. Each of the three
// repetitions calls the function anew for one iteration, and fastest() keeps the best across them.
BENCHMARK(LoadSQLite)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DumpSQLite)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSQLite)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RestoreSQLite)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadMariaDB)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // This comes before all else: the child is started without arguments and would otherwise run
    // the whole benchmark itself.
    if (!qEnvironmentVariableIsEmpty(residentProbe))
        return probeResident(argc, argv);
    // The comparisons need both measured wall times, so they are noted after the runs.
    const auto noteAfterRuns = [] {
        std::printf("wall times of the medium campaign:");
        // The keys must be spelled as in the keepFastest calls; one that differs reads as not
        // measured and is left out.
        for (const auto &[key, label] : {std::pair{"load", "SQLite load"}, std::pair{"dump", "sqlite3 dump"},
                                         std::pair{"save", "writing into a new database"},
                                         std::pair{"restore", "sqlite3 reading the dump"},
                                         std::pair{"mariadb", "MariaDB load"}}) {
            if (fastest(key) != std::numeric_limits<double>::max())
                std::printf(" %s %.0f ms;", label, fastest(key) * 1000);
        }
        std::printf("\n");
        if (const double load = ratio("load", "dump"); load > 0.0)
            note("loading from SQLite / sqlite3 FILE .dump", load, "x", 2.0);
        if (const double save = ratio("save", "restore"); save > 0.0)
            note("writing whole into SQLite / sqlite3 new.db < dump", save, "x", 2.0);
        // When a filter skipped every benchmark that prepares the databases, they are made here,
        // as the child needs the one in databaseFolder().
        const double resident = prepareDatabases() ? residentAfterLoading() : 0.0;
        if (resident > 0.0)
            note("resident after loading from SQLite", resident, "MiB", 200.0);
        else
            std::printf("the resident set after loading is not known on this system\n");
    };
    // The list of ratios is empty because these comparisons use the fastest wall times kept here
    // and are noted by the callback.
    const int result = runBenchmarks(argc, argv, {}, noteAfterRuns);
    // The server's database goes while the connection it was made on still exists.
    mariaDB().reset();
    return result;
}
