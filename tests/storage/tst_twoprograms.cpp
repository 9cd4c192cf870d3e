#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "campaign/location.h"
#include "campaign/storagewatch.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/vendor.h"
#include "campaign/md5.h"
#include "storage/campaigndatabase.h"
#include "support/databasecampaign.h"
#include "support/ordershop.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace TwoProgramsTests {

using namespace KELVOR;
using KelvorTest::DatabaseCampaign;
using KelvorTest::TestDatabase;

namespace {

using CampaignPtr = std::unique_ptr<Campaign>;

/** What one program does to the order both programs read. */
enum class Act { Edit, Remove };

/** The program changes order 100 (its location, its informations) or removes it; true when
 *  its storage took the change. */
bool act(Campaign &p_campaign, Act p_act, const QString &p_by)
{
    if (p_act == Act::Remove)
        return p_campaign.removeOrder(100, TypeID::ById);
    Order *order = p_campaign.getOrder(100, TypeID::ById);
    if (!order)
        return false;
    order->setLocation(p_by);
    order->setInformations(QStringLiteral("changed by ") + p_by);
    order->addItem(p_campaign.getPLU(101, TypeID::ById), 3);
    return order->save();
}

/** The order as a fresh program reads it from the database: location, informations, lines. */
QString storedOrder(const Campaign &p_campaign)
{
    const Order *order = p_campaign.getOrder(100, TypeID::ById);
    if (!order)
        return QStringLiteral("none");
    return QStringLiteral("%1 / %2 / %3 lines")
        .arg(order->getLocation(), order->getInformations())
        .arg(order->getNumberOfItems());
}

/** Another program inside a transaction that has written to the campaign's database and
 *  not ended, as `BEGIN; UPDATE TCampaign SET Name=Name` typed in the database's own
 *  client: a connection of its own to the same SQLite file or MariaDB database, which
 *  holds the write lock (SQLite) or the lock of the campaign's row (InnoDB) until it rolls
 *  back. */
class OtherProgramsTransaction
{
public:
    explicit OtherProgramsTransaction(const Campaign &p_campaign)
        : m_name(QStringLiteral("other-program-%1").arg(quintptr(this)))
    {
        const DBInfos &infos = *p_campaign.getDatabase()->getDBInformations();
        const bool sqlite = p_campaign.getStorageFormat() == StorageFormat::LocalDatabase;
        QSqlDatabase connection =
            QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QMYSQL"), m_name);
        connection.setHostName(infos.getHost());
        connection.setPort(infos.getPort());
        connection.setDatabaseName(infos.getDatabase());
        connection.setUserName(infos.getUser());
        connection.setPassword(infos.getPassword());
        QSqlQuery query(connection.open() ? connection : QSqlDatabase());
        m_held = connection.isOpen() && query.exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))
                 && query.exec(QStringLiteral("UPDATE TCampaign SET Name=Name"));
        if (!m_held)
            m_error = connection.isOpen() ? query.lastError().text() : connection.lastError().text();
    }
    ~OtherProgramsTransaction()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    bool isHeld() const { return m_held; }
    QString errorText() const { return m_error; }
    /** Ends the transaction, changing nothing. */
    bool rollBack() { return QSqlQuery(QSqlDatabase::database(m_name, false)).exec(QStringLiteral("ROLLBACK")); }

private:
    QString m_name;
    bool m_held = false;
    QString m_error;
};

} // namespace

} // namespace TwoProgramsTests
Q_DECLARE_METATYPE(TwoProgramsTests::Act)
namespace TwoProgramsTests {

/** Two programs open on one database campaign (two connections of their own to one SQLite
 *  file, or to one MariaDB database): once one has stored a change, the other's changes are
 *  refused in words and store nothing, so that neither undoes the other unseen. */
class TestTwoPrograms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Program A changes or removes order 100 and stores it; program B, which read the order
    // before, changes or removes it: B is refused as stale, in words, and the database holds
    // A's change whole.
    void theSecondChangeIsRefusedAndNothingIsLost_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<Act>("first");
        QTest::addColumn<Act>("second");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "edited, then edited by the other") << Act::Edit << Act::Edit;
            TestDatabase::newRow(engine, "removed, then edited by the other") << Act::Remove << Act::Edit;
            TestDatabase::newRow(engine, "edited, then removed by the other") << Act::Edit << Act::Remove;
        }
    }
    void theSecondChangeIsRefusedAndNothingIsLost()
    {
        QFETCH(QString, engine);
        QFETCH(Act, first);
        QFETCH(Act, second);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        KelvorTest::OrderShop shop(std::move(database.campaign));
        QVERIFY(KelvorTest::stockShop(shop));
        database.campaign = std::move(shop.campaign);
        Campaign &a = *database.campaign;
        CampaignPtr b = database.openBeside();
        QVERIFY2(b && b->getLastFileError() == FileErrorCode::NoError, qPrintable(b->getLastDBError()));
        QCOMPARE(storedOrder(*b), storedOrder(a));

        QVERIFY2(act(a, first, QStringLiteral("A")), qPrintable(a.getLastDBError()));
        const QString storedByA = storedOrder(*database.openBeside());
        QVERIFY(storedByA != storedOrder(*b));

        StorageWatch watch(*b);
        QVERIFY(!act(*b, second, QStringLiteral("B")));
        QVERIFY(watch.refused());
        QVERIFY(watch.staleCampaign());
        const QString told = watch.refusal();
        for (const char *raw : {"QMYSQL", "QSQLITE", "constraint", "Unable to", "Duplicate"})
            QVERIFY2(!told.contains(QLatin1String(raw), Qt::CaseInsensitive), qPrintable(told));
        // B's refused removal keeps the order; its refused edit leaves the database alone.
        if (second == Act::Remove)
            QVERIFY(b->getOrder(100, TypeID::ById));
        QCOMPARE(storedOrder(*database.openBeside()), storedByA);

        // B stays refused until it opens the campaign again; opened again, it stores.
        QVERIFY(!b->addCustomer(QStringLiteral("Late"), QStringLiteral("Lou"), 1));
        QVERIFY(watch.staleCampaign());
        b = database.openBeside();
        QVERIFY(b->addCustomer(QStringLiteral("Late"), QStringLiteral("Lou"), 1));
        QCOMPARE(storedOrder(*b), storedByA);
        // And A, whose campaign B has now changed, is refused in turn.
        QVERIFY(!a.addCustomer(QStringLiteral("Later"), QStringLiteral("Lea"), 1));
        QCOMPARE(database.openBeside()->getNumberOfCustomers(), 3u);
    }

    // Another program's open transaction holds the lock that a change of this one needs, or
    // that an opening needs to bring the schema up to date: the change or the opening waits
    // once, briefly, then is refused in the program's own words (another program is
    // writing, try again), nothing of it stored; once the other program's transaction has
    // ended, the same change or opening goes through. Waits are counted, not timed.
    void anotherProgramsLockIsToldInWords_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("held");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "a change") << QStringLiteral("change");
            TestDatabase::newRow(engine, "an opening that upgrades an older schema") << QStringLiteral("upgrade");
        }
        TestDatabase::newRow(QStringLiteral("sqlite"), "an opening of a current schema missing a delete guard")
            << QStringLiteral("guard");
    }
    void anotherProgramsLockIsToldInWords()
    {
        QFETCH(QString, engine);
        QFETCH(QString, held);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign &campaign = *database.campaign;
        if (held == QLatin1String("upgrade"))
            QVERIFY(database.downgradeToVersion2());
        if (held == QLatin1String("guard"))
            QVERIFY(database.execute(QStringLiteral("DROP TRIGGER fkd_TOrder2Item_IDProduct_TProduct_ID")));
        const auto toldInWords = [](const QString &p_told) {
            return p_told.startsWith(QStringLiteral("Another program is writing to this campaign"))
                   && p_told.contains(QStringLiteral("Try again"))
                   && !p_told.contains(QStringLiteral("lock"), Qt::CaseInsensitive)
                   && !p_told.contains(QStringLiteral("QMYSQL")) && !p_told.contains(QStringLiteral("QSQLITE"));
        };

        OtherProgramsTransaction other(campaign);
        QVERIFY2(other.isHeld(), qPrintable(other.errorText()));
        if (held == QLatin1String("change")) {
            StorageWatch watch(campaign);
            const quint64 waits = campaign.getDatabase()->getLockWaits();
            QVERIFY(!campaign.addSupplier(QStringLiteral("Held"), Location(), QString()));
            QVERIFY(watch.refused());
            QCOMPARE(campaign.getDatabase()->getLockWaits() - waits, quint64(1));
            QVERIFY2(toldInWords(watch.refusal()), qPrintable(watch.refusal()));
            QCOMPARE(campaign.getNumberOfSuppliers(), 0u);
        } else {
            const CampaignPtr opened = database.openBeside();
            QCOMPARE(opened->getLastFileError(), FileErrorCode::DatabaseNotAccessible);
            QVERIFY2(toldInWords(opened->getLastDBError()), qPrintable(opened->getLastDBError()));
        }

        QVERIFY(other.rollBack());
        if (held == QLatin1String("change"))
            QVERIFY2(campaign.addSupplier(QStringLiteral("Held"), Location(), QString()), qPrintable(campaign.getLastRefusal()));
        const CampaignPtr opened = database.openBeside();
        QVERIFY2(opened->getLastFileError() == FileErrorCode::NoError, qPrintable(opened->getLastDBError()));
        QCOMPARE(opened->getNumberOfSuppliers(), held == QLatin1String("change") ? 1u : 0u);
        QCOMPARE(database.scalar(QStringLiteral("SELECT DBVersion FROM TCampaign")).toInt(), CampaignDatabase::SCHEMA_VERSION);
    }

    // Logging in writes a line of the login log: no change that another program's could
    // meet, so it refuses nobody's next change.
    void aLoginLogLineIsNoChange_data() { TestDatabase::addEngineRows(); }
    void aLoginLogLineIsNoChange()
    {
        QFETCH(QString, engine);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        KelvorTest::OrderShop shop(std::move(database.campaign));
        QVERIFY(KelvorTest::stockShop(shop));
        shop.campaign->setAllowVendorLogin(true);
        shop.wendy->setLoginInfos(QStringLiteral("wendy"), QStringLiteral("pw"), MD5Hashed::NotHashed);
        QVERIFY(shop.wendy->save());
        Vendor *wendy = shop.wendy;
        database.campaign = std::move(shop.campaign);
        CampaignPtr b = database.openBeside();
        QVERIFY(b && b->getLastFileError() == FileErrorCode::NoError);

        const qsizetype logged = database.campaign->getLoginLogs().size();
        QVERIFY(database.campaign->loginVendor(wendy, QStringLiteral("pw")));
        QVERIFY2(act(*b, Act::Edit, QStringLiteral("B")), qPrintable(b->getLastDBError()));
        CampaignPtr c = database.openBeside();
        QCOMPARE(storedOrder(*c), QStringLiteral("B / changed by B / 3 lines"));
        QCOMPARE(c->getLoginLogs().size(), logged + 1);
    }
};

KELVOR_TEST(TestTwoPrograms, mariadb)

} // namespace TwoProgramsTests
#include "tst_twoprograms.moc"
