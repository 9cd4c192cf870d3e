#pragma once
#include "kelvor2_export.h"
#include "campaign/changesettlement.h"
#include "campaign/enumerations.h"
#include "network/connectionkeeper.h"
#include "network/framereader.h"
#include "network/sharingprotocol.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSslSocket>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace KELVOR {

class CampaignObject;
class NetworkDataContainer;

/** The client end of campaign sharing: a TLS connection to a campaign server that opens
 *  one campaign, loads it into its container, sends every change the container makes and
 *  applies the changes the server forwards from other clients.
 *
 *  The server's certificate must be trusted by the system store or be one of the trusted
 *  certificates (SHA-256 fingerprints); any other ends the connection, and the error
 *  text names the fingerprint. A certificate outside its validity is refused even when
 *  trusted, and the error text tells the day it expired or the moment it becomes valid.
 *  Every wait lasts at most TIMEOUT ms. The senders wait for
 *  the server's answer and return whether it accepted the change; forwarded changes that
 *  arrive meanwhile are applied in their order, and told (the signals below) once the
 *  program's event loop runs again: a listener never runs inside the wait of a change,
 *  which may itself come from a window being destroyed. Everything runs in the thread of
 *  the container's campaign.
 *
 *  Each modification and removal names the revision of the object it started from (the
 *  container's edit base, or the revision last received): the server refuses it when
 *  another client's change came first (1400), and this client then waits for the server's
 *  state of the object, which it shows in place of its own.
 *
 *  A connection that closes, breaks, or stays silent past the keeper's heartbeat
 *  (ConnectionKeeper) is lost at once: every change is refused until it is back, with a
 *  text that says so, and connectionLost() is told. The client then connects again by
 *  itself, with growing delays, logs in with the credentials of the session (kept in
 *  memory only, never written or logged), loads the whole campaign again into the same
 *  objects and tells connectionRestored() how many objects and settings changed
 *  meanwhile. A change whose answer never came counts as refused: the campaign loaded
 *  again shows whether the server had stored it. When the server answers an attempt with
 *  a refusal (the login, since the password was changed or the account made inactive;
 *  another version; the campaign gone) no attempt follows: connectionRefused() tells why,
 *  and the next login() connects again as the person who logs in. */
class KELVOR2_EXPORT NetworkCampaignClient : public QSslSocket
{
    Q_OBJECT

public:
    static constexpr int TIMEOUT = SharingProtocol::Timeout;

    /** The socket is a child of the container (which may be null for a listing). */
    NetworkCampaignClient(const QString &p_campaignName, NetworkDataContainer *p_container);
    ~NetworkCampaignClient() override;

    /** Certificates that clients of this process accept besides the system's trusted
     *  ones, by the SHA-256 digest of their DER form. Set before any client connects. */
    static void setTrustedCertificates(const QList<QByteArray> &p_sha256Digests);
    static QList<QByteArray> trustedCertificates();

    /** The campaign names a server holds; empty with ok false and the error text on any
     *  failure. */
    static QStringList getServerCampaignList(const QString &p_host, unsigned int p_port, bool &p_ok,
                                             QString &p_error);
    /** The same; when the server's certificate was refused only because nothing vouches for
     *  it (neither the system store nor a trusted fingerprint), *p_unvouched (may be null)
     *  receives its SHA-256 digest, so that the user may choose to trust it; otherwise it
     *  is emptied. */
    static QStringList getServerCampaignList(const QString &p_host, unsigned int p_port, bool &p_ok,
                                             QString &p_error, QByteArray *p_unvouched);

    /** Connects, checks the version, opens the campaign and, with a login name, logs in as
     *  that user or vendor (the password travels in clear inside TLS; the server compares
     *  its digest). True when the server accepted every step. */
    bool connectToServer(const QString &p_host, unsigned int p_port,
                         const QString &p_login = QString(), const QString &p_password = QString());
    /** Asks for the whole campaign and stores it in the container; from then on forwarded
     *  changes are applied as they arrive. */
    bool loadData();
    /** The code of the last error answer of the server (0 before any). */
    int lastCommunicationError() const { return m_lastCommunicationError; }
    /** Why the server refused the last refused change, or why the connection failed;
     *  empty when neither happened. */
    QString lastErrorText() const;
    /** How many changes sent from here were refused or never answered. */
    quint64 changesRefused() const { return m_changesRefused; }
    /** The last refusal was the server's because the object changed meanwhile (1400). */
    bool lastRefusalWasConflict() const;
    /** The server takes identified changes (400, 410): every change then carries an
     *  identity, and one whose answer was lost is settled once the connection is back. */
    bool takesIdentifiedChanges() const { return (m_serverFeatures & SharingProtocol::IdentifiedChanges) != 0; }
    /** The last refused change was sent with an identity and its answer never came: the
     *  server may hold it. It is asked about as soon as the connection is back, before the
     *  campaign is loaded again. */
    bool lastRefusalInDoubt() const { return m_lastInDoubt != 0 && m_localRefusal == m_inDoubtText; }
    quint64 lastChangeInDoubt() const { return m_lastInDoubt; }
    /** The changes that await the server's answer. */
    quint64 changesInDoubt() const { return quint64(m_inDoubt.size()); }
    /** What became of the change of that number, once the server told it. */
    std::optional<ChangeSettlement> settlementOf(quint64 p_number) const;
    /** The changes settled since the connection was last lost, in the order they were sent. */
    QList<ChangeSettlement> recentSettlements() const { return m_recentSettlements; }
    /** After a refusal with 1430: the id the server gives next to the object refused. */
    quint32 lastNextId() const { return m_lastNextId; }
    /** The id the server set aside for this client's next addition of the type that keeps
     *  the id it proposes (a till's sale), as it told with its answer to the last one; 0
     *  when it told none since the connection was made. */
    quint32 heldNextId(ObjectType p_type) const { return m_heldNext.first == p_type ? m_heldNext.second : 0; }
    /** True while the connection is live (the campaign loaded and not lost since). */
    bool isLive() const { return m_live; }
    /** The changes refused since the connection was lost because it was, or because
     *  their answer never came: none of them is stored. Back to 0 once the connection is
     *  back and the campaign loaded again. */
    quint64 unsentChanges() const { return m_unsent; }
    /** The password of the session changed on the server: the next login uses it. */
    void setSessionPassword(const QString &p_password) { m_password = p_password; }

    /** Logs the live connection in as another user or vendor (switching user, unlocking);
     *  true when the server accepted. A refused login leaves the earlier one in place.
     *  After connectionRefused() it connects again, as that person, and loads the campaign
     *  again; true once it is live (connectionRestored() follows). */
    bool login(const QString &p_login, const QString &p_password);

    /** The object was changed in place here; while the answer is awaited, older changes of
     *  the same object from other clients are not applied over it. */
    bool notifyServer_ObjectModified(ObjectType p_type, const CampaignObject *p_object);
    /** A change of an object that another client removed: refused here, counted and told
     *  like the server's refusals. Returns false. */
    bool refuseChangeOfRemoved();
    /** A change that a rule of the campaign refuses (the server would refuse it in the same
     *  words): refused here, never sent, counted and told like the server's refusals.
     *  Returns false. */
    bool refuseByRule(const QString &p_text);
    /** p_store keeps the object on this side once the server accepted it, under the id the
     *  server gave; it runs when the acceptance is read, so that the object takes its place
     *  among the other clients' changes as on the server. */
    bool notifyServer_ObjectAdded(ObjectType p_type, CampaignObject *p_object,
                                  std::function<void()> p_store = {});
    /** The same for the removal of the object of id p_id at that position. */
    bool notifyServer_ObjectRemoved(ObjectType p_type, unsigned int p_position, quint32 p_id,
                                    std::function<void()> p_store = {});
    /** One object added in a change of several. */
    struct Addition
    {
        ObjectType type;
        CampaignObject *object;
        /** Keeps the object on this side, under the id the server gave. */
        std::function<void()> store;
        /** The server keeps the id written, or refuses the change (1430): other parts name it. */
        bool keepId = false;
    };
    /** Adds the objects in one change (400) that the server applies whole or not at all;
     *  each store runs once the server accepted, in order. Needs a server that takes
     *  identified changes. */
    bool notifyServer_Together(const QList<Addition> &p_additions);
    /** Sends the container's present value of a setting (353 to 361); p_takeBack runs when
     *  the server refused it, before the server's value arrives. While the answer is
     *  awaited, older values of that setting from other clients are not applied. */
    bool notifyServer_SettingChanged(SharingCommand p_command, std::function<void()> p_takeBack = {});

Q_SIGNALS:
    void objectModified(KELVOR::ObjectType p_type);
    void objectAdded(KELVOR::ObjectType p_type);
    void objectRemoved(KELVOR::ObjectType p_type);
    void currencyChanged();
    void customIDsChanged();
    /** The connection is lost; the reason for the user. Told through the event loop. */
    void connectionLost(const QString &p_reason);
    /** The connection is back and the campaign loaded again; p_changes objects and
     *  settings differed from what this client held. Told through the event loop. */
    void connectionRestored(int p_changes);
    /** The server refused the session when connecting again (the reason for the user;
     *  p_login when it was the login), so the attempts stop. Told through the event loop. */
    void connectionRefused(const QString &p_reason, bool p_login);

public Q_SLOTS:
    /** Applies the forwarded changes waiting on the connection and takes the answers to
     *  this client's changes. */
    void processIncomingData();

private:
    /** TLS connection with the trust rules above. */
    bool connectEncrypted(const QString &p_host, unsigned int p_port);
    /** TLS connection and version check; false with the error text set. */
    bool connectAndCheckVersion(const QString &p_host, unsigned int p_port);
    /** The version check on a connection whose TLS runs; false with the error text set. */
    bool checkVersion();
    /** On a connection whose TLS runs: the version check, the campaign opened and, with a
     *  login name, the login. */
    bool openSession();
    /** Loaded: forwarded changes are applied from now on and the heartbeat runs. */
    void goLive();
    /** Ends a live connection: the reason is told, the attempts to connect again begin. */
    void loseConnection(const QString &p_reason);
    /** The socket closed or failed outside a wait of this client. */
    void socketGone();
    /** Starts connecting again (the keeper's attempt); the rest follows encrypted(). */
    void attemptReconnect();
    /** An attempt begins: nothing of the lost connection's exchange is kept. */
    void beginAttempt();
    /** The TLS of an attempt runs: the session is opened and the campaign loaded again. */
    void finishReconnect();
    void reconnectFailed();
    /** The attempt's session is open and the campaign loaded again. */
    void reconnected();
    /** The server refused the attempt's session: no attempt follows. */
    void stopReconnecting();
    /** login() after such a refusal: the session is made again with these credentials. */
    bool connectAgainAs(const QString &p_login, const QString &p_password);
    void sendHeartbeat();
    /** A signal of a forwarded change: at once, or once the wait under way is over. */
    enum class Notice { Modified, Added, Removed };
    void announce(Notice p_notice, ObjectType p_type);
    void announceSetting(void (NetworkCampaignClient::*p_signal)());
    void flushNotices();
    /** Blocks until the next whole frame; false on time-out or a broken connection. */
    bool waitForFrame(QByteArray &p_body);
    /** Writes the frame and blocks for the answer frame; its command is returned in
     *  p_command and its stream left after the command. */
    bool request(const QByteArray &p_frame, QByteArray &p_answer, SharingCommand &p_command);
    /** What runs when the answer to a request is read, at its place in the stream. */
    struct Pending
    {
        /** With the rest of the acceptance (the id of an added object). */
        std::function<void(QDataStream &)> accepted;
        std::function<void()> refused;
        /** The change this request makes: older forwarded changes of it are dropped. */
        QString key;
        /** The object it changes: refused because it changed meanwhile, the request ends
         *  once the server's state of it arrived. */
        QString object;
    };
    /** One part of a change, as sendParts sends it. */
    struct OutgoingPart
    {
        /** The request's body as it would be sent alone: command, name, arguments. */
        QByteArray body;
        quint8 flags = 0;
        Pending pending;
        ChangeSettlement::Part about;
    };
    /** A change sent and not answered: asked about once the connection is back. */
    struct InDoubt
    {
        ChangeId id;
        QList<ChangeSettlement::Part> parts;
    };
    /** Sends a request frame (name first) and waits for its answer; true when accepted. */
    template <class Write>
    bool sendChange(SharingCommand p_command, Write p_write, Pending p_pending, const ChangeSettlement::Part &p_about);
    /** The part that adds the object. */
    OutgoingPart addition(const Addition &p_addition);
    /** Sends the parts as one change: with an identity when the server takes them, else
     *  the one part alone; waits for the answer; true when accepted. */
    bool sendParts(QList<OutgoingPart> p_parts);
    /** Waits for the answer of that request; the change whose answer it is, when it has
     *  an identity, becomes one in doubt when the answer never comes. */
    bool awaitAnswer(quint64 p_sequence, const InDoubt *p_change = nullptr);
    /** Asks the server what became of each change in doubt (on a session opened again,
     *  before the campaign is loaded); false when the connection failed meanwhile. */
    bool settleInDoubt();
    /** What the server's answer to 410 (or to a change) tells of a change in doubt. */
    ChangeSettlement settlementFrom(const InDoubt &p_change, const QByteArray &p_answer) const;
    /** A settlement of the change, nothing told yet. */
    static ChangeSettlement blankSettlement(const InDoubt &p_change);
    /** The first change in doubt is settled so: kept, and told with the others. */
    void takeSettlement(const ChangeSettlement &p_settlement);
    /** A request awaits its answer that makes the change of that key. */
    bool awaited(const QString &p_key) const;
    /** A forwarded change, or an answer to one of this client's changes. */
    void handleLiveFrame(const QByteArray &p_body);
    void applyForwarded(SharingCommand p_command, QDataStream &p_in);
    void refreshCampaignTotals(ObjectType p_type);
    void setCommunicationFailure(const QString &p_text);
    /** A change is refused on this side: the count, and the text the window shows. */
    void refuseHere(const QString &p_text);

    QString m_campaignName;
    NetworkDataContainer *m_container;
    int m_lastCommunicationError = 0;
    /** The RefusalReason that came with the last error answer to a change. */
    qint32 m_lastRefusalReason = 0;
    QString m_lastRefusalValue;
    /** Why the last change was refused on this side (no connection, no answer). */
    QString m_localRefusal;
    FrameReader m_reader;
    bool m_live = false;
    // Where and as whom the session connects again.
    QString m_host;
    unsigned int m_port = 0;
    QString m_login;
    QString m_password;
    ConnectionKeeper *m_keeper;
    /** Lost, and trying to connect again. */
    bool m_reconnecting = false;
    /** An attempt to connect again is under way; its number tells late timers apart. */
    bool m_attempting = false;
    quint64 m_attempt = 0;
    QString m_lossReason;
    /** Why the server refused the last session opened (empty when it did not); whether it
     *  was the login. */
    QString m_sessionRefusal;
    bool m_loginRefused = false;
    /** The attempts stopped on such a refusal. */
    bool m_refused = false;
    /** The waits under way (nested when a change is made while another is answered). */
    int m_waits = 0;
    /** The socket failed inside a wait: the loss is taken once the wait is over. */
    bool m_goneInWait = false;
    quint64 m_unsent = 0;
    /** The object whose state the server sends after refusing a change of it. */
    QString m_awaitedCorrection;
    /** Signals held back during a wait: one bit per type and kind, and the settings. */
    std::array<quint32, 3> m_heldNotices{};
    bool m_heldCurrency = false;
    bool m_heldCustomIDs = false;
    bool m_flushQueued = false;
    /** Objects and settings that differed when the campaign was last loaded. */
    int m_loadedChanges = 0;
    QString m_untrustedFingerprint;
    /** The end date of a certificate refused because it expired. */
    QDate m_expiredOn;
    /** The start of a certificate refused because it is not valid yet. */
    QDateTime m_validFrom;
    /** The digest of a certificate refused for want of trust alone. */
    QByteArray m_unvouchedDigest;
    // Answers come in the order the changes were sent.
    quint64 m_changesSent = 0;
    quint64 m_changesRefused = 0;
    quint64 m_answersReceived = 0;
    /** The code of each answer, the reason a refusal gave, and the id a 1430 names. */
    struct Answer
    {
        qint32 code = 0;
        qint32 reason = 0;
        quint32 nextId = 0;
        /** The text the reason names (the code or login taken). */
        QString value;
    };
    std::map<quint64, Answer> m_answers;
    /** What the server told of its features when the session was opened. */
    quint32 m_serverFeatures = 0;
    /** The key of this client's identities, and the number of its last change. */
    const QByteArray m_clientKey = ChangeId::newClientKey();
    quint64 m_lastChange = 0;
    std::vector<InDoubt> m_inDoubt;
    /** The number of the last change left in doubt, and the text its refusal gave. */
    quint64 m_lastInDoubt = 0;
    QString m_inDoubtText;
    std::map<quint64, ChangeSettlement> m_settlements;
    QList<ChangeSettlement> m_recentSettlements;
    /** The quint32 that trailed the last refusal's reason: the next id of a 1430, the
     *  invoice number a refusal names. */
    quint32 m_lastNextId = 0;
    /** heldNextId(): of which type, and the id (0: none). */
    std::pair<ObjectType, quint32> m_heldNext{ObjectType::Customer, 0};
    std::map<quint64, Pending> m_pending;
};

} // namespace KELVOR
