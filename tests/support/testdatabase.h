#pragma once
#include "campaign/dbinfos.h"
#include "campaign/enumerations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QTestData;

namespace KELVOR {
class Campaign;
class CampaignDatabase;
}

namespace KelvorTest {

/** A fresh campaign database for a test, on SQLite or on the private MariaDB server that
 *  the CTest fixture "mariadb" starts, with the default connection open on it.
 *
 *  SQLite: a new file in a temporary folder. MariaDB: a new database with a unique name
 *  (so test classes running in parallel never meet), made and dropped through a private
 *  connection with the fixture's account; the server's data come from the file named by
 *  KELVOR_MARIADB_INFO, which CTest sets. Without it a MariaDB database is not ready and
 *  `errorText()` says why: a MariaDB test fails, it never skips.
 *
 *  The same table of cases runs on both engines through a data column:
 *
 *      void units_data() {
 *          TestDatabase::addEngineColumn();
 *          QTest::addColumn<QString>("name");
 *          for (const QString &engine : TestDatabase::engines())
 *              TestDatabase::newRow(engine, "unit without abbreviation") << "kg";
 *      }
 *      void units() {
 *          QFETCH(QString, engine);
 *          const auto database = TestDatabase::create(engine);
 *          QVERIFY2(database->isReady(), qPrintable(database->errorText()));
 *          ...
 *      }
 *
 *  The database belongs to a campaign of the engine's storage format (`campaign()`), whose
 *  connection every statement of the test uses; that campaign has no container (its
 *  lookups find nothing) and stands for the storage format and the database. The test
 *  database made last is the current one (`current()`), which the row helpers of sqlrows.h
 *  read. The destructor closes the connection and removes the database. */
class TestDatabase
{
public:
    enum class Content {
        Campaign,  ///< schema script run and default rows written by `createDatabase`
        Empty,     ///< connected, no table: for tests of the creation itself
        Unopened,  ///< no table, and `database()` not connected yet: the test connects
    };

    /** `engine` is StorageFormat::LocalDatabase (SQLite) or StorageFormat::MySQLDatabase. */
    static std::unique_ptr<TestDatabase> create(KELVOR::StorageFormat engine,
                                                Content content = Content::Campaign);
    /** `engine` is an engine name of `engines()`: "sqlite" or "mariadb". */
    static std::unique_ptr<TestDatabase> create(const QString &engine,
                                                Content content = Content::Campaign);
    ~TestDatabase();

    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    /** True when the database exists and (except for Content::Unopened) the default
     *  connection is open on it, with the campaign schema for Content::Campaign. */
    bool isReady() const { return m_ready; }
    /** Why the database is not ready. */
    QString errorText() const { return m_error; }

    /** The campaign database object on this database. */
    KELVOR::CampaignDatabase *database() const;
    /** The campaign that owns `database()`. */
    KELVOR::Campaign *campaign() const { return m_campaign.get(); }
    /** The test database made last that still exists; null when there is none. */
    static TestDatabase *current();
    KELVOR::StorageFormat engine() const { return m_engine; }
    /** Connection data of this database (for SQLite the file path as database). */
    const KELVOR::DBInfos &infos() const { return m_infos; }

    /** Name of the campaign that `createDatabase` writes into TCampaign. */
    static QString campaignName() { return QStringLiteral("Test campaign"); }
    /** The schema script of the engine, from the source tree's share folder. */
    static QString schemaScript(KELVOR::StorageFormat engine);

    /** The names of the engines every database test runs on: "sqlite", "mariadb". */
    static QStringList engines() { return {QStringLiteral("sqlite"), QStringLiteral("mariadb")}; }
    static KELVOR::StorageFormat engineFormat(const QString &engine);
    /** Adds the QString column "engine" to the current `_data()` table. */
    static void addEngineColumn();
    /** The whole `_data()` table of a test with no other column: "engine", one row each. */
    static void addEngineRows();
    /** A row named "<engine>: <name>" with the engine column filled; stream the other
     *  columns after it. */
    static QTestData &newRow(const QString &engine, const char *name);

    /** The fixture server's connection data, with the database that the fixture made.
     *  False with `error` set when the fixture file is missing or incomplete. */
    static bool serverInfos(KELVOR::DBInfos &infos, QString &error);

private:
    explicit TestDatabase(KELVOR::StorageFormat engine);
    bool prepareSQLite();
    bool prepareMariaDB();
    bool runOnServer(const QString &statement);

    KELVOR::StorageFormat m_engine;
    KELVOR::DBInfos m_infos;
    std::unique_ptr<KELVOR::Campaign> m_campaign;
    std::unique_ptr<QTemporaryDir> m_folder; // SQLite only
    QString m_serverConnection; // private connection that creates and drops the database
    bool m_ready = false;
    QString m_error;
    TestDatabase *m_previous = nullptr;
};

} // namespace KelvorTest
