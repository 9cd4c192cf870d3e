#include "campaign/campaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/campaignstats.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/message.h"
#include "campaign/objectclasses.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/salesfigures.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/moneymovement.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"
#include "storage/databasedatacontainer.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "storage/localdbmanager.h"
#include "storage/webinterface.h"
#include "network/networkdatacontainer.h"
#include "network/sharingprotocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QTime>

namespace KELVOR {

Campaign *Campaign::openCampaign_File(const QString &p_path)
{
    return new Campaign(p_path);
}

Campaign *Campaign::newCampaign_File(const QString &p_name, const QString &p_path)
{
    return new Campaign(p_name, p_path, StorageFormat::LocalFile, nullptr, QString(), nullptr);
}

Campaign *Campaign::openCampaign_LocalDB(unsigned int p_number, QString p_name)
{
    return new Campaign(p_number, std::move(p_name));
}

Campaign *Campaign::openCampaign_MySQLDB(const DBInfos &p_connection)
{
    return new Campaign(p_connection);
}

Campaign *Campaign::newCampaign_LocalDB(const QString &p_name, const QString &p_scriptPath, bool *p_ok)
{
    return new Campaign(p_name, QString(), StorageFormat::LocalDatabase, nullptr, p_scriptPath, p_ok);
}

Campaign *Campaign::newCampaign_MySQLDB(const QString &p_name, const QString &p_linkPath,
                                        const DBInfos *p_connection, const QString &p_scriptPath,
                                        bool *p_ok)
{
    return new Campaign(p_name, p_linkPath, StorageFormat::MySQLDatabase, p_connection, p_scriptPath, p_ok);
}

Campaign::Campaign(unsigned int p_number, QString p_name) : Campaign(StorageFormat::LocalDatabase)
{
    Q_UNUSED(p_name);
    const LocalDBManager *folder = LocalDBManager::getInstance();
    const DBInfos infos = folder->getDBInfosForDatabase(p_number);
    if (!folder->databaseExists(p_number, infos.getDatabase())) {
        m_lastFileError = FileErrorCode::DatabaseDoesNotExist;
        return;
    }
    openDatabase(infos);
}

Campaign::Campaign(const DBInfos &p_connection) : Campaign(StorageFormat::MySQLDatabase)
{
    openDatabase(p_connection);
}

void Campaign::openDatabase(const DBInfos &p_infos)
{
    m_database = std::make_unique<CampaignDatabase>(p_infos, m_storageFormat);
    if (!m_database->createConnexion()) {
        m_lastFileError = FileErrorCode::DatabaseNotAccessible;
        return;
    }
    if (openDatabaseContainer()) {
        initSignals();
        recalculateAmounts();
    }
}

bool Campaign::openDatabaseContainer()
{
    auto container = std::make_unique<DatabaseDataContainer>(m_database.get(), this, &m_lastFileError);
    connect(container.get(), &DatabaseDataContainer::databaseWriteFailed, this,
            &Campaign::databaseWriteFailed);
    m_container = std::move(container);
    return m_lastFileError == FileErrorCode::NoError;
}

DatabaseDataContainer *Campaign::databaseContainer() const
{
    if (m_storageFormat != StorageFormat::LocalDatabase && m_storageFormat != StorageFormat::MySQLDatabase)
        return nullptr;
    return static_cast<DatabaseDataContainer *>(m_container.get());
}

FileErrorCode Campaign::createDatabase(const QString &p_name, StorageFormat p_format,
                                       const DBInfos *p_connection, const QString &p_scriptPath)
{
    DBInfos infos;
    if (p_format == StorageFormat::LocalDatabase) {
        // The number is one whose file does not exist: no other campaign uses it.
        const LocalDBManager *folder = LocalDBManager::getInstance();
        infos = folder->getDBInfosForDatabase(folder->getFreeNumber());
    } else if (p_format == StorageFormat::MySQLDatabase && p_connection) {
        infos = *p_connection;
    } else {
        return FileErrorCode::DatabaseNotAccessible;
    }
    m_database = std::make_unique<CampaignDatabase>(infos, p_format);
    if (!m_database->createConnexion())
        return FileErrorCode::DatabaseNotAccessible;
    if (m_database->createDatabase(p_name, p_scriptPath))
        return FileErrorCode::NoError;
    if (p_format == StorageFormat::LocalDatabase) {
        // Nothing of a failed creation stays in the folder.
        m_database->closeConnexion();
        QFile::remove(infos.getDatabase());
    }
    return FileErrorCode::DatabaseWriteError;
}

void Campaign::initNewCampaign(const QString &p_name)
{
    m_container->setCampaignName(p_name);
    m_container->setCreationDate(QDate::currentDate());
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        m_container->setStartID(100, intToObjectType(unsigned(type)));
    initSignals();
    recalculateAmounts();
}

Campaign::Campaign(StorageFormat p_format)
    : QObject(nullptr), m_storageFormat(p_format), m_stats(std::make_unique<CampaignStats>(this))
{
}

Campaign *Campaign::openCampaign_Network(const QString &p_host, const QString &p_campaignName,
                                         unsigned int p_port, const QString &p_login,
                                         const QString &p_password)
{
    return new Campaign(p_host, p_campaignName, p_port, p_login, p_password);
}

Campaign::Campaign(const QString &p_host, const QString &p_campaignName, unsigned int p_port,
                   const QString &p_login, const QString &p_password)
    : Campaign(StorageFormat::Network)
{
    auto container = std::make_unique<NetworkDataContainer>(p_campaignName, p_host, p_port, this);
    if (!container->connectToServer(p_login, p_password)) {
        const int code = container->lastCommunicationError();
        m_lastNetworkError = code != 0 ? SharingProtocol::errorText(VAQNetworkError(code))
                                       : container->lastErrorString();
        m_lastFileError = FileErrorCode::NetworkError;
        return;
    }
    m_container = std::move(container);
    initSignals();
    recalculateAmounts();
}

Campaign::Campaign(const QString &p_path) : Campaign(p_path, QString()) {}

Campaign::Campaign(const QString &p_path, const QString &p_databasePassword)
    : Campaign(StorageFormat::LocalFile)
{
    m_container = std::make_unique<FileDataContainer>(p_path, this, &m_lastFileError);
    if (m_lastFileError == FileErrorCode::BadFileFormat)
        openDatabaseLink(p_path, p_databasePassword);
    if (m_lastFileError != FileErrorCode::NoError)
        return;
    if (!m_container->getCreationDate().isValid())
        m_container->setCreationDate(earliestOperationDate());
    initSignals();
    recalculateAmounts();
}

void Campaign::openDatabaseLink(const QString &p_path, const QString &p_password)
{
    DBInfos infos;
    if (FileAccess::loadDBFile(p_path, infos) != int(FileErrorCode::NoError))
        return;
    // Link files keep no password; one from an old file serves when none is given.
    if (!p_password.isEmpty())
        infos.setPassword(p_password);
    m_container.reset();
    m_storageFormat = StorageFormat::MySQLDatabase;
    m_database = std::make_unique<CampaignDatabase>(infos, m_storageFormat);
    if (!m_database->createConnexion()) {
        m_lastFileError = FileErrorCode::DatabaseNotAccessible;
        return;
    }
    m_lastFileError = FileErrorCode::NoError;
    // The link file stays the campaign's path: saving rewrites it.
    if (openDatabaseContainer())
        databaseContainer()->setPathDBFile(p_path);
}

QDate Campaign::earliestOperationDate() const
{
    QDate earliest = QDate::currentDate();
    const auto consider = [&](const QDate &p_date) {
        if (p_date.isValid() && p_date < earliest)
            earliest = p_date;
    };
    for (unsigned int i = 0; i < getNumberOfOrders(); ++i)
        consider(getOrder(i)->getDate());
    for (unsigned int i = 0; i < getNumberOfDeliveries(); ++i)
        consider(getDelivery(i)->getDate());
    for (unsigned int i = 0; i < getNumberOfDeliveries2(); ++i)
        consider(getDelivery2(i)->getDate());
    for (unsigned int i = 0; i < getNumberOfCashAdjustments(); ++i)
        consider(getCashAdjustment(i)->getDate());
    for (unsigned int i = 0; i < getNumberOfStockAdjustments(); ++i)
        consider(getStockAdjustment(i)->getDate());
    return earliest;
}

bool Campaign::saveData(const QString &p_pathBackup)
{
    FileDataContainer *file = fileContainer();
    if (file) {
        file->saveData(p_pathBackup, &m_lastFileError);
    } else if (p_pathBackup.isEmpty()
               && (m_storageFormat == StorageFormat::LocalDatabase
                   || m_storageFormat == StorageFormat::Network)) {
        // Every change reached the database or the server when it was made.
        m_lastFileError = FileErrorCode::NoError;
    } else if (!p_pathBackup.isEmpty()) {
        m_lastFileError = FileErrorCode(FileAccess::saveCampaign(p_pathBackup, m_container.get()));
    } else if (m_storageFormat == StorageFormat::MySQLDatabase) {
        m_lastFileError = FileErrorCode(
            FileAccess::saveDBFile(getPathCampaign(), m_container.get(), m_database.get()));
    } else {
        m_lastFileError = FileErrorCode::FileNotAccessible;
    }
    return m_lastFileError == FileErrorCode::NoError;
}

bool Campaign::loadCampaignVersion1()
{
    FileDataContainer *file = fileContainer();
    if (!file)
        return false;
    m_lastFileError = file->loadDataVersion1();
    if (m_lastFileError != FileErrorCode::NoError)
        return false;
    // Each line takes its amounts from its PLU.
    for (unsigned int i = 0; i < getNumberOfOrders(); ++i) {
        const Order *order = getOrder(i);
        for (uint j = 0; j < order->getNumberOfItems(); ++j)
            order->getItem(j)->setQuantity(order->getItem(j)->getQuantity());
    }
    // The converted campaign goes on like any opened one.
    initSignals();
    return true;
}

Campaign::Campaign(const QString &p_name, const QString &p_path, StorageFormat p_format,
                   const DBInfos *p_connection, const QString &p_scriptPath, bool *p_ok)
    : Campaign(p_format)
{
    if (p_format == StorageFormat::LocalFile) {
        m_container = std::make_unique<FileDataContainer>(p_path, this, &m_lastFileError);
        m_lastFileError = FileErrorCode::NoError;
        initNewCampaign(p_name);
        return;
    }
    m_lastFileError = createDatabase(p_name, p_format, p_connection, p_scriptPath);
    if (m_lastFileError != FileErrorCode::NoError) {
        if (p_ok)
            *p_ok = false;
        return;
    }
    if (!openDatabaseContainer()) {
        if (p_ok)
            *p_ok = false;
        return;
    }
    if (p_ok)
        *p_ok = true;
    if (p_format == StorageFormat::MySQLDatabase && !p_path.isEmpty()) {
        // The link file names the database but never holds its password.
        m_container->setCampaignName(p_name);
        m_lastFileError = FileErrorCode(FileAccess::saveDBFile(p_path, m_container.get(), m_database.get()));
        databaseContainer()->setPathDBFile(p_path);
        if (m_lastFileError != FileErrorCode::NoError)
            return;
    }
    initNewCampaign(p_name);
}

Campaign::~Campaign()
{
    // The container goes first: its objects may still refer to the campaign's database.
    m_container.reset();
    m_stats.reset();
    m_printer.reset();
    // The web interface runs its statements on the database: it goes before it.
    m_webInterface.reset();
    m_database.reset();
}

FileDataContainer *Campaign::fileContainer() const
{
    if (m_storageFormat != StorageFormat::LocalFile)
        return nullptr;
    return static_cast<FileDataContainer *>(m_container.get());
}

QPrinter *Campaign::getPrinter() const
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    return m_printer.get();
}

QString Campaign::getLastDBError() const
{
    return m_database ? m_database->getLastDBError() : QString();
}

const DBInfos *Campaign::getDBInformations() const
{
    return m_database ? m_database->getDBInformations() : nullptr;
}

QString Campaign::getPathCampaign() const
{
    if (FileDataContainer *file = fileContainer())
        return file->getPathCampaign();
    if (m_storageFormat == StorageFormat::MySQLDatabase && m_container)
        return databaseContainer()->getPathDBFile();
    return QString();
}

bool Campaign::isModified() const
{
    FileDataContainer *file = fileContainer();
    return file && file->isModified();
}

void Campaign::resetModifiedState()
{
    if (FileDataContainer *file = fileContainer())
        file->setModified(false);
}

bool Campaign::validInternalID(int p_id, int p_total)
{
    return p_id >= 0 && p_id < p_total;
}

void Campaign::initSaveSystem()
{
    // Kinds of objects that are not part of the library yet join this list as they arrive.
    qRegisterMetaType<Customer>("KELVOR::Customer");
    qRegisterMetaType<CustomIDs>("KELVOR::CustomIDs");
    qRegisterMetaType<DBInfos>("KELVOR::DBInfos");
    qRegisterMetaType<Location>("KELVOR::Location");
    qRegisterMetaType<LoginInfos>("KELVOR::LoginInfos");
    qRegisterMetaType<Message>("KELVOR::Message");
    qRegisterMetaType<Order>("KELVOR::Order");
    qRegisterMetaType<OrderItem>("KELVOR::OrderItem");
    qRegisterMetaType<Organization>("KELVOR::Organization");
    qRegisterMetaType<Pay>("KELVOR::Pay");
    qRegisterMetaType<Permissions>("KELVOR::Permissions");
    qRegisterMetaType<PLU>("KELVOR::PLU");
    qRegisterMetaType<Product>("KELVOR::Product");
    qRegisterMetaType<Tax>("KELVOR::Tax");
    qRegisterMetaType<User>("KELVOR::User");
    qRegisterMetaType<Vendor>("KELVOR::Vendor");
    qRegisterMetaType<Amount>("KELVOR::Amount");
    qRegisterMetaType<Quantity>("KELVOR::Quantity");
    qRegisterMetaType<Unit>("KELVOR::Unit");
    qRegisterMetaType<POSButtonContent>("KELVOR::POSButtonContent");
    qRegisterMetaType<BarcodeTypes>("KELVOR::BarcodeTypes");
    qRegisterMetaType<POSLayout>("KELVOR::POSLayout");
    qRegisterMetaType<POSCategory>("KELVOR::POSCategory");
    qRegisterMetaType<POSTouch>("KELVOR::POSTouch");
    qRegisterMetaType<ProductCat>("KELVOR::ProductCat");
    qRegisterMetaType<PLUCat>("KELVOR::PLUCat");
    qRegisterMetaType<Service>("KELVOR::Service");
    qRegisterMetaType<Delivery>("KELVOR::Delivery");
    qRegisterMetaType<Delivery2>("KELVOR::Delivery2");
    qRegisterMetaType<DeliveryItem>("KELVOR::DeliveryItem");
    qRegisterMetaType<StockAdjustment>("KELVOR::StockAdjustment");
    qRegisterMetaType<CustomerCat>("KELVOR::CustomerCat");
    qRegisterMetaType<VendorCat>("KELVOR::VendorCat");
    qRegisterMetaType<Supplier>("KELVOR::Supplier");
    qRegisterMetaType<PaymentMode>("KELVOR::PaymentMode");
    qRegisterMetaType<Payment>("KELVOR::Payment");
    qRegisterMetaType<CashAdjustment>("KELVOR::CashAdjustment");
    qRegisterMetaType<Expense>("KELVOR::Expense");
    qRegisterMetaType<Donation>("KELVOR::Donation");
    qRegisterMetaType<Donator>("KELVOR::Donator");
    qRegisterMetaType<Order2>("KELVOR::Order2");
    qRegisterMetaType<Discount>("KELVOR::Discount");
    qRegisterMetaType<DiscountTrigger>("KELVOR::DiscountTrigger");
}

void Campaign::checkCampaignValidity() const
{
    if (!m_container)
        return;
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        const ObjectType objectType = intToObjectType(unsigned(type));
        // Re-read the count at every step: a check may run while objects are repaired.
        for (unsigned int i = 0; i < m_container->getNumberOfObjects(objectType); ++i)
            m_container->getObject(objectType, i)->checkValidity();
    }
}

void Campaign::repairNullCampaignPointer(CampaignObject *p_object)
{
    if (p_object)
        p_object->setCampaign(this);
}

CampaignObject *Campaign::getObject(ObjectType p_type, unsigned int p_number, TypeID p_how) const
{
    if (!m_container)
        return nullptr;
    if (p_how == TypeID::ByPosition) {
        if (int(p_number) < 0)
            return nullptr;
        return m_container->getObject(p_type, p_number);
    }
    return m_container->findObjectById(p_type, p_number);
}

uint Campaign::getPositionOfId(ObjectType p_type, quint32 p_id) const
{
    if (!m_container)
        return uint(-1);
    const CampaignObject *object = m_container->findObjectById(p_type, p_id);
    return object ? uint(m_container->positionOf(p_type, object)) : uint(-1);
}

QList<Order *> Campaign::getOrdersOfCustomer(quint32 p_customerId) const
{
    return m_container ? m_container->orderIndex().ordersOfCustomer(p_customerId) : QList<Order *>();
}

QList<Order *> Campaign::getOrdersOfVendor(quint32 p_vendorId) const
{
    return m_container ? m_container->orderIndex().ordersOfVendor(p_vendorId) : QList<Order *>();
}

const SalesFigures &Campaign::getSalesFigures() const
{
    static const SalesFigures none;
    return m_container ? m_container->orderIndex().salesFigures() : none;
}

void Campaign::forgetCustomerFigures(quint32 p_customerId) const
{
    if (const Customer *customer = getCustomer(p_customerId, TypeID::ById))
        customer->markFiguresStale();
}

void Campaign::forgetVendorFigures(quint32 p_vendorId) const
{
    if (const Vendor *vendor = getVendor(p_vendorId, TypeID::ById))
        vendor->markFiguresStale();
}

void Campaign::orderPeopleChanged(const Order *p_order)
{
    quint32 formerCustomerId = 0;
    quint32 formerVendorId = 0;
    if (!p_order || !m_container
        || !m_container->orderIndex().refile(p_order, formerCustomerId, formerVendorId))
        return;
    // Both sides follow: the person the order left no longer counts it, the new one does.
    if (formerCustomerId != p_order->getCustomerId()) {
        forgetCustomerFigures(formerCustomerId);
        forgetCustomerFigures(p_order->getCustomerId());
    }
    if (formerVendorId != p_order->getVendorId()) {
        forgetVendorFigures(formerVendorId);
        forgetVendorFigures(p_order->getVendorId());
    }
}

void Campaign::orderSaved(const Order *p_order)
{
    if (!p_order || !m_container)
        return;
    // An order whose people changed without telling the campaign is filed again here.
    orderPeopleChanged(p_order);
    forgetCustomerFigures(p_order->getCustomerId());
    forgetVendorFigures(p_order->getVendorId());
    m_container->orderIndex().forgetSalesFigures();
}

// True while a delivery line of either series or a stock adjustment names the product:
// a product leaves the catalogue only once nothing of its stock history refers to it.
static bool stockRecordsNameProduct(const Campaign &p_campaign, quint32 p_productId)
{
    for (const ObjectType type : {ObjectType::Delivery, ObjectType::Delivery2}) {
        for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(type); ++i) {
            const auto *delivery = static_cast<const AbstractDelivery *>(
                p_campaign.getObject(type, i, TypeID::ByPosition));
            for (uint j = 0; j < delivery->getNumberOfItems(); ++j) {
                if (delivery->getItem(j)->getProductId() == p_productId)
                    return true;
            }
        }
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfStockAdjustments(); ++i) {
        if (p_campaign.getStockAdjustment(i)->getProductId() == p_productId)
            return true;
    }
    return false;
}

// True while an order of the second series names the object: a line sells the PLU or the
// product, or the order or one of its lines carries the discount. What an order records
// keeps what it names, in this series as in the first.
static bool secondOrderSeriesNames(const Campaign &p_campaign, ObjectType p_type, quint32 p_id)
{
    const auto named = [p_type](const OrderItem &p_line) -> quint32 {
        switch (p_type) {
        case ObjectType::PLU: return p_line.getPLUId();
        case ObjectType::Product: return p_line.getProductId();
        case ObjectType::Discount: return p_line.getDiscountId();
        default: return 0;
        }
    };
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders2(); ++i) {
        const Order2 *order = p_campaign.getOrder2(i);
        if (p_type == ObjectType::Discount && order->getDiscountId() == p_id)
            return true;
        for (uint j = 0; j < order->getNumberOfItems(); ++j) {
            if (named(*order->getItem(j)) == p_id)
                return true;
        }
    }
    return false;
}

bool Campaign::isNamedByRecordedLines(ObjectType p_type, quint32 p_id) const
{
    // Recorded sales and supplies are never deleted.
    const SalesFigures &sales = getSalesFigures();
    switch (p_type) {
    case ObjectType::PLU:
        return sales.namesPLU(p_id) || secondOrderSeriesNames(*this, p_type, p_id);
    case ObjectType::Product:
        return sales.namesProduct(p_id) || stockRecordsNameProduct(*this, p_id)
            || secondOrderSeriesNames(*this, p_type, p_id);
    case ObjectType::Discount:
        return secondOrderSeriesNames(*this, p_type, p_id);
    default:
        return false;
    }
}

CampaignObject *Campaign::getObjectByType(ObjectType p_type, unsigned int p_internalID) const
{
    return getObject(p_type, p_internalID, TypeID::ByPosition);
}

unsigned int Campaign::getNumberOfObjects(ObjectType p_type) const
{
    return m_container ? m_container->getNumberOfObjects(p_type) : 0;
}

namespace {

// The types whose objects carry a specific id, which getFormattedId() gives.
bool hasSpecificId(ObjectType p_type)
{
    switch (p_type) {
    case ObjectType::Customer:
    case ObjectType::Vendor:
    case ObjectType::Product:
    case ObjectType::PLU:
    case ObjectType::Discount:
        return true;
    default:
        return false;
    }
}

} // namespace

CampaignObject *Campaign::getObjectBySpecificID(const QString &p_specificID, ObjectType p_type) const
{
    if (!hasSpecificId(p_type))
        return nullptr;
    for (unsigned int i = 0; i < getNumberOfObjects(p_type); ++i) {
        CampaignObject *object = getObjectByType(p_type, i);
        if (object->getFormattedId() == p_specificID)
            return object;
    }
    return nullptr;
}

bool Campaign::specificIDExists(const QString &p_specificID, ObjectType p_type,
                                unsigned int p_idToExclude) const
{
    if (p_type == ObjectType::Donator) {
        // Donators are known by their number alone.
        bool isNumber = false;
        const uint id = p_specificID.toUInt(&isNumber, 10);
        return isNumber && id != p_idToExclude && getObject(p_type, id, TypeID::ById);
    }
    if (!hasSpecificId(p_type))
        return false;
    for (unsigned int i = 0; i < getNumberOfObjects(p_type); ++i) {
        const CampaignObject *object = getObjectByType(p_type, i);
        if (object->getId() != p_idToExclude && object->getFormattedId() == p_specificID)
            return true;
    }
    return false;
}

Unit *Campaign::getUnit(unsigned int p_id, TypeID p_type) const
{
    return typed<Unit>(ObjectType::Unit, p_id, p_type);
}

unsigned int Campaign::getNumberOfUnits() const
{
    return getNumberOfObjects(ObjectType::Unit);
}

User *Campaign::getUser(unsigned int p_id, TypeID p_type) const
{
    return typed<User>(ObjectType::User, p_id, p_type);
}

Product *Campaign::getProduct(unsigned int p_id, TypeID p_type) const
{
    return typed<Product>(ObjectType::Product, p_id, p_type);
}

unsigned int Campaign::getNumberOfProducts(ActivityFilter p_filter) const
{
    return countByActivity<Product>(ObjectType::Product, p_filter);
}

Tax *Campaign::getTax(unsigned int p_id, TypeID p_type) const
{
    return typed<Tax>(ObjectType::Tax, p_id, p_type);
}

unsigned int Campaign::getNumberOfTaxes(ActivityFilter p_filter) const
{
    return countByActivity<Tax>(ObjectType::Tax, p_filter);
}

bool Campaign::taxAbbreviationExists(char p_abbreviation) const
{
    for (unsigned int i = 0; i < getNumberOfTaxes(); ++i) {
        if (getTax(i)->getSingleLetterAbbreviation() == p_abbreviation)
            return true;
    }
    return false;
}

Customer *Campaign::getCustomer(unsigned int p_id, TypeID p_type) const
{
    return typed<Customer>(ObjectType::Customer, p_id, p_type);
}

unsigned int Campaign::getNumberOfCustomers(ActivityFilter p_filter) const
{
    return countByActivity<Customer>(ObjectType::Customer, p_filter);
}

Vendor *Campaign::getVendor(unsigned int p_id, TypeID p_type) const
{
    return typed<Vendor>(ObjectType::Vendor, p_id, p_type);
}

unsigned int Campaign::getNumberOfVendors(ActivityFilter p_filter) const
{
    return countByActivity<Vendor>(ObjectType::Vendor, p_filter);
}

Vendor *Campaign::getCurrentVendor() const
{
    return m_currentVendorId == -1 ? nullptr : getVendor(unsigned(m_currentVendorId), TypeID::ById);
}

Order *Campaign::getOrder(unsigned int p_id, TypeID p_type) const
{
    return typed<Order>(ObjectType::Order, p_id, p_type);
}

unsigned int Campaign::getNumberOfOrders(DeliveryStatusFilter p_filter) const
{
    return countByDeliveryStatus<Order>(ObjectType::Order, p_filter);
}

bool Campaign::isExisted(quint32 p_idFacture) const
{
    for (unsigned int i = 0; i < getNumberOfOrders(); ++i) {
        if (getOrder(i)->getInvoiceId() == p_idFacture)
            return true;
    }
    return false;
}

quint32 Campaign::getNumberOfOrdersFacture() const
{
    quint32 largest = 0;
    for (unsigned int i = 0; i < getNumberOfOrders(); ++i)
        largest = qMax(largest, getOrder(i)->getInvoiceId());
    return largest;
}

PLU *Campaign::getPLU(unsigned int p_id, TypeID p_type) const
{
    return typed<PLU>(ObjectType::PLU, p_id, p_type);
}

unsigned int Campaign::getNumberOfPLUs(ActivityFilter p_filter) const
{
    return countByActivity<PLU>(ObjectType::PLU, p_filter);
}

ProductCat *Campaign::getProductCat(unsigned int p_id, TypeID p_type) const
{
    return typed<ProductCat>(ObjectType::ProductCat, p_id, p_type);
}

unsigned int Campaign::getNumberOfProductCats(ActivityFilter p_filter) const
{
    return countByActivity<ProductCat>(ObjectType::ProductCat, p_filter);
}

PLUCat *Campaign::getPLUCat(unsigned int p_id, TypeID p_type) const
{
    return typed<PLUCat>(ObjectType::PLUCat, p_id, p_type);
}

unsigned int Campaign::getNumberOfPLUCats(ActivityFilter p_filter) const
{
    return countByActivity<PLUCat>(ObjectType::PLUCat, p_filter);
}

Service *Campaign::getService(unsigned int p_id, TypeID p_type) const
{
    return typed<Service>(ObjectType::Service, p_id, p_type);
}

unsigned int Campaign::getNumberOfServices(ActivityFilter p_filter) const
{
    return countByActivity<Service>(ObjectType::Service, p_filter);
}

Delivery *Campaign::getDelivery(unsigned int p_id, TypeID p_type) const
{
    return typed<Delivery>(ObjectType::Delivery, p_id, p_type);
}

unsigned int Campaign::getNumberOfDeliveries(DeliveryStatusFilter p_filter) const
{
    return countByDeliveryStatus<AbstractDelivery>(ObjectType::Delivery, p_filter);
}

Delivery2 *Campaign::getDelivery2(unsigned int p_id, TypeID p_type) const
{
    return typed<Delivery2>(ObjectType::Delivery2, p_id, p_type);
}

unsigned int Campaign::getNumberOfDeliveries2(DeliveryStatusFilter p_filter) const
{
    return countByDeliveryStatus<AbstractDelivery>(ObjectType::Delivery2, p_filter);
}

StockAdjustment *Campaign::getStockAdjustment(unsigned int p_id, TypeID p_type) const
{
    return typed<StockAdjustment>(ObjectType::StockAdjustment, p_id, p_type);
}

unsigned int Campaign::getNumberOfStockAdjustments() const
{
    return getNumberOfObjects(ObjectType::StockAdjustment);
}

CustomerCat *Campaign::getCustomerCat(unsigned int p_id, TypeID p_type) const
{
    return typed<CustomerCat>(ObjectType::CustomerCat, p_id, p_type);
}

unsigned int Campaign::getNumberOfCustomerCats(ActivityFilter p_filter) const
{
    return countByActivity<CustomerCat>(ObjectType::CustomerCat, p_filter);
}

VendorCat *Campaign::getVendorCat(unsigned int p_id, TypeID p_type) const
{
    return typed<VendorCat>(ObjectType::VendorCat, p_id, p_type);
}

unsigned int Campaign::getNumberOfVendorCats(ActivityFilter p_filter) const
{
    return countByActivity<VendorCat>(ObjectType::VendorCat, p_filter);
}

Supplier *Campaign::getSupplier(unsigned int p_id, TypeID p_type) const
{
    return typed<Supplier>(ObjectType::Supplier, p_id, p_type);
}

unsigned int Campaign::getNumberOfSuppliers(ActivityFilter p_filter) const
{
    return countByActivity<Supplier>(ObjectType::Supplier, p_filter);
}

PaymentMode *Campaign::getPaymentMode(unsigned int p_id, TypeID p_type) const
{
    return typed<PaymentMode>(ObjectType::PaymentMode, p_id, p_type);
}

unsigned int Campaign::getNumberOfPaymentModes(ActivityFilter p_filter) const
{
    return countByActivity<PaymentMode>(ObjectType::PaymentMode, p_filter);
}

Payment *Campaign::getPayment(unsigned int p_id, TypeID p_type) const
{
    return typed<Payment>(ObjectType::Payment, p_id, p_type);
}

unsigned int Campaign::getNumberOfPayments() const
{
    return getNumberOfObjects(ObjectType::Payment);
}

CashAdjustment *Campaign::getCashAdjustment(unsigned int p_id, TypeID p_type) const
{
    return typed<CashAdjustment>(ObjectType::CashAdjustment, p_id, p_type);
}

unsigned int Campaign::getNumberOfCashAdjustments() const
{
    return getNumberOfObjects(ObjectType::CashAdjustment);
}

Expense *Campaign::getExpense(unsigned int p_id, TypeID p_type) const
{
    return typed<Expense>(ObjectType::Expense, p_id, p_type);
}

unsigned int Campaign::getNumberOfExpenses() const
{
    return getNumberOfObjects(ObjectType::Expense);
}

Donation *Campaign::getDonation(unsigned int p_id, TypeID p_type) const
{
    return typed<Donation>(ObjectType::Donation, p_id, p_type);
}

unsigned int Campaign::getNumberOfDonations() const
{
    return getNumberOfObjects(ObjectType::Donation);
}

Donator *Campaign::getDonator(unsigned int p_id, TypeID p_type) const
{
    return typed<Donator>(ObjectType::Donator, p_id, p_type);
}

unsigned int Campaign::getNumberOfDonators(ActivityFilter p_filter) const
{
    return countByActivity<Donator>(ObjectType::Donator, p_filter);
}

Amount Campaign::getExpensesOfType(ExpenseType p_type, QDate p_from, QDate p_to,
                                   bool p_forceRecalculate) const
{
    if (int(p_type) < 0 || int(p_type) > 3)
        return Amount();
    if (!p_forceRecalculate && !p_from.isValid() && !p_to.isValid())
        return m_totals.expenses[size_t(p_type)];
    Amount total;
    for (unsigned int i = 0; i < getNumberOfExpenses(); ++i) {
        const Expense *expense = getExpense(i);
        if (expense->getType() == p_type && isWithinDates(expense->getDate(), p_from, p_to))
            total += expense->getAmount();
    }
    if (p_type == ExpenseType::SellingGeneralAdministrative)
        total += getTotalVendorPay();
    return total;
}

Amount Campaign::getTotalVendorPay(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return m_totals.vendorPay;
    Amount total;
    for (unsigned int i = 0; i < getNumberOfVendors(); ++i) {
        if (const Pay *pay = getVendor(i)->getPay())
            total += pay->getTotalPay();
    }
    return total;
}
Order2 *Campaign::getOrder2(unsigned int p_id, TypeID p_type) const
{
    return typed<Order2>(ObjectType::Order2, p_id, p_type);
}

unsigned int Campaign::getNumberOfOrders2(DeliveryStatusFilter p_filter) const
{
    return countByDeliveryStatus<Order2>(ObjectType::Order2, p_filter);
}

Discount *Campaign::getDiscount(unsigned int p_id, TypeID p_type) const
{
    return typed<Discount>(ObjectType::Discount, p_id, p_type);
}

unsigned int Campaign::getNumberOfDiscounts(ActivityFilter p_filter) const
{
    return countByActivity<Discount>(ObjectType::Discount, p_filter);
}


unsigned int Campaign::getNumberOfUsers() const
{
    return getNumberOfObjects(ObjectType::User);
}

Unit *Campaign::getUnitByAbbreviation(const QString &p_abbreviation) const
{
    for (unsigned int i = 0; i < getNumberOfUnits(); ++i) {
        Unit *unit = getUnit(i);
        if (unit->getAbbreviation() == p_abbreviation)
            return unit;
    }
    return nullptr;
}

Unit *Campaign::getBaseUnit(UnitType p_type) const
{
    return getUnit(Unit::getIdBaseUnit(p_type), TypeID::ById);
}

QList<Unit *> Campaign::getAllUnitsOfType(UnitType p_type) const
{
    QList<Unit *> units;
    for (unsigned int i = 0; i < getNumberOfUnits(); ++i) {
        Unit *unit = getUnit(i);
        if (unit->getType() == p_type)
            units.append(unit);
    }
    return units;
}

float Campaign::getConversionFactor(const Unit *p_start, const Unit *p_end, bool *p_ok) const
{
    bool ok = false;
    float factor = 0.0f;
    if (p_start && p_end) {
        if (p_start->getId() == p_end->getId()) {
            ok = true;
            factor = 1.0f;
        } else if (p_start->getType() == p_end->getType()) {
            ok = true;
            factor = p_start->getConversionFactorToBase() / p_end->getConversionFactorToBase();
        }
    }
    if (p_ok)
        *p_ok = ok;
    return factor;
}

bool Campaign::usernameExists(const QString &p_username) const
{
    for (unsigned int i = 0; i < getNumberOfCustomers(); ++i) {
        if (getCustomer(i)->getLoginInfos()->getLogin() == p_username)
            return true;
    }
    for (unsigned int i = 0; i < getNumberOfVendors(); ++i) {
        if (getVendor(i)->getLoginInfos()->getLogin() == p_username)
            return true;
    }
    for (unsigned int i = 0; i < getNumberOfUsers(); ++i) {
        if (getUser(i)->getLoginInfos()->getLogin() == p_username)
            return true;
    }
    return false;
}

User *Campaign::getCurrentUser() const
{
    return getUser(unsigned(m_currentUserId), TypeID::ById);
}

QString Campaign::formatCurrency(Amount p_amount) const
{
    const Currency *currency = getCurrency();
    return currency ? currency->formatCurrency(p_amount) : p_amount.toString();
}

template <class T> T *Campaign::adopt(ObjectType p_type, std::unique_ptr<T> p_object)
{
    // Id 0 is the container's answer when the type has no free id left.
    if (!m_container || p_object->getId() == 0 || !m_container->addObject(p_type, p_object.get()))
        return nullptr;
    return p_object.release();
}

bool Campaign::removeObject(ObjectType p_type, unsigned int p_number, TypeID p_how,
                            bool (*p_refuse)(const CampaignObject *))
{
    CampaignObject *object = getObject(p_type, p_number, p_how);
    if (!object || (p_refuse && p_refuse(object)))
        return false;
    const qsizetype position = m_container->positionOf(p_type, object);
    if (position < 0 || !m_container->removeObject(p_type, unsigned(position)))
        return false;
    delete object;
    return true;
}

User *Campaign::addUser(const QString &p_name, const QString &p_firstName,
                        const LoginInfos &p_login, TypeUser p_type, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty() || p_login.getLogin().isEmpty())
        return nullptr;
    LoginInfos login = p_login;
    login.setPassword(hashMD5(p_login.getPassword()));
    return adopt(ObjectType::User,
                 std::make_unique<User>(m_container->getNextObjectId(ObjectType::User), p_name,
                                        p_firstName, login, p_type, this, p_infos));
}

bool Campaign::removeUser(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::User, p_id, p_type, nullptr);
}

Unit *Campaign::addUnit(const QString &p_name, const QString &p_abbreviation, UnitType p_type,
                        const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_abbreviation.isEmpty())
        return nullptr;
    return adopt(ObjectType::Unit,
                 std::make_unique<Unit>(m_container->getNextObjectId(ObjectType::Unit), p_name,
                                        p_abbreviation, p_type, this, p_infos));
}

bool Campaign::removeUnit(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Unit, p_id, p_type, [](const CampaignObject *unit) {
        return static_cast<const Unit *>(unit)->getNumberOfUsages() != 0;
    });
}

Product *Campaign::addProduct(const QString &p_name, unsigned int p_idCategory,
                              unsigned int p_idSupplier, Amount p_basePrice, Amount p_priceSold,
                              const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_basePrice < Amount() || p_priceSold < Amount()
        || !getProductCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::Product,
                 std::make_unique<Product>(m_container->getNextObjectId(ObjectType::Product),
                                           p_name, p_idCategory, p_idSupplier, p_basePrice,
                                           p_priceSold, this, p_infos));
}

bool Campaign::removeProduct(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Product, p_id, p_type, [](const CampaignObject *product) {
        const Campaign *campaign = product->getCampaign();
        if (campaign && campaign->isNamedByRecordedLines(ObjectType::Product, product->getId()))
            return true;
        for (unsigned int i = 0; campaign && i < campaign->getNumberOfPLUs(); ++i) {
            const PLU *plu = campaign->getPLU(i);
            for (uint j = 0; j < plu->getNumberOfItems(); ++j) {
                if (plu->getItem(j)->getProductId() == product->getId())
                    return true;
            }
        }
        return false;
    });
}

Tax *Campaign::addTax(const QString &p_name, float p_rate, bool p_defaultSelected,
                      const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || !(p_rate > 0.0f && p_rate < 100.0f))
        return nullptr;
    return adopt(ObjectType::Tax,
                 std::make_unique<Tax>(m_container->getNextObjectId(ObjectType::Tax), p_name,
                                       p_rate, p_defaultSelected, this, p_infos));
}

bool Campaign::removeTax(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Tax, p_id, p_type, [](const CampaignObject *tax) {
        return static_cast<const Tax *>(tax)->getNumberOfObjects() != 0;
    });
}

Customer *Campaign::addCustomer(const QString &p_name, const QString &p_firstName,
                                unsigned int p_idCategory, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty()
        || !getCustomerCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::Customer,
                 std::make_unique<Customer>(m_container->getNextObjectId(ObjectType::Customer),
                                            p_name, p_firstName, p_idCategory, this, p_infos));
}

bool Campaign::removeCustomer(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Customer, p_id, p_type, [](const CampaignObject *object) {
        const auto *customer = static_cast<const Customer *>(object);
        return customer->getNumberOfOrders() != 0 || customer->getNumberOfDonations() != 0
            || customer->getNumberOfPayments() != 0;
    });
}

Vendor *Campaign::addVendor(const QString &p_name, const QString &p_firstName,
                            unsigned int p_idCategory, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty()
        || !getVendorCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::Vendor,
                 std::make_unique<Vendor>(m_container->getNextObjectId(ObjectType::Vendor),
                                          p_name, p_firstName, p_idCategory, this, p_infos));
}

VendorCat *Campaign::addVendorCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::VendorCat,
                 std::make_unique<VendorCat>(m_container->getNextObjectId(ObjectType::VendorCat),
                                             p_name, this, p_infos));
}

bool Campaign::removeVendor(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Vendor, p_id, p_type, [](const CampaignObject *vendor) {
        return static_cast<const Vendor *>(vendor)->getNumberOfOrders() != 0;
    });
}

template <class AnyOrder> AnyOrder *Campaign::addOrderOf(ObjectType p_type, const QString &p_infos)
{
    const CampaignObject *customer = getObject(ObjectType::Customer, 0, TypeID::ByPosition);
    const CampaignObject *vendor = getObject(ObjectType::Vendor, 0, TypeID::ByPosition);
    if (!m_container || !customer || !vendor)
        return nullptr;
    auto order = std::make_unique<AnyOrder>(m_container->getNextObjectId(p_type), this, p_infos);
    order->setVendor(vendor->getId());
    order->setCustomer(customer->getId());
    return adopt(p_type, std::move(order));
}

Order *Campaign::addOrder(const QString &p_infos)
{
    return addOrderOf<Order>(ObjectType::Order, p_infos);
}

bool Campaign::removeOrder(unsigned int p_id, TypeID p_type)
{
    const Order *order = getOrder(p_id, p_type);
    if (!order)
        return false;
    // Read before the order is deleted: its people's totals leave it out afterwards.
    const quint32 vendorId = order->getVendorId();
    const quint32 customerId = order->getCustomerId();
    if (!removeObject(ObjectType::Order, p_id, p_type, nullptr))
        return false;
    forgetVendorFigures(vendorId);
    forgetCustomerFigures(customerId);
    moneyObjectRemoved(ObjectType::Order);
    return true;
}

PLU *Campaign::addPLU(const QString &p_name, unsigned int p_idCategory, Amount p_priceSold,
                      const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || !getPLUCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::PLU,
                 std::make_unique<PLU>(m_container->getNextObjectId(ObjectType::PLU), p_name,
                                       p_idCategory, p_priceSold, this, p_infos));
}

bool Campaign::removePLU(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::PLU, p_id, p_type, [](const CampaignObject *object) {
        const auto *plu = static_cast<const PLU *>(object);
        const Campaign *campaign = plu->getCampaign();
        if (!campaign)
            return false;
        if (campaign->isNamedByRecordedLines(ObjectType::PLU, plu->getId()))
            return true;
        for (unsigned int i = 0; i < campaign->getNumberOfDiscounts(); ++i) {
            if (campaign->getDiscount(i)->isPLUUsed(plu))
                return true;
        }
        return false;
    });
}

Order2 *Campaign::addOrder2(const QString &p_infos)
{
    return addOrderOf<Order2>(ObjectType::Order2, p_infos);
}

bool Campaign::removeOrder2(unsigned int p_id, TypeID p_type)
{
    if (!removeObject(ObjectType::Order2, p_id, p_type, nullptr))
        return false;
    Q_EMIT objectRemoved(ObjectType::Order2);
    return true;
}

Discount *Campaign::addDiscount(const QString &p_name, DiscountApplicationType p_type,
                                const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::Discount,
                 std::make_unique<Discount>(m_container->getNextObjectId(ObjectType::Discount),
                                            p_name, p_type, this, p_infos));
}

bool Campaign::removeDiscount(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Discount, p_id, p_type, [](const CampaignObject *object) {
        const auto *discount = static_cast<const Discount *>(object);
        const Campaign *campaign = discount->getCampaign();
        return discount->getNumberOfUsages() != 0
            || (campaign && campaign->isNamedByRecordedLines(ObjectType::Discount, discount->getId()));
    });
}


bool Campaign::checkPermissions(TypeUser p_requiredLevel, PermissionType p_requiredPermission) const
{
    // A logged-in vendor holds none of the users' permissions.
    if (m_currentVendorId != -1)
        return false;
    if (m_currentUserId == -1)
        return getNumberOfUsers() == 0;
    const User *user = getCurrentUser();
    if (!user)
        return false;
    switch (user->getType()) {
    case TypeUser::Admin:
        return true;
    case TypeUser::User:
        return p_requiredLevel != TypeUser::Admin
            && user->getPermissions()->getPermission(p_requiredPermission);
    case TypeUser::Visitor:
        return p_requiredLevel == TypeUser::Visitor;
    }
    return false;
}

bool Campaign::loginUser(User *p_user, const QString &p_password)
{
    if (!p_user || !m_container || !passwordMatches(p_password, p_user->getLoginInfos()->getPassword()))
        return false;
    m_currentUserId = qint32(p_user->getId());
    m_currentVendorId = -1;
    const QLocale locale;
    m_container->addLoginLog(QCoreApplication::translate("QObject", "%1 %2 has logged in the campaign on %3 at %4")
                                 .arg(getLiteralUserType(p_user->getType()),
                                      p_user->getLoginInfos()->getLogin(),
                                      locale.toString(QDate::currentDate(), QLocale::LongFormat),
                                      locale.toString(QTime::currentTime(), QLocale::LongFormat)));
    return true;
}

bool Campaign::loginUser(uint p_idUser, const QString &p_password, TypeID p_type)
{
    return loginUser(getUser(p_idUser, p_type), p_password);
}

bool Campaign::loginVendor(Vendor *p_vendor, const QString &p_password)
{
    if (!p_vendor || !m_container || !allowVendorLogin() || !p_vendor->isActive()
        || !passwordMatches(p_password, p_vendor->getLoginInfos()->getPassword()))
        return false;
    m_currentVendorId = qint32(p_vendor->getId());
    m_currentUserId = -1;
    const QLocale locale;
    m_container->addLoginLog(QCoreApplication::translate("QObject", "Vendor %1 has logged in the campaign on %2 at %3")
                                 .arg(p_vendor->getLoginInfos()->getLogin(),
                                      locale.toString(QDate::currentDate(), QLocale::LongFormat),
                                      locale.toString(QTime::currentTime(), QLocale::LongFormat)));
    return true;
}

bool Campaign::loginVendor(uint p_idVendor, const QString &p_password, TypeID p_type)
{
    return loginVendor(getVendor(p_idVendor, p_type), p_password);
}

QString Campaign::getCampaignName() const { return m_container ? m_container->getCampaignName() : QString(); }
QString Campaign::getReportStyle() const { return m_container ? m_container->getReportStyle() : QString(); }
void Campaign::setReportStyle(const QString &p_style) { if (m_container) m_container->setReportStyle(p_style); }
const Organization *Campaign::getOrganization() const { return m_container ? m_container->getOrganization() : nullptr; }
void Campaign::setOrganization(const Organization *p_organization) { if (m_container && p_organization) m_container->setOrganization(p_organization); }
const CustomIDs *Campaign::getCustomIDs() const { return m_container ? m_container->getCustomIDs() : nullptr; }
void Campaign::setCustomIDs(const CustomIDs *p_customIDs) { if (m_container && p_customIDs) m_container->setCustomIDs(p_customIDs); }
const Permissions *Campaign::getPermissions() const { return m_container ? m_container->getPermissions() : nullptr; }
void Campaign::setPermissions(const Permissions *p_permissions) { if (m_container && p_permissions) m_container->setPermissions(p_permissions); }
const Currency *Campaign::getCurrency() const { return m_container ? m_container->getCurrency() : nullptr; }
void Campaign::setCurrency(const Currency *p_currency) { if (m_container && p_currency) m_container->setCurrency(p_currency); }
quint32 Campaign::getStartID(ObjectType p_type) const { return m_container ? m_container->getStartID(p_type) : 0; }
void Campaign::setStartID(quint32 p_value, ObjectType p_type) { if (m_container) m_container->setStartID(p_value, p_type); }
bool Campaign::isPXNEnabled() const { return m_container && m_container->isPXNEnabled(); }
bool Campaign::allowVendorLogin() const { return m_container && m_container->allowVendorLogin(); }
void Campaign::setAllowVendorLogin(bool p_value) { if (m_container) m_container->setAllowVendorLogin(p_value); }
bool Campaign::allowModifIfDelivered() const { return m_container && m_container->allowModifIfDelivered(); }
void Campaign::setAllowModifIfDelivered(bool p_value) { if (m_container) m_container->setAllowModifIfDelivered(p_value); }
bool Campaign::allowNameModification() const { return m_container && m_container->allowNameModification(); }
void Campaign::setAllowNameModification(bool p_value) { if (m_container) m_container->setAllowNameModification(p_value); }
bool Campaign::allowIDModification() const { return m_container && m_container->allowIDModification(); }
void Campaign::setAllowIDModification(bool p_value) { if (m_container) m_container->setAllowIDModification(p_value); }
bool Campaign::allowSellingProducts() const { return m_container && m_container->allowSellingProducts(); }
void Campaign::setAllowSellingProducts(bool p_value) { if (m_container) m_container->setAllowSellingProducts(p_value); }
QStringList Campaign::getLoginLogs() const { return m_container ? m_container->getLoginLogs() : QStringList(); }
QDate Campaign::getCreationDate() const { return m_container ? m_container->getCreationDate() : QDate(); }

const BarcodeTypes *Campaign::getCodeTypes() const { return m_container ? m_container->getBarcodeTypes() : nullptr; }
const POSLayout *Campaign::getPOSLayout() const { return m_container ? m_container->getPOSLayout() : nullptr; }
void Campaign::setPOSLayout(const POSLayout *p_layout) { if (m_container) m_container->setPOSLayout(p_layout); }

bool Campaign::setCodeType(CodeType p_codetype, ObjectType p_objectType)
{
    const int slot = objectTypeToInt(p_objectType);
    if (!m_container || slot < 0 || slot >= NumberOfObjectTypes
        || getNumberOfObjects(p_objectType) != 0)
        return false;
    BarcodeTypes types = *m_container->getBarcodeTypes();
    types.setCodeType(p_codetype, p_objectType);
    m_container->setBarcodeTypes(&types);
    return true;
}

bool Campaign::setPXNState(bool p_state)
{
    if (m_storageFormat != StorageFormat::MySQLDatabase || !m_container)
        return false;
    m_container->setPXNState(p_state);
    if (p_state && !m_webInterface && m_database)
        m_webInterface = std::make_unique<WebInterface>(m_database.get(), this);
    return true;
}

void Campaign::initSignals() const
{
    if (!m_container || m_relaysConnected)
        return;
    auto *self = const_cast<Campaign *>(this);
    AbstractDataContainer *container = m_container.get();
    connect(container, &AbstractDataContainer::objectModified, self, &Campaign::objectModified);
    connect(container, &AbstractDataContainer::objectAdded, self, &Campaign::objectAdded);
    connect(container, &AbstractDataContainer::objectRemoved, self, &Campaign::objectRemoved);
    connect(container, &AbstractDataContainer::currencyChanged, self, &Campaign::currencyChanged);
    connect(container, &AbstractDataContainer::customIDsChanged, self, &Campaign::customIDsChanged);
    m_relaysConnected = true;
}

void Campaign::stopSignals()
{
    if (!m_container)
        return;
    AbstractDataContainer *container = m_container.get();
    disconnect(container, &AbstractDataContainer::objectModified, this, &Campaign::objectModified);
    disconnect(container, &AbstractDataContainer::objectAdded, this, &Campaign::objectAdded);
    disconnect(container, &AbstractDataContainer::objectRemoved, this, &Campaign::objectRemoved);
    disconnect(container, &AbstractDataContainer::currencyChanged, this, &Campaign::currencyChanged);
    disconnect(container, &AbstractDataContainer::customIDsChanged, this, &Campaign::customIDsChanged);
    m_relaysConnected = false;
}

void Campaign::startSignals()
{
    initSignals();
}

void Campaign::sendSignal_objectModified(ObjectType p_type) { Q_EMIT objectModified(p_type); }
void Campaign::sendSignal_objectAdded(ObjectType p_type) { Q_EMIT objectAdded(p_type); }
void Campaign::sendSignal_objectRemoved(ObjectType p_type) { Q_EMIT objectRemoved(p_type); }
void Campaign::sendSignal_currencyChanged() { Q_EMIT currencyChanged(); }
void Campaign::sendSignal_customIDsChanged() { Q_EMIT customIDsChanged(); }

void Campaign::objectIsModified(ObjectType p_type, quint32 p_objectRealID)
{
    if (FileDataContainer *file = fileContainer())
        file->setModified(true);
    if (m_storageFormat == StorageFormat::Network && m_container) {
        if (const CampaignObject *object = m_container->findObjectById(p_type, p_objectRealID))
            static_cast<NetworkDataContainer *>(m_container.get())->notifyServer_ObjectModified(p_type, object);
    }
    Q_EMIT objectModified(p_type);
}

// Adding and removing, continued

Customer *Campaign::addCustomer(const QString &p_name, const QString &p_firstName,
                                const CustomerCat *p_category, const QString &p_infos)
{
    return p_category ? addCustomer(p_name, p_firstName, p_category->getId(), p_infos) : nullptr;
}

Vendor *Campaign::addVendor(const QString &p_name, const QString &p_firstName,
                            const VendorCat *p_category, const QString &p_infos)
{
    return p_category ? addVendor(p_name, p_firstName, p_category->getId(), p_infos) : nullptr;
}

Product *Campaign::addProduct(const QString &p_name, const ProductCat *p_category,
                              const Supplier *p_supplier, Amount p_basePrice, Amount p_priceSold,
                              const QString &p_infos)
{
    if (!p_category || !p_supplier)
        return nullptr;
    return addProduct(p_name, p_category->getId(), p_supplier->getId(), p_basePrice, p_priceSold,
                      p_infos);
}

CustomerCat *Campaign::addCustomerCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::CustomerCat,
                 std::make_unique<CustomerCat>(m_container->getNextObjectId(ObjectType::CustomerCat),
                                               p_name, this, p_infos));
}

bool Campaign::removeCustomerCat(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::CustomerCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const CustomerCat *>(category)->getNumberOfCustomers() != 0;
    });
}

bool Campaign::removeVendorCat(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::VendorCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const VendorCat *>(category)->getNumberOfVendors() != 0;
    });
}

ProductCat *Campaign::addProductCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::ProductCat,
                 std::make_unique<ProductCat>(m_container->getNextObjectId(ObjectType::ProductCat),
                                              p_name, this, p_infos));
}

bool Campaign::removeProductCat(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::ProductCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const ProductCat *>(category)->getNumberOfProducts() != 0;
    });
}

PLU *Campaign::addPLU(const QString &p_name, const PLUCat *p_category, Amount p_priceSold,
                      const QString &p_infos)
{
    return p_category ? addPLU(p_name, p_category->getId(), p_priceSold, p_infos) : nullptr;
}

PLUCat *Campaign::addPLUCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::PLUCat,
                 std::make_unique<PLUCat>(m_container->getNextObjectId(ObjectType::PLUCat), p_name,
                                          this, p_infos));
}

bool Campaign::removePLUCat(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::PLUCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const PLUCat *>(category)->getNumberOfPLUs() != 0;
    });
}

Payment *Campaign::addPayment(uint p_idCustomer, uint p_idModePayment, Amount p_amount,
                              QDate p_date, const QString &p_infos)
{
    if (!m_container || !(p_amount > Amount()) || !p_date.isValid())
        return nullptr;
    return adopt(ObjectType::Payment,
                 std::make_unique<Payment>(m_container->getNextObjectId(ObjectType::Payment),
                                           p_idCustomer, p_idModePayment, p_amount, this, p_date,
                                           p_infos));
}

Payment *Campaign::addPayment(const Customer *p_customer, const PaymentMode *p_modePayment,
                              Amount p_amount, QDate p_date, const QString &p_infos)
{
    if (!p_customer || !p_modePayment)
        return nullptr;
    return addPayment(p_customer->getId(), p_modePayment->getId(), p_amount, p_date, p_infos);
}

bool Campaign::removePayment(unsigned int p_id, TypeID p_type)
{
    const Payment *payment = getPayment(p_id, p_type);
    if (!payment)
        return false;
    const quint32 customerId = payment->getCustomerId();
    if (!removeObject(ObjectType::Payment, p_id, p_type, nullptr))
        return false;
    forgetCustomerFigures(customerId);
    moneyObjectRemoved(ObjectType::Payment);
    return true;
}

PaymentMode *Campaign::addPaymentMode(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::PaymentMode,
                 std::make_unique<PaymentMode>(m_container->getNextObjectId(ObjectType::PaymentMode),
                                               p_name, this, p_infos));
}

bool Campaign::removePaymentMode(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::PaymentMode, p_id, p_type, [](const CampaignObject *mode) {
        return static_cast<const PaymentMode *>(mode)->getNumberOfTransactions() != 0;
    });
}

Supplier *Campaign::addSupplier(const QString &p_name, const Location &p_location,
                                const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::Supplier,
                 std::make_unique<Supplier>(m_container->getNextObjectId(ObjectType::Supplier),
                                            p_name, p_location, this, p_infos));
}

bool Campaign::removeSupplier(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Supplier, p_id, p_type, [](const CampaignObject *supplier) {
        return static_cast<const Supplier *>(supplier)->getNumberOfProducts() != 0;
    });
}

Delivery *Campaign::addDelivery(const Supplier *p_supplier, const QString &p_infos)
{
    if (!m_container || !p_supplier)
        return nullptr;
    return adopt(ObjectType::Delivery,
                 std::make_unique<Delivery>(m_container->getNextObjectId(ObjectType::Delivery),
                                            p_supplier, this, p_infos));
}

Delivery *Campaign::addDelivery(uint p_idSupplier, const QString &p_infos)
{
    return addDelivery(getSupplier(p_idSupplier, TypeID::ById), p_infos);
}

bool Campaign::removeDelivery(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::Delivery, p_id, p_type);
}

Delivery2 *Campaign::addDelivery2(const Supplier *p_supplier, const QString &p_infos)
{
    if (!m_container || !p_supplier)
        return nullptr;
    return adopt(ObjectType::Delivery2,
                 std::make_unique<Delivery2>(m_container->getNextObjectId(ObjectType::Delivery2),
                                             p_supplier, this, p_infos));
}

Delivery2 *Campaign::addDelivery2(uint p_idSupplier, const QString &p_infos)
{
    return addDelivery2(getSupplier(p_idSupplier, TypeID::ById), p_infos);
}

bool Campaign::removeDelivery2(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::Delivery2, p_id, p_type);
}

StockAdjustment *Campaign::addStockAdjustment(const Product *p_product, Quantity p_quantity,
                                              QDate p_date, const QString &p_infos)
{
    if (!m_container || !p_product || p_quantity == Quantity(0) || !p_date.isValid())
        return nullptr;
    return adopt(ObjectType::StockAdjustment,
                 std::make_unique<StockAdjustment>(
                     m_container->getNextObjectId(ObjectType::StockAdjustment), p_product,
                     p_quantity, this, p_date, p_infos));
}

StockAdjustment *Campaign::addStockAdjustment(uint p_idProduct, Quantity p_quantity, QDate p_date,
                                              const QString &p_infos)
{
    return addStockAdjustment(getProduct(p_idProduct, TypeID::ById), p_quantity, p_date, p_infos);
}

bool Campaign::removeStockAdjustment(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::StockAdjustment, p_id, p_type);
}

CashAdjustment *Campaign::addCashAdjustment(Amount p_amount, const PaymentMode *p_paymentMode,
                                            QDate p_date, const QString &p_infos)
{
    if (!m_container || p_amount == Amount() || !p_paymentMode || !p_date.isValid())
        return nullptr;
    return adopt(ObjectType::CashAdjustment,
                 std::make_unique<CashAdjustment>(
                     m_container->getNextObjectId(ObjectType::CashAdjustment), p_amount,
                     p_paymentMode, this, p_date, p_infos));
}

bool Campaign::removeCashAdjustment(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::CashAdjustment, p_id, p_type);
}

Service *Campaign::addService(const QString &p_name, Amount p_costs, Amount p_priceSold,
                              const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_costs < Amount() || p_priceSold < Amount())
        return nullptr;
    return adopt(ObjectType::Service,
                 std::make_unique<Service>(m_container->getNextObjectId(ObjectType::Service),
                                           p_name, p_costs, p_priceSold, this, p_infos));
}

bool Campaign::removeService(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Service, p_id, p_type, [](const CampaignObject *service) {
        return static_cast<const Service *>(service)->getTimesSold(QDate(), QDate::currentDate()) != 0;
    });
}

Donation *Campaign::addDonation(Amount p_amount, const Customer *p_customer,
                                const PaymentMode *p_paymentMode, const QString &p_infos)
{
    if (!m_container || !(p_amount > Amount()) || !p_customer || !p_paymentMode)
        return nullptr;
    return adopt(ObjectType::Donation,
                 std::make_unique<Donation>(m_container->getNextObjectId(ObjectType::Donation),
                                            p_amount, p_customer, p_paymentMode, this, p_infos));
}

Donation *Campaign::addDonation(Amount p_amount, const Donator *p_donator,
                                const PaymentMode *p_paymentMode, const QString &p_infos)
{
    if (!m_container || !(p_amount > Amount()) || !p_donator || !p_paymentMode)
        return nullptr;
    return adopt(ObjectType::Donation,
                 std::make_unique<Donation>(m_container->getNextObjectId(ObjectType::Donation),
                                            p_amount, p_donator, p_paymentMode, this, p_infos));
}

bool Campaign::removeDonation(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::Donation, p_id, p_type);
}

Donator *Campaign::addDonator(const QString &p_name, const QString &p_firstName,
                              const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty())
        return nullptr;
    return adopt(ObjectType::Donator,
                 std::make_unique<Donator>(m_container->getNextObjectId(ObjectType::Donator),
                                           p_name, p_firstName, this, p_infos));
}

bool Campaign::removeDonator(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Donator, p_id, p_type, [](const CampaignObject *donator) {
        return static_cast<const Donator *>(donator)->getNumberOfDonations() != 0;
    });
}

Expense *Campaign::addExpense(Amount p_amount, const PaymentMode *p_paymentMode, QDate p_date,
                              const QString &p_infos)
{
    if (!m_container || !(p_amount > Amount()) || !p_paymentMode || !p_date.isValid())
        return nullptr;
    return adopt(ObjectType::Expense,
                 std::make_unique<Expense>(m_container->getNextObjectId(ObjectType::Expense),
                                           p_amount, p_paymentMode, this, p_date, p_infos));
}

bool Campaign::removeExpense(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::Expense, p_id, p_type);
}

bool Campaign::removeMoneyObject(ObjectType p_type, unsigned int p_number, TypeID p_how)
{
    if (!removeObject(p_type, p_number, p_how, nullptr))
        return false;
    moneyObjectRemoved(p_type);
    return true;
}

void Campaign::moneyObjectRemoved(ObjectType p_type)
{
    recalculateAmounts();
    // Sent past stopped relays, once the totals are up to date.
    Q_EMIT objectRemoved(p_type);
}

// Money totals

namespace {

// Sums value(object) over the objects of the type that admit(object) lets through, in
// list order.
template <class T, class Value, class Admit>
Amount sumObjects(const Campaign &p_campaign, ObjectType p_type, Value p_value, Admit p_admit)
{
    Amount total;
    const unsigned int count = p_campaign.getNumberOfObjects(p_type);
    for (unsigned int i = 0; i < count; ++i) {
        const T &object = *static_cast<const T *>(p_campaign.getObject(p_type, i, TypeID::ByPosition));
        if (p_admit(object))
            total += p_value(object);
    }
    return total;
}

// The sum of a dated kind of object within the window.
template <class T, class Value>
Amount sumDated(const Campaign &p_campaign, ObjectType p_type, const QDate &p_from,
                const QDate &p_to, Value p_value)
{
    return sumObjects<T>(p_campaign, p_type, p_value, [&](const T &p_object) {
        return isWithinDates(p_object.getDate(), p_from, p_to);
    });
}

bool isWholeCampaign(const QDate &p_from, const QDate &p_to, bool p_forceRecalculate)
{
    return !p_forceRecalculate && !p_from.isValid() && !p_to.isValid();
}

// Numerator over denominator in percent; 0 when the denominator is 0.
float percentOf(const Amount &p_numerator, const Amount &p_denominator)
{
    const float denominator = p_denominator.toFloat();
    if (denominator == 0.0f)
        return 0.0f;
    return float(p_numerator.toFloat() / denominator * 100.0);
}

} // namespace

Amount Campaign::getTotalGrossSales(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.grossSales;
    return sumDated<Order>(*this, ObjectType::Order, p_from, p_to,
                           [](const Order &p_order) { return p_order.getAmountWithTaxes(); });
}

Amount Campaign::getTotalSalesTax(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.salesTax;
    return sumDated<Order>(*this, ObjectType::Order, p_from, p_to,
                           [](const Order &p_order) { return p_order.getTotalTaxes(); });
}

Amount Campaign::getTotalDonations(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.donations;
    return sumDated<Donation>(*this, ObjectType::Donation, p_from, p_to,
                              [](const Donation &p_donation) { return p_donation.getAmount(); });
}

Amount Campaign::getTotalAmountPaid(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.amountPaid;
    return sumDated<Payment>(*this, ObjectType::Payment, p_from, p_to,
                             [](const Payment &p_payment) { return p_payment.getAmount(); });
}

Amount Campaign::getTotalCashAdjustments(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.cashAdjustments;
    return sumDated<CashAdjustment>(*this, ObjectType::CashAdjustment, p_from, p_to,
                                    [](const CashAdjustment &p_adjustment) { return p_adjustment.getAmount(); });
}

Amount Campaign::getTotalDeliveryCosts(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.deliveryCosts;
    return sumObjects<Delivery>(
        *this, ObjectType::Delivery, [](const Delivery &p_delivery) { return p_delivery.getAmount(); },
        [&](const Delivery &p_delivery) {
            return p_delivery.isPaid() && isWithinDates(p_delivery.getDate(), p_from, p_to);
        });
}

Amount Campaign::getTotalServicesCosts(QDate p_from, QDate p_to, bool p_forceRecalculate) const
{
    if (isWholeCampaign(p_from, p_to, p_forceRecalculate))
        return m_totals.servicesCosts;
    return sumObjects<Service>(
        *this, ObjectType::Service,
        [&](const Service &p_service) { return p_service.getTotalCosts(p_from, p_to); },
        [](const Service &) { return true; });
}

Amount Campaign::getActualStockValue(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return m_totals.actualStockValue;
    return stockTotals().actualValue;
}

Amount Campaign::getExpectedStockValue(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return m_totals.expectedStockValue;
    return stockTotals().expectedValue;
}

Amount Campaign::getTotalExpectedDeliveryCosts(bool p_forceRecalculate) const
{
    if (!p_forceRecalculate)
        return m_totals.expectedDeliveryCosts;
    return expectedDeliveryCostsOf(stockTotals());
}

Amount Campaign::getTotalAmountDue(QDate p_from, QDate p_to) const
{
    return getTotalGrossSales(p_from, p_to) - getTotalAmountPaid(p_from, p_to);
}

float Campaign::getPercentagePaid(QDate p_from, QDate p_to) const
{
    return percentOf(getTotalAmountPaid(p_from, p_to), getTotalGrossSales(p_from, p_to));
}

Amount Campaign::getTotalRevenue(QDate p_from, QDate p_to) const
{
    const Amount due = getTotalAmountDue(p_from, p_to);
    const Amount tax = getTotalSalesTax(p_from, p_to);
    const Amount donations = getTotalDonations(p_from, p_to);
    const Amount gross = getTotalGrossSales(p_from, p_to);
    return (gross + donations) - (tax + due);
}

Amount Campaign::getCostOfGoodsSold(QDate p_from, QDate p_to) const
{
    return getTotalDeliveryCosts(p_from, p_to) + getTotalServicesCosts(p_from, p_to);
}

Amount Campaign::getGrossProfit(QDate p_from, QDate p_to) const
{
    return getTotalRevenue(p_from, p_to) - getCostOfGoodsSold(p_from, p_to);
}

float Campaign::getGrossMargin(QDate p_from, QDate p_to) const
{
    return percentOf(getGrossProfit(p_from, p_to), getTotalRevenue(p_from, p_to));
}

Amount Campaign::getTotalOperatingExpenses(QDate p_from, QDate p_to) const
{
    return ((getExpensesOfType(ExpenseType::SellingGeneralAdministrative, p_from, p_to)
             + getExpensesOfType(ExpenseType::ResearchDevelopment, p_from, p_to))
            + getExpensesOfType(ExpenseType::Extraordinary, p_from, p_to))
        + getExpensesOfType(ExpenseType::Other, p_from, p_to);
}

Amount Campaign::getOperatingIncome(QDate p_from, QDate p_to) const
{
    return (getGrossProfit(p_from, p_to) + getTotalCashAdjustments(p_from, p_to))
        - getTotalOperatingExpenses(p_from, p_to);
}

float Campaign::getOperatingMargin(QDate p_from, QDate p_to) const
{
    return percentOf(getOperatingIncome(p_from, p_to), getTotalRevenue(p_from, p_to));
}

Amount Campaign::getTotalExpectedRevenue() const
{
    return (getTotalGrossSales() + getTotalDonations()) - getTotalSalesTax();
}

Amount Campaign::getExpectedCostOfGoodsSold() const
{
    return getTotalExpectedDeliveryCosts() + getTotalServicesCosts();
}

Amount Campaign::getExpectedGrossProfit() const
{
    return getTotalExpectedRevenue() - getExpectedCostOfGoodsSold();
}

float Campaign::getExpectedGrossMargin() const
{
    return percentOf(getExpectedGrossProfit(), getTotalExpectedRevenue());
}

Amount Campaign::getExpectedOperatingIncome() const
{
    return (getExpectedGrossProfit() + getTotalCashAdjustments()) - getTotalOperatingExpenses();
}

float Campaign::getExpectedOperatingMargin() const
{
    return percentOf(getExpectedOperatingIncome(), getTotalExpectedRevenue());
}

Campaign::StockTotals Campaign::stockTotals() const
{
    StockTotals totals;
    if (!m_container)
        return totals;
    // One walk of the orders, deliveries and adjustments serves every product.
    const Product::StockFlowsById flows = Product::stockFlowsOf(*this);
    for (unsigned int i = 0; i < getNumberOfProducts(); ++i) {
        const Product *product = getProduct(i);
        const Product::StockFlows &own = flows.value(product->getId());
        totals.actualValue += product->actualStockValueOf(own);
        totals.expectedValue += product->expectedStockValueOf(own);
        totals.expectedRequiredValue += product->expectedRequiredStockValueOf(own);
    }
    return totals;
}

void Campaign::recalculateAmounts()
{
    m_totals.cashAdjustments = getTotalCashAdjustments(QDate(), QDate(), true);
    m_totals.vendorPay = getTotalVendorPay(true);
    for (size_t type = 0; type < m_totals.expenses.size(); ++type)
        m_totals.expenses[type] = getExpensesOfType(ExpenseType(type), QDate(), QDate(), true);
    const StockTotals stock = stockTotals();
    m_totals.expectedDeliveryCosts = expectedDeliveryCostsOf(stock);
    m_totals.deliveryCosts = getTotalDeliveryCosts(QDate(), QDate(), true);
    m_totals.servicesCosts = getTotalServicesCosts(QDate(), QDate(), true);
    m_totals.grossSales = getTotalGrossSales(QDate(), QDate(), true);
    m_totals.donations = getTotalDonations(QDate(), QDate(), true);
    m_totals.salesTax = getTotalSalesTax(QDate(), QDate(), true);
    m_totals.amountPaid = getTotalAmountPaid(QDate(), QDate(), true);
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

void Campaign::recalculateOrderAmounts()
{
    m_totals.vendorPay = getTotalVendorPay(true);
    m_totals.servicesCosts = getTotalServicesCosts(QDate(), QDate(), true);
    m_totals.grossSales = getTotalGrossSales(QDate(), QDate(), true);
    m_totals.salesTax = getTotalSalesTax(QDate(), QDate(), true);
    const StockTotals stock = stockTotals();
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

void Campaign::recalculateDeliveryAmounts()
{
    const StockTotals stock = stockTotals();
    m_totals.expectedDeliveryCosts = expectedDeliveryCostsOf(stock);
    m_totals.deliveryCosts = getTotalDeliveryCosts(QDate(), QDate(), true);
    m_totals.actualStockValue = stock.actualValue;
    m_totals.expectedStockValue = stock.expectedValue;
}

void Campaign::recalculatePaymentsAmounts()
{
    m_totals.amountPaid = getTotalAmountPaid(QDate(), QDate(), true);
}

Amount Campaign::expectedDeliveryCostsOf(const StockTotals &p_stock) const
{
    return sumObjects<Delivery>(
               *this, ObjectType::Delivery,
               [](const Delivery &p_delivery) { return p_delivery.getAmount(); },
               [](const Delivery &) { return true; })
        + p_stock.expectedRequiredValue;
}

CampaignStats *Campaign::getStats() const
{
    return m_stats.get();
}

// Copying and closing a period

namespace {

// The master data a copy without operations holds, in the order it is copied.
constexpr ObjectType masterDataTypes[] = {
    ObjectType::Customer,    ObjectType::Vendor,   ObjectType::Product, ObjectType::CustomerCat,
    ObjectType::VendorCat,   ObjectType::ProductCat, ObjectType::PaymentMode, ObjectType::Supplier,
    ObjectType::Tax,         ObjectType::User,     ObjectType::PLU,     ObjectType::PLUCat,
    ObjectType::Unit,        ObjectType::Discount, ObjectType::Service, ObjectType::Donator};

} // namespace

FileErrorCode Campaign::copyCampaignWithoutOperations(const QString &p_newCampaignName,
                                                      const QString &p_pathNewCampaign) const
{
    const std::unique_ptr<Campaign> copy(newCampaign_File(p_newCampaignName, p_pathNewCampaign));
    // The first save proves the path before anything is copied.
    if (!copy->saveData())
        return copy->getLastFileError();
    copyWithoutOperationsInto(*copy);
    copy->saveData();
    return copy->getLastFileError();
}

void Campaign::copyWithoutOperationsInto(Campaign &p_target) const
{
    if (!m_container || !p_target.m_container)
        return;
    p_target.setReportStyle(getReportStyle());
    p_target.setOrganization(getOrganization());
    p_target.setCustomIDs(getCustomIDs());
    p_target.setPermissions(getPermissions());
    p_target.m_container->setBarcodeTypes(m_container->getBarcodeTypes());
    p_target.setPOSLayout(getPOSLayout());
    p_target.setCurrency(getCurrency());
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        const ObjectType objectType = intToObjectType(unsigned(type));
        p_target.setStartID(getStartID(objectType), objectType);
    }
    p_target.setAllowVendorLogin(allowVendorLogin());
    p_target.setAllowModifIfDelivered(allowModifIfDelivered());
    p_target.setAllowIDModification(allowIDModification());
    p_target.setAllowNameModification(allowNameModification());
    for (const ObjectType type : masterDataTypes) {
        for (const CampaignObject *object : m_container->getObjectList(type)) {
            // The new campaign makes its own default units.
            if (type == ObjectType::Unit && object->getId() >= Unit::FirstDefaultUnitId)
                continue;
            std::unique_ptr<CampaignObject> copy = copyObject(*object, &p_target);
            if (copy && p_target.m_container->addObject(type, copy.get()))
                copy.release();
        }
    }
}

TimePeriod *Campaign::getPreviousPeriod(unsigned int p_id, TypeID p_type) const
{
    return typed<TimePeriod>(ObjectType::TimePeriod, p_id, p_type);
}

unsigned int Campaign::getNumberOfPreviousPeriods() const
{
    return getNumberOfObjects(ObjectType::TimePeriod);
}

QString Campaign::closingRefusal(const QDate &p_start, const QDate &p_end) const
{
    struct Check
    {
        ObjectType type;
        const char *outside;
        const char *notDelivered; // null: the type has no delivery status
    };
    static const Check checks[] = {
        {ObjectType::Order, QT_TRANSLATE_NOOP("Campaign", "The date of order # %1 is outside the period's' time range."),
         QT_TRANSLATE_NOOP("Campaign", "Order # %1 is not delivered.")},
        {ObjectType::Delivery, QT_TRANSLATE_NOOP("Campaign", "The date of delivery # %1 is outside the period's' time range."),
         QT_TRANSLATE_NOOP("Campaign", "Delivery # %1 is not delivered.")},
        {ObjectType::Payment, QT_TRANSLATE_NOOP("Campaign", "The date of payment # %1 is outside the period's' time range."), nullptr},
        {ObjectType::CashAdjustment, QT_TRANSLATE_NOOP("Campaign", "The date of cash adjustment # %1 is outside the period's' time range."), nullptr},
        {ObjectType::StockAdjustment, QT_TRANSLATE_NOOP("Campaign", "The date of stock adjustment # %1 is outside the period's' time range."), nullptr},
        {ObjectType::Expense, QT_TRANSLATE_NOOP("Campaign", "The date of expense # %1 is outside the period's' time range."), nullptr},
        {ObjectType::Donation, QT_TRANSLATE_NOOP("Campaign", "The date of donation # %1 is outside the period's' time range."), nullptr},
    };
    const auto message = [](const char *p_text, const CampaignObject *p_object) {
        return QCoreApplication::translate("Campaign", p_text).arg(p_object->getFormattedId());
    };
    for (const Check &check : checks) {
        for (unsigned int i = 0; i < getNumberOfObjects(check.type); ++i) {
            const CampaignObject *object = getObject(check.type, i, TypeID::ByPosition);
            QDate date;
            DeliveryStatus status = DeliveryStatus::Delivered;
            if (check.type == ObjectType::Order) {
                date = static_cast<const Order *>(object)->getDate();
                status = static_cast<const Order *>(object)->getStatus();
            } else if (check.type == ObjectType::Delivery) {
                date = static_cast<const Delivery *>(object)->getDate();
                status = static_cast<const Delivery *>(object)->getStatus();
            } else if (check.type == ObjectType::StockAdjustment) {
                date = static_cast<const StockAdjustment *>(object)->getDate();
            } else {
                date = static_cast<const MoneyMovement *>(object)->getDate();
            }
            if (!date.isValid() || date < p_start || date > p_end)
                return message(check.outside, object);
            if (check.notDelivered && status == DeliveryStatus::NonDelivered)
                return message(check.notDelivered, object);
        }
    }
    return QString();
}

bool Campaign::closeCurrentPeriod(const QString &p_nameOldPeriod, QString &p_errorMessage)
{
    p_errorMessage.clear();
    if (!m_container)
        return false;
    const unsigned int closed = getNumberOfPreviousPeriods();
    const QDate start = closed == 0 ? getCreationDate() : getPreviousPeriod(closed - 1)->getEndDate();
    const QDate end = QDate::currentDate();
    p_errorMessage = closingRefusal(start, end);
    if (!p_errorMessage.isEmpty())
        return false;

    auto period = std::make_unique<TimePeriod>(closed, p_nameOldPeriod, this, m_container.get(),
                                               start, end);
    if (!m_container->addObject(ObjectType::TimePeriod, period.get())) {
        // The operations go back where they were, in their order.
        AbstractDataContainer *inner = period->getCampaignForTimePeriod()->m_container.get();
        for (const ObjectType type : TimePeriod::OWNED_OBJECTS) {
            const QList<CampaignObject *> operations = inner->takeAllObjects(type);
            for (CampaignObject *operation : operations)
                operation->setCampaign(this);
            m_container->restoreObjects(type, operations);
        }
        p_errorMessage = getLastDBError();
        if (p_errorMessage.isEmpty())
            p_errorMessage = QCoreApplication::translate("Campaign", "The closed period could not be stored.");
        return false;
    }
    period.release();
    // The people's cached figures counted the operations that left.
    for (unsigned int i = 0; i < getNumberOfCustomers(); ++i)
        getCustomer(i)->markFiguresStale();
    for (unsigned int i = 0; i < getNumberOfVendors(); ++i)
        getVendor(i)->markFiguresStale();
    return true;
}

} // namespace KELVOR
