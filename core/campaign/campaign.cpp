/*
 * Opens, creates, saves and changes a campaign kept in a file, a local database, a MySQL database
 * or on a network server. A factory picks a constructor, which sets m_storageFormat, builds the
 * matching container in m_container and leaves a failure in m_lastFileError, so a campaign may
 * exist without a container. Later calls mostly go on to the container and answer neutrally when
 * there is none. The format must fit the container's class, because the casts to the concrete
 * containers rest on it alone. Changes come back as container signals, which initSignals() wires
 * to relay(); between stopSignals() and startSignals() those made elsewhere are held and told
 * afterwards.
 */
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
#include "campaign/operationfigures.h"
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

// A campaign is returned even when opening failed; the error code tells, not a null pointer. It
// has no QObject parent, so the caller has to delete it. The same holds for the other factories
// here.
Campaign *Campaign::openCampaign_File(const QString &p_path)
{
    return new Campaign(p_path);
}

Campaign *Campaign::newCampaign_File(const QString &p_name, const QString &p_path)
{
    // The file branch of this constructor returns before it reads the connection, the script path
    // or the result flag, hence the null and empty arguments.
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

// p_ok may be null. When given, it tells whether the database was created and its container
// opened.
Campaign *Campaign::newCampaign_LocalDB(const QString &p_name, const QString &p_scriptPath, bool *p_ok)
{
    return new Campaign(p_name, QString(), StorageFormat::LocalDatabase, nullptr, p_scriptPath, p_ok);
}

Campaign *Campaign::newCampaign_MySQLDB(const QString &p_name, const QString &p_linkPath,
                                        const DBInfos *p_connection, const QString &p_scriptPath,
                                        bool *p_ok)
{
    // p_linkPath may be empty, and then no link file is written. p_ok speaks of the database
    // alone: a link file that could not be written shows in m_lastFileError.
    return new Campaign(p_name, p_linkPath, StorageFormat::MySQLDatabase, p_connection, p_scriptPath, p_ok);
}

Campaign::Campaign(unsigned int p_number, QString p_name) : Campaign(StorageFormat::LocalDatabase)
{
    // The number alone finds the database, so a name that does not match makes no difference here.
    Q_UNUSED(p_name);
    const LocalDBManager *folder = LocalDBManager::getInstance();
    const DBInfos infos = folder->getDBInfosForDatabase(p_number);
    // Tested before connecting, as SQLite creates an empty database when asked to open a file that
    // does not exist. On this return m_container and m_database are both still null.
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

// Connects, loads the container, then wires the signals and sums the totals, in that order, since
// the later steps work on m_container. The database object is made first because the container and
// the web interface keep working through the raw pointer to it. A failed connection leaves
// m_container null.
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
        // A MySQL campaign whose web site is on opens with its web interface.
        if (m_storageFormat == StorageFormat::MySQLDatabase && m_container->isPXNEnabled())
            m_webInterface = std::make_unique<WebInterface>(m_database.get(), this);
    }
}

// Judges success by m_lastFileError, which the container receives by address, so that field must
// hold NoError before the call. The container is kept even when loading failed: a non-null
// m_container does not prove that the campaign opened.
bool Campaign::openDatabaseContainer()
{
    auto container = std::make_unique<DatabaseDataContainer>(m_database.get(), this, &m_lastFileError);
    // Connected before the move, while the pointer still has the concrete type that declares this
    // signal. Failures are passed on signal to signal, from here on and not for what happened
    // inside the container's constructor.
    connect(container.get(), &DatabaseDataContainer::databaseWriteFailed, this,
            &Campaign::databaseWriteFailed);
    m_container = std::move(container);
    return m_lastFileError == FileErrorCode::NoError;
}

// Null for a file or network campaign, and also for a database campaign whose container was not
// made. The static_cast checks nothing, so code that changes m_storageFormat must replace the
// container with it.
DatabaseDataContainer *Campaign::databaseContainer() const
{
    if (m_storageFormat != StorageFormat::LocalDatabase && m_storageFormat != StorageFormat::MySQLDatabase)
        return nullptr;
    return static_cast<DatabaseDataContainer *>(m_container.get());
}

// Creates an empty database and leaves m_database connected to it, ready for
// openDatabaseContainer(). The result is returned, not stored; the constructor puts it in
// m_lastFileError. A MySQL campaign without connection details ends as DatabaseNotAccessible.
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
        // The connection is closed first because Windows refuses to delete a file that is still
        // open.
        QFile::remove(infos.getDatabase());
    }
    return FileErrorCode::DatabaseWriteError;
}

// Gives a new campaign its name, today's date as creation date and a first ID for each kind of
// object. The relays are connected after that, so these settings are not announced as changes.
void Campaign::initNewCampaign(const QString &p_name)
{
    m_container->setCampaignName(p_name);
    m_container->setCreationDate(QDate::currentDate());
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        m_container->setStartID(100, intToObjectType(unsigned(type)));
    initSignals();
    recalculateAmounts();
}

// The common start of the other constructors: it sets the format and the statistics and opens
// nothing. Once it has finished, C++ counts the object as built, so an exception in a delegating
// constructor still runs the destructor, which copes with pointers that are null.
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
    // Kept in a local variable until the server has accepted the login. A failed connection then
    // destroys it on return and leaves m_container null.
    auto container = std::make_unique<NetworkDataContainer>(p_campaignName, p_host, p_port, this);
    if (!container->connectToServer(p_login, p_password)) {
        // The error must be copied now, because the container that knows it is gone after the
        // return. A code other than 0 is turned into the protocol's text; with code 0 the
        // container's own error text is used.
        const int code = container->lastCommunicationError();
        m_lastNetworkError = code != 0 ? SharingProtocol::errorText(VAQNetworkError(code))
                                       : container->lastErrorString();
        m_lastFileError = FileErrorCode::NetworkError;
        return;
    }
    // These three pass the state of the connection on to the campaign's own signals. They are
    // connected after the first login, whose outcome is reported through the error fields instead.
    connect(container.get(), &NetworkDataContainer::connectionLost, this, &Campaign::connectionLost);
    connect(container.get(), &NetworkDataContainer::connectionRestored, this, &Campaign::connectionRestored);
    connect(container.get(), &NetworkDataContainer::connectionRefused, this, &Campaign::connectionRefused);
    m_container = std::move(container);
    if (!p_login.isEmpty())
        takeServerLogin(p_login);
    initSignals();
    recalculateAmounts();
}

// Two sources: an open network campaign asks its container for the latest refusal, while one whose
// first connection failed has no container and gives the text saved by the constructor.
QString Campaign::getLastNetworkError() const
{
    if (m_storageFormat == StorageFormat::Network && m_container)
        return static_cast<const NetworkDataContainer *>(m_container.get())->lastRefusalText();
    return m_lastNetworkError;
}

// Without a password given, one found in a database link file is used.
Campaign::Campaign(const QString &p_path) : Campaign(p_path, QString()) {}

// The path may name a campaign file or a database link. It is read as a campaign file first, and
// BadFileFormat is the sign to try it as a link, which can turn this object into a MySQL campaign.
Campaign::Campaign(const QString &p_path, const QString &p_databasePassword)
    : Campaign(StorageFormat::LocalFile)
{
    m_container = std::make_unique<FileDataContainer>(p_path, this, &m_lastFileError);
    if (m_lastFileError == FileErrorCode::BadFileFormat)
        openDatabaseLink(p_path, p_databasePassword);
    if (m_lastFileError != FileErrorCode::NoError)
        return;
    // A campaign without a valid creation date takes that of its earliest operation. This needs
    // the loaded container and so comes after the error check.
    if (!m_container->getCreationDate().isValid())
        m_container->setCreationDate(earliestOperationDate());
    initSignals();
    // Opening walks no operation: the totals are summed when first asked for.
    leaveTotalsToFirstUse();
}

void Campaign::openDatabaseLink(const QString &p_path, const QString &p_password)
{
    DBInfos infos;
    // Not readable as a link either: m_lastFileError keeps the BadFileFormat of the first attempt,
    // and the constructor stops on it.
    if (FileAccess::loadDBFile(p_path, infos) != int(FileErrorCode::NoError))
        return;
    // Link files keep no password; one from an old file serves when none is given.
    if (!p_password.isEmpty())
        infos.setPassword(p_password);
    // The file container goes before the format changes, so that databaseContainer() cannot cast a
    // file container to the wrong class.
    m_container.reset();
    m_storageFormat = StorageFormat::MySQLDatabase;
    m_database = std::make_unique<CampaignDatabase>(infos, m_storageFormat);
    if (!m_database->createConnexion()) {
        m_lastFileError = FileErrorCode::DatabaseNotAccessible;
        return;
    }
    // Still BadFileFormat from the first attempt. It is cleared here because
    // openDatabaseContainer() reads this field to decide whether loading succeeded.
    m_lastFileError = FileErrorCode::NoError;
    // The link file stays the campaign's path: saving rewrites it.
    if (openDatabaseContainer())
        databaseContainer()->setPathDBFile(p_path);
}

// Starts from today, so a campaign without operations gives today and dates in the future are
// passed over. With an order of 3 March and a delivery of 1 March, both past, the result is 1
// March.
QDate Campaign::earliestOperationDate() const
{
    QDate earliest = QDate::currentDate();
    const auto consider = [&](const QDate &p_date) {
        // An invalid QDate compares as earlier than a valid one, so without the first test a
        // single undated operation would become the result.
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

// How many objects of this kind would be lost in a campaign file. It is 0 for a kind that files
// keep, for one that has no list, and for a campaign without a container.
unsigned int Campaign::getNumberLeftOutOfFile(ObjectType p_type) const
{
    if (!m_container || !AbstractDataContainer::hasList(p_type) || FileDataContainer::keeps(p_type))
        return 0;
    return m_container->getNumberOfObjects(p_type);
}

// Stops at the first kind with something left out. A campaign without a container passes, as its
// counts are all 0.
bool Campaign::fileKeepsEverything() const
{
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        if (getNumberLeftOutOfFile(intToObjectType(unsigned(type))) != 0)
            return false;
    }
    return true;
}

// An empty path saves the campaign where it lives, any other path writes a campaign file there.
// For a MySQL campaign, saving in place means rewriting its link file, since the data is already
// in the database. The outcome is stored in m_lastFileError and returned as true for NoError.
bool Campaign::saveData(const QString &p_pathBackup, LeftOut p_leftOut)
{
    FileDataContainer *file = fileContainer();
    // A file campaign adds nothing a campaign file cannot keep; a database may hold it.
    if (!file && !p_pathBackup.isEmpty() && p_leftOut == LeftOut::Refused && !fileKeepsEverything()) {
        // A file without part of the campaign is no success unless the user agreed to it.
        m_lastFileError = FileErrorCode::FileCannotKeepAll;
        return false;
    }
    // A file campaign goes to its own container in both cases, with or without a path, so the
    // branches below deal with databases and the network.
    if (file) {
        file->saveData(p_pathBackup, &m_lastFileError);
    } else if (p_pathBackup.isEmpty()
               && (m_storageFormat == StorageFormat::LocalDatabase
                   || m_storageFormat == StorageFormat::Network)) {
        // Every change reached the database or the server when it was made.
        m_lastFileError = FileErrorCode::NoError;
    } else if (!p_pathBackup.isEmpty()) {
        // Copies a database or network campaign into a file; what the file cannot keep was settled
        // by the check above.
        m_lastFileError = FileErrorCode(FileAccess::saveCampaign(p_pathBackup, m_container.get()));
    } else if (m_storageFormat == StorageFormat::MySQLDatabase) {
        m_lastFileError = FileErrorCode(
            FileAccess::saveDBFile(getPathCampaign(), m_container.get(), m_database.get()));
    } else {
        m_lastFileError = FileErrorCode::FileNotAccessible;
    }
    return m_lastFileError == FileErrorCode::NoError;
}

// Reads the campaign again as version 1 data. It applies to file campaigns whose first opening
// stopped at an error, which is why the signals are wired here; initSignals() does nothing if they
// already are.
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
        // Setting a line to the quantity it already has looks idle, but it is the call that makes
        // the line work out its amounts again.
        for (uint j = 0; j < order->getNumberOfItems(); ++j)
            order->itemAt(j)->setQuantity(order->itemAt(j)->getQuantity());
    }
    // The converted campaign goes on like any opened one.
    initSignals();
    return true;
}

// Creates a campaign. A file campaign needs just a container; a database campaign is first
// created, then opened through the same container code as an existing one, and then given its
// starting values.
Campaign::Campaign(const QString &p_name, const QString &p_path, StorageFormat p_format,
                   const DBInfos *p_connection, const QString &p_scriptPath, bool *p_ok)
    : Campaign(p_format)
{
    if (p_format == StorageFormat::LocalFile) {
        m_container = std::make_unique<FileDataContainer>(p_path, this);
        // The container is built without an error field here, so the code is set by hand.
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
    // m_lastFileError is NoError at this point, as openDatabaseContainer() requires.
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
        // Kept even when the write failed, so that saveData() without a path aims at the same link
        // file again.
        databaseContainer()->setPathDBFile(p_path);
        if (m_lastFileError != FileErrorCode::NoError)
            return;
    }
    initNewCampaign(p_name);
}

// The members are released by hand because their automatic destruction would follow the order of
// declaration in the header. Keep this order when adding a member that uses the container or the
// database.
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

// Null unless the data lives in a file. Callers use that as their test for a file campaign, as in
// isModified() and objectIsModified().
FileDataContainer *Campaign::fileContainer() const
{
    if (m_storageFormat != StorageFormat::LocalFile)
        return nullptr;
    return static_cast<FileDataContainer *>(m_container.get());
}

// Made at the first request, so that opening a campaign sets up no printer. The campaign keeps
// ownership, and the pointer ends with it.
QPrinter *Campaign::getPrinter() const
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    return m_printer.get();
}

// Empty for file and network campaigns, which have no m_database.
QString Campaign::getLastDBError() const
{
    return m_database ? m_database->getLastDBError() : QString();
}

// This query and those like it below can be asked of a campaign that failed to open: without a
// container they give 0, false or an empty value.
quint64 Campaign::getRefusedChanges() const
{
    return m_container ? m_container->getRefusedChanges() : 0;
}

QString Campaign::getLastRefusal() const
{
    return m_container ? m_container->getLastRefusal() : QString();
}

bool Campaign::lastRefusalWasConflict() const
{
    return m_container && m_container->lastRefusalWasConflict();
}

bool Campaign::lastRefusalWasStale() const
{
    return m_container && m_container->lastRefusalWasStale();
}

// Compares counts, not users: with 3 users here and 4 stored the answer is true, but one user
// added and another removed elsewhere goes unnoticed. A negative stored count gives false.
bool Campaign::gainedUsersElsewhere() const
{
    return m_container && m_container->countStoredUsers() > int(getNumberOfUsers());
}

// A second campaign on the same database, with a connection and container of its own. Null means
// that this campaign is not an open database campaign; otherwise the caller owns the result and
// must check its error code, since it is returned after a failure too.
Campaign *Campaign::openAgain() const
{
    const DatabaseDataContainer *database = databaseContainer();
    if (!database || !m_database)
        return nullptr;
    auto *again = new Campaign(m_storageFormat);
    const DBInfos &infos = *m_database->getDBInformations();
    // SQLite would make an empty file in the place of one that went.
    if (m_storageFormat == StorageFormat::LocalDatabase && !QFile::exists(infos.getDatabase())) {
        again->m_lastFileError = FileErrorCode::DatabaseDoesNotExist;
        return again;
    }
    again->openDatabase(infos);
    // The link file's path is not part of the connection details, so it is carried over here.
    // Without it the second campaign would not know which link file to rewrite on saving.
    if (again->m_lastFileError == FileErrorCode::NoError)
        again->databaseContainer()->setPathDBFile(database->getPathDBFile());
    return again;
}

quint64 Campaign::getRevision(ObjectType p_type, quint32 p_id) const
{
    return m_container ? m_container->getRevision(p_type, p_id) : 0;
}

void Campaign::setEditBase(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision)
{
    if (m_container)
        m_container->setEditBase(p_type, p_id, p_revision);
}

// True without a container: a failed opening is told by the error code, not as a lost connection.
bool Campaign::isConnected() const
{
    return !m_container || m_container->isConnected();
}

quint64 Campaign::getUnsentChanges() const
{
    return m_container ? m_container->getUnsentChanges() : 0;
}

bool Campaign::lastRefusalInDoubt() const
{
    return m_container && m_container->lastRefusalInDoubt();
}

quint64 Campaign::lastChangeInDoubt() const
{
    return m_container ? m_container->lastChangeInDoubt() : 0;
}

quint64 Campaign::getChangesInDoubt() const
{
    return m_container ? m_container->getChangesInDoubt() : 0;
}

// An empty result also stands for a campaign without a container.
std::optional<ChangeSettlement> Campaign::settlementOf(quint64 p_number) const
{
    return m_container ? m_container->settlementOf(p_number) : std::nullopt;
}

QList<ChangeSettlement> Campaign::recentSettlements() const
{
    return m_container ? m_container->recentSettlements() : QList<ChangeSettlement>();
}

const DBInfos *Campaign::getDBInformations() const
{
    return m_database ? m_database->getDBInformations() : nullptr;
}

// The campaign file, or the link file of a MySQL campaign. Local databases and network campaigns
// give an empty string, so an empty path does not mean that opening failed.
QString Campaign::getPathCampaign() const
{
    if (FileDataContainer *file = fileContainer())
        return file->getPathCampaign();
    if (m_storageFormat == StorageFormat::MySQLDatabase && m_container)
        return databaseContainer()->getPathDBFile();
    return QString();
}

// Unsaved changes exist for file campaigns alone. The other storages receive changes as they are
// made and answer false.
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

// Accepts 0 to p_total - 1: with a total of 3, the indexes 0 and 2 pass while -1 and 3 do not. A
// total of 0 accepts nothing.
bool Campaign::validInternalID(int p_id, int p_total)
{
    return p_id >= 0 && p_id < p_total;
}

// Makes the classes known to Qt's type system by name. QDataStream writes a QVariant of such a
// class with this name and looks it up when reading, so the registration must come before such
// data is read, and changing a string makes data stored under the old one unreadable. Calling it
// again does no harm.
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

// Lets each object check itself, kind by kind. Nothing is returned, so what a check finds has to
// come out of checkValidity() itself.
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

// Sets the pointer whatever the object held before, not just when it was null.
void Campaign::repairNullCampaignPointer(CampaignObject *p_object)
{
    if (p_object)
        p_object->setCampaign(this);
}

// From here on, getters give an empty value, 0, false or null when there is no container, so
// callers must test the pointers they get. Setters then do nothing.
QString Campaign::getCampaignName() const { return m_container ? m_container->getCampaignName() : QString(); }
QString Campaign::getReportStyle() const { return m_container ? m_container->getReportStyle() : QString(); }
void Campaign::setReportStyle(const QString &p_style) { if (m_container) m_container->setReportStyle(p_style); }
const Organization *Campaign::getOrganization() const { return m_container ? m_container->getOrganization() : nullptr; }
// Null is ignored and the stored value stays; the setters for custom IDs, permissions and currency
// do the same.
void Campaign::setOrganization(const Organization *p_organization) { if (m_container && p_organization) m_container->setOrganization(p_organization); }
const CustomIDs *Campaign::getCustomIDs() const { return m_container ? m_container->getCustomIDs() : nullptr; }
void Campaign::setCustomIDs(const CustomIDs *p_customIDs) { if (m_container && p_customIDs) m_container->setCustomIDs(p_customIDs); }
const Permissions *Campaign::getPermissions() const { return m_container ? m_container->getPermissions() : nullptr; }
void Campaign::setPermissions(const Permissions *p_permissions) { if (m_container && p_permissions) m_container->setPermissions(p_permissions); }
const Currency *Campaign::getCurrency() const { return m_container ? m_container->getCurrency() : nullptr; }
void Campaign::setCurrency(const Currency *p_currency) { if (m_container && p_currency) m_container->setCurrency(p_currency); }
quint32 Campaign::getStartID(ObjectType p_type) const { return m_container ? m_container->getStartID(p_type) : 0; }
void Campaign::setStartID(quint32 p_value, ObjectType p_type) { if (m_container) m_container->setStartID(p_value, p_type); }
quint32 Campaign::getNextObjectId(ObjectType p_type) const { return m_container ? m_container->getNextObjectId(p_type) : 0; }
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
// Unlike the pointer setters above, a null layout is passed on to the container.
void Campaign::setPOSLayout(const POSLayout *p_layout) { if (m_container) m_container->setPOSLayout(p_layout); }

// The code type of a kind can be changed while no object of that kind exists; after the first one
// the call returns false and changes nothing.
bool Campaign::setCodeType(CodeType p_codetype, ObjectType p_objectType)
{
    const int slot = objectTypeToInt(p_objectType);
    // The slot is checked before the count is asked for, so a value outside the known kinds does
    // not reach the container.
    if (!m_container || slot < 0 || slot >= NumberOfObjectTypes
        || getNumberOfObjects(p_objectType) != 0)
        return false;
    // The container hands out its set as const, so a copy is changed and the whole set is stored
    // back. The types of the other kinds stay as they were.
    BarcodeTypes types = *m_container->getBarcodeTypes();
    types.setCodeType(p_codetype, p_objectType);
    m_container->setBarcodeTypes(&types);
    return true;
}

// Possible for MySQL campaigns alone; others return false. Switching on makes the web interface if
// opening did not. Switching off leaves an existing one in place, and switching on again uses it.
bool Campaign::setPXNState(bool p_state)
{
    if (m_storageFormat != StorageFormat::MySQLDatabase || !m_container)
        return false;
    m_container->setPXNState(p_state);
    if (p_state && !m_webInterface && m_database)
        m_webInterface = std::make_unique<WebInterface>(m_database.get(), this);
    return true;
}

// Connects the container's signals once; m_relaysConnected keeps later calls from connecting them
// twice, which would announce each change twice. Without a container the flag stays false, so a
// later call can still connect.
void Campaign::initSignals() const
{
    if (!m_container || m_relaysConnected)
        return;
    auto *self = const_cast<Campaign *>(this);
    AbstractDataContainer *container = m_container.get();
    // While the notices are held, a window is storing: it tells its own changes once it is
    // done, and those made elsewhere meanwhile are kept for after it.
    const auto own = [self](ChangeNotice p_notice, ObjectType p_type) {
        if (!self->m_noticesHeld)
            self->relay(p_notice, p_type);
    };
    connect(container, &AbstractDataContainer::objectModified, self,
            [own](ObjectType p_type) { own(ChangeNotice::Modified, p_type); });
    connect(container, &AbstractDataContainer::objectAdded, self, [own](ObjectType p_type) { own(ChangeNotice::Added, p_type); });
    connect(container, &AbstractDataContainer::objectRemoved, self,
            [own](ObjectType p_type) { own(ChangeNotice::Removed, p_type); });
    // A currency change concerns no kind of object. TimePeriod merely fills the pair, and
    // dropHeld() must be given the same value, or the held notice would not be found.
    connect(container, &AbstractDataContainer::currencyChanged, self,
            [own] { own(ChangeNotice::Currency, ObjectType::TimePeriod); });
    connect(container, &AbstractDataContainer::customIDsChanged, self,
            [own] { own(ChangeNotice::CustomIDs, ObjectType::TimePeriod); });
    // The cast gives null for the other containers, so this connection exists for network
    // campaigns alone.
    if (auto *network = qobject_cast<NetworkDataContainer *>(container)) {
        // The counterpart of own: during a hold this signal is taken and the plain ones are
        // dropped, outside a hold it is the other way round. That is how a window's own changes
        // are kept apart from those of other clients.
        connect(network, &NetworkDataContainer::changedElsewhere, self,
                [self](ChangeNotice p_notice, ObjectType p_type) {
                    if (self->m_noticesHeld)
                        self->relay(p_notice, p_type);
                });
    }
    m_relaysConnected = true;
}

// Either announces a notice at once or queues it during a hold. Five modified orders from
// elsewhere become a single entry, in the place of the first.
void Campaign::relay(ChangeNotice p_notice, ObjectType p_type)
{
    if (m_noticesHeld) {
        // Each held once: a list made again shows every change of its type.
        const std::pair<ChangeNotice, ObjectType> held{p_notice, p_type};
        if (!m_heldNotices.contains(held))
            m_heldNotices.append(held);
        return;
    }
    announceNotice(*this, p_notice, p_type);
}

// Called when a window announces a change itself. That announcement already makes the lists
// reload, so startSignals() need not repeat the held notice of the same sort and type.
void Campaign::dropHeld(ChangeNotice p_notice, ObjectType p_type)
{
    m_heldNotices.removeAll(std::pair<ChangeNotice, ObjectType>{p_notice, p_type});
}

// A window that stores in several steps holds the notices, so that no list shows the
// object half made, and tells its own change once. What was changed elsewhere meanwhile is
// told after it, never dropped: the answer to a change may come with another client's
// changes, or with the campaign its server sent again after a lost connection.
void Campaign::stopSignals()
{
    initSignals();
    // A flag, not a counter: after two calls, a single startSignals() ends the hold.
    m_noticesHeld = true;
}

void Campaign::startSignals()
{
    initSignals();
    if (!m_noticesHeld)
        return;
    // Cleared before the loop, since relay() would otherwise put the notices straight back in the
    // queue.
    m_noticesHeld = false;
    // The list is emptied before anything is told. A listener that calls stopSignals() can then
    // queue new notices without disturbing the loop, and relay() holds the remaining ones again.
    const QList<std::pair<ChangeNotice, ObjectType>> held = std::exchange(m_heldNotices, {});
    for (const auto &[notice, type] : held)
        relay(notice, type);
}

// Emits even during a hold, so a window can tell its change before it calls startSignals(). The
// held notice is dropped first, so one that arrives while listeners run stays in the queue. The
// four methods below work the same way.
void Campaign::sendSignal_objectModified(ObjectType p_type)
{
    dropHeld(ChangeNotice::Modified, p_type);
    Q_EMIT objectModified(p_type);
}
void Campaign::sendSignal_objectAdded(ObjectType p_type)
{
    dropHeld(ChangeNotice::Added, p_type);
    Q_EMIT objectAdded(p_type);
}
void Campaign::sendSignal_objectRemoved(ObjectType p_type)
{
    dropHeld(ChangeNotice::Removed, p_type);
    Q_EMIT objectRemoved(p_type);
}
void Campaign::sendSignal_currencyChanged()
{
    dropHeld(ChangeNotice::Currency, ObjectType::TimePeriod);
    Q_EMIT currencyChanged();
}
void Campaign::sendSignal_customIDsChanged()
{
    dropHeld(ChangeNotice::CustomIDs, ObjectType::TimePeriod);
    Q_EMIT customIDsChanged();
}

// Called after an object has changed. The figures are touched before the signal, so that a
// listener reading totals does not meet ones kept from before. A file campaign is marked unsaved
// and a network campaign informs its server. The signal does not pass through relay(), so a hold
// does not delay it.
void Campaign::objectIsModified(const CampaignObject &p_object)
{
    touchFigures();
    if (FileDataContainer *file = fileContainer())
        file->setModified(true);
    if (m_storageFormat == StorageFormat::Network && m_container)
        static_cast<NetworkDataContainer *>(m_container.get())->notifyServer_ObjectModified(p_object.getObjectType(),
                                                                                            &p_object);
    Q_EMIT objectModified(p_object.getObjectType());
}

// For callers that know the ID but not the object. The object is looked up for the server's sake;
// if it is not found, the server is not told, but the figures are touched and the signal is
// emitted all the same.
void Campaign::objectIsModified(ObjectType p_type, quint32 p_objectRealID)
{
    touchFigures();
    if (FileDataContainer *file = fileContainer())
        file->setModified(true);
    if (m_storageFormat == StorageFormat::Network && m_container) {
        if (const CampaignObject *object = m_container->findObjectById(p_type, p_objectRealID))
            static_cast<NetworkDataContainer *>(m_container.get())->notifyServer_ObjectModified(p_type, object);
    }
    Q_EMIT objectModified(p_type);
}

} // namespace KELVOR
