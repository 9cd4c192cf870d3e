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


namespace KELVOR {

namespace {

template <class T>
CampaignObject *make()
{
    return new T();
}

/** One object type of the loading: its list, the statement that gives its ids in list
 *  order, and how an empty object of it is made (it then reads itself). */
struct LoadedType
{
    ObjectType type;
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

// The per-type settings tables: one row per object type, 0 to 27.
bool validTypeSlot(int p_type)
{
    return p_type >= 0 && p_type < NumberOfObjectTypes;
}

} // namespace

int DatabaseDataContainer::currentSchemaVersion()
{
    return CampaignDatabase::SCHEMA_VERSION;
}

DatabaseDataContainer::DatabaseDataContainer(CampaignDatabase *p_database, Campaign *p_campaign,
                                             FileErrorCode *p_code)
    : AbstractDataContainer(p_campaign), m_database(p_database)
{
    addBaseUnits();
    m_currency->setCampaign(p_campaign);
    *p_code = upgradeSchema();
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

FileErrorCode DatabaseDataContainer::loadData()
{
    // One read transaction: the rows come from one state of the database, and SQLite takes
    // its lock once instead of once per statement.
    SqlTransaction transaction(m_database);
    if (!loadSettings())
        return FileErrorCode::DatabaseNotAccessible;
    SqlPrefetch prefetch(m_database);
    for (const LoadedType &loaded : loadedTypes) {
        loadObjects(loaded.type, QString::fromLatin1(loaded.idQuery), loaded.make);
        // Tables read for one type are not kept for the next: memory follows the load.
        prefetch.clear();
    }
    // A closed period's own campaign shows its money in the campaign's currency.
    for (CampaignObject *period : getObjectList(ObjectType::TimePeriod))
        static_cast<TimePeriod *>(period)->getCampaignForTimePeriod()->setCurrency(getCurrency());
    transaction.commit();
    return FileErrorCode::NoError;
}

bool DatabaseDataContainer::loadSettings()
{
    SqlStatement campaign(m_database, QStringLiteral(
        "SELECT Name, ReportStyle, CreationDate, PXNState, AllowVendorLogin, AllowModifIfDelivered, "
        "AllowNameModification, AllowIDModification, AllowSellingProducts, IDPermissions, "
        "IDOrganization, IDPOSLayout, IDCurrency FROM TCampaign"));
    if (!campaign.exec() || !campaign.next())
        return false;
    m_campaignName = campaign.value(0).toString();
    m_reportStyle = campaign.value(1).toString();
    m_creationDate = campaign.value(2).toDate();
    m_pxnEnabled = campaign.value(3).toBool();
    m_allowVendorLogin = campaign.value(4).toBool();
    m_allowModifIfDelivered = campaign.value(5).toBool();
    m_allowNameModification = campaign.value(6).toBool();
    m_allowIDModification = campaign.value(7).toBool();
    m_allowSellingProducts = campaign.value(8).toBool();
    m_permissionsRowId = campaign.value(9).toUInt();
    m_organizationRowId = campaign.value(10).toUInt();
    m_posLayoutRowId = campaign.value(11).toUInt();
    m_currencyRowId = campaign.value(12).toUInt();

    if (!CampaignTables::permissions().select(m_database, m_permissionsRowId, m_permissions))
        return false;
    if (!m_currency->loadFromDatabase(m_currencyRowId))
        qCWarning(lcStorage) << "the campaign's currency row could not be read";

    SqlStatement organization(m_database, QStringLiteral(
        "SELECT Name, WebsiteURL, Picture, IDLocation FROM TOrganization WHERE ID=:id"));
    if (organization.bind(QStringLiteral(":id"), m_organizationRowId).exec() && organization.next()) {
        m_organization.setName(organization.value(0).toString());
        m_organization.setWebSite(organization.value(1).toString());
        m_organization.setLogo(byteArrayToImage(organization.value(2).toByteArray()));
        m_organizationLocationRowId = organization.value(3).toUInt();
    }
    Location address;
    if (!CampaignTables::locations().select(m_database, m_organizationLocationRowId, address))
        return false;
    m_organization.setLocation(address);

    SqlStatement customIds(m_database, QStringLiteral("SELECT ID, Value FROM TCustomIDs"));
    if (!customIds.exec())
        return false;
    while (customIds.next()) {
        const int type = customIds.value(0).toInt();
        if (validTypeSlot(type))
            m_customIDs.setCustomID(customIds.value(1).toString(), intToObjectType(unsigned(type)));
    }
    SqlStatement barcodeTypes(m_database, QStringLiteral("SELECT ID, Value FROM TBarcodeTypes"));
    if (!barcodeTypes.exec())
        return false;
    while (barcodeTypes.next()) {
        const int type = barcodeTypes.value(0).toInt();
        if (validTypeSlot(type))
            m_barcodeTypes.setCodeType(intToCodeType(barcodeTypes.value(1).toUInt()),
                                       intToObjectType(unsigned(type)));
    }
    SqlStatement startIds(m_database, QStringLiteral("SELECT ID, Value FROM TStartIDs"));
    if (!startIds.exec())
        return false;
    while (startIds.next()) {
        const int type = startIds.value(0).toInt();
        if (validTypeSlot(type))
            m_startIDs[size_t(type)] = startIds.value(1).toUInt();
    }

    SqlStatement logs(m_database, QStringLiteral("SELECT Log FROM TLoginLogs ORDER BY ID"));
    if (logs.exec()) {
        while (logs.next())
            m_loginLogs.append(logs.value(0).toString());
    }

    SqlStatement layout(m_database, QStringLiteral(
        "SELECT Name, RowCount, ColCount, Categories, DiscountScreen FROM TPOSLayout WHERE ID=:id"));
    if (layout.bind(QStringLiteral(":id"), m_posLayoutRowId).exec() && layout.next()) {
        POSLayout read = m_posLayout;
        read.setName(layout.value(0).toString());
        read.setRowCount(layout.value(1).toUInt());
        read.setColumnCount(layout.value(2).toUInt());
        if (read.readBlobs(layout.value(3).toByteArray(), layout.value(4).toByteArray()))
            m_posLayout = read;
        else
            qCWarning(lcStorage) << "the point-of-sale layout of the database is damaged; the default layout is used";
    }
    return true;
}

void DatabaseDataContainer::loadObjects(ObjectType p_type, const QString &p_idQuery,
                                        CampaignObject *(*p_make)())
{
    SqlStatement ids(m_database, p_idQuery);
    if (!ids.exec()) {
        qCWarning(lcStorage) << "no object of type" << objectTypeToInt(p_type)
                             << "could be read:" << ids.errorText();
        return;
    }
    ObjectList &list = listOf(p_type);
    while (ids.next()) {
        const quint32 id = ids.value(0).toUInt();
        std::unique_ptr<CampaignObject> object(p_make());
        object->setCampaign(m_campaign);
        if (!object->loadFromDatabase(id)) {
            qCWarning(lcStorage) << "object" << id << "of type" << objectTypeToInt(p_type)
                                 << "could not be read and is left out:" << m_database->getLastDBError();
            continue;
        }
        list.append(object.release());
    }
}

void DatabaseDataContainer::written(bool p_written, const char *p_what)
{
    if (p_written)
        return;
    const QString error = m_database->getLastDBError();
    qCWarning(lcStorage) << "the campaign's" << p_what << "could not be written:" << error;
    Q_EMIT databaseWriteFailed(error);
}

void DatabaseDataContainer::updateCampaignRow(const QString &p_statement, const QVariant &p_value)
{
    SqlStatement update(m_database, p_statement);
    written(update.bind(QStringLiteral(":value"), p_value).exec(), "settings");
}

void DatabaseDataContainer::setCampaignName(const QString &p_name)
{
    m_campaignName = p_name;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET Name=:value"), p_name);
}

void DatabaseDataContainer::setReportStyle(const QString &p_style)
{
    m_reportStyle = p_style;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET ReportStyle=:value"), p_style);
}

void DatabaseDataContainer::setCreationDate(const QDate &p_date)
{
    m_creationDate = p_date;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET CreationDate=:value"), p_date);
}

void DatabaseDataContainer::addLoginLog(const QString &p_line)
{
    m_loginLogs.append(p_line);
    SqlStatement insert(m_database, QStringLiteral("INSERT INTO TLoginLogs(Log) VALUES(:log)"));
    written(insert.bind(QStringLiteral(":log"), p_line).exec(), "login log");
}

void DatabaseDataContainer::setOrganization(const Organization *p_organization)
{
    if (p_organization)
        m_organization = *p_organization;
    SqlTransaction transaction(m_database);
    SqlStatement update(m_database, QStringLiteral(
        "UPDATE TOrganization SET Name=:name, WebsiteURL=:url, Picture=:picture WHERE ID=:id"));
    update.bind(QStringLiteral(":id"), m_organizationRowId)
        .bind(QStringLiteral(":name"), m_organization.getName())
        .bind(QStringLiteral(":url"), m_organization.getWebSite())
        .bind(QStringLiteral(":picture"), imageToByteArray(m_organization.getLogo()));
    written(update.exec()
                && CampaignTables::locations().update(m_database, m_organization.getLocation(),
                                                      m_organizationLocationRowId)
                && transaction.commit(),
            "organization");
}

void DatabaseDataContainer::setCustomIDs(const CustomIDs *p_customIDs)
{
    if (p_customIDs)
        m_customIDs = *p_customIDs;
    SqlTransaction transaction(m_database);
    SqlStatement update(m_database, QStringLiteral("UPDATE TCustomIDs SET Value=:value WHERE ID=:id"));
    bool ok = true;
    for (int type = 0; ok && type < NumberOfObjectTypes; ++type) {
        ok = update.bind(QStringLiteral(":id"), type)
                 .bind(QStringLiteral(":value"), m_customIDs.getPrefix(intToObjectType(unsigned(type))))
                 .exec();
    }
    written(ok && transaction.commit(), "custom identifiers");
    Q_EMIT customIDsChanged();
}

void DatabaseDataContainer::setPermissions(const Permissions *p_permissions)
{
    if (p_permissions)
        m_permissions = *p_permissions;
    written(CampaignTables::permissions().update(m_database, m_permissions, m_permissionsRowId),
            "permissions");
}

void DatabaseDataContainer::setBarcodeTypes(const BarcodeTypes *p_types)
{
    if (p_types)
        m_barcodeTypes = *p_types;
    SqlTransaction transaction(m_database);
    SqlStatement update(m_database, QStringLiteral("UPDATE TBarcodeTypes SET Value=:value WHERE ID=:id"));
    bool ok = true;
    for (int type = 0; ok && type < NumberOfObjectTypes; ++type) {
        const CodeType code = m_barcodeTypes.getCodeType(intToObjectType(unsigned(type)));
        ok = update.bind(QStringLiteral(":id"), type)
                 .bind(QStringLiteral(":value"), codeTypeToInt(code))
                 .exec();
    }
    written(ok && transaction.commit(), "barcode types");
}

void DatabaseDataContainer::setPOSLayout(const POSLayout *p_layout)
{
    if (p_layout)
        m_posLayout = *p_layout;
    SqlStatement update(m_database, QStringLiteral(
        "UPDATE TPOSLayout SET Name=:name, RowCount=:rowcount, ColCount=:colcount, "
        "CatCount=:catcount, Categories=:cats, DiscountScreen=:discount WHERE ID=:id"));
    update.bind(QStringLiteral(":id"), m_posLayoutRowId)
        .bind(QStringLiteral(":name"), m_posLayout.name())
        .bind(QStringLiteral(":rowcount"), m_posLayout.rowCount())
        .bind(QStringLiteral(":colcount"), m_posLayout.columnCount())
        .bind(QStringLiteral(":catcount"), m_posLayout.categoryCount())
        .bind(QStringLiteral(":cats"), m_posLayout.categoriesBlob())
        .bind(QStringLiteral(":discount"), m_posLayout.discountScreenBlob());
    written(update.exec(), "point-of-sale layout");
}

void DatabaseDataContainer::setCurrency(const Currency *p_currency)
{
    copyCurrency(p_currency);
    // The copy brings the given currency's id and campaign; the row stays the campaign's,
    // and reading it back gives the currency the row's id.
    m_currency->setCampaign(m_campaign);
    written(CampaignTables::currencies().update(m_database, *m_currency, m_currencyRowId)
                && m_currency->loadFromDatabase(m_currencyRowId),
            "currency");
    Q_EMIT currencyChanged();
}

void DatabaseDataContainer::setStartID(unsigned int p_value, ObjectType p_type)
{
    const int type = objectTypeToInt(p_type);
    if (!validTypeSlot(type))
        return;
    m_startIDs[size_t(type)] = p_value;
    SqlStatement update(m_database, QStringLiteral("UPDATE TStartIDs SET Value=:value WHERE ID=:id"));
    written(update.bind(QStringLiteral(":id"), type).bind(QStringLiteral(":value"), p_value).exec(),
            "start id");
}

void DatabaseDataContainer::setPXNState(bool p_state)
{
    m_pxnEnabled = p_state;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET PXNState=:value"), p_state);
}

void DatabaseDataContainer::setAllowVendorLogin(bool p_value)
{
    m_allowVendorLogin = p_value;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET AllowVendorLogin=:value"), p_value);
}

void DatabaseDataContainer::setAllowModifIfDelivered(bool p_value)
{
    m_allowModifIfDelivered = p_value;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET AllowModifIfDelivered=:value"), p_value);
}

void DatabaseDataContainer::setAllowNameModification(bool p_value)
{
    m_allowNameModification = p_value;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET AllowNameModification=:value"), p_value);
}

void DatabaseDataContainer::setAllowIDModification(bool p_value)
{
    m_allowIDModification = p_value;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET AllowIDModification=:value"), p_value);
}

void DatabaseDataContainer::setAllowSellingProducts(bool p_value)
{
    m_allowSellingProducts = p_value;
    updateCampaignRow(QStringLiteral("UPDATE TCampaign SET AllowSellingProducts=:value"), p_value);
}

bool DatabaseDataContainer::addObject(ObjectType p_type, CampaignObject *p_object)
{
    if (!p_object || !hasList(p_type) || !p_object->insertIntoDatabase())
        return false;
    listOf(p_type).append(p_object);
    Q_EMIT objectAdded(p_type);
    return true;
}

bool DatabaseDataContainer::removeObject(ObjectType p_type, unsigned int p_position)
{
    if (!hasList(p_type) || p_position >= getNumberOfObjects(p_type))
        return false;
    if (!getObject(p_type, p_position)->deleteFromDatabase())
        return false;
    listOf(p_type).takeAt(qsizetype(p_position));
    Q_EMIT objectRemoved(p_type);
    return true;
}

} // namespace KELVOR
