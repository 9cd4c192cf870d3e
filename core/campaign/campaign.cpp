#include "campaign/campaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/logininfos.h"
#include "campaign/organization.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "people/user.h"
#include "storage/campaigndatabase.h"
#include "storage/filedatacontainer.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPrinter>
#include <QTime>

namespace KELVOR {

Campaign *Campaign::openCampaign_File(const QString &p_path)
{
    return new Campaign(p_path);
}

Campaign *Campaign::newCampaign_File(const QString &p_name, const QString &p_path)
{
    return new Campaign(p_name, p_path, StorageFormat::LocalFile, nullptr, QString(), nullptr);
}

Campaign::Campaign(StorageFormat p_format) : QObject(nullptr), m_storageFormat(p_format) {}

Campaign::Campaign(const QString &p_path) : Campaign(StorageFormat::LocalFile)
{
    m_container = std::make_unique<FileDataContainer>(p_path, this, &m_lastFileError);
    if (m_lastFileError != FileErrorCode::NoError)
        return;
    initSignals();
}

Campaign::Campaign(const QString &p_name, const QString &p_path, StorageFormat p_format,
                   const DBInfos *p_connection, const QString &p_scriptPath, bool *p_ok)
    : Campaign(p_format)
{
    Q_UNUSED(p_connection);
    Q_UNUSED(p_scriptPath);
    if (p_format != StorageFormat::LocalFile) {
        // Database campaigns need the database back-end, which this build does not have yet.
        m_lastFileError = FileErrorCode::DatabaseNotAccessible;
        if (p_ok)
            *p_ok = false;
        return;
    }
    m_container = std::make_unique<FileDataContainer>(p_path, this, &m_lastFileError);
    m_lastFileError = FileErrorCode::NoError;
    m_container->setCampaignName(p_name);
    m_container->setCreationDate(QDate::currentDate());
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        m_container->setStartID(100, intToObjectType(unsigned(type)));
    initSignals();
}

Campaign::~Campaign()
{
    // The container goes first: its objects may still refer to the campaign's database.
    m_container.reset();
    m_printer.reset();
    m_database.reset();
}

FileDataContainer *Campaign::fileContainer() const
{
    if (m_storageFormat != StorageFormat::LocalFile)
        return nullptr;
    return static_cast<FileDataContainer *>(m_container.get());
}

QPrinter *Campaign::getPrinter() const
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    return m_printer.get();
}

QString Campaign::getLastDBError() const
{
    return m_database ? m_database->getLastDBError() : QString();
}

const DBInfos *Campaign::getDBInformations() const
{
    return m_database ? m_database->getDBInformations() : nullptr;
}

QString Campaign::getPathCampaign() const
{
    if (FileDataContainer *file = fileContainer())
        return file->getPathCampaign();
    return QString();
}

bool Campaign::isModified() const
{
    FileDataContainer *file = fileContainer();
    return file && file->isModified();
}

void Campaign::resetModifiedState()
{
    if (FileDataContainer *file = fileContainer())
        file->setModified(false);
}

bool Campaign::validInternalID(int p_id, int p_total)
{
    return p_id >= 0 && p_id < p_total;
}

void Campaign::checkCampaignValidity() const
{
    if (!m_container)
        return;
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        const ObjectType objectType = intToObjectType(unsigned(type));
        // Re-read the count at every step: a check may run while objects are repaired.
        for (unsigned int i = 0; i < m_container->getNumberOfObjects(objectType); ++i)
            m_container->getObject(objectType, i)->checkValidity();
    }
}

void Campaign::repairNullCampaignPointer(CampaignObject *p_object)
{
    if (p_object)
        p_object->setCampaign(this);
}

CampaignObject *Campaign::getObject(ObjectType p_type, unsigned int p_number, TypeID p_how) const
{
    if (!m_container)
        return nullptr;
    if (p_how == TypeID::ByPosition) {
        if (int(p_number) < 0)
            return nullptr;
        return m_container->getObject(p_type, p_number);
    }
    return m_container->findObjectById(p_type, p_number);
}

uint Campaign::getPositionOfId(ObjectType p_type, quint32 p_id) const
{
    if (!m_container)
        return uint(-1);
    const CampaignObject *object = m_container->findObjectById(p_type, p_id);
    return object ? uint(m_container->positionOf(p_type, object)) : uint(-1);
}

CampaignObject *Campaign::getObjectByType(ObjectType p_type, unsigned int p_internalID) const
{
    return getObject(p_type, p_internalID, TypeID::ByPosition);
}

unsigned int Campaign::getNumberOfObjects(ObjectType p_type) const
{
    return m_container ? m_container->getNumberOfObjects(p_type) : 0;
}

Unit *Campaign::getUnit(unsigned int p_id, TypeID p_type) const
{
    return typed<Unit>(ObjectType::Unit, p_id, p_type);
}

unsigned int Campaign::getNumberOfUnits() const
{
    return getNumberOfObjects(ObjectType::Unit);
}

User *Campaign::getUser(unsigned int p_id, TypeID p_type) const
{
    return typed<User>(ObjectType::User, p_id, p_type);
}

// @typed-access (definitions of typed getters and counts above this line)

unsigned int Campaign::getNumberOfUsers() const
{
    return getNumberOfObjects(ObjectType::User);
}

Unit *Campaign::getUnitByAbbreviation(const QString &p_abbreviation) const
{
    for (unsigned int i = 0; i < getNumberOfUnits(); ++i) {
        Unit *unit = getUnit(i);
        if (unit->getAbbreviation() == p_abbreviation)
            return unit;
    }
    return nullptr;
}

Unit *Campaign::getBaseUnit(UnitType p_type) const
{
    return getUnit(Unit::getIdBaseUnit(p_type), TypeID::ById);
}

QList<Unit *> Campaign::getAllUnitsOfType(UnitType p_type) const
{
    QList<Unit *> units;
    for (unsigned int i = 0; i < getNumberOfUnits(); ++i) {
        Unit *unit = getUnit(i);
        if (unit->getType() == p_type)
            units.append(unit);
    }
    return units;
}

float Campaign::getConversionFactor(const Unit *p_start, const Unit *p_end, bool *p_ok) const
{
    *p_ok = false;
    if (p_start->getId() == p_end->getId()) {
        *p_ok = true;
        return 1.0f;
    }
    if (p_start->getType() != p_end->getType())
        return 0.0f;
    *p_ok = true;
    return p_start->getConversionFactorToBase() / p_end->getConversionFactorToBase();
}

bool Campaign::usernameExists(const QString &p_username) const
{
    // Customers and vendors join this search when their classes arrive.
    for (unsigned int i = 0; i < getNumberOfUsers(); ++i) {
        if (getUser(i)->getLoginInfos()->getLogin() == p_username)
            return true;
    }
    return false;
}

User *Campaign::getCurrentUser() const
{
    return getUser(unsigned(m_currentUserId), TypeID::ById);
}

QString Campaign::formatCurrency(Amount p_amount) const
{
    const Currency *currency = getCurrency();
    return currency ? currency->formatCurrency(p_amount) : p_amount.toString();
}

template <class T> T *Campaign::adopt(ObjectType p_type, std::unique_ptr<T> p_object)
{
    if (!m_container || !m_container->addObject(p_type, p_object.get()))
        return nullptr;
    return p_object.release();
}

bool Campaign::removeObject(ObjectType p_type, unsigned int p_number, TypeID p_how,
                            bool (*p_refuse)(const CampaignObject *))
{
    CampaignObject *object = getObject(p_type, p_number, p_how);
    if (!object || (p_refuse && p_refuse(object)))
        return false;
    const qsizetype position = m_container->positionOf(p_type, object);
    if (position < 0 || !m_container->removeObject(p_type, unsigned(position)))
        return false;
    delete object;
    return true;
}

User *Campaign::addUser(const QString &p_name, const QString &p_firstName,
                        const LoginInfos &p_login, TypeUser p_type, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty() || p_login.getLogin().isEmpty())
        return nullptr;
    LoginInfos login = p_login;
    login.setPassword(hashMD5(p_login.getPassword()));
    return adopt(ObjectType::User,
                 std::make_unique<User>(m_container->getNextObjectId(ObjectType::User), p_name,
                                        p_firstName, login, p_type, this, p_infos));
}

bool Campaign::removeUser(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::User, p_id, p_type, nullptr);
}

Unit *Campaign::addUnit(const QString &p_name, const QString &p_abbreviation, UnitType p_type,
                        const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_abbreviation.isEmpty())
        return nullptr;
    const unsigned int id = m_container->getNextObjectId(ObjectType::Unit);
    if (getUnit(id, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::Unit,
                 std::make_unique<Unit>(id, p_name, p_abbreviation, p_type, this, p_infos));
}

bool Campaign::removeUnit(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Unit, p_id, p_type, [](const CampaignObject *unit) {
        return static_cast<const Unit *>(unit)->getNumberOfUsages() != 0;
    });
}

// @adds-removes (definitions of typed adds and removes above this line)

bool Campaign::checkPermissions(TypeUser p_requiredLevel, PermissionType p_requiredPermission) const
{
    // A logged-in vendor holds none of the users' permissions.
    if (m_currentVendorId != -1)
        return false;
    if (m_currentUserId == -1)
        return getNumberOfUsers() == 0;
    const User *user = getCurrentUser();
    if (!user)
        return false;
    switch (user->getType()) {
    case TypeUser::Admin:
        return true;
    case TypeUser::User:
        return p_requiredLevel != TypeUser::Admin
            && user->getPermissions()->getPermission(p_requiredPermission);
    case TypeUser::Visitor:
        return p_requiredLevel == TypeUser::Visitor;
    }
    return false;
}

bool Campaign::loginUser(User *p_user, const QString &p_password)
{
    if (!p_user || !m_container || hashMD5(p_password) != p_user->getLoginInfos()->getPassword())
        return false;
    m_currentUserId = qint32(p_user->getId());
    m_currentVendorId = -1;
    const QLocale locale;
    m_container->addLoginLog(QCoreApplication::translate("QObject", "%1 %2 has logged in the campaign on %3 at %4")
                                 .arg(getLiteralUserType(p_user->getType()),
                                      p_user->getLoginInfos()->getLogin(),
                                      locale.toString(QDate::currentDate(), QLocale::LongFormat),
                                      locale.toString(QTime::currentTime(), QLocale::LongFormat)));
    return true;
}

bool Campaign::loginUser(uint p_idUser, const QString &p_password, TypeID p_type)
{
    return loginUser(getUser(p_idUser, p_type), p_password);
}

QString Campaign::getCampaignName() const { return m_container ? m_container->getCampaignName() : QString(); }
QString Campaign::getReportStyle() const { return m_container ? m_container->getReportStyle() : QString(); }
void Campaign::setReportStyle(const QString &p_style) { if (m_container) m_container->setReportStyle(p_style); }
const Organization *Campaign::getOrganization() const { return m_container ? m_container->getOrganization() : nullptr; }
void Campaign::setOrganization(const Organization *p_organization) { if (m_container) m_container->setOrganization(p_organization); }
const CustomIDs *Campaign::getCustomIDs() const { return m_container ? m_container->getCustomIDs() : nullptr; }
void Campaign::setCustomIDs(const CustomIDs *p_customIDs) { if (m_container) m_container->setCustomIDs(p_customIDs); }
const Permissions *Campaign::getPermissions() const { return m_container ? m_container->getPermissions() : nullptr; }
void Campaign::setPermissions(const Permissions *p_permissions) { if (m_container) m_container->setPermissions(p_permissions); }
const Currency *Campaign::getCurrency() const { return m_container ? m_container->getCurrency() : nullptr; }
void Campaign::setCurrency(const Currency *p_currency) { if (m_container) m_container->setCurrency(p_currency); }
quint32 Campaign::getStartID(ObjectType p_type) const { return m_container ? m_container->getStartID(p_type) : 0; }
void Campaign::setStartID(quint32 p_value, ObjectType p_type) { if (m_container) m_container->setStartID(p_value, p_type); }
bool Campaign::isPXNEnabled() const { return m_container && m_container->isPXNEnabled(); }
bool Campaign::allowVendorLogin() const { return m_container && m_container->allowVendorLogin(); }
void Campaign::setAllowVendorLogin(bool p_value) { if (m_container) m_container->setAllowVendorLogin(p_value); }
bool Campaign::allowModifIfDelivered() const { return m_container && m_container->allowModifIfDelivered(); }
void Campaign::setAllowModifIfDelivered(bool p_value) { if (m_container) m_container->setAllowModifIfDelivered(p_value); }
bool Campaign::allowNameModification() const { return m_container && m_container->allowNameModification(); }
void Campaign::setAllowNameModification(bool p_value) { if (m_container) m_container->setAllowNameModification(p_value); }
bool Campaign::allowIDModification() const { return m_container && m_container->allowIDModification(); }
void Campaign::setAllowIDModification(bool p_value) { if (m_container) m_container->setAllowIDModification(p_value); }
bool Campaign::allowSellingProducts() const { return m_container && m_container->allowSellingProducts(); }
void Campaign::setAllowSellingProducts(bool p_value) { if (m_container) m_container->setAllowSellingProducts(p_value); }
QStringList Campaign::getLoginLogs() const { return m_container ? m_container->getLoginLogs() : QStringList(); }
QDate Campaign::getCreationDate() const { return m_container ? m_container->getCreationDate() : QDate(); }

bool Campaign::setPXNState(bool p_state)
{
    if (m_storageFormat != StorageFormat::MySQLDatabase || !m_container)
        return false;
    m_container->setPXNState(p_state);
    return true;
}

void Campaign::initSignals() const
{
    if (!m_container || m_relaysConnected)
        return;
    auto *self = const_cast<Campaign *>(this);
    AbstractDataContainer *container = m_container.get();
    connect(container, &AbstractDataContainer::objectModified, self, &Campaign::objectModified);
    connect(container, &AbstractDataContainer::objectAdded, self, &Campaign::objectAdded);
    connect(container, &AbstractDataContainer::objectRemoved, self, &Campaign::objectRemoved);
    connect(container, &AbstractDataContainer::currencyChanged, self, &Campaign::currencyChanged);
    connect(container, &AbstractDataContainer::customIDsChanged, self, &Campaign::customIDsChanged);
    m_relaysConnected = true;
}

void Campaign::stopSignals()
{
    if (!m_container)
        return;
    AbstractDataContainer *container = m_container.get();
    disconnect(container, &AbstractDataContainer::objectModified, this, &Campaign::objectModified);
    disconnect(container, &AbstractDataContainer::objectAdded, this, &Campaign::objectAdded);
    disconnect(container, &AbstractDataContainer::objectRemoved, this, &Campaign::objectRemoved);
    disconnect(container, &AbstractDataContainer::currencyChanged, this, &Campaign::currencyChanged);
    disconnect(container, &AbstractDataContainer::customIDsChanged, this, &Campaign::customIDsChanged);
    m_relaysConnected = false;
}

void Campaign::startSignals()
{
    initSignals();
}

void Campaign::sendSignal_objectModified(ObjectType p_type) { Q_EMIT objectModified(p_type); }
void Campaign::sendSignal_objectAdded(ObjectType p_type) { Q_EMIT objectAdded(p_type); }
void Campaign::sendSignal_objectRemoved(ObjectType p_type) { Q_EMIT objectRemoved(p_type); }
void Campaign::sendSignal_currencyChanged() { Q_EMIT currencyChanged(); }
void Campaign::sendSignal_customIDsChanged() { Q_EMIT customIDsChanged(); }

void Campaign::objectIsModified(ObjectType p_type, quint32 p_objectRealID)
{
    Q_UNUSED(p_objectRealID);
    if (FileDataContainer *file = fileContainer())
        file->setModified(true);
    Q_EMIT objectModified(p_type);
}

} // namespace KELVOR
