#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace KELVOR {

class CampaignDatabase;

/** Brings the schema of an older campaign database to `CampaignDatabase::SCHEMA_VERSION`.
 *
 *  Version 1 gave TCampaign its DBVersion column and added the columns and tables that
 *  version-0 databases lack; version 2 adds the supplier's contact name, the pictures of
 *  categories and users, the product's supplier code, the discount triggers, the `ID`
 *  column of every item and link table (rows keep the order they were written in), and
 *  stores discount passwords as their digests; version 3 gives TCampaign its Revision
 *  column, which every change of a program moves on. Each step looks at the database
 *  first and does nothing when its column or table is there, so an upgrade that stopped
 *  half-way is finished by the next one. SQLite runs the whole upgrade in one transaction;
 *  MySQL commits each table change by itself, which the step checks make safe to repeat.
 *  On SQLite the delete guards of order-line products are added whenever they are missing.
 *
 *  Statements name only tables and columns of this program, never data. */
class KELVOR2_EXPORT SchemaUpgrade
{
public:
    explicit SchemaUpgrade(CampaignDatabase *p_database);

    /** The stored schema version: 0 when TCampaign has no DBVersion column, no row, or 0
     *  in it; -1 when TCampaign cannot be read at all (no such table, not a database). */
    int storedVersion() const;

    /** Upgrades when the stored version is older than the current one, and adds missing
     *  delete guards. 0; 601 when the database holds no campaign (no TCampaign table in a
     *  MySQL database, or no row in it), the database's last error then saying so in words
     *  and how a MySQL campaign is made; 600 when TCampaign cannot be read, or when another
     *  program's write kept the upgrade from reading or writing the schema in time (the
     *  last error then says so, and to try again); 650 when a step failed otherwise (the
     *  database's last error says why). A newer version is left untouched. */
    FileErrorCode run();

private:
    bool holdsNoCampaign() const;
    /** The steps from the stored version on, and the delete guards; false at a failure. */
    bool upgradeFrom(int p_version);
    bool runSteps();
    bool addRowId(const QString &p_table);
    bool addRowIdSQLite(const QString &p_table);
    bool addDeleteGuards();
    bool hashDiscountPasswords();
    /** The table's columns; empty when there is no such table, none when the database
     *  could not tell (the failure reported). */
    std::optional<QStringList> columnsOf(const QString &p_table) const;
    std::optional<bool> hasTable(const QString &p_table) const;
    std::optional<bool> hasColumn(const QString &p_table, const QString &p_column) const;
    bool isSQLite() const;

    CampaignDatabase *m_database;
};

} // namespace KELVOR
