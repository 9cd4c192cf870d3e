/*
 * Checks that taxes, products and the links between them survive storage in a database, for the
 * engines that TestDatabase lists. A test creates a database for its row, builds objects on the
 * current campaign, stores them, loads the same ids into other objects and compares the two sides.
 * Helpers read TTaxProduct directly, so the link rows are checked apart from the loading code.
 * Other tests make the database refuse chosen writes with triggers, then verify that a failed
 * insert or save leaves the earlier rows intact. Row counts are absolute, so a test depends on
 * starting with empty tables.
 */
#include "campaign/campaign.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/recordbytes.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QColor>
#include <QDataStream>
#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace TaxProductSqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;

// Returns -1 when the query cannot run, so that a failure is never mistaken for a product with no
// links: a test that expects 0 fails instead of passing.
int taxLinksOf(unsigned int p_idProduct)
{
    SqlStatement count(KelvorTest::currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM TTaxProduct WHERE IDProduct=:id"));
    count.bind(QStringLiteral(":id"), p_idProduct);
    return count.exec() && count.next() ? count.value(0).toInt() : -1;
}

/* Makes the database refuse every TTaxProduct row of tax p_idTax, as a constraint would,
 * so that a write fails after its first statements have run. */
bool refuseTaxLinksOf(StorageFormat p_engine, unsigned int p_idTax)
{
    // The id goes into the trigger text as plain digits, because a trigger definition cannot take
    // bound parameters.
    const QString value = QString::number(p_idTax);
    // SQLite filters with WHEN and raises ABORT; the other engine tests inside the body and
    // signals 45000, the general state for user-defined errors. Both undo only the refused
    // statement and leave an open transaction open, so earlier statements disappear only if the
    // code under test rolls back.
    const QString trigger =
        p_engine == StorageFormat::LocalDatabase
            ? QStringLiteral("CREATE TRIGGER RefuseTaxLink BEFORE INSERT ON TTaxProduct WHEN "
                             "NEW.IDTax = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .arg(value)
            : QStringLiteral("CREATE TRIGGER RefuseTaxLink BEFORE INSERT ON TTaxProduct FOR "
                             "EACH ROW BEGIN IF NEW.IDTax = %1 THEN SIGNAL SQLSTATE '45000' SET "
                             "MESSAGE_TEXT = 'refused'; END IF; END")
                  .arg(value);
    // The trigger belongs to the schema and stays active for later writes of the same test.
    // MariaDB commits implicitly on CREATE TRIGGER, so call this between writes, not inside a
    // transaction.
    QSqlQuery query(KelvorTest::currentDatabase()->connection());
    if (!query.exec(trigger)) {
        qWarning("%s", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

using KelvorTest::streamRecord;

// Expects an already loaded tax first and the reference second. A failed QCOMPARE returns from
// this helper only: the test is marked as failed, but its caller goes on with the next line.
void compareTaxes(const Tax &p_actual, const Tax &p_expected)
{
    QCOMPARE(p_actual.getId(), p_expected.getId());
    QCOMPARE(p_actual.getName(), p_expected.getName());
    // Going through quint8 gives the same number whether char is signed or not: 0xc9 compares and
    // prints as 201, not -55. It also makes the missing letter 0 readable in a failure message.
    QCOMPARE(int(quint8(p_actual.getSingleLetterAbbreviation())),
             int(quint8(p_expected.getSingleLetterAbbreviation())));
    QCOMPARE(p_actual.getRate(), p_expected.getRate());
    QCOMPARE(p_actual.isDefaultSelected(), p_expected.isDefaultSelected());
    QCOMPARE(p_actual.getInformations(), p_expected.getInformations());
    QCOMPARE(p_actual.isActive(), p_expected.isActive());
}

// The single getters come first so that a failure names the field that differs. Values without a
// line of their own, such as the specific id set in productRowRoundTrips, rest on the record
// comparison at the end.
void compareProducts(const Product &p_actual, const Product &p_expected)
{
    QCOMPARE(p_actual.getId(), p_expected.getId());
    QCOMPARE(p_actual.getName(), p_expected.getName());
    QCOMPARE(p_actual.getBasePrice(), p_expected.getBasePrice());
    QCOMPARE(p_actual.getPriceSold(), p_expected.getPriceSold());
    QCOMPARE(p_actual.isActive(), p_expected.isActive());
    QCOMPARE(p_actual.getPicture(), p_expected.getPicture());
    QCOMPARE(p_actual.getInformations(), p_expected.getInformations());
    QCOMPARE(p_actual.getCategoryId(), p_expected.getCategoryId());
    QCOMPARE(p_actual.getIdSupplier(), p_expected.getIdSupplier());
    QCOMPARE(p_actual.getIdUnit(), p_expected.getIdUnit());
    QCOMPARE(p_actual.getStdDeliveryQuantity(), p_expected.getStdDeliveryQuantity());
    QCOMPARE(p_actual.canBeSold(), p_expected.canBeSold());
    QCOMPARE(p_actual.getStdSellingQuantity(), p_expected.getStdSellingQuantity());
    QCOMPARE(p_actual.getStockAtBeginOfPeriod(), p_expected.getStockAtBeginOfPeriod());
    QCOMPARE(p_actual.getSecurityStock(), p_expected.getSecurityStock());
    QCOMPARE(p_actual.getNumberOfTaxes(), p_expected.getNumberOfTaxes());
    // The record holds every field, the taxes in their order among them.
    QCOMPARE(streamRecord(p_actual).toHex(), streamRecord(p_expected).toHex());
}

// The taxes every product case may carry: ids 3, 4 and 5.
bool insertTaxes()
{
    // Only this tax is given the default-selected flag; the other two use the shorter constructor.
    // Tests refer to the taxes by these ids, so changing one means changing the addTax calls and
    // the expected lists.
    Tax vat(3, QStringLiteral("VAT"), 19.6f, true, KelvorTest::currentCampaign());
    Tax sales(4, QStringLiteral("Sales"), 5.0f, KelvorTest::currentCampaign());
    Tax duty(5, QStringLiteral("Duty"), 2.25f, KelvorTest::currentCampaign());
    // The chain stops at the first insert that fails, and callers wrap the result in QVERIFY so
    // that a product test does not go on with some of its taxes missing.
    return vat.insertIntoDatabase() && sales.insertIntoDatabase() && duty.insertIntoDatabase();
}

// Sorts by the link row's own ID, so the list shows the order in which links were written, not the
// order of tax ids. An empty list means either no links or a query that did not run; taxLinksOf
// tells these apart.
QList<uint> taxIdsOf(const Product &p_product)
{
    QList<uint> ids;
    SqlStatement select(KelvorTest::currentDatabase(),
        QStringLiteral("SELECT IDTax FROM TTaxProduct WHERE IDProduct=:id ORDER BY ID"));
    select.bind(QStringLiteral(":id"), p_product.getId());
    if (select.exec()) {
        while (select.next())
            ids.append(select.value(0).toUInt());
    }
    return ids;
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row added there. Because this Q_OBJECT class is defined in a .cpp file, the .moc include at the
// end of the file is required.
class TestTaxProductSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taxRowRoundTrips_data()
    {
        // The engine column comes first and newRow supplies its value, so the values streamed
        // after it start at the second column. Their order and types must match the columns
        // exactly, hence 3u for a uint and 19.6f for a float.
        TestDatabase::addEngineColumn();
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("rate");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("informations");
        for (const QString &engine : TestDatabase::engines()) {
            // 19.6 has no exact float form, unlike 8.875 or 0.5 in the rows below, so this row
            // shows a rounding that those would hide.
            TestDatabase::newRow(engine, "a rate with no short binary form keeps every bit")
                << 3u << "VAT" << 19.6f << true << true << int('V') << "standard";
            TestDatabase::newRow(engine, "inactive, not selected, a lower-case letter")
                << 4u << "sales" << 8.875f << false << false << int('s') << QString();
            // 0xc9 is the capital of the é that starts the name. It lies above 127, where a signed
            // char turns negative, so it covers letters outside ASCII on their way to the database
            // and back.
            TestDatabase::newRow(engine, "a Latin-1 letter")
                << 5u << QString::fromUtf8("\u00e9co") << 0.5f << false << true << 0xc9
                << QString();
            TestDatabase::newRow(engine, "no letter reads back as no letter")
                << 6u << "Zit" << 1.0f << false << true << 0
                << QString();
            // Pasted into an SQL string, this text would close the literal and start a second
            // statement. It reads back unchanged only if it travels as data.
            TestDatabase::newRow(engine, "texts with quotes")
                << 7u << "Duty 'x'" << 99.99f << false << true << int('D')
                << "'); DELETE FROM TTax; --";
        }
    }

    void taxRowRoundTrips()
    {
        QFETCH(QString, engine);
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(float, rate);
        QFETCH(bool, selected);
        QFETCH(bool, active);
        QFETCH(int, letter);
        QFETCH(QString, informations);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        Tax tax(id, name, rate, selected, KelvorTest::currentCampaign(), informations);
        tax.setStatus(active);
        // The constructor already picks a letter from the name, as 'K' for "kept" shows at the end
        // of this test. The setter is called only where the row wants a different one, and it must
        // accept that letter.
        if (int(quint8(tax.getSingleLetterAbbreviation())) != letter)
            QVERIFY(tax.setSingleLetterAbbreviation(char(letter)));
        QVERIFY(tax.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TTax")), 1);

        Tax loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(id));
        compareTaxes(loaded, tax);

        // Has to come before the delete: the stored row is what makes this second insert with the
        // same id fail.
        QVERIFY(!tax.insertIntoDatabase());
        QVERIFY(loaded.deleteFromDatabase());
        QCOMPARE(rowCount(QStringLiteral("TTax")), 0);
        // Id 9 and the name differ from the deleted row's, so any field overwritten by the failed
        // load would show in the three checks that follow.
        Tax missing(9, QStringLiteral("kept"), 2.0f, KelvorTest::currentCampaign());
        QVERIFY(!missing.loadFromDatabase(id));
        QCOMPARE(missing.getId(), 9u);
        QCOMPARE(missing.getName(), QStringLiteral("kept"));
        QCOMPARE(missing.getSingleLetterAbbreviation(), 'K');
    }

    void taxSaveUpdatesOnlyItsRow_data() { TestDatabase::addEngineRows(); }
    void taxSaveUpdatesOnlyItsRow()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        Tax tax(3, QStringLiteral("VAT"), 20.0f, campaign);
        // Stands next to the row being saved: an UPDATE that is not limited to one id would change
        // this tax too.
        Tax neighbour(4, QStringLiteral("Sales"), 5.0f, campaign);
        QVERIFY(tax.insertIntoDatabase());
        QVERIFY(neighbour.insertIntoDatabase());

        tax.setName(QStringLiteral("Value added"));
        tax.setRate(7.7f);
        tax.setDefaultSelected(true);
        tax.setStatus(false);
        QVERIFY(tax.setSingleLetterAbbreviation('A'));
        tax.setInformations(QStringLiteral("changed"));
        // Created after the inserts and setters, so the count covers save() alone, which must
        // announce exactly one change.
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(tax.save());
        QCOMPARE(modified.count(), 1);

        Tax loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(3));
        compareTaxes(loaded, tax);
        Tax untouched;
        untouched.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(untouched.loadFromDatabase(4));
        compareTaxes(untouched, neighbour);
    }

    void saveOutsideADatabaseCampaignWritesNothing_data() { TestDatabase::addEngineRows(); }
    void saveOutsideADatabaseCampaignWritesNothing()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // Declared before the tax and the product, so it is destroyed after them; both hold its
        // raw pointer once setCampaign has run.
        const std::unique_ptr<Campaign> file(Campaign::newCampaign_File(QStringLiteral("file"),
                                                                        QString()));

        // Both objects are first stored through the database campaign, so rows 3 and 8 exist and a
        // save that wrongly reached the database would have something to change.
        Tax tax(3, QStringLiteral("VAT"), 20.0f, database->campaign());
        QVERIFY(tax.insertIntoDatabase());
        Product product(8, QStringLiteral("Pen"), 0, 0, Amount(1), Amount(2), database->campaign());
        QVERIFY(product.insertIntoDatabase());
        tax.setCampaign(file.get());
        product.setCampaign(file.get());

        tax.setName(QStringLiteral("changed"));
        product.setName(QStringLiteral("changed"));
        // Tax 3 is in the database, so a save that went through would leave one link row for
        // product 8; the test expects 0.
        product.addTax(3u);
        QVERIFY(!tax.save());
        QVERIFY(!product.save());
        // The saves return false, yet the file campaign must count as modified, since its objects
        // did change.
        QVERIFY(file->isModified());

        Tax loadedTax;
        loadedTax.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loadedTax.loadFromDatabase(3));
        QCOMPARE(loadedTax.getName(), QStringLiteral("VAT"));
        Product loadedProduct;
        loadedProduct.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loadedProduct.loadFromDatabase(8));
        QCOMPARE(loadedProduct.getName(), QStringLiteral("Pen"));
        QCOMPARE(taxLinksOf(8), 0);
    }

    void productRowRoundTrips_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<double>("basePrice");
        QTest::addColumn<double>("priceSold");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QList<uint>>("taxes");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<QString>("text");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "a price sold of 2.5 reads back 2.5")
                << 1.25 << 2.5 << 3.5 << QList<uint>{3} << false << "Pen";
            // The ids are in descending order on purpose: links read back by tax id would give 3,
            // 5 instead of 5, 3. The amounts use the fourth decimal place, and this is the row
            // that stores a picture.
            TestDatabase::newRow(engine, "two taxes keep the order they were added in")
                << 0.0001 << 1234567.8912 << 0.0001 << QList<uint>{5, 3} << true << "Ink";
            // With -12.25 the three offset quantities stay negative as well: -11.25, -10.25 and
            // -9.25.
            TestDatabase::newRow(engine, "no taxes, negative quantities, a large amount")
                << 99999999.9999 << 0.0 << -12.25 << QList<uint>{} << false << "Cap";
            TestDatabase::newRow(engine, "texts with quotes and characters beyond Latin-1")
                << 2.0 << 3.0 << 1.0 << QList<uint>{4, 5, 3} << false
                << QString::fromUtf8("St\u00fcck 'x' \u20ac\"; DROP TABLE TProduct; --");
        }
    }

    void productRowRoundTrips()
    {
        QFETCH(QString, engine);
        QFETCH(double, basePrice);
        QFETCH(double, priceSold);
        QFETCH(double, quantity);
        QFETCH(QList<uint>, taxes);
        QFETCH(bool, withPicture);
        QFETCH(QString, text);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        QVERIFY(insertTaxes());

        Product product(12, text, 30, 40, Amount(basePrice), Amount(priceSold), KelvorTest::currentCampaign(), text);
        product.setUnit(7u);
        product.setStatus(false);
        product.setSpecificID(text + QStringLiteral("-id"));
        product.setSupplierID(QStringLiteral("SKU"));
        product.setCanBeSold(true);
        // Different offsets give the four quantities different values, so two swapped columns are
        // noticed. A quantity of 3.5 gives 4.5 for delivery, 5.5 for selling, 6.5 for the opening
        // stock and 3.5 for the security stock.
        product.setStdDeliveryQuantity(Quantity(quantity) + Quantity(1));
        product.setStdSellingQuantity(Quantity(quantity) + Quantity(2));
        product.setStockAtBeginOfPeriod(Quantity(quantity) + Quantity(3));
        product.setSecurityStock(Quantity(quantity));
        if (withPicture) {
            QImage picture(4, 4, QImage::Format_ARGB32);
            // An alpha of 4 makes the pixels nearly transparent. Storage that drops alpha changes
            // them, and premultiplying would round the colour parts 1, 2 and 3 down to 0.
            picture.fill(QColor(1, 2, 3, 4));
            product.setPicture(picture);
        }
        for (const uint idTax : taxes)
            product.addTax(idTax);
        QVERIFY(product.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TProduct")), 1);
        // Reads the link rows themselves before anything is loaded, so a wrong order is pinned on
        // the insert and not on the load.
        QCOMPARE(taxIdsOf(product), taxes);

        Product loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(12));
        compareProducts(loaded, product);
        // A second row with the same id is refused, and leaves no tax link behind.
        QVERIFY(!product.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TProduct")), 1);
        QCOMPARE(taxLinksOf(12), int(taxes.size()));

        // Loading a product that holds other values replaces them, taxes included.
        Product other(5, QStringLiteral("other"), 0, 0, Amount(), Amount(), KelvorTest::currentCampaign());
        // Tax 99 exists only in this object and is never stored. It must be gone after the load,
        // which shows that the loaded taxes replace the old ones instead of being added to them.
        other.addTax(99u);
        QVERIFY(other.loadFromDatabase(12));
        compareProducts(other, product);
        QVERIFY(!other.taxIsApplicable(99u));
    }

    void productSaveRewritesItsRows_data() { TestDatabase::addEngineRows(); }
    void productSaveRewritesItsRows()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        QVERIFY(insertTaxes());
        const auto campaign = database->campaign();

        Product product(12, QStringLiteral("Pen"), 30, 40, Amount(1), Amount(2), campaign);
        product.addTax(3u);
        product.addTax(4u);
        Product neighbour(13, QStringLiteral("Ink"), 30, 40, Amount(1), Amount(2), campaign);
        // Shares tax 4 with the product being saved. Deleting old links by tax instead of by
        // product would take this one away as well.
        neighbour.addTax(4u);
        QVERIFY(product.insertIntoDatabase());
        QVERIFY(neighbour.insertIntoDatabase());

        product.setName(QStringLiteral("Fountain pen"));
        product.setPriceSold(Amount(2.5));
        product.setStockAtBeginOfPeriod(Quantity(17.125));
        product.removeTax(3u);
        product.addTax(5u);
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(product.save());
        QCOMPARE(modified.count(), 1);
        // The product began with 3 and 4, lost 3 and gained 5, so the rewritten links must read 4,
        // 5 with no leftover of the old set.
        QCOMPARE(taxIdsOf(product), (QList<uint>{4, 5}));

        Product loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(12));
        compareProducts(loaded, product);
        // Compares with a literal as well, so the check does not depend only on two products
        // agreeing with each other.
        QCOMPARE(loaded.getPriceSold(), Amount(2.5));
        QCOMPARE(taxIdsOf(neighbour), (QList<uint>{4}));
        Product untouched;
        untouched.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(untouched.loadFromDatabase(13));
        compareProducts(untouched, neighbour);
    }

    void failedSaveLeavesTheDatabaseAsItWas_data() { TestDatabase::addEngineRows(); }
    void failedSaveLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        QVERIFY(insertTaxes());
        const auto campaign = database->campaign();
        Product product(12, QStringLiteral("Pen"), 30, 40, Amount(1), Amount(2), campaign);
        product.addTax(3u);
        product.addTax(4u);
        QVERIFY(product.insertIntoDatabase());
        // Installed after the first insert, whose links 3 and 4 it would let through anyway; only
        // links to tax 5 are refused.
        QVERIFY(refuseTaxLinksOf(database->engine(), 5));

        // The UPDATE and the DELETE of the links run, then the second link is refused.
        Product changed(product);
        // The edits go to the copy, so that product keeps the state the database must still hold
        // after the failed save.
        changed.setName(QStringLiteral("changed"));
        changed.removeAllTaxes();
        changed.addTax(3u);
        changed.addTax(5u);
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(!changed.save());
        // The change is announced once even though the save fails: the signal says that the object
        // changed, not that it was stored.
        QCOMPARE(modified.count(), 1);

        Product loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(12));
        compareProducts(loaded, product);
        QCOMPARE(taxIdsOf(product), (QList<uint>{3, 4}));

        // The same product is written again once the database accepts its links.
        changed.removeTax(5u);
        // The trigger is still in place; the save succeeds because tax 3 is the only one left. The
        // stored links go from 3, 4 to 3 alone.
        QVERIFY(changed.save());
        QVERIFY(loaded.loadFromDatabase(12));
        QCOMPARE(loaded.getName(), QStringLiteral("changed"));
        QCOMPARE(taxIdsOf(loaded), (QList<uint>{3}));
    }

    void oldLinksThatCannotBeDeletedFailTheSave_data() { TestDatabase::addEngineRows(); }
    void oldLinksThatCannotBeDeletedFailTheSave()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        QVERIFY(insertTaxes());
        Product product(12, QStringLiteral("Pen"), 30, 40, Amount(1), Amount(2), database->campaign());
        product.addTax(3u);
        product.addTax(4u);
        QVERIFY(product.insertIntoDatabase());
        // Added after the insert, so the product has stored links that the save needs to delete
        // and cannot.
        QVERIFY(KelvorTest::refuseWrites(*database, QStringLiteral("TTaxProduct"), QStringLiteral("DELETE")));

        Product changed(product);
        changed.setName(QStringLiteral("changed"));
        // Dropping tax 4 makes the outcome visible: if the refused DELETE were ignored, the new
        // name would be stored while the old links stayed behind.
        changed.removeTax(4u);
        QVERIFY(!changed.save());
        Product loaded;
        loaded.setCampaign(database->campaign());
        QVERIFY(loaded.loadFromDatabase(12));
        compareProducts(loaded, product);
        QCOMPARE(taxIdsOf(loaded), (QList<uint>{3, 4}));
    }

    void failedInsertWritesNothing_data() { TestDatabase::addEngineRows(); }
    void failedInsertWritesNothing()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        QVERIFY(insertTaxes());
        // In place before the first insert, so the product is refused while nothing of it is
        // stored yet.
        QVERIFY(refuseTaxLinksOf(database->engine(), 5));

        Product product(12, QStringLiteral("Pen"), 30, 40, Amount(1), Amount(2), KelvorTest::currentCampaign());
        // Tax 3 is accepted and tax 5 refused, so the failure comes partway through the links.
        // Both tables must still end up empty, the product row included.
        product.addTax(3u);
        product.addTax(5u);
        QVERIFY(!product.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TProduct")), 0);
        QCOMPARE(rowCount(QStringLiteral("TTaxProduct")), 0);
        Product missing;
        missing.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(!missing.loadFromDatabase(12));
        // A default product has id 0, and the failed load must not leave the requested 12 in it.
        QCOMPARE(missing.getId(), 0u);
    }

    void deleteRemovesTheTaxLinksFirst_data() { TestDatabase::addEngineRows(); }
    void deleteRemovesTheTaxLinksFirst()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        QVERIFY(insertTaxes());

        Product product(12, QStringLiteral("Pen"), 30, 40, Amount(1), Amount(2), KelvorTest::currentCampaign());
        product.addTax(3u);
        product.addTax(5u);
        Product neighbour(13, QStringLiteral("Ink"), 30, 40, Amount(1), Amount(2), KelvorTest::currentCampaign());
        // Uses tax 5 like the deleted product, so the counts below show that links are removed by
        // product: 12 goes from two links to 0 while 13 keeps its one.
        neighbour.addTax(5u);
        QVERIFY(product.insertIntoDatabase());
        QVERIFY(neighbour.insertIntoDatabase());

        QVERIFY(product.deleteFromDatabase());
        QCOMPARE(rowCount(QStringLiteral("TProduct")), 1);
        QCOMPARE(taxLinksOf(12), 0);
        QCOMPARE(taxLinksOf(13), 1);
        // Deleting a product removes its links but not the taxes they point to, so the three from
        // insertTaxes remain.
        QCOMPARE(rowCount(QStringLiteral("TTax")), 3);
        Product missing;
        missing.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(!missing.loadFromDatabase(12));
        Product kept;
        kept.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(kept.loadFromDatabase(13));
        compareProducts(kept, neighbour);
    }
};

KELVOR_TEST(TestTaxProductSql, mariadb)

} // namespace TaxProductSqlTests
#include "tst_taxproductsql.moc"
