#include "storage/campaigndatabase.h"

#include "campaign/currency.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QColor>
#include <QDataStream>
#include <QDate>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <optional>

namespace KELVOR {

namespace {

// Object types 0 to 27: one row each in TCustomIDs, TBarcodeTypes and TStartIDs.
constexpr int OBJECT_TYPE_COUNT = 28;

QString defaultConnectionName()
{
    return QLatin1String(QSqlDatabase::defaultConnection);
}

// A trigger body holds ";" of its own: its statement ends only at the ";" after END.
bool isInsideTriggerBody(const QString &statement)
{
    static const QRegularExpression createTrigger(
        QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endsWithEnd(QStringLiteral("\\bEND\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return createTrigger.match(statement).hasMatch() && !endsWithEnd.match(statement).hasMatch();
}

/* The statements of a schema script, in order. A statement ends at a ";" that stands
 * outside a quoted text ('...', "...", `...`), a comment (-- to the end of the line,
 * slash-star to star-slash) and a trigger body; a last statement without ";" counts too.
 * Comments are dropped; statements that hold nothing but blanks are skipped. A backslash
 * escapes the next character inside quotes when `backslashEscapes` (MySQL). */
QStringList splitStatements(const QString &script, bool backslashEscapes)
{
    QStringList statements;
    QString current;
    const auto finish = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements << statement;
        current.clear();
    };

    const qsizetype length = script.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < length ? script.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"' || c == u'`') {
            current += c;
            for (++i; i < length; ++i) {
                const QChar q = script.at(i);
                current += q;
                if (backslashEscapes && q == u'\\' && c != u'`' && i + 1 < length) {
                    current += script.at(++i);
                } else if (q == c) {
                    // A doubled quote stands for the quote itself.
                    if (i + 1 < length && script.at(i + 1) == c)
                        current += script.at(++i);
                    else
                        break;
                }
            }
        } else if (c == u'-' && next == u'-') {
            while (i < length && script.at(i) != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? length : end + 1;
            current += u' ';
        } else if (c == u';' && !isInsideTriggerBody(current)) {
            finish();
        } else {
            current += c;
        }
    }
    finish();
    return statements;
}

// The stream form of an empty point-of-sale category (name, colour, no cells, no
// touches): the discount screen of a new layout.
QByteArray emptyPOSCategoryRecord()
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_5);
    out << QString() << QColor() << QList<QPoint>() << qint32(0);
    return record;
}

// The stream form of a list of no point-of-sale categories.
QByteArray emptyPOSCategoryList()
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_5);
    out << qint32(0);
    return record;
}

} // namespace

CampaignDatabase::CampaignDatabase(const DBInfos &p_infos, StorageFormat p_format)
    : m_infos(p_infos), m_format(p_format)
{
}

CampaignDatabase::~CampaignDatabase()
{
    closeConnexion();
    // When a later createConnexion (of any object) replaced our connection, the toolkit
    // has invalidated our handle and the registered connection is someone else's.
    if (m_database.isValid()) {
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(defaultConnectionName());
    }
}

bool CampaignDatabase::createConnexion(QString &p_error)
{
    p_error.clear();
    m_lastError.clear();

    // Our own handle goes first, so that replacing the connection does not find it in use.
    m_database.close();
    m_database = QSqlDatabase();
    if (QSqlDatabase::contains(defaultConnectionName()))
        QSqlDatabase::removeDatabase(defaultConnectionName());

    const QString driver = m_format == StorageFormat::LocalDatabase ? QStringLiteral("QSQLITE")
                                                                    : QStringLiteral("QMYSQL");
    m_database = QSqlDatabase::addDatabase(driver, defaultConnectionName());
    m_database.setHostName(m_infos.getHost());
    m_database.setDatabaseName(m_infos.getDatabase());
    m_database.setUserName(m_infos.getUser());
    m_database.setPassword(m_infos.getPassword());
    m_database.setPort(m_infos.getPort());
    if (m_database.open())
        return true;

    p_error = m_database.lastError().text();
    m_lastError = p_error;
    return false;
}

bool CampaignDatabase::createConnexion()
{
    QString error;
    return createConnexion(error);
}

bool CampaignDatabase::openConnexion()
{
    if (!m_database.isValid())
        return false;
    if (!m_database.isOpen())
        m_database.open();
    return m_database.isOpen();
}

void CampaignDatabase::closeConnexion()
{
    if (m_database.isOpen())
        m_database.close();
}

QString CampaignDatabase::getLastDBError() const
{
    return m_lastError.isEmpty() ? m_database.lastError().text() : m_lastError;
}

bool CampaignDatabase::executeQuery(const QString &p_statement)
{
    m_lastError.clear();
    QSqlQuery query;
    if (query.exec(p_statement))
        return true;
    return fail(query.lastError().text());
}

bool CampaignDatabase::fail(const QString &p_error)
{
    m_lastError = p_error;
    return false;
}

bool CampaignDatabase::createDatabase(const QString &p_name, const QString &p_scriptPath)
{
    m_lastError.clear();
    QFile script(p_scriptPath);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QObject::tr("Cannot read the database script %1: %2")
                        .arg(p_scriptPath, script.errorString()));
    const QStringList statements = splitStatements(QString::fromUtf8(script.readAll()),
                                                   m_format == StorageFormat::MySQLDatabase);
    script.close();
    if (statements.isEmpty())
        return fail(QObject::tr("The database script %1 holds no statement").arg(p_scriptPath));

    // SQLite creates tables inside a transaction; MySQL commits each CREATE at once, so
    // there a transaction would end at the first table anyway.
    std::optional<SqlTransaction> schemaTransaction;
    if (m_format != StorageFormat::MySQLDatabase)
        schemaTransaction.emplace();

    for (const QString &statement : statements) {
        if (!executeQuery(statement))
            return false;
    }
    if (!insertDefaultRows(p_name))
        return false;
    if (schemaTransaction && !schemaTransaction->commit())
        return fail(QObject::tr("The new database could not be committed: %1")
                        .arg(m_database.lastError().text()));
    return true;
}

bool CampaignDatabase::insertDefaultRows(const QString &p_name)
{
    SqlTransaction transaction;

    // The organisation's address: every text empty.
    SqlStatement location(QStringLiteral(
        "INSERT INTO TLocation(Address, City, Country, Zipcode, Phone, Phone2, Cellphone, Fax, "
        "Email) VALUES (:address, :city, :country, :zipcode, :phone, :phone2, :cellphone, :fax, "
        ":email)"));
    const QString empty = QStringLiteral("");
    for (const char *placeholder : {":address", ":city", ":country", ":zipcode", ":phone",
                                    ":phone2", ":cellphone", ":fax", ":email"})
        location.bind(QLatin1String(placeholder), empty);
    if (!location.exec())
        return fail(location.errorText());
    const unsigned int locationId = location.lastInsertId();

    SqlStatement organization(QStringLiteral(
        "INSERT INTO TOrganization(ID, Name, IDLocation) VALUES(1, :name, :idloc)"));
    organization.bind(QStringLiteral(":name"), QStringLiteral("TEMP"))
        .bind(QStringLiteral(":idloc"), locationId);
    if (!organization.exec())
        return fail(organization.errorText());

    // The campaign's permissions: every flag false.
    SqlStatement permissions(QStringLiteral(
        "INSERT INTO TPermissions(ManageCustomers, ManageVendors, ManageProducts, "
        "ManageCustomerCats, ManageVendorCats, ManageProductCats, AddModifyOrders, DeleteOrders, "
        "ManagePayments, ManagePaymentModes, ManageSuppliers, ManageTaxes, ManageDeliveries, "
        "ManageStockAdjustments, ManageCashAdjustments, ManageVendorPay, ManagePLUs, "
        "ManagePLUCats, ManageDiscounts, ManageServices, ManageDonations, ManageDonators, "
        "EditPOSLayout, ManageExpenses, AllowPriceOverride) VALUES (:cust, :vend, :prod, :ccat, "
        ":vcat, :pcat, :amord, :dord, :paym, :pmode, :supp, :tax, :del, :sadj, :cadj, :vpay, "
        ":plu, :plucat, :disc, :serv, :don, :donor, :poslayout, :expenses, :override)"));
    for (const char *placeholder :
         {":cust", ":vend", ":prod", ":ccat", ":vcat", ":pcat", ":amord", ":dord", ":paym",
          ":pmode", ":supp", ":tax", ":del", ":sadj", ":cadj", ":vpay", ":plu", ":plucat", ":disc",
          ":serv", ":don", ":donor", ":poslayout", ":expenses", ":override"})
        permissions.bind(QLatin1String(placeholder), false);
    if (!permissions.exec())
        return fail(permissions.errorText());
    const unsigned int permissionsId = permissions.lastInsertId();

    // Placeholders that the new-campaign wizard replaces right after the creation.
    Currency currency(1, QStringLiteral("Temp"), QStringLiteral("TMP"), QStringLiteral("T"),
                      Currency::SignBefore, QString());
    if (!currency.insertIntoDatabase())
        return fail(QObject::tr("The currency of the new database could not be written"));

    SqlStatement layout(QStringLiteral(
        "INSERT INTO TPOSLayout(ID, Name, RowCount, ColCount, CatCount, Categories, "
        "DiscountScreen) VALUES(1, :name, :rowcount, :colcount, :catcount, :cats, :discount)"));
    layout.bind(QStringLiteral(":name"), QStringLiteral("MAIN"))
        .bind(QStringLiteral(":rowcount"), 0u)
        .bind(QStringLiteral(":colcount"), 0u)
        .bind(QStringLiteral(":catcount"), 0)
        .bind(QStringLiteral(":cats"), emptyPOSCategoryList())
        .bind(QStringLiteral(":discount"), emptyPOSCategoryRecord());
    if (!layout.exec())
        return fail(layout.errorText());

    SqlStatement customIds(QStringLiteral("INSERT INTO TCustomIDs(ID, Value) VALUES(:id, :value)"));
    SqlStatement barcodeTypes(QStringLiteral("INSERT INTO TBarcodeTypes(ID, Value) VALUES(:id, 0)"));
    SqlStatement startIds(QStringLiteral("INSERT INTO TStartIDs(ID, Value) VALUES(:id, 0)"));
    for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
        customIds.bind(QStringLiteral(":id"), type).bind(QStringLiteral(":value"), empty);
        if (!customIds.exec())
            return fail(customIds.errorText());
        barcodeTypes.bind(QStringLiteral(":id"), type);
        if (!barcodeTypes.exec())
            return fail(barcodeTypes.errorText());
        startIds.bind(QStringLiteral(":id"), type);
        if (!startIds.exec())
            return fail(startIds.errorText());
    }

    SqlStatement campaign(QStringLiteral(
        "INSERT INTO TCampaign(Name, CreationDate, PXNState, AllowVendorLogin, "
        "AllowModifIfDelivered, AllowNameModification, AllowIDModification, AllowSellingProducts, "
        "DBVersion, IDPermissions, IDOrganization, IDPOSLayout, IDCurrency) VALUES(:name, "
        ":creationdate, :pxn, :vendorlogin, :modifdelivered, :namemodif, :idmodif, :sellingprod, "
        ":dbversion, :idperm, :idorg, :idpos, :idcurrency)"));
    campaign.bind(QStringLiteral(":name"), p_name)
        .bind(QStringLiteral(":creationdate"), QDate::currentDate())
        .bind(QStringLiteral(":pxn"), false)
        .bind(QStringLiteral(":vendorlogin"), false)
        .bind(QStringLiteral(":modifdelivered"), false)
        .bind(QStringLiteral(":namemodif"), false)
        .bind(QStringLiteral(":idmodif"), false)
        .bind(QStringLiteral(":sellingprod"), false)
        .bind(QStringLiteral(":dbversion"), SCHEMA_VERSION)
        .bind(QStringLiteral(":idperm"), permissionsId)
        .bind(QStringLiteral(":idorg"), 1u)
        .bind(QStringLiteral(":idpos"), 1u)
        .bind(QStringLiteral(":idcurrency"), 1u);
    if (!campaign.exec())
        return fail(campaign.errorText());

    if (!transaction.commit())
        return fail(QObject::tr("The rows of the new database could not be committed: %1")
                        .arg(m_database.lastError().text()));
    return true;
}

} // namespace KELVOR
