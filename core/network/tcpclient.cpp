#include "network/tcpclient.h"

#include "campaign/campaign.h"
#include "campaign/logging.h"
#include "network/changerequest.h"
#include "network/framereader.h"
#include "network/networkcampaignserver.h"
#include "network/peerprogress.h"
#include "network/piecedwriter.h"
#include "network/serverconsole.h"
#include "network/sharedcampaign.h"

#include <QFileInfo>
#include <QSslSocket>
#include <algorithm>
#include <limits>
#include <openssl/crypto.h>

namespace KELVOR {

TcpClient::TcpClient(qintptr p_socketDescriptor, const QString &p_peerAddress, const QSslConfiguration &p_tls,
                     NetworkCampaignServer *p_server, const Limits &p_limits)
    : QThread(nullptr), m_server(p_server), m_socketDescriptor(p_socketDescriptor), m_peerAddress(p_peerAddress),
      m_tls(p_tls), m_limits(p_limits)
{
    m_age.start();
    connect(this, &TcpClient::frameArrived, this, &TcpClient::dataReceived);
    connect(this, &TcpClient::messagesHanded, this, &TcpClient::handed);
    m_resumeTimer.setSingleShot(true);
    connect(&m_resumeTimer, &QTimer::timeout, this, &TcpClient::resume);
}

TcpClient::~TcpClient() = default;

void TcpClient::run()
{
    serveSocket();
    // The library's state of this thread goes now, while the server waits for the thread,
    // rather than in the thread's exit, which may meet the process's own end.
    OPENSSL_thread_stop();
}

void TcpClient::serveSocket()
{
    // Traces of every connection and frame: a busy server would drown its console in them.
    qCDebug(lcNetwork) << "Run called";
    QSslSocket socket;
    if (!socket.setSocketDescriptor(m_socketDescriptor)) {
        Q_EMIT error(socket.error());
        Q_EMIT disconnected();
        return;
    }
    socket.setSslConfiguration(m_tls);
    // Answers and forwarded changes are small frames that must leave at once.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    FrameReader reader;
    connect(&socket, &QSslSocket::readyRead, &socket, [&] {
        reader.append(socket.readAll());
        QByteArray body;
        for (;;) {
            reader.setLimit(m_frameLimit.load());
            switch (reader.next(body)) {
            case FrameReader::Result::Frame:
                Q_EMIT frameArrived(body);
                break;
            case FrameReader::Result::Oversized:
                // The rest of the connection can no longer be cut into frames.
                serverConsole(QStringLiteral("Oversized frame: connection closed"));
                socket.abort();
                Q_EMIT disconnected();
                return;
            case FrameReader::Result::Incomplete:
                return;
            }
        }
    });
    // What the server sends goes in pieces, each once the socket sent most of the last.
    PiecedWriter writer(socket);
    const auto closeFor = [&](const QString &p_why) {
        serverConsole(p_why);
        PeerProgress::resetOnClose(socket.socketDescriptor());
        socket.abort();
        Q_EMIT disconnected();
    };
    // A peer that takes nothing holds what waits for it, and a thread, until it is closed.
    // It is judged by what it takes, which the system's buffers would hide for minutes.
    PeerProgress progress(socket, m_limits.stallTimeout);
    QTimer stall;
    stall.setInterval(progress.checkInterval());
    connect(&stall, &QTimer::timeout, &socket, [&] {
        if (progress.stalled(!writer.isIdle())) {
            stall.stop();
            closeFor(QStringLiteral("A connection took no bytes for %1 ms: connection closed").arg(m_limits.stallTimeout));
        } else if (!progress.waiting(!writer.isIdle())) {
            stall.stop();
        }
    });
    quint64 handedMessages = 0;
    const auto pump = [&] {
        writer.pump();
        if (writer.messagesHanded() != handedMessages) {
            handedMessages = writer.messagesHanded();
            Q_EMIT messagesHanded(handedMessages, writer.lastMessageBytes(), writer.lastMessagePieces());
        }
        if (!writer.isIdle() && !stall.isActive()) {
            progress.restart();
            stall.start();
        }
    };
    connect(&socket, &QSslSocket::bytesWritten, &socket, [&] { pump(); });
    connect(&socket, &QSslSocket::encryptedBytesWritten, &socket, [&](qint64 p_bytes) {
        progress.systemTook(p_bytes);
        pump();
    });
    connect(this, &TcpClient::sendRequested, &socket, [&](const QByteArray &p_bytes, bool p_shared) {
        if (socket.state() != QAbstractSocket::ConnectedState)
            return;
        writer.append(p_bytes, p_shared);
        if (writer.ownBytes() > MaxQueuedBytes) {
            closeFor(QStringLiteral("A connection left more than %1 bytes unread: connection closed").arg(MaxQueuedBytes));
            return;
        }
        pump();
    });
    connect(this, &TcpClient::closeRequested, &socket, [&] {
        socket.abort();
        Q_EMIT disconnected();
    });
    // Both run in this thread, where the socket lives; the signals reach the server queued.
    connect(&socket, &QSslSocket::disconnected, &socket, [this] { Q_EMIT disconnected(); });
    connect(&socket, &QSslSocket::errorOccurred, &socket, [&](QAbstractSocket::SocketError p_error) {
        Q_EMIT error(p_error);
        // A failed handshake or a broken connection ends the connection.
        if (socket.state() != QAbstractSocket::ConnectedState || !socket.isEncrypted())
            Q_EMIT disconnected();
    });
    socket.startServerEncryption();
    // A peer that never finishes the handshake, or never logs in, does not keep its thread.
    // A login the throttle held is answered first: it is never closed unanswered.
    QTimer loginTime;
    loginTime.setSingleShot(true);
    // Owed at the first look as well: what the server's thread posted before it arrives first.
    bool answerOwed = true;
    connect(&loginTime, &QTimer::timeout, &socket, [&] {
        if (socket.isEncrypted() && m_trusted.load())
            return;
        // The answer was handed over in the server's thread: let what it posted here arrive,
        // and leave, unless the peer takes nothing for another login time.
        const bool owed = std::exchange(answerOwed, m_loginOwed.load());
        if (owed || answerOwed || (!writer.isIdle() && m_age.elapsed() < 2 * qint64(m_limits.loginTimeout))) {
            loginTime.start(50);
            return;
        }
        socket.abort();
        Q_EMIT disconnected();
    });
    loginTime.start(std::max(0, m_limits.loginTimeout - int(m_age.elapsed())));
    qCDebug(lcNetwork) << "Run OK";
    exec();
    stall.stop();
    socket.disconnect();
    socket.abort();
    writer.clear();
}

QString TcpClient::campaignName() const
{
    // Changes reach a connection only after the whole campaign did, so that they never
    // stand between a client's request and its answer while it opens the campaign: those
    // committed after it was asked for wait behind it.
    return m_shared && m_loaded && m_rights.hasAccess() ? m_shared->name() : QString();
}

void TcpClient::send(const QByteArray &p_bytes)
{
    if (m_closed)
        return;
    if (m_loading)
        m_waitingOut.append(p_bytes);
    else
        m_server->sendMessage(this, p_bytes);
}

void TcpClient::write(const QByteArray &p_bytes, const CampaignMirror::Frame &p_frame)
{
    ++m_writes;
    if (p_frame)
        m_framesHeld.append({m_writes, p_frame});
    Q_EMIT sendRequested(p_bytes, bool(p_frame));
    // Posted to the socket's thread ahead of this: the answer leaves before a close.
    if (std::exchange(m_loginAnswered, false))
        m_loginOwed.store(false);
}

void TcpClient::handed(quint64 p_messages, qint64 p_bytes, int p_pieces)
{
    const qsizetype before = m_framesHeld.size();
    m_framesHeld.removeIf([p_messages](const HeldFrame &p_held) { return p_held.write <= p_messages; });
    if (m_framesHeld.size() == before || !lcNetwork().isDebugEnabled())
        return;
    // What the server holds for its logins, for the one who watches its memory.
    const NetworkCampaignServer::HeldFrames held = m_server->framesHeld();
    qCDebug(lcNetwork).noquote() << QStringLiteral("A whole campaign of %1 bytes was handed to a connection in %2 "
                                                   "pieces; the connections hold %3 whole campaigns (%4 bytes) to send")
                                        .arg(p_bytes)
                                        .arg(p_pieces)
                                        .arg(held.frames)
                                        .arg(held.bytes);
}

QList<CampaignMirror::Frame> TcpClient::framesHeld() const
{
    QList<CampaignMirror::Frame> frames;
    for (const HeldFrame &held : m_framesHeld)
        frames.append(held.frame);
    return frames;
}

void TcpClient::close()
{
    m_closed = true;
    m_waitingOut.clear();
    m_framesHeld.clear();
    m_resumeTimer.stop();
    Q_EMIT closeRequested();
}

void TcpClient::sendErrorMessage(VAQNetworkError p_code)
{
    send(SharingProtocol::errorFrame(p_code));
}

void TcpClient::dataReceived(const QByteArray &p_body)
{
    if (m_closed)
        return;
    if (m_holding) {
        if (m_held.size() >= MaxHeldFrames) {
            close();
            return;
        }
        m_held.append(p_body);
        return;
    }
    handle(p_body);
}

void TcpClient::holdUntil(qint64 p_wait, const QByteArray &p_body)
{
    m_holding = true;
    m_held.prepend(p_body);
    m_resumeTimer.start(int(std::max<qint64>(p_wait, 1)));
}

void TcpClient::resume()
{
    m_holding = false;
    while (!m_holding && !m_closed && !m_held.isEmpty())
        handle(m_held.takeFirst());
}

void TcpClient::checkTrust()
{
    if (m_trusted.load() || !m_shared || !m_rights.hasAccess())
        return;
    // A client sends one object at a time; no object outweighs its whole campaign twice.
    const qint64 campaignBytes = QFileInfo(m_shared->path()).size();
    m_frameLimit.store(std::max(SharingProtocol::MinSessionFrameBytes, 2 * campaignBytes));
    m_trusted.store(true);
}

void TcpClient::handle(const QByteArray &p_body)
{
    qCDebug(lcNetwork) << "Data received";
    QDataStream in(p_body);
    const SharingCommand command = SharingProtocol::readCommand(in);
    if (in.status() != QDataStream::Ok)
        return;
    switch (command) {
    case SharingCommand::Version: {
        QString version;
        in >> version;
        const QString ours = SharingProtocol::version();
        send(SharingProtocol::frame(SharingCommand::Version, [&](QDataStream &p_out) {
            p_out << (version == ours) << ours << SharingProtocol::ServerFeatures;
        }));
        return;
    }
    case SharingCommand::OpenCampaign: {
        QString name;
        in >> name;
        SharedCampaign *shared = in.status() == QDataStream::Ok ? m_server->sharedCampaign(name) : nullptr;
        if (!shared) {
            sendErrorMessage(VAQNetworkError::CampaignNotFound);
            return;
        }
        if (shared != m_shared) {
            m_loaded = false;
            m_heldId = {};
            m_clientKey.clear();
        }
        m_shared = shared;
        // A login holds for the campaign it was made on.
        m_rights.open(shared->campaign(), &shared->salePayments());
        checkTrust();
        send(SharingProtocol::frame(SharingCommand::Done));
        return;
    }
    case SharingCommand::ListCampaigns:
        m_server->sendCampaignList(this);
        return;
    case SharingCommand::Login:
    case SharingCommand::SendCampaign:
    case SharingCommand::ObjectModified:
    case SharingCommand::ObjectAdded:
    case SharingCommand::ObjectRemoved:
    case SharingCommand::ReportStyleChanged:
    case SharingCommand::OrganizationChanged:
    case SharingCommand::CustomIDsChanged:
    case SharingCommand::PermissionsChanged:
    case SharingCommand::BarcodeTypesChanged:
    case SharingCommand::POSLayoutChanged:
    case SharingCommand::CurrencyChanged:
    case SharingCommand::StartIDsChanged:
    case SharingCommand::AllowsChanged:
    case SharingCommand::Change:
    case SharingCommand::SettleChange:
    case SharingCommand::IdsGiven:
    case SharingCommand::Bookkeeping:
        break;
    default:
        return;
    }

    // The commands on the opened campaign: opened, then named, then allowed.
    if (!m_shared) {
        sendErrorMessage(VAQNetworkError::NoCampaignOpened);
        return;
    }
    QString name;
    in >> name;
    if (in.status() != QDataStream::Ok || name != m_shared->name()) {
        sendErrorMessage(VAQNetworkError::CampaignNotFound);
        return;
    }
    if (command == SharingCommand::Login) {
        handleLogin(p_body, in);
        return;
    }
    if (!m_rights.hasAccess()) {
        sendErrorMessage(VAQNetworkError::LoginRequired);
        return;
    }
    if (command == SharingCommand::SendCampaign) {
        sendWholeCampaign();
        return;
    }
    if (command == SharingCommand::SettleChange)
        settle(in);
    else if (command == SharingCommand::IdsGiven || command == SharingCommand::Bookkeeping)
        // The journal's own records: the server writes them, no client does. A request is
        // answered all the same.
        sendErrorMessage(VAQNetworkError::OperationRefused);
    else
        handleChange(command, p_body, in);
}

void TcpClient::sendWholeCampaign()
{
    m_loaded = true;
    m_loading = true;
    m_holding = true;
    m_shared->wholeCampaign(this, [this](const CampaignMirror::Frame &p_frame) {
        m_loading = false;
        if (p_frame && !m_closed)
            m_server->sendFrame(this, p_frame);
        for (const QByteArray &waiting : std::exchange(m_waitingOut, {}))
            send(waiting);
        resume();
    });
}

void TcpClient::handleLogin(const QByteArray &p_body, QDataStream &p_in)
{
    QString login;
    QString password;
    p_in >> login >> password;
    LoginThrottle &throttle = m_server->loginThrottle();
    // A stranger's answer must leave before its login time ends; a session has no end.
    const qint64 timeLeft = isStranger() ? m_limits.loginTimeout - m_limits.loginTimeout / LoginAnswerMarginDivisor
                                               - m_age.elapsed()
                                         : std::numeric_limits<qint64>::max();
    const bool wasHeld = m_loginFailures.isHeld();
    const LoginThrottle::Verdict verdict =
        throttle.admit(m_peerAddress, login, m_loginFailures, m_server->loginsHeld(m_peerAddress, this), timeLeft);
    if (verdict.refused) {
        // Whole seconds, never fewer than the wait.
        const quint32 seconds = quint32(std::max<qint64>(1, (verdict.wait + 999) / 1000));
        answerLogin(SharingProtocol::errorFrame(VAQNetworkError::LoginRequired, RefusalReason::LoginsPaused, seconds));
        return;
    }
    if (verdict.wait > 0) {
        if (!wasHeld)
            m_loginOwed.store(true);
        holdUntil(verdict.wait, p_body);
        return;
    }
    const bool accepted = p_in.status() == QDataStream::Ok && m_rights.login(login, password);
    throttle.attempted(m_peerAddress, login, m_loginFailures, accepted);
    if (!accepted) {
        answerLogin(SharingProtocol::errorFrame(VAQNetworkError::LoginRequired));
        return;
    }
    checkTrust();
    answerLogin(SharingProtocol::frame(SharingCommand::Done));
}

void TcpClient::answerLogin(const QByteArray &p_answer)
{
    if (m_loginOwed.load())
        m_loginAnswered = true;
    send(p_answer);
}

void TcpClient::handleChange(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in)
{
    SettledChanges &settled = m_shared->settledChanges();
    ChangeRequest::Change change;
    if (p_command == SharingCommand::Change) {
        // A change sent again after its answer was lost is answered as it was.
        const qint64 at = p_in.device()->pos();
        ChangeId id;
        p_in >> id;
        if (p_in.status() == QDataStream::Ok && !id.isNull()) {
            if (!id.hasValidNumber()) {
                sendErrorMessage(VAQNetworkError::ChangeNumberRefused);
                return;
            }
            if (m_clientKey.isEmpty())
                m_clientKey = id.client;
            if (answerSettled(id))
                return;
        }
        p_in.device()->seek(at);
        change = ChangeRequest::resolveChange(p_in, *m_shared, m_rights, m_heldId);
    } else {
        change = ChangeRequest::resolveAlone(p_command, p_body, p_in, *m_shared, m_rights);
    }
    if (change.accepted()) {
        const VAQNetworkError result = m_shared->commit(change.record(*m_shared));
        if (result != VAQNetworkError::NoError) {
            settled.refused(change.id, {result, RefusalReason::None});
            send(SharingProtocol::errorFrame(result) + ChangeRequest::takeBack(change, *m_shared));
            return;
        }
        // The next order id is set aside for a connection that sold (a till, the order
        // dialog) and told with the answer: its next sale lands at its first sending,
        // whatever the other tills sell. Other objects stored whole take no id aside, which
        // a client that moves on to another type would leave as a gap.
        const bool sold = change.keepsId && change.keptType == ObjectType::Order;
        if (change.keepsId && m_heldId.type == change.keptType)
            m_heldId = {};
        if (sold) {
            const quint32 next = m_shared->givenIds().next(m_shared->container(), ObjectType::Order);
            if (next != 0) {
                m_shared->setIdAside(ObjectType::Order, next);
                m_heldId = {ObjectType::Order, next};
            }
        }
        send(change.answerFrame(*m_shared, sold ? m_heldId.id : 0));
        m_server->sendToOtherClients(m_shared->name(), this, change.forwardFrames(*m_shared));
        return;
    }
    if (change.error == VAQNetworkError::IdNotNext && change.nextId != 0) {
        m_heldId = {change.nextType, change.nextId};
        m_shared->setIdAside(change.nextType, change.nextId);
    }
    settled.refused(change.id, {change.error, change.reason});
    send(change.refusalFrames());
}

void TcpClient::settle(QDataStream &p_in)
{
    ChangeId id;
    p_in >> id;
    SettledChanges &settled = m_shared->settledChanges();
    if (p_in.status() != QDataStream::Ok || id.isNull()) {
        sendErrorMessage(VAQNetworkError::OperationRefused);
        return;
    }
    if (!id.hasValidNumber()) {
        sendErrorMessage(VAQNetworkError::ChangeNumberRefused);
        return;
    }
    // What became of other clients' changes is theirs to ask.
    if (m_clientKey.isEmpty())
        m_clientKey = id.client;
    if (id.client != m_clientKey) {
        sendErrorMessage(VAQNetworkError::NotOwnChange);
        return;
    }
    if (answerSettled(id))
        return;
    // Not held: a copy still on its way (an old connection's) is never applied now.
    const SettledChanges::Refusal refusal = settled.forsake(id);
    send(SharingProtocol::errorFrame(refusal.error, refusal.reason));
}

bool TcpClient::answerSettled(const ChangeId &p_id)
{
    using Kind = SettledChanges::Judgement::Kind;
    SettledChanges &settled = m_shared->settledChanges();
    const SettledChanges::Judgement judged = settled.judge(p_id);
    switch (judged.kind) {
    case Kind::Applied:
        send(ChangeRequest::answerFrame(*judged.outcome, *m_shared));
        return true;
    case Kind::Refused:
        send(SharingProtocol::errorFrame(judged.refusal.error, judged.refusal.reason));
        return true;
    case Kind::Forgotten:
        // Never guessed: the server may have applied it.
        settled.forgotten(p_id);
        sendErrorMessage(VAQNetworkError::ChangeForgotten);
        return true;
    case Kind::Fresh:
        break;
    }
    return false;
}

} // namespace KELVOR
