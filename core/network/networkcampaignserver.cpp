/*
 * Runs the server side of shared campaigns on top of QTcpServer. The constructor opens the SQLite
 * index and the campaign files it lists; startServer then loads the TLS credentials and listens,
 * and each accepted socket gets a TcpClient with its own thread. Messages for clients are not
 * written when they are queued: they gather in m_outbox until a round runs from the event loop,
 * first syncing the campaigns' journals and then writing. A connection leaves m_connections before
 * closeConnection ends it, and its queued messages go with it, because the outbox holds plain
 * pointers.
 */
#include "network/networkcampaignserver.h"

#include "campaign/campaign.h"
#include "campaign/logging.h"
#include "network/servercredentials.h"
#include "network/serverconsole.h"
#include "network/sharedcampaign.h"
#include "network/tcpclient.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QFileInfo>
#include <QSet>
#include <sys/socket.h>

namespace KELVOR {

namespace {

// Messages of this size or more are written alone rather than copied into a batch.
constexpr qsizetype LargeMessageBytes = 64 * 1024;

} // namespace

NetworkCampaignServer *NetworkCampaignServer::m_instance = nullptr;

NetworkCampaignServer::NetworkCampaignServer(const Settings &p_settings, QObject *p_parent)
    : QTcpServer(p_parent), m_settings(p_settings),
      m_indexConnection(QStringLiteral("kelvor.server.index")),
      m_loginThrottle(LoginThrottle::Delays::forLimits(p_settings.loginDelay, p_settings.loginTimeout))
{
    // Set before the index is opened, so getInstance() answers even for a server that did not
    // become ready. On failure no campaign is loaded and m_ready stays false, which makes
    // startServer refuse later.
    m_instance = this;
    m_ready = openIndex();
    if (!m_ready) {
        serverConsole(QObject::tr("Error : unable to open database. The server will stop."));
        return;
    }
    loadCampaigns();
}

NetworkCampaignServer::~NetworkCampaignServer()
{
    // The order matters: listening stops first so that no connection is added, the workers end
    // next, and the campaigns are saved and released last, when no connection is left that could
    // refer to them.
    close();
    // Each worker's event loop ends, and with it its socket; only then can it go.
    // A worker still running at exit would meet the libraries' teardown: the closing ones
    // are waited for as well.
    for (const QPointer<TcpClient> &closing : std::as_const(m_closing)) {
        if (closing)
            m_connections.append(closing.data());
    }
    // These workers were given deleteLater by closeConnection. Deleting them below is still
    // correct, since a QObject's destructor discards the deferred deletion pending for it.
    m_closing.clear();
    for (TcpClient *connection : std::as_const(m_connections)) {
        connection->quit();
        connection->wait();
        delete connection;
    }
    m_connections.clear();
    m_outbox.clear();
    for (const auto &campaign : m_campaigns) {
        // A campaign that cannot be saved keeps its changes in its journal.
        campaign->sync();
        campaign->closeCleanly();
    }
    m_campaigns.clear();
    // The false argument keeps database() from opening the connection again. The handle is a
    // temporary that dies with this statement: removeDatabase needs that no QSqlDatabase copy is
    // still in use.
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
    // The folder is made before the open, because SQLite creates a missing database file but not
    // the folder around it. mkpath also succeeds when the folder exists already.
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
        auto campaign = std::make_unique<SharedCampaign>(path);
        if (!campaign->isOpen()) {
            // Saving what could not be read would replace the file with less than it holds.
            KELVOR::serverError(tr("Impossible to open the campaign %1 : %2").arg(path, getLiteralFileErrorCode(campaign->openError()))
                                + QLatin1Char(' ') + tr("It is not served."));
            // One unreadable file does not stop the others: the loop goes on, and the row stays in
            // the index, so the next start tries it again.
            continue;
        }
        serve(std::move(campaign));
    }
}

void NetworkCampaignServer::serve(std::unique_ptr<SharedCampaign> p_campaign)
{
    // A save waits for the journal's next sync: the next round's.
    connect(p_campaign.get(), &SharedCampaign::syncWanted, this, &NetworkCampaignServer::queueRound);
    // The list owns the campaign from here. It holds pointers, so its growth moves none of the
    // campaigns, and addresses handed out by sharedCampaign stay good until the list is cleared in
    // the destructor.
    m_campaigns.push_back(std::move(p_campaign));
}

// The steps run from file to index to memory: the new campaign is written to disk, opened again as
// a SharedCampaign, listed in the index and only then served. A failure after the write removes
// the file and its journal, so that no row is left without a campaign.
Campaign *NetworkCampaignServer::createNewCampaign(const QString &p_name)
{
    if (getCampaignByName(p_name))
        return nullptr;
    const QDir data(m_settings.dataFolder);
    if (!data.mkpath(QStringLiteral("campaigns")))
        return nullptr;
    // Listed files that did not open still hold their data: a new campaign takes a free name.
    QString path;
    // The empty path forces the first pass. With 3 campaigns served the search starts at
    // campaign_3.kvl; if that file exists, it goes on to campaign_4.kvl, and so on to the first
    // free name.
    for (std::size_t number = m_campaigns.size(); path.isEmpty() || QFileInfo::exists(path); ++number)
        path = data.filePath(QStringLiteral("campaigns/campaign_%1.kvl").arg(number));
    {
        // The block ends this first Campaign, which only writes the file, before a SharedCampaign
        // opens the same path below.
        std::unique_ptr<Campaign> created(Campaign::newCampaign_File(p_name, path));
        if (!created->saveData())
            return nullptr;
    }
    QSqlQuery insert(QSqlDatabase::database(m_indexConnection, false));
    insert.prepare(QStringLiteral("INSERT INTO TCampaigns VALUES(:path)"));
    insert.bindValue(QStringLiteral(":path"), path);
    auto campaign = std::make_unique<SharedCampaign>(path);
    // The insert runs only when the file opened, so the index does not list a campaign that could
    // not be read back.
    if (!campaign->isOpen() || !insert.exec()) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".journal"));
        return nullptr;
    }
    serve(std::move(campaign));
    return m_campaigns.back()->campaign();
}

// Searches in list order, so the first campaign of a name wins; those for which isServed() is
// false are passed over. Names are compared exactly, case included.
SharedCampaign *NetworkCampaignServer::sharedCampaign(const QString &p_name) const
{
    for (const auto &campaign : m_campaigns) {
        if (campaign->isServed() && campaign->name() == p_name)
            return campaign.get();
    }
    return nullptr;
}

Campaign *NetworkCampaignServer::getCampaignByName(const QString &p_name) const
{
    const SharedCampaign *campaign = sharedCampaign(p_name);
    return campaign ? campaign->campaign() : nullptr;
}

bool NetworkCampaignServer::loadTls(QString &p_error)
{
    const ServerCredentials credentials = ServerCredentials::load(m_settings.certificatePath, m_settings.keyPath);
    if (!credentials.isValid()) {
        p_error = credentials.error();
        return false;
    }
    for (const QString &warning : credentials.warnings())
        KELVOR::serverError(warning);
    // Reached only with valid credentials: a failed load leaves the former configuration in place.
    // A connection receives m_tls when it is created, so starting again after a stop applies a
    // renewed certificate to new connections.
    m_tls = credentials.configuration();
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
    // Credentials come first: when they fail, listen is not tried and error holds the reason. When
    // listen fails, error is still empty and the reason comes from the socket's errorString().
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
    // This ends listening and nothing more: connections already accepted stay in m_connections and
    // go on working.
    close();
    if (isListening())
        serverConsole(tr("Impossible to stop the server"));
    else if (p_verbose)
        serverConsole(tr("Server stopped"));
}

// Overriding this keeps QTcpServer from making a socket of its own: the raw descriptor goes to the
// worker, and the pending connection queue is not used.
void NetworkCampaignServer::incomingConnection(qintptr p_socketDescriptor)
{
    qCDebug(lcNetwork) << "New Connexion";
    // Strangers cost a thread each: past the cap the oldest of them makes room.
    int strangers = 0;
    TcpClient *oldest = nullptr;
    // Connections are appended as they arrive, so the first stranger met is the oldest. With 64
    // strangers present, a new arrival closes one, leaving 63, and becomes the 64th itself.
    for (TcpClient *connection : std::as_const(m_connections)) {
        if (connection->isStranger()) {
            ++strangers;
            if (!oldest)
                oldest = connection;
        }
    }
    if (strangers >= MaxStrangers && oldest) {
        m_connections.removeOne(oldest);
        closeConnection(oldest);
    }
    // The storage type has room for IPv4 and IPv6 addresses. The address is read here, before the
    // worker starts, so that it is known from the beginning; it is empty when the system cannot
    // tell it.
    sockaddr_storage peer = {};
    socklen_t length = sizeof(peer);
    const QString address = ::getpeername(int(p_socketDescriptor), reinterpret_cast<sockaddr *>(&peer), &length) == 0
                                ? QHostAddress(reinterpret_cast<const sockaddr *>(&peer)).toString()
                                : QString();
    auto *connection = new TcpClient(p_socketDescriptor, address, m_tls, this,
                                     {m_settings.stallTimeout, m_settings.loginTimeout});
    m_connections.append(connection);
    // Connected before the thread starts, so that an early disconnection is not missed. The slot
    // runs in the server's thread, even when the worker's thread emits the signal.
    connect(connection, &TcpClient::disconnected, this, &NetworkCampaignServer::clientDisconnected);
    connection->start(QThread::InheritPriority);
}

// The caller must have taken the connection off m_connections first, because the object deletes
// itself once its thread ends. Its waiting messages are removed for the same reason: sendRound
// would otherwise write through a dead pointer.
void NetworkCampaignServer::closeConnection(TcpClient *p_connection)
{
    m_outbox.removeIf([p_connection](const Outgoing &p_message) { return p_message.dest == p_connection; });
    m_closing.removeIf([](const QPointer<TcpClient> &p_closing) { return p_closing.isNull(); });
    m_closing.append(p_connection);
    // Connected before the isFinished() test, so that a worker ending between the two is caught by
    // one of them. Asking twice for the deletion does no harm.
    connect(p_connection, &QThread::finished, p_connection, &QObject::deleteLater);
    // A worker whose socket never came up has finished already.
    if (p_connection->isFinished())
        p_connection->deleteLater();
    p_connection->close();
    p_connection->quit();
}

void NetworkCampaignServer::clientDisconnected()
{
    auto *connection = qobject_cast<TcpClient *>(sender());
    // A connection closed by the server itself, for the cap or a failed sync, is off the list
    // already. Its late signal stops here instead of closing it a second time.
    if (!connection || !m_connections.removeOne(connection))
        return;
    closeConnection(connection);
}

void NetworkCampaignServer::sendMessage(TcpClient *p_dest, const QByteArray &p_content)
{
    if (!p_dest)
        return;
    m_outbox.append({p_dest, p_content});
    queueRound();
}

void NetworkCampaignServer::sendFrame(TcpClient *p_dest, const CampaignMirror::Frame &p_frame)
{
    if (!p_dest || !p_frame)
        return;
    // The bytes share the frame's data without copying it, as QByteArray is implicitly shared. The
    // frame is kept beside them so that sendRound leaves the message unmerged and the connection
    // can hold on to it.
    m_outbox.append({p_dest, *p_frame, p_frame});
    queueRound();
}

int NetworkCampaignServer::loginsHeld(const QString &p_address, const TcpClient *p_except) const
{
    return int(std::count_if(m_connections.begin(), m_connections.end(), [&](const TcpClient *p_connection) {
        return p_connection != p_except && p_connection->isHoldingLogin() && p_connection->peerAddress() == p_address;
    }));
}

NetworkCampaignServer::HeldFrames NetworkCampaignServer::framesHeld() const
{
    // Frames are told apart by address, not content. One frame of 5 MB waiting for three
    // connections counts as 1 frame and 5 MB, which is what it takes in memory.
    QSet<const QByteArray *> frames;
    HeldFrames held;
    const auto count = [&](const CampaignMirror::Frame &p_frame) {
        if (p_frame && !frames.contains(p_frame.get())) {
            frames.insert(p_frame.get());
            held.bytes += p_frame->size();
        }
    };
    for (const Outgoing &message : m_outbox)
        count(message.frame);
    for (const TcpClient *connection : m_connections) {
        for (const CampaignMirror::Frame &frame : connection->framesHeld())
            count(frame);
    }
    held.frames = int(frames.size());
    return held;
}

void NetworkCampaignServer::queueRound()
{
    // However many messages and save requests arrive before the round runs, one call is posted for
    // them.
    if (m_roundQueued)
        return;
    m_roundQueued = true;
    // Behind the frames already waiting: their changes share the round's sync.
    QMetaObject::invokeMethod(this, &NetworkCampaignServer::sendRound, Qt::QueuedConnection);
}

void NetworkCampaignServer::sendRound()
{
    // Cleared before the work, so that whatever is queued while this round runs posts a round of
    // its own instead of being left waiting.
    m_roundQueued = false;
    // Syncing comes before the outbox is taken: a failed sync closes that campaign's connections,
    // which also strips their messages from m_outbox, so none of them is sent below.
    for (const auto &campaign : m_campaigns) {
        if (!campaign->sync())
            dropConnectionsOf(campaign.get());
    }
    // One write per connection and round: each wakes the connection's thread, and a
    // round holds the answers and forwards of several changes. A whole campaign goes as it
    // is: copying it would cost this thread its size, and each connection a copy.
    const QList<Outgoing> outbox = std::exchange(m_outbox, {});
    QList<Outgoing> batches;
    for (const Outgoing &message : outbox) {
        // The search runs from the back, so a message can join only the latest batch of its
        // connection, which keeps the order per connection. Messages of 100, 200, 70000 and 50
        // bytes for one client become three writes of 300, 70000 and 50 bytes: the last may not
        // join the large one.
        const auto batch = std::find_if(batches.rbegin(), batches.rend(),
                                        [&](const Outgoing &p_batch) { return p_batch.dest == message.dest; });
        const bool alone = batch == batches.rend() || batch->bytes.size() >= LargeMessageBytes
                           || message.bytes.size() >= LargeMessageBytes || batch->frame || message.frame;
        if (alone)
            batches.append(message);
        else
            batch->bytes.append(message.bytes);
    }
    for (const Outgoing &batch : std::as_const(batches))
        batch.dest->write(batch.bytes, batch.frame);
}

void NetworkCampaignServer::dropConnectionsOf(const SharedCampaign *p_campaign)
{
    // Their answers would confirm changes that are not stored; they reconnect later.
    const QList<TcpClient *> connections = m_connections;
    // Walks a copy, because the loop removes entries from m_connections.
    for (TcpClient *connection : connections) {
        if (connection->sharedCampaign() == p_campaign) {
            m_connections.removeOne(connection);
            closeConnection(connection);
        }
    }
}

void NetworkCampaignServer::sendToAll(const QByteArray &p_content)
{
    for (TcpClient *connection : std::as_const(m_connections))
        sendMessage(connection, p_content);
}

void NetworkCampaignServer::sendToOtherClients(const QString &p_campaignName, TcpClient *p_clientToExclude,
                                               const QByteArray &p_content)
{
    // Through the connection: one loading the whole campaign keeps them behind it.
    for (TcpClient *connection : std::as_const(m_connections)) {
        // The sender of the change is passed over, as it made the change itself. A null
        // p_clientToExclude leaves out nobody.
        if (connection != p_clientToExclude && connection->campaignName() == p_campaignName)
            connection->send(p_content);
    }
}

void NetworkCampaignServer::sendCampaignList(TcpClient *p_dest)
{
    // The names are gathered first because the frame starts with their count, and campaigns that
    // are not served must not be included in it.
    QStringList names;
    for (const auto &campaign : m_campaigns) {
        if (campaign->isServed())
            names << campaign->name();
    }
    sendMessage(p_dest, SharingProtocol::frame(SharingCommand::CampaignList, [&](QDataStream &p_out) {
                    p_out << qint32(names.size());
                    for (const QString &name : std::as_const(names))
                        p_out << name;
                }));
}

} // namespace KELVOR
