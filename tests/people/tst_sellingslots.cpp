/*
 * Pins down which methods of the selling classes can be called by name through Qt's meta-object
 * system. One test holds a written list of signatures per class against the class's QMetaObject
 * and fails on those that are missing; another names signatures that must not appear. The helpers
 * offered and words bring both sides to the same spelling, so they have to change together. The
 * last two tests go further and use the system itself, casting by class name and invoking a slot
 * by name.
 */
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/orderitemscript.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "support/testregistry.h"

#include <QMetaMethod>
#include <QSet>
#include <QTest>

namespace SellingSlotsTests {

using namespace KELVOR;

namespace {

/** The signatures a caller can invoke on objects of the class, inherited ones included,
 *  written without the namespace prefix. */
QSet<QByteArray> offered(const QMetaObject &p_meta)
{
    // A set is enough, since only presence matters. A method that a class declares again under the
    // same signature counts once.
    QSet<QByteArray> signatures;
    // Method indexes run from the base class to the derived one, so starting at QObject's count
    // skips deleteLater and the like but keeps what the shared base classes add. The prefix is
    // removed wherever it occurs in a signature, in parameter types as well.
    for (int i = QObject::staticMetaObject.methodCount(); i < p_meta.methodCount(); ++i)
        signatures.insert(p_meta.method(i).methodSignature().replace("KELVOR::", ""));
    return signatures;
}

/** The signatures of a list written with spaces between them ("a() b(const T*)"). */
QList<QByteArray> words(const char *p_list)
{
    // The text is cut at closing brackets and not at spaces, because a parameter such as "const
    // T*" contains a space itself. "a() b(const T*)" splits into "a(", " b(const T*" and an empty
    // rest; the rest is dropped and the bracket put back on the others.
    QList<QByteArray> signatures;
    for (QByteArray part : QByteArray(p_list).simplified().split(')'))
        if (!(part = part.trimmed()).isEmpty())
            signatures.append(part + ')');
    return signatures;
}

} // namespace

} // namespace SellingSlotsTests
// The macro specializes a template of Qt and has to stand at global scope, so the namespace is
// closed before it and opened again after it. It must also come before the first column of this
// type.
Q_DECLARE_METATYPE(const QMetaObject *)
namespace SellingSlotsTests {

/** What report scripts can call by name on the objects of the selling side: each class
 *  offers its whole list, shortened forms included, and no slot hands out a secret. */
class TestSellingSlots : public QObject
{
    Q_OBJECT

private slots:
    // To add a slot to a list, write its signature the way moc normalizes it: no parameter names,
    // no space after a comma, and a "const QString &" parameter as plain "QString". A slot with
    // default arguments appears once for each length it can be called with, which is why some
    // names are listed in a long and a short form.
    void listsAreOffered_data()
    {
        QTest::addColumn<const QMetaObject *>("meta");
        QTest::addColumn<QList<QByteArray>>("signatures");
        // The list leaves out checkValidity and repairObject, which the other table requires to be
        // absent for customers.
        QTest::newRow("customer") << &Customer::staticMetaObject << words(
            "getFirstName() getCategory() getCategoryId() getLoginInfos() getLocation() getSpecificID() isActive()"
            " getSex() getCustomerType() getOrgName() getFullName() getFormattedId() getInternalId()"
            " getInternalIdCategory() getTotalAmount() getTotalTaxes() getTotalAmountWithTaxes()"
            " getTotalDonations() getNumberOfOrders() getNumberOfPayments() getNumberOfDonations() getOrders()"
            " getPayments() getDonations() getAmountPaid() getAmountDue() setFirstName(QString) setCategory(uint)"
            " setCategory(const CustomerCat*) setLoginInfos(LoginInfos) setLoginInfos(QString,QString)"
            " setLocation(Location) setSpecificID(QString) setStatus(bool) setSex(Sex)"
            " setCustomerType(Customer::CustomerType) setOrgName(QString) getBarcode(QSize,bool*) save()"
            " insertIntoDatabase() loadFromDatabase(uint) deleteFromDatabase()"
            " customerTypeToInt(Customer::CustomerType) intToCustomerType(uint) recalculateAmounts()");
        // Unlike the customer, the vendor does offer checkValidity and repairObject.
        QTest::newRow("vendor") << &Vendor::staticMetaObject << words(
            "checkValidity() repairObject() getFirstName() getCategory() getCategoryId() getLoginInfos()"
            " getLocation() getPay() getSpecificID() isActive() getSex() getFullName() getFormattedId()"
            " getInternalId() getInternalIdCategory() getTotalSales() getTotalGrossSales() getTotalCosts()"
            " getTotalProfits() getNumberOfOrders() getOrders() setFirstName(QString) setCategory(uint)"
            " setCategory(const VendorCat*) setLoginInfos(LoginInfos) setLoginInfos(QString,QString)"
            " setLocation(Location) setPay(Pay) setSpecificID(QString) setStatus(bool) setSex(Sex)"
            " getBarcode(QSize,bool*) save() insertIntoDatabase() loadFromDatabase(uint) deleteFromDatabase()"
            " recalculateAmounts()");
        // addItem takes a const line: the order keeps a copy.
        QTest::newRow("order") << &Order::staticMetaObject << words(
            "checkValidity() repairObject() getCustomer() getVendor() getTime() getDate() getLocation()"
            " getDeliveryAdress() isDelivered() getStatus() getFullName() getInternalId() getFormattedId()"
            " getCustomerId() getVendorId() getFactureId() setFacture(uint) setCustomer(uint)"
            " setCustomer(const Customer*) setVendor(uint) setVendor(const Vendor*) setTime(QTime) setDate(QDate)"
            " setLocation(QString) setDeliveryAdress(Location) setStatus(DeliveryStatus)"
            " addItem(const OrderItem*) addItem(const PLU*,uint) addItem(uint,uint) getItem(uint) removeItem(uint)"
            " removeAllItems() getNumberOfItems() getNumberOfPLUs() getNumberOfServices() getNumberOfProducts()"
            " getPartCount() getNumberOfPLUs(uint) getNumberOfPLUs(const PLU*) getNumberOfServices(uint)"
            " getNumberOfServices(const Service*) getQuantityOfProducts(uint)"
            " getQuantityOfProducts(const Product*) getNumberOfApplicableTaxes() getApplicableTaxes()"
            " getTaxAmount(const Tax*) getAmountBeforeDiscount() getAmount() getCosts() getTotalTaxes()"
            " getAmountWithTaxes() getProfit() getProfitability() getDiscountAmount()"
            " addDiscount(const Discount*,QString) addDiscount(const Discount*) addDiscount(uint,QString)"
            " addDiscount(uint) hasDiscount() getDiscount() removeWholeOrderDiscount() save() insertIntoDatabase()"
            " loadFromDatabase(uint) deleteFromDatabase() recalculateAmounts()");
        QTest::newRow("supplier") << &Supplier::staticMetaObject << words(
            "checkValidity() repairObject() getInternalId() getFormattedId() isActive() getFullName()"
            " getContactName() getLocation() getNumberOfProducts() getNumberOfDeliveries() setLocation(Location)"
            " setStatus(bool) setContactName(QString) getProducts() getDeliveries() save() insertIntoDatabase()"
            " loadFromDatabase(uint) deleteFromDatabase()");
        // Overloads are separate entries because the signature includes the parameter types. Both
        // forms of isParentOf are needed, one for categories and one for customers.
        QTest::newRow("customer category") << &CustomerCat::staticMetaObject << words(
            "checkValidity() repairObject() getInternalId() getFormattedId() isActive() getSpecificID()"
            " getParentCat() hasParentCat() getDirectChilds() isParentOf(const CustomerCat*)"
            " isParentOf(const Customer*) getFullName() getNumberOfCustomers() getTotalAmount() getTotalTaxes()"
            " getTotalAmountWithTaxes() getCustomers() setStatus(bool) setSpecificID(QString)"
            " setParentCat(const CustomerCat*) save() insertIntoDatabase() loadFromDatabase(uint)"
            " deleteFromDatabase()");
        // The tree methods mirror those of the customer category with the vendor types in their
        // place. The sums differ: sales, costs, profits and orders here, amounts and taxes there.
        QTest::newRow("vendor category") << &VendorCat::staticMetaObject << words(
            "checkValidity() repairObject() getInternalId() getFormattedId() isActive() getSpecificID()"
            " getParentCat() hasParentCat() getDirectChilds() isParentOf(const VendorCat*) isParentOf(const Vendor*)"
            " getFullName() getNumberOfVendors() getTotalSales() getTotalCosts() getTotalProfits()"
            " getNumberOfOrders() setStatus(bool) setSpecificID(QString) setParentCat(const VendorCat*)"
            " getVendors() save() insertIntoDatabase() loadFromDatabase(uint) deleteFromDatabase()");
        // The customer and the payment mode can each be set by id or by pointer, and both forms
        // have to stay callable.
        QTest::newRow("payment") << &Payment::staticMetaObject << words(
            "checkValidity() repairObject() getFormattedId() getInternalId() getCustomer() getPaymentMode()"
            " getAmount() getDate() getCustomerId() getPaymentModeId() getFullName() setCustomer(uint)"
            " setCustomer(const Customer*) setPaymentMode(uint) setPaymentMode(const PaymentMode*)"
            " setAmount(Amount) setDate(QDate) save() insertIntoDatabase() loadFromDatabase(uint)"
            " deleteFromDatabase()");
        QTest::newRow("payment mode") << &PaymentMode::staticMetaObject << words(
            "checkValidity() repairObject() getFormattedId() getInternalId() isActive() getFullName()"
            " getTotalAmount() getTotalPayments() getTotalCashAdjustments() getTotalExpenses() getTotalDonations()"
            " getNumberOfPayments() getNumberOfCashAdjustments() getNumberOfDonations() getNumberOfExpenses()"
            " getNumberOfTransactions() getPayments() getCashAdjustments() getExpenses() getDonations()"
            " setStatus(bool) save() insertIntoDatabase() loadFromDatabase(uint) deleteFromDatabase()");
        // An order line is not an object of the campaign to a script: the list has no save or
        // database calls, and the other table makes sure that save() and getId() stay away.
        QTest::newRow("order line") << &OrderItemScript::staticMetaObject << words(
            "getPLU() getPLUId() getService() getServiceId() getProduct() getProductId() getQuantity()"
            " getFormattedQuantity() isPLU() isService() isProduct() getQuantityOfProducts(uint)"
            " getQuantityOfProducts(const Product*) priceIsOverrided() getOverrideAmount() removePriceOverride()"
            " addPriceOverride(Amount) removeDiscount() getUnitAmount() getAmount() getCosts() getTaxes()"
            " getTaxAmount(const Tax*) getAmountWithTaxes() setPLU(uint) setPLU(const PLU*) setService(uint)"
            " setService(const Service*) setProduct(uint) setProduct(const Product*) setTaxesActivated(bool)"
            " setQuantity(Quantity) hasDiscount() getDiscount() getDiscountId() getDataVersion()"
            " setDataVersion(int)");
        // The user offers the login setter with and without the MD5Hashed argument. Customers and
        // vendors offer only the form without it.
        QTest::newRow("user") << &User::staticMetaObject << words(
            "checkValidity() repairObject() getFirstName() getType() getLoginInfos() getPermissions()"
            " getFullName() getFormattedId() getInternalId() setFirstName(QString) setLoginInfos(LoginInfos)"
            " setLoginInfos(QString,QString,MD5Hashed) setLoginInfos(QString,QString) setPermissions(Permissions)"
            " save() insertIntoDatabase() loadFromDatabase(uint) deleteFromDatabase()");
        QTest::newRow("cash adjustment") << &CashAdjustment::staticMetaObject << words(
            "checkValidity() repairObject() getInternalId() getFormattedId() getAmount() getPaymentMode()"
            " getDate() getFullName() setAmount(Amount) setDate(QDate) setPaymentMode(const PaymentMode*)"
            " setPaymentMode(uint) save() insertIntoDatabase() loadFromDatabase(uint) deleteFromDatabase()");
        // getPassword is kept from scripts: it gives the password's digest.
        QTest::newRow("discount") << &Discount::staticMetaObject << words(
            "checkValidity() repairObject() getApplicationType() isActive() getInternalId() getFormattedId()"
            " getSpecificID() getFullName() getExpirationDate() getPOSButton() hasPassword()"
            " getNumberOfConditions() getNumberOfActions() getNumberOfTriggers() applyToOrder(Order*,QString)"
            " applyToOrder(Order*) applyToOrder2(Order2*,QString) applyToOrder2(Order2*)"
            " addCondition(const DiscountCondition*) getCondition(uint) removeCondition(uint)"
            " addAction(const DiscountAction*) getAction(uint) removeAction(uint)"
            " addTrigger(const DiscountTrigger*) getTrigger(uint) removeTrigger(uint) setPassword(QString)"
            " setStatus(bool) setSpecificID(QString) removePassword() setExpirationDate(QDate)"
            " setPOSButton(POSButtonContent) isValid() isPLUUsed(const PLU*) getNumberOfUsages()"
            " getBarcode(QSize,bool*) save() insertIntoDatabase() loadFromDatabase(uint) deleteFromDatabase()");
    }

    void listsAreOffered()
    {
        QFETCH(const QMetaObject *, meta);
        QFETCH(QList<QByteArray>, signatures);
        // Includes inherited methods, so a slot may move to a base class without breaking its row.
        const QSet<QByteArray> methods = offered(*meta);
        // The missing signatures are collected first, so that a single run names all of them and
        // not just the first. Methods beyond the list do not fail the test.
        QList<QByteArray> missing;
        for (const QByteArray &signature : signatures)
            if (!methods.contains(signature))
                missing.append(signature);
        QVERIFY2(missing.isEmpty(), missing.join(' ').constData());
    }

    // The signatures must be spelled exactly as offered() returns them, without the namespace
    // prefix and without a space after a comma. A row written differently would match nothing and
    // pass whatever the class offers.
    void notOffered_data()
    {
        QTest::addColumn<const QMetaObject *>("meta");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("discount password digest") << &Discount::staticMetaObject << QByteArray("getPassword()");
        QTest::newRow("customer has no check") << &Customer::staticMetaObject << QByteArray("checkValidity()");
        QTest::newRow("customer has no repair") << &Customer::staticMetaObject << QByteArray("repairObject()");
        // Only the three-argument form is ruled out here; the two-argument form is required by the
        // other table.
        QTest::newRow("customer login with hashing choice")
            << &Customer::staticMetaObject << QByteArray("setLoginInfos(QString,QString,MD5Hashed)");
        QTest::newRow("vendor login with hashing choice")
            << &Vendor::staticMetaObject << QByteArray("setLoginInfos(QString,QString,MD5Hashed)");
        QTest::newRow("order line has no object slots") << &OrderItemScript::staticMetaObject << QByteArray("getId()");
        QTest::newRow("order line cannot be saved") << &OrderItemScript::staticMetaObject << QByteArray("save()");
    }

    void notOffered()
    {
        QFETCH(const QMetaObject *, meta);
        QFETCH(QByteArray, signature);
        // Compares whole signatures, so an overload with the same name but other parameters does
        // not count as a match.
        QVERIFY(!offered(*meta).contains(signature));
    }

    void castsAnswerByQualifiedName()
    {
        Customer customer;
        // The meta-object system knows classes by their qualified names, so the prefix that
        // offered() strips is needed here.
        QCOMPARE(customer.qt_metacast("KELVOR::Customer"), static_cast<void *>(&customer));
        // The inner cast goes to the base class first, so that the expected address is that of the
        // base part. Going straight to void would compare with the address of the whole object,
        // which need not be the same.
        QCOMPARE(customer.qt_metacast("KELVOR::CampaignObject"), static_cast<void *>(static_cast<CampaignObject *>(&customer)));
        // An unrelated class and a null name both give null and do not crash.
        QCOMPARE(customer.qt_metacast("KELVOR::Vendor"), nullptr);
        QCOMPARE(customer.qt_metacast(nullptr), nullptr);
    }

    // Invokes the two-argument setter by name, as a script would, and checks what ends up stored.
    // A value hashed a second time on the way would no longer match the password that was set.
    void shortFormsPassTheirDefaults()
    {
        User user;
        // The object lives in the calling thread, so the call runs at once and the result can be
        // read on the next line. The number and types of the arguments pick the two-argument form.
        QVERIFY(QMetaObject::invokeMethod(&user, "setLoginInfos", Q_ARG(QString, QStringLiteral("ann")),
                                          Q_ARG(QString, QStringLiteral("digest"))));
        QCOMPARE(user.getLoginInfos()->getLogin(), QStringLiteral("ann"));
        // The shortened form stores the text as the digest it is, without hashing it again.
        QCOMPARE(user.getLoginInfos()->getPassword(), QStringLiteral("digest"));

        // The customer has no form with a hashing choice to call by name, yet the text must arrive
        // unchanged here as well.
        Customer customer;
        QVERIFY(QMetaObject::invokeMethod(&customer, "setLoginInfos", Q_ARG(QString, QStringLiteral("bob")),
                                          Q_ARG(QString, QStringLiteral("digest"))));
        QCOMPARE(customer.getLoginInfos()->getPassword(), QStringLiteral("digest"));
    }
};

// Registered inside the namespace, which had to be opened a second time above. The moc output
// follows at the end because the class with Q_OBJECT is defined in this source file.
KELVOR_TEST(TestSellingSlots)

} // namespace SellingSlotsTests
#include "tst_sellingslots.moc"
