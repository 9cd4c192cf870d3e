#include "network/tcpclient.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/logininfos.h"
#include "campaign/organization.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/poslayout.h"
#include "network/campaignpayload.h"
#include "network/framereader.h"
#include "network/networkcampaignserver.h"
#include "people/permissions.h"
#include "people/user.h"
#include "people/vendor.h"

#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace KELVOR {

namespace {

/** Compares two digests in a time that does not depend on where they differ. */
bool sameDigest(const QString &p_given, const QString &p_stored)
{
    const QByteArray given = p_given.toLatin1().toLower();
    const QByteArray stored = p_stored.toLatin1().toLower();
    unsigned char difference = given.size() == stored.size() ? 0 : 1;
    for (qsizetype i = 0; i < given.size() && i < stored.size(); ++i)
        difference |= uchar(given[i] ^ stored[i]);
    return difference == 0 && !stored.isEmpty();
}

/** The permission a user needs to change objects of the type; users themselves are the
 *  administrators' alone. */
bool adminOnly(ObjectType p_type)
{
    return p_type == ObjectType::User;
}

PermissionType permissionFor(ObjectType p_type, SharingCommand p_command)
{
    switch (p_type) {
    case ObjectType::Customer: return PermissionType::ManageCustomers;
    case ObjectType::Vendor: return PermissionType::ManageVendors;
    case ObjectType::Product: return PermissionType::ManageProducts;
    case ObjectType::Unit: return PermissionType::ManageProducts;
    case ObjectType::CustomerCat: return PermissionType::ManageCustomerCats;
    case ObjectType::VendorCat: return PermissionType::ManageVendorCats;
    case ObjectType::ProductCat: return PermissionType::ManageProductCats;
    case ObjectType::Order:
        return p_command == SharingCommand::ObjectRemoved ? PermissionType::DeleteOrders
                                                          : PermissionType::AddModifyOrders;
    case ObjectType::Payment: return PermissionType::ManagePayments;
    case ObjectType::PaymentMode: return PermissionType::ManagePaymentModes;
    case ObjectType::Supplier: return PermissionType::ManageSuppliers;
    case ObjectType::Tax: return PermissionType::ManageTaxes;
    case ObjectType::Delivery: return PermissionType::ManageDeliveries;
    case ObjectType::StockAdjustment: return PermissionType::ManageStockAdjustments;
    case ObjectType::CashAdjustment: return PermissionType::ManageCashAdjustments;
    case ObjectType::PLU: return PermissionType::ManagePLUs;
    case ObjectType::PLUCat: return PermissionType::ManagePLUCats;
    case ObjectType::Discount: return PermissionType::ManageDiscounts;
    case ObjectType::Service: return PermissionType::ManageServices;
    case ObjectType::Donation: return PermissionType::ManageDonations;
    case ObjectType::Donator: return PermissionType::ManageDonators;
    case ObjectType::Expense: return PermissionType::ManageExpenses;
    default: return PermissionType::ManageCustomers;
    }
}

} // namespace

TcpClient::TcpClient(qintptr p_socketDescriptor, const QSslConfiguration &p_tls,
                     NetworkCampaignServer *p_server)
    : QThread(nullptr), m_server(p_server), m_socketDescriptor(p_socketDescriptor), m_tls(p_tls)
{
    connect(this, &TcpClient::frameArrived, this, &TcpClient::dataReceived);
}

TcpClient::~TcpClient() = default;

void TcpClient::run()
{
    serverConsole(QStringLiteral("Run called"));
    QSslSocket socket;
    if (!socket.setSocketDescriptor(m_socketDescriptor)) {
        Q_EMIT error(socket.error());
        return;
    }
    socket.setSslConfiguration(m_tls);
    FrameReader reader;
    connect(&socket, &QSslSocket::readyRead, &socket, [&] {
        reader.append(socket.readAll());
        QByteArray body;
        for (;;) {
            switch (reader.next(body)) {
            case FrameReader::Result::Frame:
                Q_EMIT frameArrived(body);
                break;
            case FrameReader::Result::Oversized:
                // The rest of the connection can no longer be cut into frames.
                serverConsole(QStringLiteral("Oversized frame: connection closed"));
                socket.abort();
                return;
            case FrameReader::Result::Incomplete:
                return;
            }
        }
    });
    connect(this, &TcpClient::sendRequested, &socket, [&](const QByteArray &p_bytes) {
        if (socket.state() == QAbstractSocket::ConnectedState)
            socket.write(p_bytes);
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
    // A peer that never finishes the handshake does not keep its thread.
    QTimer::singleShot(SharingProtocol::Timeout, &socket, [&] {
        if (!socket.isEncrypted())
            socket.abort();
    });
    serverConsole(QStringLiteral("Run OK"));
    exec();
    socket.disconnect();
    socket.abort();
}

QString TcpClient::campaignName() const
{
    // Changes reach a connection only after the whole campaign did, so that they never
    // stand between a client's request and its answer while it opens the campaign.
    return m_loggedIn && m_loaded && hasAccess() ? m_campaign->getCampaignName() : QString();
}

void TcpClient::send(const QByteArray &p_bytes)
{
    Q_EMIT sendRequested(p_bytes);
}

void TcpClient::sendErrorMessage(VAQNetworkError p_code)
{
    send(SharingProtocol::errorFrame(p_code));
}

const User *TcpClient::loggedUser() const
{
    return m_campaign && m_userId >= 0 ? m_campaign->getUser(uint(m_userId), TypeID::ById) : nullptr;
}

const Vendor *TcpClient::loggedVendor() const
{
    return m_campaign && m_vendorId >= 0 ? m_campaign->getVendor(uint(m_vendorId), TypeID::ById) : nullptr;
}

bool TcpClient::hasAccess() const
{
    if (!m_campaign)
        return false;
    if (loggedUser())
        return true;
    if (const Vendor *vendor = loggedVendor())
        return vendor->isActive() && m_campaign->allowVendorLogin();
    return m_campaign->getNumberOfUsers() == 0;
}

bool TcpClient::isLoggedAsAdmin() const
{
    if (!m_loggedIn || !m_campaign)
        return false;
    if (const User *user = loggedUser())
        return user->getType() == TypeUser::Admin;
    return m_vendorId < 0 && m_campaign->getNumberOfUsers() == 0;
}

bool TcpClient::permits(ObjectType p_type, SharingCommand p_command) const
{
    if (const User *user = loggedUser()) {
        switch (user->getType()) {
        case TypeUser::Admin:
            return true;
        case TypeUser::User:
            return !adminOnly(p_type) && user->getPermissions()->getPermission(permissionFor(p_type, p_command));
        case TypeUser::Visitor:
            return false;
        }
        return false;
    }
    // A vendor records sales at the point of sale: orders, never their removal.
    if (loggedVendor())
        return p_type == ObjectType::Order && p_command != SharingCommand::ObjectRemoved;
    return m_campaign->getNumberOfUsers() == 0;
}

void TcpClient::dataReceived(const QByteArray &p_body)
{
    serverConsole(QStringLiteral("Data received"));
    QDataStream in(p_body);
    const SharingCommand command = SharingProtocol::readCommand(in);
    if (in.status() != QDataStream::Ok)
        return;
    switch (command) {
    case SharingCommand::Version: {
        QString version;
        in >> version;
        const QString ours = SharingProtocol::version();
        send(SharingProtocol::frame(SharingCommand::Version,
                                    [&](QDataStream &p_out) { p_out << (version == ours) << ours; }));
        return;
    }
    case SharingCommand::OpenCampaign: {
        QString name;
        in >> name;
        Campaign *campaign = in.status() == QDataStream::Ok ? m_server->getCampaignByName(name) : nullptr;
        if (!campaign) {
            sendErrorMessage(VAQNetworkError::CampaignNotFound);
            return;
        }
        // A login holds for the campaign it was made on.
        if (campaign != m_campaign) {
            m_userId = m_vendorId = -1;
            m_loaded = false;
        }
        m_campaign = campaign;
        m_loggedIn = true;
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
        break;
    default:
        return;
    }

    // The commands on the opened campaign: opened, then named, then allowed.
    if (!m_loggedIn || !m_campaign) {
        sendErrorMessage(VAQNetworkError::NoCampaignOpened);
        return;
    }
    QString name;
    in >> name;
    if (in.status() != QDataStream::Ok || name != m_campaign->getCampaignName()) {
        sendErrorMessage(VAQNetworkError::CampaignNotFound);
        return;
    }
    if (command == SharingCommand::Login) {
        handleLogin(in);
        return;
    }
    if (!hasAccess()) {
        sendErrorMessage(VAQNetworkError::LoginRequired);
        return;
    }
    switch (command) {
    case SharingCommand::SendCampaign:
        send(SharingProtocol::frame(SharingCommand::WholeCampaign, [&](QDataStream &p_out) {
            CampaignPayload::write(p_out, *m_campaign->m_container);
        }));
        m_loaded = true;
        return;
    case SharingCommand::ObjectModified:
    case SharingCommand::ObjectAdded:
    case SharingCommand::ObjectRemoved:
        handleObjectChange(command, in);
        return;
    default:
        handleSettingsChange(command, in);
        return;
    }
}

void TcpClient::handleLogin(QDataStream &p_in)
{
    QString login;
    QString digest;
    p_in >> login >> digest;
    m_userId = m_vendorId = -1;
    if (p_in.status() != QDataStream::Ok || login.isEmpty()) {
        sendErrorMessage(VAQNetworkError::LoginRequired);
        return;
    }
    for (unsigned int i = 0; i < m_campaign->getNumberOfUsers(); ++i) {
        const User *user = m_campaign->getUser(i);
        if (user->getLoginInfos()->getLogin() == login && sameDigest(digest, user->getLoginInfos()->getPassword())) {
            m_userId = user->getId();
            send(SharingProtocol::frame(SharingCommand::Done));
            return;
        }
    }
    if (m_campaign->allowVendorLogin()) {
        for (unsigned int i = 0; i < m_campaign->getNumberOfVendors(); ++i) {
            const Vendor *vendor = m_campaign->getVendor(i);
            if (vendor->isActive() && vendor->getLoginInfos()->getLogin() == login
                && sameDigest(digest, vendor->getLoginInfos()->getPassword())) {
                m_vendorId = vendor->getId();
                send(SharingProtocol::frame(SharingCommand::Done));
                return;
            }
        }
    }
    sendErrorMessage(VAQNetworkError::LoginRequired);
}

void TcpClient::handleObjectChange(SharingCommand p_command, QDataStream &p_in)
{
    QByteArray forward;
    QByteArray correction;
    const VAQNetworkError result = applyObjectChange(p_command, p_in, forward, correction);
    if (result != VAQNetworkError::NoError) {
        sendErrorMessage(result);
        // The client shows the object as the server holds it, not as it was refused.
        if (!correction.isEmpty())
            send(correction);
        return;
    }
    send(SharingProtocol::frame(SharingCommand::Done));
    m_server->sendToOtherClients(m_campaign->getCampaignName(), this, forward);
    m_server->campaignChanged(m_campaign);
}

VAQNetworkError TcpClient::applyObjectChange(SharingCommand p_command, QDataStream &p_in,
                                             QByteArray &p_forward, QByteArray &p_correction)
{
    qint32 typeNumber = -1;
    p_in >> typeNumber;
    const ObjectType type = intToObjectType(uint(typeNumber));
    if (p_in.status() != QDataStream::Ok || typeNumber < 0 || !SharingProtocol::travels(type))
        return VAQNetworkError::OperationRefused;
    AbstractDataContainer &container = *m_campaign->m_container;
    const QString name = m_campaign->getCampaignName();

    if (p_command == SharingCommand::ObjectRemoved) {
        qint32 position = -1;
        quint32 id = 0;
        p_in >> position >> id;
        if (!permits(type, p_command))
            return VAQNetworkError::NotPermitted;
        const CampaignObject *stored = position >= 0 ? container.getObject(type, uint(position)) : nullptr;
        if (p_in.status() != QDataStream::Ok || !stored || stored->getId() != id
            || !container.removeObject(type, uint(position)))
            return VAQNetworkError::OperationRefused;
        delete stored;
        p_forward = SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
            p_out << name << qint32(type) << position << id;
        });
        return VAQNetworkError::NoError;
    }

    qint32 position = -1;
    if (p_command == SharingCommand::ObjectModified)
        p_in >> position;
    std::unique_ptr<CampaignObject> received(readObjectFromStream(p_in, type, m_campaign));
    if (!received || p_in.status() != QDataStream::Ok)
        return VAQNetworkError::OperationRefused;
    const bool permitted = permits(type, p_command);

    if (p_command == SharingCommand::ObjectModified) {
        CampaignObject *stored = position >= 0 ? container.getObject(type, uint(position)) : nullptr;
        if (!permitted || !stored || stored->getId() != received->getId()) {
            p_correction = serverStateFrame(type, received->getId());
            return permitted ? VAQNetworkError::OperationRefused : VAQNetworkError::NotPermitted;
        }
        assignObject(type, stored, received.get());
        p_forward = SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
            p_out << name << qint32(type) << position;
            writeObjectToStream(p_out, type, stored);
        });
        return VAQNetworkError::NoError;
    }

    if (!permitted)
        return VAQNetworkError::NotPermitted;
    const quint32 id = received->getId();
    const bool idFree = id != 0 && !container.findObjectById(type, id)
                        && (type != ObjectType::Unit || id < 1000);
    if (!idFree || !container.addObject(type, received.get()))
        return VAQNetworkError::OperationRefused;
    const CampaignObject *added = received.release();
    p_forward = SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
        p_out << name << qint32(type);
        writeObjectToStream(p_out, type, added);
    });
    return VAQNetworkError::NoError;
}

QByteArray TcpClient::serverStateFrame(ObjectType p_type, quint32 p_id) const
{
    const AbstractDataContainer &container = *m_campaign->m_container;
    const CampaignObject *stored = container.findObjectById(p_type, p_id);
    if (!stored)
        return {};
    const qint32 position = qint32(container.positionOf(p_type, stored));
    return SharingProtocol::frame(SharingCommand::ObjectModified, [&](QDataStream &p_out) {
        p_out << m_campaign->getCampaignName() << qint32(p_type) << position;
        writeObjectToStream(p_out, p_type, stored);
    });
}

void TcpClient::handleSettingsChange(SharingCommand p_command, QDataStream &p_in)
{
    if (!isLoggedAsAdmin()) {
        sendErrorMessage(VAQNetworkError::NotAdministrator);
        return;
    }
    Campaign &campaign = *m_campaign;
    AbstractDataContainer &container = *campaign.m_container;
    // Each change is read whole before anything is applied.
    const auto whole = [&] { return p_in.status() == QDataStream::Ok; };
    QByteArray forward;
    const auto forwardWith = [&](auto p_write) {
        forward = SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
            p_out << campaign.getCampaignName();
            p_write(p_out);
        });
    };
    switch (p_command) {
    case SharingCommand::ReportStyleChanged: {
        QString style;
        p_in >> style;
        if (!whole())
            break;
        campaign.setReportStyle(style);
        forwardWith([&](QDataStream &p_out) { p_out << style; });
        break;
    }
    case SharingCommand::OrganizationChanged: {
        Organization organization;
        p_in >> organization;
        if (!whole())
            break;
        campaign.setOrganization(&organization);
        forwardWith([&](QDataStream &p_out) { p_out << *campaign.getOrganization(); });
        break;
    }
    case SharingCommand::CustomIDsChanged: {
        CustomIDs ids;
        p_in >> ids;
        if (!whole())
            break;
        campaign.setCustomIDs(&ids);
        forwardWith([&](QDataStream &p_out) { p_out << *campaign.getCustomIDs(); });
        break;
    }
    case SharingCommand::PermissionsChanged: {
        Permissions permissions;
        p_in >> permissions;
        if (!whole())
            break;
        campaign.setPermissions(&permissions);
        forwardWith([&](QDataStream &p_out) { p_out << *campaign.getPermissions(); });
        break;
    }
    case SharingCommand::BarcodeTypesChanged: {
        BarcodeTypes types;
        p_in >> types;
        if (!whole())
            break;
        container.setBarcodeTypes(&types);
        forwardWith([&](QDataStream &p_out) { p_out << *container.getBarcodeTypes(); });
        break;
    }
    case SharingCommand::POSLayoutChanged: {
        POSLayout layout;
        layout.setDataVersion(CurrentDataVersion);
        p_in >> layout;
        if (!whole())
            break;
        campaign.setPOSLayout(&layout);
        forwardWith([&](QDataStream &p_out) { p_out << *campaign.getPOSLayout(); });
        break;
    }
    case SharingCommand::CurrencyChanged: {
        Currency currency;
        p_in >> currency;
        if (!whole())
            break;
        currency.setCampaign(&campaign);
        campaign.setCurrency(&currency);
        forwardWith([&](QDataStream &p_out) { p_out << *campaign.getCurrency(); });
        break;
    }
    case SharingCommand::StartIDsChanged: {
        std::array<quint32, NumberOfObjectTypes> ids = CampaignPayload::startIDsOf(container);
        if (!CampaignPayload::readStartIDs(p_in, ids))
            break;
        for (int type = 0; type < NumberOfObjectTypes; ++type)
            campaign.setStartID(ids[size_t(type)], intToObjectType(uint(type)));
        forwardWith([&](QDataStream &p_out) { CampaignPayload::writeStartIDs(p_out, ids); });
        break;
    }
    case SharingCommand::AllowsChanged: {
        bool flags[4] = {};
        p_in >> flags[0] >> flags[1] >> flags[2] >> flags[3];
        if (!whole())
            break;
        campaign.setAllowVendorLogin(flags[0]);
        campaign.setAllowModifIfDelivered(flags[1]);
        campaign.setAllowNameModification(flags[2]);
        campaign.setAllowIDModification(flags[3]);
        forwardWith([&](QDataStream &p_out) {
            p_out << campaign.allowVendorLogin() << campaign.allowModifIfDelivered()
                  << campaign.allowNameModification() << campaign.allowIDModification();
        });
        break;
    }
    default:
        break;
    }
    if (forward.isEmpty()) {
        sendErrorMessage(VAQNetworkError::OperationRefused);
        return;
    }
    send(SharingProtocol::frame(SharingCommand::Done));
    m_server->sendToOtherClients(campaign.getCampaignName(), this, forward);
    m_server->campaignChanged(m_campaign);
}

} // namespace KELVOR
