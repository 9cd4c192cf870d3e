/*
 * Changes a campaign held in memory and hands loading and saving to FileAccess, whose int results
 * become FileErrorCode. A setter stores its value, then raises the modified flag, and where
 * listeners exist the signal comes last, so they see the new state. The flag falls again only
 * after a successful save or first-version import, at construction, or through setModified. Object
 * lists are reached through hasList and listOf of the base class, and each change to them is
 * announced by type.
 */
#include "storage/filedatacontainer.h"

#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "storage/fileaccess.h"

namespace KELVOR {

FileDataContainer::FileDataContainer(const QString &p_path, Campaign *p_campaign,
                                     FileErrorCode *p_code)
    : AbstractDataContainer(p_campaign), m_path(p_path)
{
    // The units come before the load because loadCampaign expects a container that holds the
    // default units and nothing else. A failed load therefore still leaves a usable container with
    // those units.
    addBaseUnits();
    *p_code = loadData();
    m_modified = false;
}

FileDataContainer::FileDataContainer(const QString &p_path, Campaign *p_campaign)
    : AbstractDataContainer(p_campaign), m_path(p_path)
{
    addBaseUnits();
    m_modified = false;
}

FileDataContainer::~FileDataContainer() = default;

FileErrorCode FileDataContainer::loadData()
{
    // FileAccess fills this container through the pointer; a code other than NoError means that
    // nothing was set on it.
    return FileErrorCode(FileAccess::loadCampaign(m_path, this));
}

FileErrorCode FileDataContainer::loadDataVersion1()
{
    const auto code = FileErrorCode(FileAccess::loadCampaignVersion1(m_path, this));
    // On a failed import the flag keeps the value it had, so earlier unsaved changes stay marked.
    if (code == FileErrorCode::NoError)
        m_modified = false;
    return code;
}

FileErrorCode FileDataContainer::createNewCampaignFile() const
{
    return FileErrorCode(FileAccess::createNewCampaign(m_path));
}

bool FileDataContainer::saveData(const QString &p_path, FileErrorCode *p_code)
{
    if (p_code)
        *p_code = FileErrorCode::NoError;
    // Saving to another path does not change m_path: a later call with an empty path writes to the
    // container's own file again.
    const auto code = FileErrorCode(FileAccess::saveCampaign(p_path.isEmpty() ? m_path : p_path, this));
    if (p_code)
        *p_code = code;
    // The flag stays up after a failed write, so the campaign still counts as unsaved.
    if (code != FileErrorCode::NoError)
        return false;
    m_modified = false;
    return true;
}

void FileDataContainer::setLoginLogs(const QStringList &p_lines)
{
    m_loginLogs = p_lines;
}

void FileDataContainer::setCampaignName(const QString &p_name)
{
    m_campaignName = p_name;
    m_modified = true;
}

void FileDataContainer::setReportStyle(const QString &p_style)
{
    m_reportStyle = p_style;
    m_modified = true;
}

void FileDataContainer::setCreationDate(const QDate &p_date)
{
    m_creationDate = p_date;
    m_modified = true;
}

void FileDataContainer::addLoginLog(const QString &p_line)
{
    m_loginLogs.append(p_line);
    m_modified = true;
}

void FileDataContainer::setOrganization(const Organization *p_organization)
{
    // A null pointer keeps the present value, yet the container is marked modified all the same;
    // the other setters here that test their pointer do likewise.
    if (p_organization)
        m_organization = *p_organization;
    m_modified = true;
}

void FileDataContainer::setCustomIDs(const CustomIDs *p_customIDs)
{
    if (p_customIDs)
        m_customIDs = *p_customIDs;
    // Like every setting: listeners already see the campaign modified.
    m_modified = true;
    Q_EMIT customIDsChanged();
}

void FileDataContainer::setPermissions(const Permissions *p_permissions)
{
    if (p_permissions)
        m_permissions = *p_permissions;
    m_modified = true;
}

void FileDataContainer::setCurrency(const Currency *p_currency)
{
    copyCurrency(p_currency);
    m_modified = true;
    Q_EMIT currencyChanged();
}

void FileDataContainer::setStartID(unsigned int p_value, ObjectType p_type)
{
    // The type serves as an index into m_startIDs. One outside 0 to NumberOfObjectTypes - 1 is
    // ignored without marking the container.
    const int index = objectTypeToInt(p_type);
    if (index < 0 || index >= NumberOfObjectTypes)
        return;
    m_startIDs[size_t(index)] = p_value;
    m_modified = true;
}

void FileDataContainer::setPXNState(bool p_state)
{
    Q_UNUSED(p_state);
}

void FileDataContainer::setAllowVendorLogin(bool p_value)
{
    m_allowVendorLogin = p_value;
    m_modified = true;
}

void FileDataContainer::setAllowModifIfDelivered(bool p_value)
{
    m_allowModifIfDelivered = p_value;
    m_modified = true;
}

void FileDataContainer::setAllowNameModification(bool p_value)
{
    m_allowNameModification = p_value;
    m_modified = true;
}

void FileDataContainer::setAllowIDModification(bool p_value)
{
    m_allowIDModification = p_value;
    m_modified = true;
}

void FileDataContainer::setAllowSellingProducts(bool p_value)
{
    m_allowSellingProducts = p_value;
    m_modified = true;
}

void FileDataContainer::setBarcodeTypes(const BarcodeTypes *p_types)
{
    if (p_types)
        m_barcodeTypes = *p_types;
    m_modified = true;
}

void FileDataContainer::setPOSLayout(const POSLayout *p_layout)
{
    if (p_layout)
        m_posLayout = *p_layout;
    m_modified = true;
}

bool FileDataContainer::keeps(ObjectType p_type)
{
    return hasList(p_type) && p_type != ObjectType::Order2 && p_type != ObjectType::Delivery2;
}

bool FileDataContainer::holds(ObjectType p_type) const
{
    return keeps(p_type);
}

bool FileDataContainer::addObject(ObjectType p_type, CampaignObject *p_object)
{
    // The test is hasList, not keeps: a second-series object is accepted in memory although the
    // campaign file has no place for it.
    if (!p_object || !hasList(p_type))
        return false;
    listOf(p_type).append(p_object);
    m_modified = true;
    Q_EMIT objectAdded(p_type);
    return true;
}

bool FileDataContainer::removeObject(ObjectType p_type, unsigned int p_position)
{
    // Positions count from 0, so with three objects 2 is the last one taken and 3 is refused; an
    // empty list refuses every position. The check must precede takeAt, which needs a valid index.
    if (!hasList(p_type) || p_position >= getNumberOfObjects(p_type))
        return false;
    listOf(p_type).takeAt(qsizetype(p_position));
    m_modified = true;
    Q_EMIT objectRemoved(p_type);
    return true;
}

} // namespace KELVOR
