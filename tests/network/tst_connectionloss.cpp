#include "campaign/campaign.h"
#include "campaign/storagewatch.h"
#include "network/connectionkeeper.h"
#include "network/networkcampaignclient.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/paymentmode.h"
#include "support/campaignserver.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/sharedcustomers.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace ConnectionLossTests {

using namespace KELVOR;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
using CampaignPtr = std::unique_ptr<Campaign>;

/** A modification of the customer's informations, made as a window makes it. */
bool modify(Campaign &p_campaign, quint32 p_id, const QString &p_informations, std::optional<quint64> p_startedFrom = {})
{
    return KelvorTest::modifyCustomer(
        p_campaign, p_id, [&](Customer &p_customer) { p_customer.setInformations(p_informations); }, p_startedFrom);
}

} // namespace

/** Shared campaigns whose server goes away, and two users changing one object: the client
 *  sees a lost connection at once, refuses every change until it is back, connects again
 *  by itself and loads what changed meanwhile; a change that would undo another user's
 *  unseen is refused. Runs the real server and real clients. */
class TestConnectionLoss : public QObject
{
    Q_OBJECT

    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    quint32 m_baker = 0;

    CampaignPtr open(const QString &p_login = QStringLiteral("ann"))
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, QStringLiteral("Fair"), m_server->port(), p_login,
                                                          QStringLiteral("secret")));
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr fair = KelvorTest::peopleCampaign();
        QVERIFY(KelvorTest::addLoginUser(*fair, QStringLiteral("ann"), QStringLiteral("secret"), TypeUser::Admin));
        Customer *baker = fair->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), 1);
        QVERIFY(baker);
        m_baker = baker->getId();
        QVERIFY(fair->addCustomer(QStringLiteral("Cole"), QStringLiteral("Cy"), 1));
        QVERIFY2(m_server->addCampaign(*fair, QStringLiteral("fair.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }
    void cleanup() { m_server.reset(); }

    void aLostServerIsSeenRefusedAndFoundAgain_data()
    {
        QTest::addColumn<bool>("killed");
        // A killed server's connection closes: seen as soon as the event loop runs, from the
        // socket, long before the heartbeat would give the server up.
        QTest::newRow("server killed") << true;
        // A server that answers nothing any more is given up by the heartbeat.
        QTest::newRow("server silent") << false;
    }
    void aLostServerIsSeenRefusedAndFoundAgain()
    {
        QFETCH(bool, killed);
        CampaignPtr ann = open();
        QVERIFY2(ann->getLastFileError() == FileErrorCode::NoError, qPrintable(ann->getLastNetworkError()));
        QSignalSpy lost(ann.get(), &Campaign::connectionLost);
        QSignalSpy restored(ann.get(), &Campaign::connectionRestored);
        const QStringList stored = KelvorTest::customerRows(*ann);
        QVERIFY(ann->isConnected() && ann->checkPermissions(TypeUser::Admin));

        const quint16 port = m_server->port();
        QVERIFY(killed ? m_server->kill() : m_server->pause());
        QTRY_VERIFY(!lost.isEmpty());
        // Who told the client: the socket, or the heartbeat's count of silent ticks.
        const QString silence = QStringLiteral("The campaign server has not answered for %1 seconds.")
                                    .arg(ConnectionKeeper::SilentTicks * ConnectionKeeper::TickMs / 1000);
        const QString reason = lost.first().first().toString();
        QVERIFY2(killed ? !reason.isEmpty() && reason != silence : reason == silence, qPrintable(reason));
        QVERIFY(!ann->isConnected());

        // Read-only: every command that changes something is refused, and so is a change.
        QVERIFY(!ann->checkPermissions(TypeUser::Admin));
        QVERIFY(ann->checkPermissions(TypeUser::Visitor));
        const quint64 refusedBefore = ann->getRefusedChanges();
        QVERIFY(!modify(*ann, m_baker, QStringLiteral("never sent")));
        QVERIFY(!ann->addCustomer(QStringLiteral("Drew"), QStringLiteral("Di"), 1));
        QCOMPARE(ann->getRefusedChanges(), refusedBefore + 2);
        QCOMPARE(ann->getUnsentChanges(), 2u);
        QVERIFY2(ann->getLastRefusal().contains(QStringLiteral("connection to the campaign server is lost")),
                 qPrintable(ann->getLastRefusal()));
        QCOMPARE(KelvorTest::customerRows(*ann), stored);

        // The server comes back; meanwhile another user changed a customer.
        if (killed)
            QVERIFY2(m_server->start(port), qPrintable(m_server->errorText()));
        else
            QVERIFY(m_server->resume());
        {
            CampaignPtr bob = open();
            QVERIFY2(bob->getLastFileError() == FileErrorCode::NoError, qPrintable(bob->getLastNetworkError()));
            QVERIFY(modify(*bob, m_baker, QStringLiteral("changed meanwhile")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), 40000);
        QVERIFY(ann->isConnected());
        QCOMPARE(restored.first().first().toInt(), 1);
        QCOMPARE(ann->getUnsentChanges(), 0u);
        QVERIFY(ann->checkPermissions(TypeUser::Admin));

        // Logged in again as the same person: a new change is stored.
        QVERIFY(modify(*ann, m_baker, QStringLiteral("after the return")));
        QVERIFY(ann->addCustomer(QStringLiteral("Drew"), QStringLiteral("Di"), 1));
        CampaignPtr check = open();
        QVERIFY2(check->getLastFileError() == FileErrorCode::NoError, qPrintable(check->getLastNetworkError()));
        QCOMPARE(KelvorTest::customerRows(*ann), KelvorTest::customerRows(*check));
        QVERIFY(KelvorTest::customerRows(*check).join(QLatin1Char('|')).contains(QStringLiteral("after the return")));
        QCOMPARE(lost.size(), 1);
    }

    // The server takes the change and answers nothing for a while: the client gives the wait
    // up and says it does not know, shows nothing as stored meanwhile, and once the server
    // answers again it asks, learns that the server applied the change after all, and shows it.
    void aChangeWithoutAnswerIsNeverShownAsStored()
    {
        CampaignPtr ann = open();
        QVERIFY2(ann->getLastFileError() == FileErrorCode::NoError, qPrintable(ann->getLastNetworkError()));
        QSignalSpy lost(ann.get(), &Campaign::connectionLost);
        QSignalSpy restored(ann.get(), &Campaign::connectionRestored);
        QVERIFY(m_server->pause());
        QVERIFY(!modify(*ann, m_baker, QStringLiteral("unanswered")));
        // The wait for the answer ended at its time limit.
        QVERIFY2(ann->getLastRefusal().contains(QStringLiteral("did not answer within %1 seconds")
                                                    .arg(NetworkCampaignClient::TIMEOUT / 1000)),
                 qPrintable(ann->getLastRefusal()));
        QVERIFY2(ann->getLastRefusal().contains(QStringLiteral("may have stored it")), qPrintable(ann->getLastRefusal()));
        QVERIFY(ann->lastRefusalInDoubt());
        QVERIFY(!ann->isConnected());
        QVERIFY(!KelvorTest::customerRows(*ann).join(QLatin1Char('|')).contains(QStringLiteral("unanswered")));
        QCOMPARE(ann->getChangesInDoubt(), 1u);
        QCOMPARE(ann->getUnsentChanges(), 0u);
        const quint64 change = ann->lastChangeInDoubt();
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(m_server->resume());
        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), 40000);
        QVERIFY(ann->settlementOf(change) && ann->settlementOf(change)->stored);
        QCOMPARE(ann->getChangesInDoubt(), 0u);
        QVERIFY(KelvorTest::customerRows(*ann).join(QLatin1Char('|')).contains(QStringLiteral("unanswered")));
        QCOMPARE(KelvorTest::customerRows(*open()), KelvorTest::customerRows(*ann));
    }

    void aChangeOverAnotherUsersChangeIsRefused()
    {
        CampaignPtr ann = open();
        CampaignPtr bob = open();
        QVERIFY(ann->getLastFileError() == FileErrorCode::NoError && bob->getLastFileError() == FileErrorCode::NoError);
        // Both windows load Baker.
        const quint64 annStart = ann->getRevision(ObjectType::Customer, m_baker);
        const quint64 bobStart = bob->getRevision(ObjectType::Customer, m_baker);
        QVERIFY(modify(*ann, m_baker, QStringLiteral("Ann's")));
        QVERIFY(ann->getRevision(ObjectType::Customer, m_baker) != annStart);

        // Bob's window started before Ann's change: refused, and Bob sees Ann's values.
        QVERIFY(!modify(*bob, m_baker, QStringLiteral("Bob's"), bobStart));
        QVERIFY(bob->lastRefusalWasConflict());
        QCOMPARE(bob->getLastRefusal(), SharingProtocol::errorText(VAQNetworkError::ObjectChanged));
        QCOMPARE(bob->getCustomer(m_baker, TypeID::ById)->getInformations(), QStringLiteral("Ann's"));
        QVERIFY(bob->getRevision(ObjectType::Customer, m_baker) != bobStart);

        // So is the removal Bob decided on before Ann's change.
        StorageWatch removal(*bob);
        removal.startedFrom(*bob->getCustomer(m_baker, TypeID::ById), bobStart);
        QVERIFY(!bob->removeCustomer(m_baker, TypeID::ById));
        QVERIFY(removal.changedMeanwhile());
        QVERIFY(bob->getCustomer(m_baker, TypeID::ById));

        // Having seen the stored values, Bob stores his over them.
        QVERIFY(modify(*bob, m_baker, QStringLiteral("Bob's"), bob->getRevision(ObjectType::Customer, m_baker)));
        QTRY_COMPARE(ann->getCustomer(m_baker, TypeID::ById)->getInformations(), QStringLiteral("Bob's"));
        // A change that names no revision of its own builds on the one received last.
        QVERIFY(modify(*ann, m_baker, QStringLiteral("Ann's again")));
        CampaignPtr check = open();
        QCOMPARE(KelvorTest::customerRows(*check), KelvorTest::customerRows(*ann));
        QTRY_COMPARE(KelvorTest::customerRows(*bob), KelvorTest::customerRows(*ann));
    }

    void anotherUsersChangeIsToldAfterTheWait()
    {
        CampaignPtr ann = open();
        CampaignPtr bob = open();
        QVERIFY(ann->getLastFileError() == FileErrorCode::NoError && bob->getLastFileError() == FileErrorCode::NoError);
        bool waiting = false;
        QList<bool> toldDuringWait;
        connect(ann.get(), &Campaign::objectAdded, this, [&](ObjectType p_type) {
            if (p_type == ObjectType::Customer)
                toldDuringWait << waiting;
        });
        QVERIFY(bob->addCustomer(QStringLiteral("Eddy"), QStringLiteral("Ed"), 1));
        // Ann's own change waits for its answer, reading Bob's addition on the way.
        waiting = true;
        QVERIFY(ann->addPaymentMode(QStringLiteral("Till")));
        waiting = false;
        QCOMPARE(ann->getNumberOfCustomers(), 3u);
        QTRY_COMPARE(toldDuringWait, QList<bool>{false});
    }
};

KELVOR_TEST(TestConnectionLoss)

} // namespace ConnectionLossTests
#include "tst_connectionloss.moc"
