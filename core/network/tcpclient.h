#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "network/sharingprotocol.h"

#include <QAbstractSocket>
#include <QSslConfiguration>
#include <QThread>

namespace KELVOR {

class Campaign;
class NetworkCampaignServer;
class User;
class Vendor;

/** One connection of the campaign server. Its thread runs only the TLS socket: it cuts
 *  the incoming bytes into frames and writes what the server sends. The object itself
 *  lives in the server's thread, where dataReceived() handles each frame in turn.
 *
 *  Nothing of a campaign is sent and no change applied before the connection opened the
 *  campaign and, when the campaign has users, logged in as one of its users or vendors;
 *  each change is checked against that login's permissions. */
class KELVOR2_EXPORT TcpClient : public QThread
{
    Q_OBJECT

public:
    TcpClient(qintptr p_socketDescriptor, const QSslConfiguration &p_tls,
              NetworkCampaignServer *p_server);
    ~TcpClient() override;

    /** The opened campaign's name once it was sent whole to a connection allowed to see
     *  it; empty otherwise (such a connection receives no changes). */
    QString campaignName() const;
    /** A user of type administrator is logged in, or the campaign has no users. */
    bool isLoggedAsAdmin() const;
    /** Queues the bytes (whole frames) for the socket; nothing once the socket is gone. */
    void send(const QByteArray &p_bytes);
    void sendErrorMessage(VAQNetworkError p_code);

Q_SIGNALS:
    void disconnected();
    void error(QAbstractSocket::SocketError p_socketError);
    /** Raised in the worker thread for each whole frame (command and arguments). */
    void frameArrived(const QByteArray &p_body);
    /** Raised in the server's thread; the socket writes the bytes in the worker thread. */
    void sendRequested(const QByteArray &p_bytes);

public Q_SLOTS:
    /** Handles one frame, in the server's thread. */
    void dataReceived(const QByteArray &p_body);

protected:
    void run() override;

private:
    void handleLogin(QDataStream &p_in);
    void handleObjectChange(SharingCommand p_command, QDataStream &p_in);
    void handleSettingsChange(SharingCommand p_command, QDataStream &p_in);
    /** Applies 350 to 352: NoError and the frame to forward, or the refusal code and, for
     *  a refused 350, the frame that gives the client the server's state of the object. */
    VAQNetworkError applyObjectChange(SharingCommand p_command, QDataStream &p_in,
                                      QByteArray &p_forward, QByteArray &p_correction);
    /** A 350 frame with the server's state of the object of that id; empty when none. */
    QByteArray serverStateFrame(ObjectType p_type, quint32 p_id) const;
    /** True when the connection may see the campaign's data. */
    bool hasAccess() const;
    bool permits(ObjectType p_type, SharingCommand p_command) const;
    const User *loggedUser() const;
    const Vendor *loggedVendor() const;

    NetworkCampaignServer *m_server;
    const qintptr m_socketDescriptor;
    const QSslConfiguration m_tls;
    Campaign *m_campaign = nullptr;
    // Ids, not pointers: another client may remove the user or vendor meanwhile.
    qint64 m_userId = -1;
    qint64 m_vendorId = -1;
    bool m_loggedIn = false;
    /** The whole campaign was sent: from then on the connection receives the changes. */
    bool m_loaded = false;
};

} // namespace KELVOR
