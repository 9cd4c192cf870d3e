#pragma once
#include "kelvor2_export.h"

#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>
#include <memory>
#include <vector>

namespace KELVOR {

class Campaign;
class TcpClient;

/** The server end of campaign sharing: keeps the campaign files listed in its index
 *  database open, accepts TLS connections (one worker thread each, which runs only the
 *  socket), handles every client command in its own thread, one at a time in arrival
 *  order, applies the accepted changes to its campaigns and forwards them to the other
 *  connections of the same campaign.
 *
 *  Progress and errors are written as lines on standard output. A changed campaign is
 *  saved (atomically) within SaveDelay ms, and every campaign when the server is
 *  destroyed. At most one server exists in a process (getInstance). */
class KELVOR2_EXPORT NetworkCampaignServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Settings
    {
        QHostAddress address = QHostAddress::Any;
        quint16 port = 11896;
        QString certificatePath;
        QString keyPath;
        /** Holds the index database "database.db" and the folder "campaigns". */
        QString dataFolder;
    };

    static constexpr int SaveDelay = 1000;

    /** Opens the index database (its own connection, creating the table when missing) and
     *  the campaigns it lists; isReady() tells whether that worked. */
    explicit NetworkCampaignServer(const Settings &p_settings, QObject *p_parent = nullptr);
    /** Stops every connection, then saves and deletes every campaign. */
    ~NetworkCampaignServer() override;

    /** The server of this process, or null. */
    static NetworkCampaignServer *getInstance();
    bool isReady() const { return m_ready; }

    /** Opens every campaign the index lists, in its row order. */
    void loadCampaigns();
    /** A new campaign of that name in the campaigns folder, saved at once and listed in
     *  the index; null when a campaign of that name is open or it cannot be stored. */
    Campaign *createNewCampaign(const QString &p_name);
    /** The first open campaign of that name, or null. */
    Campaign *getCampaignByName(const QString &p_name) const;
    int campaignCount() const { return int(m_campaigns.size()); }
    /** The campaign will be saved within SaveDelay ms. */
    void campaignChanged(Campaign *p_campaign);
    /** Saves every campaign changed since its last save; false when one failed. */
    bool saveChangedCampaigns();

public Q_SLOTS:
    void clientDisconnected();
    /** Loads the certificate and key and listens; false (with the reason on the console)
     *  when either fails. */
    bool startServer();
    void stopServer(bool p_verbose = true);
    void sendMessage(KELVOR::TcpClient *p_dest, const QByteArray &p_content);
    void sendToAll(const QByteArray &p_content);
    void sendToOtherClients(const QString &p_campaignName, KELVOR::TcpClient *p_clientToExclude,
                            const QByteArray &p_content);
    void sendCampaignList(KELVOR::TcpClient *p_dest);

protected:
    void incomingConnection(qintptr p_socketDescriptor) override;

private:
    bool openIndex();
    bool loadTls(QString &p_error);

    static NetworkCampaignServer *m_instance;
    Settings m_settings;
    QString m_indexConnection;
    bool m_ready = false;
    QSslConfiguration m_tls;
    std::vector<std::unique_ptr<Campaign>> m_campaigns;
    QList<TcpClient *> m_connections;
    QSet<Campaign *> m_unsaved;
    QTimer m_saveTimer;
};

/** Writes one line on standard output at once (the server's console). */
KELVOR2_EXPORT void serverConsole(const QString &p_line);

} // namespace KELVOR
