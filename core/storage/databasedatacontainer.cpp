/*
 * Keeps a campaign's in-memory settings and object lists in step with an SQL database.
 * Construction runs one path: schema upgrade, then the settings, then the objects type by type,
 * with any failure ending it and coming out as a file error code. Afterwards the setters change
 * memory first and then write, while adding and removing objects writes first and touches the
 * lists only on success. The campaign row read at load is shared state: it holds the row ids by
 * which the later settings writes find their rows. The database object's last error text links the
 * parts, so it is cleared before reads whose failure must be told apart and read straight after a
 * failing call.
 */
#include "storage/databasedatacontainer.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/logging.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "catalogue/timeperiod.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/campaigndatabase.h"
#include "storage/campaigntables.h"
#include "storage/schemaupgrade.h"
#include "storage/sqlprefetch.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"


#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace KELVOR {

namespace {

// Gives each object class the same plain function-pointer shape, so that one table can hold them
// all. The caller owns the returned object; loadObjects puts it into a unique_ptr at once.
template <class T>
CampaignObject *make()
{
    return new T();
}

/** One object type of the loading: its list, the statement that gives its ids in list
 *  order, and how an empty object of it is made (it then reads itself). */
struct LoadedType
{
    // Selects the list that loadObjects appends to and the type name used in its error messages.
    ObjectType type;
    // Only the first column is read, as an unsigned id. The ORDER BY decides the order of the list
    // in memory, not the order in which the objects are read.
    const char *idQuery;
    CampaignObject *(*make)();
};

// Loading order of the object types, one entry per type. Products are listed in the order
// of their own codes, every other type in id order.
const LoadedType loadedTypes[] = {
    {ObjectType::Customer, "SELECT ID FROM TCustomer ORDER BY ID", &make<Customer>},
    {ObjectType::Vendor, "SELECT ID FROM TVendor ORDER BY ID", &make<Vendor>},
    {ObjectType::Product, "SELECT ID FROM TProduct ORDER BY SpecificID", &make<Product>},
    {ObjectType::PLU, "SELECT ID FROM TPLU ORDER BY ID", &make<PLU>},
    {ObjectType::CustomerCat, "SELECT ID FROM TCustomerCat ORDER BY ID", &make<CustomerCat>},
    {ObjectType::VendorCat, "SELECT ID FROM TVendorCat ORDER BY ID", &make<VendorCat>},
    {ObjectType::ProductCat, "SELECT ID FROM TProductCat ORDER BY ID", &make<ProductCat>},
    {ObjectType::PLUCat, "SELECT ID FROM TPLUCat ORDER BY ID", &make<PLUCat>},
    {ObjectType::Discount, "SELECT ID FROM TDiscount ORDER BY ID", &make<Discount>},
    {ObjectType::Order, "SELECT ID FROM TOrder ORDER BY ID", &make<Order>},
    {ObjectType::Order2, "SELECT ID FROM TOrder2 ORDER BY ID", &make<Order2>},
    {ObjectType::Payment, "SELECT ID FROM TPayment ORDER BY ID", &make<Payment>},
    {ObjectType::PaymentMode, "SELECT ID FROM TPaymentMode ORDER BY ID", &make<PaymentMode>},
    {ObjectType::Supplier, "SELECT ID FROM TSupplier ORDER BY ID", &make<Supplier>},
    {ObjectType::Tax, "SELECT ID FROM TTax ORDER BY ID", &make<Tax>},
    {ObjectType::User, "SELECT ID FROM TUser ORDER BY ID", &make<User>},
    {ObjectType::Delivery, "SELECT ID FROM TDelivery ORDER BY ID", &make<Delivery>},
    {ObjectType::Delivery2, "SELECT ID FROM TDelivery2 ORDER BY ID", &make<Delivery2>},
    {ObjectType::StockAdjustment, "SELECT ID FROM TStockAdjustment ORDER BY ID", &make<StockAdjustment>},
    {ObjectType::CashAdjustment, "SELECT ID FROM TCashAdjustment ORDER BY ID", &make<CashAdjustment>},
    {ObjectType::Unit, "SELECT ID FROM TUnit ORDER BY ID", &make<Unit>},
    {ObjectType::Service, "SELECT ID FROM TService ORDER BY ID", &make<Service>},
    {ObjectType::Donation, "SELECT ID FROM TDonation ORDER BY ID", &make<Donation>},
    {ObjectType::Donator, "SELECT ID FROM TDonator ORDER BY ID", &make<Donator>},
    {ObjectType::Expense, "SELECT ID FROM TExpense ORDER BY ID", &make<Expense>},
    {ObjectType::TimePeriod, "SELECT ID FROM TTimePeriod ORDER BY ID", &make<TimePeriod>},
};

// The name of a type in a message; closed periods have no name of their own.
QString objectTypeName(ObjectType p_type)
{
    const QString name = getLiteralObjectType(p_type);
    return name.isEmpty() ? DatabaseDataContainer::tr("Closed period") : name;
}

// The per-type settings tables: one row per object type, 0 to 27.
bool validTypeSlot(int p_type)
{
    // The signed parameter matters: a stored unsigned type of 4294967295 arrives here as -1 and
    // fails the lower bound, so it cannot become an array index.
    return p_type >= 0 && p_type < NumberOfObjectTypes;
}

// The rows of a per-type settings table whose type has a slot; false when the table cannot
// be read.
template <class Value>
bool selectTypeRows(CampaignDatabase *p_database, const SqlTable<TypeSetting<Value>> &p_table,
                    QList<TypeSetting<Value>> &p_rows)
{
    // Each call of the lambda appends an empty row and hands out a reference to it for filling.
    // That reference holds only until the next call, because growing the list may move its
    // elements.
    if (!p_table.selectEach(p_database, [&]() -> TypeSetting<Value> & { return p_rows.emplace_back(); }))
        return false;
    // Dropping the rows without a slot here lets loadSettings index and convert by type with no
    // check of its own. With 28 slots, a row of type 27 stays and one of type 28 is ignored
    // without failing the load.
    p_rows.removeIf([](const TypeSetting<Value> &p_row) { return !validTypeSlot(int(p_row.type)); });
    return true;
}

} // namespace

int DatabaseDataContainer::currentSchemaVersion()
{
    return CampaignDatabase::SCHEMA_VERSION;
}

// The object exists even when opening failed, so the caller must look at the code before using the
// campaign. The code is written through the pointer without a null check.
DatabaseDataContainer::DatabaseDataContainer(CampaignDatabase *p_database, Campaign *p_campaign,
                                             FileErrorCode *p_code)
    : AbstractDataContainer(p_campaign), m_database(p_database)
{
    // loadObjects appends to the lists without clearing them, so what is added here stays ahead of
    // the rows read later.
    addBaseUnits();
    // The link is in place before loadSettings asks the currency to load itself by row id, the
    // same order that loadObjects keeps for its objects.
    m_currency->setCampaign(p_campaign);
    *p_code = upgradeSchema();
    // The load relies on the tables and columns of the current schema, so it runs only after a
    // successful upgrade; otherwise the upgrade's own code is what the caller gets.
    if (*p_code == FileErrorCode::NoError)
        *p_code = loadData();
}

DatabaseDataContainer::~DatabaseDataContainer() = default;

FileErrorCode DatabaseDataContainer::upgradeSchema()
{
    const FileErrorCode code = SchemaUpgrade(m_database).run();
    if (code != FileErrorCode::NoError)
        qCWarning(lcStorage) << "the campaign database could not be brought up to date:"
                             << m_database->getLastDBError();
    return code;
}

// Expects lists that hold no stored objects yet, since a second run would append them again. A
// failure part way leaves the settings and types already read in memory, which is why the campaign
// must not be used after it.
FileErrorCode DatabaseDataContainer::loadData()
{
    // One read transaction: the rows come from one state of the database, and SQLite takes
    // its lock once instead of once per statement.
    SqlTransaction transaction(m_database);
    // Comes before the objects, and checks the campaign row first, so a database without readable
    // settings fails before any object is made.
    if (!loadSettings())
        return FileErrorCode::DatabaseNotAccessible;
    // The revision of the state read: a change of this program lands only on it.
    if (!m_database->readRevision()) {
        // Called for its effect on the log and the last error; its false is dropped because this
        // method answers with a code.
        unreadable(tr("The campaign's revision"));
        return FileErrorCode::DatabaseNotAccessible;
    }
    // Made once for the whole loop and declared after the transaction, so it is destroyed before
    // the transaction on each way out.
    SqlPrefetch prefetch(m_database);
    for (const LoadedType &loaded : loadedTypes) {
        // Stops at the first type that fails. The lists of earlier types are already filled by
        // then, while the failing type's list has not been touched.
        if (!loadObjects(loaded.type, QString::fromLatin1(loaded.idQuery), loaded.make))
            return FileErrorCode::DatabaseNotAccessible;
        // The passes over one type's tables end before the next type starts.
        prefetch.clear();
    }
    // A closed period's own campaign shows its money in the campaign's currency.
    for (CampaignObject *period : getObjectList(ObjectType::TimePeriod))
        static_cast<TimePeriod *>(period)->getCampaignForTimePeriod()->setCurrency(getCurrency());
    transaction.commit();
    return FileErrorCode::NoError;
}

quint64 DatabaseDataContainer::getRefusedChanges() const
{
    return m_database->getFailureCount();
}

QString DatabaseDataContainer::getLastRefusal() const
{
    return m_database->getLastDBError();
}

// Gives back false so that a caller can refuse and return in one statement. Outside a transaction
// it only records the text; inside one it also marks the transaction as failed.
bool DatabaseDataContainer::refuseByRule(const QString &p_text)
{
    m_database->reportError(p_text);
    // What the transaction wrote before the refused part is undone with it.
    if (m_database->inTransaction())
        m_database->writeFailed();
    return false;
}

bool DatabaseDataContainer::lastRefusalWasStale() const
{
    return m_database->lastFailureWasStale();
}

int DatabaseDataContainer::countStoredUsers() const
{
    return m_database->countStoredUsers();
}

// Must be called before anything else replaces the last error, which it takes in as the cause. For
// example, "The barcode types" with the cause "disk I/O error" becomes "The barcode types could
// not be read from the database: disk I/O error". The constant false lets callers return it
// directly.
bool DatabaseDataContainer::unreadable(const QString &p_what)
{
    // Copied before reportError below replaces the stored text with the longer message.
    const QString cause = m_database->getLastDBError();
    const QString text = cause.isEmpty() ? tr("%1 could not be read from the database.").arg(p_what)
                                         : tr("%1 could not be read from the database: %2").arg(p_what, cause);
    qCWarning(lcStorage).noquote() << text;
    m_database->reportError(text);
    return false;
}

// The campaign row has to be read first: it supplies the row ids for the permissions, currency,
// organization and layout. Values go into the members as they are read, so a false result can
// leave some of them already replaced.
bool DatabaseDataContainer::loadSettings()
{
    // A failure names its own cause, not one left by the schema's checks.
    m_database->reportError(QString());
    if (!CampaignTables::campaignRow().selectSingle(m_database, m_row))
        return unreadable(tr("The campaign's settings"));
    m_campaignName = m_row.name;
    m_reportStyle = m_row.reportStyle;
    m_creationDate = m_row.creationDate;
    m_pxnEnabled = m_row.pxnState;
    m_allowVendorLogin = m_row.allowVendorLogin;
    m_allowModifIfDelivered = m_row.allowModifIfDelivered;
    m_allowNameModification = m_row.allowNameModification;
    m_allowIDModification = m_row.allowIDModification;
    m_allowSellingProducts = m_row.allowSellingProducts;

    if (!CampaignTables::permissions().select(m_database, m_row.permissionsRowId, m_permissions))
        return unreadable(tr("The campaign's permissions"));
    if (!m_currency->loadFromDatabase(m_row.currencyRowId))
        return unreadable(tr("The campaign's currency"));

    OrganizationRow organization;
    // The address is reached in two steps: the campaign row names the organization's row, and that
    // row names the location's row. Both must be readable, or the load fails.
    if (!CampaignTables::organizations().select(m_database, m_row.organizationRowId, organization))
        return unreadable(tr("The organization"));
    Location address;
    if (!CampaignTables::locations().select(m_database, organization.locationRowId, address))
        return unreadable(tr("The organization's address"));
    // The organization row is local to this method, so the id is kept for setOrganization, which
    // needs it both to fill the row again and to update the address.
    m_organizationLocationRowId = organization.locationRowId;
    m_organization.setName(organization.name);
    m_organization.setWebSite(organization.webSite);
    m_organization.setLogo(organization.logo);
    m_organization.setLocation(address);

    QList<TypeSetting<QString>> prefixes;
    if (!selectTypeRows(m_database, CampaignTables::customIds(), prefixes))
        return unreadable(tr("The custom identifiers"));
    // Only types that have a row are set; a type without one keeps the value the container started
    // with. The same holds for the barcode types and start identifiers below.
    for (const TypeSetting<QString> &prefix : std::as_const(prefixes))
        m_customIDs.setCustomID(prefix.value, intToObjectType(prefix.type));
    QList<TypeSetting<quint32>> codes;
    if (!selectTypeRows(m_database, CampaignTables::barcodeTypes(), codes))
        return unreadable(tr("The barcode types"));
    // The stored number is turned into a code type here; setBarcodeTypes applies the opposite
    // conversion, so the two must stay a matching pair.
    for (const TypeSetting<quint32> &code : std::as_const(codes))
        m_barcodeTypes.setCodeType(intToCodeType(code.value), intToObjectType(code.type));
    QList<TypeSetting<quint32>> startIds;
    if (!selectTypeRows(m_database, CampaignTables::startIds(), startIds))
        return unreadable(tr("The start identifiers"));
    // The index is within range because selectTypeRows has removed every row whose type has no
    // slot.
    for (const TypeSetting<quint32> &startId : std::as_const(startIds))
        m_startIDs[size_t(startId.type)] = startId.value;

    SqlStatement logs(m_database, QStringLiteral("SELECT Log FROM TLoginLogs ORDER BY ID"));
    if (!logs.exec())
        return unreadable(tr("The login log"));
    while (logs.next())
        m_loginLogs.append(logs.value(0).toString());

    // A database without the layout's row keeps the default layout.
    POSLayoutRow layout;
    // Selecting the layout gives false both for a missing row and for a failed read. With the text
    // emptied first, text found afterwards means a real failure, and no text means that the
    // default layout stays.
    m_database->reportError(QString());
    if (CampaignTables::posLayouts().select(m_database, m_row.posLayoutRowId, layout)) {
        // The stored values go into a copy of the current layout, so a blob that cannot be read
        // leaves the member unchanged instead of half filled.
        POSLayout read = m_posLayout;
        read.setName(layout.name);
        read.setRowCount(layout.rowCount);
        read.setColumnCount(layout.columnCount);
        if (!read.readBlobs(layout.categories, layout.discountScreen))
            return unreadable(tr("The point-of-sale layout"));
        m_posLayout = read;
    } else if (!m_database->getLastDBError().isEmpty()) {
        return unreadable(tr("The point-of-sale layout"));
    }
    return true;
}

// Works in three passes: collect the ids, read each object, then append them all. The list is
// touched only in the last pass, so an unreadable object leaves it as it was and the unique_ptrs
// delete those read before it.
bool DatabaseDataContainer::loadObjects(ObjectType p_type, const QString &p_idQuery,
                                        CampaignObject *(*p_make)())
{
    const QString typeName = objectTypeName(p_type);
    SqlStatement ids(m_database, p_idQuery);
    if (!ids.exec())
        return unreadable(tr("The list of %1 objects").arg(typeName));
    // Holds the ids in list order, and an index into it stands for a place in the final list. No
    // rows gives an empty vector, and the method then succeeds without adding anything.
    std::vector<quint32> listed;
    while (ids.next())
        listed.push_back(ids.value(0).toUInt());
    // Read in the order of the ids, which is the order of the tables' passes, then listed in
    // the order of the query.
    std::vector<std::size_t> byId(listed.size());
    std::iota(byId.begin(), byId.end(), std::size_t(0));
    // Sorts positions, not ids, so that list order survives. If the query gives ids 7, 3, 5, the
    // positions become 1, 2, 0: the objects are read as 3, 5, 7, yet land in the list as 7, 3, 5.
    // For queries ordered by ID the sort changes nothing.
    std::stable_sort(byId.begin(), byId.end(),
                     [&](std::size_t p_a, std::size_t p_b) { return listed[p_a] < listed[p_b]; });
    // Sized in advance so that objects can be placed out of order. The sorted positions contain
    // each index once, so every slot is filled by the end of the loop.
    std::vector<std::unique_ptr<CampaignObject>> read(listed.size());
    for (const std::size_t position : byId) {
        const quint32 id = listed[position];
        std::unique_ptr<CampaignObject> object(p_make());
        object->setCampaign(m_campaign);
        // Cleared for each object, so that a failure which leaves no text of its own is not
        // reported with the cause of an earlier one.
        m_database->reportError(QString());
        if (!object->loadFromDatabase(id))
            return unreadable(tr("%1 %2").arg(typeName).arg(id));
        read[position] = std::move(object);
    }
    ObjectList &list = listOf(p_type);
    // Each pointer is released to the list only now, after the whole type was read.
    for (std::unique_ptr<CampaignObject> &object : read)
        list.append(object.release());
    return true;
}

// Takes the outcome of a write that has just run, since the error text it reports is whatever the
// database holds at this moment. It does not undo the value in memory, nor tell the caller of the
// setter; the signal is how a failure gets out.
void DatabaseDataContainer::written(bool p_written, const QString &p_setting)
{
    if (p_written)
        return;
    const QString error = m_database->getLastDBError();
    qCWarning(lcStorage).noquote() << "the setting" << p_setting << "could not be written:" << error;
    Q_EMIT databaseWriteFailed(p_setting, error);
}

// Copies every setting of the row from memory, not just the one that changed; p_setting serves
// only the error message. A value whose earlier write failed is therefore sent again with the next
// setting of this row. The ids in the row stay as loaded.
void DatabaseDataContainer::writeCampaignRow(const QString &p_setting)
{
    m_row.name = m_campaignName;
    m_row.reportStyle = m_reportStyle;
    m_row.creationDate = m_creationDate;
    m_row.pxnState = m_pxnEnabled;
    m_row.allowVendorLogin = m_allowVendorLogin;
    m_row.allowModifIfDelivered = m_allowModifIfDelivered;
    m_row.allowNameModification = m_allowNameModification;
    m_row.allowIDModification = m_allowIDModification;
    m_row.allowSellingProducts = m_allowSellingProducts;
    written(CampaignTables::campaignRow().updateSingle(m_database, m_row), p_setting);
}

// Being defined here and not in the header, it can be instantiated only from this source file. It
// updates existing rows for types 0 to NumberOfObjectTypes - 1, and a failed update returns before
// the commit, so the types are not stored in part.
template <class Value, class ValueOf>
bool DatabaseDataContainer::writeTypeRows(const SqlTable<TypeSetting<Value>> &p_table, ValueOf p_valueOf)
{
    SqlTransaction transaction(m_database);
    for (quint32 type = 0; type < quint32(NumberOfObjectTypes); ++type) {
        if (!p_table.update(m_database, TypeSetting<Value>{type, p_valueOf(intToObjectType(type))}, type))
            return false;
    }
    return transaction.commit();
}

void DatabaseDataContainer::setCampaignName(const QString &p_name)
{
    // Assigned first because writeCampaignRow takes no value and reads the members. The other
    // setters that end in writeCampaignRow depend on the same order.
    m_campaignName = p_name;
    writeCampaignRow(tr("campaign name"));
}

void DatabaseDataContainer::setReportStyle(const QString &p_style)
{
    m_reportStyle = p_style;
    writeCampaignRow(tr("report style"));
}

void DatabaseDataContainer::setCreationDate(const QDate &p_date)
{
    m_creationDate = p_date;
    writeCampaignRow(tr("creation date"));
}

void DatabaseDataContainer::addLoginLog(const QString &p_line)
{
    m_loginLogs.append(p_line);
    // A line of its own, which no change of another program can meet: a login neither
    // waits for nor moves the campaign's revision.
    SqlStatement insert(m_database, QStringLiteral("INSERT INTO TLoginLogs(Log) VALUES(:log)"));
    // The line is bound as a parameter, so quotes in it need no escaping. The table's ID is left
    // to the database, and loadSettings reads the lines back in that order.
    written(insert.uncheckedWrite().bind(QStringLiteral(":log"), p_line).exec(), tr("login log"));
}

void DatabaseDataContainer::setOrganization(const Organization *p_organization)
{
    // A null argument keeps the organization in memory and writes it out again.
    if (p_organization)
        m_organization = *p_organization;
    // The fields are matched by position, so their order has to follow OrganizationRow. Both ids
    // come from the load, not from the organization passed in.
    const OrganizationRow row{m_row.organizationRowId, m_organization.getName(), m_organization.getWebSite(),
                              m_organization.getLogo(), m_organizationLocationRowId};
    SqlTransaction transaction(m_database);
    // The chain stops at the first failure, so the commit is reached only when both rows were
    // updated, and written gets one outcome for the pair.
    written(CampaignTables::organizations().update(m_database, row, row.id)
                && CampaignTables::locations().update(m_database, m_organization.getLocation(),
                                                      m_organizationLocationRowId)
                && transaction.commit(),
            tr("organization"));
}

void DatabaseDataContainer::setCustomIDs(const CustomIDs *p_customIDs)
{
    if (p_customIDs)
        m_customIDs = *p_customIDs;
    // The lambda reads the member, not the argument, so it works for a null argument too, and it
    // runs once per type inside the transaction of writeTypeRows.
    written(writeTypeRows(CampaignTables::customIds(),
                          [this](ObjectType p_type) { return m_customIDs.getPrefix(p_type); }),
            tr("custom identifiers"));
    // Sent even when the write failed, because the value in memory has changed either way.
    Q_EMIT customIDsChanged();
}

void DatabaseDataContainer::setPermissions(const Permissions *p_permissions)
{
    if (p_permissions)
        m_permissions = *p_permissions;
    written(CampaignTables::permissions().update(m_database, m_permissions, m_row.permissionsRowId),
            tr("permissions"));
}

void DatabaseDataContainer::setBarcodeTypes(const BarcodeTypes *p_types)
{
    if (p_types)
        m_barcodeTypes = *p_types;
    // Each type's code is stored as a number, the form in which loadSettings expects it.
    written(writeTypeRows(CampaignTables::barcodeTypes(),
                          [this](ObjectType p_type) { return quint32(codeTypeToInt(m_barcodeTypes.getCodeType(p_type))); }),
            tr("barcode types"));
}

void DatabaseDataContainer::setPOSLayout(const POSLayout *p_layout)
{
    if (p_layout)
        m_posLayout = *p_layout;
    // Filled from the member after the copy, with the row id taken from the campaign row, so the
    // layout passed in cannot redirect the write to another row.
    const POSLayoutRow row{m_row.posLayoutRowId,          m_posLayout.name(),
                           m_posLayout.rowCount(),        m_posLayout.columnCount(),
                           m_posLayout.categoryCount(),   m_posLayout.categoriesBlob(),
                           m_posLayout.discountScreenBlob()};
    written(CampaignTables::posLayouts().update(m_database, row, row.id), tr("point-of-sale layout"));
}

void DatabaseDataContainer::setCurrency(const Currency *p_currency)
{
    copyCurrency(p_currency);
    // The copy brings the given currency's id and campaign; the row stays the campaign's,
    // and reading it back gives the currency the row's id.
    m_currency->setCampaign(m_campaign);
    // The row is read back only after a successful update. Reading it after a failed one would
    // bring the old stored values back over the currency just set in memory.
    written(CampaignTables::currencies().update(m_database, *m_currency, m_row.currencyRowId)
                && m_currency->loadFromDatabase(m_row.currencyRowId),
            tr("currency"));
    Q_EMIT currencyChanged();
}

void DatabaseDataContainer::setStartID(unsigned int p_value, ObjectType p_type)
{
    const int type = objectTypeToInt(p_type);
    // Checked before the array is indexed. With 28 slots, type 28 returns here with neither memory
    // nor database changed, and without a failure being reported.
    if (!validTypeSlot(type))
        return;
    m_startIDs[size_t(type)] = p_value;
    // A single row is updated, that of the given type, so no transaction is opened as
    // writeTypeRows does for the whole table.
    written(CampaignTables::startIds().update(m_database, TypeSetting<quint32>{quint32(type), p_value}, quint32(type)),
            tr("start identifier"));
}

void DatabaseDataContainer::setPXNState(bool p_state)
{
    m_pxnEnabled = p_state;
    writeCampaignRow(tr("web interface"));
}

void DatabaseDataContainer::setAllowVendorLogin(bool p_value)
{
    m_allowVendorLogin = p_value;
    writeCampaignRow(tr("vendor login"));
}

void DatabaseDataContainer::setAllowModifIfDelivered(bool p_value)
{
    m_allowModifIfDelivered = p_value;
    writeCampaignRow(tr("changes to delivered orders"));
}

void DatabaseDataContainer::setAllowNameModification(bool p_value)
{
    m_allowNameModification = p_value;
    writeCampaignRow(tr("changes of names"));
}

void DatabaseDataContainer::setAllowIDModification(bool p_value)
{
    m_allowIDModification = p_value;
    writeCampaignRow(tr("changes of identifiers"));
}

void DatabaseDataContainer::setAllowSellingProducts(bool p_value)
{
    m_allowSellingProducts = p_value;
    writeCampaignRow(tr("selling products"));
}

// The row is stored before the list changes, so a false result leaves the list as it was and the
// object with the caller. The signal comes last, so that its receivers already find the object in
// the list.
bool DatabaseDataContainer::addObject(ObjectType p_type, CampaignObject *p_object)
{
    // The order of the tests counts: the null check guards the call on the object, and a type
    // without a list is refused before anything is written.
    if (!p_object || !hasList(p_type) || !p_object->insertIntoDatabase())
        return false;
    listOf(p_type).append(p_object);
    Q_EMIT objectAdded(p_type);
    return true;
}

// Storing and listing are separate passes. If the third of three objects fails, the method returns
// before the commit and no list has gained the first two. An empty list of objects commits nothing
// new and gives true.
bool DatabaseDataContainer::addTogether(const QList<Joined> &p_objects, const std::function<void()> &)
{
    {
        // The inner block ends the transaction before the lists change and the signals go out, so
        // code reacting to objectAdded does not run inside it.
        SqlTransaction transaction(m_database);
        for (const Joined &joined : p_objects) {
            if (!joined.object || !hasList(joined.type) || !joined.object->insertIntoDatabase())
                return false;
        }
        if (!transaction.commit())
            return false;
    }
    // Each signal follows its own append: at the first one, the later objects are stored in the
    // database but not yet in their lists.
    for (const Joined &joined : p_objects) {
        listOf(joined.type).append(joined.object);
        Q_EMIT objectAdded(joined.type);
    }
    return true;
}

// Positions run from 0 to one less than the count, so with five objects position 5 is refused. An
// object whose rows cannot be deleted stays in the list, which keeps memory and database in
// agreement.
bool DatabaseDataContainer::removeObject(ObjectType p_type, unsigned int p_position)
{
    if (!hasList(p_type) || p_position >= getNumberOfObjects(p_type))
        return false;
    if (!getObject(p_type, p_position)->deleteFromDatabase())
        return false;
    // The objects behind it move up one place: after position 2 is removed, the former position 3
    // is found at 2. Positions noted earlier must be looked up again.
    listOf(p_type).takeAt(qsizetype(p_position));
    Q_EMIT objectRemoved(p_type);
    return true;
}

} // namespace KELVOR
