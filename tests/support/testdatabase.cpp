/*
 * Builds a throwaway campaign database for one test and removes it again when the test object
 * dies. Creation first prepares the storage, a temporary folder or a new server database, then
 * makes the campaign around the resulting connection data, and finally connects and runs the
 * schema as far as the requested content asks. A failing step leaves its reason in the object
 * instead of throwing. Living objects form a stack through a static pointer to the newest one,
 * which is neither locked nor atomic.
 */
#include "support/testdatabase.h"

#include "campaign/campaign.h"
#include "storage/campaigndatabase.h"
#include "support/campaigntestaccess.h"
#include "support/sharefolder.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using KELVOR::CampaignDatabase;
using KELVOR::DBInfos;
using KELVOR::StorageFormat;

namespace KelvorTest {

namespace {

QAtomicInt s_serial;
TestDatabase *s_current = nullptr;

// Unique across the processes that CTest runs at once: pid, serial and a random part.
QString uniqueDatabaseName()
{
    // Process 4242 with serial 0 and random part 0x2a gives kelvor_t4242_0_00002a; the mask keeps
    // 24 bits, so six hex digits always suffice.
    return QStringLiteral("kelvor_t%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(s_serial.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

// The initializer saves the older current object before the body replaces it; the destructor needs
// it to step back.
TestDatabase::TestDatabase(StorageFormat engine) : m_engine(engine), m_previous(s_current)
{
    s_current = this;
}

TestDatabase *TestDatabase::current()
{
    return s_current;
}

// Null while no campaign exists, which is the case after a failed preparation.
CampaignDatabase *TestDatabase::database() const
{
    return m_campaign ? m_campaign->getDatabase() : nullptr;
}

// The result is never null: after a failure it is an object that is not ready and carries the
// error text, so callers must check isReady() before using the database.
std::unique_ptr<TestDatabase> TestDatabase::create(StorageFormat engine, Content content)
{
    std::unique_ptr<TestDatabase> test(new TestDatabase(engine));
    const bool prepared = engine == StorageFormat::LocalDatabase ? test->prepareSQLite()
                                                                 : test->prepareMariaDB();
    if (!prepared)
        return test;

    // Must follow the preparation, which fills m_infos with the file path or the new database
    // name.
    test->m_campaign = KELVOR::CampaignTestAccess::databaseCampaign(
        std::make_unique<CampaignDatabase>(test->m_infos, engine));
    if (content == Content::Unopened) {
        test->m_ready = true;
        return test;
    }
    QString error;
    if (!test->database()->createConnexion(error)) {
        test->m_error = QStringLiteral("cannot connect to the test database: ") + error;
        return test;
    }
    if (content == Content::Campaign
        && !test->database()->createDatabase(campaignName(), schemaScript(engine))) {
        test->m_error = QStringLiteral("cannot create the campaign schema: ")
                        + test->database()->getLastDBError();
        return test;
    }
    test->m_ready = true;
    return test;
}

std::unique_ptr<TestDatabase> TestDatabase::create(const QString &engine, Content content)
{
    return create(engineFormat(engine), content);
}

TestDatabase::~TestDatabase()
{
    // Test databases end in the reverse order of their creation.
    if (s_current == this)
        s_current = m_previous;
    // Released by hand because members die in reverse order of declaration: the temporary folder
    // would otherwise go before the campaign that uses the file in it.
    m_campaign.reset();
    if (m_serverConnection.isEmpty())
        return;
    // IF EXISTS covers a refused CREATE DATABASE, after which m_infos already holds the new name.
    runOnServer(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_infos.getDatabase()));
    // Qt wants no query or handle left on a connection being removed; those of runOnServer are
    // local and already gone.
    QSqlDatabase::removeDatabase(m_serverConnection);
}

QString TestDatabase::schemaScript(StorageFormat engine)
{
    return shareFolder()
           + (engine == StorageFormat::LocalDatabase ? QStringLiteral("/sqlite_260.sql")
                                                     : QStringLiteral("/mysql_250.sql"));
}

StorageFormat TestDatabase::engineFormat(const QString &engine)
{
    // Any name other than "mariadb", even a misspelt one, selects SQLite.
    return engine == QLatin1String("mariadb") ? StorageFormat::MySQLDatabase
                                              : StorageFormat::LocalDatabase;
}

void TestDatabase::addEngineColumn()
{
    QTest::addColumn<QString>("engine");
}

void TestDatabase::addEngineRows()
{
    addEngineColumn();
    for (const QString &engine : engines())
        QTest::newRow(qPrintable(engine)) << engine;
}

QTestData &TestDatabase::newRow(const QString &engine, const char *name)
{
    return QTest::addRow("%s: %s", qPrintable(engine), name) << engine;
}

bool TestDatabase::serverInfos(DBInfos &infos, QString &error)
{
    const QString path = qEnvironmentVariable("KELVOR_MARIADB_INFO");
    if (path.isEmpty()) {
        error = QStringLiteral("KELVOR_MARIADB_INFO is not set: run the test through ctest, "
                               "whose fixture \"mariadb\" starts the test server");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1 (%2): has the fixture \"mariadb\" started "
                               "the test server?").arg(path, file.errorString());
        return false;
    }
    QHash<QString, QString> values;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign, so "password=a=b" yields "a=b". Lines without a key are
        // ignored, and a repeated key keeps its last value.
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    // Checked before the first setter, so a missing key leaves infos untouched. A key with an
    // empty value passes.
    for (const char *key : {"host", "port", "user", "password", "database"}) {
        if (!values.contains(QLatin1String(key))) {
            error = QStringLiteral("%1 has no %2").arg(path, QLatin1String(key));
            return false;
        }
    }
    infos.setHost(values.value(QStringLiteral("host")));
    infos.setPort(values.value(QStringLiteral("port")).toInt());
    infos.setUser(values.value(QStringLiteral("user")));
    infos.setPassword(values.value(QStringLiteral("password")));
    infos.setDatabase(values.value(QStringLiteral("database")));
    return true;
}

bool TestDatabase::prepareSQLite()
{
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder: ") + m_folder->errorString();
        return false;
    }
    // Only the path is chosen here; no file is created yet.
    m_infos.setDatabase(m_folder->filePath(QStringLiteral("campaign.db")));
    return true;
}

bool TestDatabase::prepareMariaDB()
{
    if (!serverInfos(m_infos, m_error))
        return false;

    const QString name = uniqueDatabaseName();
    // Set before opening, so that the destructor also unregisters a connection that failed to
    // open.
    m_serverConnection = QStringLiteral("kelvor_test_server_") + name;
    QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_serverConnection);
    server.setHostName(m_infos.getHost());
    server.setPort(m_infos.getPort());
    server.setUserName(m_infos.getUser());
    server.setPassword(m_infos.getPassword());
    // The server connection starts on the fixture's database, since the test's own does not exist
    // yet.
    server.setDatabaseName(m_infos.getDatabase());
    if (!server.open()) {
        m_error = QStringLiteral("cannot connect to the test server: ") + server.lastError().text();
        return false;
    }
    m_infos.setDatabase(name);
    if (!runOnServer(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name)))
        return false;
    return true;
}

// Database names cannot be bound; `statement` holds only names this class made.
bool TestDatabase::runOnServer(const QString &statement)
{
    // With false, a closed connection is not opened here; the statement then fails and is reported
    // through m_error.
    QSqlQuery query(QSqlDatabase::database(m_serverConnection, false));
    if (query.exec(statement))
        return true;
    m_error = QStringLiteral("test server refused \"%1\": %2").arg(statement, query.lastError().text());
    return false;
}

} // namespace KelvorTest
