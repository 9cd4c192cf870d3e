#pragma once
#include "kelvor2_export.h"
#include "campaign/abstractdatacontainer.h"

namespace KELVOR {

/** The back-end of a campaign kept in one campaign file. The whole campaign lives in
 *  memory; every change only marks the container modified, and the file is written as a
 *  whole when the campaign is saved. */
class KELVOR2_EXPORT FileDataContainer : public AbstractDataContainer
{
    Q_OBJECT

public:
    /** Adds the default units, then loads the file at the path; the load code is written
     *  through p_code (never null). The modified flag is cleared whatever the code. */
    FileDataContainer(const QString &p_path, Campaign *p_campaign, FileErrorCode *p_code);
    /** A new campaign's container: the default units and nothing read, so that a file
     *  already at the path is replaced, not merged, when the campaign is first saved. */
    FileDataContainer(const QString &p_path, Campaign *p_campaign);
    ~FileDataContainer() override;

    QString getPathCampaign() const { return m_path; }
    bool isModified() const { return m_modified; }
    void setModified(bool p_modified) { m_modified = p_modified; }

    /** Writes the campaign to the path (the container's own when empty); the code goes
     *  through p_code when given. True and the flag cleared on success. */
    bool saveData(const QString &p_path, FileErrorCode *p_code);
    /** Imports the file at the container's path as a campaign of the program's first
     *  version; the flag is cleared on 0. */
    FileErrorCode loadDataVersion1();
    /** Writes a campaign file holding only the file header at the container's path; the
     *  campaign in memory and the flag stay as they are. */
    FileErrorCode createNewCampaignFile() const;
    /** The campaign file reader's: replaces the login log as read, without marking. */
    void setLoginLogs(const QStringList &p_lines);

    void setCampaignName(const QString &p_name) override;
    void setReportStyle(const QString &p_style) override;
    void setCreationDate(const QDate &p_date) override;
    void addLoginLog(const QString &p_line) override;
    void setOrganization(const Organization *p_organization) override;
    void setCustomIDs(const CustomIDs *p_customIDs) override;
    void setPermissions(const Permissions *p_permissions) override;
    void setCurrency(const Currency *p_currency) override;
    void setStartID(unsigned int p_value, ObjectType p_type) override;
    /** A file campaign has no web interface: nothing changes. */
    void setPXNState(bool p_state) override;
    void setAllowVendorLogin(bool p_value) override;
    void setAllowModifIfDelivered(bool p_value) override;
    void setAllowNameModification(bool p_value) override;
    void setAllowIDModification(bool p_value) override;
    void setAllowSellingProducts(bool p_value) override;
    void setBarcodeTypes(const BarcodeTypes *p_types) override;
    void setPOSLayout(const POSLayout *p_layout) override;

    /** Whether a campaign file has a place for objects of the type: every type with a
     *  list but the second order and delivery series. */
    static bool keeps(ObjectType p_type);
    /** What the campaign file keeps (keeps): the campaign adds no second-series object (a
     *  test may still place some in memory). */
    bool holds(ObjectType p_type) const override;
    bool addObject(ObjectType p_type, CampaignObject *p_object) override;
    bool removeObject(ObjectType p_type, unsigned int p_position) override;
    FileErrorCode loadData() override;

private:
    QString m_path;
    bool m_modified = false;
};

} // namespace KELVOR
