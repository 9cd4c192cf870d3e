#pragma once
#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"

namespace KelvorTest {

/** The database back-end as far as the campaign's add and remove operations reach it: an
 *  object joins its list only once `insertIntoDatabase()` stored its rows, and leaves it
 *  only once `deleteFromDatabase()` removed them; the settings stay in memory. It stands
 *  for the database container in tests of the campaign's operations on a database
 *  campaign (`CampaignTestAccess::giveContainer`). */
class RowsContainer : public KELVOR::AbstractDataContainer
{
public:
    explicit RowsContainer(KELVOR::Campaign *p_campaign) : AbstractDataContainer(p_campaign)
    {
        addBaseUnits();
    }

    void setCampaignName(const QString &p_name) override { m_campaignName = p_name; }
    void setReportStyle(const QString &p_style) override { m_reportStyle = p_style; }
    void setCreationDate(const QDate &p_date) override { m_creationDate = p_date; }
    void addLoginLog(const QString &p_line) override { m_loginLogs.append(p_line); }
    void setOrganization(const KELVOR::Organization *p_organization) override
    {
        if (p_organization)
            m_organization = *p_organization;
    }
    void setCustomIDs(const KELVOR::CustomIDs *p_customIDs) override
    {
        if (p_customIDs)
            m_customIDs = *p_customIDs;
        Q_EMIT customIDsChanged();
    }
    void setPermissions(const KELVOR::Permissions *p_permissions) override
    {
        if (p_permissions)
            m_permissions = *p_permissions;
    }
    void setCurrency(const KELVOR::Currency *p_currency) override
    {
        copyCurrency(p_currency);
        Q_EMIT currencyChanged();
    }
    void setStartID(unsigned int p_value, KELVOR::ObjectType p_type) override
    {
        const int index = KELVOR::objectTypeToInt(p_type);
        if (index >= 0 && index < KELVOR::NumberOfObjectTypes)
            m_startIDs[size_t(index)] = p_value;
    }
    void setPXNState(bool p_state) override { m_pxnEnabled = p_state; }
    void setAllowVendorLogin(bool p_value) override { m_allowVendorLogin = p_value; }
    void setAllowModifIfDelivered(bool p_value) override { m_allowModifIfDelivered = p_value; }
    void setAllowNameModification(bool p_value) override { m_allowNameModification = p_value; }
    void setAllowIDModification(bool p_value) override { m_allowIDModification = p_value; }
    void setAllowSellingProducts(bool p_value) override { m_allowSellingProducts = p_value; }
    void setBarcodeTypes(const KELVOR::BarcodeTypes *p_types) override
    {
        if (p_types)
            m_barcodeTypes = *p_types;
    }
    void setPOSLayout(const KELVOR::POSLayout *p_layout) override
    {
        if (p_layout)
            m_posLayout = *p_layout;
    }

    bool addObject(KELVOR::ObjectType p_type, KELVOR::CampaignObject *p_object) override
    {
        if (!p_object || !hasList(p_type) || !p_object->insertIntoDatabase())
            return false;
        listOf(p_type).append(p_object);
        Q_EMIT objectAdded(p_type);
        return true;
    }

    bool removeObject(KELVOR::ObjectType p_type, unsigned int p_position) override
    {
        KELVOR::CampaignObject *object = getObject(p_type, p_position);
        if (!object || !object->deleteFromDatabase())
            return false;
        listOf(p_type).takeAt(qsizetype(p_position));
        Q_EMIT objectRemoved(p_type);
        return true;
    }

    /** The rows are read by the database back-end, which this stand-in is not. */
    KELVOR::FileErrorCode loadData() override { return KELVOR::FileErrorCode::NoError; }
};

} // namespace KelvorTest
