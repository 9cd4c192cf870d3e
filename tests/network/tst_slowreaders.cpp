#include "campaign/campaign.h"
#include "network/framereader.h"
#include "network/networkcampaignclient.h"
#include "network/sharingprotocol.h"
#include "support/campaignserver.h"
#include "support/stallcampaign.h"
#include "support/testregistry.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <map>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace SlowReadersTests {

using namespace KELVOR;

const QString Host = QStringLiteral("127.0.0.1");
const QString Heavy = QStringLiteral("Heavy");
using CampaignPtr = std::unique_ptr<Campaign>;

/** Short for a test, long beside what a slow reader's system lets the server see of it. */
constexpr int Stall = 6000;
/** Suppliers whose informations weigh 1 MB each: the whole campaign (some 12 MB) outweighs
 *  what the system holds for a connection on both sides. */
constexpr int HeavySuppliers = 12;
/** A reader's link: its system takes a few KB, in small segments. */
constexpr int ReceiveBytes = 2048;
constexpr int SegmentBytes = 536;
constexpr int TickMs = 100;
constexpr qint64 KB = 1024;

/** A stretch of a reader's life: p_ms at p_rate bytes a second (0: it takes nothing). */
struct Stretch
{
    int ms;
    qint64 rate;
};
using Plan = QList<Stretch>;

/** A login behind a link of its own, that asks for the whole campaign, then takes the
 *  server's bytes as its plan says and, after the plan, as fast as they come. The link is
 *  the peer the server sees: a socket with a small receive buffer and small segments, read
 *  at the plan's rate; its other end feeds the login's TLS socket, which reads all it gets.
 *  (A TLS socket read slowly takes whole records of 16 KB from its system at once.) */
class Reader
{
public:
    explicit Reader(const Plan &p_plan) : m_plan(p_plan) {}
    ~Reader()
    {
        if (m_server >= 0)
            ::close(m_server);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    bool start(quint16 p_port)
    {
        m_server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(p_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_server < 0 || ::setsockopt(m_server, SOL_SOCKET, SO_RCVBUF, &ReceiveBytes, sizeof(int)) != 0
            || ::setsockopt(m_server, IPPROTO_TCP, TCP_MAXSEG, &SegmentBytes, sizeof(int)) != 0
            || ::connect(m_server, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
            || ::fcntl(m_server, F_SETFL, O_NONBLOCK) != 0 || !m_link.listen(QHostAddress::LocalHost))
            return false;
        QObject::connect(&m_tls, &QSslSocket::sslErrors, &m_tls,
                         [this](const QList<QSslError> &p_errors) { m_tls.ignoreSslErrors(p_errors); });
        QObject::connect(&m_tls, &QSslSocket::readyRead, &m_tls, [this] { m_frames.append(m_tls.readAll()); });
        m_tls.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_link.serverPort());
        if (!QTest::qWaitFor([this] { return m_link.hasPendingConnections(); }, KelvorTest::LoadedMachineWait))
            return false;
        m_near = m_link.nextPendingConnection();
        QObject::connect(m_near, &QTcpSocket::readyRead, m_near, [this] { pass(); });
        m_notifier = std::make_unique<QSocketNotifier>(m_server, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { pass(); });
        const auto named = [](SharingCommand p_command) {
            return SharingProtocol::frame(p_command, [](QDataStream &p_out) { p_out << Heavy; });
        };
        const auto login = SharingProtocol::frame(SharingCommand::Login, [](QDataStream &p_out) {
            p_out << Heavy << QStringLiteral("ann") << QStringLiteral("secret");
        });
        if (!QTest::qWaitFor([this] { return m_tls.isEncrypted(); }, KelvorTest::LoadedMachineWait)
            || ask(named(SharingCommand::OpenCampaign)) != SharingCommand::Done
            || ask(login) != SharingCommand::Done)
            return false;
        m_tls.write(named(SharingCommand::SendCampaign));
        m_clock.start();
        m_rated = true;
        return true;
    }

    /** Takes what its plan allows by now; notes the whole campaign, or the end of the
     *  connection. */
    void tick()
    {
        if (isDone())
            return;
        tcp_info info{};
        socklen_t length = sizeof(info);
        if (m_ended || ::getsockopt(m_server, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
            || info.tcpi_state != TCP_ESTABLISHED) {
            m_closedAt = m_clock.elapsed();
            return;
        }
        pass();
        QByteArray body;
        if (m_frames.next(body) == FrameReader::Result::Frame) {
            QDataStream in(body);
            m_whole = SharingProtocol::readCommand(in) == SharingCommand::WholeCampaign;
        }
    }

    bool isDone() const { return m_whole || m_closedAt >= 0; }
    bool isWhole() const { return m_whole; }
    bool isClosed() const { return m_closedAt >= 0; }
    /** Milliseconds from the last byte it took to the end of its connection. */
    qint64 closedAfterLastTaken() const { return m_closedAt - m_lastTaken; }
    qint64 bytesTaken() const { return m_taken; }

private:
    /** The bytes the plan lets the link take by now. */
    qint64 allowed() const
    {
        if (!m_rated)
            return std::numeric_limits<qint64>::max();
        const qint64 now = m_clock.elapsed();
        qint64 from = 0;
        qint64 planned = 0;
        for (const Stretch &stretch : m_plan) {
            if (now < from + stretch.ms)
                return planned + stretch.rate * (now - from) / 1000;
            planned += stretch.rate * stretch.ms / 1000;
            from += stretch.ms;
        }
        return std::numeric_limits<qint64>::max();
    }

    /** Passes the login's requests on, and as much of the server's bytes as allowed. */
    void pass()
    {
        const QByteArray up = m_near->readAll();
        for (qsizetype sent = 0; sent < up.size();) {
            const ssize_t written = ::send(m_server, up.constData() + sent, size_t(up.size() - sent), MSG_NOSIGNAL);
            if (written <= 0)
                break;
            sent += written;
        }
        char buffer[64 * 1024];
        for (;;) {
            const qint64 budget = std::min<qint64>(allowed() - m_taken, sizeof(buffer));
            if (budget <= 0)
                break;
            const ssize_t got = ::recv(m_server, buffer, size_t(budget), 0);
            // The server ended the connection, or reset it.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                m_ended = true;
            if (got <= 0)
                break;
            m_taken += got;
            m_lastTaken = m_clock.isValid() ? m_clock.elapsed() : 0;
            m_near->write(buffer, got);
        }
        // Woken again by the next tick while the plan allows nothing.
        m_notifier->setEnabled(!m_ended && allowed() > m_taken);
    }

    SharingCommand ask(const QByteArray &p_frame)
    {
        m_tls.write(p_frame);
        QByteArray body;
        if (!QTest::qWaitFor([&] { return m_frames.next(body) == FrameReader::Result::Frame; },
                             KelvorTest::LoadedMachineWait))
            return SharingCommand(0);
        QDataStream in(body);
        return SharingProtocol::readCommand(in);
    }

    const Plan m_plan;
    int m_server = -1;
    QTcpServer m_link;
    QTcpSocket *m_near = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QSslSocket m_tls;
    FrameReader m_frames;
    QElapsedTimer m_clock;
    bool m_rated = false;
    qint64 m_taken = 0;
    qint64 m_lastTaken = 0;
    qint64 m_closedAt = -1;
    bool m_ended = false;
    bool m_whole = false;
};

/** Takes nothing beyond what its system does. */
constexpr qint64 Forever = 3600 * 1000;
/** The slow stretch of the readers served: well beyond the stall time. */
constexpr int Slow = 2 * Stall;

/** A connection is judged by what its peer takes: readers at any steady rate, or in bursts
 *  with pauses shorter than the stall time, are served the whole campaign, however slow;
 *  one that takes nothing for the stall time is closed then, and not before; the other
 *  clients are served meanwhile. The readers of the table run at the same time. */
class TestSlowReaders : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    std::map<QString, std::unique_ptr<Reader>> m_readers;
    /** What a client that reads as the program does got done while the readers ran. */
    bool m_clerkServed = false;
    int m_unfinishedWhenClerkDone = 0;
    qsizetype m_outputFrom = 0;

    static QList<std::pair<QString, Plan>> plans()
    {
        const Stretch pause{Stall / 2, 0};
        const Stretch burst{1000, 256 * KB};
        return {
            {QStringLiteral("never"), {{int(Forever), 0}}},
            {QStringLiteral("1 KB/s"), {{Slow, 1 * KB}}},
            {QStringLiteral("10 KB/s"), {{Slow, 10 * KB}}},
            {QStringLiteral("100 KB/s"), {{Slow, 100 * KB}}},
            {QStringLiteral("bursts, pauses shorter than the stall time"), {burst, pause, burst, pause, burst, pause}},
            {QStringLiteral("a burst, then a pause longer than the stall time"), {burst, {3 * Stall, 0}}},
        };
    }

    /** Starts every reader, and a clerk who changes the campaign meanwhile; returns once
     *  every reader was served whole or closed. */
    void runReaders()
    {
        for (const auto &[name, plan] : plans()) {
            auto reader = std::make_unique<Reader>(plan);
            QVERIFY2(reader->start(m_server->port()), qPrintable(name));
            m_readers[name] = std::move(reader);
        }
        QTimer ticks;
        ticks.setInterval(TickMs);
        QObject::connect(&ticks, &QTimer::timeout, &ticks, [this] {
            for (const auto &[name, reader] : m_readers)
                reader->tick();
        });
        ticks.start();

        // A client that reads as the program does opens the campaign and changes it.
        CampaignPtr clerk(Campaign::openCampaign_Network(Host, Heavy, m_server->port(), QStringLiteral("ann"),
                                                         QStringLiteral("secret")));
        QVERIFY2(clerk->getLastFileError() == FileErrorCode::NoError, qPrintable(clerk->getLastNetworkError()));
        QVERIFY(clerk->addCustomer(QStringLiteral("Served"), QStringLiteral("Meanwhile"), 1));
        m_clerkServed = true;
        for (const auto &[name, reader] : m_readers)
            m_unfinishedWhenClerkDone += reader->isDone() ? 0 : 1;

        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(m_readers.begin(), m_readers.end(),
                                             [](const auto &p_reader) { return p_reader.second->isDone(); }),
                                 KelvorTest::LoadedMachineWait * 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr heavy = KelvorTest::heavyStallCampaign(Heavy, HeavySuppliers);
        QVERIFY(heavy);
        QVERIFY2(m_server->addCampaign(*heavy, QStringLiteral("heavy.kvl")), qPrintable(m_server->errorText()));
        m_server->setStallTimeout(Stall);
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
        m_outputFrom = m_server->output().size();
        runReaders();
    }

    void readersAreJudgedByWhatTheyTake_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("served");
        for (const auto &[name, plan] : plans()) {
            const bool served = std::all_of(plan.begin(), plan.end(), [](const Stretch &p_stretch) {
                return p_stretch.rate > 0 || p_stretch.ms < Stall;
            });
            QTest::newRow(qPrintable(name)) << name << served;
        }
    }
    void readersAreJudgedByWhatTheyTake()
    {
        QFETCH(QString, reader);
        QFETCH(bool, served);
        const Reader &read = *m_readers.at(reader);
        qInfo("%s: %lld bytes taken, %s", qPrintable(reader), read.bytesTaken(),
              read.isWhole() ? "served whole"
                             : qPrintable(QStringLiteral("closed %1 ms after it last took bytes").arg(read.closedAfterLastTaken())));
        if (served) {
            QVERIFY2(read.isWhole(), "closed before the whole campaign reached it");
            return;
        }
        QVERIFY2(read.isClosed() && !read.isWhole(), "served, though it took nothing for the stall time");
        QVERIFY2(read.closedAfterLastTaken() >= Stall, qPrintable(QString::number(read.closedAfterLastTaken())));
    }

    void closedOnlyForTakingNothing()
    {
        const qsizetype closedLines = QString::fromLocal8Bit(m_server->output().mid(m_outputFrom))
                                          .count(QStringLiteral("A connection took no bytes for %1 ms").arg(Stall));
        const auto closed = std::count_if(m_readers.begin(), m_readers.end(),
                                          [](const auto &p_reader) { return p_reader.second->isClosed(); });
        QCOMPARE(closedLines, qsizetype(closed));
        // The clerk was served while slow readers still read.
        QVERIFY(m_clerkServed);
        QVERIFY(m_unfinishedWhenClerkDone > 0);
    }

    void cleanupTestCase()
    {
        m_readers.clear();
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestSlowReaders)

} // namespace SlowReadersTests
#include "tst_slowreaders.moc"
