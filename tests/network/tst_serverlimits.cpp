#include "campaign/campaign.h"
#include "network/loginthrottle.h"
#include "network/networkcampaignclient.h"
#include "network/networkcampaignserver.h"
#include "network/sharingprotocol.h"
#include "support/campaignserver.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/rawsharingclient.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

namespace ServerLimitsTests {

using namespace KELVOR;
using KelvorTest::RawSharingClient;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Fair = QStringLiteral("Fair");
using CampaignPtr = std::unique_ptr<Campaign>;
using Answer = QPair<SharingCommand, qint32>;

QByteArray loginFrame(const QString &p_password)
{
    return SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
        p_out << Fair << QStringLiteral("ann") << p_password;
    });
}

/** A connection that opened the campaign and has not logged in. */
std::unique_ptr<RawSharingClient> stranger(quint16 p_port)
{
    auto raw = std::make_unique<RawSharingClient>();
    if (!raw->connectTo(p_port))
        return nullptr;
    const Answer opened = raw->ask(SharingProtocol::frame(SharingCommand::OpenCampaign, [](QDataStream &p_out) { p_out << Fair; }));
    return opened.first == SharingCommand::Done ? std::move(raw) : nullptr;
}

} // namespace

/** What 50 oversized frames and 200 silent connections may cost the server, in KiB: the
 *  frames are refused unread. Under AddressSanitizer every thread and block carries its
 *  bookkeeping besides (a stranger's thread more than a megabyte of it). */
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 StrangersMemoryKiB = 256 * 1024;
#else
constexpr qint64 StrangersMemoryKiB = 64 * 1024;
#endif

class TestServerLimits : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;

    CampaignPtr open() const
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, Fair, m_server->port(), QStringLiteral("ann"),
                                                          QStringLiteral("secret")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr fair = KelvorTest::peopleCampaign();
        QVERIFY(KelvorTest::addLoginUser(*fair, QStringLiteral("ann"), QStringLiteral("secret"), TypeUser::Admin));
        QVERIFY2(m_server->addCampaign(*fair, QStringLiteral("fair.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }

    void strangersCostLittleWhileAClientIsServed()
    {
        CampaignPtr client = open();
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        const qint64 memoryBefore = m_server->status(QStringLiteral("VmRSS"));
        const qint64 threadsBefore = m_server->status(QStringLiteral("Threads"));

        // 200 MB announced by each: the server takes no more than a login needs.
        std::vector<std::unique_ptr<RawSharingClient>> huge;
        for (int i = 0; i < 50; ++i) {
            huge.push_back(std::make_unique<RawSharingClient>());
            QVERIFY(huge.back()->connectTo(m_server->port()));
            huge.back()->send(KelvorTest::hex("ffff 0c800000 000000dc") + QByteArray(2 * 1024 * 1024, 'x'));
        }
        std::vector<std::unique_ptr<RawSharingClient>> silent;
        for (int i = 0; i < 200; ++i) {
            silent.push_back(std::make_unique<RawSharingClient>());
            QVERIFY(silent.back()->connectTo(m_server->port()));
        }
        const qint64 memory = m_server->status(QStringLiteral("VmRSS"));
        const qint64 threads = m_server->status(QStringLiteral("Threads"));

        // Meanwhile a client's change is served, and a client that comes now gets in.
        QVERIFY(client->addCustomer(QStringLiteral("Fresh"), QStringLiteral("Fay"), 1));
        CampaignPtr late = open();
        QVERIFY2(late->getLastFileError() == FileErrorCode::NoError, qPrintable(late->getLastNetworkError()));
        QCOMPARE(late->getNumberOfCustomers(), client->getNumberOfCustomers());
        for (const auto &connection : huge)
            QVERIFY(connection->waitForDisconnected(KelvorTest::LoadedMachineWait));

        qInfo("50 oversized frames and 200 silent connections: server memory %+lld KiB (%lld KiB), threads %lld -> %lld",
              memory - memoryBefore, memory, threadsBefore, threads);
        QVERIFY(memoryBefore > 0 && threadsBefore > 0);
        QVERIFY2(memory - memoryBefore < StrangersMemoryKiB, "the strangers cost more than the bound");
        QVERIFY2(threads - threadsBefore <= NetworkCampaignServer::MaxStrangers + 16, "a thread per stranger");
        // Those that never log in are gone after the ten seconds every stranger has (and long
        // before twice as long again, however busy the machine).
        QDeadlineTimer deadline(SharingProtocol::Timeout * 3);
        for (const auto &connection : silent)
            QVERIFY(connection->waitForDisconnected(int(qMax<qint64>(deadline.remainingTime(), 1))));
    }

    // Runs last: the address's failures slow every later login from it.
    void loginGuessesAreSlowedDown()
    {
        const Answer refused{SharingCommand::Error, qint32(VAQNetworkError::LoginRequired)};
        std::unique_ptr<RawSharingClient> guesser = stranger(m_server->port());
        QVERIFY(guesser);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 4; ++i)
            guesser->send(loginFrame(QStringLiteral("guess %1").arg(i)));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(RawSharingClient::answerOf(guesser->next(20000)), refused);
        const qint64 oneConnection = clock.elapsed();
        qint64 waits = 0;
        for (int failures = 1; failures < 4; ++failures)
            waits += LoginThrottle::delayAfter(failures);
        QVERIFY2(oneConnection >= waits - 50, qPrintable(QString::number(oneConnection)));

        // Another connection from the same address waits its turn as well, counted from
        // the last failure.
        std::unique_ptr<RawSharingClient> another = stranger(m_server->port());
        QVERIFY(another);
        QCOMPARE(another->ask(loginFrame(QStringLiteral("guess 4"))), refused);
        const qint64 fromTheAddress = clock.elapsed() - oneConnection;
        QVERIFY2(fromTheAddress >= LoginThrottle::delayAfter(4 - LoginThrottle::FreeFailures) - 50,
                 qPrintable(QString::number(fromTheAddress)));
        // The right password still gets in, in its turn.
        QCOMPARE(another->ask(loginFrame(QStringLiteral("secret"))).first, SharingCommand::Done);
        qInfo("4 failed logins on one connection took %lld ms; the next from the address came %lld ms later",
              oneConnection, fromTheAddress);
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestServerLimits)

} // namespace ServerLimitsTests
#include "tst_serverlimits.moc"
