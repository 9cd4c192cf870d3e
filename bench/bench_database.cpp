// Opening a database campaign reads each table once, not each object: loading the medium
// campaign from SQLite stays within twice the time sqlite3 itself takes to dump the same
// file. MariaDB's load is printed beside them when the test server's data are given
// (KELVOR_MARIADB_INFO, as the test fixture writes it).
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

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <limits>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir s_folder;
    return s_folder;
}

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
    SqlTransaction transaction(p_target.getDatabase());
    // The rows that others name come first (taxes, units, categories, suppliers, modes).
    const QList<int> first = {11, 20, 3, 4, 5, 19, 10, 9};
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

DBInfos &mariaDBInfos()
{
    static DBInfos s_infos;
    return s_infos;
}

std::unique_ptr<KelvorTest::TestDatabase> &mariaDB()
{
    static std::unique_ptr<KelvorTest::TestDatabase> s_database;
    return s_database;
}

// The medium campaign in a local database (number 0) and, when the server is given, in a
// MariaDB database; made once, outside every timing.
bool prepareDatabases()
{
    static int prepared = -1;
    if (prepared >= 0)
        return prepared == 1;
    prepared = 0;
    const std::unique_ptr<Campaign> generated = CampaignGenerator(CampaignSize::medium()).generate();
    LocalDBManager::getInstance()->setPath(folder().path());
    bool ok = false;
    std::unique_ptr<Campaign> local(Campaign::newCampaign_LocalDB(QStringLiteral("Medium"),
                                                                  schemaScript(StorageFormat::LocalDatabase), &ok));
    if (!ok || !copyInto(*generated, *local))
        return false;
    if (!qEnvironmentVariableIsEmpty("KELVOR_MARIADB_INFO")) {
        mariaDB() = KelvorTest::TestDatabase::create(StorageFormat::MySQLDatabase,
                                                     KelvorTest::TestDatabase::Content::Unopened);
        if (mariaDB()->isReady()) {
            mariaDBInfos() = mariaDB()->infos();
            std::unique_ptr<Campaign> remote(Campaign::newCampaign_MySQLDB(
                QStringLiteral("Medium"), QString(), &mariaDBInfos(),
                schemaScript(StorageFormat::MySQLDatabase), &ok));
            if (!ok || !copyInto(*generated, *remote))
                mariaDB().reset();
        } else {
            mariaDB().reset();
        }
    }
    prepared = 1;
    return true;
}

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
    const double seconds = double(p_timer.nsecsElapsed()) / 1e9;
    fastest(p_what) = std::min(fastest(p_what), seconds);
    state.SetIterationTime(seconds);
}

void LoadSQLite(benchmark::State &state)
{
    if (!prepareDatabases()) {
        state.SkipWithError("the medium campaign could not be written to SQLite");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_LocalDB(0, QStringLiteral("Medium")));
        keepFastest("sqlite", timer, state);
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
    const QString path = LocalDBManager::getInstance()->getDatabaseFullPath(0);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess tool;
        tool.setStandardOutputFile(QProcess::nullDevice());
        tool.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
        tool.closeWriteChannel();
        const bool finished = tool.waitForFinished(-1) && tool.exitCode() == 0;
        keepFastest("dump", timer, state);
        if (!finished)
            state.SkipWithError("sqlite3 could not dump the database");
    }
}

void LoadMariaDB(benchmark::State &state)
{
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

} // namespace

BENCHMARK(LoadSQLite)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DumpSQLite)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadMariaDB)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The comparison needs both measured times, so it is printed after the runs.
    const int result = runBenchmarks(argc, argv, {});
    const double dump = fastest("dump");
    const double sqlite = fastest("sqlite");
    if (dump == std::numeric_limits<double>::max() || sqlite == std::numeric_limits<double>::max())
        return result;
    std::printf("loading the medium campaign: SQLite %.0f ms, sqlite3 dump of the file %.0f ms",
                sqlite * 1000, dump * 1000);
    if (mariaDB())
        std::printf(", MariaDB %.0f ms", fastest("mariadb") * 1000);
    std::printf("\nSQLite load over sqlite3 dump: %.2f (goal below 2)\n", sqlite / dump);
    mariaDB().reset();
    return (result != 0 || sqlite / dump >= 2.0) ? 1 : result;
}
