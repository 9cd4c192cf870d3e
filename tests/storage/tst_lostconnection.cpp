#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "campaign/storagewatch.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"
#include "storage/webinterface.h"
#include "support/databasecampaign.h"
#include "support/storageoutage.h"
#include "support/testregistry.h"

#include <QHostAddress>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

namespace LostConnectionTests {

using namespace KELVOR;
using KelvorTest::DatabaseCampaign;
using KelvorTest::StorageOutage;

namespace {

/** How the server drops the campaign's connection. */
enum class Loss {
    Restart,     ///< the server stops and starts again on the same data and port
    IdleTimeout, ///< the connection stays idle past the server's wait_timeout
    Killed,      ///< an administrator ends the connection (KILL CONNECTION)
};

/** A connection of the test's own to the campaign's database, as the `mariadb` client
 *  beside the program: it sees the server's connections of the account and ends one. */
class ServerConsole
{
public:
    explicit ServerConsole(const Campaign &p_campaign) : m_name(QStringLiteral("console-%1").arg(quintptr(this)))
    {
        const DBInfos &infos = *p_campaign.getDatabase()->getDBInformations();
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        connection.setHostName(infos.getHost());
        connection.setPort(infos.getPort());
        connection.setDatabaseName(infos.getDatabase());
        connection.setUserName(infos.getUser());
        connection.setPassword(infos.getPassword());
        connection.open();
    }
    ~ServerConsole()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    /** Whether the server still holds the connection of that id. */
    bool holds(qlonglong p_connection) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = :id"));
        query.bindValue(QStringLiteral(":id"), p_connection);
        return !query.exec() || !query.next() || query.value(0).toInt() > 0;
    }
    bool kill(qlonglong p_connection) const
    {
        return QSqlQuery(QSqlDatabase::database(m_name, false))
            .exec(QStringLiteral("KILL CONNECTION %1").arg(p_connection));
    }

private:
    QString m_name;
};

/** The server's id of the campaign's connection. */
qlonglong connectionId(Campaign &p_campaign)
{
    SqlStatement id(p_campaign.getDatabase(), QStringLiteral("SELECT CONNECTION_ID()"));
    return id.exec() && id.next() ? id.value(0).toLongLong() : -1;
}

bool addSupplier(Campaign &p_campaign, const QString &p_name)
{
    return p_campaign.addSupplier(p_name, Location(), QString());
}

QStringList supplierNames(const Campaign &p_campaign)
{
    QStringList names;
    for (unsigned int i = 0; i < p_campaign.getNumberOfSuppliers(); ++i)
        names << p_campaign.getSupplier(i)->getName();
    return names;
}

/** The refusal is the program's own sentence, never the driver's. */
void toldInWords(const QString &p_told, const QString &p_words)
{
    QVERIFY2(p_told.contains(p_words), qPrintable(p_told));
    for (const char *raw : {"QMYSQL", "gone away", "Lost connection", "Unable to", "Can't connect"})
        QVERIFY2(!p_told.contains(QLatin1String(raw), Qt::CaseInsensitive), qPrintable(p_told));
}

} // namespace

} // namespace LostConnectionTests
Q_DECLARE_METATYPE(LostConnectionTests::Loss)
namespace LostConnectionTests {

/** A MySQL campaign whose server drops the connection under it (restarted, an idle
 *  connection closed after wait_timeout, a connection killed): the program connects again
 *  by itself and stores a change of which nothing had run before; a change whose
 *  transaction the loss undid, and any change while the server stays away, is refused in
 *  one sentence of the program's own that says what to do. The server is the outage
 *  fixture's, which the test may stop and start. */
class TestLostConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(StorageOutage::useOutageServer(error), qPrintable(error));
    }

    void theNextChangeIsStored_data()
    {
        QTest::addColumn<Loss>("loss");
        QTest::newRow("server restarted between two changes") << Loss::Restart;
        QTest::newRow("connection idle past the server's wait_timeout") << Loss::IdleTimeout;
        QTest::newRow("connection killed on the server") << Loss::Killed;
    }
    void theNextChangeIsStored()
    {
        QFETCH(Loss, loss);
        DatabaseCampaign database(QStringLiteral("mariadb"));
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign &campaign = *database.campaign;
        QVERIFY(campaign.setPXNState(true) && campaign.getWebInterface());
        QVERIFY2(addSupplier(campaign, QStringLiteral("Before")), qPrintable(campaign.getLastRefusal()));

        const qlonglong lost = connectionId(campaign);
        QVERIFY(lost > 0);
        if (loss == Loss::Restart) {
            StorageOutage outage(campaign);
            QString error;
            QVERIFY2(outage.begin(error), qPrintable(error));
            QVERIFY2(outage.end(error), qPrintable(error));
        } else {
            ServerConsole console(campaign);
            if (loss == Loss::IdleTimeout)
                QVERIFY(database.execute(QStringLiteral("SET SESSION wait_timeout = 1")));
            else
                QVERIFY(console.kill(lost));
            QTRY_VERIFY(!console.holds(lost));
        }

        // A change of many statements in one transaction, then a setting of the web site.
        StorageWatch watch(campaign);
        QVERIFY2(addSupplier(campaign, QStringLiteral("After")), qPrintable(campaign.getLastRefusal()));
        QVERIFY2(campaign.getWebInterface()->setProperty(PXNProperty::MainPageText, QStringLiteral("Open every day")),
                 qPrintable(campaign.getLastDBError()));
        QVERIFY2(!watch.refused(), qPrintable(watch.refusal()));
        QVERIFY(connectionId(campaign) != lost);

        const Campaign *reopened = database.reopen();
        QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
        QCOMPARE(supplierNames(*reopened), (QStringList{QStringLiteral("Before"), QStringLiteral("After")}));
        QCOMPARE(reopened->getWebInterface()->getProperty(PXNProperty::MainPageText), QStringLiteral("Open every day"));
    }

    // While the server is away every change is refused in words and changes nothing; once
    // it is back, the same change is stored with no other step.
    void aServerAwayIsToldUntilItIsBack()
    {
        DatabaseCampaign database(QStringLiteral("mariadb"));
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign &campaign = *database.campaign;
        QVERIFY(campaign.setPXNState(true) && campaign.getWebInterface());
        WebInterface &web = *campaign.getWebInterface();
        StorageOutage outage(campaign);
        QString error;
        QVERIFY2(outage.begin(error), qPrintable(error));
        auto resume = qScopeGuard([&outage] {
            QString ignored;
            outage.end(ignored);
        });

        for (int attempt = 0; attempt < 2; ++attempt) {
            StorageWatch watch(campaign);
            QVERIFY(!addSupplier(campaign, QStringLiteral("Away")));
            QVERIFY(watch.refused());
            toldInWords(watch.refusal(), QStringLiteral("The database server cannot be reached"));
            QVERIFY(!web.setProperty(PXNProperty::MainPageText, QStringLiteral("Closed")));
            toldInWords(campaign.getLastDBError(), QStringLiteral("check that it is running"));
        }
        QCOMPARE(campaign.getNumberOfSuppliers(), 0u);
        QCOMPARE(web.getProperty(PXNProperty::MainPageText), QString());

        resume.dismiss();
        QVERIFY2(outage.end(error), qPrintable(error));
        QVERIFY2(addSupplier(campaign, QStringLiteral("Back")), qPrintable(campaign.getLastRefusal()));
        QVERIFY2(web.setProperty(PXNProperty::MainPageText, QStringLiteral("Open")), qPrintable(campaign.getLastDBError()));
        const Campaign *reopened = database.reopen();
        QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
        QCOMPARE(supplierNames(*reopened), QStringList{QStringLiteral("Back")});
        QCOMPARE(reopened->getWebInterface()->getProperty(PXNProperty::MainPageText), QStringLiteral("Open"));
    }

    // A host that takes the connection and never answers (a server hung, a firewall that
    // drops what follows) ends the wait with a failure the program can tell, instead of
    // holding the window that connects again inside a change.
    void aServerThatNeverAnswersEndsTheWait()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        DBInfos infos;
        infos.setHost(QStringLiteral("127.0.0.1"));
        infos.setPort(silent.serverPort());
        infos.setDatabase(QStringLiteral("campaign"));
        infos.setUser(QStringLiteral("nobody"));
        CampaignDatabase database(infos, StorageFormat::MySQLDatabase);
        QString error;
        QVERIFY(!database.createConnexion(error));
        QVERIFY(!error.isEmpty());
    }

    // The connection goes in the middle of a change: what of it had run is undone by the
    // server, nothing of it runs again on a new connection, and the user is told so; the
    // next change is stored.
    void aChangeCutByTheLossIsNotRunAgain()
    {
        DatabaseCampaign database(QStringLiteral("mariadb"));
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign &campaign = *database.campaign;
        CampaignDatabase &connection = *campaign.getDatabase();
        const qlonglong lost = connectionId(campaign);
        {
            SqlTransaction change(&connection);
            SqlStatement rename(&connection, QStringLiteral("UPDATE TCampaign SET Name=:name"));
            QVERIFY(rename.bind(QStringLiteral(":name"), QStringLiteral("Half")).exec());
            ServerConsole console(campaign);
            QVERIFY(console.kill(lost));
            QTRY_VERIFY(!console.holds(lost));
            SqlStatement style(&connection, QStringLiteral("UPDATE TCampaign SET ReportStyle=:style"));
            QVERIFY(!style.bind(QStringLiteral(":style"), QStringLiteral("half.css")).exec());
            toldInWords(connection.getLastDBError(), QStringLiteral("the server kept none of it"));
            QVERIFY(!change.commit());
        }

        QVERIFY2(addSupplier(campaign, QStringLiteral("Next")), qPrintable(campaign.getLastRefusal()));
        const Campaign *reopened = database.reopen();
        QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
        QCOMPARE(reopened->getCampaignName(), QStringLiteral("Fair"));
        QCOMPARE(reopened->getReportStyle(), campaign.getReportStyle());
        QCOMPARE(supplierNames(*reopened), QStringList{QStringLiteral("Next")});
    }

    // The server is away when a change begins and back before its writes: the change,
    // whose transaction never began, writes nothing (its writes would each run and commit
    // on their own), and says so; the next change is stored.
    void aChangeThatCouldNotBeginWritesNothing()
    {
        DatabaseCampaign database(QStringLiteral("mariadb"));
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign &campaign = *database.campaign;
        StorageOutage outage(campaign);
        QString error;
        QVERIFY2(outage.begin(error), qPrintable(error));
        {
            SqlTransaction change(campaign.getDatabase());
            QVERIFY(!change.isActive());
            QVERIFY2(outage.end(error), qPrintable(error));
            QVERIFY(!addSupplier(campaign, QStringLiteral("Inside")));
            toldInWords(campaign.getLastRefusal(), QStringLiteral("The database server cannot be reached"));
            QVERIFY(!change.commit());
        }
        QVERIFY2(addSupplier(campaign, QStringLiteral("After")), qPrintable(campaign.getLastRefusal()));
        const Campaign *reopened = database.reopen();
        QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
        QCOMPARE(supplierNames(*reopened), QStringList{QStringLiteral("After")});
    }

    // The server restarts while the program stores one change after another, round after
    // round: each change the program says it stored is stored, once; each one it refused
    // is told in one of its sentences and is not stored, except one whose commit lost its
    // answer, which says that it is not known and to open the campaign again (done here).
    // Once the server is back, the next change is stored.
    void changesWhileTheServerRestarts()
    {
        DatabaseCampaign database(QStringLiteral("mariadb"));
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        const QStringList sentences{QStringLiteral("The database server cannot be reached"),
                                    QStringLiteral("the server kept none of it"),
                                    QStringLiteral("whether it was stored is not known")};
        QStringList stored;
        QStringList unsure;
        int change = 0;
        for (int round = 0; round < 3; ++round) {
            QProcess restart;
            StorageOutage::restartInBackground(restart);
            QVERIFY2(restart.waitForStarted(), qPrintable(restart.errorString()));
            bool stale = false;
            do {
                const QString name = QStringLiteral("Change %1").arg(++change);
                StorageWatch watch(*database.campaign);
                if (addSupplier(*database.campaign, name)) {
                    stored << name;
                    continue;
                }
                const QString told = watch.refusal();
                // After a change of unknown fate the campaign is stale until opened again.
                if (stale && watch.staleCampaign())
                    continue;
                const auto sentence = std::find_if(sentences.begin(), sentences.end(),
                                                   [&](const QString &p_words) { return told.contains(p_words); });
                QVERIFY2(sentence != sentences.end(), qPrintable(told));
                toldInWords(told, *sentence);
                if (sentence == sentences.end() - 1) {
                    unsure << name;
                    stale = true;
                }
            } while (!restart.waitForFinished(20) && restart.state() != QProcess::NotRunning);
            QCOMPARE(restart.exitStatus(), QProcess::NormalExit);
            QCOMPARE(restart.exitCode(), 0);
            if (stale)
                QVERIFY(database.reopen());
            const QString back = QStringLiteral("Back %1").arg(round);
            QVERIFY2(addSupplier(*database.campaign, back), qPrintable(database.campaign->getLastRefusal()));
            stored << back;
        }
        // A change whose answer was lost may have been stored, once at most: once the
        // campaign was opened again after it, it holds what the server kept.
        const auto heldBesidesUnsure = [&unsure](const Campaign &p_campaign) {
            QStringList held = supplierNames(p_campaign);
            for (const QString &name : std::as_const(unsure)) {
                if (held.count(name) > 1)
                    return QStringList{name + QStringLiteral(" stored twice")};
                held.removeAll(name);
            }
            return held;
        };
        QCOMPARE(heldBesidesUnsure(*database.campaign), stored);
        const Campaign *reopened = database.reopen();
        QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
        QCOMPARE(heldBesidesUnsure(*reopened), stored);
    }

    // Another program changes the campaign while this one's connection is away: the new
    // connection writes over the revision this program read, so its change is refused as
    // stale, as it would have been on the old connection.
    void theRevisionReadStaysTheBase()
    {
        DatabaseCampaign database(QStringLiteral("mariadb"));
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign &campaign = *database.campaign;
        StorageOutage outage(campaign);
        QString error;
        QVERIFY2(outage.begin(error), qPrintable(error));
        QVERIFY2(outage.end(error), qPrintable(error));
        const std::unique_ptr<Campaign> other = database.openBeside();
        QVERIFY(other && other->getLastFileError() == FileErrorCode::NoError);
        QVERIFY(addSupplier(*other, QStringLiteral("Other's")));

        StorageWatch watch(campaign);
        QVERIFY(!addSupplier(campaign, QStringLiteral("Mine")));
        QVERIFY(watch.staleCampaign());
        QCOMPARE(supplierNames(*database.openBeside()), QStringList{QStringLiteral("Other's")});
    }
};

KELVOR_TEST(TestLostConnection, mariadb_outage)

} // namespace LostConnectionTests
#include "tst_lostconnection.moc"
