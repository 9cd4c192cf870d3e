#include "campaign/campaign.h"
#include "network/networkcampaignclient.h"
#include "network/sharingprotocol.h"
#include "people/supplier.h"
#include "support/campaignserver.h"
#include "support/rawsharingclient.h"
#include "support/stallcampaign.h"
#include "support/testregistry.h"

#include <QTest>

namespace StalledConnectionsTests {

using namespace KELVOR;
using KelvorTest::RawSharingClient;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Heavy = QStringLiteral("Heavy");
using CampaignPtr = std::unique_ptr<Campaign>;

/** Suppliers whose informations weigh 1 MB each: the whole campaign outweighs what the
 *  sockets of a connection hold on the way (its frame is some 12 MB). */
constexpr int HeavySuppliers = 12;

/** What a peer that reads nothing lets into its process: its socket takes no more. */
constexpr qint64 UnreadBytes = 16 * 1024;

QByteArray named(SharingCommand p_command)
{
    return SharingProtocol::frame(p_command, [](QDataStream &p_out) { p_out << Heavy; });
}

} // namespace

/** Connections that take nothing the server sends them: a login that asked for the whole
 *  campaign and never reads is closed once it took no bytes for the server's stall timeout,
 *  or at once when what waits for it alone passes its bound; meanwhile the other clients
 *  change the campaign as always. */
class TestStalledConnections : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;

    CampaignPtr open() const
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, Heavy, m_server->port(), QStringLiteral("ann"),
                                                          QStringLiteral("secret")));
    }
    /** A login that asks for the whole campaign and then reads nothing more. */
    std::unique_ptr<RawSharingClient> neverReading() const
    {
        auto raw = std::make_unique<RawSharingClient>();
        if (!raw->connectTo(m_server->port()))
            return nullptr;
        const auto login = SharingProtocol::frame(SharingCommand::Login, [](QDataStream &p_out) {
            p_out << Heavy << QStringLiteral("ann") << QStringLiteral("secret");
        });
        if (raw->ask(named(SharingCommand::OpenCampaign)).first != SharingCommand::Done
            || raw->ask(login).first != SharingCommand::Done)
            return nullptr;
        raw->socket().setReadBufferSize(UnreadBytes);
        raw->socket().setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, int(UnreadBytes));
        raw->send(named(SharingCommand::SendCampaign));
        return raw;
    }
    /** The server's lines since p_from that tell a connection closed for that reason. */
    int closedFor(const QString &p_reason, qsizetype p_from) const
    {
        return int(QString::fromLocal8Bit(m_server->output().mid(p_from)).count(p_reason));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr heavy = KelvorTest::heavyStallCampaign(Heavy, HeavySuppliers);
        QVERIFY(heavy);
        QVERIFY2(m_server->addCampaign(*heavy, QStringLiteral("heavy.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }

    void loginsThatNeverReadAreClosed_data()
    {
        QTest::addColumn<int>("stallTimeout"); // ms
        QTest::addColumn<int>("logins");
        QTest::addColumn<int>("heavyChanges"); // of a supplier's informations, 1 MB each
        QTest::addColumn<QString>("reason");
        // Short for a test, long enough for a client that reads to take bytes even on a
        // machine kept busy: the clock runs only while its system buffers are full.
        QTest::newRow("closed once they took no bytes for the stall timeout")
            << 5000 << 6 << 0 << QStringLiteral("took no bytes");
        // The stall timeout far beyond the test: only the bound closes it.
        QTest::newRow("closed once what waits for them alone passed the bound")
            << 3600 * 1000 << 2 << 6 << QStringLiteral("bytes unread");
    }
    void loginsThatNeverReadAreClosed()
    {
        QFETCH(int, stallTimeout);
        QFETCH(int, logins);
        QFETCH(int, heavyChanges);
        QFETCH(QString, reason);
        QCOMPARE(m_server->stop(), 0);
        m_server->setStallTimeout(stallTimeout);
        QVERIFY2(m_server->start(m_server->port()), qPrintable(m_server->errorOutput()));
        const qsizetype from = m_server->output().size();

        // A client that loaded the campaign before; it reads what it is sent.
        CampaignPtr clerk = open();
        QVERIFY2(clerk->getLastFileError() == FileErrorCode::NoError, qPrintable(clerk->getLastNetworkError()));
        std::vector<std::unique_ptr<RawSharingClient>> stalled;
        for (int l = 0; l < logins; ++l) {
            stalled.push_back(neverReading());
            QVERIFY(stalled.back());
        }
        // The clerk's changes are stored and told meanwhile.
        static int round = 0;
        ++round;
        for (int c = 0; c < 3; ++c)
            QVERIFY(clerk->addCustomer(QStringLiteral("Round %1").arg(round), QStringLiteral("Client %1").arg(c), 1));
        for (int h = 0; h < heavyChanges; ++h) {
            Supplier *supplier = clerk->getSupplier(0);
            QVERIFY(supplier);
            supplier->setInformations(QString(512 * 1024, QLatin1Char('a' + h)));
            supplier->save(); // sent; what the server stored is read at the end
        }
        QTRY_COMPARE(closedFor(reason, from), logins);
        for (const auto &raw : stalled) {
            // Read now, what reaches the peer ends with the connection.
            raw->socket().setReadBufferSize(0);
            QTRY_COMPARE(raw->socket().state(), QAbstractSocket::UnconnectedState);
        }
        QVERIFY(clerk->isConnected());
        QVERIFY(clerk->addCustomer(QStringLiteral("Round %1").arg(round), QStringLiteral("After"), 1));

        CampaignPtr fresh = open();
        QVERIFY2(fresh->getLastFileError() == FileErrorCode::NoError, qPrintable(fresh->getLastNetworkError()));
        QCOMPARE(fresh->getNumberOfCustomers(), clerk->getNumberOfCustomers());
        QCOMPARE(fresh->getSupplier(0)->getInformations(), clerk->getSupplier(0)->getInformations());
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestStalledConnections)

} // namespace StalledConnectionsTests
#include "tst_stalledconnections.moc"
