#pragma once
#include "kelvor2_export.h"
#include "campaign/abstractdatacontainer.h"
#include "storage/campaigntables.h"

#include <QString>

namespace KELVOR {

class CampaignDatabase;

/** The back-end of a campaign kept in an SQL database (a local SQLite file or a MySQL
 *  database): brings an older schema up to date, reads the whole campaign into memory when
 *  it is made, and from then on writes every change to the database at once. There is no
 *  modified flag and no save step.
 *
 *  The connection belongs to the campaign, which deletes it after the container. A setter
 *  keeps the new value in memory whatever happens; when its statement fails, the database's
 *  error is logged (category "kelvor.storage") and `databaseWriteFailed` carries it, so that
 *  the program can tell the user; the database keeps the old value until the next change. */
class KELVOR2_EXPORT DatabaseDataContainer : public AbstractDataContainer
{
    Q_OBJECT

public:
    /** The schema version this program reads and writes (`CampaignDatabase::SCHEMA_VERSION`). */
    static int currentSchemaVersion();

    /** Adds the default units, brings the schema up to date (`upgradeSchema`) and loads the
     *  campaign (`loadData`); the code goes through p_code (never null): 0, 600 when the
     *  database cannot be read or is no campaign database, 650 when the upgrade failed. */
    DatabaseDataContainer(CampaignDatabase *p_database, Campaign *p_campaign, FileErrorCode *p_code);
    ~DatabaseDataContainer() override;

    /** Brings an older schema to the current version in one transaction: each step adds
     *  its column or table only when it is missing, so a database that an earlier attempt
     *  half-upgraded (MySQL commits each table change at once), or whose version column
     *  holds 0, is finished; a database of the current or a newer version is left
     *  untouched. On SQLite the guards that keep an order line's product from being deleted
     *  are added when missing. Returns 0, 600 when the database holds no campaign (no
     *  TCampaign row) or cannot be read, or when another program's write held the upgrade
     *  up (the database's last error says so, and to try again), 650 when a step failed
     *  otherwise (the database as it was on SQLite). */
    FileErrorCode upgradeSchema();

    /** Reads the whole campaign: settings, then every object type in a fixed order, with
     *  one pass per table (not a statement per object) inside one read transaction.
     *  Returns 0, or 600 when anything cannot be read (a setting, a list, an object): the
     *  database's last error then names it and gives the driver's text, and the campaign is
     *  not to be used; nothing is ever left out quietly. */
    FileErrorCode loadData() override;

    /** The failures of the database, with its last text. */
    quint64 getRefusedChanges() const override;
    QString getLastRefusal() const override;
    /** Kept as the database's last failure: an open transaction is doomed with it. */
    bool refuseByRule(const QString &p_text) override;
    /** The last failure met what another program stored since the campaign was read: the
     *  campaign's revision had moved on, or a key the database holds already. */
    bool lastRefusalWasStale() const override;
    /** The rows of TUser. */
    int countStoredUsers() const override;

    /** The database-link file that stands for this campaign; empty when none. */
    QString getPathDBFile() const { return m_pathDBFile; }
    void setPathDBFile(const QString &p_path) { m_pathDBFile = p_path; }

    void setCampaignName(const QString &p_name) override;
    void setReportStyle(const QString &p_style) override;
    void setCreationDate(const QDate &p_date) override;
    void addLoginLog(const QString &p_line) override;
    /** Writes the organisation's row and its address row together. */
    void setOrganization(const Organization *p_organization) override;
    /** Writes the 28 rows; emits customIDsChanged(). */
    void setCustomIDs(const CustomIDs *p_customIDs) override;
    void setPermissions(const Permissions *p_permissions) override;
    /** The currency keeps its row id; emits currencyChanged(). */
    void setCurrency(const Currency *p_currency) override;
    /** A type outside the 28 slots changes nothing. */
    void setStartID(unsigned int p_value, ObjectType p_type) override;
    void setPXNState(bool p_state) override;
    void setAllowVendorLogin(bool p_value) override;
    void setAllowModifIfDelivered(bool p_value) override;
    void setAllowNameModification(bool p_value) override;
    void setAllowIDModification(bool p_value) override;
    void setAllowSellingProducts(bool p_value) override;
    void setBarcodeTypes(const BarcodeTypes *p_types) override;
    void setPOSLayout(const POSLayout *p_layout) override;

    /** Inserts the object's rows (`insertIntoDatabase`), then takes it into the list. */
    bool addObject(ObjectType p_type, CampaignObject *p_object) override;
    /** Inserts every row in one transaction: all of them or none. */
    bool addTogether(const QList<Joined> &p_objects, const std::function<void()> &p_renumbered = {}) override;
    /** Deletes the object's rows (`deleteFromDatabase`), then takes it out of the list. */
    bool removeObject(ObjectType p_type, unsigned int p_position) override;

Q_SIGNALS:
    /** A setting could not be written: `p_setting` names it for the user, `p_error` is the
     *  database's text. */
    void databaseWriteFailed(const QString &p_setting, const QString &p_error);

private:
    /** Reads TCampaign, the permissions, currency, organisation, per-type settings, login
     *  logs and point-of-sale layout. */
    bool loadSettings();
    /** Reads every object of one type, listed in the order of `p_idQuery`; false at the
     *  first object that cannot be read. */
    bool loadObjects(ObjectType p_type, const QString &p_idQuery,
                     CampaignObject *(*p_make)());
    /** Makes the database's last error say that `p_what` could not be read (with the
     *  driver's text, when there is one); false. */
    bool unreadable(const QString &p_what);
    /** Writes the TCampaign row from the settings in memory. */
    void writeCampaignRow(const QString &p_setting);
    /** Writes the 28 rows of a per-type table, the value of each type from `p_valueOf`, in
     *  one transaction. */
    template <class Value, class ValueOf>
    bool writeTypeRows(const SqlTable<TypeSetting<Value>> &p_table, ValueOf p_valueOf);
    /** Reports a failed write of the setting when `p_written` is false. */
    void written(bool p_written, const QString &p_setting);

    CampaignDatabase *m_database;
    QString m_pathDBFile;
    // The TCampaign row as read, with the ids of the settings' rows and the schema version,
    // which a write of the settings keeps.
    CampaignRow m_row;
    quint32 m_organizationLocationRowId = 0;
};

} // namespace KELVOR
