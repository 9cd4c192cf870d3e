/*
 * Checks which objects a campaign agrees to add and to remove, and what it leaves behind when it
 * refuses. The two large tests are driven by tables: each row carries small functions that act on
 * a freshly built fixture, and runs once for a file campaign and once for an SQLite one. After
 * every attempt the object count must agree with the outcome, and the tests of adding also check
 * the signal. The remaining tests follow single rules in depth, such as who owns a new order, when
 * signals are sent relative to the totals, how positions shift after a removal, and why sold
 * catalogue entries cannot go.
 */
#include "support/campaigntestaccess.h"
#include "support/operationscampaign.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/quantity.h"
#include "campaign/unit.h"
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
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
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

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace CampaignOperationsTests {

using namespace KELVOR;
using KelvorTest::Operations;
using KelvorTest::TestDatabase;

namespace {

using Add = std::function<CampaignObject *(Operations &)>;
using Step = std::function<bool(Operations &)>;

// The names are given to the fixture, which opens the matching kind of campaign. They also become
// part of each row's name.
const QStringList engines = {QStringLiteral("file"), QStringLiteral("sqlite")};

// Builds the credentials in one expression, so that the table rows can pass them inline. Either
// text may be empty, which is what two of the rows rely on.
LoginInfos login(const QString &p_name, const QString &p_password)
{
    LoginInfos infos;
    infos.setLogin(p_name);
    infos.setPassword(p_password);
    return infos;
}

} // namespace

} // namespace CampaignOperationsTests
// QTest stores column values in QVariant, which needs this declaration for a type such as
// std::function. The macro specializes a Qt template and has to stand at global scope, so the
// namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(CampaignOperationsTests::Add)
namespace CampaignOperationsTests {
} // namespace CampaignOperationsTests
// Step has a different signature from Add and is therefore a separate type that needs its own
// declaration.
Q_DECLARE_METATYPE(CampaignOperationsTests::Step)
namespace CampaignOperationsTests {

// Each test builds its own fixture, so the changes made by one row or test cannot affect another.
class TestCampaignOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lists one attempt to add an object per row, with the expected outcome. Names that are
    // required, amounts, dates and references to other objects are each left out or spoiled in
    // turn, while the rest of the call stays valid, so a refusal can be put down to a single
    // cause.
    void addPreconditions_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<Add>("add");
        QTest::addColumn<bool>("made");

        const QDate today = QDate::currentDate();
        // The table is written once and then repeated for each engine, so the expected result here
        // is the one that holds before the engine is considered.
        struct Row
        {
            const char *name;
            ObjectType type;
            // The function receives the fixture when the test runs. The fixture does not exist yet
            // while the rows are being built, so a row cannot hold pointers to its objects.
            Add add;
            bool made;
        };
        // The id 999 belongs to no object in the fixture. Most references must exist, but a
        // product may name a missing supplier and is still made. Zero is refused for payments,
        // donations and adjustments; adjustments may be negative, and so may the price of a PLU. A
        // tax rate must lie strictly between 0 and 100: 99.9 passes, while 0 and 100 do not.
        const QList<Row> rows = {
            {"customer", ObjectType::Customer, [](Operations &o) { return o.campaign->addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), o.customerCat->getId()); }, true},
            {"customer without a first name", ObjectType::Customer, [](Operations &o) { return o.campaign->addCustomer(QStringLiteral("Jones"), QString(), o.customerCat); }, false},
            {"customer of no category", ObjectType::Customer, [](Operations &o) { return o.campaign->addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), 999u); }, false},
            {"customer of a null category", ObjectType::Customer, [](Operations &o) { return o.campaign->addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), static_cast<const CustomerCat *>(nullptr)); }, false},
            {"vendor", ObjectType::Vendor, [](Operations &o) { return o.campaign->addVendor(QStringLiteral("Wu"), QStringLiteral("Wendy"), o.vendorCat); }, true},
            {"vendor of no category", ObjectType::Vendor, [](Operations &o) { return o.campaign->addVendor(QStringLiteral("Wu"), QStringLiteral("Wendy"), 999u); }, false},
            {"product of a missing supplier", ObjectType::Product, [](Operations &o) { return o.campaign->addProduct(QStringLiteral("Salt"), o.productCat->getId(), 999u, Amount(0.30), Amount(0.50)); }, true},
            {"product with a negative base price", ObjectType::Product, [](Operations &o) { return o.campaign->addProduct(QStringLiteral("Salt"), o.productCat, o.supplier, Amount(-0.30), Amount(0.50)); }, false},
            {"product with a negative price sold", ObjectType::Product, [](Operations &o) { return o.campaign->addProduct(QStringLiteral("Salt"), o.productCat, o.supplier, Amount(0.30), Amount(-0.50)); }, false},
            {"product of no category", ObjectType::Product, [](Operations &o) { return o.campaign->addProduct(QStringLiteral("Salt"), 999u, o.supplier->getId(), Amount(0.30), Amount(0.50)); }, false},
            {"customer category without a name", ObjectType::CustomerCat, [](Operations &o) { return o.campaign->addCustomerCat(QString()); }, false},
            {"vendor category", ObjectType::VendorCat, [](Operations &o) { return o.campaign->addVendorCat(QStringLiteral("Volunteers")); }, true},
            {"product category without a name", ObjectType::ProductCat, [](Operations &o) { return o.campaign->addProductCat(QString()); }, false},
            {"order", ObjectType::Order, [](Operations &o) { return o.campaign->addOrder(); }, true},
            // A payment is money a customer paid: one naming no customer of the campaign is refused.
            {"payment of a missing customer", ObjectType::Payment, [today](Operations &o) { return o.campaign->addPayment(999u, o.mode->getId(), Amount(5), today); }, false},
            {"payment of no customer", ObjectType::Payment, [today](Operations &o) { return o.campaign->addPayment(0u, o.mode->getId(), Amount(5), today); }, false},
            {"payment of 0", ObjectType::Payment, [today](Operations &o) { return o.campaign->addPayment(o.customer, o.mode, Amount(0), today); }, false},
            {"payment without a date", ObjectType::Payment, [](Operations &o) { return o.campaign->addPayment(o.customer, o.mode, Amount(5), QDate()); }, false},
            {"payment mode without a name", ObjectType::PaymentMode, [](Operations &o) { return o.campaign->addPaymentMode(QString()); }, false},
            {"supplier without a name", ObjectType::Supplier, [](Operations &o) { return o.campaign->addSupplier(QString(), Location()); }, false},
            {"tax of 99.9 %", ObjectType::Tax, [](Operations &o) { return o.campaign->addTax(QStringLiteral("High"), 99.9f, false); }, true},
            {"tax of 100 %", ObjectType::Tax, [](Operations &o) { return o.campaign->addTax(QStringLiteral("High"), 100.0f, false); }, false},
            {"tax of 0 %", ObjectType::Tax, [](Operations &o) { return o.campaign->addTax(QStringLiteral("None"), 0.0f, false); }, false},
            {"user with an empty password", ObjectType::User, [](Operations &o) { return o.campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"), login(QStringLiteral("ola"), QString()), TypeUser::User); }, true},
            {"user without a login", ObjectType::User, [](Operations &o) { return o.campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"), login(QString(), QStringLiteral("pw")), TypeUser::User); }, false},
            {"delivery", ObjectType::Delivery, [](Operations &o) { return o.campaign->addDelivery(o.supplier->getId()); }, true},
            {"delivery of a missing supplier", ObjectType::Delivery, [](Operations &o) { return o.campaign->addDelivery(999u); }, false},
            {"delivery of the second series", ObjectType::Delivery2, [](Operations &o) { return o.campaign->addDelivery2(o.supplier); }, true},
            {"delivery of the second series of no supplier", ObjectType::Delivery2, [](Operations &o) { return o.campaign->addDelivery2(static_cast<const Supplier *>(nullptr)); }, false},
            {"order of the second series", ObjectType::Order2, [](Operations &o) { return o.campaign->addOrder2(); }, true},
            {"stock adjustment", ObjectType::StockAdjustment, [today](Operations &o) { return o.campaign->addStockAdjustment(o.product->getId(), Quantity(-2), today); }, true},
            {"stock adjustment of 0", ObjectType::StockAdjustment, [today](Operations &o) { return o.campaign->addStockAdjustment(o.product, Quantity(0), today); }, false},
            {"stock adjustment without a date", ObjectType::StockAdjustment, [](Operations &o) { return o.campaign->addStockAdjustment(o.product, Quantity(1), QDate()); }, false},
            {"stock adjustment of a missing product", ObjectType::StockAdjustment, [today](Operations &o) { return o.campaign->addStockAdjustment(999u, Quantity(1), today); }, false},
            {"negative cash adjustment", ObjectType::CashAdjustment, [today](Operations &o) { return o.campaign->addCashAdjustment(Amount(-3), o.mode, today); }, true},
            {"cash adjustment of 0", ObjectType::CashAdjustment, [today](Operations &o) { return o.campaign->addCashAdjustment(Amount(0), o.mode, today); }, false},
            {"cash adjustment without a mode", ObjectType::CashAdjustment, [today](Operations &o) { return o.campaign->addCashAdjustment(Amount(3), nullptr, today); }, false},
            {"PLU at a negative price", ObjectType::PLU, [](Operations &o) { return o.campaign->addPLU(QStringLiteral("Refund"), o.pluCat, Amount(-1)); }, true},
            {"PLU of no category", ObjectType::PLU, [](Operations &o) { return o.campaign->addPLU(QStringLiteral("Tea"), 999u, Amount(1)); }, false},
            {"PLU category", ObjectType::PLUCat, [](Operations &o) { return o.campaign->addPLUCat(QStringLiteral("Food")); }, true},
            {"unit without an abbreviation", ObjectType::Unit, [](Operations &o) { return o.campaign->addUnit(QStringLiteral("Box"), QString(), UnitType::Each); }, false},
            {"service", ObjectType::Service, [](Operations &o) { return o.campaign->addService(QStringLiteral("Setup"), Amount(4), Amount(10)); }, true},
            {"service of negative costs", ObjectType::Service, [](Operations &o) { return o.campaign->addService(QStringLiteral("Setup"), Amount(-4), Amount(10)); }, false},
            {"donation of a customer", ObjectType::Donation, [](Operations &o) { return o.campaign->addDonation(Amount(5), o.customer, o.mode); }, true},
            {"donation of a donator", ObjectType::Donation, [](Operations &o) { return o.campaign->addDonation(Amount(5), o.donator, o.mode); }, true},
            {"donation of 0", ObjectType::Donation, [](Operations &o) { return o.campaign->addDonation(Amount(0), o.donator, o.mode); }, false},
            {"donation of no donator", ObjectType::Donation, [](Operations &o) { return o.campaign->addDonation(Amount(5), static_cast<const Donator *>(nullptr), o.mode); }, false},
            {"donator without a first name", ObjectType::Donator, [](Operations &o) { return o.campaign->addDonator(QStringLiteral("Doe"), QString()); }, false},
            {"expense", ObjectType::Expense, [today](Operations &o) { return o.campaign->addExpense(Amount(7), o.mode, today); }, true},
            {"negative expense", ObjectType::Expense, [today](Operations &o) { return o.campaign->addExpense(Amount(-7), o.mode, today); }, false},
            {"expense without a mode", ObjectType::Expense, [today](Operations &o) { return o.campaign->addExpense(Amount(7), nullptr, today); }, false},
        };
        for (const QString &engine : engines) {
            // A campaign file keeps no second series: its campaign adds none, which would be
            // lost once saved.
            const bool keepsSecondSeries = engine != QLatin1String("file");
            for (const Row &row : rows) {
                // Orders and deliveries of the second series are the two types whose outcome
                // depends on the engine.
                const bool secondSeries = row.type == ObjectType::Order2 || row.type == ObjectType::Delivery2;
                // A row marked as made is expected to fail when it adds to the second series of a
                // file campaign. Rows already marked as refused stay refused with both engines.
                TestDatabase::newRow(engine, row.name)
                    << objectTypeToInt(row.type) << row.add << (row.made && (keepsSecondSeries || !secondSeries));
            }
        }
    }

    // An addition must be all or nothing: either the object is returned, counted, announced once
    // and found by its id, or none of this happens.
    void addPreconditions()
    {
        QFETCH(QString, engine);
        QFETCH(int, type);
        QFETCH(Add, add);
        QFETCH(bool, made);
        Operations operations(engine);
        // Stops here with the fixture's own message if the setup failed, so that a database
        // problem is not mistaken for a refusal.
        QVERIFY2(operations.isComplete(), qPrintable(operations.errorText()));
        const ObjectType objectType = intToObjectType(unsigned(type));
        // The fixture already holds a customer, a vendor, a product and more, so the count is
        // compared with its earlier value and not with a fixed number.
        const unsigned int before = operations.campaign->getNumberOfObjects(objectType);
        // The spy is attached after the fixture has been filled, so it counts only what the row
        // adds.
        QSignalSpy added(operations.campaign, &Campaign::objectAdded);

        const CampaignObject *object = add(operations);
        QCOMPARE(object != nullptr, made);
        QCOMPARE(operations.campaign->getNumberOfObjects(objectType), before + (made ? 1u : 0u));
        QCOMPARE(added.count(), made ? 1 : 0);
        // Looking the object up by its id must give the same pointer that the add call returned,
        // which also shows that the id was set and is not shared with an earlier object.
        if (made)
            QCOMPARE(operations.campaign->getObject(objectType, object->getId(), TypeID::ById), object);
    }

    // An order takes the first customer and the first vendor of the campaign when it is made.
    void newOrderBelongsToTheFirstPeople()
    {
        auto campaign = KelvorTest::fileCampaign();
        const CustomerCat *customers = campaign->addCustomerCat(QStringLiteral("Regulars"));
        const VendorCat *vendors = campaign->addVendorCat(QStringLiteral("Staff"));
        QVERIFY(campaign->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), customers));
        // There is a customer but no vendor yet, so no order can be made.
        QVERIFY(!campaign->addOrder());
        const Vendor *first = campaign->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), vendors);
        // A second vendor makes the choice visible: with only one, any way of picking would give
        // the same id.
        campaign->addVendor(QStringLiteral("Wu"), QStringLiteral("Wendy"), vendors);
        const Order *order = campaign->addOrder(QStringLiteral("bare"));
        QVERIFY(order);
        QCOMPARE(order->getVendorId(), first->getId());
        QCOMPARE(order->getCustomerId(), campaign->getCustomer(0)->getId());
        // A new order starts without items.
        QCOMPARE(order->getNumberOfItems(), 0u);
    }

    // Each row first brings the fixture into a certain state and then tries one removal. The rule
    // throughout is that an object named by another one stays, and that it can go once nothing
    // names it.
    void removalRefusals_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        // The preparation returns false when it could not set up the state; the test then fails
        // instead of judging the removal.
        QTest::addColumn<Step>("prepare");
        // Returns what the campaign's remove call answered, to be compared with the last column.
        QTest::addColumn<Step>("remove");
        QTest::addColumn<bool>("removed");

        const QDate today = QDate::currentDate();
        // For rows where the fixture as built is already the state to test. For example, its
        // customer belongs to the customer category, so that category cannot go.
        const Step nothing = [](Operations &) { return true; };
        struct Row
        {
            const char *name;
            ObjectType type;
            Step prepare;
            Step remove;
            bool removed;
        };
        // Objects are removed by position unless TypeID::ById is given. In the rows that save a
        // PLU or a product, a false result from save() is accepted when the campaign is a local
        // file; with a database the save has to succeed, or the link would not be stored. Some
        // preparations remove an object instead of adding one, so that its category becomes empty
        // and removable.
        const QList<Row> rows = {
            {"customer with a payment", ObjectType::Customer, [today](Operations &o) { return o.campaign->addPayment(o.customer, o.mode, Amount(5), today) != nullptr; },
             [](Operations &o) { return o.campaign->removeCustomer(o.customer->getId(), TypeID::ById); }, false},
            {"customer with a donation", ObjectType::Customer, [](Operations &o) { return o.campaign->addDonation(Amount(5), o.customer, o.mode) != nullptr; },
             [](Operations &o) { return o.campaign->removeCustomer(o.customer->getId(), TypeID::ById); }, false},
            {"customer with an order", ObjectType::Customer, [](Operations &o) { return o.campaign->addOrder() != nullptr; },
             [](Operations &o) { return o.campaign->removeCustomer(0); }, false},
            {"customer with nothing", ObjectType::Customer, nothing,
             [](Operations &o) { return o.campaign->removeCustomer(0); }, true},
            {"vendor with an order", ObjectType::Vendor, [](Operations &o) { return o.campaign->addOrder() != nullptr; },
             [](Operations &o) { return o.campaign->removeVendor(0); }, false},
            {"vendor with nothing", ObjectType::Vendor, nothing,
             [](Operations &o) { return o.campaign->removeVendor(0); }, true},
            {"product in a PLU", ObjectType::Product, [](Operations &o) { o.plu->addItem(o.product, Quantity(1)); return o.plu->save() || o.campaign->getStorageFormat() == StorageFormat::LocalFile; },
             [](Operations &o) { return o.campaign->removeProduct(0); }, false},
            {"product with a stock adjustment", ObjectType::Product, [today](Operations &o) { return o.campaign->addStockAdjustment(o.product, Quantity(3), today) != nullptr; },
             [](Operations &o) { return o.campaign->removeProduct(0); }, false},
            {"product with nothing", ObjectType::Product, nothing,
             [](Operations &o) { return o.campaign->removeProduct(0); }, true},
            {"customer category with a customer", ObjectType::CustomerCat, nothing,
             [](Operations &o) { return o.campaign->removeCustomerCat(0); }, false},
            {"empty customer category", ObjectType::CustomerCat, [](Operations &o) { return o.campaign->removeCustomer(0); },
             [](Operations &o) { return o.campaign->removeCustomerCat(0); }, true},
            {"vendor category with a vendor", ObjectType::VendorCat, nothing,
             [](Operations &o) { return o.campaign->removeVendorCat(0); }, false},
            {"product category with a product", ObjectType::ProductCat, nothing,
             [](Operations &o) { return o.campaign->removeProductCat(0); }, false},
            {"PLU category with a PLU", ObjectType::PLUCat, nothing,
             [](Operations &o) { return o.campaign->removePLUCat(0); }, false},
            {"empty PLU category", ObjectType::PLUCat, [](Operations &o) { return o.campaign->removePLU(0); },
             [](Operations &o) { return o.campaign->removePLUCat(0); }, true},
            {"payment mode of an expense", ObjectType::PaymentMode, [today](Operations &o) { return o.campaign->addExpense(Amount(7), o.mode, today) != nullptr; },
             [](Operations &o) { return o.campaign->removePaymentMode(0); }, false},
            {"payment mode of a cash adjustment", ObjectType::PaymentMode, [today](Operations &o) { return o.campaign->addCashAdjustment(Amount(7), o.mode, today) != nullptr; },
             [](Operations &o) { return o.campaign->removePaymentMode(0); }, false},
            {"unused payment mode", ObjectType::PaymentMode, nothing,
             [](Operations &o) { return o.campaign->removePaymentMode(0); }, true},
            {"supplier of a product", ObjectType::Supplier, nothing,
             [](Operations &o) { return o.campaign->removeSupplier(0); }, false},
            {"tax of a PLU", ObjectType::Tax, [](Operations &o) { o.plu->addTax(o.tax); return o.plu->save() || o.campaign->getStorageFormat() == StorageFormat::LocalFile; },
             [](Operations &o) { return o.campaign->removeTax(0); }, false},
            {"unused tax", ObjectType::Tax, nothing,
             [](Operations &o) { return o.campaign->removeTax(0); }, true},
            {"the logged-in user", ObjectType::User, [](Operations &o) {
                 const User *user = o.campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"), login(QStringLiteral("ola"), QStringLiteral("pw")), TypeUser::Admin);
                 // The login has to succeed for the row to count. Being logged in does not protect
                 // a user: the removal is expected to go through.
                 return user && o.campaign->loginUser(user->getId(), QStringLiteral("pw")); },
             [](Operations &o) { return o.campaign->removeUser(0); }, true},
            {"sold PLU", ObjectType::PLU, [](Operations &o) { return o.sell() != nullptr; },
             [](Operations &o) { return o.campaign->removePLU(0); }, false},
            {"unit of a product", ObjectType::Unit, [](Operations &o) {
                 const Unit *box = o.campaign->addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each);
                 // Once the product names this unit, the unit is in use. The removal below finds
                 // it again by its abbreviation, since the pointer is local to this function.
                 o.product->setUnit(box);
                 return box && (o.product->save() || o.campaign->getStorageFormat() == StorageFormat::LocalFile); },
             [](Operations &o) { return o.campaign->removeUnit(o.campaign->getUnitByAbbreviation(QStringLiteral("box"))->getId(), TypeID::ById); }, false},
            {"service sold today", ObjectType::Service, [](Operations &o) {
                 Service *service = o.campaign->addService(QStringLiteral("Setup"), Amount(4), Amount(10));
                 // No order is attempted if the service was refused, so a single null check covers
                 // both.
                 Order *order = service ? o.campaign->addOrder() : nullptr;
                 if (!order)
                     return false;
                 // The temporary line is destroyed at the end of this statement, so the order
                 // cannot go on using the pointer it was given.
                 order->addItem(std::make_unique<OrderItem>(service, 1u, o.campaign).get());
                 order->save();
                 return true; },
             [](Operations &o) { return o.campaign->removeService(0); }, false},
            {"service sold only tomorrow", ObjectType::Service, [](Operations &o) {
                 Service *service = o.campaign->addService(QStringLiteral("Setup"), Amount(4), Amount(10));
                 Order *order = service ? o.campaign->addOrder() : nullptr;
                 if (!order)
                     return false;
                 // Dates the order in the future. The service must still be refused removal, so
                 // the check may not be limited to sales up to today.
                 order->setDate(QDate::currentDate().addDays(1));
                 order->addItem(std::make_unique<OrderItem>(service, 1u, o.campaign).get());
                 order->save();
                 return true; },
             [](Operations &o) { return o.campaign->removeService(0); }, false},
            {"donator with a donation", ObjectType::Donator, [](Operations &o) { return o.campaign->addDonation(Amount(5), o.donator, o.mode) != nullptr; },
             [](Operations &o) { return o.campaign->removeDonator(0); }, false},
            {"order", ObjectType::Order, [](Operations &o) { return o.sell() != nullptr; },
             [](Operations &o) { return o.campaign->removeOrder(0); }, true},
            {"payment", ObjectType::Payment, [today](Operations &o) { return o.campaign->addPayment(o.customer, o.mode, Amount(5), today) != nullptr; },
             [](Operations &o) { return o.campaign->removePayment(0); }, true},
            {"delivery", ObjectType::Delivery, [](Operations &o) { return o.campaign->addDelivery(o.supplier) != nullptr; },
             [](Operations &o) { return o.campaign->removeDelivery(0); }, true},
            {"delivery of the second series", ObjectType::Delivery2, [](Operations &o) { return KELVOR::CampaignTestAccess::addDelivery2(*o.campaign, o.supplier) != nullptr; },
             [](Operations &o) { return o.campaign->removeDelivery2(0); }, true},
            {"stock adjustment", ObjectType::StockAdjustment, [today](Operations &o) { return o.campaign->addStockAdjustment(o.product, Quantity(3), today) != nullptr; },
             [](Operations &o) { return o.campaign->removeStockAdjustment(0); }, true},
            {"cash adjustment", ObjectType::CashAdjustment, [today](Operations &o) { return o.campaign->addCashAdjustment(Amount(3), o.mode, today) != nullptr; },
             [](Operations &o) { return o.campaign->removeCashAdjustment(0); }, true},
            {"donation", ObjectType::Donation, [](Operations &o) { return o.campaign->addDonation(Amount(5), o.donator, o.mode) != nullptr; },
             [](Operations &o) { return o.campaign->removeDonation(0); }, true},
            {"expense", ObjectType::Expense, [today](Operations &o) { return o.campaign->addExpense(Amount(7), o.mode, today) != nullptr; },
             [](Operations &o) { return o.campaign->removeExpense(0); }, true},
            {"no such object", ObjectType::Expense, nothing,
             [](Operations &o) { return o.campaign->removeExpense(999, TypeID::ById); }, false},
        };
        // The expected result is the same for both engines, unlike in the table of additions. The
        // row for a second-series delivery adds it through the test access class, because a file
        // campaign's own call would add none.
        for (const QString &engine : engines) {
            for (const Row &row : rows)
                TestDatabase::newRow(engine, row.name) << objectTypeToInt(row.type) << row.prepare << row.remove << row.removed;
        }
    }

    // Runs one row: prepare, count, try to remove, count again.
    void removalRefusals()
    {
        QFETCH(QString, engine);
        QFETCH(int, type);
        QFETCH(Step, prepare);
        QFETCH(Step, remove);
        QFETCH(bool, removed);
        Operations operations(engine);
        QVERIFY2(operations.isComplete(), qPrintable(operations.errorText()));
        // Without this check, a failed preparation could leave nothing to remove or nothing in the
        // way, and the result below would mean something else.
        QVERIFY(prepare(operations));
        const ObjectType objectType = intToObjectType(unsigned(type));
        // Counted after the preparation, which may itself have added objects of this type, as in
        // the rows for orders and payments.
        const unsigned int before = operations.campaign->getNumberOfObjects(objectType);

        QCOMPARE(remove(operations), removed);
        // A refused removal must leave the list at its former length, and an accepted one must
        // take away exactly one object.
        QCOMPARE(operations.campaign->getNumberOfObjects(objectType), before - (removed ? 1u : 0u));
    }

    // When the database rejects a new row, the campaign must end up as if the call had never been
    // made: a null result, an unchanged list, no signal and no extra row.
    void refusedInsertLeavesTheListAsItWas()
    {
        Operations operations(QStringLiteral("sqlite"));
        QVERIFY2(operations.isComplete(), qPrintable(operations.errorText()));
        // Makes the database turn down inserts into the customer table. It is done after the
        // fixture is built, because the fixture has to store its own customer first.
        QVERIFY(KelvorTest::refuseWrites(*operations.database, QStringLiteral("TCustomer"), QStringLiteral("INSERT")));
        QSignalSpy added(operations.campaign, &Campaign::objectAdded);
        QVERIFY(!operations.campaign->addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), operations.customerCat));
        // The one customer is the fixture's; the refused one must not stay in memory without a row
        // behind it.
        QCOMPARE(operations.campaign->getNumberOfCustomers(), 1u);
        QCOMPARE(added.count(), 0);
        // Asks the database directly, so the stored state is checked apart from the campaign's
        // list.
        QCOMPARE(KelvorTest::rowCount(QStringLiteral("TCustomer")), 1);
    }

    // A listener that reads a total when it hears of a removed order must get the new figure and
    // not the old one.
    void removingAnOrderAnnouncesItAfterTheTotals()
    {
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QVERIFY(operations.sell());
        QVERIFY(operations.sell());
        // Brings the totals up to date, so that the figure taken next covers both orders.
        operations.campaign->recalculateAmounts();
        const Amount before = operations.campaign->getTotalGrossSales();
        QSignalSpy removed(operations.campaign, &Campaign::objectRemoved);
        Amount seen;
        // The function runs during the removal, at the moment of each signal, and keeps the last
        // figure it saw. Reading the total after removeOrder() had returned would not show whether
        // it was ready in time.
        connect(operations.campaign, &Campaign::objectRemoved, this, [&] { seen = operations.campaign->getTotalGrossSales(); });

        QVERIFY(operations.campaign->removeOrder(0));
        // Removing an order sends two signals here, and the second one announces the order itself.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed.at(1).at(0).value<ObjectType>(), ObjectType::Order);
        // The two orders are alike, so one of them is worth half of the former total.
        QCOMPARE(seen, before / Amount(2));

        // With signals stopped, the second removal adds only one more signal instead of two. The
        // total must still drop to zero, so the figures do not depend on the signals.
        operations.campaign->stopSignals();
        QVERIFY(operations.campaign->removeOrder(0));
        QCOMPARE(removed.count(), 3);
        QCOMPARE(operations.campaign->getTotalGrossSales(), Amount());
    }

    // Positions are not fixed: after a removal, the objects behind the gap move up by one. Code
    // that keeps a position across a removal would hit the wrong object.
    void removingByPositionShiftsTheRest()
    {
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        // The ids are taken in list order, with the fixture's donator first. They stay the same
        // while the positions change.
        const QList<quint32> ids = {operations.donator->getId(),
                                    operations.campaign->addDonator(QStringLiteral("Roe"), QStringLiteral("Rita"))->getId(),
                                    operations.campaign->addDonator(QStringLiteral("Poe"), QStringLiteral("Paul"))->getId()};
        QVERIFY(operations.campaign->removeDonator(0));
        // The same position again, but now it holds the second donator. The third is left over and
        // has moved from position 2 to position 0.
        QVERIFY(operations.campaign->removeDonator(0));
        QCOMPARE(operations.campaign->getNumberOfDonators(), 1u);
        QCOMPARE(operations.campaign->getDonator(0)->getId(), ids.at(2));
    }

    // Combines three kinds of catalogue entry with six ways of being sold, 18 rows in all. Each
    // varies one thing: the date of the order, its series, or whether the sale was cancelled out.
    void soldCatalogueEntriesStay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("secondSeries");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("takenBack");
        // The text completes the row name and the type selects the entry, so the six rows below
        // serve every kind.
        const QList<std::pair<const char *, ObjectType>> kinds = {
            {"PLU", ObjectType::PLU}, {"service", ObjectType::Service}, {"product", ObjectType::Product}};
        for (const auto &[kind, type] : kinds) {
            const int number = objectTypeToInt(type);
            // The values are the type, whether the order is of the second series, the offset of
            // its date in days, and whether the item is taken back.
            QTest::addRow("%s sold today", kind) << number << false << 0 << false;
            QTest::addRow("%s sold on an order dated tomorrow", kind) << number << false << 1 << false;
            // An old order protects its entries just as a recent one does.
            QTest::addRow("%s sold last year", kind) << number << false << -365 << false;
            // One sold and one returned make a quantity of zero, but two lines still name the
            // entry. A check based on the quantity sold would wrongly let it go.
            QTest::addRow("%s sold and taken back: nothing sold, still named", kind) << number << false << 0 << true;
            QTest::addRow("%s on an order of the second series", kind) << number << true << 0 << false;
            QTest::addRow("%s on a second-series order dated tomorrow", kind) << number << true << 1 << false;
        }
    }

    // A catalogue entry that a recorded order line names, of either series and whatever its
    // date and quantity, stays: removing it would lose the sale at the next repair. Once the
    // order is gone the entry can go.
    void soldCatalogueEntriesStay()
    {
        QFETCH(int, type);
        QFETCH(bool, secondSeries);
        QFETCH(int, days);
        QFETCH(bool, takenBack);
        Operations o(QStringLiteral("file"));
        QVERIFY(o.isComplete());
        // Created in every row, though only the service rows sell it, because the fixture is not
        // relied on to have one.
        Service *service = o.campaign->addService(QStringLiteral("Setup"), Amount(4), Amount(10));
        QVERIFY(service);
        const ObjectType entryType = intToObjectType(unsigned(type));
        // Makes a new order line for the entry under test on each call. A row with a return calls
        // it twice and gets two separate lines.
        const auto line = [&]() -> std::unique_ptr<OrderItem> {
            switch (entryType) {
            case ObjectType::PLU: return std::make_unique<OrderItem>(o.plu, 1u, o.campaign);
            case ObjectType::Service: return std::make_unique<OrderItem>(service, 1u, o.campaign);
            // The product case. Products are sold by Quantity, while PLUs and services take a
            // plain count.
            default: return std::make_unique<OrderItem>(o.product, Quantity(1), o.campaign);
            }
        };
        // The second-series order goes through the test access class, as a file campaign's own
        // addOrder2() adds nothing. The cast gives both branches the common base type, without
        // which the conditional expression would not compile.
        AbstractOrder *order = secondSeries ? static_cast<AbstractOrder *>(KELVOR::CampaignTestAccess::addOrder2(*o.campaign))
                                            : o.campaign->addOrder();
        QVERIFY(order);
        order->setDate(QDate::currentDate().addDays(days));
        order->addItem(line().get());
        if (takenBack) {
            // The return is a second line with the quantity -1 and not a change to the first, so
            // the order sums to zero while both lines remain.
            const auto back = line();
            back->setQuantity(Quantity(-1));
            order->addItem(back.get());
        }
        order->save();
        // Again the casts bring three unrelated pointer types to one base class, so that the
        // lookups below work for any kind.
        const CampaignObject *entry = entryType == ObjectType::Service ? static_cast<CampaignObject *>(service)
            : entryType == ObjectType::PLU ? static_cast<CampaignObject *>(o.plu)
                                           : static_cast<CampaignObject *>(o.product);
        // Kept separately because the id is still needed after the entry has been removed, when
        // the pointer may no longer be used.
        const quint32 id = entry->getId();
        // Called twice: the same removal must be refused while the order exists and accepted
        // afterwards. It goes by id, so other entries in the list do not matter.
        const auto remove = [&] {
            switch (entryType) {
            case ObjectType::PLU: return o.campaign->removePLU(id, TypeID::ById);
            case ObjectType::Service: return o.campaign->removeService(id, TypeID::ById);
            default: return o.campaign->removeProduct(id, TypeID::ById);
            }
        };

        // The refusal must also leave the entry in place: the lookup that follows has to return
        // the same object.
        QVERIFY(!remove());
        QCOMPARE(o.campaign->getObject(entryType, id, TypeID::ById), entry);
        // The order is the only one in the campaign, so it stands at position 0 of its series.
        // Nothing else about the entry changes, which shows that the order alone was holding it.
        QVERIFY(secondSeries ? o.campaign->removeOrder2(0) : o.campaign->removeOrder(0));
        QVERIFY(remove());
        // The id must lead nowhere once the entry is gone.
        QVERIFY(!o.campaign->getObject(entryType, id, TypeID::ById));
    }

    // Follows one customer through the whole rule: a payment of 60 blocks the removal, and taking
    // the payment away lifts the block.
    void customerGoesOnceItsPaymentGoes()
    {
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QVERIFY(operations.campaign->addPayment(operations.customer, operations.mode, Amount(60)));
        QCOMPARE(operations.customer->getAmountPaid(), Amount(60));
        QVERIFY(!operations.campaign->removeCustomer(0));
        QVERIFY(operations.campaign->removePayment(0));
        // The customer's own figure must fall back to zero along with the payment, without an
        // explicit refresh.
        QCOMPARE(operations.customer->getAmountPaid(), Amount());
        QVERIFY(operations.campaign->removeCustomer(0));
    }
};

KELVOR_TEST(TestCampaignOperations)

} // namespace CampaignOperationsTests
#include "tst_campaignoperations.moc"
