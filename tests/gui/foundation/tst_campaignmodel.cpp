/*
 * Checks CampaignModel, the table model that lists the objects of one type from a campaign. Data
 * tables fix the column titles, shown texts and sort keys; further tests cover filtering, sorting,
 * login rights, missing related objects and requests outside the table. The later tests change the
 * campaign or the row order under a living model and check that rows, selection and order keep up.
 * Many of the models are watched by QAbstractItemModelTester, and tests that need the shop's
 * orders log someone in first, since those orders stay hidden without a login.
 */
#include "foundation/campaignmodel.h"
#include "foundation/cellcontents.h"
#include "foundation/roworder.h"

#include "campaign/currency.h"
#include "campaign/customids.h"
#include "catalogue/productcat.h"
#include "support/gui/tablerows.h"
#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QtTest>

namespace CampaignModelTests {

using namespace KELVOR;
using KelvorTest::TableShop;
using KelvorTest::rowNames;


namespace {

// Reads one column through the model, top to bottom, so that a single comparison checks both the
// rows present and their order.
QStringList columnTexts(const CampaignModel &p_model, int p_column)
{
    QStringList texts;
    for (int row = 0; row < p_model.rowCount(); ++row)
        texts << p_model.index(row, p_column).data().toString();
    return texts;
}

// Amounts are written by the campaign's currency; the expected cells name them "money:<value>".
QString expectedText(const Campaign &p_campaign, const QString &p_expected)
{
    // The six characters of "money:" are cut off: money:2.15 gives the amount 2.15 as the campaign
    // writes it. A change of currency format therefore does not touch the tables.
    if (p_expected.startsWith(QLatin1String("money:")))
        return p_campaign.formatCurrency(Amount(p_expected.mid(6).toDouble()));
    return p_expected;
}

} // namespace

// Each test starts from an empty settings store and the table shop.
class TestCampaignModel : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestCampaignModel() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private Q_SLOTS:
    void headers_data();
    void headers();
    void cells_data();
    void cells();
    void missingRelatedObjects();
    void outsideTheModel();
    void filters_data();
    void filters();
    void categoriesWithSubCategories();
    void ordersFollowWhoIsLoggedIn();
    void sortingOrdersByColumn_data();
    void sortingOrdersByColumn();
    void sortingOrdersById_data();
    void sortingOrdersById();
    void sortingByIdFollowsIdsOutOfListOrder();
    void selectionFollowsItsObject();
    void addedAndRemovedObjects();
    void paymentsFollowCustomers();

private:
    TableShop &shop() { return gui().shop(); }
};

// One row for each object type tried, with the titles from left to right; the position in a list
// is the column number that the other tests use.
void TestCampaignModel::headers_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QStringList>("titles");
    using T = ObjectType;
    QTest::newRow("Customer") << T::Customer
                              << QStringList{"Cust. Code", "Name", "First Name", "Category", "Phone", "Gross Sales"};
    QTest::newRow("Vendor") << T::Vendor
                            << QStringList{"Vend. Code", "Name", "First Name", "Category", "Phone", "Gross Sales"};
    QTest::newRow("Product") << T::Product
                             << QStringList{"Product SKU", "Supplier SKU", "Name", "Category", "Supplier",
                                            "Cost Price", "Rec. Price Sold"};
    QTest::newRow("CustomerCat") << T::CustomerCat << QStringList{"ID", "Name", "Customers"};
    QTest::newRow("VendorCat") << T::VendorCat << QStringList{"ID", "Name", "Vendors"};
    QTest::newRow("ProductCat") << T::ProductCat << QStringList{"ID", "Name", "Products"};
    QTest::newRow("Order") << T::Order
                           << QStringList{"ID", "Facture", "Vendor", "Customer", "Date", "Status", "Amount",
                                          "Amount + Taxes", "Agent"};
    QTest::newRow("Order2") << T::Order2
                            << QStringList{"ID", "Vendor", "Customer", "Date", "Status", "Amount", "Amount + Taxes"};
    QTest::newRow("Payment") << T::Payment
                             << QStringList{"Cust. Code", "Name", "Gross Sales", "Amount Paid", "Amount Due"};
    QTest::newRow("PaymentMode") << T::PaymentMode << QStringList{"ID", "Name", "Amount"};
    QTest::newRow("Supplier") << T::Supplier << QStringList{"ID", "Name", "City", "Phone", "Deliveries"};
    QTest::newRow("Tax") << T::Tax << QStringList{"ID", "Name", "Rate", "Total Amount"};
    QTest::newRow("User") << T::User << QStringList{"ID", "Username", "Type"};
    const QStringList delivery{"ID", "Supplier", "Date", "Status", "Num. of items", "Cost"};
    QTest::newRow("Delivery") << T::Delivery << delivery;
    QTest::newRow("Delivery2") << T::Delivery2 << delivery;
    QTest::newRow("StockAdjustment") << T::StockAdjustment << QStringList{"ID", "Date", "Product", "Adjustment"};
    QTest::newRow("CashAdjustment") << T::CashAdjustment << QStringList{"ID", "Date", "Amount"};
    QTest::newRow("PLU") << T::PLU << QStringList{"PLU Code", "Name", "Category", "Costs", "Price Sold", "Taxes"};
    QTest::newRow("PLUCat") << T::PLUCat << QStringList{"ID", "Name", "PLUs"};
    QTest::newRow("Unit") << T::Unit << QStringList{"ID", "Name", "Type"};
    QTest::newRow("Discount") << T::Discount
                              << QStringList{"Discount Code", "Name", "Application Type", "Status", "Expiration Date"};
    QTest::newRow("Service") << T::Service << QStringList{"Service Code", "Name", "Costs", "Price Sold", "Taxes"};
    QTest::newRow("Donation") << T::Donation << QStringList{"ID", "Amount", "Who", "Mode", "Date"};
    QTest::newRow("Donator") << T::Donator << QStringList{"ID", "Name", "First Name", "Total Donated"};
    QTest::newRow("Expense") << T::Expense << QStringList{"ID", "Amount", "Type", "Date"};
    // An empty list makes headers() expect no columns and also no rows, both for a number that is
    // no type and for types the model does not list.
    QTest::newRow("17 names no type") << T(17) << QStringList();
    QTest::newRow("Currency") << T::Currency << QStringList();
    QTest::newRow("TimePeriod") << T::TimePeriod << QStringList();
}

void TestCampaignModel::headers()
{
    QFETCH(ObjectType, type);
    QFETCH(QStringList, titles);
    CampaignModel model(type, shop().campaign.get());
    // The tester checks the rules of Qt's model interface from here on and reports a breach as a
    // failure of the running test. It hears only what happens after it is attached.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.columnCount(), titles.size());
    QStringList shown;
    for (int section = 0; section < model.columnCount(); ++section)
        shown << model.headerData(section, Qt::Horizontal).toString();
    QCOMPARE(shown, titles);
    if (titles.isEmpty())
        QCOMPARE(model.rowCount(), 0);
}

// Each row names a cell by object type, position in the campaign's list and column, and gives two
// values: the text shown and the key it sorts by.
void TestCampaignModel::cells_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("key");
    using T = ObjectType;
    // The base form, for cells whose text and key differ, such as a tax rate shown as 7.5000 % and
    // sorted as 7.5.
    const auto cell = [](const char *p_name, T p_type, int p_position, int p_column, const QString &p_shown,
                         const QVariant &p_key) {
        QTest::newRow(p_name) << p_type << p_position << p_column << p_shown << p_key;
    };
    const auto text = [&cell](const char *p_name, T p_type, int p_position, int p_column, const QString &p_text) {
        cell(p_name, p_type, p_position, p_column, p_text, p_text);
    };
    // The key is the bare number; the text is noted in a form like money:2.15 and turned into the
    // campaign's format by expectedText() when the test runs.
    const auto money = [&cell](const char *p_name, T p_type, int p_position, int p_column, double p_value) {
        cell(p_name, p_type, p_position, p_column, QStringLiteral("money:%1").arg(p_value), p_value);
    };

    text("customer code", T::Customer, 0, 0, "100");
    text("customer name", T::Customer, 0, 1, "Smith");
    text("customer first name", T::Customer, 0, 2, "Alice");
    text("customer category", T::Customer, 0, 3, "Members");
    text("customer phone", T::Customer, 0, 4, "555-0100");
    // The figures belong together: the order amount of 2.00 with 7.5 % tax gives 2.15, which is
    // also the gross sales; 1.00 paid leaves 1.15 due.
    money("customer gross sales", T::Customer, 0, 5, 2.15);
    text("vendor code", T::Vendor, 0, 0, "100");
    text("vendor first name", T::Vendor, 0, 2, "Victor");
    text("vendor category", T::Vendor, 0, 3, "Members");
    text("vendor phone", T::Vendor, 0, 4, "");
    money("vendor gross sales", T::Vendor, 0, 5, 2.15);
    text("product sku", T::Product, 0, 0, "100");
    text("product supplier sku", T::Product, 0, 1, "100");
    text("product name", T::Product, 0, 2, "Flour");
    text("product category", T::Product, 0, 3, "Groceries");
    text("product supplier", T::Product, 0, 4, "Millers");
    money("product cost price", T::Product, 0, 5, 0.80);
    money("product price sold", T::Product, 0, 6, 1.20);
    text("customer category id", T::CustomerCat, 0, 0, "1");
    text("customer category name", T::CustomerCat, 0, 1, "Members");
    cell("customer category count", T::CustomerCat, 0, 2, "2", 2u);
    cell("vendor category count", T::VendorCat, 0, 2, "2", 2u);
    cell("product category count", T::ProductCat, 0, 2, "2", 2u);
    text("order id", T::Order, 0, 0, "100");
    text("order facture", T::Order, 0, 1, "41");
    text("order vendor", T::Order, 0, 2, "Vance, Victor");
    text("order customer", T::Order, 0, 3, "Smith, Alice");
    text("order date", T::Order, 0, 4, "2024-03-05");
    text("order status delivered", T::Order, 0, 5, "Delivered");
    text("order status not delivered", T::Order, 1, 5, "Non Delivered");
    money("order amount", T::Order, 0, 6, 2.00);
    money("order amount with taxes", T::Order, 0, 7, 2.15);
    text("order agent", T::Order, 0, 8, "Desk");
    text("second-series order vendor", T::Order2, 0, 1, "Vance, Victor");
    text("second-series order customer", T::Order2, 1, 2, "Jones, Bob");
    text("second-series order date", T::Order2, 0, 3, "2024-03-07");
    text("second-series order delivered", T::Order2, 0, 4, "Delivered");
    text("second-series order not delivered", T::Order2, 1, 4, "Non Delivered");
    money("second-series order amount", T::Order2, 0, 5, 2.50);
    money("second-series order amount with taxes", T::Order2, 1, 6, 2.15);
    text("discount name", T::Discount, 0, 1, "Spring sale");
    text("discount on the whole order", T::Discount, 0, 2, "Whole Order Discount");
    text("discount by item", T::Discount, 1, 2, "By Item Discount");
    text("active discount", T::Discount, 0, 3, "Active");
    text("inactive discount", T::Discount, 1, 3, "Inactive");
    text("discount expiration", T::Discount, 0, 4, "2024-06-30");
    text("discount that never expires", T::Discount, 1, 4, "");
    text("payment customer code", T::Payment, 0, 0, "100");
    text("payment customer name", T::Payment, 0, 1, "Smith, Alice");
    money("payment gross sales", T::Payment, 0, 2, 2.15);
    money("payment amount paid", T::Payment, 0, 3, 1.00);
    money("payment amount due", T::Payment, 0, 4, 1.15);
    text("payment mode name", T::PaymentMode, 0, 1, "Cash");
    // All four sources add up, the expense included: 1.00 + 20.00 + 12.50 + 5.00 = 38.50.
    money("payment mode amount: payment, adjustment, expense, donation", T::PaymentMode, 0, 2, 38.50);
    text("supplier id", T::Supplier, 0, 0, "7");
    text("supplier city", T::Supplier, 0, 2, "Springfield");
    text("supplier phone", T::Supplier, 0, 3, "555-0199");
    cell("supplier deliveries", T::Supplier, 0, 4, "1", 1u);
    text("tax name", T::Tax, 0, 1, "VAT");
    cell("tax rate", T::Tax, 0, 2, "7.5000 %", 7.5f);
    text("user login", T::User, 0, 1, "ursula");
    text("user type", T::User, 0, 2, "Admin");
    text("delivery supplier", T::Delivery, 0, 1, "Millers");
    text("delivery date", T::Delivery, 0, 2, "2024-02-01");
    text("delivery status", T::Delivery, 0, 3, "Delivered");
    cell("delivery items", T::Delivery, 0, 4, "1", 1u);
    money("delivery cost", T::Delivery, 0, 5, 2.40);
    text("second delivery supplier", T::Delivery2, 0, 1, "Millers");
    cell("second delivery items", T::Delivery2, 0, 4, "1", 1u);
    text("stock adjustment date", T::StockAdjustment, 0, 1, "2024-02-02");
    text("stock adjustment product", T::StockAdjustment, 0, 2, "Flour");
    // The unit and the four decimals belong to the text only; the key is the plain -1.5.
    cell("stock adjustment in kilograms", T::StockAdjustment, 0, 3, "-1.5000 kg", -1.5);
    text("cash adjustment date", T::CashAdjustment, 0, 1, "2024-03-01");
    money("cash adjustment amount", T::CashAdjustment, 0, 2, 20.00);
    text("plu code", T::PLU, 0, 0, "100");
    text("plu category", T::PLU, 0, 2, "Drinks");
    money("plu costs", T::PLU, 0, 3, 0.50);
    money("plu price sold", T::PLU, 0, 4, 2.50);
    text("plu taxes", T::PLU, 0, 5, "VL");
    cell("plu category count", T::PLUCat, 0, 2, "2", 2u);
    text("unit type", T::Unit, 0, 2, "Each");
    text("service name", T::Service, 0, 1, "Setup");
    money("service costs", T::Service, 0, 2, 4.00);
    money("service price sold", T::Service, 0, 3, 10.00);
    money("donation amount", T::Donation, 0, 1, 5.00);
    // Who is either a donator or a customer; the two donations cover one of each.
    text("donation of a donator", T::Donation, 0, 2, "Dahl, Dora");
    text("donation of a customer", T::Donation, 1, 2, "Smith, Alice");
    text("donation mode", T::Donation, 1, 3, "Bank");
    text("donator first name", T::Donator, 0, 2, "Dora");
    money("donator total", T::Donator, 0, 3, 5.00);
    money("expense amount", T::Expense, 0, 1, 12.50);
    text("expense type", T::Expense, 0, 2, "R&D");
    text("expense date", T::Expense, 0, 3, "2024-03-01");
}

// Compares one cell in three ways: the text from the model's index, the key from cellData() and
// the key that CellContents computes directly for sorting. The last two have to agree, or rows
// would be sorted by something other than what the model reports.
void TestCampaignModel::cells()
{
    QFETCH(ObjectType, type);
    QFETCH(int, position);
    QFETCH(int, column);
    QFETCH(QString, shown);
    QFETCH(QVariant, key);
    Campaign &campaign = *shop().campaign;
    QVERIFY(campaign.loginUser(shop().ursula, QStringLiteral("pw")));
    CampaignModel model(type, &campaign);
    // Payment rows are customers, so the object has to be fetched from the customer list.
    const ObjectType listed = type == ObjectType::Payment ? ObjectType::Customer : type;
    const CampaignObject *object = campaign.getObject(listed, uint(position), TypeID::ByPosition);
    QVERIFY(object);
    const int row = model.rowOf(object);
    QCOMPARE(row, position);
    QCOMPARE(model.index(row, column).data().toString(), expectedText(campaign, shown));
    const QVariant sortKey = model.cellData(object, column, Qt::UserRole);
    // Compared as text because the expected numbers vary in type: counts are unsigned, the rate is
    // a float and amounts are doubles.
    QCOMPARE(sortKey.toString(), key.toString());
    // Numbers sort as numbers: the key is a number exactly when the expected one is.
    QCOMPARE(sortKey.typeId() == QMetaType::QString, key.typeId() == QMetaType::QString);
    // A sort reads the key without the shown text: the same key.
    const RowOrder::Key read = CellContents::sortKey(&campaign, type, object, column);
    // keyOf() splits a value into a number flag, the number and the text; all three are compared,
    // since a text that reads as a number sorts as one.
    const RowOrder::Key expectedKey = RowOrder::keyOf(sortKey);
    QCOMPARE(read.numeric, expectedKey.numeric);
    QCOMPARE(read.number, expectedKey.number);
    QCOMPARE(read.text, expectedKey.text);
}

// Breaks links between objects on purpose: a category, a customer and a supplier that do not
// exist, and an order without a date. Each such cell has to be empty rather than fail or show
// something stale.
void TestCampaignModel::missingRelatedObjects()
{
    Campaign &campaign = *shop().campaign;
    QVERIFY(campaign.loginUser(shop().ursula, QStringLiteral("pw")));
    shop().bob->setCategory(99u);
    // The customer leaves the campaign but lives on in this pointer, so the order refers to
    // someone who cannot be found while the object itself can still be passed to cellData() below.
    std::unique_ptr<CampaignObject> gone =
        KELVOR::CampaignTestAccess::take(campaign, ObjectType::Customer, 1);
    QVERIFY(gone);
    CampaignModel orders(ObjectType::Order, &campaign);
    const int row = orders.rowOf(shop().secondOrder);
    QVERIFY(row >= 0);
    QCOMPARE(orders.index(row, 3).data().toString(), QString()); // the deleted customer
    QCOMPARE(orders.index(row, 4).data().toString(), QString()); // no date
    // The sort key of a missing date is empty as well, which puts such orders first in an
    // ascending sort.
    QCOMPARE(orders.cellData(shop().secondOrder, 4, Qt::UserRole).toString(), QString());
    // The removed customer is no longer in a row, so it is handed to cellData() directly; its
    // category 99 matches none.
    QCOMPARE(CampaignModel(ObjectType::Customer, &campaign).cellData(gone.get(), 3, Qt::DisplayRole).toString(),
             QString()); // an unknown category
    CampaignModel products(ObjectType::Product, &campaign);
    QCOMPARE(products.index(products.rowOf(shop().salt), 4).data().toString(), QString()); // no supplier 9
}

// Requests outside the rows, columns and roles of the table have to get an invalid value, or 0 for
// an id, instead of a crash.
void TestCampaignModel::outsideTheModel()
{
    CampaignModel customers(ObjectType::Customer, shop().campaign.get());
    QCOMPARE(customers.rowCount(), 2);
    // Six columns run from 0 to 5, so 6 is the first one outside.
    QVERIFY(!customers.index(0, 6).data().isValid());
    // Asked directly as well, because an invalid index answers without reaching the model.
    QVERIFY(!customers.cellData(shop().alice, 6, Qt::DisplayRole).isValid());
    QVERIFY(!customers.cellData(nullptr, 0, Qt::DisplayRole).isValid());
    QVERIFY(!customers.index(0, 1).data(Qt::EditRole).isValid());
    QVERIFY(!customers.index(0, 1).data(Qt::TextAlignmentRole).isValid());
    QCOMPARE(customers.objectID(-1), 0u);
    QCOMPARE(customers.objectID(customers.rowCount()), 0u);
    QCOMPARE(customers.objectID(1), 1u);
    // Differs from Qt's default, which would number the first row 1.
    QCOMPARE(customers.headerData(0, Qt::Vertical).toString(), QStringLiteral("0"));
    QVERIFY(!customers.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    CampaignModel currencies(ObjectType::Currency, shop().campaign.get());
    QCOMPARE(currencies.rowCount(), 0);
    QCOMPARE(currencies.columnCount(), 0);
}

// For both filter columns 0 means all; 1 is active or delivered, 2 inactive or not delivered. The
// names are those of the rows left, in order.
void TestCampaignModel::filters_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<QStringList>("names");
    using T = ObjectType;
    QTest::newRow("no filter: all in the campaign's order") << T::Customer << "" << 0 << 0 << QStringList{"Smith", "Jones"};
    QTest::newRow("capitals find a city in small letters") << T::Customer << "SPRING" << 0 << 0 << QStringList{"Smith"};
    QTest::newRow("a customer's country is not searched") << T::Customer << "utopia" << 0 << 0 << QStringList();
    // Neither the name nor the first name contains this text; it matches only in the joined
    // "Jones, Bob".
    QTest::newRow("the full name is searched") << T::Customer << "jones, b" << 0 << 0 << QStringList{"Jones"};
    QTest::newRow("a supplier's country is searched") << T::Supplier << "norland" << 0 << 0 << QStringList{"Millers"};
    QTest::newRow("active only") << T::Customer << "" << 1 << 0 << QStringList{"Smith"};
    QTest::newRow("inactive only") << T::Customer << "" << 2 << 0 << QStringList{"Jones"};
    // 3 is none of the known choices, and the list is empty rather than unfiltered.
    QTest::newRow("an unknown activity filter lists none") << T::Customer << "" << 3 << 0 << QStringList();
    QTest::newRow("a delivery filter on customers changes nothing") << T::Customer << "" << 0 << 2 << QStringList{"Smith", "Jones"};
    QTest::newRow("payments follow the customer's activity") << T::Payment << "" << 2 << 0 << QStringList{"Jones"};
    QTest::newRow("inactive payment modes") << T::PaymentMode << "" << 2 << 0 << QStringList{"Bank"};
    QTest::newRow("delivered orders") << T::Order << "" << 0 << 1 << QStringList{"Desk"};
    // A list holding one empty text means one row without a name, here the second order; an empty
    // list means no rows.
    QTest::newRow("orders not delivered") << T::Order << "" << 0 << 2 << QStringList{""};
    QTest::newRow("orders by the customer's name") << T::Order << "jones" << 0 << 0 << QStringList{""};
    QTest::newRow("orders by their agent") << T::Order << "DESK" << 0 << 0 << QStringList{"Desk"};
    QTest::newRow("orders by their date") << T::Order << "2024-03" << 0 << 0 << QStringList{"Desk"};
    QTest::newRow("orders by their facture") << T::Order << "41" << 0 << 0 << QStringList{"Desk"};
    QTest::newRow("orders ignore activity") << T::Order << "" << 2 << 0 << QStringList{"Desk", ""};
    QTest::newRow("delivered second-series orders") << T::Order2 << "" << 0 << 1 << QStringList{"Counter"};
    QTest::newRow("second-series orders not delivered") << T::Order2 << "" << 0 << 2 << QStringList{""};
    QTest::newRow("second-series orders by the vendor's name") << T::Order2 << "wu" << 0 << 0 << QStringList{""};
    QTest::newRow("second-series orders by the customer's name") << T::Order2 << "SMITH" << 0 << 0 << QStringList{"Counter"};
    QTest::newRow("second-series orders by their date") << T::Order2 << "03-08" << 0 << 0 << QStringList{""};
    QTest::newRow("active discounts") << T::Discount << "" << 1 << 0 << QStringList{"Spring sale"};
    QTest::newRow("inactive discounts") << T::Discount << "" << 2 << 0 << QStringList{"Old offer"};
    QTest::newRow("discounts by their name") << T::Discount << "offer" << 0 << 0 << QStringList{"Old offer"};
    QTest::newRow("deliveries by their supplier") << T::Delivery << "mill" << 0 << 0 << QStringList{""};
    QTest::newRow("deliveries not delivered") << T::Delivery2 << "" << 0 << 2 << QStringList();
    // The donator Dora is shown in the Who column, but that column is not part of the search.
    QTest::newRow("donations search only their id") << T::Donation << "dora" << 0 << 0 << QStringList();
    QTest::newRow("users ignore activity") << T::User << "" << 2 << 0 << QStringList{"Ursin"};
}

// Sets all three filters on the same model, even those a type does not use, and compares the rows
// left. The filters are set one after another, so each has to respect those already set.
void TestCampaignModel::filters()
{
    QFETCH(ObjectType, type);
    QFETCH(QString, text);
    QFETCH(int, activity);
    QFETCH(int, delivery);
    QFETCH(QStringList, names);
    QVERIFY(shop().campaign->loginUser(shop().ursula, QStringLiteral("pw")));
    // The orders' names are empty: the table names them by their informations.
    shop().firstOrder->setName(QStringLiteral("Desk"));
    shop().firstOrder2->setName(QStringLiteral("Counter"));
    CampaignModel model(type, shop().campaign.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setStringFilter(text);
    model.setActivityFilter(ActivityFilter(activity));
    model.setDeliveryFilter(DeliveryStatusFilter(delivery));
    QCOMPARE(rowNames(model), names);
}

// Builds a tree of two levels, category 1 with category 2 below it, to show that choosing a
// category also lists the products of its sub-categories.
void TestCampaignModel::categoriesWithSubCategories()
{
    Campaign &campaign = *shop().campaign;
    auto sacks = std::make_unique<ProductCat>(2, QStringLiteral("Sacks"), &campaign);
    // The parent is set while sacks is still owned here; the move in the next line leaves the
    // pointer empty.
    QVERIFY(sacks->setParentCat(shop().groceries));
    QVERIFY(shop().place(std::move(sacks)));
    // From here Salt belongs to category 1 only through category 2, while Flour stays directly in
    // 1.
    shop().salt->setCategory(2u);
    CampaignModel products(ObjectType::Product, &campaign);
    QAbstractItemModelTester tester(&products, QAbstractItemModelTester::FailureReportingMode::QtTest);
    products.setCategory(1);
    QCOMPARE(rowNames(products), (QStringList{"Flour", "Salt"}));
    products.setCategory(2);
    QCOMPARE(rowNames(products), QStringList{"Salt"});
    // An unknown category does not filter, in contrast to an unknown activity filter, which lists
    // nothing; -1 also lists all.
    products.setCategory(99);
    QCOMPARE(rowNames(products), (QStringList{"Flour", "Salt"}));
    products.setCategory(-1);
    QCOMPARE(rowNames(products), (QStringList{"Flour", "Salt"}));
}

// Follows two order models through three states: nobody logged in, a vendor, then a user. A vendor
// sees his own orders, a user sees all, and the models are asked to refresh() after each login
// because they were filled before it.
void TestCampaignModel::ordersFollowWhoIsLoggedIn()
{
    Campaign &campaign = *shop().campaign;
    CampaignModel orders(ObjectType::Order, &campaign);
    CampaignModel orders2(ObjectType::Order2, &campaign);
    QCOMPARE(orders.rowCount(), 0); // users exist and nobody is logged in
    QCOMPARE(orders2.rowCount(), 0);

    campaign.setAllowVendorLogin(true);
    // The vendor gets his login data first; the password is given in plain form, which NotHashed
    // says, and the same text is used to log in.
    shop().victor->setLoginInfos(QStringLiteral("victor"), QStringLiteral("v"), KELVOR::MD5Hashed::NotHashed);
    QVERIFY(campaign.loginVendor(shop().victor, QStringLiteral("v")));
    orders.refresh();
    orders2.refresh();
    QCOMPARE(orders.rowCount(), 1);
    QCOMPARE(orders.objectAt(0), shop().firstOrder);
    QCOMPARE(orders2.rowCount(), 1);
    QCOMPARE(orders2.objectAt(0), shop().firstOrder2);

    QVERIFY(campaign.loginUser(shop().ursula, QStringLiteral("pw")));
    orders.refresh();
    orders2.refresh();
    QCOMPARE(orders.rowCount(), 2);
    QCOMPARE(orders2.rowCount(), 2);

    // A campaign without users needs no login for its commands, nor for its orders.
    KelvorTest::OrderShop open;
    // This campaign is separate from the shop above; the order is added and listed with no login
    // at all.
    QVERIFY(open.campaign->addOrder());
    QCOMPARE(CampaignModel(ObjectType::Order, open.campaign.get()).rowCount(), 1);
}

// The orders are told apart by their agent: Desk for the first, none for the second.
void TestCampaignModel::sortingOrdersByColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("agents");
    QTest::newRow("amount ascending, by value") << 6 << int(Qt::AscendingOrder) << QStringList{"Desk", ""};
    QTest::newRow("amount descending") << 6 << int(Qt::DescendingOrder) << QStringList{"", "Desk"};
    QTest::newRow("status ascending, by text") << 5 << int(Qt::AscendingOrder) << QStringList{"Desk", ""};
    QTest::newRow("date ascending: the empty date first") << 4 << int(Qt::AscendingOrder) << QStringList{"", "Desk"};
    // Column -1 switches sorting off, so the descending direction asked for has no effect.
    QTest::newRow("unsorted keeps the campaign's order") << -1 << int(Qt::DescendingOrder) << QStringList{"Desk", ""};
}

void TestCampaignModel::sortingOrdersByColumn()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, agents);
    QVERIFY(shop().campaign->loginUser(shop().ursula, QStringLiteral("pw")));
    // Nine teas (9.00) and four coffees (10.00): by value 9 goes first, as text 10 would.
    shop().firstOrder->addItem(shop().tea, 7);
    shop().secondOrder->addItem(shop().coffee, 3);
    CampaignModel orders(ObjectType::Order, shop().campaign.get());
    QAbstractItemModelTester tester(&orders, QAbstractItemModelTester::FailureReportingMode::QtTest);
    orders.sort(column, Qt::SortOrder(order));
    QCOMPARE(columnTexts(orders, 8), agents);
}

// Ids 9, 10, 99, 100 and 101 with different prefixes. The key follows the shown text: where it
// reads as a number the rows sort by value, otherwise character by character.
void TestCampaignModel::sortingOrdersById_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("ascending");
    using T = ObjectType;
    QTest::newRow("no prefix: by number") << T::Order << "" << QStringList{"9", "10", "99", "100", "101"};
    QTest::newRow("second series, no prefix") << T::Order2 << "" << QStringList{"9", "10", "99", "100", "101"};
    // Character by character 1 comes before 9, so ORD-100 goes before ORD-9.
    QTest::newRow("a prefix: by text") << T::Order << "ORD" << QStringList{"ORD-10", "ORD-100", "ORD-101", "ORD-9", "ORD-99"};
    QTest::newRow("second series, a prefix") << T::Order2 << "B" << QStringList{"B-10", "B-100", "B-101", "B-9", "B-99"};
    // The texts with these prefixes read as numbers, or not, as any other text does.
    QTest::newRow("a prefix that makes an exponent") << T::Order << "1e" << QStringList{"1e-101", "1e-100", "1e-99", "1e-10", "1e-9"};
    // 7-10 is no number, so the text order applies although it starts with a digit.
    QTest::newRow("a digit prefix") << T::Order << "7" << QStringList{"7-10", "7-100", "7-101", "7-9", "7-99"};
    // The text is read as -101 despite the blank, so the order by id is turned round.
    QTest::newRow("a blank prefix makes negative numbers") << T::Order << " " << QStringList{" -101", " -100", " -99", " -10", " -9"};
    QTest::newRow("the exponent letter alone") << T::Order2 << "E" << QStringList{"E-10", "E-100", "E-101", "E-9", "E-99"};
}

// Adds orders so that ids and list order disagree, checks each sort key against the cell's text,
// then sorts a model both ways. With distinct ids there are no ties, so descending has to be the
// exact reverse of ascending.
void TestCampaignModel::sortingOrdersById()
{
    QFETCH(ObjectType, type);
    QFETCH(QString, prefix);
    QFETCH(QStringList, ascending);
    Campaign &campaign = *shop().campaign;
    QVERIFY(campaign.loginUser(shop().ursula, QStringLiteral("pw")));
    // The campaign's prefixes are copied, changed for this one type and set again, so that the
    // other prefixes stay as they are.
    CustomIDs ids = *campaign.getCustomIDs();
    ids.setCustomID(prefix, type);
    campaign.setCustomIDs(&ids);
    // Ids of one, two and three digits (the shop's orders have 100 and 101), added out of
    // their order.
    std::vector<AbstractOrder *> orders{shop().firstOrder, shop().secondOrder};
    if (type == ObjectType::Order2)
        orders = {shop().firstOrder2, shop().secondOrder2};
    for (const quint32 id : {99u, 9u, 10u}) {
        // The next order takes the start id, as the check below confirms, even when it is smaller
        // than ids already given. The list becomes 100, 101, 99, 9, 10.
        campaign.setStartID(id, type);
        orders.push_back(type == ObjectType::Order ? static_cast<AbstractOrder *>(campaign.addOrder())
                                                   : static_cast<AbstractOrder *>(campaign.addOrder2()));
        QVERIFY(orders.back());
        QCOMPARE(orders.back()->getId(), id);
    }

    // Each key is the one of the text the cell shows.
    for (AbstractOrder *order : orders) {
        const QVariant shown = CellContents::cell(&campaign, type, order, 0, Qt::DisplayRole);
        QCOMPARE(shown.toString(), order->getFormattedId());
        // For the id the sort value is the shown text itself, prefix included.
        QCOMPARE(CellContents::cell(&campaign, type, order, 0, Qt::UserRole), shown);
        const RowOrder::Key key = CellContents::sortKey(&campaign, type, order, 0);
        const RowOrder::Key expected = RowOrder::keyOf(shown);
        QCOMPARE(key.numeric, expected.numeric);
        QCOMPARE(key.number, expected.number);
        QCOMPARE(key.text, expected.text);
    }
    CampaignModel model(type, &campaign);
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(columnTexts(model, 0), ascending);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model, 0), descending);
}

void TestCampaignModel::sortingByIdFollowsIdsOutOfListOrder()
{
    // While ids ascend along the list the order by id is taken from the list without
    // reading the objects; an order that joins with a smaller id, and rows that another
    // column put out of the list's order, are sorted by their ids again.
    Campaign &campaign = *shop().campaign;
    QVERIFY(campaign.loginUser(shop().ursula, QStringLiteral("pw")));
    QVERIFY(campaign.objectIdsAscend(ObjectType::Order));
    CampaignModel model(ObjectType::Order, &campaign);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model, 0), (QStringList{"101", "100"}));

    // 50 is added behind 101, so ids along the list become 100, 101, 50 and the list no longer
    // gives the order by id.
    campaign.setStartID(50, ObjectType::Order);
    QVERIFY(campaign.addOrder());
    QVERIFY(!campaign.objectIdsAscend(ObjectType::Order));
    // The new row is placed by the descending sort still in force, with no further call to sort().
    QCOMPARE(columnTexts(model, 0), (QStringList{"101", "100", "50"}));
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(columnTexts(model, 0), (QStringList{"50", "100", "101"}));

    // With 50 gone and 200 added at the end, the ids ascend again: 100, 101, 200.
    QVERIFY(campaign.removeOrder(50, TypeID::ById));
    campaign.setStartID(200, ObjectType::Order);
    QVERIFY(campaign.addOrder());
    // Sorting by another column first leaves the rows in an order that need not be the list's, so
    // the sort by id that follows must not rely on where the rows stand.
    model.sort(1, Qt::AscendingOrder);
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(columnTexts(model, 0), (QStringList{"200", "101", "100"}));
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(columnTexts(model, 0), (QStringList{"100", "101", "200"}));
}

// The selection is held by index, not by object, so the model has to move those indexes whenever
// rows change places or leave. If it reset itself instead, the selection would be lost.
void TestCampaignModel::selectionFollowsItsObject()
{
    CampaignModel customers(ObjectType::Customer, shop().campaign.get());
    QAbstractItemModelTester tester(&customers, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(&customers);
    selection.setCurrentIndex(customers.index(customers.rowOf(shop().bob), 1),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Evaluated anew at each call, since the current row moves with the sorts and filters below.
    const auto current = [&] { return customers.objectAt(selection.currentIndex().row()); };

    customers.sort(1, Qt::AscendingOrder); // Jones before Smith
    QCOMPARE(customers.rowOf(shop().bob), 0);
    QCOMPARE(current(), shop().bob);
    QCOMPARE(selection.selectedRows().size(), 1);
    customers.sort(1, Qt::DescendingOrder);
    QCOMPARE(current(), shop().bob);
    QCOMPARE(selection.selectedRows().constFirst().row(), 1);

    customers.setStringFilter(QStringLiteral("jones"));
    // Smith's row goes and Bob's moves from 1 to 0; he stays current, also when the empty filter
    // brings Smith back.
    QCOMPARE(customers.rowCount(), 1);
    QCOMPARE(current(), shop().bob);
    customers.setStringFilter(QString());
    QCOMPARE(current(), shop().bob);
    customers.setStringFilter(QStringLiteral("smith")); // Bob drops out, and the selection with him
    QVERIFY(selection.selectedRows().isEmpty());
}

// No refresh() is called: the model has to notice by itself that objects join or leave the
// campaign.
void TestCampaignModel::addedAndRemovedObjects()
{
    Campaign &campaign = *shop().campaign;
    CampaignModel customers(ObjectType::Customer, &campaign);
    QAbstractItemModelTester tester(&customers, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sorted before the customer is added, so that the new row has to find its place, not just go
    // to the end.
    customers.sort(1, Qt::AscendingOrder);
    CampaignModel vendors(ObjectType::Vendor, &campaign);
    // A model of another type must stay quiet when a customer is added.
    QSignalSpy vendorRows(&vendors, &QAbstractItemModel::rowsInserted);

    Customer *adams = campaign.addCustomer(QStringLiteral("Adams"), QStringLiteral("Ann"), 1);
    QVERIFY(adams);
    QCOMPARE(rowNames(customers), (QStringList{"Adams", "Jones", "Smith"})); // placed by the sort
    QCOMPARE(vendorRows.size(), 0);

    QVERIFY(campaign.removeCustomer(adams->getInternalId()));
    QCOMPARE(rowNames(customers), (QStringList{"Jones", "Smith"}));
}

// Payment rows are customers, so this model has to react to customers being added and removed
// although its type is another. Unsorted, it keeps the campaign's order, Smith before Jones.
void TestCampaignModel::paymentsFollowCustomers()
{
    Campaign &campaign = *shop().campaign;
    CampaignModel payments(ObjectType::Payment, &campaign);
    QAbstractItemModelTester tester(&payments, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(payments.rowCount(), 2);
    Customer *adams = campaign.addCustomer(QStringLiteral("Adams"), QStringLiteral("Ann"), 1);
    QVERIFY(adams);
    QCOMPARE(payments.rowCount(), 3);
    QVERIFY(campaign.removeCustomer(adams->getInternalId()));
    QCOMPARE(rowNames(payments), (QStringList{"Smith", "Jones"}));
}

KELVOR_TEST(TestCampaignModel)

} // namespace CampaignModelTests
#include "tst_campaignmodel.moc"
