/*
 * Checks that customers and vendors come back unchanged after being inserted, saved and reloaded,
 * and that a refused write leaves the stored rows as they were. A case is held as a Person:
 * fetchPerson() reads it from the current data row, makePerson() turns it into a domain object and
 * emptyPerson() gives a blank one of the same class to load into. Tests compare two such objects
 * field by field, while rowCounts() and withRowsOf() check how many rows each table gained or
 * lost. Helpers that touch rows take no database argument, so TestDatabase::create() has to run
 * before them.
 */
#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "people/customer.h"
#include "people/pay.h"
#include "people/vendor.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/paycompare.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace PeopleSqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;
using KelvorTest::column;
using KelvorTest::location;
using KelvorTest::textsOf;
using KelvorTest::comparePays;

// Makes one kind of statement (INSERT, UPDATE or DELETE) fail on one table of the current test
// database. Call it only after the rows a test needs are in place, since writes of that kind to
// the table fail from then on. The result says whether the refusal could be set up, so callers
// verify it; otherwise a test of a failure would run without its cause.
bool refuse(StorageFormat, const QString &p_table, const QString &p_statement)
{
    return KelvorTest::refuseWrites(*KelvorTest::TestDatabase::current(), p_table, p_statement);
}

// A picture with one pixel unlike the rest, half transparent (alpha 128 of 255). A round trip that
// dropped the alpha channel, or shifted pixels, would therefore show in compareCommon(), which a
// plain opaque fill might hide.
QImage smallPicture()
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 30, 40, 255));
    picture.setPixel(1, 1, qRgba(0, 0, 255, 128));
    return picture;
}

// A null text and an empty one both come back empty from some drivers.
QStringList normalized(QStringList p_texts)
{
    for (QString &text : p_texts) {
        if (text.isNull())
            text = QLatin1String("");
    }
    return p_texts;
}

/** One customer or vendor of the table of cases. */
struct Person
{
    // The text "vendor" selects a vendor; any other value is handled as a customer by isVendor()
    // and table().
    QString kind;
    uint id = 0;
    QString name;
    QString firstName;
    QString specificId;
    QString informations;
    int sex = 0;
    bool active = true;
    uint category = 0;
    // Read for customers only, as is orgName; makePerson() ignores both for a vendor.
    int customerType = 0;
    QString orgName;
    // Handed as it is to location(). The cases use nine entries, a single one or none at all.
    QStringList address;
    QString login;
    QString password;
    // Whether makePerson() attaches smallPicture(); when false the object keeps the picture it was
    // constructed with.
    bool picture = false;
    // Vendors: hourly rate, hours, base salary, the three percentages, the amounts on each
    // own PLU, own order, PLU and order.
    QList<double> pay;

    bool isVendor() const { return kind == QLatin1String("vendor"); }
    QString table() const { return isVendor() ? QStringLiteral("TVendor") : QStringLiteral("TCustomer"); }
};

// Kari Berg, id 8, as a vendor or a customer: the person of the tests about failures.
Person kariBerg(bool p_vendor)
{
    // Address, login, password and pay stay at their defaults here. A test that needs them to be
    // recognisable after a reload fills them in on the returned value.
    Person person;
    person.kind = p_vendor ? QStringLiteral("vendor") : QStringLiteral("customer");
    person.id = 8;
    person.name = QStringLiteral("Berg");
    person.firstName = QStringLiteral("Kari");
    return person;
}

// Names and types here must agree with fetchPerson(), which looks each column up by name and casts
// to its type, and the order must agree with the values streamed in addPersonRows(). A new field
// of Person therefore needs a change in all three places.
void addPersonColumns()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("kind");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("specificId");
    QTest::addColumn<QString>("informations");
    QTest::addColumn<int>("sex");
    QTest::addColumn<bool>("active");
    QTest::addColumn<uint>("category");
    QTest::addColumn<int>("customerType");
    QTest::addColumn<QString>("orgName");
    QTest::addColumn<QStringList>("address");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QList<double>>("pay");
}

/** The table of cases every test of this class runs on both engines. */
void addPersonRows()
{
    // The columns have to exist before the first newRow(), because Qt Test checks each streamed
    // value against the column at its position.
    addPersonColumns();
    const QStringList fullAddress = {
        QStringLiteral("12 Rue de l'\u00c9glise"), QStringLiteral("Tromsø"),
        QStringLiteral("Norge"), QStringLiteral("9008"), QStringLiteral("+47 1"),
        QStringLiteral("+47 2"), QStringLiteral("+47 3"), QStringLiteral("+47 4"),
        QStringLiteral("ola@example.org")};
    // Each case is added once per engine. The engine goes to newRow(), so the streamed values
    // begin at "kind". Their C++ types must match the columns exactly: ids and categories carry
    // the u suffix since a plain int would not be accepted for a uint column, and an empty pay
    // still has to be streamed as a QList<double>.
    for (const QString &engine : TestDatabase::engines()) {
        // The quotes, the semicolon and the SQL text in the values are there to be stored as plain
        // data. If a value were pasted into a statement instead of bound, the insert would fail or
        // the text would come back altered.
        TestDatabase::newRow(engine, "customer with every field, an organisation")
            << "customer" << 100u << "O'Lind \"the elder\"" << "Ola" << "C-17"
            << QString::fromUtf8("\u0440\u0443\u0431; DROP TABLE TCustomer; --") << 1 << true
            << 4u << 1 << "Lind & Co" << fullAddress << "ola" << "s3cr\u00e9t" << true
            << QList<double>();
        // The id 4000000000 is above 2147483647, the largest signed 32-bit value, so an id passed
        // through a signed type on its way to or from the row would come back different. The null
        // texts check that missing values are stored and loaded as empty ones.
        TestDatabase::newRow(engine, "inactive customer with empty texts")
            << "customer" << 4000000000u << "Moe" << "Ida" << QString() << QString() << 2
            << false << 0u << 0 << QString() << QStringList() << QString() << QString() << false
            << QList<double>();
        // The ten pay values all differ, so two columns exchanged in a statement would show up in
        // the comparison. They include fractions such as 0.3333 and a negative amount, which
        // rounding or an unsigned column would change.
        TestDatabase::newRow(engine, "vendor with every value of the pay scheme, kept whole")
            << "vendor" << 101u << "Berg" << QString::fromUtf8("K\u00e5ri") << "V-3"
            << "night shift" << 2 << true << 7u << 0 << QString() << fullAddress << "kari"
            << "pw" << true
            << QList<double>{12.5, 37.5, 123456.78, 12.345, 2.5, 0.5, 1.25, 2.0, 0.3333, -3.0};
        // The empty list makes schemeOf() leave the pay of the new vendor untouched. A pay row is
        // still expected for it, as tablesOf() counts one for each vendor.
        TestDatabase::newRow(engine, "inactive vendor with empty texts and a scheme of zeros")
            << "vendor" << 5u << "Dahl" << "Per" << QString() << QString() << 0 << false << 0u
            << 0 << QString() << QStringList() << QString() << QString() << false
            << QList<double>();
    }
}

// Does by hand what QFETCH does, because that macro declares a local variable and cannot fill a
// struct field. qData() returns an untyped pointer into the current row, so the type in each cast
// must be the type given to addColumn(). It works only in a test whose data function called
// addPersonRows().
Person fetchPerson()
{
    Person person;
    person.kind = *static_cast<QString *>(QTest::qData("kind", qMetaTypeId<QString>()));
    person.id = *static_cast<uint *>(QTest::qData("id", qMetaTypeId<uint>()));
    person.name = *static_cast<QString *>(QTest::qData("name", qMetaTypeId<QString>()));
    person.firstName = *static_cast<QString *>(QTest::qData("firstName", qMetaTypeId<QString>()));
    person.specificId = *static_cast<QString *>(QTest::qData("specificId", qMetaTypeId<QString>()));
    person.informations = *static_cast<QString *>(QTest::qData("informations", qMetaTypeId<QString>()));
    person.sex = *static_cast<int *>(QTest::qData("sex", qMetaTypeId<int>()));
    person.active = *static_cast<bool *>(QTest::qData("active", qMetaTypeId<bool>()));
    person.category = *static_cast<uint *>(QTest::qData("category", qMetaTypeId<uint>()));
    person.customerType = *static_cast<int *>(QTest::qData("customerType", qMetaTypeId<int>()));
    person.orgName = *static_cast<QString *>(QTest::qData("orgName", qMetaTypeId<QString>()));
    person.address = *static_cast<QStringList *>(QTest::qData("address", qMetaTypeId<QStringList>()));
    person.login = *static_cast<QString *>(QTest::qData("login", qMetaTypeId<QString>()));
    person.password = *static_cast<QString *>(QTest::qData("password", qMetaTypeId<QString>()));
    person.picture = *static_cast<bool *>(QTest::qData("picture", qMetaTypeId<bool>()));
    person.pay = *static_cast<QList<double> *>(QTest::qData("pay", qMetaTypeId<QList<double>>()));
    return person;
}

// Takes a pay by value, overwrites its ten amounts and returns it, so whatever else the given pay
// holds is carried over. The positions are fixed: in the list 1 to 10, the base salary is 3 and
// the amount on each order is 10.
Pay schemeOf(const QList<double> &p_values, Pay p_pay)
{
    // A list of another length, in practice the empty one, means no scheme was given. Returning
    // here also keeps the indexes 0 to 9 below within the list.
    if (p_values.size() != 10)
        return p_pay;
    p_pay.setHourlyRate(Amount(p_values[0]));
    // Hours and percentages are narrowed to float, so 12.345 is no longer exactly that number.
    // Tests compare a loaded object with the one built here, not with the literals, and so both
    // sides have gone through the same narrowing.
    p_pay.setNumberOfHours(float(p_values[1]));
    p_pay.setBaseSalary(Amount(p_values[2]));
    p_pay.setOwnGrossSalesPercentage(float(p_values[3]));
    p_pay.setOwnProfitsPercentage(float(p_values[4]));
    p_pay.setAllGrossSalesPercentage(float(p_values[5]));
    p_pay.setAmountOnEachOwnPLU(Amount(p_values[6]));
    p_pay.setAmountOnEachOwnOrder(Amount(p_values[7]));
    p_pay.setAmountOnEachPLU(Amount(p_values[8]));
    p_pay.setAmountOnEachOrder(Amount(p_values[9]));
    return p_pay;
}

// Builds the object in memory only; the caller inserts it. The campaign is passed as a plain
// pointer and must outlive the object, which holds in the tests because the database is declared
// first and so destroyed last.
std::unique_ptr<CampaignObject> makePerson(const Person &p_person, Campaign *p_campaign)
{
    const Location address = location(p_person.address);
    if (p_person.isVendor()) {
        auto vendor = std::make_unique<Vendor>(p_person.id, p_person.name, p_person.firstName,
                                               p_person.category, p_campaign,
                                               p_person.informations);
        vendor->setSpecificID(p_person.specificId);
        vendor->setSex(Sex(p_person.sex));
        vendor->setStatus(p_person.active);
        vendor->setLocation(address);
        // The password is given as plain text and flagged as such. rowsRoundTrip() then expects
        // the stored column to equal hashMD5() of it, so a wrong flag here would make that check
        // fail.
        vendor->setLoginInfos(p_person.login, p_person.password, MD5Hashed::NotHashed);
        // Starts from the pay the vendor already has rather than a new Pay, so that only the ten
        // amounts of the case change.
        vendor->setPay(schemeOf(p_person.pay, *vendor->getPay()));
        if (p_person.picture)
            vendor->setPicture(smallPicture());
        return vendor;
    }
    auto customer = std::make_unique<Customer>(p_person.id, p_person.name, p_person.firstName,
                                               p_person.category, p_campaign,
                                               p_person.informations);
    customer->setSpecificID(p_person.specificId);
    customer->setSex(Sex(p_person.sex));
    customer->setStatus(p_person.active);
    // The case holds a plain number, which goes through the class's own conversion instead of a
    // cast.
    customer->setCustomerType(Customer::intToCustomerType(quint32(p_person.customerType)));
    customer->setOrgName(p_person.orgName);
    customer->setLocation(address);
    customer->setLoginInfos(p_person.login, p_person.password, MD5Hashed::NotHashed);
    if (p_person.picture)
        customer->setPicture(smallPicture());
    return customer;
}

// The blank object of the right class for loadFromDatabase(). The default constructors take no
// campaign, so it is set here, before the caller loads.
std::unique_ptr<CampaignObject> emptyPerson(const Person &p_person, Campaign *p_campaign)
{
    std::unique_ptr<CampaignObject> person;
    if (p_person.isVendor())
        person = std::make_unique<Vendor>();
    else
        person = std::make_unique<Customer>();
    person->setCampaign(p_campaign);
    return person;
}

// Compares what both classes offer under the same names; a template is used because several of
// these getters are called on the concrete class. QCOMPARE returns from the function it stands in,
// so a mismatch ends only this helper: the test is marked as failed, but its caller goes on.
template <class T>
void compareCommon(const T &p_actual, const T &p_expected)
{
    QCOMPARE(p_actual.getId(), p_expected.getId());
    QCOMPARE(p_actual.getName(), p_expected.getName());
    QCOMPARE(p_actual.getFirstName(), p_expected.getFirstName());
    // Optional texts are compared in two steps: first whether both are empty, then the text itself
    // when one is expected. A null text and an empty one thus count as equal, while an unexpected
    // text still fails on the first step.
    QCOMPARE(p_actual.getInformations().isEmpty(), p_expected.getInformations().isEmpty());
    if (!p_expected.getInformations().isEmpty())
        QCOMPARE(p_actual.getInformations(), p_expected.getInformations());
    QCOMPARE(p_actual.getSex(), p_expected.getSex());
    QCOMPARE(p_actual.isActive(), p_expected.isActive());
    QCOMPARE(p_actual.getCategoryId(), p_expected.getCategoryId());
    QCOMPARE(normalized(textsOf(*p_actual.getLocation())),
             normalized(textsOf(*p_expected.getLocation())));
    QCOMPARE(p_actual.getLoginInfos()->getLogin().isEmpty(),
             p_expected.getLoginInfos()->getLogin().isEmpty());
    if (!p_expected.getLoginInfos()->getLogin().isEmpty())
        QCOMPARE(p_actual.getLoginInfos()->getLogin(), p_expected.getLoginInfos()->getLogin());
    QCOMPARE(p_actual.getLoginInfos()->getPassword(), p_expected.getLoginInfos()->getPassword());
    QCOMPARE(p_actual.getPicture().isNull(), p_expected.getPicture().isNull());
    // Both pictures are brought to one pixel format first, since a picture decoded from the
    // database need not have the format it was created with, and the comparison is meant to be
    // about pixels.
    if (!p_expected.getPicture().isNull())
        QCOMPARE(p_actual.getPicture().convertToFormat(QImage::Format_ARGB32),
                 p_expected.getPicture().convertToFormat(QImage::Format_ARGB32));
}

// Pass the loaded object first: the checks on the binding of the pay look only at that one.
void comparePeople(const CampaignObject &p_actual, const CampaignObject &p_expected)
{
    // Has to come first. A mismatch returns here, and the casts below rely on both objects being
    // of the class the expected one reports; anything that isn't a vendor is cast to Customer.
    QCOMPARE(p_actual.getObjectType(), p_expected.getObjectType());
    if (p_expected.getObjectType() == ObjectType::Vendor) {
        const auto &actual = static_cast<const Vendor &>(p_actual);
        const auto &expected = static_cast<const Vendor &>(p_expected);
        compareCommon(actual, expected);
        QCOMPARE(actual.getSpecificID(), expected.getSpecificID());
        comparePays(*actual.getPay(), *expected.getPay());
        // The row holds no binding: the scheme belongs to the vendor that loaded it.
        QCOMPARE(actual.getPay()->getVendorId(), qint32(actual.getId()));
        QCOMPARE(actual.getPay()->getCampaign(), actual.getCampaign());
        return;
    }
    const auto &actual = static_cast<const Customer &>(p_actual);
    const auto &expected = static_cast<const Customer &>(p_expected);
    compareCommon(actual, expected);
    QCOMPARE(actual.getSpecificID(), expected.getSpecificID());
    QCOMPARE(actual.getCustomerType(), expected.getCustomerType());
    QCOMPARE(actual.getOrgName().isEmpty(), expected.getOrgName().isEmpty());
    if (!expected.getOrgName().isEmpty())
        QCOMPARE(actual.getOrgName(), expected.getOrgName());
}

/** The rows a person writes: its own, its address, its login and, for a vendor, its pay. */
QStringList tablesOf(const Person &p_person)
{
    QStringList tables = {p_person.table(), QStringLiteral("TLocation"), QStringLiteral("TLoginInfos")};
    if (p_person.isVendor())
        tables << QStringLiteral("TPay");
    return tables;
}

// The order gives rowCounts() its positions, and withRowsOf() finds them again with indexOf().
// Each table named by tablesOf() must be listed here, because indexOf() would otherwise return -1
// and be used as an index.
const QStringList PeopleTables = {QStringLiteral("TCustomer"), QStringLiteral("TVendor"),
                                  QStringLiteral("TLocation"), QStringLiteral("TLoginInfos"),
                                  QStringLiteral("TPay")};

/** The number of rows of each table a person writes to (the organisation of the campaign
 *  has an address row of its own). */
QList<int> rowCounts()
{
    QList<int> counts;
    for (const QString &table : PeopleTables)
        counts << rowCount(table);
    return counts;
}

/** The counts with one more row in each table the person writes to. */
QList<int> withRowsOf(const Person &p_person, QList<int> p_counts)
{
    // For a vendor, counts of 0, 0, 1, 0, 0 become 0, 1, 2, 1, 1: one more vendor, address, login
    // and pay, and no customer. The list was taken by value, so the caller's counts stay as they
    // were.
    for (const QString &table : tablesOf(p_person))
        ++p_counts[PeopleTables.indexOf(table)];
    return p_counts;
}

/** Changes every field that save() writes. */
void changePerson(CampaignObject &p_person)
{
    // The new text is derived from the old, "Moe" becoming "Moe changed", so it differs whatever
    // the case holds. The status, the category and the customer type below are likewise derived
    // from their current values.
    p_person.setName(p_person.getName() + QStringLiteral(" changed"));
    p_person.setInformations(QStringLiteral("new note"));
    // Takes the picture away, so for cases that have one the save must clear the stored picture,
    // not just skip it.
    p_person.setPicture(QImage());
    // Only the city and the fax are set. Saving this address must also empty the fields the old
    // one had filled, such as the postal code.
    Location address;
    address.setCity(QStringLiteral("Bod\u00f8"));
    address.setFax(QStringLiteral("fax"));
    if (p_person.getObjectType() == ObjectType::Vendor) {
        auto &vendor = static_cast<Vendor &>(p_person);
        vendor.setFirstName(QStringLiteral("Kaja"));
        vendor.setSex(Sex::Male);
        vendor.setStatus(!vendor.isActive());
        vendor.setSpecificID(QStringLiteral("V-9"));
        vendor.setCategory(vendor.getCategoryId() + 1);
        vendor.setLocation(address);
        vendor.setLoginInfos(QStringLiteral("kaja"), QStringLiteral("new"), MD5Hashed::NotHashed);
        // Changes a copy and hands it back, which leaves the other seven amounts as loaded. The
        // new numbers, such as 7.75, can be held exactly in binary, so no rounding blurs the
        // comparison after reloading.
        Pay pay = *vendor.getPay();
        pay.setBaseSalary(Amount(2500.5));
        pay.setOwnProfitsPercentage(7.75f);
        pay.setNumberOfHours(160.0f);
        vendor.setPay(pay);
        return;
    }
    auto &customer = static_cast<Customer &>(p_person);
    customer.setFirstName(QStringLiteral("Olav"));
    customer.setSex(Sex::Female);
    customer.setStatus(!customer.isActive());
    customer.setSpecificID(QStringLiteral("C-99"));
    customer.setCategory(customer.getCategoryId() + 1);
    customer.setCustomerType(customer.getCustomerType() == Customer::CustomerType::Individual
                                 ? Customer::CustomerType::Organization
                                 : Customer::CustomerType::Individual);
    customer.setOrgName(QStringLiteral("Moe AS"));
    customer.setLocation(address);
    customer.setLoginInfos(QStringLiteral("olav"), QStringLiteral("new"), MD5Hashed::NotHashed);
}

} // namespace

/** Customers and vendors with their shared rows, on both engines from one table of cases. */
class TestPeopleSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then the other
    // runs once for each row of it.
    void rowsRoundTrip_data() { addPersonRows(); }
    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        const Person person = fetchPerson();
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        // Taken before the insert, because the tables need not start out empty; the test looks at
        // the difference only.
        const QList<int> before = rowCounts();
        const auto written = makePerson(person, campaign);
        QVERIFY(written->insertIntoDatabase());
        QCOMPARE(rowCounts(), withRowsOf(person, before));

        // The password is stored as its digest only.
        const uint loginRow = column(person.table(), QStringLiteral("IDLoginInfos"), person.id).toUInt();
        QCOMPARE(column(QStringLiteral("TLoginInfos"), QStringLiteral("Password"), loginRow).toString(),
                 hashMD5(person.password));

        // Loading into a second, blank object makes sure the values come from the rows and not
        // from the object that was written.
        const auto loaded = emptyPerson(person, campaign);
        QVERIFY(loaded->loadFromDatabase(person.id));
        comparePeople(*loaded, *written);
    }

    void saveRewritesEveryRow_data() { addPersonRows(); }
    void saveRewritesEveryRow()
    {
        QFETCH(QString, engine);
        const Person person = fetchPerson();
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        const auto written = makePerson(person, campaign);
        QVERIFY(written->insertIntoDatabase());
        // Counted after the insert this time. Equal counts after save() mean that the address,
        // login and pay rows were updated in place, with no new ones added beside them.
        const QList<int> before = rowCounts();
        const auto loaded = emptyPerson(person, campaign);
        QVERIFY(loaded->loadFromDatabase(person.id));
        changePerson(*loaded);
        // Created after changePerson(), so signals sent by the setters aren't counted and the
        // single one expected below belongs to save().
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(loaded->save());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(rowCounts(), before);

        // The object that was saved can't prove what reached the database, so a third one is
        // loaded for the comparison.
        const auto reloaded = emptyPerson(person, campaign);
        QVERIFY(reloaded->loadFromDatabase(person.id));
        comparePeople(*reloaded, *loaded);
    }

    void deleteRemovesEveryRow_data() { addPersonRows(); }
    void deleteRemovesEveryRow()
    {
        QFETCH(QString, engine);
        const Person person = fetchPerson();
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        const QList<int> before = rowCounts();
        const auto first = makePerson(person, campaign);
        QVERIFY(first->insertIntoDatabase());
        Person other = person;
        // A second person alike in everything but the id, for example 101 beside 100. A delete
        // that matched too many rows would take this one's rows too, and the counts or the
        // survivor would reveal it.
        other.id = person.id + 1;
        const auto second = makePerson(other, campaign);
        QVERIFY(second->insertIntoDatabase());

        // Deleting by the rows the loaded object knows, not those of the one written.
        const auto loaded = emptyPerson(person, campaign);
        QVERIFY(loaded->loadFromDatabase(person.id));
        QVERIFY(loaded->deleteFromDatabase());
        // The counts from before both inserts plus the rows of one person: the first is gone
        // completely, the second is complete.
        QCOMPARE(rowCounts(), withRowsOf(other, before));
        QVERIFY(!emptyPerson(person, campaign)->loadFromDatabase(person.id));
        const auto survivor = emptyPerson(other, campaign);
        QVERIFY(survivor->loadFromDatabase(other.id));
        comparePeople(*survivor, *second);
    }

    void failedInsertLeavesNoRow_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("vendor");
        QTest::addColumn<QString>("refused");
        // The refused table decides how far the insert gets. With TLocation it stops early; with
        // TCustomer or TVendor the shared rows have already been written and must be undone.
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "customer whose address is refused") << false << "TLocation";
            TestDatabase::newRow(engine, "customer whose login is refused, after its address")
                << false << "TLoginInfos";
            TestDatabase::newRow(engine, "customer row refused after its shared rows")
                << false << "TCustomer";
            TestDatabase::newRow(engine, "vendor whose address is refused") << true << "TLocation";
            TestDatabase::newRow(engine, "vendor whose pay is refused, after address and login")
                << true << "TPay";
            TestDatabase::newRow(engine, "vendor row refused after its shared rows")
                << true << "TVendor";
        }
    }

    void failedInsertLeavesNoRow()
    {
        QFETCH(QString, engine);
        QFETCH(bool, vendor);
        QFETCH(QString, refused);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const QList<int> before = rowCounts();
        QVERIFY(refuse(database->engine(), refused, QStringLiteral("INSERT")));

        // No address, login or pay is set, yet refusing those tables must still make the insert
        // fail, as a row is written to them even for empty values.
        std::unique_ptr<CampaignObject> person;
        if (vendor)
            person = std::make_unique<Vendor>(8, QStringLiteral("Berg"), QStringLiteral("Kari"), 0, KelvorTest::currentCampaign());
        else
            person = std::make_unique<Customer>(8, QStringLiteral("Lind"), QStringLiteral("Ola"), 0, KelvorTest::currentCampaign());
        QVERIFY(!person->insertIntoDatabase());
        QCOMPARE(rowCounts(), before);
    }

    void failedSaveChangesNothing_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("vendor");
        QTest::addColumn<QString>("refused");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "customer row refused") << false << "TCustomer";
            TestDatabase::newRow(engine, "customer address refused") << false << "TLocation";
            TestDatabase::newRow(engine, "customer login refused") << false << "TLoginInfos";
            TestDatabase::newRow(engine, "vendor row refused") << true << "TVendor";
            TestDatabase::newRow(engine, "vendor address refused") << true << "TLocation";
            TestDatabase::newRow(engine, "vendor login refused, though its pay would pass")
                << true << "TLoginInfos";
            TestDatabase::newRow(engine, "vendor pay refused") << true << "TPay";
        }
    }

    void failedSaveChangesNothing()
    {
        QFETCH(QString, engine);
        QFETCH(bool, vendor);
        QFETCH(QString, refused);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();
        // The person gets an address, a login and a full pay, so that a change which partly went
        // through would differ visibly from the stored values.
        Person person = kariBerg(vendor);
        person.address = QStringList{QStringLiteral("Storgata 1")};
        person.login = QStringLiteral("kari");
        person.password = QStringLiteral("pw");
        person.pay = QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

        const auto written = makePerson(person, campaign);
        QVERIFY(written->insertIntoDatabase());
        // Set up after the insert. Only UPDATE is refused, so the loads before and after the save
        // still work.
        QVERIFY(refuse(database->engine(), refused, QStringLiteral("UPDATE")));
        const auto changed = emptyPerson(person, campaign);
        QVERIFY(changed->loadFromDatabase(person.id));
        changePerson(*changed);
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(!changed->save());
        // The same count as after a successful save: the campaign is told of the change once, even
        // though save() returned false.
        QCOMPARE(modified.count(), 1);

        const auto reloaded = emptyPerson(person, campaign);
        QVERIFY(reloaded->loadFromDatabase(person.id));
        // Compared with the object first inserted, which changePerson() never touched. If one
        // table is refused, the changes to the others must be undone too.
        comparePeople(*reloaded, *written);
    }

    void failedDeleteKeepsEveryRow_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("vendor");
        QTest::addColumn<QString>("refused");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "customer address refused") << false << "TLocation";
            TestDatabase::newRow(engine, "customer login refused") << false << "TLoginInfos";
            TestDatabase::newRow(engine, "vendor address refused") << true << "TLocation";
            TestDatabase::newRow(engine, "vendor pay refused, the last row") << true << "TPay";
        }
    }

    void failedDeleteKeepsEveryRow()
    {
        QFETCH(QString, engine);
        QFETCH(bool, vendor);
        QFETCH(QString, refused);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();
        Person person = kariBerg(vendor);
        const auto written = makePerson(person, campaign);
        QVERIFY(written->insertIntoDatabase());
        const QList<int> before = rowCounts();
        QVERIFY(refuse(database->engine(), refused, QStringLiteral("DELETE")));
        QVERIFY(!written->deleteFromDatabase());
        QCOMPARE(rowCounts(), before);
        // Equal counts alone don't show that the rows still belong together. Loading does, since
        // it fails when the person's own row or one of its shared rows is missing.
        QVERIFY(emptyPerson(person, campaign)->loadFromDatabase(person.id));
    }

    void loadingNeedsEveryRow_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("vendor");
        QTest::addColumn<QString>("missing");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "customer that does not exist") << false << "TCustomer";
            TestDatabase::newRow(engine, "customer without its address") << false << "TLocation";
            TestDatabase::newRow(engine, "customer without its login") << false << "TLoginInfos";
            TestDatabase::newRow(engine, "vendor that does not exist") << true << "TVendor";
            TestDatabase::newRow(engine, "vendor without its address") << true << "TLocation";
            TestDatabase::newRow(engine, "vendor without its pay row") << true << "TPay";
        }
    }

    void loadingNeedsEveryRow()
    {
        QFETCH(QString, engine);
        QFETCH(bool, vendor);
        QFETCH(QString, missing);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();
        Person stored = kariBerg(vendor);
        stored.address = QStringList{QStringLiteral("Storgata 1")};
        QVERIFY(makePerson(stored, campaign)->insertIntoDatabase());
        // With the person's own table the row itself is removed, so the id is not found. Otherwise
        // the person stays and its reference points to a row that is gone.
        if (missing == stored.table()) {
            SqlStatement remove(KelvorTest::currentDatabase(), QStringLiteral("DELETE FROM ") + missing);
            QVERIFY(remove.exec());
        } else {
            const QString idColumn = missing == QLatin1String("TLocation") ? QStringLiteral("IDLocation")
                                   : missing == QLatin1String("TPay")      ? QStringLiteral("IDPay")
                                                                           : QStringLiteral("IDLoginInfos");
            SqlStatement remove(KelvorTest::currentDatabase(), QStringLiteral("DELETE FROM ") + missing + QStringLiteral(" WHERE ID=:id"));
            // The key of the shared row is read from the person's own row. Restricting the delete
            // to it leaves other rows alone, such as the address of the campaign's organisation.
            QVERIFY(remove.bind(QStringLiteral(":id"), column(stored.table(), idColumn, stored.id)).exec());
        }

        // An object already filled with other values, id 3 and "Kept", tries to load id 8. A
        // failed load must leave it as it was, so the values differ from the stored person's to
        // make even a partial overwrite visible.
        Person previous = stored;
        previous.id = 3;
        previous.name = QStringLiteral("Kept");
        previous.address = QStringList{QStringLiteral("Old road")};
        previous.login = QStringLiteral("kept");
        previous.pay = QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        const auto object = makePerson(previous, campaign);
        QVERIFY(!object->loadFromDatabase(stored.id));
        comparePeople(*object, *makePerson(previous, campaign));
    }

    void nothingIsWrittenOutsideADatabaseCampaign_data() { TestDatabase::addEngineRows(); }
    void nothingIsWrittenOutsideADatabaseCampaign()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // Declared before the vendor, which will point to it, so that it is destroyed after the
        // vendor.
        const std::unique_ptr<Campaign> file(Campaign::newCampaign_File(QStringLiteral("File"), QString()));

        Vendor vendor(8, QStringLiteral("Berg"), QStringLiteral("Kari"), 0, database->campaign());
        QVERIFY(vendor.insertIntoDatabase());
        vendor.setCampaign(file.get());
        vendor.setName(QStringLiteral("Dahl"));
        // Comes after the setters, so that the modified state checked below can only result from
        // save().
        file->resetModifiedState();
        // The row for id 8 exists in the database, but the vendor now belongs to a file campaign.
        // save() reports that nothing was stored, still marks that campaign as modified, and the
        // row keeps the name "Berg".
        QVERIFY(!vendor.save());
        QVERIFY(file->isModified());
        QCOMPARE(column(QStringLiteral("TVendor"), QStringLiteral("Name"), 8).toString(),
                 QStringLiteral("Berg"));
    }
};

KELVOR_TEST(TestPeopleSql, mariadb)

} // namespace PeopleSqlTests
#include "tst_peoplesql.moc"
