#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/changenotice.h"
#include "campaign/changesettlement.h"
#include "campaign/csvwriter.h"
#include "campaign/enumerations.h"
#include "people/permissions.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPrinter;

namespace KELVOR {

class AbstractDataContainer;
class BarcodeTypes;
class CampaignDatabase;
class CampaignObject;
class Currency;
class CustomIDs;
class Customer;
class DBInfos;
class Delivery;
class Delivery2;
class Discount;
class FileDataContainer;
class FiguresBook;
class DatabaseDataContainer;
class LoginInfos;
struct ModelContent;
class Order;
class Order2;
class Organization;
class PLU;
class POSLayout;
class PLUCat;
class Product;
class ProductCat;
class Service;
class StockAdjustment;
class OperationFigures;
class Tax;
class Unit;
class WholeAddition;
class Vendor;
class User;
class CustomerCat;
class VendorCat;
class Supplier;
class PaymentMode;
class Payment;
class CashAdjustment;
class Expense;
class Donation;
class Donator;
class WebInterface;
class CampaignStats;
class Location;
class Quantity;
class TimePeriod;

/** One open campaign: owns its data container (and with it every object) and is the one
 *  way the rest of the system reads and changes campaign data.
 *
 *  The factories always return a campaign the caller owns; `getLastFileError()` tells
 *  whether it is usable (0). Lookups return null for a missing object, adds return null
 *  when refused, removes false; only `checkCampaignValidity()` throws. */
class KELVOR2_EXPORT Campaign : public QObject
{
    Q_OBJECT
    // Slots hand out these types; the meta-object needs them complete.
    Q_MOC_INCLUDE("campaign/campaignobject.h")
    Q_MOC_INCLUDE("campaign/currency.h")
    Q_MOC_INCLUDE("campaign/customids.h")
    Q_MOC_INCLUDE("campaign/dbinfos.h")
    Q_MOC_INCLUDE("campaign/logininfos.h")
    Q_MOC_INCLUDE("campaign/organization.h")
    Q_MOC_INCLUDE("campaign/unit.h")
    Q_MOC_INCLUDE("people/user.h")
    Q_MOC_INCLUDE("storage/campaigndatabase.h")
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("catalogue/tax.h")
    Q_MOC_INCLUDE("people/customer.h")
    Q_MOC_INCLUDE("people/vendor.h")
    Q_MOC_INCLUDE("people/order.h")
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("catalogue/barcodetypes.h")
    Q_MOC_INCLUDE("catalogue/poslayout.h")
    Q_MOC_INCLUDE("catalogue/productcat.h")
    Q_MOC_INCLUDE("catalogue/plucat.h")
    Q_MOC_INCLUDE("catalogue/service.h")
    Q_MOC_INCLUDE("catalogue/delivery.h")
    Q_MOC_INCLUDE("catalogue/delivery2.h")
    Q_MOC_INCLUDE("catalogue/stockadjustment.h")
    Q_MOC_INCLUDE("people/customercat.h")
    Q_MOC_INCLUDE("people/vendorcat.h")
    Q_MOC_INCLUDE("people/supplier.h")
    Q_MOC_INCLUDE("people/paymentmode.h")
    Q_MOC_INCLUDE("people/payment.h")
    Q_MOC_INCLUDE("people/cashadjustment.h")
    Q_MOC_INCLUDE("catalogue/expense.h")
    Q_MOC_INCLUDE("people/donation.h")
    Q_MOC_INCLUDE("people/donator.h")
    Q_MOC_INCLUDE("people/discount.h")
    Q_MOC_INCLUDE("people/order2.h")
    Q_MOC_INCLUDE("campaign/modelcontent.h")
    Q_MOC_INCLUDE("storage/webinterface.h")
    Q_MOC_INCLUDE("campaign/campaignstats.h")
    Q_MOC_INCLUDE("campaign/location.h")
    Q_MOC_INCLUDE("campaign/quantity.h")
    Q_MOC_INCLUDE("catalogue/timeperiod.h")

public:
    static Campaign *openCampaign_File(const QString &p_path);
    /** A new file campaign in memory: nothing is written until it is first saved, and a
     *  file already at the path is neither read nor kept (the save replaces it). */
    static Campaign *newCampaign_File(const QString &p_name, const QString &p_path);
    /** Opens local database number p_number of the local database folder
     *  (`LocalDBManager`): 601 when its file is missing, 600 when it cannot be read (another
     *  program's write among the causes, which the last database error names), 650 when
     *  its schema could not be brought up to date. The name is the one the folder's
     *  list shows; the file is found by the number alone. */
    static Campaign *openCampaign_LocalDB(unsigned int p_number, QString p_name);
    /** Opens a MySQL campaign: 600 when the server refuses the connection or the database
     *  holds no campaign, 650 when its schema could not be brought up to date. */
    static Campaign *openCampaign_MySQLDB(const DBInfos &p_connection);
    /** Creates a local database under a free number of the local database folder, from the
     *  schema script: 600 when the file cannot be opened, 602 when the creation failed (no
     *  file is left behind); `*p_ok` (may be null) tells success. The name is stored in the
     *  database only, never in a path or a command. */
    static Campaign *newCampaign_LocalDB(const QString &p_name, const QString &p_scriptPath, bool *p_ok);
    /** Creates the campaign in the empty MySQL database of the connection data, from the
     *  schema script: 600 when the connection fails, 602 when the creation failed. The
     *  database-link file is written at p_linkPath (101 when it cannot be; none for an empty
     *  path) and kept as the campaign's path. */
    static Campaign *newCampaign_MySQLDB(const QString &p_name, const QString &p_linkPath,
                                         const DBInfos *p_connection, const QString &p_scriptPath,
                                         bool *p_ok);

    /** Opens the campaign of that name held by the campaign server at host and port, logging
     *  in with the login name and password when a login name is given (a campaign with
     *  users needs one); the user, else vendor, of that login is then the one logged in
     *  here, as on the server. On failure the code is 800 and getLastNetworkError() says
     *  why. */
    static Campaign *openCampaign_Network(const QString &p_host, const QString &p_campaignName,
                                          unsigned int p_port, const QString &p_login = QString(),
                                          const QString &p_password = QString());

    /** Opens the campaign file at the path. */
    explicit Campaign(const QString &p_path);
    /** The same; when the path holds a database-link file (which keeps no password), the
     *  connection is made with p_databasePassword, or with the password of an old link
     *  file that holds one when p_databasePassword is empty. */
    Campaign(const QString &p_path, const QString &p_databasePassword);
    /** Opens local database number p_number (see `openCampaign_LocalDB`). */
    Campaign(unsigned int p_number, QString p_name);
    /** Opens a MySQL campaign (see `openCampaign_MySQLDB`). */
    explicit Campaign(const DBInfos &p_connection);
    /** Creates a campaign of the format: a file campaign in memory, a local database or a
     *  MySQL database (see the factories). */
    Campaign(const QString &p_name, const QString &p_path, StorageFormat p_format,
             const DBInfos *p_connection, const QString &p_scriptPath, bool *p_ok);
    /** See openCampaign_Network. */
    Campaign(const QString &p_host, const QString &p_campaignName, unsigned int p_port,
             const QString &p_login, const QString &p_password);
    ~Campaign() override;
    /** Why the last opening of a campaign on a server failed (the connection's or the
     *  server's reason); for an open shared campaign, why the server refused its last
     *  refused change (a removal its rules keep, a right the login lacks); empty
     *  otherwise. */
    QString getLastNetworkError() const;

    /** Checks every object, type 0 to 27 in list order; throws the first CampaignException. */
    void checkCampaignValidity() const;
    void repairNullCampaignPointer(CampaignObject *p_object);

    /** The lookup every typed getter uses: a position (ByPosition) or an id. */
    CampaignObject *getObject(ObjectType p_type, unsigned int p_number, TypeID p_how) const;
    /** The objects of the type in list order (position i is getObject(type, i, ByPosition)),
     *  in one call: for walks over a whole list. Empty for a type without list. */
    QList<CampaignObject *> getObjects(ObjectType p_type) const;
    /** True when the ids of the type's objects ascend in list order, so that their order by
     *  id is the list's; false also when that is not known. Touches no object. */
    bool objectIdsAscend(ObjectType p_type) const;
    void initSignals() const;

    /** Position of the first object of the type with that id, or -1 (all bits). */
    uint getPositionOfId(ObjectType p_type, quint32 p_id) const;

    /** The campaign's orders whose customer id is p_customerId, in list order, from the
     *  container's index: no walk of the order list. */
    QList<Order *> getOrdersOfCustomer(quint32 p_customerId) const;
    /** The same for the orders whose vendor id is p_vendorId. */
    QList<Order *> getOrdersOfVendor(quint32 p_vendorId) const;
    /** How many orders the index files under the customer or the vendor, and payments under
     *  the customer: no list is made. */
    uint getNumberOfOrdersOfCustomer(quint32 p_customerId) const;
    uint getNumberOfOrdersOfVendor(quint32 p_vendorId) const;
    uint getNumberOfPaymentsOfCustomer(quint32 p_customerId) const;
    /** The campaign's payments whose customer id is p_customerId, in list order, from the
     *  container's index. */
    QList<Payment *> getPaymentsOfCustomer(quint32 p_customerId) const;
    /** The donations whose customer id is p_customerId (0 gives the donators'). */
    QList<Donation *> getDonationsOfCustomer(quint32 p_customerId) const;
    /** What the operations hold of every product, PLU, service, tax and vendor and the
     *  campaign's money sums (OperationFigures), summed in one walk on first use and kept
     *  exact: an operation that joins or leaves the campaign is added or taken back, and
     *  any change in place (see operationsChanged) sums them again at next use. The
     *  reference holds until the next change. */
    const OperationFigures &getOperationFigures() const;
    /** The same over the operations dated within the window (null dates leave their side
     *  open); the last window asked is kept until the next change. */
    const OperationFigures &getOperationFigures(const QDate &p_from, const QDate &p_to) const;
    /** The amount rounded to the decimals of the campaign's currency (two without one),
     *  halves away from zero: what a sale asks to be paid, and how an order rounds its
     *  amount and each of its taxes. */
    Amount roundToCurrency(const Amount &p_amount) const;
    /** The same for a figure of an object that may have no campaign (a line not yet placed,
     *  a scheme bound to none): two decimals then. A money figure comes to be at the
     *  currency's decimals where it is made (an order's amount and taxes, a delivery line,
     *  a component of a vendor's pay, a stock value), so that what a paper prints is what
     *  the campaign sums. */
    static Amount roundToCurrency(const Campaign *p_campaign, const Amount &p_amount);
    /** A number that moves on with every change that may move a money figure: an operation
     *  that joins, leaves or changes (here or applied from a campaign server), any object
     *  saved or joining or leaving its list, a change of the currency's decimals. The
     *  figures cached on customers, vendors and the campaign keep the number they were
     *  made at and are made again once it moved, so they never go stale. */
    quint64 getFiguresChangeCount() const;
    /** A number that moves on whenever what an order's sums read beside its lines may have
     *  changed (the catalogue's costs, the taxes, the currency's decimals, a change
     *  applied from a campaign server): an order's cached sums are made again once it
     *  moved. */
    quint64 getLineSumsResetCount() const;
    /** Called by every change in place of an operation (order, delivery, stock adjustment,
     *  money movement), of one of their lines and of a PLU's content: the operation
     *  figures are summed again at next use. Objects outside the campaign's lists call it
     *  too, which costs one walk and changes nothing. */
    void operationsChanged() const;
    /** Called by every change in place of what the orders' sums read beside their lines (a
     *  PLU's content, a catalogue entry's price): the operation figures are summed again
     *  and every order sums its lines again (getLineSumsResetCount). */
    void catalogueChanged() const;
    /** Called by every object saved or assigned in place: what it holds may enter a money
     *  figure made of the operation figures (a vendor's pay, a product's stock at the start
     *  of the period), so the figures cached of them are made again; the operation figures
     *  stay. */
    void touchFigures() const;
    /** Called before and after an operation changes in place through its own operations
     *  (CampaignObject::FiguresUpdate): an operation of the campaign's lists is taken out of
     *  the operation figures and added back, with no walk; p_amountsOnly when only an
     *  order's amounts can change, not its lines. */
    void operationChanging(const CampaignObject &p_operation, bool p_amountsOnly = false) const;
    void operationChanged(const CampaignObject &p_operation) const;
    /** Called by an order whose customer or vendor id changed. An order of this campaign
     *  moves to the orders of its new customer and vendor, and the cached figures of the
     *  people it left and of those it joined are computed again on next use; an order
     *  outside the campaign's list changes nothing. */
    void orderPeopleChanged(const Order *p_order);
    /** Called by `Order::save()`: the cached figures of the order's customer and vendor
     *  are computed again on next use. */
    void orderSaved(const Order *p_order);
    /** Called by a payment whose customer id changed: as for orders, a payment of this
     *  campaign moves to its new customer's payments and both customers' cached figures
     *  are computed again on next use. */
    void paymentCustomerChanged(const Payment *p_payment);
    /** Called by `Payment::save()`: a payment whose customer changed without telling the
     *  campaign moves too, and the cached figures of the customer it left are computed
     *  again on next use, those of its customer at once. */
    void paymentSaved(const Payment *p_payment);
    /** The one check of a payment's customer, made wherever a payment reaches the storage
     *  (addPayment, addSale, Payment::save): a payment is money a customer paid, so it names
     *  a customer the campaign holds (Payment::namesCustomer). One that names none is
     *  refused whatever the storage, nothing of it stored, and told in words:
     *  getRefusedChanges() counts it and getLastRefusal() is Payment::withoutCustomerText(),
     *  as a campaign server says it. */
    bool admitsPayment(const Payment &p_payment);
    /** Called by a donation whose customer or donator changed: it moves to its new
     *  customer's donations. */
    void donationCustomerChanged(const Donation *p_donation);

    /** Whether a save may write a campaign file without what such a file cannot keep. */
    enum class LeftOut { Refused, Agreed };
    /** How many objects of the type a campaign file written from this campaign leaves out:
     *  all those of a type the file has no place for (the second order and delivery
     *  series), 0 for any other type. */
    unsigned int getNumberLeftOutOfFile(ObjectType p_type) const;

    /** The kinds of file `exportTransactions` writes. */
    enum TransactionFileType { QIFFile = 0, CSVFile = 1 };
    /** Writes the cash adjustments, expenses, payments and donations dated in the window
     *  (both ends count; an invalid date leaves its side open, so that by default every
     *  dated movement is exported), kind after kind in list order, as a QIF or CSV file;
     *  ".qif" or ".csv" is appended to a path that lacks it. NoError, or FileNotAccessible when the file
     *  cannot be written. */
    FileErrorCode exportTransactions(const QString &p_path, TransactionFileType p_fileType,
                                     const QString &p_accountName, const QDate &p_startDate,
                                     const QDate &p_endDate) const;
    // Not slots: report scripts never reach the database handle or connection data.
    CampaignDatabase *getDatabase() const { return m_database.get(); }
    const DBInfos *getDBInformations() const;
    /** The logged-in user's (vendor's) id; -1 when none. Scripts have getCurrentUser and
     *  getCurrentVendor. */
    qint32 getCurrentUserId() const { return m_currentUserId; }
    qint32 getCurrentVendorId() const { return m_currentVendorId; }
    // Not slots either: report scripts never check or change a password.
    /** Whether the password is that of the logged-in user, else vendor: compared with its
     *  digest here, or by the server of a shared campaign (whose clients hold no digests;
     *  the connection stays logged in as that person). False when nobody is logged in. */
    bool isCurrentPassword(const QString &p_password);
    /** Gives the logged-in user, else vendor, the new password, kept as its digest: a
     *  database campaign writes it at once, a shared campaign sends it to its server (a
     *  person may change their own password there), a file campaign keeps it for its next
     *  save. False, with the login as it was, when nobody is logged in or the change could
     *  not be stored (the reason in getLastDBError() or getLastNetworkError()). */
    bool changeCurrentPassword(const QString &p_newPassword);
    // Not slots: what the windows ask of their writes.
    /** How many changes the campaign's storage has refused since it was opened (a database
     *  statement that failed, a change the campaign server did not accept; a file campaign
     *  keeps its changes until the file is saved and refuses none): compared before and
     *  after a window stores, it tells whether the storage took everything. */
    quint64 getRefusedChanges() const;
    /** The storage's own text of the last refusal (the database driver's, the server's). */
    QString getLastRefusal() const;
    /** The storage refused the last change because the object changed there since the
     *  change started: another user's change came first (a shared campaign). */
    bool lastRefusalWasConflict() const;
    /** The storage refused the last change because it holds what another program stored
     *  since this campaign was opened (a database written by two programs at once): the
     *  campaign no longer shows the storage as it is; opening it again does. */
    bool lastRefusalWasStale() const;
    /** The storage holds users that this campaign does not: another program added them
     *  since it was opened (a database campaign; never a file or a shared one). */
    bool gainedUsersElsewhere() const;
    /** A new campaign on the same database as this one (the same connection, link file and
     *  password), read afresh; its opening error in getLastFileError(). Null for a campaign
     *  that is not kept in a database. */
    Campaign *openAgain() const;
    /** The revision of the object in a shared campaign, as the server last sent it: a
     *  window keeps the one it started from and names it when it stores
     *  (StorageWatch). 0 on storages that keep none. */
    quint64 getRevision(ObjectType p_type, quint32 p_id) const;
    /** Until cleared (no value), changes of the object build on that revision: a shared
     *  campaign's server refuses them when its object is no longer at it. */
    void setEditBase(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision);
    /** False while a shared campaign has lost its server: the campaign is then read-only
     *  (every command that changes something fails the permission check, every change is
     *  refused) until the connection is back. Always true for local storages. */
    bool isConnected() const;
    /** The changes refused since a shared campaign lost its server, none of them stored
     *  (0 once it is back, and on local storages). */
    quint64 getUnsentChanges() const;
    /** The last refused change was sent to the campaign server and its answer never came
     *  (the connection was lost meanwhile): the server may hold it. The program asks the
     *  server once the connection is back, before the campaign is loaded again, and
     *  connectionRestored() follows once it knows (settlementOf). */
    bool lastRefusalInDoubt() const;
    /** That change's number; 0 when there is none. */
    quint64 lastChangeInDoubt() const;
    /** How many changes await the server's answer. */
    quint64 getChangesInDoubt() const;
    /** What became of the change of that number, once the server told it. */
    std::optional<ChangeSettlement> settlementOf(quint64 p_number) const;
    /** The changes settled since the connection was last lost. */
    QList<ChangeSettlement> recentSettlements() const;
    /** Whether the campaign holds its people's password digests: a shared campaign does
     *  not (its server never sends them), so nothing may take an empty one for damage. */
    bool holdsPasswordDigests() const { return m_storageFormat != StorageFormat::Network; }
    // Not a slot: what the windows show of an object yet to be added; the scripts' surface
    // stays as it is.
    /** The id the next object of the type will get: the smallest id from the type's start
     *  id that no object of the type uses; 0 when none is left. */
    quint32 getNextObjectId(ObjectType p_type) const;
    /** Adds a new order holding what p_made holds (its people, date, status, place,
     *  address, notes, lines and discount; not its id), under the id the storage gives, in
     *  one change of the storage: its lines in the same database transaction, in the same
     *  message to a campaign server. Null when the storage refused it: nothing of it is
     *  stored, and p_made is left as it was. The caller announces the new order. */
    Order *addCompleteOrder(const Order &p_made);
    /** A sale with its payment, in one change of the storage, both or neither: a new order
     *  as addCompleteOrder makes it, and a payment of p_paid (above zero) by its customer in
     *  the mode, on that date, whose text is p_paymentText with "%1" the order's formatted
     *  id (as stored: a campaign server may give the order another id than the one
     *  proposed). Null when the storage refused it, or when the order names no customer of
     *  the campaign (admitsPayment, which tells it): nothing of it is stored. The caller
     *  announces the new order and payment. */
    Order *addSale(const Order &p_made, const PaymentMode *p_mode, const Amount &p_paid, const QDate &p_date,
                   const QString &p_paymentText);
    /** Called by every object's save(): as objectIsModified(type, id), for that very
     *  object, so that a shared campaign never sends the change of an object another
     *  client removed as a change of another. */
    void objectIsModified(const CampaignObject &p_object);

    // Not a slot: a report script never removes objects.
    /** What a batch removal asks after the campaign refused to remove an object: true to
     *  go on with the objects left. */
    using RefusalAnswer = std::function<bool(const CampaignObject &p_refused)>;
    struct RemovalResult
    {
        unsigned int removed = 0;
        /** False when the database failed: the batch is undone in the database, and the
         *  objects already taken out of this campaign come back when it is opened again. */
        bool stored = true;
    };
    /** Removes the objects of the type at the list positions, walking them from the highest
     *  down so that no position still to come moves, each through the type's own remove
     *  call with its refusals; `p_refused` is asked after each refusal of the campaign
     *  whether to go on. A refusal of the database (locked or changed by another program)
     *  ends the batch at once, unasked: the whole batch is refused.
     *  Unlike single removals, no objectRemoved is emitted: the caller announces the batch.
     *  A database campaign deletes the batch in one transaction. A type without a remove
     *  call removes nothing. */
    RemovalResult removeObjects(ObjectType p_type, QList<unsigned int> p_positions, const RefusalAnswer &p_refused);

public Q_SLOTS:
    StorageFormat getStorageFormat() const { return m_storageFormat; }
    /** Whether the campaign's storage keeps objects of the type: a campaign file keeps no
     *  second order or delivery series, a campaign server neither them nor closed periods.
     *  The campaign refuses to add an object of a type its storage does not keep. */
    bool canStore(KELVOR::ObjectType p_type) const;
    /** Made on first use, so that a campaign can live without a display. */
    QPrinter *getPrinter() const;
    FileErrorCode getLastFileError() const { return m_lastFileError; }
    QString getLastDBError() const;
    QString getPathCampaign() const;
    bool isModified() const;
    void resetModifiedState();
    static bool validInternalID(int p_id, int p_total);
    /** Registers the stream-able value types of the campaign with the meta-type system
     *  under their "KELVOR::..." names, with their stream operators. Call once at start-up. */
    static void initSaveSystem();

    // Object access
    CampaignObject *getObjectByType(ObjectType p_type, unsigned int p_internalID) const;
    unsigned int getNumberOfObjects(ObjectType p_type) const;
    /** The first object of the type, in list order, whose specific id (its formatted id:
     *  the id the user gave, else the custom-identifier form) is exactly the text; null
     *  when none, and for types whose objects have no specific id. */
    CampaignObject *getObjectBySpecificID(const QString &p_specificID, ObjectType p_type) const;
    /** True when an object of the type other than the one with id p_idToExclude has that
     *  specific id; for donators, when the text is the decimal id of another donator. False
     *  for the other types. */
    bool specificIDExists(const QString &p_specificID, ObjectType p_type,
                          unsigned int p_idToExclude = 0) const;
    Unit *getUnit(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfUnits() const;
    User *getUser(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfUsers() const;
    Unit *getUnitByAbbreviation(const QString &p_abbreviation) const;
    Unit *getBaseUnit(UnitType p_type) const;
    QList<Unit *> getAllUnitsOfType(UnitType p_type) const;
    /** Factor from start to end unit (1 for one unit); 0 and *p_ok false when their kinds
     *  differ or a unit is null. `p_ok` may be null. */
    float getConversionFactor(const Unit *p_start, const Unit *p_end, bool *p_ok) const;
    Product *getProduct(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfProducts(ActivityFilter p_filter = ActivityFilter::All) const;
    Tax *getTax(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfTaxes(ActivityFilter p_filter = ActivityFilter::All) const;
    /** True when some tax carries exactly that letter (case-sensitive). */
    bool taxAbbreviationExists(char p_abbreviation) const;
    Customer *getCustomer(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfCustomers(ActivityFilter p_filter = ActivityFilter::All) const;
    Vendor *getVendor(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfVendors(ActivityFilter p_filter = ActivityFilter::All) const;
    /** The vendor who logged in last; null when none, or after a user's login. */
    Vendor *getCurrentVendor() const;
    Order *getOrder(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    /** All orders, the delivered ones, or (any other filter) the undelivered ones. */
    unsigned int getNumberOfOrders(DeliveryStatusFilter p_filter = DeliveryStatusFilter::All) const;
    /** True when some order's invoice number is p_idFacture (an order without one has 0),
     *  the orders of the closed periods included, and when the campaign server refused it
     *  as given. */
    bool isExisted(quint32 p_idFacture) const;
    /** The largest invoice number the campaign gave: of all orders, those of the closed
     *  periods included; 0 when there is none. */
    quint32 getNumberOfOrdersFacture() const;
    /** The largest invoice number the orders of the closed periods carry, those a campaign
     *  server holds included (as it told, see AbstractDataContainer::
     *  largestInvoiceHeldElsewhere); 0 when there is none. */
    quint32 getClosedPeriodsFacture() const;
    PLU *getPLU(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfPLUs(ActivityFilter p_filter = ActivityFilter::All) const;
    ProductCat *getProductCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfProductCats(ActivityFilter p_filter = ActivityFilter::All) const;
    PLUCat *getPLUCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfPLUCats(ActivityFilter p_filter = ActivityFilter::All) const;
    Service *getService(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfServices(ActivityFilter p_filter = ActivityFilter::All) const;
    Delivery *getDelivery(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    /** All deliveries, the delivered ones, or (any other filter) the undelivered ones. */
    unsigned int getNumberOfDeliveries(DeliveryStatusFilter p_filter = DeliveryStatusFilter::All) const;
    Delivery2 *getDelivery2(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    /** The second series counted like the first. */
    unsigned int getNumberOfDeliveries2(DeliveryStatusFilter p_filter = DeliveryStatusFilter::All) const;
    StockAdjustment *getStockAdjustment(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfStockAdjustments() const;
    Order2 *getOrder2(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    /** The second series counted like the first. */
    unsigned int getNumberOfOrders2(DeliveryStatusFilter p_filter = DeliveryStatusFilter::All) const;
    Discount *getDiscount(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfDiscounts(ActivityFilter p_filter = ActivityFilter::All) const;
    bool usernameExists(const QString &p_username) const;
    User *getCurrentUser() const;
    QString formatCurrency(Amount p_amount) const;
    CustomerCat *getCustomerCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfCustomerCats(ActivityFilter p_filter = ActivityFilter::All) const;
    VendorCat *getVendorCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfVendorCats(ActivityFilter p_filter = ActivityFilter::All) const;
    Supplier *getSupplier(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfSuppliers(ActivityFilter p_filter = ActivityFilter::All) const;
    PaymentMode *getPaymentMode(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfPaymentModes(ActivityFilter p_filter = ActivityFilter::All) const;
    Payment *getPayment(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfPayments() const;
    CashAdjustment *getCashAdjustment(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfCashAdjustments() const;
    Expense *getExpense(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfExpenses() const;
    Donation *getDonation(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfDonations() const;
    Donator *getDonator(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfDonators(ActivityFilter p_filter = ActivityFilter::All) const;

    // Money totals
    /** Sum of the amounts of the expenses of that type dated within the window (a null date
     *  leaves its side open, both ends count); for type 0 the total pay of the vendors is
     *  added, whatever the window. A type outside 0 to 3 gives 0. */
    Amount getExpensesOfType(ExpenseType p_type, QDate p_from = QDate(), QDate p_to = QDate(),
                             bool p_forceRecalculate = false) const;
    /** Sum of every vendor's total pay. */
    Amount getTotalVendorPay(bool p_forceRecalculate = false) const;
    // Every summed figure below counts the first order and delivery series only. With both
    // dates null and no forced recalculation it reads the cached whole-campaign value, which
    // only the recalculate operations refresh; otherwise it sums the objects dated within
    // the window (a null date leaves its side open, both ends count).
    Amount getTotalGrossSales(QDate p_from = QDate(), QDate p_to = QDate(), bool p_forceRecalculate = false) const;
    Amount getTotalSalesTax(QDate p_from = QDate(), QDate p_to = QDate(), bool p_forceRecalculate = false) const;
    Amount getTotalDonations(QDate p_from = QDate(), QDate p_to = QDate(), bool p_forceRecalculate = false) const;
    Amount getTotalAmountPaid(QDate p_from = QDate(), QDate p_to = QDate(), bool p_forceRecalculate = false) const;
    Amount getTotalCashAdjustments(QDate p_from = QDate(), QDate p_to = QDate(), bool p_forceRecalculate = false) const;
    /** Paid deliveries only. */
    Amount getTotalDeliveryCosts(QDate p_from = QDate(), QDate p_to = QDate(), bool p_forceRecalculate = false) const;
    /** Each service's costs times the times it was sold on orders of the window. */
    Amount getTotalServicesCosts(QDate p_from = QDate(), QDate p_to = QDate(), bool p_forceRecalculate = false) const;
    Amount getActualStockValue(bool p_forceRecalculate = false) const;
    Amount getExpectedStockValue(bool p_forceRecalculate = false) const;
    /** Every delivery, paid or not, plus what buying the stock the orders require costs. */
    Amount getTotalExpectedDeliveryCosts(bool p_forceRecalculate = false) const;
    Amount getTotalAmountDue(QDate p_from = QDate(), QDate p_to = QDate()) const;
    /** In percent; 0 without gross sales. */
    float getPercentagePaid(QDate p_from = QDate(), QDate p_to = QDate()) const;
    Amount getTotalRevenue(QDate p_from = QDate(), QDate p_to = QDate()) const;
    Amount getCostOfGoodsSold(QDate p_from = QDate(), QDate p_to = QDate()) const;
    Amount getGrossProfit(QDate p_from = QDate(), QDate p_to = QDate()) const;
    /** In percent; 0 without revenue. */
    float getGrossMargin(QDate p_from = QDate(), QDate p_to = QDate()) const;
    Amount getTotalOperatingExpenses(QDate p_from = QDate(), QDate p_to = QDate()) const;
    Amount getOperatingIncome(QDate p_from = QDate(), QDate p_to = QDate()) const;
    /** In percent; 0 without revenue. */
    float getOperatingMargin(QDate p_from = QDate(), QDate p_to = QDate()) const;
    Amount getTotalExpectedRevenue() const;
    Amount getExpectedCostOfGoodsSold() const;
    Amount getExpectedGrossProfit() const;
    /** In percent; 0 without expected revenue. */
    float getExpectedGrossMargin() const;
    Amount getExpectedOperatingIncome() const;
    /** In percent; 0 without expected revenue. */
    float getExpectedOperatingMargin() const;
    /** Refreshes every cached whole-campaign figure. */
    void recalculateAmounts();
    /** Refreshes what orders change: vendor pay, services costs, gross sales, sales tax and
     *  the stock values (not the expenses of type 0, which follow at recalculateAmounts). */
    void recalculateOrderAmounts();
    /** Refreshes the delivery costs, expected and paid, and the stock values. */
    void recalculateDeliveryAmounts();
    void recalculatePaymentsAmounts();
    /** The picks and averages of the statistics window; owned by the campaign. */
    KELVOR::CampaignStats *getStats() const;

    // Adding and removing. Every add is refused (null) when no id is left for the type.
    /** Null when name or first name or login is empty; the clear password is stored as its digest. */
    User *addUser(const QString &p_name, const QString &p_firstName, const LoginInfos &p_login,
                  TypeUser p_type, const QString &p_infos = QString());
    bool removeUser(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name or the abbreviation is empty, or when every id below 1000 is
     *  taken (the ids from 1000 on are the default units'). */
    Unit *addUnit(const QString &p_name, const QString &p_abbreviation, UnitType p_type,
                  const QString &p_infos = QString());
    bool removeUnit(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name is empty, a price is negative or no product category has the
     *  id (the supplier need not exist). */
    Product *addProduct(const QString &p_name, unsigned int p_idCategory,
                        unsigned int p_idSupplier, Amount p_basePrice, Amount p_priceSold,
                        const QString &p_infos = QString());
    /** Refused (false, as every refused removal: no message) while a PLU holds the
     *  product, an order line of either series sells it, or a delivery line of either
     *  series or a stock adjustment refers to it. */
    bool removeProduct(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name is empty or the rate is not strictly between 0 and 100. */
    Tax *addTax(const QString &p_name, float p_rate, bool p_defaultSelected,
                const QString &p_infos = QString());
    /** Refused while a product, PLU or service carries the tax. */
    bool removeTax(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name or the first name is empty or no customer category has the id.
     *  The new customer is active, with no login. */
    Customer *addCustomer(const QString &p_name, const QString &p_firstName,
                          unsigned int p_idCategory, const QString &p_infos = QString());
    /** Refused while the customer has orders, payments or donations. */
    bool removeCustomer(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name or the first name is empty or no vendor category has the id. The
     *  new vendor is active, with no login and a pay scheme of zeros bound to it. */
    Vendor *addVendor(const QString &p_name, const QString &p_firstName,
                      unsigned int p_idCategory, const QString &p_infos = QString());
    /** Refused while the vendor has orders. */
    bool removeVendor(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null while the campaign has no customer or no vendor; the new order belongs to the
     *  first vendor and the first customer. */
    Order *addOrder(const QString &p_infos = QString());
    /** After the removal the order's vendor, then its customer, recalculate their totals
     *  and the campaign emits objectRemoved(Order) itself. */
    bool removeOrder(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name is empty or no PLU category has the id; any price is taken. */
    PLU *addPLU(const QString &p_name, unsigned int p_idCategory, Amount p_priceSold,
                const QString &p_infos = QString());
    /** Refused (false, as every refused removal: no message) while an order line of either
     *  series sells the PLU, whatever its quantity (recorded sales are never deleted), or a
     *  discount uses it (`Discount::isPLUUsed`). */
    bool removePLU(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** As `addOrder`, in the second series; null where the storage keeps no second series
     *  (canStore). */
    Order2 *addOrder2(const QString &p_infos = QString());
    /** The campaign emits objectRemoved(Order2) itself after the removal, as for orders;
     *  no figure of the order's people counts the second series. */
    bool removeOrder2(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name is empty. The new discount is active, without password,
     *  condition, action or trigger. */
    Discount *addDiscount(const QString &p_name, DiscountApplicationType p_type,
                          const QString &p_infos = QString());
    /** Refused while an order of either series carries the discount, on the order or on a
     *  line (`Discount::getNumberOfUsages` for the first series). */
    bool removeDiscount(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    // The overloads that take an object read its id; a null object refuses the add.
    Customer *addCustomer(const QString &p_name, const QString &p_firstName,
                          const KELVOR::CustomerCat *p_category, const QString &p_infos = QString());
    Vendor *addVendor(const QString &p_name, const QString &p_firstName,
                      const KELVOR::VendorCat *p_category, const QString &p_infos = QString());
    Product *addProduct(const QString &p_name, const KELVOR::ProductCat *p_category,
                        const KELVOR::Supplier *p_supplier, KELVOR::Amount p_basePrice, KELVOR::Amount p_priceSold,
                        const QString &p_infos = QString());
    /** Null when the name is empty. */
    CustomerCat *addCustomerCat(const QString &p_name, const QString &p_infos = QString());
    /** Refused while the category has customers. */
    bool removeCustomerCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Refused while the category has vendors. */
    bool removeVendorCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    ProductCat *addProductCat(const QString &p_name, const QString &p_infos = QString());
    /** Refused while the category has products. */
    bool removeProductCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    PLU *addPLU(const QString &p_name, const KELVOR::PLUCat *p_category, KELVOR::Amount p_priceSold,
                const QString &p_infos = QString());
    PLUCat *addPLUCat(const QString &p_name, const QString &p_infos = QString());
    /** Refused while the category has PLUs. */
    bool removePLUCat(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null unless the amount is above 0, the date valid and the customer one the campaign
     *  holds (admitsPayment, which tells that refusal; the payment mode need not exist). */
    Payment *addPayment(uint p_idCustomer, uint p_idModePayment, KELVOR::Amount p_amount,
                        QDate p_date = QDate::currentDate(), const QString &p_infos = QString());
    Payment *addPayment(const KELVOR::Customer *p_customer, const KELVOR::PaymentMode *p_modePayment,
                        KELVOR::Amount p_amount, QDate p_date = QDate::currentDate(),
                        const QString &p_infos = QString());
    /** The payment's customer and the campaign's totals are recalculated, then the campaign
     *  announces objectRemoved(Payment) itself. */
    bool removePayment(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    PaymentMode *addPaymentMode(const QString &p_name, const QString &p_infos = QString());
    /** Refused while payments, cash adjustments, expenses or donations use the mode. */
    bool removePaymentMode(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    Supplier *addSupplier(const QString &p_name, const KELVOR::Location &p_location,
                          const QString &p_infos = QString());
    /** Refused while the supplier has products. */
    bool removeSupplier(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the supplier is null (or, by id, not found). */
    Delivery *addDelivery(const KELVOR::Supplier *p_supplier, const QString &p_infos = QString());
    Delivery *addDelivery(uint p_idSupplier, const QString &p_infos = QString());
    /** The campaign's totals are recalculated, then objectRemoved(Delivery) announced. */
    bool removeDelivery(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null without supplier, and where the storage keeps no second series (canStore). */
    Delivery2 *addDelivery2(const KELVOR::Supplier *p_supplier, const QString &p_infos = QString());
    Delivery2 *addDelivery2(uint p_idSupplier, const QString &p_infos = QString());
    bool removeDelivery2(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the product is null (or, by id, not found), the quantity 0 or the date
     *  invalid. */
    StockAdjustment *addStockAdjustment(const KELVOR::Product *p_product, KELVOR::Quantity p_quantity,
                                        QDate p_date = QDate::currentDate(),
                                        const QString &p_infos = QString());
    StockAdjustment *addStockAdjustment(uint p_idProduct, KELVOR::Quantity p_quantity,
                                        QDate p_date = QDate::currentDate(),
                                        const QString &p_infos = QString());
    bool removeStockAdjustment(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the amount is 0 (negative is taken), the mode null or the date invalid. */
    CashAdjustment *addCashAdjustment(KELVOR::Amount p_amount, const KELVOR::PaymentMode *p_paymentMode,
                                      QDate p_date = QDate::currentDate(),
                                      const QString &p_infos = QString());
    bool removeCashAdjustment(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null when the name is empty or a price negative. */
    Service *addService(const QString &p_name, KELVOR::Amount p_costs, KELVOR::Amount p_priceSold,
                        const QString &p_infos = QString());
    /** Refused while an order line of either series sells the service, whatever its date
     *  and quantity (recorded sales are never deleted). */
    bool removeService(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null unless the amount is above 0 and customer (donator) and mode are given. */
    Donation *addDonation(KELVOR::Amount p_amount, const KELVOR::Customer *p_customer,
                          const KELVOR::PaymentMode *p_paymentMode, const QString &p_infos = QString());
    Donation *addDonation(KELVOR::Amount p_amount, const KELVOR::Donator *p_donator,
                          const KELVOR::PaymentMode *p_paymentMode, const QString &p_infos = QString());
    bool removeDonation(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    Donator *addDonator(const QString &p_name, const QString &p_firstName,
                        const QString &p_infos = QString());
    /** Refused while the donator has donations. */
    bool removeDonator(unsigned int p_id, TypeID p_type = TypeID::ByPosition);
    /** Null unless the amount is above 0, the mode given and the date valid. */
    Expense *addExpense(KELVOR::Amount p_amount, const KELVOR::PaymentMode *p_paymentMode,
                        QDate p_date = QDate::currentDate(), const QString &p_infos = QString());
    bool removeExpense(unsigned int p_id, TypeID p_type = TypeID::ByPosition);

    // Copying and closing a period
    /** Writes a new campaign file with this campaign's settings and master data (ids kept)
     *  and no operation; 0, or the code of the save that failed. This campaign is not
     *  changed. */
    FileErrorCode copyCampaignWithoutOperations(const QString &p_newCampaignName,
                                                const QString &p_pathNewCampaign) const;
    /** Moves every operation into a new closed period named p_nameOldPeriod, running from
     *  the end of the last period (the creation date for the first) to today. False, with
     *  the reason in p_errorMessage and the campaign unchanged, when an operation lies
     *  outside that time, an order or delivery is not delivered, or the container refuses
     *  the period. The caller refreshes the totals. */
    bool closeCurrentPeriod(const QString &p_nameOldPeriod, QString &p_errorMessage);
    TimePeriod *getPreviousPeriod(unsigned int p_id, TypeID p_type = TypeID::ByPosition) const;
    unsigned int getNumberOfPreviousPeriods() const;

    // Permissions
    /** With users, nobody logged in passes nothing; a logged-in vendor has no user
     *  permission; a logged-in user that no longer exists fails every check. */
    bool checkPermissions(TypeUser p_requiredLevel,
                          PermissionType p_requiredPermission = PermissionType::ManageCustomers) const;
    /** True when hashMD5(password) equals the stored digest; the user becomes current and
     *  a line is added to the login log. */
    bool loginUser(KELVOR::User *p_user, const QString &p_password);
    /** The same for the user found by id (or by position with ByPosition); false when none. */
    bool loginUser(uint p_idUser, const QString &p_password, KELVOR::TypeID p_type = KELVOR::TypeID::ById);
    /** True when the campaign lets vendors log in, the vendor is active and
     *  hashMD5(password) equals the stored digest; the vendor becomes current (and no user
     *  is) and a line is added to the login log. */
    bool loginVendor(KELVOR::Vendor *p_vendor, const QString &p_password);
    /** The same for the vendor found by id (or by position with ByPosition); false when none. */
    bool loginVendor(uint p_idVendor, const QString &p_password, KELVOR::TypeID p_type = KELVOR::TypeID::ById);
    /** Saves by storage format: a file campaign to its own file (empty path) or to the path;
     *  a MySQL campaign rewrites its link file (empty path); any campaign writes a campaign
     *  file at a given path. The code goes to getLastFileError(); true when it is 0. A local
     *  database or network campaign holds everything stored already: with an empty path it
     *  succeeds (code 0) and writes nothing.
     *  A campaign file has no place for the second order and delivery series
     *  (getNumberLeftOutOfFile): a database campaign holding some is written to a file only
     *  with LeftOut::Agreed, once the user agreed to leave them out; otherwise nothing is
     *  written and the code is FileCannotKeepAll. */
    bool saveData(const QString &p_pathBackup = QString(), LeftOut p_leftOut = LeftOut::Refused);
    /** Imports the campaign file's path as a campaign of the program's first version (file
     *  campaigns only); every order line then takes its amounts from its PLU. */
    bool loadCampaignVersion1();

    // Settings
    QString getCampaignName() const;
    QString getReportStyle() const;
    void setReportStyle(const QString &p_style);
    // The setters of organization, custom ids, permissions and currency copy what they are
    // given; a null one changes nothing.
    const Organization *getOrganization() const;
    void setOrganization(const Organization *p_organization);
    const CustomIDs *getCustomIDs() const;
    void setCustomIDs(const CustomIDs *p_customIDs);
    const Permissions *getPermissions() const;
    void setPermissions(const Permissions *p_permissions);
    const Currency *getCurrency() const;
    void setCurrency(const Currency *p_currency);
    quint32 getStartID(ObjectType p_type) const;
    void setStartID(quint32 p_value, ObjectType p_type);
    bool isPXNEnabled() const;
    /** Only a MySQL campaign has a web interface: false and no change otherwise. Turning
     *  the state on makes the web interface when the campaign has none yet (the setup
     *  wizard works on it right away); turning it off keeps the object until the campaign
     *  closes, as windows may hold it. */
    bool setPXNState(bool p_state);
    /** The web site's settings, messages and FTP client of a MySQL campaign whose web
     *  state is on; null otherwise. Owned by the campaign. */
    WebInterface *getWebInterface() const { return m_webInterface.get(); }
    /** Null when the name is empty or the container refuses it. The new vendor category
     *  is active and at top level. */
    VendorCat *addVendorCat(const QString &p_name, const QString &p_infos = QString());
    bool allowVendorLogin() const;
    void setAllowVendorLogin(bool p_value);
    bool allowModifIfDelivered() const;
    void setAllowModifIfDelivered(bool p_value);
    bool allowNameModification() const;
    void setAllowNameModification(bool p_value);
    bool allowIDModification() const;
    void setAllowIDModification(bool p_value);
    bool allowSellingProducts() const;
    void setAllowSellingProducts(bool p_value);
    QStringList getLoginLogs() const;
    QDate getCreationDate() const;
    /** The symbology of each object type's barcodes. */
    const BarcodeTypes *getCodeTypes() const;
    /** Gives the object type its symbology; false, and nothing changed, while the campaign
     *  holds an object of the type (their printed codes would change) or for a value
     *  outside the 28 ObjectType slots. */
    bool setCodeType(CodeType p_codetype, ObjectType p_objectType);
    const POSLayout *getPOSLayout() const;
    /** The container keeps a copy. */
    void setPOSLayout(const POSLayout *p_layout);

    // Change signals
    /** Holds the change notices the storage gives (the campaign's own changes, a peer's, a
     *  campaign its server sent again) until startSignals(). */
    void stopSignals();
    /** Tells each notice held since stopSignals() once, in the order they first came, so
     *  that no list misses a change made meanwhile; a second call adds nothing. */
    void startSignals();
    void sendSignal_objectModified(KELVOR::ObjectType p_type);
    void sendSignal_objectAdded(KELVOR::ObjectType p_type);
    void sendSignal_objectRemoved(KELVOR::ObjectType p_type);
    void sendSignal_currencyChanged();
    void sendSignal_customIDsChanged();
    /** Called by every object's save(): marks a file campaign modified and announces it. */
    void objectIsModified(KELVOR::ObjectType p_type, quint32 p_objectRealID);

    // Exchange with other programs and campaigns
    /** Writes every customer, vendor or donator, in list order, as a CSV file without
     *  header. False with the reason in p_errorString (emptied first) for another type or
     *  a file that cannot be written; nothing is written for another type. */
    bool saveObjectsAsCSV(KELVOR::ObjectType p_type, const QString &p_pathFile,
                          QString &p_errorString,
                          KELVOR::CSVValueSeparator p_separator = KELVOR::CSVValueSeparator::CommaSeparator) const;
    /** Copies the selected parts of the other campaign into this one as new objects with
     *  new ids (see AbstractDataContainer::importCampaign); a null campaign changes nothing. */
    void importCampaign(const KELVOR::ModelContent &p_content, const KELVOR::Campaign *p_other);

Q_SIGNALS:
    void objectModified(KELVOR::ObjectType p_type);
    void objectAdded(KELVOR::ObjectType p_type);
    void objectRemoved(KELVOR::ObjectType p_type);
    void currencyChanged();
    void customIDsChanged();
    /** A setting of a database campaign could not be written: `p_setting` names it for the
     *  user, `p_error` is the database's text. The campaign keeps the new value. */
    void databaseWriteFailed(const QString &p_setting, const QString &p_error);
    /** A shared campaign lost its server (the reason for the user): it is read-only until
     *  connectionRestored(). */
    void connectionLost(const QString &p_reason);
    /** The server is back and the campaign loaded again: p_changes objects and settings
     *  had changed meanwhile. */
    void connectionRestored(int p_changes);
    /** The server refused the session when connecting again (the reason for the user;
     *  p_login when it was the login): read-only, and no attempt follows until someone
     *  logs in again. */
    void connectionRefused(const QString &p_reason, bool p_login);
    /** Someone logged in: the current user or vendor may be another one. */
    void loginChanged();

private:
    // The tests' campaign builders (tests/support) place prepared objects in the container.
    friend struct CampaignTestAccess;
    // The campaign server applies the changes of its clients to the container.
    friend class SharedCampaign;
    // A closed period keeps its objects in a campaign of its own and takes the live
    // campaign's operations straight from its container.
    friend class TimePeriod;
    // A watch puts back the objects whose removal the storage undid.
    friend class StorageWatch;
    // A whole addition holds the object the add functions make until its values are set.
    friend class WholeAddition;

    explicit Campaign(StorageFormat p_format);

    /** Puts objects whose removal the storage undid back in the type's list (see
     *  AbstractDataContainer::reinstateObjects); the people's figures and the totals are
     *  computed again at their next use, and objectAdded(type) is announced. */
    void reinstate(ObjectType p_type, const std::vector<std::pair<qsizetype, CampaignObject *>> &p_objects);

    FileDataContainer *fileContainer() const;
    /** True when getNumberLeftOutOfFile is 0 for every type. */
    bool fileKeepsEverything() const;
    /** The container's figures book, following the currency's decimals first; null
     *  without container. */
    const FiguresBook *figuresBook() const;
    /** The password is that of the login: checked against its digest here, or by the
     *  server for a shared campaign. */
    bool passwordAccepted(const LoginInfos &p_login, const QString &p_password) const;
    /** Makes the user of the login the logged-in one, else the active vendor of the login
     *  when vendors may log in, as the server decided when it let the login in. */
    void takeServerLogin(const QString &p_login);
    /** After a campaign file was refused as one: opens the path as a database-link file. */
    void openDatabaseLink(const QString &p_path, const QString &p_password);
    /** The earliest date of today and of every order, delivery and adjustment. */
    QDate earliestOperationDate() const;
    DatabaseDataContainer *databaseContainer() const;
    /** Connects to the database of the campaign's format and loads it; 600 when the
     *  connection fails, the container's code otherwise. */
    void openDatabase(const DBInfos &p_infos);
    /** Makes the database container on the open database, relays its write failures and
     *  keeps its code as the last file error; false when that code is not 0. */
    bool openDatabaseContainer();
    /** Makes and fills the database of a new database campaign; 0, 600 or 602. */
    FileErrorCode createDatabase(const QString &p_name, StorageFormat p_format,
                                 const DBInfos *p_connection, const QString &p_scriptPath);
    /** The end of creating a database campaign: name, creation date and start ids. */
    void initNewCampaign(const QString &p_name);
    template <class T> T *typed(ObjectType p_type, unsigned int p_number, TypeID p_how) const
    {
        return static_cast<T *>(getObject(p_type, p_number, p_how));
    }
    /** Counts the objects of the type whose isActive() matches the filter. */
    template <class T> unsigned int countByActivity(ObjectType p_type, ActivityFilter p_filter) const
    {
        if (p_filter == ActivityFilter::All)
            return getNumberOfObjects(p_type);
        if (p_filter != ActivityFilter::ActiveOnly && p_filter != ActivityFilter::InactiveOnly)
            return 0;
        const bool wanted = p_filter == ActivityFilter::ActiveOnly;
        unsigned int count = 0;
        for (unsigned int i = 0; i < getNumberOfObjects(p_type); ++i)
            count += typed<T>(p_type, i, TypeID::ByPosition)->isActive() == wanted;
        return count;
    }
    /** Counts the objects of the type whose getStatus() matches the filter; any filter
     *  other than All and DeliveredOnly counts the undelivered ones. */
    template <class T>
    unsigned int countByDeliveryStatus(ObjectType p_type, DeliveryStatusFilter p_filter) const
    {
        if (p_filter == DeliveryStatusFilter::All)
            return getNumberOfObjects(p_type);
        const DeliveryStatus wanted = p_filter == DeliveryStatusFilter::DeliveredOnly
                                          ? DeliveryStatus::Delivered
                                          : DeliveryStatus::NonDelivered;
        unsigned int count = 0;
        for (unsigned int i = 0; i < getNumberOfObjects(p_type); ++i)
            count += typed<T>(p_type, i, TypeID::ByPosition)->getStatus() == wanted;
        return count;
    }
    /** Hands a new object to the container, or to the whole addition under way, which
     *  stores it once its values are set; null (and the object deleted) when refused or
     *  when its id is 0 (no free id left). */
    template <class T> T *adopt(ObjectType p_type, std::unique_ptr<T> p_object);
    /** A new order under the next free id holding what p_made holds, its invoice id too. */
    std::unique_ptr<Order> completeOrder(const Order &p_made);
    /** True while a recorded line names the object, so that it must stay. */
    bool isNamedByRecordedLines(ObjectType p_type, quint32 p_id) const;
    /** The cached figures of the customer (vendor) with that id are computed again on
     *  next use. */
    void forgetCustomerFigures(quint32 p_customerId) const;
    void forgetVendorFigures(quint32 p_vendorId) const;
    /** A new order of the series (Order or Order2) of the first vendor and the first
     *  customer; null while the campaign has none. */
    template <class AnyOrder> AnyOrder *addOrderOf(ObjectType p_type, const QString &p_infos);
    /** Removes and deletes the object unless it is missing or p_refuse says no. */
    bool removeObject(ObjectType p_type, unsigned int p_number, TypeID p_how,
                      bool (*p_refuse)(const CampaignObject *));

    std::unique_ptr<AbstractDataContainer> m_container;
    StorageFormat m_storageFormat;
    std::unique_ptr<CampaignDatabase> m_database;
    qint32 m_currentUserId = -1;
    qint32 m_currentVendorId = -1;
    mutable std::unique_ptr<QPrinter> m_printer;
    FileErrorCode m_lastFileError = FileErrorCode::NoError;
    mutable bool m_relaysConnected = false;
    /** Tells p_notice now, or keeps it while the notices are held. */
    void relay(ChangeNotice p_notice, ObjectType p_type);
    /** An announcement made while notices are held stands for the held one of its kind. */
    void dropHeld(ChangeNotice p_notice, ObjectType p_type);
    bool m_noticesHeld = false;
    QList<std::pair<ChangeNotice, ObjectType>> m_heldNotices;
    std::unique_ptr<WebInterface> m_webInterface;
    QString m_lastNetworkError;
    /** While a batch removal runs, removed money objects are not announced one by one. */
    bool m_removalBatch = false;
    /** While one lives, the add functions hand the object they make to it (see adopt). */
    WholeAddition *m_wholeAddition = nullptr;

    /** The whole-campaign figures that only the recalculate operations write. */
    struct CachedTotals
    {
        Amount cashAdjustments;
        Amount vendorPay;
        Amount expectedDeliveryCosts;
        Amount deliveryCosts;
        Amount servicesCosts;
        Amount grossSales;
        Amount donations;
        Amount salesTax;
        Amount amountPaid;
        Amount actualStockValue;
        Amount expectedStockValue;
        std::array<Amount, 4> expenses;
    };
    mutable CachedTotals m_totals;
    /** The groups of cached totals, each made again at its next use once the campaign's
     *  figures changed since it was made (getFiguresChangeCount), so that no total is ever
     *  read stale and a batch of changes costs one recalculation: the sums of the operation
     *  figures, the vendors' pay with the expenses of type 0, the stock values with the
     *  expected delivery costs, the services' costs. */
    enum TotalsGroups : unsigned { SummedTotals = 1, PayTotals = 2, StockTotalsPending = 4, ServiceTotals = 8,
                                   AllTotals = 15 };
    static constexpr std::size_t TotalsGroupCount = 4;
    /** The figures change count each group was made at; none before it was made. */
    mutable std::array<std::optional<quint64>, TotalsGroupCount> m_totalsMadeAt;
    /** The cached totals, those of the groups asked for made again first where the
     *  campaign's figures changed since. */
    const CachedTotals &cachedTotals(unsigned p_groups = AllTotals) const;
    /** Every cached total left to its first use: a campaign just read computes none of them
     *  before something asks (the same figures recalculateAmounts would give then). */
    void leaveTotalsToFirstUse() { m_totalsMadeAt.fill(std::nullopt); }
    /** The cached totals that the operation figures give as they are: every summed figure
     *  but the vendors' pay, the stock values and the services' costs. */
    void refreshSummedTotals() const;
    /** Every cached total, computed afresh. */
    CachedTotals computedTotals() const;
    /** The stock values of every product, from the operation figures. */
    struct StockTotals
    {
        Amount actualValue;
        Amount expectedValue;
        Amount expectedRequiredValue;
    };
    StockTotals stockTotals() const;
    /** Every delivery of the first series, paid or not, plus the required stock's value. */
    Amount expectedDeliveryCostsOf(const StockTotals &p_stock) const;
    std::unique_ptr<CampaignStats> m_stats;

    /** Leaves the campaign's totals to be recalculated at their next use after a
     *  money-bearing object left, then announces the removal itself, past any stopped
     *  relays. */
    void moneyObjectRemoved(ObjectType p_type);
    /** Removes a money-bearing object that nothing refuses, then as moneyObjectRemoved. */
    bool removeMoneyObject(ObjectType p_type, unsigned int p_number, TypeID p_how);
    /** Copies this campaign's settings and every master-data object (ids kept, units below
     *  1000 only) into p_target, whose container owns the copies. */
    void copyWithoutOperationsInto(Campaign &p_target) const;
    /** The reason why the operations can not be closed into a period from p_start to
     *  p_end; empty when they can. */
    QString closingRefusal(const QDate &p_start, const QDate &p_end) const;
};

} // namespace KELVOR
