/*
 * Checks that money records and the people and categories around them survive being inserted,
 * loaded, saved and deleted in SQL. A table of cases hides each class behind the same few
 * functions, so one test body serves them all, once per case and engine. The tests write an
 * object, load it into a second one and compare the byte records of both, while row counts taken
 * before and after show stray or lost rows. Further tests make one table refuse a kind of
 * statement, or remove an address row, and check that a failure leaves both the database and the
 * object as they were.
 */
#include "campaign/campaign.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/vendorcat.h"
#include "storage/sqlstatement.h"
#include "support/campaigntestaccess.h"
#include "support/recordbytes.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace MoneySqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::column;
using KelvorTest::rowCount;
using KelvorTest::streamRecord;

// An opaque picture reads back in its own format, so that records compare byte for byte.
QImage smallPicture()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before the single pixel is set;
    // otherwise two pictures made here could differ. The one blue pixel off the centre shows a
    // picture that comes back flipped.
    picture.fill(qRgb(200, 30, 40));
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    return picture;
}

// All nine values differ, so two columns swapped in a statement show up in the comparison. The
// letters outside ASCII and the apostrophe must come back unchanged.
Location fullAddress()
{
    return KelvorTest::location({QStringLiteral("12 Rue de l'\u00c9glise"), QStringLiteral("Troms\u00f8"),
                                 QStringLiteral("Norge"), QStringLiteral("9008"), QStringLiteral("+47 1"),
                                 QStringLiteral("+47 2"), QStringLiteral("+47 3"), QStringLiteral("+47 4"),
                                 QStringLiteral("dora@example.org")});
}

// Only the city and the fax are set. Saved over a full address, it also checks that the other
// columns are emptied and do not keep their old values.
Location otherAddress()
{
    Location address;
    address.setCity(QStringLiteral("Bod\u00f8"));
    address.setFax(QStringLiteral("fax"));
    return address;
}

const QDate Day(2024, 3, 1);

/** One case of the table: how to make an object with every stored field set (with any id),
 *  an empty one to load into, how to change every stored field, the object's record to
 *  compare by, and the tables a write goes to. SQL keeps exactly what the record carries
 *  for these objects: fields SQL does not store are left empty in them. */
struct Case
{
    // Tables that gain exactly one row for each object inserted; withRowsOf() relies on this, and
    // each name must also be in AllTables.
    QStringList tables;
    std::function<std::unique_ptr<CampaignObject>(Campaign *, quint32)> make;
    // The campaign is set already, so the object can be loaded at once.
    std::function<std::unique_ptr<CampaignObject>(Campaign *)> empty;
    // Must alter the record whatever the case started from: the save test first checks that the
    // record differs before it trusts the result of the save.
    std::function<void(CampaignObject &)> change;
    std::function<QByteArray(const CampaignObject &)> record;
};

// Wraps functions written for one class into functions on CampaignObject, so that cases of
// different classes fit in one map. T needs a default constructor, for the empty object to load
// into.
template <class T>
Case caseOf(const QStringList &p_tables, std::function<std::unique_ptr<T>(Campaign *, quint32)> p_make,
            std::function<void(T &)> p_change)
{
    Case made;
    made.tables = p_tables;
    made.make = [p_make](Campaign *p_campaign, quint32 p_id) -> std::unique_ptr<CampaignObject> {
        return p_make(p_campaign, p_id);
    };
    made.empty = [](Campaign *p_campaign) -> std::unique_ptr<CampaignObject> {
        auto object = std::make_unique<T>();
        object->setCampaign(p_campaign);
        return object;
    };
    // The cast is unchecked. It holds only because the objects passed in come from make or empty
    // of the same Case, so functions of two cases must not be mixed.
    made.change = [p_change](CampaignObject &p_object) { p_change(static_cast<T &>(p_object)); };
    made.record = [](const CampaignObject &p_object) {
        return streamRecord(static_cast<const T &>(p_object));
    };
    return made;
}

// The order fixes the positions in the lists of rowCounts(), where withRowsOf() looks a table up
// by its index here. A table that a case writes to but that is absent here would give index -1.
const QStringList AllTables = {
    QStringLiteral("TSupplier"),   QStringLiteral("TCustomerCat"), QStringLiteral("TVendorCat"),
    QStringLiteral("TPaymentMode"), QStringLiteral("TPayment"),    QStringLiteral("TCashAdjustment"),
    QStringLiteral("TExpense"),    QStringLiteral("TDonation"),    QStringLiteral("TDonator"),
    QStringLiteral("TLocation")};

// Gives a maker for either category class. With p_full every optional field is set; without it the
// category is inactive and has no note, parent, specific id or picture, which checks how absent
// values are stored.
template <class Category>
std::function<std::unique_ptr<Category>(Campaign *, quint32)> category(bool p_full)
{
    return [p_full](Campaign *p_campaign, quint32 p_id) {
        auto made = std::make_unique<Category>(p_id, QStringLiteral("Seniors \"60+\""), p_campaign,
                                               p_full ? QStringLiteral("over sixty") : QString());
        if (!p_full) {
            made->setStatus(false);
            return made;
        }
        // This parent lives only until the maker returns and is never inserted, so the child is
        // stored with a parent that these tests do not write.
        Category parent(40, QStringLiteral("All"), nullptr);
        made->setParentCat(&parent);
        made->setSpecificID(QStringLiteral("S-1"));
        made->setPicture(smallPicture());
        return made;
    };
}

// Each change starts from the present state, so the same function suits the full and the bare
// category: the full one loses its parent 40 and its picture, the bare one gains parent 41 and a
// picture, and the status flips in both.
template <class Category> void changeCategory(Category &p_category)
{
    p_category.setName(p_category.getName() + QStringLiteral(" changed"));
    p_category.setInformations(QStringLiteral("new note"));
    p_category.setStatus(!p_category.isActive());
    p_category.setSpecificID(QStringLiteral("S-9"));
    Category parent(41, QStringLiteral("Other"), nullptr);
    p_category.setParentCat(p_category.hasParentCat() ? nullptr : &parent);
    p_category.setPicture(p_category.getPicture().isNull() ? smallPicture() : QImage());
}

/** The table of cases: every class, with its fields set in the ways that matter. */
const QMap<QString, Case> &cases()
{
    // Built once, at the first call, and kept for the whole run. QMap sorts by name, so the data
    // rows follow the alphabet and not the order of insertion.
    static const QMap<QString, Case> table = [] {
        QMap<QString, Case> cases;
        const QStringList addressed = {QStringLiteral("TLocation")};
        // This name is also written out in addAddressedRows() and in
        // loadingNeedsTheAddressRow_data(), so a change here must be made there too.
        cases.insert(QStringLiteral("supplier with address, picture and contact name"),
                     caseOf<Supplier>(
                         QStringList{QStringLiteral("TSupplier")} + addressed,
                         [](Campaign *p_campaign, quint32 p_id) {
                             // The apostrophe and the semicolon are plain text of the name and
                             // must come back as such, which holds when the value is bound and not
                             // pasted into the statement.
                             auto made = std::make_unique<Supplier>(p_id, QStringLiteral("O'Mills; DROP TABLE TSupplier"),
                                                                    fullAddress(), p_campaign,
                                                                    QStringLiteral("flour"));
                             made->setContactName(QStringLiteral("Kari Berg"));
                             made->setPicture(smallPicture());
                             return made;
                         },
                         [](Supplier &p_supplier) {
                             p_supplier.setName(QStringLiteral("Salt"));
                             p_supplier.setInformations(QStringLiteral("new note"));
                             p_supplier.setStatus(false);
                             p_supplier.setLocation(otherAddress());
                             p_supplier.setContactName(QStringLiteral("Per Dahl"));
                             p_supplier.setPicture(QImage());
                         }));
        // TLocation is listed although no address is given: a supplier gets its address row even
        // when the address is blank, and the change below then fills that row.
        cases.insert(QStringLiteral("inactive supplier without address"),
                     caseOf<Supplier>(
                         QStringList{QStringLiteral("TSupplier")} + addressed,
                         [](Campaign *p_campaign, quint32 p_id) {
                             auto made = std::make_unique<Supplier>(p_id, QStringLiteral("Salt"), p_campaign);
                             made->setStatus(false);
                             return made;
                         },
                         [](Supplier &p_supplier) {
                             p_supplier.setStatus(true);
                             p_supplier.setLocation(fullAddress());
                         }));
        cases.insert(QStringLiteral("customer category below another, with a picture"),
                     caseOf<CustomerCat>({QStringLiteral("TCustomerCat")}, category<CustomerCat>(true),
                                         &changeCategory<CustomerCat>));
        cases.insert(QStringLiteral("inactive vendor category at the top"),
                     caseOf<VendorCat>({QStringLiteral("TVendorCat")}, category<VendorCat>(false),
                                       &changeCategory<VendorCat>));
        cases.insert(QStringLiteral("payment mode with a picture"),
                     caseOf<PaymentMode>(
                         {QStringLiteral("TPaymentMode")},
                         [](Campaign *p_campaign, quint32 p_id) {
                             auto made = std::make_unique<PaymentMode>(p_id, QStringLiteral("Card"), p_campaign,
                                                                       QStringLiteral("terminal 2"));
                             made->setPicture(smallPicture());
                             return made;
                         },
                         [](PaymentMode &p_mode) {
                             p_mode.setName(QStringLiteral("Cheque"));
                             p_mode.setInformations(QStringLiteral("new note"));
                             p_mode.setStatus(false);
                             p_mode.setPicture(QImage());
                         }));
        // Shared by payments, cash adjustments, expenses and donations; being generic, it needs
        // only that they have the same setters.
        const auto changeMovement = [](auto &p_movement) {
            // A step in the fourth decimal shows whether the amount is kept that finely:
            // 1234567.8912 becomes 1234567.8913, and -20.05 becomes -20.0499.
            p_movement.setAmount(p_movement.getAmount() + Amount(0.0001));
            // Forty days after Day is 10 April 2024, and the payment that began without a date
            // gets one.
            p_movement.setDate(Day.addDays(40));
            p_movement.setPaymentMode(p_movement.getPaymentModeId() + 1);
            p_movement.setInformations(QStringLiteral("new note"));
        };
        cases.insert(QStringLiteral("payment of a customer"),
                     caseOf<Payment>(
                         {QStringLiteral("TPayment")},
                         [](Campaign *p_campaign, quint32 p_id) {
                             // The customer id 4000000000 is above 2147483647, the largest signed
                             // 32-bit value, so it comes back right only if it is handled as
                             // unsigned all the way.
                             return std::make_unique<Payment>(p_id, 4000000000u, 2, Amount(1234567.8912),
                                                              p_campaign, Day, QStringLiteral("cheque 17"));
                         },
                         [changeMovement](Payment &p_payment) {
                             changeMovement(p_payment);
                             p_payment.setCustomer(101u);
                         }));
        cases.insert(QStringLiteral("payment without a date"),
                     caseOf<Payment>(
                         {QStringLiteral("TPayment")},
                         [](Campaign *p_campaign, quint32 p_id) {
                             // The null QDate must come back as null and not as some default day.
                             // The amount is negative as well.
                             return std::make_unique<Payment>(p_id, 100, 1, Amount(-5), p_campaign, QDate());
                         },
                         [changeMovement](Payment &p_payment) { changeMovement(p_payment); }));
        cases.insert(QStringLiteral("negative cash adjustment"),
                     caseOf<CashAdjustment>(
                         {QStringLiteral("TCashAdjustment")},
                         [](Campaign *p_campaign, quint32 p_id) {
                             auto made = std::make_unique<CashAdjustment>(p_id, Amount(-20.05), nullptr,
                                                                          p_campaign, Day, QStringLiteral("till"));
                             made->setPaymentMode(3u);
                             return made;
                         },
                         [changeMovement](CashAdjustment &p_adjustment) { changeMovement(p_adjustment); }));
        // Takes the type and returns a maker for it. The inner function captures the type by value
        // because it is called long after this one has returned.
        const auto expense = [](ExpenseType p_type) {
            return [p_type](Campaign *p_campaign, quint32 p_id) {
                auto made = std::make_unique<Expense>(p_id, Amount(30), nullptr, p_campaign, Day,
                                                      QStringLiteral("rent"));
                made->setPaymentMode(2u);
                made->setType(p_type);
                return made;
            };
        };
        cases.insert(QStringLiteral("expense of research"),
                     caseOf<Expense>({QStringLiteral("TExpense")}, expense(ExpenseType::ResearchDevelopment),
                                     [changeMovement](Expense &p_expense) {
                                         changeMovement(p_expense);
                                         p_expense.setType(ExpenseType::SellingGeneralAdministrative);
                                     }));
        // The type is given as a bare number and must come back as that number, then as 8 after
        // the change, without being turned into another type.
        cases.insert(QStringLiteral("expense of the stored type 7"),
                     caseOf<Expense>({QStringLiteral("TExpense")}, expense(ExpenseType(7)),
                                     [changeMovement](Expense &p_expense) {
                                         changeMovement(p_expense);
                                         p_expense.setType(ExpenseType(8));
                                     }));
        // A donation names either a donator or a customer. The flag picks the side, and the change
        // in each case below moves the donation to the other side.
        const auto donation = [](bool p_ofDonator) {
            return [p_ofDonator](Campaign *p_campaign, quint32 p_id) {
                // A bare nullptr has no pointer type of its own; the cast says that the customer
                // form of the constructor is meant.
                auto made = std::make_unique<Donation>(p_id, Amount(5), static_cast<const Customer *>(nullptr),
                                                       nullptr, p_campaign, QStringLiteral("gala"));
                if (p_ofDonator)
                    made->setDonator(100u);
                else
                    made->setCustomer(101u);
                made->setPaymentMode(1u);
                made->setDate(Day);
                return made;
            };
        };
        cases.insert(QStringLiteral("donation of a customer"),
                     caseOf<Donation>({QStringLiteral("TDonation")}, donation(false),
                                      [changeMovement](Donation &p_donation) {
                                          changeMovement(p_donation);
                                          p_donation.setDonator(102u);
                                      }));
        cases.insert(QStringLiteral("donation of a donator"),
                     caseOf<Donation>({QStringLiteral("TDonation")}, donation(true),
                                      [changeMovement](Donation &p_donation) {
                                          changeMovement(p_donation);
                                          // The number stays 100 while the side changes from
                                          // donator to customer, so only a correctly stored kind
                                          // of giver tells the two states apart.
                                          p_donation.setCustomer(100u);
                                      }));
        cases.insert(QStringLiteral("donator with an address and a picture"),
                     caseOf<Donator>(
                         QStringList{QStringLiteral("TDonator")} + addressed,
                         [](Campaign *p_campaign, quint32 p_id) {
                             auto made = std::make_unique<Donator>(p_id, QStringLiteral("Dahl"),
                                                                   QString::fromUtf8("D\u00f8ra"), p_campaign,
                                                                   QStringLiteral("yearly"));
                             made->setLocation(fullAddress());
                             made->setSex(Sex::Female);
                             made->setPicture(smallPicture());
                             return made;
                         },
                         [](Donator &p_donator) {
                             p_donator.setName(QStringLiteral("Holm"));
                             p_donator.setFirstName(QStringLiteral("Siv"));
                             p_donator.setInformations(QStringLiteral("new note"));
                             p_donator.setSex(Sex::Male);
                             p_donator.setStatus(false);
                             p_donator.setLocation(otherAddress());
                             p_donator.setPicture(QImage());
                         }));
        cases.insert(QStringLiteral("inactive donator without address"),
                     caseOf<Donator>(
                         QStringList{QStringLiteral("TDonator")} + addressed,
                         [](Campaign *p_campaign, quint32 p_id) {
                             auto made = std::make_unique<Donator>(p_id, QStringLiteral("Moe"),
                                                                   QStringLiteral("Ida"), p_campaign);
                             made->setStatus(false);
                             return made;
                         },
                         [](Donator &p_donator) { p_donator.setLocation(fullAddress()); }));
        return cases;
    }();
    return table;
}

// Crosses the engines with the cases: 14 rows for each engine. TestDatabase::newRow() already puts
// the engine into the first column, so only the name is added here.
void addCaseRows()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("name");
    for (const QString &engine : TestDatabase::engines()) {
        for (const QString &name : cases().keys())
            TestDatabase::newRow(engine, qPrintable(name)) << name;
    }
}

/** The number of rows of every table of these classes. */
QList<int> rowCounts()
{
    QList<int> counts;
    for (const QString &table : AllTables)
        counts << rowCount(table);
    return counts;
}

/** The counts with p_rows more rows in each table the case writes to. */
QList<int> withRowsOf(const Case &p_case, QList<int> p_counts, int p_rows = 1)
{
    // The counts came in by value, so the caller's list stays as it was. For a supplier, positions
    // 0 and 9 go up by one, TSupplier and TLocation.
    for (const QString &table : p_case.tables)
        p_counts[AllTables.indexOf(table)] += p_rows;
    return p_counts;
}

// Works on the current test database, so one must have been created first. Statements of other
// kinds still pass, which lets the tests load the rows after the refused write.
bool refuse(const QString &p_table, const QString &p_statement)
{
    return KelvorTest::refuseWrites(*TestDatabase::current(), p_table, p_statement);
}

// The classes whose rows name an address row, with their own table.
void addAddressedColumns()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused");
}

// For each engine and class this adds two rows: one where the class's own table refuses the
// statement and one where TLocation does. The two arguments are only words for the row names,
// chosen by the caller to tell which write comes first.
void addAddressedRows(const char *p_ownFirst, const char *p_addressFirst)
{
    addAddressedColumns();
    const QStringList names = {QStringLiteral("supplier with address, picture and contact name"),
                               QStringLiteral("donator with an address and a picture")};
    // Runs parallel to the names above: the same index must mean the same class in both lists.
    const QStringList ownTables = {QStringLiteral("TSupplier"), QStringLiteral("TDonator")};
    for (const QString &engine : TestDatabase::engines()) {
        for (int i = 0; i < names.size(); ++i) {
            const QString kind = names[i].section(QLatin1Char(' '), 0, 0);
            // QTest::addRow() knows nothing of engines, so here the engine is put in by hand as
            // the first column.
            QTest::addRow("%s: %s %s", qPrintable(engine), qPrintable(kind), p_ownFirst)
                << engine << names[i] << ownTables[i];
            QTest::addRow("%s: %s %s", qPrintable(engine), qPrintable(kind), p_addressFirst)
                << engine << names[i] << QStringLiteral("TLocation");
        }
    }
}

} // namespace

/** Suppliers, categories, payment modes, payments, cash adjustments, expenses, donations and
 *  donators in SQL, on both engines from one table of cases. */
class TestMoneySql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data() { addCaseRows(); }
    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        // On a const map, operator[] returns a copy, which this reference keeps alive until the
        // test ends. An unknown name would give a Case with empty functions, and calling one of
        // them throws.
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        Campaign *campaign = database->campaign();

        const QList<int> before = rowCounts();
        // The object's own id is also above the signed 32-bit range, so both the insert and the
        // lookup by id have to treat it as unsigned.
        const auto written = kind.make(campaign, 4000000001u);
        QVERIFY2(written->insertIntoDatabase(), qPrintable(campaign->getLastDBError()));
        QCOMPARE(rowCounts(), withRowsOf(kind, before));
        const auto loaded = kind.empty(campaign);
        QVERIFY(loaded->loadFromDatabase(4000000001u));
        // Compared as hex so that a failure prints readable text in place of raw bytes.
        QCOMPARE(kind.record(*loaded).toHex(), kind.record(*written).toHex());
    }

    void saveRewritesTheRows_data() { addCaseRows(); }
    void saveRewritesTheRows()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        Campaign *campaign = database->campaign();
        // A payment is stored only while it names a customer of the campaign: the customers
        // the payments of the cases name, in a list of the campaign's own (the bare database
        // link keeps none), before the rows are counted.
        CampaignTestAccess::giveContainer(*campaign, std::make_unique<FileDataContainer>(QString(), campaign));
        // The category comes first because each customer below takes its id.
        const CustomerCat *payers =
            CampaignTestAccess::place(*campaign, std::make_unique<CustomerCat>(900, QStringLiteral("Payers"), campaign));
        QVERIFY2(payers, qPrintable(campaign->getLastDBError()));
        // These are the customers that the payment cases name before and after their change:
        // 4000000000 turns into 101, and 100 stays. Without one of them a payment could not be
        // saved.
        for (const quint32 payer : {100u, 101u, 4000000000u}) {
            QVERIFY2(CampaignTestAccess::place(*campaign, std::make_unique<Customer>(payer, QStringLiteral("Payer"),
                                                                                     QStringLiteral("Pat"),
                                                                                     payers->getId(), campaign)),
                     qPrintable(campaign->getLastDBError()));
        }

        QVERIFY(kind.make(campaign, 7)->insertIntoDatabase());
        const QList<int> before = rowCounts();
        const auto loaded = kind.empty(campaign);
        QVERIFY(loaded->loadFromDatabase(7));
        const QByteArray stored = kind.record(*loaded);
        kind.change(*loaded);
        // Without a real difference, a save that wrote nothing would pass the comparison at the
        // end.
        QVERIFY(kind.record(*loaded) != stored);
        // The spy starts after the insert, so it counts only the signal of the save.
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY2(loaded->save(), qPrintable(campaign->getLastDBError()));
        QCOMPARE(modified.count(), 1);
        // A save updates in place: an address inserted anew, with the old one left behind, would
        // raise the count of TLocation.
        QCOMPARE(rowCounts(), before);
        const auto reloaded = kind.empty(campaign);
        QVERIFY(reloaded->loadFromDatabase(7));
        QCOMPARE(kind.record(*reloaded).toHex(), kind.record(*loaded).toHex());
    }

    void deleteRemovesTheRows_data() { addCaseRows(); }
    void deleteRemovesTheRows()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        Campaign *campaign = database->campaign();

        const QList<int> before = rowCounts();
        QVERIFY(kind.make(campaign, 7)->insertIntoDatabase());
        // A second object of the same kind shows whether the delete is limited to one id. Two
        // inserts and one delete leave one row more than before in each table.
        const auto second = kind.make(campaign, 8);
        QVERIFY(second->insertIntoDatabase());
        // Deleting by the rows the loaded object knows, not those of the one written.
        const auto loaded = kind.empty(campaign);
        QVERIFY(loaded->loadFromDatabase(7));
        QVERIFY(loaded->deleteFromDatabase());
        QCOMPARE(rowCounts(), withRowsOf(kind, before));
        QVERIFY(!kind.empty(campaign)->loadFromDatabase(7));
        const auto survivor = kind.empty(campaign);
        QVERIFY(survivor->loadFromDatabase(8));
        // Equal records also show that the survivor kept its own address row, not merely its main
        // row.
        QCOMPARE(kind.record(*survivor).toHex(), kind.record(*second).toHex());
    }

    void loadingAMissingRowChangesNothing_data() { addCaseRows(); }
    void loadingAMissingRowChangesNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // The object is full and not empty, so a load that clears fields before it finds that row
        // 8 is missing would be caught.
        const auto object = kind.make(database->campaign(), 3);
        const QByteArray before = kind.record(*object);
        QVERIFY(!object->loadFromDatabase(8));
        QCOMPARE(kind.record(*object).toHex(), before.toHex());
    }

    void failedInsertLeavesNoRow_data()
    {
        // On insert the address goes in first. When the main row is then refused, the address
        // already written has to be undone, or the count of TLocation would be one too high.
        addAddressedRows("row refused after its address", "address refused");
    }

    void failedInsertLeavesNoRow()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, refused);
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const QList<int> before = rowCounts();
        // Comes after the database is created, because it acts on the current one. Only INSERT is
        // refused, for one of the two tables.
        QVERIFY(refuse(refused, QStringLiteral("INSERT")));
        const auto object = kind.make(database->campaign(), 7);
        const QByteArray record = kind.record(*object);
        QVERIFY(!object->insertIntoDatabase());
        // The reason given by the database has to reach the caller through the campaign, and not
        // be lost when the change is undone.
        QVERIFY(database->campaign()->getLastDBError().contains(QStringLiteral("refused")));
        QCOMPARE(rowCounts(), before);
        QCOMPARE(kind.record(*object).toHex(), record.toHex());
    }

    void failedSaveChangesNothing_data()
    {
        // A save works in the opposite order to an insert: the main row first, then the address.
        // The second case therefore has a finished update to undo.
        addAddressedRows("row refused", "address refused after the row");
    }

    void failedSaveChangesNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, refused);
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        Campaign *campaign = database->campaign();
        const auto written = kind.make(campaign, 7);
        QVERIFY(written->insertIntoDatabase());
        QVERIFY(refuse(refused, QStringLiteral("UPDATE")));
        const auto changed = kind.empty(campaign);
        QVERIFY(changed->loadFromDatabase(7));
        kind.change(*changed);
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(!changed->save());
        // The signal is sent once even though the save failed, so a listener cannot take it as
        // proof that the change was stored.
        QCOMPARE(modified.count(), 1);
        const auto reloaded = kind.empty(campaign);
        QVERIFY(reloaded->loadFromDatabase(7));
        // The comparison is with the object first written, not with the changed one: neither the
        // main row nor the address may carry a part of the change.
        QCOMPARE(kind.record(*reloaded).toHex(), kind.record(*written).toHex());
    }

    void failedDeleteKeepsEveryRow_data()
    {
        // A delete also starts with the main row, so when the address is refused that row has to
        // come back.
        addAddressedRows("row refused", "address refused after the row");
    }

    void failedDeleteKeepsEveryRow()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, refused);
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto written = kind.make(database->campaign(), 7);
        QVERIFY(written->insertIntoDatabase());
        // Counted after the insert, so the object's own rows are included and must all still be
        // there after the failed delete.
        const QList<int> before = rowCounts();
        QVERIFY(refuse(refused, QStringLiteral("DELETE")));
        QVERIFY(!written->deleteFromDatabase());
        QCOMPARE(rowCounts(), before);
        // Equal counts alone would not show that the row still leads to its address; a load
        // succeeds only if it does.
        QVERIFY(kind.empty(database->campaign())->loadFromDatabase(7));
    }

    void loadingNeedsTheAddressRow_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "supplier") << QStringLiteral("supplier with address, picture and contact name")
                                                     << QStringLiteral("TSupplier");
            TestDatabase::newRow(engine, "donator") << QStringLiteral("donator with an address and a picture")
                                                    << QStringLiteral("TDonator");
        }
    }

    void loadingNeedsTheAddressRow()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, table);
        const Case &kind = cases()[name];
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        QVERIFY(kind.make(database->campaign(), 7)->insertIntoDatabase());
        // Removes the address behind the object's back, by the IDLocation read from main row 7.
        // That row stays and now names an address that is gone.
        SqlStatement remove(KelvorTest::currentDatabase(),
                            QStringLiteral("DELETE FROM TLocation WHERE ID=:id"));
        QVERIFY(remove.bind(QStringLiteral(":id"), column(table, QStringLiteral("IDLocation"), 7)).exec());
        const auto object = kind.make(database->campaign(), 3);
        const QByteArray before = kind.record(*object);
        // Here the main row is found and only the address is missing, so the load must fail as a
        // whole: values already read from the main row may not reach the object.
        QVERIFY(!object->loadFromDatabase(7));
        QCOMPARE(kind.record(*object).toHex(), before.toHex());
    }
};

KELVOR_TEST(TestMoneySql, mariadb)

} // namespace MoneySqlTests
#include "tst_moneysql.moc"
