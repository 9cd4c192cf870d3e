#pragma once
#include "support/loadedwait.h"

#include <QHostAddress>
#include <QMutex>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace KelvorTest {

/** A relay on a free port of 127.0.0.1 between real clients and a real campaign server,
 *  that loses bytes where the test says: it passes each connection on, byte for byte (TLS
 *  goes through as it is), to the target port, and at a chosen or random moment drops the
 *  bytes it holds and closes both sides of their connection at once, as a network that
 *  breaks does. Its sockets run in a thread of their own, since the program's client waits
 *  for its answers without an event loop. The controls are called from the test's thread.
 *
 *  Connections are numbered from 1 in the order they were accepted (connectionsAccepted()
 *  is the number of the last one); AnyConnection stands for the first on which a client
 *  sends bytes. One moment is armed at a time: arming again replaces one not yet used. */
class LossyRelay
{
public:
    enum class Direction { Upstream, Downstream };
    static constexpr int AnyConnection = 0;

    LossyRelay() = default;
    ~LossyRelay() { stop(); }
    LossyRelay(const LossyRelay &) = delete;
    LossyRelay &operator=(const LossyRelay &) = delete;

    /** Listens and passes every connection on to the target; false when it cannot listen. */
    bool start(const QString &p_targetHost, quint16 p_targetPort)
    {
        stop();
        {
            QMutexLocker lock(&m_lock);
            m_targetHost = p_targetHost;
            m_targetPort = p_targetPort;
        }
        m_thread = std::make_unique<QThread>();
        m_context = std::make_unique<QObject>();
        m_context->moveToThread(m_thread.get());
        m_thread->start();
        bool listening = false;
        inThread([this, &listening] {
            auto *listener = new QTcpServer(m_context.get());
            QObject::connect(listener, &QTcpServer::newConnection, m_context.get(), [this, listener] {
                while (QTcpSocket *client = listener->nextPendingConnection())
                    accept(client);
            });
            listening = listener->listen(QHostAddress::LocalHost);
            m_port = listening ? listener->serverPort() : 0;
        });
        if (!listening)
            stop();
        return listening;
    }

    /** 0 when not started. */
    quint16 port() const { return m_port; }

    /** The server started again on another port: the next connections go there. */
    void setTarget(quint16 p_port)
    {
        QMutexLocker lock(&m_lock);
        m_targetPort = p_port;
    }

    /** Closes every connection and stops listening. */
    void stop()
    {
        if (!m_thread)
            return;
        inThread([this] {
            cutAllHere();
            const QObjectList owned = m_context->children();
            qDeleteAll(owned);
        });
        m_thread->quit();
        m_thread->wait();
        m_context.reset();
        m_thread.reset();
        m_port = 0;
    }

    /** The next bytes a client sends (on p_connection) are not delivered: both sides of
     *  that connection close at once. The server never receives them. */
    void dropNextUpstream(int p_connection = AnyConnection) { arm(Direction::Upstream, p_connection); }
    /** The next bytes a client sends (on p_connection) go through; the server's first
     *  bytes after them on that connection, its answer, are not delivered: both sides
     *  close at once. */
    void dropNextDownstream(int p_connection = AnyConnection) { arm(Direction::Downstream, p_connection); }
    /** Waits, running the test's event loop, until a drop armed above happened; each
     *  drop is taken by one wait. */
    bool waitDropped(int p_ms = LoadedMachineWait)
    {
        return QTest::qWaitFor([this] { return m_armedDrops.tryAcquire(); }, p_ms);
    }

    /** Every live connection closes now, both sides. Not counted as drops. */
    void cutAll()
    {
        if (m_thread)
            inThread([this] { cutAllHere(); });
    }
    /** While on, a new connection is closed as soon as it is accepted, as when the
     *  network is down. */
    void setRefusing(bool p_refusing) { m_refusing = p_refusing; }

    /** Each chunk of bytes relayed in a direction is dropped, its connection closed, with
     *  that chance, drawn from a generator seeded with p_seed: a run can be repeated (with
     *  the same chance both ways, which chunk is lost does not depend on how the two
     *  directions interleave). Chances of 0 turn it off. */
    void setRandomDrops(quint32 p_seed, double p_upstreamChance, double p_downstreamChance)
    {
        QMutexLocker lock(&m_lock);
        m_random.seed(p_seed);
        m_chances = {p_upstreamChance, p_downstreamChance};
    }

    /** Drops so far, armed and random. */
    int drops() const { return drops(Direction::Upstream) + drops(Direction::Downstream); }
    int drops(Direction p_direction) const { return m_drops[index(p_direction)]; }
    /** Connections passed on so far (refused ones aside). */
    int connectionsAccepted() const { return m_accepted; }
    /** Connections closed at once while refusing. */
    int connectionsRefused() const { return m_refused; }
    /** Connections still open on the client's side or the server's. */
    int liveConnections() const { return m_live; }

private:
    /** The two sockets of a relayed connection. Lives in the relay's thread only. */
    struct Link
    {
        QTcpSocket *client = nullptr;
        QTcpSocket *server = nullptr;
        /** The client's bytes went through under dropNextDownstream: the server's next
         *  ones are dropped. */
        bool dropAnswer = false;
    };
    struct Armed
    {
        Direction direction;
        int connection;
    };

    static int index(Direction p_direction) { return p_direction == Direction::Upstream ? 0 : 1; }

    /** Runs p_work in the relay's thread and returns once it is done. */
    void inThread(std::function<void()> p_work)
    {
        QMetaObject::invokeMethod(m_context.get(), std::move(p_work), Qt::BlockingQueuedConnection);
    }

    void arm(Direction p_direction, int p_connection)
    {
        QMutexLocker lock(&m_lock);
        m_armed = Armed{p_direction, p_connection};
    }

    void accept(QTcpSocket *p_client)
    {
        if (m_refusing) {
            ++m_refused;
            p_client->abort();
            p_client->deleteLater();
            return;
        }
        const int number = ++m_accepted;
        ++m_live;
        auto *server = new QTcpSocket(m_context.get());
        m_links[number] = Link{p_client, server};
        p_client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject *context = m_context.get();
        QObject::connect(p_client, &QIODevice::readyRead, context, [this, number] { pass(number, Direction::Upstream); });
        QObject::connect(server, &QIODevice::readyRead, context, [this, number] { pass(number, Direction::Downstream); });
        // What the client sent meanwhile waits in its socket until the server's side is open.
        QObject::connect(server, &QAbstractSocket::connected, context, [this, number, server] {
            server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            pass(number, Direction::Upstream);
        });
        for (QTcpSocket *socket : {p_client, server}) {
            QObject::connect(socket, &QAbstractSocket::disconnected, context, [this, number] { closeGently(number); });
            QObject::connect(socket, &QAbstractSocket::errorOccurred, context, [this, number] { closeGently(number); });
        }
        QString host;
        quint16 port = 0;
        {
            QMutexLocker lock(&m_lock);
            host = m_targetHost;
            port = m_targetPort;
        }
        server->connectToHost(host, port);
    }

    /** Relays what arrived on one side, or drops it and cuts the connection. */
    void pass(int p_number, Direction p_direction)
    {
        const auto found = m_links.find(p_number);
        if (found == m_links.end())
            return;
        Link &link = found->second;
        const bool upstream = p_direction == Direction::Upstream;
        QTcpSocket *to = upstream ? link.server : link.client;
        if (to->state() != QAbstractSocket::ConnectedState)
            return;
        const QByteArray bytes = (upstream ? link.client : link.server)->readAll();
        if (bytes.isEmpty())
            return;
        if (dropsNow(p_number, link, p_direction)) {
            ++m_drops[index(p_direction)];
            cut(p_number);
            return;
        }
        to->write(bytes);
    }

    /** Whether this chunk is lost: an armed moment, or the random draw. */
    bool dropsNow(int p_number, Link &p_link, Direction p_direction)
    {
        QMutexLocker lock(&m_lock);
        if (p_direction == Direction::Downstream && p_link.dropAnswer) {
            m_armedDrops.release();
            return true;
        }
        if (p_direction == Direction::Upstream && m_armed
            && (m_armed->connection == AnyConnection || m_armed->connection == p_number)) {
            const Direction armed = m_armed->direction;
            m_armed.reset();
            if (armed == Direction::Upstream) {
                m_armedDrops.release();
                return true;
            }
            p_link.dropAnswer = true;
            return false;
        }
        const double chance = m_chances[index(p_direction)];
        return chance > 0 && m_random.generateDouble() < chance;
    }

    /** The connection's sockets, taken off the list before they close: their own signals
     *  of the close then find nothing to do. */
    std::optional<Link> take(int p_number)
    {
        const auto found = m_links.find(p_number);
        if (found == m_links.end())
            return std::nullopt;
        const Link link = found->second;
        m_links.erase(found);
        --m_live;
        return link;
    }

    /** Both sides close at once; what they held is lost. */
    void cut(int p_number)
    {
        const std::optional<Link> link = take(p_number);
        if (!link)
            return;
        for (QTcpSocket *socket : {link->client, link->server}) {
            socket->abort();
            socket->deleteLater();
        }
    }

    void cutAllHere()
    {
        while (!m_links.empty())
            cut(m_links.begin()->first);
    }

    /** One side closed or failed: what the other had sent still goes through, then it
     *  closes too. */
    void closeGently(int p_number)
    {
        pass(p_number, Direction::Upstream);
        pass(p_number, Direction::Downstream);
        const std::optional<Link> link = take(p_number);
        if (!link)
            return;
        for (QTcpSocket *socket : {link->client, link->server}) {
            QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
            if (socket->state() == QAbstractSocket::UnconnectedState)
                socket->deleteLater();
        }
    }

    std::unique_ptr<QThread> m_thread;
    /** Lives in the relay's thread and owns its listener and sockets. */
    std::unique_ptr<QObject> m_context;
    std::map<int, Link> m_links;

    mutable QMutex m_lock;
    QString m_targetHost;
    quint16 m_targetPort = 0;
    std::optional<Armed> m_armed;
    QRandomGenerator m_random;
    std::array<double, 2> m_chances{0, 0};

    QSemaphore m_armedDrops;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_refusing{false};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_refused{0};
    std::atomic<int> m_live{0};
    std::array<std::atomic<int>, 2> m_drops{};
};

} // namespace KelvorTest
