/*
 * Shares one campaign with a server over an encrypted socket: it opens a session, loads the
 * campaign, then sends local changes and applies those forwarded from other clients. Until the
 * campaign is loaded, request() writes a frame and takes the next one as its answer; afterwards
 * processIncomingData() reads the frames, and answers are matched to sent changes by their order.
 * A change blocks its caller in awaitAnswer(), and m_waits tells the other methods to put off
 * signals and the handling of a loss meanwhile. After a loss the connection keeper prompts new
 * attempts, which log in, settle the changes left in doubt and load the campaign again, in that
 * order.
 */
#include "network/networkcampaignclient.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/logging.h"
#include "network/campaignpayload.h"
#include "network/networkdatacontainer.h"
#include "network/objectrevisions.h"
#include "network/servercredentials.h"
#include "network/settingschange.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QTimer>
#include <QSslConfiguration>
#include <algorithm>
#include <memory>

namespace KELVOR {

namespace {

// One list for the whole process, created on first use. Every client compares the server's
// certificate with it during the handshake, so a fingerprint added here counts for connections
// made afterwards, whichever client makes them.
QList<QByteArray> &trustedDigests()
{
    static QList<QByteArray> digests;
    return digests;
}

/** The errors that only say the certificate is not vouched for by the system store; a
 *  certificate the user trusts by its fingerprint is accepted despite them. */
bool onlyUnvouched(const QList<QSslError> &p_errors)
{
    // A single error outside this list decides the answer: a self-signed certificate with another
    // host name passes, a self-signed and revoked one does not. An empty list passes as well.
    for (const QSslError &error : p_errors) {
        switch (error.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
        case QSslError::HostNameMismatch:
            break;
        default:
            return false;
        }
    }
    return true;
}

// Gives upper-case byte pairs parted by colons: the bytes 0x0a 0xff become "0A:FF", and a SHA-256
// digest of 32 bytes becomes 95 characters.
QString fingerprintText(const QByteArray &p_digest)
{
    return QString::fromLatin1(p_digest.toHex(':').toUpper());
}

/** The key of a change of one object, and of one setting: a forwarded change of the same
 *  key that arrives while this client's own awaits its answer is the older one. */
QString objectKey(ObjectType p_type, quint32 p_id)
{
    // Type number 2 with id 17 gives "2/17". The type has to be part of the key, as two objects of
    // different types may bear the same id.
    return QStringLiteral("%1/%2").arg(int(p_type)).arg(p_id);
}

// Holds no slash, so the key of a setting cannot equal the key of an object, although both are
// looked up among the same pending changes.
QString settingKey(SharingCommand p_command)
{
    return QString::number(qint32(p_command));
}

/** The stream of a frame body, placed after its command. */
struct FrameIn
{
    // Members are initialised in the order of their declaration, so stream must stay declared
    // before command: the command is read from it. What follows the command is then next in the
    // stream.
    explicit FrameIn(const QByteArray &p_body) : stream(p_body), command(SharingProtocol::readCommand(stream)) {}
    QDataStream stream;
    SharingCommand command;
};

} // namespace

NetworkCampaignClient::NetworkCampaignClient(const QString &p_campaignName,
                                             NetworkDataContainer *p_container)
    : QSslSocket(p_container), m_campaignName(p_campaignName), m_container(p_container)
{
    setProtocol(QSsl::TlsV1_2OrLater);
    setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Runs during the handshake. Leaving without ignoreSslErrors() lets the handshake fail, and
    // what is recorded here is what connectEncrypted() and getServerCampaignList() later use to
    // explain the failure.
    connect(this, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &p_errors) {
        const QSslCertificate certificate = peerCertificate();
        const QByteArray digest = certificate.digest(QCryptographicHash::Sha256);
        // A certificate outside its validity is refused even when trusted, and trusting it
        // again would not help: only a certificate valid now does (or a clock set right),
        // which the user is told of.
        const auto has = [&](QSslError::SslError p_kind) {
            return std::any_of(p_errors.cbegin(), p_errors.cend(),
                               [p_kind](const QSslError &p_error) { return p_error.error() == p_kind; });
        };
        if (!certificate.isNull() && (has(QSslError::CertificateExpired) || has(QSslError::CertificateNotYetValid))) {
            if (has(QSslError::CertificateExpired))
                m_expiredOn = certificate.expiryDate().toUTC().date();
            else
                m_validFrom = certificate.effectiveDate();
            // With both cleared, the caller is offered no fingerprint to trust, and
            // connectEncrypted() reports the dates of the certificate instead.
            m_untrustedFingerprint.clear();
            m_unvouchedDigest.clear();
            return;
        }
        // Two conditions must hold together: the fingerprint is in the list, and the errors are of
        // the kind that onlyUnvouched() accepts. Any other error makes even a listed certificate
        // fail.
        if (!certificate.isNull() && trustedDigests().contains(digest) && onlyUnvouched(p_errors)) {
            ignoreSslErrors(p_errors);
            return;
        }
        // The fingerprint is kept for the error text whenever there is a certificate. The digest
        // is kept just when trusting it would let the next handshake through, so an empty
        // m_unvouchedDigest means that there is nothing to offer the user.
        m_untrustedFingerprint = certificate.isNull() ? QString() : fingerprintText(digest);
        m_unvouchedDigest = !certificate.isNull() && onlyUnvouched(p_errors) ? digest : QByteArray();
    });
    m_keeper = new ConnectionKeeper(this);
    connect(m_keeper, &ConnectionKeeper::checkDue, this, &NetworkCampaignClient::sendHeartbeat);
    connect(m_keeper, &ConnectionKeeper::silent, this, [this] {
        loseConnection(tr("The campaign server has not answered for %1 seconds.")
                           .arg(ConnectionKeeper::SilentTicks * ConnectionKeeper::TickMs / 1000));
    });
    connect(m_keeper, &ConnectionKeeper::attemptDue, this, &NetworkCampaignClient::attemptReconnect);
    connect(this, &QAbstractSocket::disconnected, this, &NetworkCampaignClient::socketGone);
    // A connection that fails before it is established raises an error but no disconnected signal,
    // so the loss is taken from here. While the encrypted connection stands, an error alone does
    // not count as its end.
    connect(this, &QAbstractSocket::errorOccurred, this, [this] {
        if (state() != QAbstractSocket::ConnectedState || !isEncrypted())
            socketGone();
    });
    // Not from inside the socket's own notification: the rest of the attempt waits.
    connect(this, &QSslSocket::encrypted, this, [this] {
        if (m_attempting)
            QMetaObject::invokeMethod(this, &NetworkCampaignClient::finishReconnect, Qt::QueuedConnection);
    });
}

NetworkCampaignClient::~NetworkCampaignClient()
{
    // Closing the socket must not reach this half-destroyed client.
    m_keeper->stop();
    disconnect(this, nullptr, this, nullptr);
    abort();
}

// Replaces the whole list instead of adding to it: a caller that wants to trust one more
// certificate passes the result of trustedCertificates() with the new digest appended.
void NetworkCampaignClient::setTrustedCertificates(const QList<QByteArray> &p_sha256Digests)
{
    trustedDigests() = p_sha256Digests;
}

QList<QByteArray> NetworkCampaignClient::trustedCertificates()
{
    return trustedDigests();
}

// Blocks until the connection is encrypted or TIMEOUT has passed. On failure the most telling
// cause found by the sslErrors handler becomes the error text, in the order expired, not yet
// valid, not trusted; without one of these the socket's own text stays.
bool NetworkCampaignClient::connectEncrypted(const QString &p_host, unsigned int p_port)
{
    // The conversion to quint16 below would wrap a larger number silently: 70000 would become
    // 4464, and another port would be tried.
    if (p_port > 65535) {
        setErrorString(tr("Invalid port %1").arg(p_port));
        return false;
    }
    // Cleared before the handshake, or the dates of an earlier certificate would be blamed for a
    // failure that has nothing to do with them.
    m_expiredOn = QDate();
    m_validFrom = QDateTime();
    connectToHostEncrypted(p_host, quint16(p_port));
    if (waitForEncrypted(TIMEOUT)) {
        // Changes are small frames, each awaited: none may wait for the one before it to be acknowledged.
        setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }
    if (m_expiredOn.isValid())
        setErrorString(tr("The server's certificate expired on %1. The administrator of the campaign server must "
                          "renew it.")
                           .arg(QLocale().toString(m_expiredOn, QLocale::LongFormat)));
    else if (m_validFrom.isValid())
        setErrorString(tr("The server's certificate is not valid until %1. When this computer's date and time are "
                          "right, the administrator of the campaign server must give it a certificate that is valid "
                          "now; otherwise set them right.")
                           .arg(ServerCredentials::momentText(m_validFrom)));
    else if (!m_untrustedFingerprint.isEmpty())
        setErrorString(tr("The server's certificate is not trusted (SHA-256 fingerprint %1).")
                           .arg(m_untrustedFingerprint));
    abort();
    return false;
}

void NetworkCampaignClient::setCommunicationFailure(const QString &p_text)
{
    setErrorString(p_text);
}

// Records a refusal decided on this side. The text takes precedence over the server's last code in
// lastErrorText() until it is cleared, and m_unsent counts such changes until goLive() sets it
// back to zero.
void NetworkCampaignClient::refuseHere(const QString &p_text)
{
    m_localRefusal = p_text;
    ++m_unsent;
}

// Returns the next whole frame, first from bytes already held in the reader and then from the
// socket. Returns false when the server stays silent, the socket fails or the frame is too large;
// in the last case the connection is closed, as the place where the next frame starts is lost.
bool NetworkCampaignClient::waitForFrame(QByteArray &p_body)
{
    // While this count is above zero, socketGone() notes a loss and leaves it to the waiting
    // method. The guard takes the count back on each way out.
    ++m_waits;
    const auto done = qScopeGuard([this] { --m_waits; });
    for (;;) {
        switch (m_reader.next(p_body)) {
        case FrameReader::Result::Frame:
            return true;
        case FrameReader::Result::Oversized:
            abort();
            setCommunicationFailure(tr("Communication error"));
            return false;
        case FrameReader::Result::Incomplete:
            break;
        }
        // The timeout covers one silence, not the whole frame: each arrival of bytes starts it
        // afresh. A large campaign may thus take longer than TIMEOUT in total, as long as its
        // bytes keep coming.
        if (bytesAvailable() == 0 && !waitForReadyRead(TIMEOUT))
            return false;
        m_reader.append(readAll());
    }
}

// Takes whatever frame comes next as the answer, which holds as long as the server forwards
// nothing, that is, before the campaign is loaded. Once the client is live, changes go through
// sendParts() and awaitAnswer(), which can tell answers from forwarded changes.
bool NetworkCampaignClient::request(const QByteArray &p_frame, QByteArray &p_answer,
                                    SharingCommand &p_command)
{
    write(p_frame);
    flush();
    if (!waitForFrame(p_answer))
        return false;
    p_command = FrameIn(p_answer).command;
    return true;
}

bool NetworkCampaignClient::connectAndCheckVersion(const QString &p_host, unsigned int p_port)
{
    return connectEncrypted(p_host, p_port) && checkVersion();
}

// Has to be the first exchange on a new connection: it also learns the server's features, on which
// sendParts() and settleInDoubt() depend. The answer holds whether the versions are equal, the
// server's version and, optionally, the features.
bool NetworkCampaignClient::checkVersion()
{
    QByteArray answer;
    SharingCommand command{};
    const QByteArray version = SharingProtocol::frame(
        SharingCommand::Version, [](QDataStream &p_out) { p_out << SharingProtocol::version(); });
    if (!request(version, answer, command))
        return false;
    FrameIn in(answer);
    bool equal = false;
    QString serverVersion;
    in.stream >> equal >> serverVersion;
    // The stream status is checked after both reads, so that a short answer is reported as a
    // communication error and not as a version mismatch with an empty version.
    if (command != SharingCommand::Version || in.stream.status() != QDataStream::Ok) {
        setCommunicationFailure(tr("Communication error"));
        return false;
    }
    // A server that predates them tells no features.
    m_serverFeatures = 0;
    if (!in.stream.atEnd())
        in.stream >> m_serverFeatures;
    // A features field that was cut short counts as none, so the client falls back to the way it
    // speaks with an older server.
    if (in.stream.status() != QDataStream::Ok)
        m_serverFeatures = 0;
    if (!equal) {
        setCommunicationFailure(
            QStringLiteral("Server version does not match client version (Server version %1).")
                .arg(serverVersion));
        // A text in m_sessionRefusal makes finishReconnect() give up instead of trying again,
        // since another attempt would meet the same version.
        m_sessionRefusal = tr("The campaign server runs another version (%1).").arg(serverVersion);
        return false;
    }
    return true;
}

QStringList NetworkCampaignClient::getServerCampaignList(const QString &p_host, unsigned int p_port,
                                                         bool &p_ok, QString &p_error)
{
    return getServerCampaignList(p_host, p_port, p_ok, p_error, nullptr);
}

// Uses a client of its own, without campaign or container, that lives for this call. When p_ok is
// false, p_error tells why; p_unvouched then holds the digest of a certificate that the user could
// choose to trust, or is empty when the failure had another cause.
QStringList NetworkCampaignClient::getServerCampaignList(const QString &p_host, unsigned int p_port,
                                                         bool &p_ok, QString &p_error, QByteArray *p_unvouched)
{
    p_ok = false;
    if (p_unvouched)
        p_unvouched->clear();
    NetworkCampaignClient client(QString(), nullptr);
    QByteArray answer;
    SharingCommand command{};
    if (!client.connectAndCheckVersion(p_host, p_port)
        || !client.request(SharingProtocol::frame(SharingCommand::ListCampaigns), answer, command)) {
        p_error = client.errorString();
        if (p_unvouched)
            *p_unvouched = client.m_unvouchedDigest;
        return {};
    }
    FrameIn list(answer);
    if (command == SharingCommand::Error) {
        p_error = tr("Unknown Error");
        return {};
    }
    qint32 count = 0;
    list.stream >> count;
    QStringList names;
    // The count comes from the server and is not relied on alone: with a count of 1000 and 3 names
    // sent, the fourth read fails and ends the loop, and the status check below discards the list.
    // A negative count reads no name.
    for (qint32 i = 0; i < count && list.stream.status() == QDataStream::Ok; ++i) {
        QString name;
        list.stream >> name;
        names << name;
    }
    if (command != SharingCommand::CampaignList || list.stream.status() != QDataStream::Ok) {
        p_error = tr("Communication error");
        return {};
    }
    client.disconnectFromHost();
    p_ok = true;
    return names;
}

// Opens the session but loads nothing: the client goes live in loadData(), which has to follow.
// Address and login are kept because later attempts to connect again use them without asking.
bool NetworkCampaignClient::connectToServer(const QString &p_host, unsigned int p_port,
                                            const QString &p_login, const QString &p_password)
{
    m_host = p_host;
    m_port = p_port;
    m_login = p_login;
    m_password = p_password;
    return connectEncrypted(p_host, p_port) && openSession();
}

// Checks the version, opens the campaign and logs in, in that order. After a failure,
// m_sessionRefusal tells the two kinds apart: with a text the server refused and trying again is
// pointless, empty means the exchange itself failed and may work next time.
bool NetworkCampaignClient::openSession()
{
    m_sessionRefusal.clear();
    m_loginRefused = false;
    if (!checkVersion())
        return false;
    QByteArray answer;
    SharingCommand command{};

    // Opening, then the login: both are answered 100, or 110 with a code.
    const auto accepted = [&](const QByteArray &p_frame) {
        if (!request(p_frame, answer, command))
            return false;
        FrameIn reply(answer);
        if (command == SharingCommand::Error) {
            qint32 code = 0;
            qint32 reason = 0;
            quint32 seconds = 0;
            reply.stream >> code;
            // The reason and the seconds are optional. When they are missing, both stay 0 and the
            // refusal is told by its code.
            if (!reply.stream.atEnd())
                reply.stream >> reason >> seconds;
            m_lastCommunicationError = code;
            m_lastRefusalReason = 0;
            m_loginRefused = code == qint32(VAQNetworkError::LoginRequired);
            // The server tells no more than that it refused: a wrong password and an
            // account made inactive look alike from outside. A login it held back unchecked
            // is told with the time to try again.
            if (m_loginRefused && reason == qint32(RefusalReason::LoginsPaused))
                m_sessionRefusal = SharingProtocol::errorText(VAQNetworkError(code), RefusalReason(reason), seconds);
            else if (m_loginRefused)
                m_sessionRefusal = tr("The campaign server refused the login of %1: its password may have been "
                                      "changed, or the account made inactive, since it logged in.")
                                       .arg(m_login);
            else
                m_sessionRefusal = SharingProtocol::errorText(VAQNetworkError(code));
            return false;
        }
        if (command != SharingCommand::Done) {
            setCommunicationFailure(tr("Communication error"));
            return false;
        }
        return true;
    };
    if (!accepted(SharingProtocol::frame(SharingCommand::OpenCampaign,
                                         [&](QDataStream &p_out) { p_out << m_campaignName; })))
        return false;
    // Without a login name the session ends with the campaign opened; a later login() can still
    // name the person on the same connection.
    if (m_login.isEmpty())
        return true;
    return accepted(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
        p_out << m_campaignName << m_login << m_password;
    }));
}

// Asks for the whole campaign, hands it to the container and goes live. Nothing reaches the
// container until payload, revisions and later settings have been read in full, so a damaged
// answer leaves the campaign shown so far as it was.
bool NetworkCampaignClient::loadData()
{
    if (!m_container)
        return false;
    QByteArray answer;
    SharingCommand command{};
    if (!request(SharingProtocol::frame(SharingCommand::SendCampaign,
                                        [&](QDataStream &p_out) { p_out << m_campaignName; }),
                 answer, command))
        return false;
    FrameIn in(answer);
    if (command == SharingCommand::Error) {
        qint32 code = 0;
        in.stream >> code;
        m_lastCommunicationError = code;
        m_lastRefusalReason = 0;
        m_loginRefused = code == qint32(VAQNetworkError::LoginRequired);
        m_sessionRefusal = SharingProtocol::errorText(VAQNetworkError(code));
        return false;
    }
    auto payload = std::make_unique<CampaignPayload>();
    // The command is tested first, so that the body of some other frame is not read as a campaign.
    if (command != SharingCommand::WholeCampaign || !payload->read(in.stream, m_container->getCampaign())) {
        setCommunicationFailure(tr("Communication error"));
        return false;
    }

    // Servers that predate revisions send none: every object is then of revision 0. The
    // settings added later follow the revisions.
    ObjectRevisions revisions;
    if ((!in.stream.atEnd() && !revisions.read(in.stream)) || !payload->readLaterSettings(in.stream)) {
        setCommunicationFailure(tr("Communication error"));
        return false;
    }
    // The container has to hold the new campaign before goLive(), which may at once apply
    // forwarded changes to it. m_attempting is still true here when this is a reconnection, and
    // tells the container so.
    m_loadedChanges = m_container->takeCampaign(*payload, revisions, m_attempting);
    goLive();
    return true;
}

// Switches from question and answer to live handling: from now on frames are taken by
// processIncomingData(). Marks left by the lost connection are cleared, among them the refusal
// text and the count of unsent changes.
void NetworkCampaignClient::goLive()
{
    m_live = true;
    m_reconnecting = false;
    m_goneInWait = false;
    m_localRefusal.clear();
    m_unsent = 0;
    // The same socket object is used again after a loss, so this line runs once per reconnection.
    // Without the unique connection, the slot would run once more per arrival after each of them.
    connect(this, &QIODevice::readyRead, this, &NetworkCampaignClient::processIncomingData, Qt::UniqueConnection);
    m_keeper->live();
    // Forwarded changes may have come in together with the campaign and already lie in the reader.
    // No readyRead follows for those bytes, so they would stay unapplied until the server sent
    // something else.
    processIncomingData();
}

// Sorts the end of the socket by what the client was doing: a live client has lost its connection,
// an attempt has failed, and in other states nothing is to be done.
void NetworkCampaignClient::socketGone()
{
    // A wait of this client takes the loss once it is over.
    if (m_waits > 0) {
        m_goneInWait = true;
        return;
    }
    if (m_live)
        loseConnection(errorString());
    else if (m_attempting)
        reconnectFailed();
}

// Ends the live state, tells the keeper to begin with attempts and announces the loss. Called
// again for the same loss it does nothing, which lets several places report it.
void NetworkCampaignClient::loseConnection(const QString &p_reason)
{
    if (!m_live)
        return;
    // Must come before abort(): closing the socket raises disconnected, which leads to
    // socketGone(), and that would otherwise call this method again.
    m_live = false;
    m_reconnecting = true;
    m_goneInWait = false;
    m_lossReason = p_reason;
    m_recentSettlements.clear();
    m_awaitedCorrection.clear();
    // What the server set aside went with the connection.
    m_heldNext = {ObjectType::Customer, 0};
    abort();
    // The reason is the socket's or ours: it names no person and no value of the campaign.
    qCWarning(lcNetwork) << "the connection to the campaign server is lost:" << p_reason;
    m_keeper->lost();
    // Queued because this may run deep inside a change being sent or a signal of the socket. The
    // listeners hear of it after that call has returned.
    QMetaObject::invokeMethod(this, [this, p_reason] { Q_EMIT connectionLost(p_reason); }, Qt::QueuedConnection);
}

// Puts the state that belongs to one connection back to its start. Changes in doubt are left
// alone, as they have to be settled on the new connection.
void NetworkCampaignClient::beginAttempt()
{
    m_attempting = true;
    ++m_attempt;
    abort();
    // Half a frame of the old connection would be joined to the first bytes of the new one. The
    // counters below restart together for the same reason: answers are paired by position, and the
    // new connection begins at 0.
    m_reader = FrameReader();
    m_answers.clear();
    m_pending.clear();
    m_changesSent = 0;
    m_answersReceived = 0;
    m_goneInWait = false;
    m_untrustedFingerprint.clear();
    m_expiredOn = QDate();
    m_validFrom = QDateTime();
}

// Starts an attempt without blocking the program. It goes on in finishReconnect() once the socket
// is encrypted, or ends in reconnectFailed() through an error of the socket or the timer below.
void NetworkCampaignClient::attemptReconnect()
{
    if (!m_reconnecting || m_attempting)
        return;
    beginAttempt();
    const quint64 attempt = m_attempt;
    qCDebug(lcNetwork) << "connecting again to the campaign server";
    connectToHostEncrypted(m_host, quint16(m_port));
    // The number ties the timer to its attempt: when the timer of attempt 4 fires during attempt
    // 5, the numbers differ and it does nothing. An attempt that is already encrypted is left to
    // the timeouts of its own requests.
    QTimer::singleShot(TIMEOUT, this, [this, attempt] {
        if (m_attempting && m_attempt == attempt && !isEncrypted())
            reconnectFailed();
    });
}

// Asks about the changes in doubt one after the other, oldest first. Settled ones leave the list
// at once, so when the connection breaks after the first of three, the next attempt goes on with
// the remaining two.
bool NetworkCampaignClient::settleInDoubt()
{
    while (!m_inDoubt.empty()) {
        const InDoubt &change = m_inDoubt.front();
        // A server that tells no features keeps no identities and leaves the question
        // unanswered: asking would wait, and lose the connection, for as long as it runs.
        if (!takesIdentifiedChanges()) {
            ChangeSettlement unknown = blankSettlement(change);
            unknown.known = false;
            unknown.refusal = tr("The campaign server cannot tell whether the change is stored: it runs an older "
                                 "version, which keeps no record of the changes it stored. Look in the campaign for "
                                 "it before you make it again.");
            takeSettlement(unknown);
            continue;
        }
        QByteArray answer;
        SharingCommand command{};
        // Nothing is forwarded to a session before it loaded the campaign: the answer comes next.
        if (!request(SharingProtocol::frame(SharingCommand::SettleChange,
                                            [&](QDataStream &p_out) { p_out << m_campaignName << change.id; }),
                     answer, command))
            return false;
        if (command != SharingCommand::Done && command != SharingCommand::Error) {
            setCommunicationFailure(tr("Communication error"));
            return false;
        }
        takeSettlement(settlementFrom(change, answer));
    }
    return true;
}

// Expects the settlement of the first change in doubt, since that is the one it takes off the
// list. The settlement is kept twice: by its number for settlementOf(), and among the recent ones,
// which add up over failed attempts until the next loss of a live connection.
void NetworkCampaignClient::takeSettlement(const ChangeSettlement &p_settlement)
{
    qCDebug(lcNetwork) << "a change whose answer was lost is settled; known:" << p_settlement.known
                       << "stored:" << p_settlement.stored;
    m_settlements[p_settlement.number] = p_settlement;
    m_recentSettlements.append(p_settlement);
    m_inDoubt.erase(m_inDoubt.begin());
}

ChangeSettlement NetworkCampaignClient::blankSettlement(const InDoubt &p_change)
{
    ChangeSettlement settlement;
    settlement.number = p_change.id.number;
    settlement.parts = p_change.parts;
    return settlement;
}

// Turns the server's answer into what became of the change. An error means not stored, except for
// the two codes that leave it unknown; otherwise the change is stored, and the ids given to its
// additions are filled in.
ChangeSettlement NetworkCampaignClient::settlementFrom(const InDoubt &p_change, const QByteArray &p_answer) const
{
    ChangeSettlement settled = blankSettlement(p_change);
    FrameIn in(p_answer);
    if (in.command == SharingCommand::Error) {
        qint32 code = 0;
        qint32 reason = 0;
        in.stream >> code;
        if (!in.stream.atEnd())
            in.stream >> reason;
        // The server no longer knows, or did not say (the question was not this client's to
        // ask): the change may be stored.
        settled.known = code != qint32(VAQNetworkError::ChangeForgotten) && code != qint32(VAQNetworkError::NotOwnChange);
        settled.refusal = SharingProtocol::errorText(VAQNetworkError(code), RefusalReason(reason));
        return settled;
    }
    settled.stored = true;
    // The ids the server gave to what the change added.
    qint32 count = 0;
    in.stream >> count;
    // The bound on parts.size() keeps an answer with more entries than the change had from writing
    // past the list: with a count of 3 and 2 parts, the third entry is not read.
    for (qint32 i = 0; i < count && i < settled.parts.size() && in.stream.status() == QDataStream::Ok; ++i) {
        QByteArray arguments;
        in.stream >> arguments;
        ChangeSettlement::Part &part = settled.parts[i];
        // The answer of one part is a byte array of its own, read through its own stream. A part
        // that cannot be read leaves the place in the outer stream untouched and keeps the id it
        // had when it was sent.
        QDataStream answer(arguments);
        SharingProtocol::prepare(answer);
        if (part.kind != ChangeSettlement::Part::Kind::Added)
            continue;
        quint32 id = 0;
        answer >> id;
        if (answer.status() == QDataStream::Ok)
            part.id = id;
    }
    return settled;
}

// Empty as long as no settlement is recorded under this number, as for a change still in doubt, so
// a caller has to tell that apart from a settlement that says not stored.
std::optional<ChangeSettlement> NetworkCampaignClient::settlementOf(quint64 p_number) const
{
    const auto settled = m_settlements.find(p_number);
    if (settled == m_settlements.end())
        return std::nullopt;
    return settled->second;
}

// The blocking second half of an attempt. The short-circuit order matters: a failed step keeps the
// later ones from running, and whether the server gave a refusal decides between giving up and
// trying later.
void NetworkCampaignClient::finishReconnect()
{
    // The call was queued, so the attempt may be over by now. That is also how it ends after
    // connectAgainAs(), which did the whole work itself while the encrypted signal queued this
    // call.
    if (!m_attempting || !isEncrypted())
        return;
    setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // What became of the changes in doubt shows in the campaign loaded after them.
    if (openSession() && settleInDoubt() && loadData())
        reconnected();
    else if (!m_sessionRefusal.isEmpty())
        stopReconnecting();
    else
        reconnectFailed();
}

// The client is live already when this runs, as loadData() went before. Clearing m_refused makes
// login() send an ordinary login again instead of building a new connection.
void NetworkCampaignClient::reconnected()
{
    m_attempting = false;
    m_refused = false;
    const int changes = m_loadedChanges;
    QMetaObject::invokeMethod(this, [this, changes] { Q_EMIT connectionRestored(changes); }, Qt::QueuedConnection);
}

void NetworkCampaignClient::stopReconnecting()
{
    // Trying again would be refused the same way, and each refused login makes the
    // server wait longer before it hears the next one from this address.
    m_attempting = false;
    // Both flags are down before abort(), so that the closing socket is not taken for a failed
    // attempt, and a late prompt of the keeper finds nothing to do.
    m_reconnecting = false;
    m_refused = true;
    m_lossReason = m_sessionRefusal;
    abort();
    m_keeper->stop();
    qCWarning(lcNetwork) << "the campaign server refused the session when connecting again: no attempt follows";
    // Copied for the queued signal, because the members may hold the outcome of another login by
    // the time the listeners run.
    const QString reason = m_sessionRefusal;
    const bool login = m_loginRefused;
    QMetaObject::invokeMethod(
        this, [this, reason, login] { Q_EMIT connectionRefused(reason, login); }, Qt::QueuedConnection);
}

// Makes a new connection under another login and blocks until it is known whether it works.
// Success loads the campaign and is announced like an automatic reconnection. On a refusal
// m_refused stays true, so the next login() comes here again.
bool NetworkCampaignClient::connectAgainAs(const QString &p_login, const QString &p_password)
{
    m_login = p_login;
    m_password = p_password;
    beginAttempt();
    if (connectEncrypted(m_host, m_port) && openSession() && settleInDoubt() && loadData()) {
        reconnected();
        return true;
    }
    m_attempting = false;
    abort();
    // Refused again: the login dialog says so, and the next login tries once more.
    if (!m_sessionRefusal.isEmpty()) {
        m_lossReason = m_sessionRefusal;
        return false;
    }
    // The server is not reached: the attempts go on by themselves, as this person.
    m_refused = false;
    m_reconnecting = true;
    m_keeper->lost();
    return false;
}

// The timer, the socket and finishReconnect() may each report the same failure. The first call
// clears m_attempting and the others return, so the keeper counts one failed attempt once.
void NetworkCampaignClient::reconnectFailed()
{
    if (!m_attempting)
        return;
    m_attempting = false;
    qCDebug(lcNetwork) << "the campaign server is not reached yet:" << errorString();
    abort();
    m_keeper->attemptFailed();
}

// Sends the version again to make the server speak. It takes no number in m_changesSent, because
// the answer is another Version frame, which handleLiveFrame() does not count among the answers to
// changes.
void NetworkCampaignClient::sendHeartbeat()
{
    if (!m_live)
        return;
    write(SharingProtocol::frame(SharingCommand::Version,
                                 [](QDataStream &p_out) { p_out << SharingProtocol::version(); }));
    flush();
}

// Raises the signal at once, or holds it back while a change waits for its answer, so that
// listeners do not run in the middle of that change. Held notices are merged per kind and type.
void NetworkCampaignClient::announce(Notice p_notice, ObjectType p_type)
{
    if (m_waits == 0) {
        switch (p_notice) {
        case Notice::Modified: Q_EMIT objectModified(p_type); break;
        case Notice::Added: Q_EMIT objectAdded(p_type); break;
        case Notice::Removed: Q_EMIT objectRemoved(p_type); break;
        }
        return;
    }
    // One bit per type: two modifications of type number 3 during a wait both set bit 3, the value
    // 8, and the listeners hear one signal. They learn that something of the type changed, not how
    // often.
    m_heldNotices[size_t(p_notice)] |= quint32(1) << objectTypeToInt(p_type);
    if (!std::exchange(m_flushQueued, true))
        QMetaObject::invokeMethod(this, &NetworkCampaignClient::flushNotices, Qt::QueuedConnection);
}

// Holds back the signals of the two settings that have one, as announce() does for objects. A
// signal other than currencyChanged is counted as customIDsChanged, so a third one would need a
// flag of its own.
void NetworkCampaignClient::announceSetting(void (NetworkCampaignClient::*p_signal)())
{
    if (m_waits == 0) {
        (this->*p_signal)();
        return;
    }
    (p_signal == &NetworkCampaignClient::currencyChanged ? m_heldCurrency : m_heldCustomIDs) = true;
    if (!std::exchange(m_flushQueued, true))
        QMetaObject::invokeMethod(this, &NetworkCampaignClient::flushNotices, Qt::QueuedConnection);
}

void NetworkCampaignClient::flushNotices()
{
    // Reset before the notices are raised: if a wait is running at this point, announce() holds
    // them again and has to be able to queue another flush.
    m_flushQueued = false;
    const std::array<quint32, 3> held = std::exchange(m_heldNotices, {});
    // Goes through the copy taken above, while the member is already empty. Notices that come in
    // during these signals are therefore kept for a later flush and not lost.
    for (size_t kind = 0; kind < held.size(); ++kind) {
        for (int type = 0; type < NumberOfObjectTypes; ++type) {
            if (held[kind] & (quint32(1) << type))
                announce(Notice(kind), intToObjectType(uint(type)));
        }
    }
    if (std::exchange(m_heldCurrency, false))
        announceSetting(&NetworkCampaignClient::currencyChanged);
    if (std::exchange(m_heldCustomIDs, false))
        announceSetting(&NetworkCampaignClient::customIDsChanged);
}

// Reads what the socket holds and handles the complete frames in order. It is called by readyRead,
// by goLive() and from inside awaitAnswer(), so it can run again while one of its own frames is
// being handled.
void NetworkCampaignClient::processIncomingData()
{
    if (!m_live)
        return;
    const QByteArray bytes = readAll();
    if (!bytes.isEmpty()) {
        // Bytes of whatever kind tell the keeper that the server is there, so a busy connection
        // does not depend on the answers to heartbeats.
        m_keeper->heard();
        m_reader.append(bytes);
    }
    QByteArray body;
    // Tested before each frame, because handling one may raise signals whose listeners send a
    // change and lose the connection during that.
    while (m_live) {
        switch (m_reader.next(body)) {
        case FrameReader::Result::Incomplete:
            return;
        case FrameReader::Result::Oversized:
            qCWarning(lcNetwork) << "oversized frame from the server: connection closed";
            // A waiting change has to see the loss first, to settle what becomes of it. The flag
            // ends its loop, and awaitAnswer() then calls loseConnection() itself.
            if (m_waits > 0) {
                abort();
                m_goneInWait = true;
            } else {
                loseConnection(tr("Communication error"));
            }
            return;
        case FrameReader::Result::Frame:
            // Taken off the reader first: a listener of the signals it raises may send a
            // change and wait, which reads the frames after it.
            handleLiveFrame(body);
            break;
        }
    }
}

// Splits live frames into three kinds: answers to this client's changes, answers to heartbeats,
// and changes forwarded from others. Answers carry no number, so the n-th answer belongs to the
// n-th change sent.
void NetworkCampaignClient::handleLiveFrame(const QByteArray &p_body)
{
    FrameIn in(p_body);
    if (in.command == SharingCommand::Done || in.command == SharingCommand::Error) {
        Answer answer;
        if (in.command == SharingCommand::Error) {
            in.stream >> answer.code;
            // The reason the rights gave, and the id a 1430 names, when the answer carries them.
            if (!in.stream.atEnd())
                in.stream >> answer.reason;
            if (!in.stream.atEnd())
                in.stream >> answer.nextId;
            if (!in.stream.atEnd())
                in.stream >> answer.value;
            // The fields after the code are optional, but one that is cut short makes the reason
            // unreliable. It is dropped, and the refusal is then told by its code.
            if (in.stream.status() != QDataStream::Ok)
                answer.reason = 0;
        }
        // An answer nobody waits for any more (its wait timed out) still takes its turn.
        if (m_answersReceived >= m_changesSent)
            return;
        // With changes 0 and 1 sent and no answer so far, the next Done or Error frame belongs to
        // 0 and the one after it to 1. Skipping an answer would shift all later ones to the wrong
        // change.
        const quint64 sequence = m_answersReceived++;
        m_answers[sequence] = answer;
        // The change is kept or taken back here, at its place among the others' changes.
        const auto pending = m_pending.find(sequence);
        if (pending != m_pending.end()) {
            // Taken out of the map before its callbacks run, so that the change no longer counts
            // as awaited and no callback works on an entry that a nested call could remove.
            const Pending request = std::move(pending->second);
            m_pending.erase(pending);
            if (answer.code == 0 && request.accepted)
                request.accepted(in.stream);
            else if (answer.code != 0 && request.refused)
                request.refused();
            // The server's state of the object follows: the change ends with it.
            if (answer.code == qint32(VAQNetworkError::ObjectChanged))
                m_awaitedCorrection = request.object;
        }
        return;
    }
    // The answer to a heartbeat: hearing it was its purpose.
    if (in.command == SharingCommand::Version)
        return;
    // A forwarded change names its campaign. One of another name, or one whose name cannot be
    // read, is passed over.
    QString name;
    in.stream >> name;
    if (in.stream.status() == QDataStream::Ok && name == m_campaignName)
        applyForwarded(in.command, in.stream);
}

// Another client's change moves the campaign's cached money totals as a local one does.
// Refreshing walks the whole campaign, so it is skipped for the kinds that carry no money.
void NetworkCampaignClient::refreshCampaignTotals(ObjectType p_type)
{
    static constexpr ObjectType moneyless[] = {
        ObjectType::Customer,  ObjectType::CustomerCat, ObjectType::VendorCat,   ObjectType::ProductCat,
        ObjectType::PLUCat,    ObjectType::PaymentMode, ObjectType::Supplier,    ObjectType::User,
        ObjectType::Donator};
    if (std::find(std::begin(moneyless), std::end(moneyless), p_type) != std::end(moneyless))
        return;
    if (Campaign *campaign = m_container->getCampaign())
        campaign->recalculateAmounts();
}

// Carries out one change of another client on the container. A body that cannot be read in full is
// dropped before the container is touched in most branches, which read into a local value first.
// Objects raise a notice; among the settings, custom ids and currency do.
void NetworkCampaignClient::applyForwarded(SharingCommand p_command, QDataStream &p_in)
{
    NetworkDataContainer &c = *m_container;
    const auto whole = [&] { return p_in.status() == QDataStream::Ok; };
    // The server handled the other client's change before this client's own, which is still
    // unanswered. Applying it now would overwrite the newer local value, which the coming answer
    // may confirm.
    if (SettingsChange::carries(p_command) && awaited(settingKey(p_command)))
        return;
    switch (p_command) {
    case SharingCommand::ObjectModified: {
        qint32 typeNumber = 0;
        qint32 position = 0;
        p_in >> typeNumber >> position;
        const ObjectType type = intToObjectType(uint(typeNumber));
        if (!whole() || !SharingProtocol::travels(type))
            return;
        // The received object is a temporary owned here. It supplies the id to look for and the
        // new state, and is deleted when the branch ends.
        std::unique_ptr<CampaignObject> received(readObjectFromStream(p_in, type, c.getCampaign()));
        const std::optional<quint64> revision = SharingProtocol::readTrailingRevision(p_in);
        CampaignObject *stored = received ? c.findObjectById(type, received->getId()) : nullptr;
        if (!stored)
            return;
        const QString key = objectKey(type, received->getId());
        if (key == m_awaitedCorrection)
            m_awaitedCorrection.clear();
        // Older than this client's own change of the object, which the server applies after it.
        else if (awaited(key))
            return;
        // The stored object takes over the received state and remains in its list, so its place
        // there and pointers to it stay as they were.
        assignObject(type, stored, received.get());
        c.stateReceived(type, stored->getId(), revision);
        refreshCampaignTotals(type);
        announce(Notice::Modified, type);
        return;
    }
    case SharingCommand::ObjectAdded: {
        qint32 typeNumber = 0;
        p_in >> typeNumber;
        const ObjectType type = intToObjectType(uint(typeNumber));
        if (!whole() || !SharingProtocol::travels(type))
            return;
        std::unique_ptr<CampaignObject> received(readObjectFromStream(p_in, type, c.getCampaign()));
        if (!received)
            return;
        // Done before the list takes the object over: release() leaves the pointer empty, and
        // getId() could no longer be called through it.
        c.stateReceived(type, received->getId(), SharingProtocol::readTrailingRevision(p_in));
        c.listOf(type).append(received.release());
        refreshCampaignTotals(type);
        announce(Notice::Added, type);
        return;
    }
    case SharingCommand::ObjectRemoved: {
        qint32 typeNumber = 0;
        qint32 position = 0;
        quint32 id = 0;
        p_in >> typeNumber >> position >> id;
        const ObjectType type = intToObjectType(uint(typeNumber));
        if (!whole() || !SharingProtocol::travels(type))
            return;
        // Found by id: positions may differ while this client's own changes are answered.
        const CampaignObject *stored = c.findObjectById(type, id);
        // The list gives the object up and the container receives it; it is not deleted here. The
        // removal below is recorded even when this client did not hold the object.
        if (stored)
            c.keepRemoved(c.listOf(type).takeAt(c.positionOf(type, stored)));
        c.objectGone(type, id);
        refreshCampaignTotals(type);
        announce(Notice::Removed, type);
        return;
    }
    case SharingCommand::ReportStyleChanged: {
        // Like the settings below, read into a local value first: a body cut short then leaves the
        // current value in place instead of replacing it with a half-read one.
        QString style;
        p_in >> style;
        if (whole())
            c.m_reportStyle = style;
        return;
    }
    case SharingCommand::OrganizationChanged: {
        Organization organization;
        p_in >> organization;
        if (whole())
            c.m_organization = organization;
        return;
    }
    case SharingCommand::CustomIDsChanged: {
        CustomIDs ids;
        p_in >> ids;
        if (!whole())
            return;
        c.m_customIDs = ids;
        announceSetting(&NetworkCampaignClient::customIDsChanged);
        return;
    }
    case SharingCommand::PermissionsChanged: {
        Permissions permissions;
        p_in >> permissions;
        if (whole())
            c.m_permissions = permissions;
        return;
    }
    case SharingCommand::BarcodeTypesChanged: {
        BarcodeTypes types;
        p_in >> types;
        if (whole())
            c.m_barcodeTypes = types;
        return;
    }
    case SharingCommand::POSLayoutChanged: {
        POSLayout layout;
        // Has to be set before reading, since the stream operator works on this object.
        layout.setDataVersion(CurrentDataVersion);
        p_in >> layout;
        if (whole())
            c.m_posLayout = layout;
        return;
    }
    case SharingCommand::CurrencyChanged: {
        Currency currency;
        p_in >> currency;
        if (!whole())
            return;
        currency.setCampaign(c.getCampaign());
        c.copyCurrency(&currency);
        announceSetting(&NetworkCampaignClient::currencyChanged);
        return;
    }
    case SharingCommand::StartIDsChanged:
        CampaignPayload::readStartIDs(p_in, c.m_startIDs);
        return;
    case SharingCommand::AllowsChanged: {
        SettingsChange::Allows allows;
        if (!allows.read(p_in))
            return;
        c.m_allowVendorLogin = allows.vendorLogin;
        c.m_allowModifIfDelivered = allows.modifIfDelivered;
        c.m_allowNameModification = allows.nameModification;
        c.m_allowIDModification = allows.idModification;
        // An older client's message leaves it as the server holds it.
        if (allows.sellingProducts)
            c.m_allowSellingProducts = *allows.sellingProducts;
        return;
    }
    default:
        return;
    }
}

// Blocks until the answer with this number is in and, after a conflict, until the server's state
// of the object has arrived as well. Returns true for an accepted change. Without an answer the
// change is taken back locally, kept as in doubt when p_change is given, and the connection is
// ended.
bool NetworkCampaignClient::awaitAnswer(quint64 p_sequence, const InDoubt *p_change)
{
    bool silent = false;
    {
        ++m_waits;
        const auto done = qScopeGuard([this] { --m_waits; });
        // The answer may already lie in the reader, put there by an outer or earlier read. Waiting
        // for new bytes first could then run into the timeout.
        processIncomingData();
        // The count equals the number of answers received: for change 3 a count of 3 means that 0
        // to 2 are answered, and the loop ends once it reaches 4. Other frames are applied in
        // between, and each arrival starts the timeout anew.
        while ((m_answersReceived <= p_sequence || !m_awaitedCorrection.isEmpty()) && !m_goneInWait
               && state() == QAbstractSocket::ConnectedState) {
            if (!waitForReadyRead(TIMEOUT)) {
                // Tells a server that stays silent from a connection that broke during the wait.
                // The two get different reasons in the message.
                silent = state() == QAbstractSocket::ConnectedState;
                break;
            }
            processIncomingData();
        }
    }
    const auto answer = m_answers.find(p_sequence);
    if (answer == m_answers.end()) {
        // A late acceptance must not store what its caller now takes back.
        const auto pending = m_pending.find(p_sequence);
        if (pending != m_pending.end()) {
            // Moved out and the entry erased before the call, so that the callback finds the
            // change no longer pending.
            const std::function<void()> refused = std::move(pending->second.refused);
            m_pending.erase(pending);
            if (refused)
                refused();
        }
        const QString reason = silent ? tr("The campaign server did not answer within %1 seconds.").arg(TIMEOUT / 1000)
                                      : errorString();
        // Just identified changes can be asked about later. A login, or a change sent to a server
        // without that feature, takes the other branch and is counted as unsent.
        if (p_change) {
            // The server may hold it: it is asked once the connection is back, and the
            // change is never sent again under another identity.
            m_inDoubt.push_back(*p_change);
            m_lastInDoubt = p_change->id.number;
            m_inDoubtText = tr("The change was sent, but the connection to the campaign server was lost before it "
                               "answered (%1): the server may have stored it. The program asks the server as soon as "
                               "the connection is back, and tells you whether it is stored.")
                                .arg(reason);
            m_localRefusal = m_inDoubtText;
        } else {
            refuseHere(tr("The change was sent, but the connection to the campaign server was lost before it answered "
                          "(%1). It is not shown as stored; once the connection is back, the campaign shows what the "
                          "server holds.")
                           .arg(reason));
        }
        // What the server made of it shows once the campaign is loaded again.
        if (m_waits > 0) {
            abort();
            m_goneInWait = true;
        } else {
            loseConnection(reason);
        }
        return false;
    }
    const Answer told = answer->second;
    m_answers.erase(answer);
    // The answer arrived, but the connection ended during the wait and socketGone() left it to
    // this method. The loss is dealt with now, unless an outer wait is still running and will do
    // it; the answer itself still holds.
    if (m_goneInWait && m_waits == 0)
        loseConnection(errorString());
    // An accepted change leaves the fields of the last refusal as they were. They describe the
    // latest refusal, not the latest change, so they mean something after a call that returned
    // false.
    if (told.code == 0)
        return true;
    m_lastCommunicationError = told.code;
    m_lastRefusalReason = told.reason;
    m_lastNextId = told.nextId;
    m_lastRefusalValue = told.value;
    // A number refused as given is never proposed again, whoever holds it (a closed period
    // of a server that does not tell theirs).
    if (told.reason == qint32(RefusalReason::InvoiceNumberTaken) && m_container)
        m_container->invoiceRefusedAsGiven(told.nextId);
    m_localRefusal.clear();
    const qint32 code = told.code;
    qCDebug(lcNetwork) << "the server refused a change with code" << code;
    return false;
}

// Tells whether one of this client's own changes with this key still waits. Removals, logins and
// changes of several parts have an empty key and so match neither an object nor a setting.
bool NetworkCampaignClient::awaited(const QString &p_key) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&](const auto &p_entry) { return p_entry.second.key == p_key; });
}

// Wraps one command into a single part, with the campaign name placed first as in the other
// bodies. p_write runs before this returns, so it may refer to local variables of the caller.
template <typename Write>
bool NetworkCampaignClient::sendChange(SharingCommand p_command, Write p_write, Pending p_pending,
                                       const ChangeSettlement::Part &p_about)
{
    OutgoingPart part;
    part.body = SharingProtocol::body(p_command, [&](QDataStream &p_out) {
        p_out << m_campaignName;
        p_write(p_out);
    });
    part.pending = std::move(p_pending);
    part.about = p_about;
    return sendParts({std::move(part)});
}

// Sends one or more parts as one change that is accepted or refused as a whole, and blocks until
// that is known. The list must not be empty. On every failure the parts' refused callbacks have
// run by the time this returns false, so callers undo nothing themselves.
bool NetworkCampaignClient::sendParts(QList<OutgoingPart> p_parts)
{
    // For changes that are not sent at all: runs the callbacks that take them back, sets the text
    // for the user and counts one refused change, however many parts it has.
    const auto refuseAll = [&](const QString &p_text) {
        for (const OutgoingPart &part : std::as_const(p_parts)) {
            if (part.pending.refused)
                part.pending.refused();
        }
        refuseHere(p_text);
        ++m_changesRefused;
        return false;
    };
    // Without a live connection a change cannot be shared, so it is not made.
    if (!m_live || m_goneInWait || state() != QAbstractSocket::ConnectedState)
        return refuseAll(tr("The change could not be sent: the connection to the campaign server is lost (%1). The "
                            "campaign is read-only until the connection is back.")
                             .arg(m_lossReason.isEmpty() ? errorString() : m_lossReason));
    // Changes carry an identity, so that one whose answer is lost is never applied twice;
    // a login is no change.
    QDataStream peek(p_parts.first().body);
    const SharingCommand first = SharingProtocol::readCommand(peek);
    const bool identified =
        takesIdentifiedChanges() && (SettingsChange::carries(first) || first == SharingCommand::ObjectModified
                                     || first == SharingCommand::ObjectAdded || first == SharingCommand::ObjectRemoved);
    if (!identified && p_parts.size() > 1)
        return refuseAll(tr("The campaign server is of an older version: it cannot store these changes together."));

    InDoubt change;
    // The key names the client and the number the change. A number is used once, also when the
    // answer is lost, so the server's record of it cannot be confused with that of a later change.
    if (identified)
        change.id = ChangeId{m_clientKey, ++m_lastChange};
    Pending pending;
    // A change of several parts gets neither key nor object, so forwarded changes of its objects
    // are applied while it waits, and a conflict does not make awaitAnswer() wait for a
    // correction.
    if (p_parts.size() == 1) {
        pending.key = p_parts.first().pending.key;
        pending.object = p_parts.first().pending.object;
    }
    QList<Pending> parts;
    for (OutgoingPart &part : p_parts) {
        // Kept in the order of the parts, because settlementFrom() pairs the server's entries with
        // them by position.
        change.parts.append(part.about);
        parts.append(std::move(part.pending));
    }
    const bool keepsId = (p_parts.first().flags & quint8(PartFlag::KeepId)) != 0;
    const ObjectType firstType = p_parts.first().about.type;
    // Runs from handleLiveFrame() after p_parts has been moved from and possibly sent, so it
    // captures copies of what it needs instead of references.
    pending.accepted = [this, parts, identified, keepsId, firstType](QDataStream &p_answer) {
        // The answer to a plain frame has no count and no entries: the arguments of its one part
        // follow directly.
        if (!identified) {
            if (parts.first().accepted)
                parts.first().accepted(p_answer);
            return;
        }
        // Each part's acceptance, as it would answer that part alone.
        qint32 count = 0;
        p_answer >> count;
        // Goes over the parts and not over the count, so that each part is told of its acceptance.
        // With 2 parts and a count of 1, the second callback gets an empty stream, and its reads
        // fail instead of taking bytes meant for something else.
        for (qint32 i = 0; i < parts.size(); ++i) {
            QByteArray arguments;
            if (i < count)
                p_answer >> arguments;
            QDataStream in(arguments);
            SharingProtocol::prepare(in);
            if (parts.at(i).accepted)
                parts.at(i).accepted(in);
        }
        // After the parts, the id set aside for this client's next sale.
        if (keepsId) {
            quint32 held = 0;
            // Example with type T and id 41 held: an addition of T answered with 42 leaves 42
            // held, one of T answered without an id leaves 0, and one of another type without an
            // id leaves the 41 for T.
            if (!p_answer.atEnd())
                p_answer >> held;
            if (p_answer.status() != QDataStream::Ok)
                held = 0;
            // An addition of another type leaves the id held for the next sale.
            if (held != 0 || firstType == m_heldNext.first)
                m_heldNext = {firstType, held};
        }
    };
    pending.refused = [parts] {
        for (const Pending &part : parts) {
            if (part.refused)
                part.refused();
        }
    };
    // Number and pending entry have to exist before the frame is written. handleLiveFrame() passes
    // over answers beyond the number of changes sent, and finds the callbacks by this number.
    const quint64 sequence = m_changesSent++;
    m_pending[sequence] = std::move(pending);
    if (identified) {
        write(SharingProtocol::frame(SharingCommand::Change, [&](QDataStream &p_out) {
            p_out << m_campaignName << change.id << qint32(p_parts.size());
            for (const OutgoingPart &part : std::as_const(p_parts))
                p_out << part.body << part.flags;
        }));
    } else {
        // A server without identified changes gets the same body as an ordinary frame, which is
        // why the parts are built complete with command and campaign name.
        write(SharingProtocol::withSizeField(p_parts.first().body));
    }
    flush();
    if (awaitAnswer(sequence, identified ? &change : nullptr))
        return true;
    ++m_changesRefused;
    return false;
}

// Sends the present state of an object that is in the container; for one that is not there it
// returns false without sending or counting a refusal. The caller has changed the object already,
// and no refused callback is set here to undo that.
bool NetworkCampaignClient::notifyServer_ObjectModified(ObjectType p_type, const CampaignObject *p_object)
{
    if (!p_object || !SharingProtocol::travels(p_type))
        return false;
    const qsizetype position = m_container->positionOf(p_type, p_object);
    if (position < 0)
        return false;
    const quint32 id = p_object->getId();
    Pending pending;
    pending.key = objectKey(p_type, id);
    // After an ObjectChanged refusal this becomes the awaited correction: awaitAnswer() then
    // returns after the server's state has replaced the local one, so the caller sees the object
    // as the server holds it.
    pending.object = pending.key;
    // Captures type and id and not the object, so it does not depend on the pointer being valid
    // when the answer comes.
    pending.accepted = [this, p_type, id](QDataStream &p_answer) {
        m_container->ownChangeStored(p_type, id, SharingProtocol::readTrailingRevision(p_answer));
    };
    return sendChange(
        SharingCommand::ObjectModified,
        [&](QDataStream &p_out) {
            p_out << qint32(p_type) << qint32(position);
            writeObjectToStream(p_out, p_type, p_object);
            p_out << m_container->baseRevision(p_type, id);
        },
        std::move(pending), {ChangeSettlement::Part::Kind::Modified, p_type, id, p_object->getFullName()});
}

bool NetworkCampaignClient::refuseChangeOfRemoved()
{
    // Sent, it would reach nothing (the server never gives an id twice): told here.
    return refuseByRule(SharingProtocol::errorText(VAQNetworkError::ObjectRemoved));
}

// For a change that a rule forbids before it is sent. It counts as refused but not as unsent,
// which sets it apart from refuseHere(), used when the connection is the reason.
bool NetworkCampaignClient::refuseByRule(const QString &p_text)
{
    m_localRefusal = p_text;
    ++m_changesRefused;
    return false;
}

// The object does not belong to the campaign yet: p_store runs once the server has accepted it,
// and not at all on a refusal. p_object must stay alive until this returns, because the acceptance
// writes to it.
bool NetworkCampaignClient::notifyServer_ObjectAdded(ObjectType p_type, CampaignObject *p_object,
                                                     std::function<void()> p_store)
{
    if (!p_object || !SharingProtocol::travels(p_type))
        return false;
    return sendParts({addition(Addition{p_type, p_object, std::move(p_store)})});
}

// Builds the part for one new object without sending it, so that single and joint additions share
// the same body and the same handling of the answer.
NetworkCampaignClient::OutgoingPart NetworkCampaignClient::addition(const Addition &p_addition)
{
    const ObjectType type = p_addition.type;
    CampaignObject *object = p_addition.object;
    OutgoingPart part;
    part.body = SharingProtocol::body(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
        p_out << m_campaignName << qint32(type);
        writeObjectToStream(p_out, type, object);
    });
    part.flags = p_addition.keepId ? quint8(PartFlag::KeepId) : quint8(PartFlag::None);
    part.pending.accepted = [this, type, object, store = p_addition.store](QDataStream &p_answer) {
        // The server decides the id: an object sent with 12 and answered with 15 becomes 15. This
        // comes before the revision is recorded and the object stored, as both go by the final id.
        // An unreadable answer leaves the id as it was.
        quint32 id = 0;
        p_answer >> id;
        if (p_answer.status() == QDataStream::Ok && id != object->getId())
            m_container->giveId(type, object, id);
        m_container->stateReceived(type, object->getId(), SharingProtocol::readTrailingRevision(p_answer));
        if (store)
            store();
    };
    part.about = {ChangeSettlement::Part::Kind::Added, type, object->getId(), object->getFullName()};
    return part;
}

// Adds several objects as one change. The entries are checked while the list is built, so an
// unsuitable one returns false before anything is sent; an empty list returns false too. The
// entries' store callbacks run in list order.
bool NetworkCampaignClient::notifyServer_Together(const QList<Addition> &p_additions)
{
    QList<OutgoingPart> parts;
    for (const Addition &addition : p_additions) {
        if (!addition.object || !SharingProtocol::travels(addition.type))
            return false;
        parts.append(this->addition(addition));
    }
    return !parts.isEmpty() && sendParts(std::move(parts));
}

// The local removal waits for the server: p_store runs on acceptance, after the container has been
// told that the object is gone. A refusal leaves the object where it is.
bool NetworkCampaignClient::notifyServer_ObjectRemoved(ObjectType p_type, unsigned int p_position,
                                                       quint32 p_id, std::function<void()> p_store)
{
    Pending pending;
    // The key stays empty, so changes of the object forwarded from others are still applied while
    // the removal waits. After a conflict the server's newer state is waited for.
    pending.object = objectKey(p_type, p_id);
    pending.accepted = [this, p_type, p_id, store = std::move(p_store)](QDataStream &) {
        m_container->objectGone(p_type, p_id);
        if (store)
            store();
    };
    // Looked up before sending, for the description kept with a change in doubt. The name is empty
    // when the container does not hold the object.
    const CampaignObject *removed = m_container->findObjectById(p_type, p_id);
    return sendChange(
        SharingCommand::ObjectRemoved,
        [&](QDataStream &p_out) {
            p_out << qint32(p_type) << qint32(p_position) << p_id << m_container->baseRevision(p_type, p_id);
        },
        std::move(pending),
        {ChangeSettlement::Part::Kind::Removed, p_type, p_id, removed ? removed->getFullName() : QString()});
}

// Settings work the other way round from additions: the container holds the new value already, as
// it is written from there, and p_takeBack puts the old one back when the change is refused or its
// answer is lost.
bool NetworkCampaignClient::notifyServer_SettingChanged(SharingCommand p_command, std::function<void()> p_takeBack)
{
    if (!SettingsChange::carries(p_command))
        return false;
    Pending pending;
    pending.refused = std::move(p_takeBack);
    pending.key = settingKey(p_command);
    return sendChange(
        p_command, [&](QDataStream &p_out) { SettingsChange::writeCurrent(p_out, p_command, *m_container); },
        std::move(pending), {ChangeSettlement::Part::Kind::Setting, ObjectType::Customer, 0, QString()});
}

// Logs another person in on the running connection, or builds a new one when the server refused
// the last session. Name and password replace the remembered ones after acceptance, so a mistyped
// login does not spoil later reconnections.
bool NetworkCampaignClient::login(const QString &p_login, const QString &p_password)
{
    if (m_refused)
        return connectAgainAs(p_login, p_password);
    if (!sendChange(SharingCommand::Login, [&](QDataStream &p_out) { p_out << p_login << p_password; }, {}, {}))
        return false;
    // The connection is now this person's: a connection made again is too.
    m_login = p_login;
    m_password = p_password;
    return true;
}

// The code of the last refusal stays stored when a later change fails on this side. The empty
// local text shows that the code belongs to the latest refusal.
bool NetworkCampaignClient::lastRefusalWasConflict() const
{
    return m_localRefusal.isEmpty() && m_lastCommunicationError == qint32(VAQNetworkError::ObjectChanged);
}

// Looks for the text in the order in which the causes override each other: a refusal decided here,
// then the server's last code with its details, then the state of the socket. Empty when none of
// them has anything to tell.
QString NetworkCampaignClient::lastErrorText() const
{
    if (!m_localRefusal.isEmpty())
        return m_localRefusal;
    if (m_lastCommunicationError != 0)
        return SharingProtocol::errorText(VAQNetworkError(m_lastCommunicationError), RefusalReason(m_lastRefusalReason),
                                          m_lastNextId, m_lastRefusalValue);
    return state() == QAbstractSocket::ConnectedState ? QString() : errorString();
}

} // namespace KELVOR
