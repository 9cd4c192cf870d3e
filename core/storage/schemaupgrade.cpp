#include "storage/schemaupgrade.h"

#include "campaign/utilities.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QStringList>

namespace KELVOR {

namespace {

/** One step of the upgrade: a column added to a table that lacks it, a table created when
 *  missing (only once the table named by `requires` exists), or the `ID` column of an item
 *  or link table. Definitions are the engines' own, as in the schema scripts. */
struct Step
{
    enum Kind { AddColumn, CreateTable, AddRowId };
    Kind kind;
    const char *table;
    const char *column;   // AddColumn: the column; CreateTable: the table it requires
    const char *sqlite;   // AddColumn: the definition after the name; CreateTable: the statement
    const char *mysql;
};

// Steps of version 1 (the columns and tables that databases without DBVersion lack), then
// of version 2, then of version 3 (the campaign's revision). Discount tables are upgraded only when the database has them.
const Step steps[] = {
    {Step::AddColumn, "TCampaign", "DBVersion", "INTEGER NOT NULL DEFAULT 0", "INT NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TCampaign", "AllowSellingProducts", "INTEGER NOT NULL DEFAULT 0", "TINYINT(1) NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TLocation", "Phone2", "TEXT NULL", "TEXT NULL"},
    {Step::AddColumn, "TLocation", "Cellphone", "TEXT NULL", "TEXT NULL"},
    {Step::AddColumn, "TPermissions", "AllowPriceOverride", "INTEGER NOT NULL DEFAULT 0", "TINYINT(1) NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TCustomerCat", "IDParentCat", "INTEGER NOT NULL DEFAULT 0", "INT UNSIGNED NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TVendorCat", "IDParentCat", "INTEGER NOT NULL DEFAULT 0", "INT UNSIGNED NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TProductCat", "IDParentCat", "INTEGER NOT NULL DEFAULT 0", "INT UNSIGNED NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TPLUCat", "IDParentCat", "INTEGER NOT NULL DEFAULT 0", "INT UNSIGNED NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TExpense", "ExpenseType", "INTEGER NOT NULL DEFAULT 0", "INT NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TProduct", "CanBeSold", "INTEGER NOT NULL DEFAULT 0", "TINYINT(1) NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TProduct", "StdSellingQuantity", "REAL NOT NULL DEFAULT 0", "DOUBLE NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TProduct", "BeginOfPeriodStock", "REAL NOT NULL DEFAULT 0", "DOUBLE NOT NULL DEFAULT 0"},
    {Step::CreateTable, "TTaxProduct", "TProduct",
     "CREATE TABLE TTaxProduct (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
     "IDProduct INTEGER NOT NULL REFERENCES TProduct(ID), IDTax INTEGER NOT NULL REFERENCES TTax(ID), "
     "UNIQUE (IDProduct, IDTax))",
     "CREATE TABLE TTaxProduct (ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
     "IDProduct INT UNSIGNED NOT NULL, IDTax INT UNSIGNED NOT NULL, UNIQUE (IDProduct, IDTax), "
     "FOREIGN KEY (IDProduct) REFERENCES TProduct(ID), FOREIGN KEY (IDTax) REFERENCES TTax(ID)) "
     "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"},
    {Step::AddColumn, "TDelivery", "IsPaid", "INTEGER NOT NULL DEFAULT 0", "TINYINT(1) NOT NULL DEFAULT 0"},
    {Step::AddColumn, "TDiscountAction", "IDProduct", "INTEGER NULL", "INT UNSIGNED NULL"},
    {Step::AddColumn, "TDiscountAction", "IDProductCat", "INTEGER NULL", "INT UNSIGNED NULL"},
    {Step::AddColumn, "TDiscountAction", "IDService", "INTEGER NULL", "INT UNSIGNED NULL"},
    {Step::AddColumn, "TDiscountCondition", "IDProduct", "INTEGER NULL", "INT UNSIGNED NULL"},
    {Step::AddColumn, "TDiscountCondition", "IDProductCat", "INTEGER NULL", "INT UNSIGNED NULL"},
    {Step::AddColumn, "TDiscountCondition", "IDService", "INTEGER NULL", "INT UNSIGNED NULL"},
    {Step::AddColumn, "TOrderItem", "IDProduct", "INTEGER NOT NULL DEFAULT 0", "INT UNSIGNED NOT NULL DEFAULT 0"},
    {Step::CreateTable, "TTimePeriod", nullptr,
     "CREATE TABLE TTimePeriod (ID INTEGER PRIMARY KEY NOT NULL, Data BLOB NULL)",
     "CREATE TABLE TTimePeriod (ID INT UNSIGNED NOT NULL PRIMARY KEY, Data LONGBLOB NULL) "
     "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"},

    {Step::CreateTable, "TDiscountTrigger", "TDiscount",
     "CREATE TABLE TDiscountTrigger (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
     "IDDiscount INTEGER NOT NULL REFERENCES TDiscount(ID), Quantity REAL NOT NULL, IDPLU INTEGER NULL, "
     "IDProduct INTEGER NULL, IDService INTEGER NULL, HasDiscount INTEGER NOT NULL, Type INTEGER NOT NULL, "
     "Percentage REAL NULL, FixedAmount REAL NULL, PriceOverride REAL NULL)",
     "CREATE TABLE TDiscountTrigger (ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
     "IDDiscount INT UNSIGNED NOT NULL, Quantity DOUBLE NOT NULL, IDPLU INT UNSIGNED NULL, "
     "IDProduct INT UNSIGNED NULL, IDService INT UNSIGNED NULL, HasDiscount TINYINT(1) NOT NULL, "
     "Type INT NOT NULL, Percentage DOUBLE NULL, FixedAmount DOUBLE NULL, PriceOverride DOUBLE NULL, "
     "CONSTRAINT FK_DiscountTrigger_Discount FOREIGN KEY (IDDiscount) REFERENCES TDiscount(ID)) "
     "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"},
    {Step::AddColumn, "TSupplier", "ContactName", "TEXT NULL", "TEXT NULL"},
    {Step::AddColumn, "TCustomerCat", "Picture", "BLOB NULL", "LONGBLOB NULL"},
    {Step::AddColumn, "TVendorCat", "Picture", "BLOB NULL", "LONGBLOB NULL"},
    {Step::AddColumn, "TProductCat", "Picture", "BLOB NULL", "LONGBLOB NULL"},
    {Step::AddColumn, "TPLUCat", "Picture", "BLOB NULL", "LONGBLOB NULL"},
    {Step::AddColumn, "TUser", "Picture", "BLOB NULL", "LONGBLOB NULL"},
    {Step::AddColumn, "TProduct", "SupplierID", "TEXT NULL", "TEXT NULL"},
    {Step::AddRowId, "TTaxProduct", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TTaxPLU", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TTaxService", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TOrderItem", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TOrderItemTaxRates", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TPLUItem", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TDeliveryItem", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TDelivery2Item", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TOrder2Item", nullptr, nullptr, nullptr},
    {Step::AddRowId, "TOrder2ItemTaxRates", nullptr, nullptr, nullptr},

    {Step::AddColumn, "TCampaign", "Revision", "INTEGER NOT NULL DEFAULT 0", "BIGINT NOT NULL DEFAULT 0"},
};

// The triggers that refuse to delete a product an order line of that table names.
const char *const guardedItemTables[] = {"TOrderItem", "TOrder2Item"};

QString text(const char *p_text)
{
    return QString::fromLatin1(p_text);
}

} // namespace

SchemaUpgrade::SchemaUpgrade(CampaignDatabase *p_database) : m_database(p_database) {}

bool SchemaUpgrade::isSQLite() const
{
    return m_database->getStorageFormat() == StorageFormat::LocalDatabase;
}

std::optional<QStringList> SchemaUpgrade::columnsOf(const QString &p_table) const
{
    // Asked of the database by a statement, whose failure is told: a table that another
    // program's write keeps from being read is not a table without the column.
    SqlStatement columns(m_database,
                         isSQLite() ? QStringLiteral("SELECT name FROM pragma_table_info(:table)")
                                    : QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                                     "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :table"));
    if (!columns.bind(QStringLiteral(":table"), p_table).exec())
        return std::nullopt;
    QStringList names;
    while (columns.next())
        names << columns.value(0).toString();
    return names;
}

std::optional<bool> SchemaUpgrade::hasTable(const QString &p_table) const
{
    const std::optional<QStringList> columns = columnsOf(p_table);
    return columns ? std::optional<bool>(!columns->isEmpty()) : std::nullopt;
}

std::optional<bool> SchemaUpgrade::hasColumn(const QString &p_table, const QString &p_column) const
{
    const std::optional<QStringList> columns = columnsOf(p_table);
    return columns ? std::optional<bool>(columns->contains(p_column)) : std::nullopt;
}

int SchemaUpgrade::storedVersion() const
{
    // A file that is no database fails here with the driver's text ("file is not a database").
    SqlStatement probe(m_database, QStringLiteral("SELECT COUNT(*) FROM TCampaign"));
    if (!probe.exec())
        return -1;
    const std::optional<bool> versioned = hasColumn(QStringLiteral("TCampaign"), QStringLiteral("DBVersion"));
    if (!versioned)
        return -1;
    if (!*versioned)
        return 0;
    SqlStatement version(m_database, QStringLiteral("SELECT DBVersion FROM TCampaign"));
    if (!version.exec())
        return -1;
    return version.next() ? version.value(0).toInt() : 0;
}

bool SchemaUpgrade::holdsNoCampaign() const
{
    // MySQL names a missing table in its error; a SQLite file that is no database has no
    // tables to list either, and keeps the driver's own text.
    if (!isSQLite() && hasTable(QStringLiteral("TCampaign")) == std::optional<bool>(false))
        return true;
    SqlStatement count(m_database, QStringLiteral("SELECT COUNT(*) FROM TCampaign"));
    return count.exec() && count.next() && count.value(0).toInt() == 0;
}

FileErrorCode SchemaUpgrade::run()
{
    if (holdsNoCampaign()) {
        const QString database = m_database->getDBInformations()->getDatabase();
        m_database->reportError(
            isSQLite() ? QObject::tr("The database %1 holds no campaign.").arg(database)
                       : QObject::tr("The database \"%1\" holds no campaign. The program opens MySQL campaigns but "
                                     "does not create them: a new one is made by loading the schema "
                                     "share/mysql_250.sql, then share/mysql_new_campaign.sql, into an empty "
                                     "database, as the README tells under \"Creating a MySQL campaign\".")
                             .arg(database));
        return FileErrorCode::DatabaseDoesNotExist;
    }
    const int version = storedVersion();
    if (version < 0)
        return FileErrorCode::DatabaseNotAccessible;
    if (upgradeFrom(version))
        return FileErrorCode::NoError;
    // Another program's write held the upgrade up: a later opening finishes it (SQLite
    // undid it whole), and the last error says so and to try again.
    return m_database->lastFailureWasLocked() ? FileErrorCode::DatabaseNotAccessible
                                              : FileErrorCode::DatabaseUpdateFailed;
}

bool SchemaUpgrade::upgradeFrom(int p_version)
{
    // MySQL ends a transaction at every table change: there the step checks alone make a
    // repeated upgrade safe.
    SqlTransaction transaction(isSQLite() ? m_database : nullptr);
    if (p_version < CampaignDatabase::SCHEMA_VERSION) {
        if (!runSteps() || (p_version < 2 && !hashDiscountPasswords()))
            return false;
        // Prepared once the steps have made the column.
        SqlStatement setVersion(m_database, QStringLiteral("UPDATE TCampaign SET DBVersion=:version"));
        if (!setVersion.bind(QStringLiteral(":version"), CampaignDatabase::SCHEMA_VERSION).exec())
            return false;
    }
    return !isSQLite() || (addDeleteGuards() && transaction.commit());
}

bool SchemaUpgrade::runSteps()
{
    for (const Step &step : steps) {
        const QString table = text(step.table);
        const QString definition = text(isSQLite() ? step.sqlite : step.mysql);
        const std::optional<QStringList> columns = columnsOf(table);
        if (!columns)
            return false;
        switch (step.kind) {
        case Step::AddColumn:
            if (!columns->isEmpty() && !columns->contains(text(step.column))
                && !m_database->executeQuery(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                                                 .arg(table, text(step.column), definition)))
                return false;
            break;
        case Step::CreateTable: {
            if (!columns->isEmpty())
                break;
            const std::optional<bool> required = step.column ? hasTable(text(step.column)) : std::optional<bool>(true);
            if (!required || (*required && !m_database->executeQuery(definition)))
                return false;
            break;
        }
        case Step::AddRowId:
            if (!columns->isEmpty() && !columns->contains(QStringLiteral("ID")) && !addRowId(table))
                return false;
            break;
        }
    }
    return true;
}

// Before version 2 discount passwords were stored in clear; the program compares digests.
bool SchemaUpgrade::hashDiscountPasswords()
{
    const std::optional<bool> discounts = hasTable(QStringLiteral("TDiscount"));
    if (!discounts)
        return false;
    if (!*discounts)
        return true;
    SqlStatement clear(m_database, QStringLiteral(
        "SELECT ID, Password FROM TDiscount WHERE Password IS NOT NULL AND Password <> ''"));
    if (!clear.exec())
        return false;
    QList<std::pair<QVariant, QString>> digests;
    while (clear.next())
        digests.append({clear.value(0), hashMD5(clear.value(1).toString())});
    SqlStatement update(m_database, QStringLiteral("UPDATE TDiscount SET Password=:digest WHERE ID=:id"));
    for (const auto &[id, digest] : std::as_const(digests)) {
        if (!update.bind(QStringLiteral(":digest"), digest).bind(QStringLiteral(":id"), id).exec())
            return false;
    }
    return true;
}

bool SchemaUpgrade::addRowId(const QString &p_table)
{
    if (isSQLite())
        return addRowIdSQLite(p_table);
    // MariaDB numbers the rows it has in the order it reads them.
    const bool hasKey = !m_database->connection().primaryIndex(p_table).isEmpty();
    return m_database->executeQuery(
        QStringLiteral("ALTER TABLE %1 %2ADD ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST")
            .arg(p_table, hasKey ? QStringLiteral("DROP PRIMARY KEY, ") : QString()));
}

// SQLite cannot add a key column: the table is made again with it, its rows copied in the
// order they were written (their rowid), and its indexes made again.
bool SchemaUpgrade::addRowIdSQLite(const QString &p_table)
{
    QStringList columns;
    QStringList definitions{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL")};
    QHash<QString, QString> references;
    SqlStatement keys(m_database, QStringLiteral("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(:table)"));
    if (!keys.bind(QStringLiteral(":table"), p_table).exec())
        return false;
    while (keys.next())
        references.insert(keys.value(0).toString(),
                          QStringLiteral(" REFERENCES %1(%2)").arg(keys.value(1).toString(), keys.value(2).toString()));
    SqlStatement info(m_database, QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(:table) ORDER BY cid"));
    if (!info.bind(QStringLiteral(":table"), p_table).exec())
        return false;
    while (info.next()) {
        const QString name = info.value(0).toString();
        QString definition = name + QLatin1Char(' ') + info.value(1).toString();
        if (info.value(2).toBool())
            definition += QStringLiteral(" NOT NULL");
        if (!info.value(3).isNull())
            definition += QStringLiteral(" DEFAULT ") + info.value(3).toString();
        columns << name;
        definitions << definition + references.value(name);
    }
    // Its indexes go with the table, and SQLite renames a table only while every trigger
    // that names it (a delete guard of TProduct names an item table) is whole: both are
    // made again afterwards.
    QStringList remade;
    QStringList triggers;
    SqlStatement dependents(m_database, QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND "
        "((type='index' AND tbl_name=:table) OR (type='trigger' AND (tbl_name=:table OR sql LIKE :named)))"));
    if (!dependents.bind(QStringLiteral(":table"), p_table)
             .bind(QStringLiteral(":named"), QStringLiteral("%") + p_table + QStringLiteral("%"))
             .exec())
        return false;
    while (dependents.next()) {
        remade << dependents.value(2).toString();
        if (dependents.value(0).toString() == QLatin1String("trigger"))
            triggers << dependents.value(1).toString();
    }
    for (const QString &trigger : std::as_const(triggers)) {
        QString quoted = trigger;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (!m_database->executeQuery(QStringLiteral("DROP TRIGGER \"%1\"").arg(quoted)))
            return false;
    }

    const QString copy = p_table + QStringLiteral("_upgrade");
    const QString names = columns.join(QStringLiteral(", "));
    if (!m_database->executeQuery(QStringLiteral("CREATE TABLE %1 (%2)").arg(copy, definitions.join(QStringLiteral(", "))))
        || !m_database->executeQuery(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                                         .arg(copy, names, p_table))
        || !m_database->executeQuery(QStringLiteral("DROP TABLE ") + p_table)
        || !m_database->executeQuery(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, p_table)))
        return false;
    for (const QString &statement : std::as_const(remade)) {
        if (!m_database->executeQuery(statement))
            return false;
    }
    return true;
}

bool SchemaUpgrade::addDeleteGuards()
{
    for (const char *itemTable : guardedItemTables) {
        const QString table = text(itemTable);
        const QString name = QStringLiteral("fkd_%1_IDProduct_TProduct_ID").arg(table);
        const std::optional<bool> guarded = hasTable(table);
        if (!guarded)
            return false;
        if (!*guarded)
            continue;
        SqlStatement exists(m_database, QStringLiteral(
            "SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name=:name"));
        if (!exists.bind(QStringLiteral(":name"), name).exec() || !exists.next())
            return false;
        if (exists.value(0).toInt() > 0)
            continue;
        // ABORT fails the delete alone; the caller's transaction rolls back what it did.
        if (!m_database->executeQuery(QStringLiteral(
                "CREATE TRIGGER %1 BEFORE DELETE ON TProduct FOR EACH ROW BEGIN "
                "SELECT RAISE(ABORT, 'delete on table \"TProduct\" violates foreign key constraint \"%1\"') "
                "WHERE (SELECT IDProduct FROM %2 WHERE IDProduct = OLD.ID) IS NOT NULL; END")
                                          .arg(name, table)))
            return false;
    }
    return true;
}

} // namespace KELVOR
