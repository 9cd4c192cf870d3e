#include "campaign/campaign.h"
#include "campaign/location.h"
#include "network/networkcampaignclient.h"
#include "people/supplier.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/lossyrelay.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace LossyRelayTests {

using namespace KELVOR;
using KelvorTest::LossyRelay;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
using CampaignPtr = std::unique_ptr<Campaign>;
/** Long enough for several attempts to connect again, each after a longer delay. */
constexpr int ReconnectWait = 5 * KelvorTest::LoadedMachineWait;

CampaignPtr open(quint16 p_port)
{
    return CampaignPtr(Campaign::openCampaign_Network(Host, QStringLiteral("Fair"), p_port, QString(), QString()));
}

QStringList supplierNames(const Campaign &p_campaign)
{
    QStringList names;
    for (unsigned int i = 0; i < p_campaign.getNumberOfSuppliers(); ++i)
        names << p_campaign.getSupplier(i)->getName();
    return names;
}

enum class Moment { None, BeforeTheServer, AfterTheServer };

} // namespace

/** The relay of the tests between a real client and a real server: it passes the bytes
 *  both ways, and loses them where the test says, before the server receives a change or
 *  after it applied it; what the server holds is read by a client that connects to it
 *  directly. */
class TestLossyRelay : public QObject
{
    Q_OBJECT

    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    std::unique_ptr<LossyRelay> m_relay;

    /** What the server holds, as a new client connected to it directly reads it. */
    QStringList storedSuppliers()
    {
        CampaignPtr direct = open(m_server->port());
        if (direct->getLastFileError() != FileErrorCode::NoError)
            return {QStringLiteral("(not opened: %1)").arg(direct->getLastNetworkError())};
        return supplierNames(*direct);
    }

    CampaignPtr openThroughRelay()
    {
        return open(m_relay->port());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr fair = KelvorTest::fileCampaign(QStringLiteral("Fair"));
        QVERIFY2(m_server->addCampaign(*fair, QStringLiteral("fair.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }
    void init()
    {
        m_relay = std::make_unique<LossyRelay>();
        QVERIFY(m_relay->start(Host, m_server->port()));
    }
    void cleanup() { m_relay.reset(); }

    void aChosenMomentDecidesWhatTheServerHolds_data()
    {
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<bool>("stored");
        QTest::newRow("bytes pass both ways") << Moment::None << true;
        QTest::newRow("lost before the server receives the change") << Moment::BeforeTheServer << false;
        // The fault of a change whose answer is lost: the server holds what the client was
        // never told of.
        QTest::newRow("lost after the server applied the change") << Moment::AfterTheServer << true;
    }
    void aChosenMomentDecidesWhatTheServerHolds()
    {
        QFETCH(Moment, moment);
        QFETCH(bool, stored);
        const QString name = QStringLiteral("Mills %1").arg(QTest::currentDataTag());
        CampaignPtr ann = openThroughRelay();
        QVERIFY2(ann->getLastFileError() == FileErrorCode::NoError, qPrintable(ann->getLastNetworkError()));
        const QStringList before = storedSuppliers();

        if (moment == Moment::BeforeTheServer)
            m_relay->dropNextUpstream();
        else if (moment == Moment::AfterTheServer)
            m_relay->dropNextDownstream();
        const bool confirmed = ann->addSupplier(name, Location()) != nullptr;
        QCOMPARE(confirmed, moment == Moment::None);
        if (moment != Moment::None) {
            QVERIFY(m_relay->waitDropped());
            QCOMPARE(m_relay->drops(), 1);
            QCOMPARE(m_relay->drops(moment == Moment::BeforeTheServer ? LossyRelay::Direction::Upstream
                                                                      : LossyRelay::Direction::Downstream),
                     1);
        }
        QCOMPARE(m_relay->drops() == 0, moment == Moment::None);

        const QStringList after = stored ? before + QStringList{name} : before;
        QCOMPARE(storedSuppliers(), after);
        // The relay takes the client's next connection as the first.
        QTRY_VERIFY_WITH_TIMEOUT(ann->isConnected(), ReconnectWait);
        QCOMPARE(supplierNames(*ann), after);
        if (moment == Moment::None)
            QCOMPARE(m_relay->connectionsAccepted(), 1);
        else
            QVERIFY(m_relay->connectionsAccepted() >= 2);
    }

    void aDropForOneConnectionSparesTheOthers()
    {
        CampaignPtr first = openThroughRelay();
        CampaignPtr second = openThroughRelay();
        QVERIFY(first->getLastFileError() == FileErrorCode::NoError);
        QVERIFY(second->getLastFileError() == FileErrorCode::NoError);
        QCOMPARE(m_relay->connectionsAccepted(), 2);
        const QStringList before = storedSuppliers();

        m_relay->dropNextUpstream(2);
        QVERIFY(first->addSupplier(QStringLiteral("Spared"), Location()));
        QVERIFY(!second->addSupplier(QStringLiteral("Lost"), Location()));
        QVERIFY(m_relay->waitDropped());
        QCOMPARE(storedSuppliers(), before + QStringList{QStringLiteral("Spared")});
        QVERIFY(first->isConnected());
    }

    void aClientFindsTheServerAgainThroughTheRelay_data()
    {
        QTest::addColumn<QString>("loss");
        QTest::newRow("every connection cut") << QStringLiteral("cut");
        QTest::newRow("network down for a while") << QStringLiteral("down");
        QTest::newRow("server restarted on another port") << QStringLiteral("moved");
    }
    void aClientFindsTheServerAgainThroughTheRelay()
    {
        QFETCH(QString, loss);
        CampaignPtr ann = openThroughRelay();
        QVERIFY2(ann->getLastFileError() == FileErrorCode::NoError, qPrintable(ann->getLastNetworkError()));
        QSignalSpy lost(ann.get(), &Campaign::connectionLost);
        QSignalSpy restored(ann.get(), &Campaign::connectionRestored);

        if (loss == QLatin1String("cut")) {
            m_relay->cutAll();
        } else if (loss == QLatin1String("down")) {
            m_relay->setRefusing(true);
            m_relay->cutAll();
            // The client's attempts to connect again fail while the network is down.
            QTRY_VERIFY_WITH_TIMEOUT(m_relay->connectionsRefused() >= 2, ReconnectWait);
            QVERIFY(!ann->isConnected());
            QVERIFY(restored.isEmpty());
            m_relay->setRefusing(false);
        } else {
            const quint16 before = m_server->port();
            QCOMPARE(m_server->stop(), 0);
            QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
            QVERIFY(m_server->port() != before);
            m_relay->setTarget(m_server->port());
        }
        QTRY_COMPARE(lost.size(), 1);
        QCOMPARE(m_relay->drops(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
        QVERIFY(ann->isConnected());

        const QString name = QStringLiteral("Found %1").arg(QTest::currentDataTag());
        QVERIFY(ann->addSupplier(name, Location()));
        QVERIFY(storedSuppliers().contains(name));
        QCOMPARE(m_relay->liveConnections(), 1);
    }

    // Random moments, over many changes: every change the client was told of is stored,
    // the client holds what the server holds once it is back, and every connection ends.
    void randomDropsLoseNoConfirmedChange()
    {
        CampaignPtr ann = openThroughRelay();
        QVERIFY2(ann->getLastFileError() == FileErrorCode::NoError, qPrintable(ann->getLastNetworkError()));
        // The same chance both ways: which chunk is lost depends on the seed alone, not
        // on how the chunks of the two directions interleave.
        m_relay->setRandomDrops(109, 0.03, 0.03);
        QStringList confirmed;
        for (int k = 0; k < 50; ++k) {
            QTRY_VERIFY_WITH_TIMEOUT(ann->isConnected(), ReconnectWait);
            const QString name = QStringLiteral("Random %1").arg(k);
            if (ann->addSupplier(name, Location()))
                confirmed << name;
        }
        m_relay->setRandomDrops(0, 0, 0);
        QVERIFY(m_relay->drops() > 0);

        QTRY_VERIFY_WITH_TIMEOUT(ann->isConnected(), ReconnectWait);
        const QStringList stored = storedSuppliers();
        for (const QString &name : std::as_const(confirmed))
            QVERIFY2(stored.contains(name), qPrintable(name));
        QCOMPARE(supplierNames(*ann), stored);

        ann.reset();
        QTRY_COMPARE(m_relay->liveConnections(), 0);
        QVERIFY(m_server->isRunning());
    }
};

KELVOR_TEST(TestLossyRelay)

} // namespace LossyRelayTests
#include "tst_lossyrelay.moc"
