#pragma once
#include "kelvor2_export.h"
#include "network/campaignmirror.h"
#include "network/changerequest.h"
#include "network/loginthrottle.h"
#include "network/sessionrights.h"
#include "network/sharingprotocol.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QList>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace KELVOR {

class NetworkCampaignServer;
class SharedCampaign;

/** One connection of the campaign server. Its thread runs only the TLS socket: it cuts
 *  the incoming bytes into frames and writes what the server sends. The object itself
 *  lives in the server's thread, where dataReceived() handles each frame in turn.
 *
 *  Nothing of a campaign is sent and no change applied before the connection opened the
 *  campaign and, when the campaign has users, logged in as one of its users or vendors;
 *  each change is checked against that login's rights. Until then the connection is a
 *  stranger: its frames may not exceed SharingProtocol::MaxStrangerFrameBytes, and it is
 *  closed when it is still one Limits::loginTimeout ms after it connected. A login that
 *  must wait (LoginThrottle) holds back every later frame of the connection; it is answered
 *  before the login time ends, or refused at once with the time to try again.
 *
 *  The whole campaign a connection asks for is written off the server's thread
 *  (SharedCampaign::wholeCampaign), as the campaign stood when it was asked for: until it
 *  is sent, the connection's later frames are held back, and so are the changes of other
 *  clients it receives, which follow it. The socket takes what is sent in pieces
 *  (PiecedWriter); the frame of the whole campaign is one, shared by the logins that load
 *  it at the same time, and each lets it go once its last piece was handed to its socket.
 *  A connection whose peer takes none of the bytes waiting for it (queued here or held by
 *  the system: PeerProgress) for the stall timeout, or for which more than MaxQueuedBytes of
 *  its own wait, is closed. */
class KELVOR2_EXPORT TcpClient : public QThread
{
    Q_OBJECT

public:
    /** Frames a connection may send while its login waits; beyond, it is closed. */
    static constexpr int MaxHeldFrames = 16;
    /** What a connection may hold queued for itself alone (answers, other clients' changes;
     *  not the whole campaign it shares with other logins), besides what its socket and the
     *  system hold: thousands of changes. A client that reads nothing while others change
     *  the campaign is closed before it costs the server more. */
    static constexpr qint64 MaxQueuedBytes = 4LL * 1024 * 1024;

    /** The times a connection is given (NetworkCampaignServer::Settings). */
    struct Limits
    {
        /** Milliseconds its peer may take none of the bytes waiting for it. */
        int stallTimeout = 0;
        /** Milliseconds it may stay without logging in. */
        int loginTimeout = SharingProtocol::Timeout;
    };
    /** An answer to a login must leave this share of the login time before it ends. */
    static constexpr int LoginAnswerMarginDivisor = 5;

    TcpClient(qintptr p_socketDescriptor, const QString &p_peerAddress, const QSslConfiguration &p_tls,
              NetworkCampaignServer *p_server, const Limits &p_limits);
    ~TcpClient() override;

    /** The opened campaign's name once a connection allowed to see it asked for it whole;
     *  empty otherwise (such a connection receives no changes). */
    QString campaignName() const;
    SharedCampaign *sharedCampaign() const { return m_shared; }
    /** A user of type administrator is logged in, or the campaign has no users. */
    bool isLoggedAsAdmin() const { return m_rights.isAdmin(); }
    /** Not yet allowed to see a campaign's data. */
    bool isStranger() const { return !m_trusted.load(); }
    const QString &peerAddress() const { return m_peerAddress; }
    /** A login of this connection waits for its turn (LoginThrottle). */
    bool isHoldingLogin() const { return m_loginFailures.isHeld(); }
    /** Hands the bytes (whole frames) to the server, which sends them in order once the
     *  changes before them are stored. */
    void send(const QByteArray &p_bytes);
    void sendErrorMessage(VAQNetworkError p_code);
    /** Gives the bytes to the socket now (the server's sending step); p_frame, when set, is
     *  the frame that holds them, kept until they were handed to the socket. */
    void write(const QByteArray &p_bytes, const CampaignMirror::Frame &p_frame = {});
    /** The frames of whole campaigns this connection still has to hand to its socket. */
    QList<CampaignMirror::Frame> framesHeld() const;
    /** Ends the connection from the server's side; nothing is sent to it afterwards. */
    void close();

Q_SIGNALS:
    void disconnected();
    void error(QAbstractSocket::SocketError p_socketError);
    /** Raised in the worker thread for each whole frame (command and arguments). */
    void frameArrived(const QByteArray &p_body);
    /** Raised in the server's thread; the socket writes the bytes in the worker thread.
     *  p_shared: they are held for other connections as well. */
    void sendRequested(const QByteArray &p_bytes, bool p_shared);
    void closeRequested();
    /** Raised in the worker thread: p_messages messages, counted from the first, were
     *  wholly handed to the socket; the last of them p_bytes long, in p_pieces pieces. */
    void messagesHanded(quint64 p_messages, qint64 p_bytes, int p_pieces);

public Q_SLOTS:
    /** Handles one frame, in the server's thread (or holds it while a login waits). */
    void dataReceived(const QByteArray &p_body);

protected:
    void run() override;

private:
    /** The worker's socket, from its handshake to its end. */
    void serveSocket();
    void handle(const QByteArray &p_body);
    void handleLogin(const QByteArray &p_body, QDataStream &p_in);
    /** A change (400), or one of 350 to 361 alone from an older client. */
    void handleChange(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in);
    /** What became of a change whose answer was lost (410). */
    void settle(QDataStream &p_in);
    /** Answers a change of that identity as the server settled it (applied, refused for
     *  good, or no longer known); false when it may be applied now. */
    bool answerSettled(const ChangeId &p_id);
    void holdUntil(qint64 p_wait, const QByteArray &p_body);
    /** Sends the answer to a login; one held is then no longer owed. */
    void answerLogin(const QByteArray &p_answer);
    void resume();
    /** Sends the whole campaign, then what waited behind it. */
    void sendWholeCampaign();
    /** Once the connection may see its campaign, its frames may be as large as it. */
    void checkTrust();
    /** In the server's thread: lets go of the frames wholly handed to the socket. */
    void handed(quint64 p_messages, qint64 p_bytes, int p_pieces);

    NetworkCampaignServer *m_server;
    const qintptr m_socketDescriptor;
    const QString m_peerAddress;
    const QSslConfiguration m_tls;
    const Limits m_limits;
    /** Since the connection was accepted, in the server's thread. */
    QElapsedTimer m_age;
    SharedCampaign *m_shared = nullptr;
    SessionRights m_rights;
    /** The id the server set aside for this connection's next addition, after it refused
     *  one for want of the next id. */
    ChangeRequest::HeldId m_heldId;
    /** The client this connection speaks for: the key of its first change or question
     *  (410). It asks only about that client's changes. */
    QByteArray m_clientKey;
    LoginThrottle::Connection m_loginFailures;
    /** The whole campaign was asked for: from then on the connection receives the changes. */
    bool m_loaded = false;
    /** The whole campaign is being written: what is sent to the connection waits. */
    bool m_loading = false;
    QList<QByteArray> m_waitingOut;
    /** The messages given to the socket's thread, and the frames among them not yet wholly
     *  handed to the socket, each with its message's number. */
    quint64 m_writes = 0;
    struct HeldFrame
    {
        quint64 write;
        CampaignMirror::Frame frame;
    };
    QList<HeldFrame> m_framesHeld;
    std::atomic<bool> m_trusted{false};
    std::atomic<qint64> m_frameLimit{SharingProtocol::MaxStrangerFrameBytes};
    QList<QByteArray> m_held;
    bool m_holding = false;
    /** A held login's answer is owed: the socket's thread keeps the connection until it
     *  was handed the answer, even past the login time. */
    std::atomic<bool> m_loginOwed{false};
    bool m_loginAnswered = false;
    /** Taken off the server's list: it sends nothing more. */
    bool m_closed = false;
    QTimer m_resumeTimer;
};

} // namespace KELVOR
