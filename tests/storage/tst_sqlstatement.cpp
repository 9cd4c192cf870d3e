#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QTest>

namespace SqlStatementTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

int loginLogCount()
{
    SqlStatement count(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM TLoginLogs"));
    return count.exec() && count.next() ? count.value(0).toInt() : -1;
}

bool addLoginLog(const QString &text)
{
    return SqlStatement(KelvorTest::currentDatabase(), QStringLiteral("INSERT INTO TLoginLogs(Log) VALUES(:log)"))
        .bind(QStringLiteral(":log"), text)
        .exec();
}

} // namespace

class TestSqlStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundTextIsStoredVerbatim_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("text");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "quotes and statement text")
                << "O'Brien\"; DROP TABLE TUnit; -- ";
            TestDatabase::newRow(engine, "placeholder look-alike") << ":log :id ?";
            TestDatabase::newRow(engine, "characters beyond Latin-1") << QString::fromUtf8("€ руб ₩ 😀");
            TestDatabase::newRow(engine, "empty text") << QStringLiteral("");
            TestDatabase::newRow(engine, "null text") << QString();
        }
    }
    void boundTextIsStoredVerbatim()
    {
        QFETCH(QString, engine);
        QFETCH(QString, text);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        SqlStatement insert(KelvorTest::currentDatabase(), QStringLiteral("INSERT INTO TLoginLogs(Log) VALUES(:log)"));
        QVERIFY2(insert.bind(QStringLiteral(":log"), text).exec(), qPrintable(insert.errorText()));
        const unsigned int id = insert.lastInsertId();
        QVERIFY(id != 0);
        QCOMPARE(insert.numRowsAffected(), 1);

        SqlStatement select(KelvorTest::currentDatabase(), QStringLiteral("SELECT Log FROM TLoginLogs WHERE ID=:id"));
        QVERIFY(select.bind(QStringLiteral(":id"), id).exec());
        QVERIFY(select.next());
        QCOMPARE(select.value(0).isNull(), text.isNull());
        QCOMPARE(select.value(0).toString(), text);
        QVERIFY(!select.next());
        QVERIFY(!select.value(0).isValid());
        QVERIFY(SqlStatement(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM TUnit")).exec());
    }

    void statementRunsAgainWithNewBindings_data() { TestDatabase::addEngineRows(); }
    void statementRunsAgainWithNewBindings()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        SqlStatement insert(KelvorTest::currentDatabase(), QStringLiteral("INSERT INTO TLoginLogs(Log) VALUES(:log)"));
        QList<unsigned int> ids;
        for (const char *log : {"first", "second", "third"}) {
            QVERIFY(insert.bind(QStringLiteral(":log"), QString::fromLatin1(log)).exec());
            ids << insert.lastInsertId();
        }
        QVERIFY(ids[0] != 0 && ids[0] < ids[1] && ids[1] < ids[2]);

        SqlStatement select(KelvorTest::currentDatabase(), QStringLiteral("SELECT Log FROM TLoginLogs ORDER BY ID"));
        QVERIFY(select.exec());
        QStringList logs;
        while (select.next())
            logs << select.value(0).toString();
        QCOMPARE(logs, QStringList({"first", "second", "third"}));

        SqlStatement update(KelvorTest::currentDatabase(), QStringLiteral("UPDATE TLoginLogs SET Log=:log WHERE ID>:id"));
        QVERIFY(update.bind(QStringLiteral(":log"), QStringLiteral("changed"))
                    .bind(QStringLiteral(":id"), ids[0])
                    .exec());
        QCOMPARE(update.numRowsAffected(), 2);
    }

    // The database keeps a statement's prepared form for the next statement of the same
    // text: two such statements at once never share one, a kept one holds no lock, and a
    // new connection starts with none.
    void preparedFormsAreKept_data() { TestDatabase::addEngineRows(); }
    void preparedFormsAreKept()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        CampaignDatabase *database = KelvorTest::currentDatabase();
        for (const char *log : {"first", "second", "third"})
            QVERIFY(addLoginLog(QString::fromLatin1(log)));
        const QString fromLog = QStringLiteral("SELECT Log FROM TLoginLogs WHERE Log>=:log ORDER BY Log");
        const auto logsFrom = [&](SqlStatement &p_select, const char *p_first) {
            QStringList logs;
            if (p_select.bind(QStringLiteral(":log"), QString::fromLatin1(p_first)).exec()) {
                while (p_select.next())
                    logs << p_select.value(0).toString();
            }
            return logs;
        };

        const std::size_t keptBefore = database->preparedStatements().size();
        {
            SqlStatement outer(database, fromLog);
            QVERIFY(outer.bind(QStringLiteral(":log"), QStringLiteral("a")).exec() && outer.next());
            QCOMPARE(outer.value(0).toString(), QStringLiteral("first"));
            SqlStatement inner(database, fromLog);
            QCOMPARE(logsFrom(inner, "t"), QStringList{QStringLiteral("third")});
            QVERIFY(outer.next());
            QCOMPARE(outer.value(0).toString(), QStringLiteral("second"));
        }
        // One kept form per text.
        QCOMPARE(database->preparedStatements().size(), keptBefore + 1);
        {
            // Left half-read: handed back, it keeps nothing locked.
            SqlStatement halfRead(database, fromLog);
            QVERIFY(halfRead.bind(QStringLiteral(":log"), QStringLiteral("a")).exec() && halfRead.next());
        }
        QVERIFY2(database->executeQuery(QStringLiteral("DROP TABLE TMessage")), qPrintable(database->getLastDBError()));
        SqlStatement again(database, fromLog);
        QCOMPARE(logsFrom(again, "s"), QStringList({QStringLiteral("second"), QStringLiteral("third")}));

        database->closeConnexion();
        QCOMPARE(database->preparedStatements().size(), std::size_t(0));
        QVERIFY(database->createConnexion());
        SqlStatement reconnected(database, fromLog);
        QCOMPARE(logsFrom(reconnected, "f"), QStringList({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    }

    void failureShowsInTheResults_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("sql");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "syntax error") << "SELEC Log FROM TLoginLogs";
            TestDatabase::newRow(engine, "unknown table") << "INSERT INTO TNothing(Log) VALUES(:log)";
            TestDatabase::newRow(engine, "missing value for a NOT NULL column")
                << "INSERT INTO TUnit(ID, Name, Type, Factor) VALUES(5, :log, NULL, 1)";
        }
    }
    void failureShowsInTheResults()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));

        SqlStatement statement(KelvorTest::currentDatabase(), sql);
        statement.bind(QStringLiteral(":log"), QStringLiteral("value"));
        QVERIFY(!statement.exec());
        QVERIFY(!statement.errorText().isEmpty());
        QVERIFY(!statement.next());
        QVERIFY(!statement.value(0).isValid());
        QCOMPARE(statement.lastInsertId(), 0u);
        QCOMPARE(statement.numRowsAffected(), -1);
    }

    void committedTransactionKeepsItsRows_data() { TestDatabase::addEngineRows(); }
    void committedTransactionKeepsItsRows()
    {
        QFETCH(QString, engine);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        {
            SqlTransaction transaction(KelvorTest::currentDatabase());
            QVERIFY(transaction.isActive());
            QVERIFY(addLoginLog(QStringLiteral("one")) && addLoginLog(QStringLiteral("two")));
            QVERIFY(transaction.commit());
            QVERIFY(!transaction.isActive());
            QVERIFY(!transaction.commit());
        }
        QCOMPARE(loginLogCount(), 2);
    }

    void unfinishedTransactionLeavesNothing_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("explicitRollback");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "guard ends without commit") << false;
            TestDatabase::newRow(engine, "guard rolled back") << true;
        }
    }
    void unfinishedTransactionLeavesNothing()
    {
        QFETCH(QString, engine);
        QFETCH(bool, explicitRollback);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        {
            SqlTransaction transaction(KelvorTest::currentDatabase());
            QVERIFY(addLoginLog(QStringLiteral("one")) && addLoginLog(QStringLiteral("two")));
            QCOMPARE(loginLogCount(), 2);
            if (explicitRollback) {
                transaction.rollback();
                QCOMPARE(loginLogCount(), 0);
                QVERIFY(!transaction.commit());
            }
        }
        QCOMPARE(loginLogCount(), 0);
    }

    // An inner guard (a write that calls another write) joins the outer transaction.
    void joinedTransaction_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<bool>("outerResult");
        QTest::addColumn<int>("rows");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "both commit") << true << true << true << 2;
            TestDatabase::newRow(engine, "inner failure undoes the outer writes")
                << false << true << false << 0;
            TestDatabase::newRow(engine, "inner commit waits for the outer one")
                << true << false << false << 0;
        }
    }
    void joinedTransaction()
    {
        QFETCH(QString, engine);
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(bool, outerResult);
        QFETCH(int, rows);
        const auto test = TestDatabase::create(engine);
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        {
            SqlTransaction outer(KelvorTest::currentDatabase());
            QVERIFY(addLoginLog(QStringLiteral("outer")));
            {
                SqlTransaction inner(KelvorTest::currentDatabase());
                QVERIFY(inner.isActive());
                QVERIFY(addLoginLog(QStringLiteral("inner")));
                if (innerCommits)
                    QVERIFY(inner.commit());
            }
            QCOMPARE(outer.isActive(), innerCommits);
            if (outerCommits)
                QCOMPARE(outer.commit(), outerResult);
        }
        QCOMPARE(loginLogCount(), rows);

        // The next guard starts a transaction of its own, whatever became of the last one.
        SqlTransaction next(KelvorTest::currentDatabase());
        QVERIFY(next.isActive());
        QVERIFY(addLoginLog(QStringLiteral("next")));
        QVERIFY(next.commit());
        QCOMPARE(loginLogCount(), rows + 1);
    }

    void transactionNeedsAnOpenConnection()
    {
        const auto test = TestDatabase::create(QStringLiteral("sqlite"));
        QVERIFY2(test->isReady(), qPrintable(test->errorText()));
        test->database()->closeConnexion();

        SqlTransaction transaction(KelvorTest::currentDatabase());
        QVERIFY(!transaction.isActive());
        QVERIFY(!transaction.commit());
        SqlStatement statement(test->database(), QStringLiteral("SELECT COUNT(*) FROM TLoginLogs"));
        QVERIFY(!statement.exec());
        QVERIFY(!statement.errorText().isEmpty());
        QCOMPARE(test->database()->getLastDBError(), statement.errorText());
    }
};

KELVOR_TEST(TestSqlStatement, mariadb)

} // namespace SqlStatementTests
#include "tst_sqlstatement.moc"
