/*
 * Compares the methods a campaign offers by name through Qt's meta-object with a hand-kept set of
 * names. The comparison runs in both directions, so a lost method fails as well as a newly exposed
 * one. Other tests look up full signatures, including the shorter forms that default arguments
 * create, and check the order and number of the signals. The last test calls a slot by name on a
 * real campaign. Whoever adds a signal or slot to the campaign has to enter its name here too.
 */
#include "campaign/campaign.h"
#include "people/customer.h"
#include "support/moneybox.h"
#include "support/testregistry.h"

#include <QFile>
#include <QMetaMethod>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace CampaignSlotsTests {

using namespace KELVOR;

namespace {

// The types with a lookup, an add and a remove of their own, in declaration order.
const char *const ObjectTypes[] = {
    "Customer", "Vendor", "Product", "PLU", "CustomerCat", "VendorCat", "ProductCat", "PLUCat", "Order",
    "Order2", "Payment", "PaymentMode", "Tax", "Supplier", "User", "Delivery", "Delivery2",
    "StockAdjustment", "CashAdjustment", "Unit", "Discount", "Service", "Donation", "Donator", "Expense"};

// Endings for getNumberOf. They are written out because the plurals are irregular (Taxes,
// Deliveries2) and because OrdersFacture and Objects have no counterpart in ObjectTypes.
const char *const CountedTypes[] = {
    "Customers", "Vendors", "Products", "PLUs", "CustomerCats", "VendorCats", "ProductCats", "PLUCats",
    "Orders", "OrdersFacture", "Orders2", "Payments", "PaymentModes", "Taxes", "Suppliers", "Users",
    "Deliveries", "Deliveries2", "StockAdjustments", "CashAdjustments", "Units", "Discounts", "Services",
    "Donations", "Donators", "Expenses", "Objects"};

/** Every name a caller can invoke on a campaign: the signals, then the slots family by
 *  family. The database handle and the connection data are kept from scripts. */
QSet<QByteArray> campaignNames()
{
    QSet<QByteArray> names;
    // Takes a space-separated list. Adjacent string literals are joined without a gap, so a
    // continuation line has to start with a space; otherwise the last name of one line and the
    // first of the next would fuse into a single unknown name.
    const auto add = [&names](const char *p_words) {
        for (const QByteArray &word : QByteArray(p_words).simplified().split(' '))
            names.insert(word);
    };
    add("objectModified objectAdded objectRemoved currencyChanged customIDsChanged");
    // A database campaign tells when a setting could not be written rather than staying silent.
    add("databaseWriteFailed");
    // Which objects the campaign's storage keeps: a campaign file no second series, a campaign
    // server neither that nor closed periods.
    add("canStore");
    // A shared campaign tells when it lost its server, when it is back, and when the server refused it.
    add("connectionLost connectionRestored connectionRefused");
    // The windows follow who is logged in.
    add("loginChanged");
    add("stopSignals startSignals sendSignal_objectModified sendSignal_objectAdded sendSignal_objectRemoved"
        " sendSignal_currencyChanged sendSignal_customIDsChanged");
    add("copyCampaignWithoutOperations saveObjectsAsCSV getPathCampaign getStorageFormat isPXNEnabled"
        " getWebInterface setPXNState saveData loadCampaignVersion1 isModified isExisted resetModifiedState"
        " recalculateAmounts recalculateOrderAmounts recalculateDeliveryAmounts recalculatePaymentsAmounts"
        " objectIsModified importCampaign loginUser loginVendor checkPermissions");
    add("getCampaignName getReportStyle getOrganization getCustomIDs getPermissions getCodeTypes getPOSLayout"
        " getCurrency getStartID");
    add("getPreviousPeriod closeCurrentPeriod getNumberOfPreviousPeriods getClosedPeriodsFacture getObjectByType");
    add("getObjectBySpecificID getBaseUnit getUnitByAbbreviation getAllUnitsOfType getStats getPrinter"
        " getCurrentUser getCurrentVendor usernameExists specificIDExists taxAbbreviationExists"
        " getConversionFactor");
    add("getTotalGrossSales getTotalSalesTax getTotalDonations getTotalRevenue getTotalCashAdjustments"
        " getTotalDeliveryCosts getTotalServicesCosts getCostOfGoodsSold getGrossProfit getGrossMargin"
        " getTotalVendorPay getExpensesOfType getTotalOperatingExpenses getOperatingIncome getOperatingMargin"
        " getTotalAmountPaid getTotalAmountDue getPercentagePaid getTotalExpectedRevenue"
        " getTotalExpectedDeliveryCosts getExpectedCostOfGoodsSold getExpectedGrossProfit"
        " getExpectedGrossMargin getExpectedOperatingIncome getExpectedOperatingMargin getActualStockValue"
        " getExpectedStockValue");
    add("setOrganization setCustomIDs setPermissions setPOSLayout setReportStyle setCurrency setCodeType"
        " setStartID formatCurrency allowVendorLogin allowModifIfDelivered allowNameModification"
        " allowIDModification allowSellingProducts getLoginLogs getCreationDate setAllowVendorLogin"
        " setAllowModifIfDelivered setAllowNameModification setAllowIDModification setAllowSellingProducts"
        " getLastFileError getLastDBError validInternalID initSaveSystem");
    // Each type yields three names, for example getTax, addTax and removeTax, so the 25 types
    // stand for 75 methods. A type that lacks one of the three cannot go into ObjectTypes.
    for (const char *type : ObjectTypes) {
        names.insert(QByteArray("get") + type);
        names.insert(QByteArray("add") + type);
        names.insert(QByteArray("remove") + type);
    }
    for (const char *counted : CountedTypes)
        names.insert(QByteArray("getNumberOf") + counted);
    return names;
}

// Starts at methodOffset() to leave out what the base classes declare, such as deleteLater. The
// set holds bare names, so overloads and the extra entries made by default arguments collapse into
// one.
QSet<QByteArray> offeredNames(const QMetaObject &p_meta)
{
    QSet<QByteArray> names;
    for (int i = p_meta.methodOffset(); i < p_meta.methodCount(); ++i)
        names.insert(p_meta.method(i).name());
    return names;
}

} // namespace

/** What the campaign's meta-object offers by name: the exchange slots with their default
 *  forms, and none of the operations kept from scripts. */
class TestCampaignSlots : public QObject
{
    Q_OBJECT

private slots:
    // Signatures are compared as text, so types must be spelled as the meta-object stores them,
    // with or without the namespace. A row marked false shows that this exact spelling is missing;
    // nothingElseIsOffered catches the same name with other parameters.
    void signatures_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("listed");
        QTest::newRow("csv with separator")
            << QByteArray("saveObjectsAsCSV(KELVOR::ObjectType,QString,QString&,KELVOR::CSVValueSeparator)") << true;
        QTest::newRow("csv without separator")
            << QByteArray("saveObjectsAsCSV(KELVOR::ObjectType,QString,QString&)") << true;
        QTest::newRow("import") << QByteArray("importCampaign(KELVOR::ModelContent,const KELVOR::Campaign*)") << true;
        QTest::newRow("signal with qualified type") << QByteArray("objectAdded(KELVOR::ObjectType)") << true;
        QTest::newRow("export is no slot")
            << QByteArray("exportTransactions(QString,TransactionFileType,QString,QDate,QDate)") << false;
        QTest::newRow("database handle is no slot") << QByteArray("getDatabase()") << false;
        QTest::newRow("connection data is no slot") << QByteArray("getDBInformations()") << false;
        QTest::newRow("initSignals is no slot") << QByteArray("initSignals()") << false;
        QTest::newRow("lookup with its way") << QByteArray("getCustomer(uint,TypeID)") << true;
        QTest::newRow("lookup by position") << QByteArray("getCustomer(uint)") << true;
        QTest::newRow("login by id as default") << QByteArray("loginUser(uint,QString)") << true;
        // A default argument dropped from the end gives an entry of its own.
        QTest::newRow("figure with window and force") << QByteArray("getTotalGrossSales(QDate,QDate,bool)") << true;
        QTest::newRow("figure with window") << QByteArray("getTotalGrossSales(QDate,QDate)") << true;
        QTest::newRow("figure from a date") << QByteArray("getTotalGrossSales(QDate)") << true;
        QTest::newRow("figure of the whole campaign") << QByteArray("getTotalGrossSales()") << true;
        QTest::newRow("relay with qualified type")
            << QByteArray("sendSignal_objectAdded(KELVOR::ObjectType)") << true;
        // The counterpart of the qualified row above: the same signal is not found once the
        // namespace is left off, because the lookup does not resolve type names.
        QTest::newRow("signal with unqualified type") << QByteArray("objectAdded(ObjectType)") << false;
    }

    void signatures()
    {
        QFETCH(QByteArray, signature);
        QFETCH(bool, listed);
        const QMetaObject &meta = Campaign::staticMetaObject;
        // Normalizing removes needless spaces and turns const references into plain values, so a
        // parameter declared as const QString & is looked up as QString. A non-const QString&
        // keeps its reference. indexOfMethod gives -1 when nothing matches.
        QCOMPARE(meta.indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0, listed);
    }

    void everyNameIsOffered_data()
    {
        QTest::addColumn<QByteArray>("name");
        // One row per name, so a missing method is reported under its own name and the remaining
        // names are still checked. The rows follow the order of the set, which is not the order of
        // the lists.
        for (const QByteArray &name : campaignNames())
            QTest::newRow(name.constData()) << name;
    }

    void everyNameIsOffered()
    {
        QFETCH(QByteArray, name);
        QVERIFY(offeredNames(Campaign::staticMetaObject).contains(name));
    }

    void nothingElseIsOffered()
    {
        // The reverse of everyNameIsOffered: what remains after the subtraction is offered but not
        // listed. The leftover names become the failure message, so the offending method can be
        // read from the test output.
        const QSet<QByteArray> extra = offeredNames(Campaign::staticMetaObject) - campaignNames();
        QVERIFY2(extra.isEmpty(), extra.values().join(' ').constData());
    }

    // Qt's meta-object compiler places signals ahead of slots and keeps their declaration order,
    // so the first five indexes after the offset must be these five signals in this sequence.
    void signalsComeFirstWithTheQualifiedType()
    {
        const QMetaObject &meta = Campaign::staticMetaObject;
        const QByteArray expected[] = {"objectModified(KELVOR::ObjectType)", "objectAdded(KELVOR::ObjectType)",
                                       "objectRemoved(KELVOR::ObjectType)", "currencyChanged()",
                                       "customIDsChanged()"};
        int signalCount = 0;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            signalCount += meta.method(i).methodType() == QMetaMethod::Signal;
        // Five signals are checked by position below and the other five only by this total. A
        // default argument on a signal would raise the count as well, since the shortened form is
        // an entry of its own.
        QCOMPARE(signalCount, 10);
        for (int i = 0; i < 5; ++i) {
            const QMetaMethod method = meta.method(meta.methodOffset() + i);
            QCOMPARE(method.methodType(), QMetaMethod::Signal);
            QCOMPARE(method.methodSignature(), expected[i]);
        }
        // value(0) yields an empty name if the signal has no parameter, so the comparison fails
        // cleanly instead of reading past the list.
        QCOMPARE(meta.method(meta.methodOffset()).parameterNames().value(0), QByteArray("p_type"));
        QCOMPARE(meta.className(), "KELVOR::Campaign");
    }

    void shortFormUsesTheDefaultSeparator()
    {
        KelvorTest::MoneyBox box;
        // Stops the test here if the fixture was not set up, before its campaign and dora are
        // dereferenced.
        QVERIFY(box.isComplete());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("people.csv"));
        QString error;
        bool written = false;
        // Only three arguments are passed, so the entry without the separator has to match. The
        // type names inside Q_ARG are compared as text too, hence the qualified KELVOR::ObjectType
        // and the explicit QString &. The outer check tells whether the slot was found and called;
        // written holds what the slot itself returned.
        QVERIFY(QMetaObject::invokeMethod(box.campaign.get(), "saveObjectsAsCSV",
                                          Q_RETURN_ARG(bool, written),
                                          Q_ARG(KELVOR::ObjectType, ObjectType::Donator),
                                          Q_ARG(QString, path), Q_ARG(QString &, error)));
        QVERIFY(written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must open directly with the first donator, without a heading row. The comma
        // between the two quoted fields is the default separator this test is about.
        QVERIFY(file.readAll().startsWith("\"" + box.dora->getFormattedId().toUtf8() + "\",\"Dahl\""));
    }
};

KELVOR_TEST(TestCampaignSlots)

} // namespace CampaignSlotsTests
#include "tst_campaignslots.moc"
