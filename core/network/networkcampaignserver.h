#pragma once
#include "kelvor2_export.h"
#include "network/campaignmirror.h"
#include "network/loginthrottle.h"
#include "network/serverconsole.h"
#include "network/sharingprotocol.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <memory>
#include <vector>

namespace KELVOR {

class Campaign;
class SharedCampaign;
class TcpClient;

/** The server end of campaign sharing: keeps the campaign files listed in its index
 *  database open, accepts TLS connections (one worker thread each, which runs only the
 *  socket), handles every client command in its own thread, one at a time in arrival
 *  order, applies the accepted changes to its campaigns and forwards them to the other
 *  connections of the same campaign.
 *
 *  Every message for the clients waits until the changes handled before it are synced to
 *  their campaigns' journals (SharedCampaign), so that no client learns of a change a
 *  crash could lose; the messages of one round share one sync. A campaign file that does
 *  not open is reported on standard error, never served and never written. Progress goes
 *  to standard output, failures to standard error. At most MaxStrangers connections that
 *  have not logged in are kept: a new one beyond closes the oldest. At most one server
 *  exists in a process (getInstance). */
class KELVOR2_EXPORT NetworkCampaignServer : public QTcpServer
{
    Q_OBJECT

public:
    /** Milliseconds a connection's peer may take none of the bytes waiting for it before
     *  it is closed, unless the settings say otherwise. A peer that reads at any rate takes
     *  bytes (PeerProgress); the program's client reads whenever its event loop runs, its
     *  modal windows included, so a minute without a byte taken is a program that hangs or
     *  is gone, or a peer that holds the server's memory on purpose. */
    static constexpr int DefaultStallTimeout = 60000;

    struct Settings
    {
        QHostAddress address = QHostAddress::Any;
        quint16 port = 11896;
        QString certificatePath;
        QString keyPath;
        /** Holds the index database "database.db" and the folder "campaigns". */
        QString dataFolder;
        /** Milliseconds a connection may take none of the bytes queued for it before it is
         *  closed. */
        int stallTimeout = DefaultStallTimeout;
        /** Milliseconds a connection may stay without logging in. */
        int loginTimeout = SharingProtocol::Timeout;
        /** The longest gap the login throttle puts between guesses (LoginThrottle::Delays). */
        int loginDelay = int(LoginThrottle::Delays().longest);
    };

    static constexpr int MaxStrangers = 64;

    /** Opens the index database (its own connection, creating the table when missing) and
     *  the campaigns it lists; isReady() tells whether that worked. */
    explicit NetworkCampaignServer(const Settings &p_settings, QObject *p_parent = nullptr);
    /** Stops every connection, then saves and deletes every campaign. */
    ~NetworkCampaignServer() override;

    /** The server of this process, or null. */
    static NetworkCampaignServer *getInstance();
    bool isReady() const { return m_ready; }

    /** Opens every campaign the index lists, in its row order; one that does not open is
     *  reported and left alone. */
    void loadCampaigns();
    /** A new campaign of that name in the campaigns folder, under a file name no file has
     *  yet, saved at once and listed in the index; null when a campaign of that name is
     *  served or it cannot be stored. */
    Campaign *createNewCampaign(const QString &p_name);
    /** The first served campaign of that name, or null. */
    Campaign *getCampaignByName(const QString &p_name) const;
    SharedCampaign *sharedCampaign(const QString &p_name) const;
    int campaignCount() const { return int(m_campaigns.size()); }
    LoginThrottle &loginThrottle() { return m_loginThrottle; }
    /** The logins from that address the throttle holds now, p_except's aside. */
    int loginsHeld(const QString &p_address, const TcpClient *p_except) const;
    /** The frames of whole campaigns that connections still have to hand to their sockets:
     *  how many different ones, and their bytes. */
    struct HeldFrames
    {
        int frames = 0;
        qint64 bytes = 0;
    };
    HeldFrames framesHeld() const;

public Q_SLOTS:
    void clientDisconnected();
    /** Loads and checks the certificate and key (ServerCredentials; a certificate that ends
     *  soon is warned of on standard error) and listens; false (with the reason on the
     *  console) when either fails. */
    bool startServer();
    void stopServer(bool p_verbose = true);
    /** Queues the bytes for the connection; they leave with the next round's sending. */
    void sendMessage(KELVOR::TcpClient *p_dest, const QByteArray &p_content);
    /** The same for a frame shared with other connections (a whole campaign): each holds it
     *  until its socket took its last piece, and none copies it. */
    void sendFrame(KELVOR::TcpClient *p_dest, const KELVOR::CampaignMirror::Frame &p_frame);
    void sendToAll(const QByteArray &p_content);
    void sendToOtherClients(const QString &p_campaignName, KELVOR::TcpClient *p_clientToExclude,
                            const QByteArray &p_content);
    void sendCampaignList(KELVOR::TcpClient *p_dest);

protected:
    void incomingConnection(qintptr p_socketDescriptor) override;

private:
    bool openIndex();
    bool loadTls(QString &p_error);
    void serve(std::unique_ptr<SharedCampaign> p_campaign);
    void queueRound();
    /** Syncs the journals (which starts the saves waiting for it), then sends what waits,
     *  in order. */
    void sendRound();
    /** Ends a connection taken off the list: nothing more is sent to it. */
    void closeConnection(TcpClient *p_connection);
    /** Closes the connections of a campaign whose changes could not be stored. */
    void dropConnectionsOf(const SharedCampaign *p_campaign);

    struct Outgoing
    {
        TcpClient *dest;
        QByteArray bytes;
        /** The shared frame that holds the bytes, if any. */
        CampaignMirror::Frame frame = {};
    };

    static NetworkCampaignServer *m_instance;
    Settings m_settings;
    QString m_indexConnection;
    bool m_ready = false;
    QSslConfiguration m_tls;
    std::vector<std::unique_ptr<SharedCampaign>> m_campaigns;
    QList<TcpClient *> m_connections;
    // Closed connections whose worker may still be ending; each deletes itself once ended.
    QList<QPointer<TcpClient>> m_closing;
    QList<Outgoing> m_outbox;
    bool m_roundQueued = false;
    LoginThrottle m_loginThrottle;
};

} // namespace KELVOR
