#include "network/networkdatacontainer.h"

#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "network/networkcampaignclient.h"

namespace KELVOR {

NetworkDataContainer::NetworkDataContainer(const QString &p_campaignName, const QString &p_host,
                                           unsigned int p_port, Campaign *p_campaign)
    : AbstractDataContainer(p_campaign), m_host(p_host), m_port(p_port),
      m_client(new NetworkCampaignClient(p_campaignName, this))
{
    // The server never sends the built-in units: every container makes its own.
    addBaseUnits();
    connect(m_client, &NetworkCampaignClient::objectModified, this, &AbstractDataContainer::objectModified);
    connect(m_client, &NetworkCampaignClient::objectAdded, this, &AbstractDataContainer::objectAdded);
    connect(m_client, &NetworkCampaignClient::objectRemoved, this, &AbstractDataContainer::objectRemoved);
    connect(m_client, &NetworkCampaignClient::currencyChanged, this, &AbstractDataContainer::currencyChanged);
    connect(m_client, &NetworkCampaignClient::customIDsChanged, this, &AbstractDataContainer::customIDsChanged);
}

NetworkDataContainer::~NetworkDataContainer()
{
    // The client's signals must not reach a container half gone.
    delete m_client;
}

bool NetworkDataContainer::connectToServer(const QString &p_login, const QString &p_password)
{
    return m_client->connectToServer(m_host, m_port, p_login, p_password)
        && loadData() == FileErrorCode::NoError;
}

FileErrorCode NetworkDataContainer::loadData()
{
    return m_client->loadData() ? FileErrorCode::NoError : FileErrorCode::NetworkError;
}

int NetworkDataContainer::lastCommunicationError() const
{
    return m_client->lastCommunicationError();
}

QString NetworkDataContainer::lastErrorString() const
{
    return m_client->errorString();
}

bool NetworkDataContainer::notifyServer_ObjectModified(ObjectType p_type, const CampaignObject *p_object)
{
    return m_client->notifyServer_ObjectModified(p_type, p_object);
}

void NetworkDataContainer::keepRemoved(CampaignObject *p_object)
{
    if (p_object)
        m_removedByOthers.emplace_back(p_object);
}

// The server's name, date, log and web state are not a client's to change.
void NetworkDataContainer::setCampaignName(const QString &) {}
void NetworkDataContainer::setCreationDate(const QDate &) {}
void NetworkDataContainer::addLoginLog(const QString &) {}
void NetworkDataContainer::setPXNState(bool) {}

template <class T> void NetworkDataContainer::storeAndSend(T &p_member, const T &p_value, SharingCommand p_command)
{
    const auto previous = std::make_shared<T>(p_member);
    p_member = p_value;
    m_client->notifyServer_SettingChanged(p_command, [&p_member, previous] { p_member = *previous; });
}

void NetworkDataContainer::setReportStyle(const QString &p_style)
{
    storeAndSend(m_reportStyle, p_style, SharingCommand::ReportStyleChanged);
}

void NetworkDataContainer::setOrganization(const Organization *p_organization)
{
    if (p_organization)
        storeAndSend(m_organization, *p_organization, SharingCommand::OrganizationChanged);
}

void NetworkDataContainer::setCustomIDs(const CustomIDs *p_customIDs)
{
    if (p_customIDs)
        storeAndSend(m_customIDs, *p_customIDs, SharingCommand::CustomIDsChanged);
    Q_EMIT customIDsChanged();
}

void NetworkDataContainer::setPermissions(const Permissions *p_permissions)
{
    if (p_permissions)
        storeAndSend(m_permissions, *p_permissions, SharingCommand::PermissionsChanged);
}

void NetworkDataContainer::setCurrency(const Currency *p_currency)
{
    if (p_currency) {
        const auto old = std::make_shared<Currency>(*m_currency);
        copyCurrency(p_currency);
        m_client->notifyServer_SettingChanged(SharingCommand::CurrencyChanged, [this, old] { copyCurrency(old.get()); });
    }
    Q_EMIT currencyChanged();
}

void NetworkDataContainer::setStartID(unsigned int p_value, ObjectType p_type)
{
    const int index = objectTypeToInt(p_type);
    if (index < 0 || index >= NumberOfObjectTypes)
        return;
    storeAndSend(m_startIDs[size_t(index)], p_value, SharingCommand::StartIDsChanged);
}

void NetworkDataContainer::setAllowVendorLogin(bool p_value)
{
    storeAndSend(m_allowVendorLogin, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowModifIfDelivered(bool p_value)
{
    storeAndSend(m_allowModifIfDelivered, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowNameModification(bool p_value)
{
    storeAndSend(m_allowNameModification, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowIDModification(bool p_value)
{
    storeAndSend(m_allowIDModification, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowSellingProducts(bool p_value)
{
    m_allowSellingProducts = p_value;
}

void NetworkDataContainer::setBarcodeTypes(const BarcodeTypes *p_types)
{
    if (p_types)
        storeAndSend(m_barcodeTypes, *p_types, SharingCommand::BarcodeTypesChanged);
}

void NetworkDataContainer::setPOSLayout(const POSLayout *p_layout)
{
    if (p_layout)
        storeAndSend(m_posLayout, *p_layout, SharingCommand::POSLayoutChanged);
}

bool NetworkDataContainer::login(const QString &p_login, const QString &p_password)
{
    return m_client->login(p_login, p_password);
}

QString NetworkDataContainer::lastRefusalText() const
{
    return m_client->lastErrorText();
}

quint64 NetworkDataContainer::getRefusedChanges() const
{
    return m_client->changesRefused();
}

bool NetworkDataContainer::addObject(ObjectType p_type, CampaignObject *p_object)
{
    if (!p_object || !hasList(p_type))
        return false;
    return m_client->notifyServer_ObjectAdded(p_type, p_object, [this, p_type, p_object] {
        listOf(p_type).append(p_object);
        Q_EMIT objectAdded(p_type);
    });
}

bool NetworkDataContainer::removeObject(ObjectType p_type, unsigned int p_position)
{
    const CampaignObject *object = getObject(p_type, p_position);
    if (!object)
        return false;
    return m_client->notifyServer_ObjectRemoved(p_type, p_position, object->getId(), [this, p_type, object] {
        // Changes of other clients that came first may have moved it.
        listOf(p_type).takeAt(positionOf(p_type, object));
        Q_EMIT objectRemoved(p_type);
    });
}

} // namespace KELVOR
