#include "network/networkcampaignserver.h"

#include "campaign/campaign.h"
#include "network/tcpclient.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslKey>
#include <cstdio>

namespace KELVOR {

NetworkCampaignServer *NetworkCampaignServer::m_instance = nullptr;

void serverConsole(const QString &p_line)
{
    const QByteArray bytes = (p_line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

NetworkCampaignServer::NetworkCampaignServer(const Settings &p_settings, QObject *p_parent)
    : QTcpServer(p_parent), m_settings(p_settings),
      m_indexConnection(QStringLiteral("kelvor.server.index"))
{
    m_instance = this;
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(SaveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, &NetworkCampaignServer::saveChangedCampaigns);
    m_ready = openIndex();
    if (!m_ready) {
        serverConsole(QObject::tr("Error : unable to open database. The server will stop."));
        return;
    }
    loadCampaigns();
}

NetworkCampaignServer::~NetworkCampaignServer()
{
    close();
    // Each worker's event loop ends, and with it its socket; only then can it go.
    for (TcpClient *connection : std::as_const(m_connections)) {
        connection->quit();
        connection->wait();
        delete connection;
    }
    m_connections.clear();
    for (const auto &campaign : m_campaigns) {
        if (!campaign->saveData())
            serverConsole(tr("Impossible to save the campaign %1").arg(campaign->getPathCampaign()));
    }
    m_campaigns.clear();
    QSqlDatabase::database(m_indexConnection, false).close();
    QSqlDatabase::removeDatabase(m_indexConnection);
    if (m_instance == this)
        m_instance = nullptr;
}

NetworkCampaignServer *NetworkCampaignServer::getInstance()
{
    return m_instance;
}

bool NetworkCampaignServer::openIndex()
{
    QSqlDatabase index = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_indexConnection);
    index.setDatabaseName(QDir(m_settings.dataFolder).filePath(QStringLiteral("database.db")));
    if (!QDir().mkpath(m_settings.dataFolder) || !index.open())
        return false;
    QSqlQuery create(index);
    return create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TCampaigns (Name TEXT)"));
}

void NetworkCampaignServer::loadCampaigns()
{
    QSqlQuery query(QSqlDatabase::database(m_indexConnection, false));
    if (!query.exec(QStringLiteral("SELECT Name FROM TCampaigns")))
        return;
    const QDir data(m_settings.dataFolder);
    while (query.next()) {
        const QString path = data.absoluteFilePath(query.value(0).toString());
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(path));
        if (campaign->getLastFileError() != FileErrorCode::NoError)
            serverConsole(tr("Impossible to open the campaign %1 : %2")
                              .arg(path, getLiteralFileErrorCode(campaign->getLastFileError())));
        m_campaigns.push_back(std::move(campaign));
    }
}

Campaign *NetworkCampaignServer::createNewCampaign(const QString &p_name)
{
    if (getCampaignByName(p_name))
        return nullptr;
    const QDir data(m_settings.dataFolder);
    if (!data.mkpath(QStringLiteral("campaigns")))
        return nullptr;
    const QString path = data.filePath(QStringLiteral("campaigns/campaign_%1.kvl").arg(m_campaigns.size()));
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(p_name, path));
    if (!campaign->saveData())
        return nullptr;
    QSqlQuery insert(QSqlDatabase::database(m_indexConnection, false));
    insert.prepare(QStringLiteral("INSERT INTO TCampaigns VALUES(:path)"));
    insert.bindValue(QStringLiteral(":path"), path);
    if (!insert.exec()) {
        QFile::remove(path);
        return nullptr;
    }
    m_campaigns.push_back(std::move(campaign));
    return m_campaigns.back().get();
}

Campaign *NetworkCampaignServer::getCampaignByName(const QString &p_name) const
{
    for (const auto &campaign : m_campaigns) {
        if (campaign->getLastFileError() == FileErrorCode::NoError && campaign->getCampaignName() == p_name)
            return campaign.get();
    }
    return nullptr;
}

void NetworkCampaignServer::campaignChanged(Campaign *p_campaign)
{
    m_unsaved.insert(p_campaign);
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

bool NetworkCampaignServer::saveChangedCampaigns()
{
    bool saved = true;
    for (Campaign *campaign : std::as_const(m_unsaved)) {
        if (!campaign->saveData()) {
            serverConsole(tr("Impossible to save the campaign %1").arg(campaign->getPathCampaign()));
            saved = false;
        }
    }
    m_unsaved.clear();
    return saved;
}

bool NetworkCampaignServer::loadTls(QString &p_error)
{
    QFile certificateFile(m_settings.certificatePath);
    QFile keyFile(m_settings.keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        p_error = tr("the certificate or the key cannot be read");
        return false;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateFile.readAll(), QSsl::Pem);
    const QByteArray keyBytes = keyFile.readAll();
    QSslKey key(keyBytes, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
    if (chain.isEmpty() || key.isNull()) {
        p_error = tr("the certificate or the key is not valid");
        return false;
    }
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.setLocalCertificateChain(chain);
    m_tls.setPrivateKey(key);
    m_tls.setProtocol(QSsl::TlsV1_2OrLater);
    m_tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}

bool NetworkCampaignServer::startServer()
{
    if (isListening()) {
        serverConsole(tr("Server already started"));
        return true;
    }
    QString error;
    if (!m_ready) {
        serverConsole(tr("Impossible to start the server : %1").arg(tr("the index database is not open")));
        return false;
    }
    if (!loadTls(error) || !listen(m_settings.address, m_settings.port)) {
        serverConsole(tr("Impossible to start the server : %1").arg(error.isEmpty() ? errorString() : error));
        return false;
    }
    serverConsole(tr("The server was started on port %1.").arg(serverPort()) + QLatin1Char('\n')
                  + tr("Clients can now connect."));
    return true;
}

void NetworkCampaignServer::stopServer(bool p_verbose)
{
    if (!isListening()) {
        if (p_verbose)
            serverConsole(tr("Server not started"));
        return;
    }
    close();
    if (isListening())
        serverConsole(tr("Impossible to stop the server"));
    else if (p_verbose)
        serverConsole(tr("Server stopped"));
}

void NetworkCampaignServer::incomingConnection(qintptr p_socketDescriptor)
{
    serverConsole(QStringLiteral("New Connexion"));
    auto *connection = new TcpClient(p_socketDescriptor, m_tls, this);
    m_connections.append(connection);
    connect(connection, &TcpClient::disconnected, this, &NetworkCampaignServer::clientDisconnected);
    connection->start(QThread::InheritPriority);
}

void NetworkCampaignServer::clientDisconnected()
{
    auto *connection = qobject_cast<TcpClient *>(sender());
    if (!connection || !m_connections.removeOne(connection))
        return;
    connect(connection, &QThread::finished, connection, &QObject::deleteLater);
    connection->quit();
}

void NetworkCampaignServer::sendMessage(TcpClient *p_dest, const QByteArray &p_content)
{
    if (p_dest)
        p_dest->send(p_content);
}

void NetworkCampaignServer::sendToAll(const QByteArray &p_content)
{
    for (TcpClient *connection : std::as_const(m_connections))
        sendMessage(connection, p_content);
}

void NetworkCampaignServer::sendToOtherClients(const QString &p_campaignName, TcpClient *p_clientToExclude,
                                               const QByteArray &p_content)
{
    for (TcpClient *connection : std::as_const(m_connections)) {
        if (connection != p_clientToExclude && connection->campaignName() == p_campaignName)
            sendMessage(connection, p_content);
    }
}

void NetworkCampaignServer::sendCampaignList(TcpClient *p_dest)
{
    QStringList names;
    for (const auto &campaign : m_campaigns)
        names << campaign->getCampaignName();
    sendMessage(p_dest, SharingProtocol::frame(SharingCommand::CampaignList, [&](QDataStream &p_out) {
                    p_out << qint32(names.size());
                    for (const QString &name : std::as_const(names))
                        p_out << name;
                }));
}

} // namespace KELVOR
