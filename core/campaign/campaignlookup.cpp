// The campaign facade: finding objects and their cached figures.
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

// The one way to the container for single objects. p_number is a position in the list or an id
// depending on p_how, so the same number can give two different objects. The result is null
// without a container.
CampaignObject *Campaign::getObject(ObjectType p_type, unsigned int p_number, TypeID p_how) const
{
    if (!m_container)
        return nullptr;
    if (p_how == TypeID::ByPosition) {
        // Catches a negative position that a caller passed as unsigned: -1 arrives as 4294967295,
        // which is negative again as int. Only positions are tested this way; ids use the whole
        // unsigned range.
        if (int(p_number) < 0)
            return nullptr;
        return m_container->getObject(p_type, p_number);
    }
    return m_container->findObjectById(p_type, p_number);
}

// Without a container the list is empty, so callers can loop over it without a test.
QList<CampaignObject *> Campaign::getObjects(ObjectType p_type) const
{
    return m_container ? m_container->getObjectList(p_type) : QList<CampaignObject *>();
}

// Also false when there is no container, so a caller that relies on ascending ids has to treat
// false as "order unknown".
bool Campaign::objectIdsAscend(ObjectType p_type) const
{
    return m_container && m_container->idsAscendInListOrder(p_type);
}

// The way back from an id to a position. An id that isn't found gives uint(-1), which getObject()
// by position answers with null.
uint Campaign::getPositionOfId(ObjectType p_type, quint32 p_id) const
{
    if (!m_container)
        return uint(-1);
    const CampaignObject *object = m_container->findObjectById(p_type, p_id);
    return object ? uint(m_container->positionOf(p_type, object)) : uint(-1);
}

// The first argument of filed() picks the person the orders are filed under: 0 for the customer, 1
// for the vendor. The same numbers index the former ids in orderPeopleChanged(), so they must stay
// in step.
QList<Order *> Campaign::getOrdersOfCustomer(quint32 p_customerId) const
{
    return m_container ? m_container->orderFiling().filed(0, p_customerId) : QList<Order *>();
}

QList<Order *> Campaign::getOrdersOfVendor(quint32 p_vendorId) const
{
    return m_container ? m_container->orderFiling().filed(1, p_vendorId) : QList<Order *>();
}

// Asks the filing instead of walking through the orders, so it is only right as long as changes of
// customer or vendor reach orderPeopleChanged().
uint Campaign::getNumberOfOrdersOfCustomer(quint32 p_customerId) const
{
    return m_container ? uint(m_container->orderFiling().count(0, p_customerId)) : 0u;
}

uint Campaign::getNumberOfOrdersOfVendor(quint32 p_vendorId) const
{
    return m_container ? uint(m_container->orderFiling().count(1, p_vendorId)) : 0u;
}

// Payments and donations are filed under slot 0, the customer, and depend on
// paymentCustomerChanged() and donationCustomerChanged() to be filed again after a change.
uint Campaign::getNumberOfPaymentsOfCustomer(quint32 p_customerId) const
{
    return m_container ? uint(m_container->paymentFiling().count(0, p_customerId)) : 0u;
}

QList<Payment *> Campaign::getPaymentsOfCustomer(quint32 p_customerId) const
{
    return m_container ? m_container->paymentFiling().filed(0, p_customerId) : QList<Payment *>();
}

QList<Donation *> Campaign::getDonationsOfCustomer(quint32 p_customerId) const
{
    return m_container ? m_container->donationFiling().filed(0, p_customerId) : QList<Donation *>();
}

// The readers of figures go through here. The number of decimals is set at each access, so figures
// read after a change of currency follow it; without a currency it is 2, as in roundToCurrency().
// The result is null without a container.
const FiguresBook *Campaign::figuresBook() const
{
    if (!m_container)
        return nullptr;
    const FiguresBook &book = m_container->figuresBook();
    const Currency *currency = getCurrency();
    book.roundTo(currency ? currency->getNumberOfDecimals() : 2u);
    return &book;
}

const OperationFigures &Campaign::getOperationFigures() const
{
    // Static because the method returns a reference: the empty figures must outlive the call.
    static const OperationFigures none;
    const FiguresBook *book = figuresBook();
    return book ? book->figures() : none;
}

const OperationFigures &Campaign::getOperationFigures(const QDate &p_from, const QDate &p_to) const
{
    static const OperationFigures none;
    const FiguresBook *book = figuresBook();
    // The period is handed on as it is; what an open end means is decided by the book.
    return book ? book->figures(p_from, p_to) : none;
}

// Two equal counts tell a caller that it need not read the figures again. Without a container the
// count stays 0.
quint64 Campaign::getFiguresChangeCount() const
{
    const FiguresBook *book = figuresBook();
    return book ? book->changeCount() : 0;
}

quint64 Campaign::getLineSumsResetCount() const
{
    const FiguresBook *book = figuresBook();
    return book ? book->resetCount() : 0;
}

// This and the next methods that tell the book about a change go straight to the container and not
// through figuresBook(), as no rounding is needed to announce one. They are const because the
// campaign's own members aren't modified, and they do nothing without a container.
void Campaign::operationsChanged() const
{
    if (m_container)
        m_container->figuresBook().invalidate();
}

// Uses reset(), not invalidate() as operationsChanged() does. The two calls aren't
// interchangeable, so a caller has to choose by what has changed: the catalogue or the operations.
void Campaign::catalogueChanged() const
{
    if (m_container)
        m_container->figuresBook().reset();
}

void Campaign::touchFigures() const
{
    if (m_container)
        m_container->figuresBook().touch();
}

// Takes the operation itself, and is paired with operationChanged(), which passes the same object
// to the book's changed(). This one also tells whether only amounts are concerned.
void Campaign::operationChanging(const CampaignObject &p_operation, bool p_amountsOnly) const
{
    if (m_container)
        m_container->figuresBook().changing(p_operation, p_amountsOnly);
}

void Campaign::operationChanged(const CampaignObject &p_operation) const
{
    if (m_container)
        m_container->figuresBook().changed(p_operation);
}

// An id that finds nobody is ignored, so callers can pass the former id of an order or payment
// without knowing whether that customer still exists.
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

// Files the order again under its present customer and vendor, then marks the figures of the
// people concerned as stale. When refile() returns false, nothing is marked.
void Campaign::orderPeopleChanged(const Order *p_order)
{
    // Filled by refile() with the ids the order was filed under before. They can't be read from
    // the order, which already holds the new ones.
    OrderFiling::Ids former{};
    if (!p_order || !m_container || !m_container->orderFiling().refile(p_order, former))
        return;
    // Both sides follow: the person the order left no longer counts it, the new one does.
    if (former[0] != p_order->getCustomerId()) {
        // An order moved from customer 3 to customer 8 makes the figures of both stale. If its
        // vendor stayed the same, the vendor's figures are left alone by the test below.
        forgetCustomerFigures(former[0]);
        forgetCustomerFigures(p_order->getCustomerId());
    }
    if (former[1] != p_order->getVendorId()) {
        forgetVendorFigures(former[1]);
        forgetVendorFigures(p_order->getVendorId());
    }
}

// To be called after an order was stored. It covers both a change of people and a change of
// amounts.
void Campaign::orderSaved(const Order *p_order)
{
    if (!p_order || !m_container)
        return;
    // An order whose people changed without telling the campaign is filed again here.
    orderPeopleChanged(p_order);
    // Done even if the people are the same as before, because the order's amounts may have
    // changed. After a change of people the new ones are merely marked a second time.
    forgetCustomerFigures(p_order->getCustomerId());
    forgetVendorFigures(p_order->getVendorId());
}

// The same steps as for an order, but a payment is only compared in slot 0, its customer.
void Campaign::paymentCustomerChanged(const Payment *p_payment)
{
    PaymentFiling::Ids former{};
    if (!p_payment || !m_container || !m_container->paymentFiling().refile(p_payment, former))
        return;
    if (former[0] != p_payment->getCustomerId()) {
        forgetCustomerFigures(former[0]);
        forgetCustomerFigures(p_payment->getCustomerId());
    }
}

// The filing comes first, so that the customer's amounts are worked out with the payment already
// in its new place.
void Campaign::paymentSaved(const Payment *p_payment)
{
    if (!p_payment)
        return;
    // The customer the payment left pays less from now on, whichever way it left.
    paymentCustomerChanged(p_payment);
    // The present customer is recalculated at once, whereas a customer the payment left is only
    // marked as stale. A payment without customer needs nothing more.
    if (const Customer *customer = p_payment->getCustomer())
        customer->recalculateAmounts();
}

// Only the filing is kept up to date: the former ids aren't used, and no customer's figures are
// marked as stale.
void Campaign::donationCustomerChanged(const Donation *p_donation)
{
    DonationFiling::Ids former{};
    if (p_donation && m_container)
        m_container->donationFiling().refile(p_donation, former);
}

// Despite its name, p_internalID is taken as a position in the list and not as an id.
CampaignObject *Campaign::getObjectByType(ObjectType p_type, unsigned int p_internalID) const
{
    return getObject(p_type, p_internalID, TypeID::ByPosition);
}

// Counts all objects of the type, so the valid positions go from 0 to this number minus 1. It is 0
// without a container, which makes the loops over positions in this class end at once.
unsigned int Campaign::getNumberOfObjects(ObjectType p_type) const
{
    return m_container ? m_container->getNumberOfObjects(p_type) : 0;
}

namespace {

// The types whose class keeps a specific id of its own, which getFormattedId() gives when
// it is set: the classes that can be given one.
bool hasSpecificId(ObjectType p_type)
{
    // Stays false for a type that visitClassOf() has no class for.
    bool has = false;
    visitClassOf(p_type, [&has]<class T>() {
        // Decided by the compiler for each class: the value is true if calling setSpecificID()
        // with a QString would compile. A class that gains this method is taken into account here
        // without any list to update.
        has = requires(T &p_object) { p_object.setSpecificID(QString()); };
    });
    return has;
}

} // namespace

// Walks the list and returns the first match. The comparison is with getFormattedId(), so an
// object that has no specific id set can still be found by the id it shows instead. Types without
// specific ids give null at once.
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

// Tells whether another object already uses the id. p_idToExclude is the object being edited,
// which may keep its own.
bool Campaign::specificIDExists(const QString &p_specificID, ObjectType p_type,
                                unsigned int p_idToExclude) const
{
    if (p_type == ObjectType::Donator) {
        // Donators are known by their number alone.
        bool isNumber = false;
        // toUInt() refuses text that isn't a whole decimal number: "12" looks for donator 12,
        // while "A12" gives false without a search.
        const uint id = p_specificID.toUInt(&isNumber, 10);
        return isNumber && id != p_idToExclude && getObject(p_type, id, TypeID::ById);
    }
    // Tested after the donators, which have their own rule above and return before reaching this
    // line.
    if (!hasSpecificId(p_type))
        return false;
    for (unsigned int i = 0; i < getNumberOfObjects(p_type); ++i) {
        const CampaignObject *object = getObjectByType(p_type, i);
        // Like getObjectBySpecificID(), this compares the shown id, so a new specific id also
        // collides with the formatted number of an object that has none.
        if (object->getId() != p_idToExclude && object->getFormattedId() == p_specificID)
            return true;
    }
    return false;
}

// In this getter and those like it, the class given to typed<> and the ObjectType have to belong
// together. p_type says whether p_id is an id or a position.
Unit *Campaign::getUnit(unsigned int p_id, TypeID p_type) const
{
    return typed<Unit>(ObjectType::Unit, p_id, p_type);
}

// Units take no activity filter, so the count covers the complete list and can bound a loop over
// positions.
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

// With a filter that leaves objects out, the count is smaller than the range of positions that
// getProduct() accepts. Such a count can be shown, but can't bound a loop over positions. This
// goes for the other filtered counts as well.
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

// Compares single characters exactly, so 'a' and 'A' are two different abbreviations. The loop
// relies on the default filter covering every position.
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

// Looked up by id at each call rather than kept as a pointer, so a vendor who was removed gives
// null instead of a dangling pointer.
Vendor *Campaign::getCurrentVendor() const
{
    return m_currentVendorId == -1 ? nullptr : getVendor(unsigned(m_currentVendorId), TypeID::ById);
}

Order *Campaign::getOrder(unsigned int p_id, TypeID p_type) const
{
    return typed<Order>(ObjectType::Order, p_id, p_type);
}

// Filters by delivery status instead of activity; the restriction on using a filtered count as a
// loop bound is the same.
unsigned int Campaign::getNumberOfOrders(DeliveryStatusFilter p_filter) const
{
    return countByDeliveryStatus<Order>(ObjectType::Order, p_filter);
}

// A closed period keeps its orders in a campaign of its own; the invoice numbers they carry
// were given by this campaign all the same.
bool Campaign::isExisted(quint32 p_idFacture) const
{
    // Looks in three places, and the first hit ends the search: numbers the container knows to be
    // held elsewhere, the orders of this campaign, then the closed periods.
    if (m_container && m_container->invoiceHeldElsewhere(p_idFacture))
        return true;
    for (unsigned int i = 0; i < getNumberOfOrders(); ++i) {
        if (getOrder(i)->getInvoiceId() == p_idFacture)
            return true;
    }
    // Each period's campaign runs this same method, so its own orders and any periods it holds are
    // searched too. The recursion ends at a campaign without previous periods.
    for (unsigned int i = 0; i < getNumberOfPreviousPeriods(); ++i) {
        if (getPreviousPeriod(i)->getCampaignForTimePeriod()->isExisted(p_idFacture))
            return true;
    }
    return false;
}

// Gives the largest invoice number in use, not a count of orders. With own orders numbered 5 and 9
// and a closed period that reached 12, the result is 12; with no invoice at all it is 0.
quint32 Campaign::getNumberOfOrdersFacture() const
{
    quint32 largest = getClosedPeriodsFacture();
    for (unsigned int i = 0; i < getNumberOfOrders(); ++i)
        largest = qMax(largest, getOrder(i)->getInvoiceId());
    return largest;
}

// A served campaign holds no closed period: its server tells the largest number they gave.
quint32 Campaign::getClosedPeriodsFacture() const
{
    // Starts from the number the container reports and lets the periods held here only raise it.
    quint32 largest = m_container ? m_container->largestInvoiceHeldElsewhere() : 0;
    // This method and getNumberOfOrdersFacture() call each other, one level of closed periods at a
    // time, until a campaign has none.
    for (unsigned int i = 0; i < getNumberOfPreviousPeriods(); ++i)
        largest = qMax(largest, getPreviousPeriod(i)->getCampaignForTimePeriod()->getNumberOfOrdersFacture());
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

// The status is read through AbstractDelivery and not through Delivery, as for the second kind of
// deliveries below. The ObjectType alone decides which of the two lists is counted.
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

// Stock adjustments have neither an activity nor a delivery status to filter by, so this is the
// length of the list.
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

// Payments, cash adjustments, expenses and donations are counted without filter, so their counts
// can bound a loop over positions.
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


// A result of 0 has a meaning beyond the count: checkPermissions() then allows everything to
// somebody who isn't logged in.
unsigned int Campaign::getNumberOfUsers() const
{
    return getNumberOfObjects(ObjectType::User);
}

// The comparison is exact, including case. If two units share an abbreviation, the first in list
// order is returned; null means that none has it.
Unit *Campaign::getUnitByAbbreviation(const QString &p_abbreviation) const
{
    for (unsigned int i = 0; i < getNumberOfUnits(); ++i) {
        Unit *unit = getUnit(i);
        if (unit->getAbbreviation() == p_abbreviation)
            return unit;
    }
    return nullptr;
}

// The id comes from the Unit class and not from the list, so it finds the base unit only if the
// container holds a unit with that id.
Unit *Campaign::getBaseUnit(UnitType p_type) const
{
    return getUnit(Unit::getIdBaseUnit(p_type), TypeID::ById);
}

// The pointers still belong to the container; only the list is the caller's. It is empty when no
// unit has the type.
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

// Gives the number by which a quantity in p_start is multiplied to get it in p_end. With factors
// to the base of 1000 and 250, one start unit makes 4 end units. If a unit is null or the types
// differ, the result is 0 and *p_ok is false, so a caller should look at p_ok before multiplying.
float Campaign::getConversionFactor(const Unit *p_start, const Unit *p_end, bool *p_ok) const
{
    bool ok = false;
    float factor = 0.0f;
    if (p_start && p_end) {
        // The same unit gives exactly 1, without reading the factors or dividing floats.
        if (p_start->getId() == p_end->getId()) {
            ok = true;
            factor = 1.0f;
        } else if (p_start->getType() == p_end->getType()) {
            ok = true;
            factor = p_start->getConversionFactorToBase() / p_end->getConversionFactorToBase();
        }
    }
    // p_ok may be null for a caller that only wants the factor.
    if (p_ok)
        *p_ok = ok;
    return factor;
}

// Login names are compared across customers, vendors and users, so a name taken by one kind of
// person counts as taken for the others. The comparison respects case, and active and inactive
// people are meant to count alike through the default filter.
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

// With nobody logged in, -1 becomes the id 4294967295, so the result is null unless a user bears
// that id. isCurrentPassword() and changeCurrentPassword() rely on this null to go on to the
// vendor.
User *Campaign::getCurrentUser() const
{
    return getUser(unsigned(m_currentUserId), TypeID::ById);
}

// Without a currency the amount is given as a plain number, with no symbol or rounding added here.
QString Campaign::formatCurrency(Amount p_amount) const
{
    const Currency *currency = getCurrency();
    return currency ? currency->formatCurrency(p_amount) : p_amount.toString();
}

// Uses the currency's number of decimals, or 2 without one. figuresBook() has the same default,
// and the two must stay equal for single amounts and totals to be rounded alike.
Amount Campaign::roundToCurrency(const Amount &p_amount) const
{
    const Currency *currency = getCurrency();
    return p_amount.roundedTo(currency ? currency->getNumberOfDecimals() : 2u);
}

// For callers whose campaign may be null: they get the same 2 decimals as a campaign without a
// currency.
Amount Campaign::roundToCurrency(const Campaign *p_campaign, const Amount &p_amount)
{
    return p_campaign ? p_campaign->roundToCurrency(p_amount) : p_amount.roundedTo(2);
}

} // namespace KELVOR
