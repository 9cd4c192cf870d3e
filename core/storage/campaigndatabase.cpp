#include "storage/campaigndatabase.h"

#include "campaign/currency.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "catalogue/posbuttoncontent.h"
#include "people/pay.h"
#include "people/permissions.h"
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
#include <type_traits>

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

// The placeholders of the 25 permission flags, in PermissionType order (the n-th
// placeholder binds flag n; the columns of TPermissions follow the same order).
constexpr const char *PERMISSION_PLACEHOLDERS[Permissions::NumberOfPermissions] = {
    ":cust", ":vend", ":prod", ":ccat", ":vcat", ":pcat", ":amord", ":dord", ":paym",
    ":pmode", ":supp", ":tax", ":del", ":sadj", ":cadj", ":vpay", ":plu", ":plucat", ":disc",
    ":serv", ":don", ":donor", ":poslayout", ":expenses", ":override"};

void bindPermissions(SqlStatement &statement, const Permissions &permissions)
{
    for (int n = 0; n < Permissions::NumberOfPermissions; ++n)
        statement.bind(QLatin1String(PERMISSION_PLACEHOLDERS[n]),
                       permissions.getPermission(Permissions::convertIntToPermission(n)));
}

// A button colour as the text TPOSButtonContent keeps: "#rrggbb" ("#aarrggbb" when it is
// not opaque), NULL for an invalid colour, which "#000000" would turn into black.
QVariant colorText(const QColor &color)
{
    if (!color.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QColor colorOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    if (value.isNull())
        return QColor();
    return QColor::fromString(value.toString());
}

// Every pay value as a double: amounts in currency units, hours and percentages widened.
void bindPay(SqlStatement &statement, const Pay &pay)
{
    statement.bind(QStringLiteral(":hrate"), pay.getHourlyRate().toDouble())
        .bind(QStringLiteral(":nbhours"), double(pay.getNumberOfHours()))
        .bind(QStringLiteral(":basesalary"), pay.getBaseSalary().toDouble())
        .bind(QStringLiteral(":ogsp"), double(pay.getOwnGrossSalesPercentage()))
        .bind(QStringLiteral(":opp"), double(pay.getOwnProfitsPercentage()))
        .bind(QStringLiteral(":agsp"), double(pay.getAllGrossSalesPercentage()))
        .bind(QStringLiteral(":aeop"), pay.getAmountOnEachOwnPLU().toDouble())
        .bind(QStringLiteral(":aeoo"), pay.getAmountOnEachOwnOrder().toDouble())
        .bind(QStringLiteral(":aep"), pay.getAmountOnEachPLU().toDouble())
        .bind(QStringLiteral(":aeo"), pay.getAmountOnEachOrder().toDouble());
}

void bindPOSButtonContent(SqlStatement &statement, const POSButtonContent &content)
{
    statement.bind(QStringLiteral(":text1"), content.textLine1)
        .bind(QStringLiteral(":text2"), content.textLine2)
        .bind(QStringLiteral(":bcolor"), colorText(content.backgroundColor))
        .bind(QStringLiteral(":picture"), imageToByteArray(content.picture))
        .bind(QStringLiteral(":style"), content.buttonStyle);
}

// The row id of a successful insert as the shared-row inserts return it; 0 on failure.
int insertedId(SqlStatement &statement)
{
    return statement.exec() ? int(statement.lastInsertId()) : 0;
}

bool runWithId(SqlStatement &statement, unsigned int id)
{
    return statement.bind(QStringLiteral(":id"), id).exec();
}

// Runs a SELECT of one row by id; true when the row is there to be read.
bool selectRow(SqlStatement &statement, unsigned int id)
{
    return runWithId(statement, id) && statement.next();
}

// The four operations every shared row has, as CampaignDatabase documents them: `bind`
// binds a value's placeholders, `read` makes a value of the selected row's columns.
template <class T, class Bind>
int insertRow(const QString &sql, const T *value, Bind bind)
{
    if (!value)
        return 0;
    SqlStatement insert(sql);
    bind(insert, *value);
    return insertedId(insert);
}

template <class T, class Bind>
bool updateRow(const QString &sql, const T *value, unsigned int id, Bind bind)
{
    if (!value)
        return false;
    SqlStatement update(sql);
    bind(update, *value);
    return runWithId(update, id);
}

// Without the row: the value type's default, with ok false.
template <class Read, class T = std::invoke_result_t<Read, const SqlStatement &>>
T getRow(const QString &sql, unsigned int id, bool &ok, Read read)
{
    ok = false;
    SqlStatement select(sql);
    if (!selectRow(select, id))
        return T();
    ok = true;
    return read(select);
}

bool deleteRow(const QString &sql, unsigned int id)
{
    SqlStatement remove(sql);
    return runWithId(remove, id);
}

void bindLocation(SqlStatement &statement, const Location &location)
{
    statement.bind(QStringLiteral(":address"), location.getAddress())
        .bind(QStringLiteral(":city"), location.getCity())
        .bind(QStringLiteral(":country"), location.getCountry())
        .bind(QStringLiteral(":zipcode"), location.getZipcode())
        .bind(QStringLiteral(":phone"), location.getPhone())
        .bind(QStringLiteral(":phone2"), location.getPhone2())
        .bind(QStringLiteral(":cellphone"), location.getCellphone())
        .bind(QStringLiteral(":fax"), location.getFax())
        .bind(QStringLiteral(":email"), location.getEmail());
}

void bindLoginInfos(SqlStatement &statement, const LoginInfos &loginInfos)
{
    statement.bind(QStringLiteral(":login"), loginInfos.getLogin())
        .bind(QStringLiteral(":pass"), loginInfos.getPassword());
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
    if (m_database.open()) {
        // SQLite leaves foreign keys unchecked unless asked on every connection; MariaDB
        // checks them always, and both engines must refuse the same writes.
        if (m_format == StorageFormat::LocalDatabase)
            QSqlQuery(m_database).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        return true;
    }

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

    // The organisation's address: every text empty (not NULL).
    Location address;
    const QString empty = QStringLiteral("");
    address.setAddress(empty);
    address.setCity(empty);
    address.setCountry(empty);
    address.setZipcode(empty);
    address.setPhone(empty);
    address.setPhone2(empty);
    address.setCellphone(empty);
    address.setFax(empty);
    address.setEmail(empty);
    const int locationId = insertLocation(&address);
    if (locationId == 0)
        return fail(QObject::tr("The address of the new database could not be written"));

    SqlStatement organization(QStringLiteral(
        "INSERT INTO TOrganization(ID, Name, IDLocation) VALUES(1, :name, :idloc)"));
    organization.bind(QStringLiteral(":name"), QStringLiteral("TEMP"))
        .bind(QStringLiteral(":idloc"), unsigned(locationId));
    if (!organization.exec())
        return fail(organization.errorText());

    // The campaign's permissions: every flag false.
    const Permissions noPermission;
    const int permissionsId = insertPermissions(&noPermission);
    if (permissionsId == 0)
        return fail(QObject::tr("The permissions of the new database could not be written"));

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
        .bind(QStringLiteral(":idperm"), unsigned(permissionsId))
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

// Shared rows. The statements bind every value; each is one statement, so that inside an
// owner's SqlTransaction it belongs to the owner's transaction.

int CampaignDatabase::insertLocation(const Location *p_location)
{
    return insertRow(QStringLiteral(
        "INSERT INTO TLocation(Address, City, Country, Zipcode, Phone, Phone2, Cellphone, Fax, "
        "Email) VALUES (:address, :city, :country, :zipcode, :phone, :phone2, :cellphone, :fax, "
        ":email)"), p_location, bindLocation);
}

bool CampaignDatabase::updateLocation(const Location *p_location, unsigned int p_id)
{
    return updateRow(QStringLiteral(
        "UPDATE TLocation SET Address=:address, City=:city, Country=:country, Zipcode=:zipcode, "
        "Phone=:phone, Phone2=:phone2, Cellphone=:cellphone, Fax=:fax, Email=:email "
        "WHERE ID=:id"), p_location, p_id, bindLocation);
}

Location CampaignDatabase::getLocation(unsigned int p_id, bool &p_ok)
{
    return getRow(QStringLiteral(
        "SELECT Address, City, Country, Zipcode, Phone, Phone2, Cellphone, Fax, Email "
        "FROM TLocation WHERE ID=:id"), p_id, p_ok, [](const SqlStatement &select) {
        Location location;
        location.setAddress(select.value(0).toString());
        location.setCity(select.value(1).toString());
        location.setCountry(select.value(2).toString());
        location.setZipcode(select.value(3).toString());
        location.setPhone(select.value(4).toString());
        location.setPhone2(select.value(5).toString());
        location.setCellphone(select.value(6).toString());
        location.setFax(select.value(7).toString());
        location.setEmail(select.value(8).toString());
        return location;
    });
}

bool CampaignDatabase::deleteLocation(unsigned int p_id)
{
    return deleteRow(QStringLiteral("DELETE FROM TLocation WHERE ID=:id"), p_id);
}

int CampaignDatabase::insertLoginInfos(const LoginInfos *p_loginInfos)
{
    return insertRow(QStringLiteral("INSERT INTO TLoginInfos(Login, Password) VALUES (:login, :pass)"),
                     p_loginInfos, bindLoginInfos);
}

bool CampaignDatabase::updateLoginInfos(const LoginInfos *p_loginInfos, unsigned int p_id)
{
    return updateRow(QStringLiteral("UPDATE TLoginInfos SET Login=:login, Password=:pass WHERE ID=:id"),
                     p_loginInfos, p_id, bindLoginInfos);
}

LoginInfos CampaignDatabase::getLoginInfos(unsigned int p_id, bool &p_ok)
{
    return getRow(QStringLiteral("SELECT Login, Password FROM TLoginInfos WHERE ID=:id"), p_id,
                  p_ok, [](const SqlStatement &select) {
        LoginInfos loginInfos;
        loginInfos.setLogin(select.value(0).toString());
        loginInfos.setPassword(select.value(1).toString());
        return loginInfos;
    });
}

bool CampaignDatabase::deleteLoginInfos(unsigned int p_id)
{
    return deleteRow(QStringLiteral("DELETE FROM TLoginInfos WHERE ID=:id"), p_id);
}

int CampaignDatabase::insertPermissions(const Permissions *p_permissions)
{
    return insertRow(QStringLiteral(
        "INSERT INTO TPermissions(ManageCustomers, ManageVendors, ManageProducts, "
        "ManageCustomerCats, ManageVendorCats, ManageProductCats, AddModifyOrders, DeleteOrders, "
        "ManagePayments, ManagePaymentModes, ManageSuppliers, ManageTaxes, ManageDeliveries, "
        "ManageStockAdjustments, ManageCashAdjustments, ManageVendorPay, ManagePLUs, "
        "ManagePLUCats, ManageDiscounts, ManageServices, ManageDonations, ManageDonators, "
        "EditPOSLayout, ManageExpenses, AllowPriceOverride) VALUES (:cust, :vend, :prod, :ccat, "
        ":vcat, :pcat, :amord, :dord, :paym, :pmode, :supp, :tax, :del, :sadj, :cadj, :vpay, "
        ":plu, :plucat, :disc, :serv, :don, :donor, :poslayout, :expenses, :override)"),
        p_permissions, bindPermissions);
}

bool CampaignDatabase::updatePermissions(const Permissions *p_permissions, unsigned int p_id)
{
    return updateRow(QStringLiteral(
        "UPDATE TPermissions SET ManageCustomers=:cust, ManageVendors=:vend, "
        "ManageProducts=:prod, ManageCustomerCats=:ccat, ManageVendorCats=:vcat, "
        "ManageProductCats=:pcat, AddModifyOrders=:amord, DeleteOrders=:dord, "
        "ManagePayments=:paym, ManagePaymentModes=:pmode, ManageSuppliers=:supp, "
        "ManageTaxes=:tax, ManageDeliveries=:del, ManageStockAdjustments=:sadj, "
        "ManageCashAdjustments=:cadj, ManageVendorPay=:vpay, ManagePLUs=:plu, "
        "ManagePLUCats=:plucat, ManageDiscounts=:disc, ManageServices=:serv, "
        "ManageDonations=:don, ManageDonators=:donor, EditPOSLayout=:poslayout, "
        "ManageExpenses=:expenses, AllowPriceOverride=:override WHERE ID=:id"),
        p_permissions, p_id, bindPermissions);
}

Permissions CampaignDatabase::getPermissions(unsigned int p_id, bool &p_ok)
{
    return getRow(QStringLiteral(
        "SELECT ManageCustomers, ManageVendors, ManageProducts, ManageCustomerCats, "
        "ManageVendorCats, ManageProductCats, AddModifyOrders, DeleteOrders, ManagePayments, "
        "ManagePaymentModes, ManageSuppliers, ManageTaxes, ManageDeliveries, "
        "ManageStockAdjustments, ManageCashAdjustments, ManageVendorPay, ManagePLUs, "
        "ManagePLUCats, ManageDiscounts, ManageServices, ManageDonations, ManageDonators, "
        "EditPOSLayout, ManageExpenses, AllowPriceOverride FROM TPermissions WHERE ID=:id"),
        p_id, p_ok, [](const SqlStatement &select) {
        Permissions permissions;
        for (int n = 0; n < Permissions::NumberOfPermissions; ++n)
            permissions.setPermission(select.value(n).toBool(), Permissions::convertIntToPermission(n));
        return permissions;
    });
}

bool CampaignDatabase::deletePermissions(unsigned int p_id)
{
    return deleteRow(QStringLiteral("DELETE FROM TPermissions WHERE ID=:id"), p_id);
}

int CampaignDatabase::insertPay(const Pay *p_pay)
{
    return insertRow(QStringLiteral(
        "INSERT INTO TPay(HourlyRate, NumberOfHours, BaseSalary, OwnGrossSalesPercentage, "
        "OwnProfitsPercentage, AllGrossSalesPercentage, AmountOnEachOwnProduct, "
        "AmountOnEachOwnOrder, AmountOnEachProduct, AmountOnEachOrder) VALUES (:hrate, "
        ":nbhours, :basesalary, :ogsp, :opp, :agsp, :aeop, :aeoo, :aep, :aeo)"),
        p_pay, bindPay);
}

bool CampaignDatabase::updatePay(const Pay *p_pay, unsigned int p_id)
{
    return updateRow(QStringLiteral(
        "UPDATE TPay SET HourlyRate=:hrate, NumberOfHours=:nbhours, BaseSalary=:basesalary, "
        "OwnGrossSalesPercentage=:ogsp, OwnProfitsPercentage=:opp, "
        "AllGrossSalesPercentage=:agsp, AmountOnEachOwnProduct=:aeop, "
        "AmountOnEachOwnOrder=:aeoo, AmountOnEachProduct=:aep, AmountOnEachOrder=:aeo "
        "WHERE ID=:id"), p_pay, p_id, bindPay);
}

Pay CampaignDatabase::getPay(unsigned int p_id, bool &p_ok)
{
    return getRow(QStringLiteral(
        "SELECT HourlyRate, NumberOfHours, BaseSalary, OwnGrossSalesPercentage, "
        "OwnProfitsPercentage, AllGrossSalesPercentage, AmountOnEachOwnProduct, "
        "AmountOnEachOwnOrder, AmountOnEachProduct, AmountOnEachOrder FROM TPay WHERE ID=:id"),
        p_id, p_ok, [](const SqlStatement &select) {
        Pay pay;
        pay.setHourlyRate(Amount(select.value(0).toDouble()));
        pay.setNumberOfHours(float(select.value(1).toDouble()));
        pay.setBaseSalary(Amount(select.value(2).toDouble()));
        pay.setOwnGrossSalesPercentage(float(select.value(3).toDouble()));
        pay.setOwnProfitsPercentage(float(select.value(4).toDouble()));
        pay.setAllGrossSalesPercentage(float(select.value(5).toDouble()));
        pay.setAmountOnEachOwnPLU(Amount(select.value(6).toDouble()));
        pay.setAmountOnEachOwnOrder(Amount(select.value(7).toDouble()));
        pay.setAmountOnEachPLU(Amount(select.value(8).toDouble()));
        pay.setAmountOnEachOrder(Amount(select.value(9).toDouble()));
        return pay;
    });
}

bool CampaignDatabase::deletePay(unsigned int p_id)
{
    return deleteRow(QStringLiteral("DELETE FROM TPay WHERE ID=:id"), p_id);
}

int CampaignDatabase::insertPOSButtonContent(const POSButtonContent *p_content)
{
    return insertRow(QStringLiteral(
        "INSERT INTO TPOSButtonContent(TextLine1, TextLine2, BackgroundColor, Picture, "
        "ButtonStyle) VALUES (:text1, :text2, :bcolor, :picture, :style)"),
        p_content, bindPOSButtonContent);
}

bool CampaignDatabase::updatePOSButtonContent(const POSButtonContent *p_content, unsigned int p_id)
{
    return updateRow(QStringLiteral(
        "UPDATE TPOSButtonContent SET TextLine1=:text1, TextLine2=:text2, "
        "BackgroundColor=:bcolor, Picture=:picture, ButtonStyle=:style WHERE ID=:id"),
        p_content, p_id, bindPOSButtonContent);
}

POSButtonContent CampaignDatabase::getPOSButtonContent(unsigned int p_id, bool &p_ok)
{
    return getRow(QStringLiteral(
        "SELECT TextLine1, TextLine2, BackgroundColor, Picture, ButtonStyle "
        "FROM TPOSButtonContent WHERE ID=:id"), p_id, p_ok, [](const SqlStatement &select) {
        POSButtonContent content;
        content.textLine1 = select.value(0).toString();
        content.textLine2 = select.value(1).toString();
        content.backgroundColor = colorOf(select.value(2));
        content.picture = byteArrayToImage(select.value(3).toByteArray());
        content.buttonStyle = select.value(4).toInt();
        return content;
    });
}

bool CampaignDatabase::deletePOSButtonContent(unsigned int p_id)
{
    return deleteRow(QStringLiteral("DELETE FROM TPOSButtonContent WHERE ID=:id"), p_id);
}

} // namespace KELVOR
