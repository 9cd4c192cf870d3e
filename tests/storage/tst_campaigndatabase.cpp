/*
 * Drives CampaignDatabase on SQLite and MariaDB: connecting and reconnecting, running statements,
 * reporting errors and creating a new database from a schema script. TestDatabase::create()
 * supplies a database that is unopened, empty or already filled with the default rows. Tests about
 * connecting build their own CampaignDatabase from the fixture's data, while the others work
 * through the fixture's object. Results are read back with scalar(), and MessageCounter shows
 * whether an operation wrote to the debug output.
 */
#include "campaign/dbinfos.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace CampaignDatabaseTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

// The first column of the first row, or an invalid value when the statement fails.
QVariant scalar(CampaignDatabase *database, const QString &sql)
{
    // A statement that runs but finds no row also gives an invalid value. Since toInt() turns that
    // into 0, the row counts below are tested with isValid() before they are compared.
    SqlStatement statement(database, sql);
    if (!statement.exec() || !statement.next())
        return QVariant();
    return statement.value(0);
}

int connectionCount(const QString &name)
{
    // Gives 1 while a connection of that name is registered with Qt and 0 once it has been
    // removed, whether or not it is open.
    return int(QSqlDatabase::connectionNames().count(name));
}

// Counts the messages sent to the debug output while it lives.
class MessageCounter
{
public:
    // Qt takes a plain function as handler, so the count has to be static. Each new counter sets
    // it back to 0, so two alive at once would share one number.
    MessageCounter() { s_count = 0; m_previous = qInstallMessageHandler(&count); }
    // Puts the earlier handler back. Counters must therefore end in the reverse order of their
    // creation, which block scope ensures.
    ~MessageCounter() { qInstallMessageHandler(m_previous); }
    int messages() const { return s_count; }

private:
    // The message is counted and dropped, not passed on to the earlier handler, so it does not
    // appear in the test's output.
    static void count(QtMsgType, const QMessageLogContext &, const QString &) { ++s_count; }
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

QString readSchema(StorageFormat engine)
{
    QFile file(TestDatabase::schemaScript(engine));
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

// The engine's real schema with the table `table` left out.
QString schemaWithout(StorageFormat engine, const QString &table)
{
    // [^;]* also runs across line ends and stops at the first ";", so the table's definition must
    // not contain one. The blank and "(" after the name keep tables whose names merely begin
    // alike.
    QString schema = readSchema(engine);
    schema.remove(QRegularExpression(QStringLiteral("CREATE TABLE %1 \\([^;]*;").arg(table)));
    return schema;
}

} // namespace

// Qt Test calls the slot ending in _data first, then the slot of the same name without the ending
// once for each row. The names given to QFETCH must match the columns added there.
class TestCampaignDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectsAndRunsStatements_data() { TestDatabase::addEngineRows(); }
    void connectsAndRunsStatements()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine, TestDatabase::Content::Unopened);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        CampaignDatabase database(test->infos(), test->engine());
        // Starts with text in it, so the check below proves that a successful connection clears
        // the string instead of leaving it untouched.
        QString error = QStringLiteral("left over");
        QVERIFY(database.createConnexion(error));
        QVERIFY(error.isEmpty());
        QVERIFY(database.getLastDBError().isEmpty());
        QCOMPARE(database.connection().driverName(),
                 engine == QLatin1String("sqlite") ? QStringLiteral("QSQLITE")
                                                   : QStringLiteral("QMYSQL"));
        // The connection is the object's own; the toolkit's default one is never made.
        QVERIFY(database.connectionName() != QLatin1String(QSqlDatabase::defaultConnection));
        // The list of connections belongs to the whole process, so code that ran earlier and used
        // addDatabase() without a name would fail this check too.
        QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
        QVERIFY(database.executeQuery(QStringLiteral("CREATE TABLE TProbe (ID INTEGER NOT NULL)")));
        QVERIFY(database.executeQuery(QStringLiteral("INSERT INTO TProbe (ID) VALUES (7)")));
        QCOMPARE(scalar(&database, QStringLiteral("SELECT ID FROM TProbe")).toInt(), 7);

        database.closeConnexion();
        QVERIFY(!database.connection().isOpen());
        // With the connection closed the statement must fail, which scalar() reports as an invalid
        // value.
        QVERIFY(!scalar(&database, QStringLiteral("SELECT ID FROM TProbe")).isValid());
        // A closed connection can be opened again without createConnexion(). Reading 7 once more
        // shows that it leads to the same database.
        QVERIFY(database.openConnexion());
        QCOMPARE(scalar(&database, QStringLiteral("SELECT ID FROM TProbe")).toInt(), 7);
    }

    void foreignKeysAreEnforcedOnBothEngines_data() { TestDatabase::addEngineRows(); }
    // SQLite by default leaves foreign keys unchecked until they are switched on for a connection,
    // so this fails there if connecting does not do so.
    void foreignKeysAreEnforcedOnBothEngines()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine, TestDatabase::Content::Empty);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        CampaignDatabase *database = test->database();
        QVERIFY(database->executeQuery(QStringLiteral(
            "CREATE TABLE TParent (ID INTEGER NOT NULL PRIMARY KEY)")));
        QVERIFY(database->executeQuery(QStringLiteral(
            "CREATE TABLE TChild (ID INTEGER NOT NULL PRIMARY KEY, IDParent INTEGER NOT NULL, "
            "FOREIGN KEY (IDParent) REFERENCES TParent(ID))")));
        QVERIFY(database->executeQuery(QStringLiteral("INSERT INTO TParent (ID) VALUES (1)")));
        QVERIFY(database->executeQuery(QStringLiteral("INSERT INTO TChild (ID, IDParent) VALUES (1, 1)")));
        // Parent 9 does not exist, so the child is refused; the line before differs in pointing to
        // parent 1, which does.
        QVERIFY(!database->executeQuery(QStringLiteral("INSERT INTO TChild (ID, IDParent) VALUES (2, 9)")));
        // Child 1 still points to parent 1, so the parent cannot go. The count of 1 afterwards
        // confirms that it stayed.
        QVERIFY(!database->executeQuery(QStringLiteral("DELETE FROM TParent WHERE ID=1")));
        QCOMPARE(scalar(database, QStringLiteral("SELECT COUNT(*) FROM TParent")).toInt(), 1);
    }

    void refusedConnectionGivesTheDriversText_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");

        // Each row spoils one field of data that otherwise works, so the error can be traced to
        // that field. The expected text is a part of the driver's message.
        TestDatabase::newRow(QStringLiteral("mariadb"), "wrong password")
            << "password" << "not the password" << "Access denied for user";
        TestDatabase::newRow(QStringLiteral("mariadb"), "unknown database")
            << "database" << "kelvor_never_made" << "Unknown database";
        TestDatabase::newRow(QStringLiteral("mariadb"), "no server on the port")
            << "port" << "1" << "Can't connect";
        // SQLite creates a missing file when it opens a database, but not a missing folder, so the
        // folder is what has to be absent.
        TestDatabase::newRow(QStringLiteral("sqlite"), "file in a missing folder")
            << "database" << "/nonexistent-kelvor-folder/campaign.db" << "Error opening database";
    }
    void refusedConnectionGivesTheDriversText()
    {
        QFETCH(QString, engine);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);

        const auto test = TestDatabase::create(engine, TestDatabase::Content::Unopened);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        // Works on a copy, so the fixture keeps the data that does connect.
        DBInfos infos = test->infos();
        // A field that is neither "password" nor "database" is taken as the port, so a row for
        // another field needs a branch of its own here.
        if (field == QLatin1String("password"))
            infos.setPassword(value);
        else if (field == QLatin1String("database"))
            infos.setDatabase(value);
        else
            infos.setPort(value.toInt());

        CampaignDatabase database(infos, test->engine());
        QString error;
        QVERIFY(!database.createConnexion(error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        // The caller's string and the object's last error must agree, as code may read either of
        // them.
        QCOMPARE(database.getLastDBError(), error);
        // The password may not appear in the message. The condition is needed because contains()
        // is true for an empty string, so the check would fail wherever no password is set.
        if (!infos.getPassword().isEmpty())
            QVERIFY(!error.contains(infos.getPassword()));
    }

    // The campaign properties dialog changes the data first; the connection follows only
    // when the caller connects again.
    void secondConnexionUsesTheNewData_data() { TestDatabase::addEngineRows(); }
    void secondConnexionUsesTheNewData()
    {
        QFETCH(QString, engine);
        const auto first = TestDatabase::create(engine, TestDatabase::Content::Unopened);
        const auto second = TestDatabase::create(engine, TestDatabase::Content::Unopened);
        QVERIFY2(first->isReady(), qPrintable(first->errorText()));
        QVERIFY2(second->isReady(), qPrintable(second->errorText()));

        CampaignDatabase database(first->infos(), first->engine());
        QVERIFY(database.createConnexion());
        // TFirst marks the first database: whether it can be selected from tells below which
        // database the connection is using.
        QVERIFY(database.executeQuery(QStringLiteral("CREATE TABLE TFirst (ID INTEGER NOT NULL)")));

        database.setDBInformations(second->infos());
        QCOMPARE(database.getDBInformations()->getDatabase(), second->infos().getDatabase());
        // The object already reports the second database, yet TFirst is still found: setting the
        // data does not move the open connection.
        QVERIFY(database.executeQuery(QStringLiteral("SELECT ID FROM TFirst")));

        QVERIFY(database.createConnexion());
        // Connecting again must replace the old connection; the object's name stays registered
        // with Qt once.
        QCOMPARE(connectionCount(database.connectionName()), 1);
        QCOMPARE(database.connection().databaseName(), second->infos().getDatabase());
        // TFirst was made in the first database alone, so this failure shows that statements now
        // reach the second one.
        QVERIFY(!database.executeQuery(QStringLiteral("SELECT ID FROM TFirst")));
    }

    // Two campaigns open at once each work on their own database; closing one leaves the
    // other's connection alone.
    void databasesKeepConnectionsOfTheirOwn_data() { TestDatabase::addEngineRows(); }
    void databasesKeepConnectionsOfTheirOwn()
    {
        QFETCH(QString, engine);
        const auto first = TestDatabase::create(engine, TestDatabase::Content::Unopened);
        const auto second = TestDatabase::create(engine, TestDatabase::Content::Unopened);
        QVERIFY2(first->isReady(), qPrintable(first->errorText()));
        QVERIFY2(second->isReady(), qPrintable(second->errorText()));

        // Created before both databases, so the messages of connecting, of the refused statements
        // and of destroying the older object are all counted.
        MessageCounter counter;
        // Held by a pointer so that it can be destroyed halfway, while the newer one is still
        // connected.
        auto older = std::make_unique<CampaignDatabase>(first->infos(), first->engine());
        QVERIFY(older->createConnexion());
        CampaignDatabase newer(second->infos(), second->engine());
        QVERIFY(newer.createConnexion());
        QVERIFY(older->connectionName() != newer.connectionName());
        QVERIFY(older->executeQuery(QStringLiteral("CREATE TABLE TOlder (ID INTEGER NOT NULL)")));
        QVERIFY(newer.executeQuery(QStringLiteral("CREATE TABLE TNewer (ID INTEGER NOT NULL)")));
        // Each object must fail to find the other's table. Had they shared a connection, one of
        // these two statements would succeed.
        QVERIFY(!newer.executeQuery(QStringLiteral("SELECT ID FROM TOlder")));
        QVERIFY(!older->executeQuery(QStringLiteral("SELECT ID FROM TNewer")));

        // The name is copied first because the object is gone when the list of connections is
        // checked.
        const QString olderName = older->connectionName();
        older.reset();
        // Destroying the object must remove its connection from Qt's list, not merely close it.
        QCOMPARE(connectionCount(olderName), 0);
        QVERIFY(newer.executeQuery(QStringLiteral("INSERT INTO TNewer (ID) VALUES (1)")));
        QCOMPARE(newer.connection().databaseName(), second->infos().getDatabase());
        // Qt prints a warning when a connection is removed while a QSqlDatabase or query still
        // uses it, or when a name is registered twice. No message means that neither happened.
        QCOMPARE(counter.messages(), 0);
    }

    void unconnectedObjectIsDestroyedQuietly_data() { TestDatabase::addEngineRows(); }
    void unconnectedObjectIsDestroyedQuietly()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine, TestDatabase::Content::Empty);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        {
            MessageCounter counter;
            {
                // Uses the same data as the fixture, whose own connection is open, but never calls
                // createConnexion().
                CampaignDatabase idle(test->infos(), test->engine());
                // Closing without a connection must do nothing and print nothing; opening must
                // return false, since there is no connection yet to open.
                idle.closeConnexion();
                QVERIFY(!idle.openConnexion());
            }
            // Stands after the inner block so that messages from the destructor are counted too.
            QCOMPARE(counter.messages(), 0);
        }
        // The fixture's connection to the same database must still work after the idle object is
        // gone.
        QVERIFY(test->database()->executeQuery(QStringLiteral("CREATE TABLE TStill (ID INTEGER)")));
    }

    void rejectedStatementGivesFalseSilently_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("statement");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "syntax error") << "SELEC ID FORM TCampaign";
            TestDatabase::newRow(engine, "unknown table") << "DELETE FROM TNothing WHERE ID=1";
            // The filled database already holds currency 1, so a second row with that ID is
            // refused by the data and not by the syntax.
            TestDatabase::newRow(engine, "second row of a one-row key")
                << "INSERT INTO TCurrency(ID, Name) VALUES(1, 'twice')";
        }
    }
    void rejectedStatementGivesFalseSilently()
    {
        QFETCH(QString, engine);
        QFETCH(QString, statement);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        MessageCounter counter;
        const bool result = test->database()->executeQuery(statement);
        // Read straight after the statement, so that the number covers the rejected statement and
        // nothing that follows.
        const int messages = counter.messages();
        QVERIFY(!result);
        QCOMPARE(messages, 0);
        // The rejection is silent but not lost: its text stays until the next statement, and the
        // successful SELECT below must clear it.
        QVERIFY(!test->database()->getLastDBError().isEmpty());
        QVERIFY(test->database()->executeQuery(QStringLiteral("SELECT ID FROM TCurrency")));
        QVERIFY(test->database()->getLastDBError().isEmpty());
    }

    void newDatabaseHoldsTheDefaultRows_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        for (const QString &engine : TestDatabase::engines()) {
            // Tables expected to be empty are listed as well: counting rows fails on a table that
            // is missing, so 0 proves that the table exists.
            const QList<std::pair<const char *, int>> tables = {
                {"TCampaign", 1},   {"TOrganization", 1}, {"TPOSLayout", 1},
                {"TCurrency", 1},   {"TLocation", 1},     {"TPermissions", 1},
                {"TCustomIDs", 28}, {"TBarcodeTypes", 28}, {"TStartIDs", 28},
                {"TLoginLogs", 0},  {"TUnit", 0}};
            for (const auto &[table, rows] : tables)
                TestDatabase::newRow(engine, table) << QString::fromLatin1(table) << rows;
        }
    }
    void newDatabaseHoldsTheDefaultRows()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(int, rows);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        const QVariant count = scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        QVERIFY2(count.isValid(), qPrintable(table));
        QCOMPARE(count.toInt(), rows);
        // 28 also marks the tables whose IDs run from 0 to 27. With unique IDs, 28 rows between a
        // lowest of 0 and a highest of 27 leave no gap. Another table of 28 rows would get this
        // check too.
        if (rows == 28) {
            QCOMPARE(scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT MIN(ID) FROM %1").arg(table)).toInt(), 0);
            QCOMPARE(scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT MAX(ID) FROM %1").arg(table)).toInt(), 27);
        }
    }

    void newDatabaseRowsHoldThePlaceholders_data() { TestDatabase::addEngineRows(); }
    void newDatabaseRowsHoldThePlaceholders()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        // The values below are read by position in this list, so a column added in the middle
        // shifts the numbers after it.
        SqlStatement campaign(KelvorTest::currentDatabase(), QStringLiteral(
            "SELECT Name, CreationDate, PXNState, AllowVendorLogin, AllowModifIfDelivered, "
            "AllowNameModification, AllowIDModification, AllowSellingProducts, DBVersion, "
            "IDPermissions, IDOrganization, IDPOSLayout, IDCurrency, ReportStyle FROM TCampaign"));
        QVERIFY(campaign.exec() && campaign.next());
        QCOMPARE(campaign.value(0).toString(), TestDatabase::campaignName());
        QCOMPARE(campaign.value(1).toDate(), QDate::currentDate());
        // Positions 2 to 7 are the six columns from PXNState to AllowSellingProducts; each has to
        // start switched off.
        for (int flag = 2; flag <= 7; ++flag)
            QVERIFY2(!campaign.value(flag).toBool(), qPrintable(QString::number(flag)));
        // A new database carries the current schema version from the start.
        QCOMPARE(campaign.value(8).toInt(), CampaignDatabase::SCHEMA_VERSION);
        // The ID of the permissions is looked up and not fixed. The table holds one row at this
        // point, so the campaign must point to that one, and 0 is ruled out separately.
        QCOMPARE(campaign.value(9).toUInt(), scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT ID FROM TPermissions")).toUInt());
        QVERIFY(campaign.value(9).toUInt() != 0);
        // Unlike the permissions, the organization, layout and currency have the fixed ID 1, which
        // the queries below rely on or check.
        QCOMPARE(campaign.value(10).toUInt(), 1u);
        QCOMPARE(campaign.value(11).toUInt(), 1u);
        QCOMPARE(campaign.value(12).toUInt(), 1u);
        QVERIFY(campaign.value(13).isNull());

        SqlStatement organization(KelvorTest::currentDatabase(), QStringLiteral(
            "SELECT Name, IDLocation, WebsiteURL, Picture FROM TOrganization WHERE ID=1"));
        QVERIFY(organization.exec() && organization.next());
        QCOMPARE(organization.value(0).toString(), QStringLiteral("TEMP"));
        QCOMPARE(organization.value(1).toUInt(), scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT ID FROM TLocation")).toUInt());
        QVERIFY(organization.value(2).isNull());
        QVERIFY(organization.value(3).isNull());

        SqlStatement location(KelvorTest::currentDatabase(), QStringLiteral(
            "SELECT Address, City, Country, Zipcode, Phone, Phone2, Cellphone, Fax, Email "
            "FROM TLocation"));
        QVERIFY(location.exec() && location.next());
        for (int column = 0; column < 9; ++column) {
            // Tested apart from the text because a NULL also reads as an empty string; the second
            // comparison alone could not tell them apart.
            QVERIFY(!location.value(column).isNull());
            QCOMPARE(location.value(column).toString(), QString());
        }

        SqlStatement permissions(KelvorTest::currentDatabase(), QStringLiteral("SELECT * FROM TPermissions"));
        QVERIFY(permissions.exec() && permissions.next());
        // With SELECT * the numbers follow the order of the columns in the schema, so a column
        // inserted among these 25 changes what is tested. Column 0 is left out.
        for (int column = 1; column <= 25; ++column)
            QCOMPARE(permissions.value(column).toInt(), 0);

        SqlStatement currency(KelvorTest::currentDatabase(), QStringLiteral(
            "SELECT ID, Name, ISOCode, Sign, Decimals, SignPosition FROM TCurrency"));
        QVERIFY(currency.exec() && currency.next());
        QCOMPARE(currency.value(0).toUInt(), 1u);
        QCOMPARE(currency.value(1).toString(), QStringLiteral("Temp"));
        QCOMPARE(currency.value(2).toString(), QStringLiteral("TMP"));
        QCOMPARE(currency.value(3).toString(), QStringLiteral("T"));
        QCOMPARE(currency.value(4).toUInt(), 2u);
        QCOMPARE(currency.value(5).toInt(), 0);

        SqlStatement layout(KelvorTest::currentDatabase(), QStringLiteral(
            "SELECT ID, Name, RowCount, ColCount, CatCount, Categories, DiscountScreen "
            "FROM TPOSLayout"));
        QVERIFY(layout.exec() && layout.next());
        QCOMPARE(layout.value(0).toUInt(), 1u);
        QCOMPARE(layout.value(1).toString(), QStringLiteral("MAIN"));
        QCOMPARE(layout.value(2).toUInt(), 0u);
        QCOMPARE(layout.value(3).toUInt(), 0u);
        QCOMPARE(layout.value(4).toUInt(), 0u);
        // Hex shows two digits for each byte, so four zero bytes are expected. An empty value
        // would give no digits and fail.
        QCOMPARE(layout.value(5).toByteArray().toHex(), QByteArray("00000000"));
        // The quoted pieces join into one string, so the whole value is compared, in this order
        // and with nothing after it.
        QCOMPARE(layout.value(6).toByteArray().toHex(),
                 QByteArray("ffffffff"                 // no name
                            "00ffff0000000000000000"   // invalid colour
                            "00000000"                 // no cells
                            "00000000"));              // no touches

        // ID 27 is the last of the 28 rows. Its value has to be an empty text and not NULL, hence
        // the two checks.
        SqlStatement customIds(KelvorTest::currentDatabase(), QStringLiteral("SELECT Value FROM TCustomIDs WHERE ID=27"));
        QVERIFY(customIds.exec() && customIds.next());
        QVERIFY(!customIds.value(0).isNull());
        QCOMPARE(customIds.value(0).toString(), QString());
    }

    void failedCreationIsReported_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        for (const QString &engine : TestDatabase::engines()) {
            const StorageFormat format = TestDatabase::engineFormat(engine);
            // A null script means that no file is written at all, so createDatabase() gets a path
            // where nothing exists.
            TestDatabase::newRow(engine, "script that cannot be read") << QString() << "Cannot read";
            // One ";" stands in a comment and the other ends an empty statement, so the file can
            // be read but leaves nothing to run.
            TestDatabase::newRow(engine, "script without statements")
                << "-- nothing; here\n  ;\n" << "holds no statement";
            // The faulty statement comes after the full schema, so the tables have been created
            // when the failure occurs and there is something to undo.
            TestDatabase::newRow(engine, "statement the database rejects")
                << readSchema(format) + QStringLiteral("CREATE TABLE TBroken (ID INTEGER,);\n")
                << "syntax";
            // Here the schema runs through and the failure comes later, when the default currency
            // finds no table. The message has to name that row.
            TestDatabase::newRow(engine, "table of a default row missing")
                << schemaWithout(format, QStringLiteral("TCurrency"))
                << "currency of the new database";
        }
    }
    void failedCreationIsReported()
    {
        QFETCH(QString, engine);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        const auto test = TestDatabase::create(engine, TestDatabase::Content::Empty);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("schema.sql"));
        // Tests for null and not for empty: an empty script would still be written, as a file
        // without content.
        if (!script.isNull()) {
            // The file lives in this block, so it is closed and its buffer written out before
            // createDatabase() reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
            file.write(script.toUtf8());
        }

        QVERIFY(!test->database()->createDatabase(QStringLiteral("Broken"), path));
        const QString error = test->database()->getLastDBError();
        QVERIFY2(error.contains(expected, Qt::CaseInsensitive), qPrintable(error));

        // No default row stays behind; on SQLite no table either.
        const QVariant organizations = scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM TOrganization"));
        // An invalid count means that the table is not there, which is as good as an empty one.
        // Which of the two occurs depends on the engine and on how far the script came.
        QVERIFY(!organizations.isValid() || organizations.toInt() == 0);
        const QVariant locations = scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM TLocation"));
        QVERIFY(!locations.isValid() || locations.toInt() == 0);
        // SQLite can roll back CREATE TABLE, so sqlite_master, its list of tables, indexes and
        // triggers, must be empty. MariaDB commits at such a statement, so its tables may remain
        // and are not checked.
        if (test->engine() == StorageFormat::LocalDatabase)
            QCOMPARE(scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt(), 0);
    }

    // Statements end at ";" outside quotes, comments and trigger bodies; a last statement
    // without ";" still runs and empty statements are skipped.
    void scriptIsSplitIntoStatements_data() { TestDatabase::addEngineRows(); }
    void scriptIsSplitIntoStatements()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine, TestDatabase::Content::Empty);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        // Holds the hard cases in turn: ";" and a lone quote in both kinds of comment, an empty
        // statement from ";;", a trigger with a ";" in its body, a string holding ";", a doubled
        // quote and comment marks, and a last statement without ";".
        const QString extra = QStringLiteral(
            "-- a comment with a ; and a ' inside\n"
            "CREATE TABLE TSplitA (ID INTEGER NOT NULL, Label TEXT NULL);;\n"
            "/* a block comment; over\n   two lines ' */\n"
            "CREATE TABLE TSplitB (ID INTEGER NOT NULL);\n"
            "CREATE TRIGGER TSplitCopy AFTER INSERT ON TSplitA FOR EACH ROW BEGIN\n"
            "    INSERT INTO TSplitB (ID) VALUES (NEW.ID);\n"
            "END;\n"
            "INSERT INTO TSplitA (ID, Label) VALUES (1, 'semi;colon, '' quote -- and /* text */');\n"
            "INSERT INTO TSplitA (ID, Label) VALUES (2, 'last')\n");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("schema.sql"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // The real schema goes first because createDatabase() also adds the default rows, which
        // need its tables.
        file.write((readSchema(test->engine()) + extra).toUtf8());
        // Closed by hand because the object lives to the end of the test; otherwise text still in
        // its buffer could be missing when the script is read.
        file.close();

        QVERIFY2(test->database()->createDatabase(QStringLiteral("Split"), path),
                 qPrintable(test->database()->getLastDBError()));
        QCOMPARE(scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT Label FROM TSplitA WHERE ID=1")).toString(),
                 QStringLiteral("semi;colon, ' quote -- and /* text */"));
        QCOMPARE(scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT Label FROM TSplitA WHERE ID=2")).toString(),
                 QStringLiteral("last"));
        // Nothing in the script inserts into TSplitB directly. Its two rows come from the trigger,
        // once for ID 1 and once for ID 2, so the trigger was created complete and before the
        // inserts.
        QCOMPARE(scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM TSplitB")).toInt(), 2);
        // The default rows are still added after a script with extra statements, and the campaign
        // takes the name passed in.
        QCOMPARE(scalar(KelvorTest::currentDatabase(), QStringLiteral("SELECT Name FROM TCampaign")).toString(), QStringLiteral("Split"));
    }
};

KELVOR_TEST(TestCampaignDatabase, mariadb)

} // namespace CampaignDatabaseTests
#include "tst_campaigndatabase.moc"
