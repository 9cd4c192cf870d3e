/*
 * Opens campaigns on different engines in one process and checks that inserts, refusals, rollbacks
 * and deletions in one do not show in the other. The helpers read results back through SQL or a
 * newly loaded Customer, so the comparisons see stored rows and not the objects the test has
 * changed in memory. The second test makes the database refuse an update and follows the error
 * text to the campaign.
 */
#include "campaign/campaign.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QTest>

namespace CampaignConnectionsTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

// Gives -1 when the count cannot be read, so a missing table cannot pass for an empty one where 0
// is expected.
int rowsOf(const TestDatabase &p_database, const QString &p_table)
{
    // A table name cannot be bound as a parameter, so it becomes part of the SQL as it stands;
    // callers pass fixed names.
    SqlStatement count(p_database.database(), QStringLiteral("SELECT COUNT(*) FROM ") + p_table);
    return count.exec() && count.next() ? count.value(0).toInt() : -1;
}

// Loads into a new Customer, so the name comes from the database. A failed load gives a null
// string, which matches none of the names compared here.
QString customerName(const TestDatabase &p_database, uint p_id)
{
    Customer customer;
    customer.setCampaign(p_database.campaign());
    return customer.loadFromDatabase(p_id) ? customer.getName() : QString();
}

} // namespace

/** Several database campaigns in one process: each works on its own connection, and a
 *  failed write reports the driver's text through its campaign. */
class TestCampaignConnections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A local and a MySQL campaign are written and read in turns, with the same ids; neither
    // sees the other's rows, and a transaction of one leaves the other alone.
    void sqliteAndMariaDBSideBySide()
    {
        const auto sqlite = TestDatabase::create(StorageFormat::LocalDatabase);
        QVERIFY2(sqlite->isReady(), qPrintable(sqlite->errorText()));
        const auto mariadb = TestDatabase::create(StorageFormat::MySQLDatabase);
        QVERIFY2(mariadb->isReady(), qPrintable(mariadb->errorText()));

        // Were both written through one connection, the second insert would clash on id 100, or
        // the reads below would give the same name for both.
        Customer local(100, QStringLiteral("Local"), QStringLiteral("Lea"), 0, sqlite->campaign());
        Customer remote(100, QStringLiteral("Remote"), QStringLiteral("Rui"), 0, mariadb->campaign());
        QVERIFY(local.insertIntoDatabase());
        QVERIFY(remote.insertIntoDatabase());
        Tax localTax(7, QStringLiteral("VAT"), 8.0f, sqlite->campaign());
        QVERIFY(localTax.insertIntoDatabase());
        Product remoteProduct(9, QStringLiteral("Pen"), 0, 0, Amount(1), Amount(2), mariadb->campaign());
        // The tax lives in the other campaign's database only: the link is refused there.
        remoteProduct.addTax(7u);
        // The whole insert fails because of the link to tax 7. The same product is inserted again
        // below, and TProduct must then hold one row, so this attempt may leave none behind.
        QVERIFY(!remoteProduct.insertIntoDatabase());
        QVERIFY(!mariadb->campaign()->getLastDBError().isEmpty());
        // The error text is kept per campaign: the refusal on MySQL must not appear on the local
        // one.
        QVERIFY(sqlite->campaign()->getLastDBError().isEmpty());
        remoteProduct.removeTax(7u);
        QVERIFY(remoteProduct.insertIntoDatabase());

        QCOMPARE(customerName(*sqlite, 100), QStringLiteral("Local"));
        QCOMPARE(customerName(*mariadb, 100), QStringLiteral("Remote"));
        // Checked crosswise: the tax counts 1 and 0, the product 0 and 1. Rows landing in the
        // wrong database would change a pair.
        QCOMPARE(rowsOf(*sqlite, QStringLiteral("TTax")), 1);
        QCOMPARE(rowsOf(*mariadb, QStringLiteral("TTax")), 0);
        QCOMPARE(rowsOf(*sqlite, QStringLiteral("TProduct")), 0);
        QCOMPARE(rowsOf(*mariadb, QStringLiteral("TProduct")), 1);
        QCOMPARE(rowsOf(*mariadb, QStringLiteral("TTaxProduct")), 0);

        remote.setName(QStringLiteral("Renamed"));
        QVERIFY(remote.save());
        QCOMPARE(customerName(*mariadb, 100), QStringLiteral("Renamed"));
        QCOMPARE(customerName(*sqlite, 100), QStringLiteral("Local"));

        {
            // Rolled back on the local database while the MySQL one goes on writing.
            SqlTransaction localTransaction(sqlite->database());
            QVERIFY(localTransaction.isActive());
            local.setName(QStringLiteral("Undone"));
            // The save itself succeeds; it is the rollback further down that takes it back. The
            // MySQL save in between is outside this transaction and has to last.
            QVERIFY(local.save());
            remote.setName(QStringLiteral("Kept"));
            QVERIFY(remote.save());
            localTransaction.rollback();
        }
        // The object was last set to "Undone", so reading through another Customer is what shows
        // that the stored name went back.
        QCOMPARE(customerName(*sqlite, 100), QStringLiteral("Local"));
        QCOMPARE(customerName(*mariadb, 100), QStringLiteral("Kept"));

        // Both databases hold a customer 100, so a deletion reaching the wrong connection would
        // show in the two counts.
        QVERIFY(local.deleteFromDatabase());
        QCOMPARE(rowsOf(*sqlite, QStringLiteral("TCustomer")), 0);
        QCOMPARE(rowsOf(*mariadb, QStringLiteral("TCustomer")), 1);
    }

    void refusedWriteReportsTheDriversText_data() { TestDatabase::addEngineRows(); }
    void refusedWriteReportsTheDriversText()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        Campaign *campaign = database->campaign();
        Customer customer(100, QStringLiteral("Smith"), QStringLiteral("Ann"), 0, campaign);
        QVERIFY(customer.insertIntoDatabase());
        QVERIFY(campaign->getLastDBError().isEmpty());

        // Saving a customer also updates its location, so refusing updates of TLocation is enough
        // to make save() fail.
        QVERIFY(KelvorTest::refuseWrites(*database, QStringLiteral("TLocation"), QStringLiteral("UPDATE")));
        customer.setName(QStringLiteral("Jones"));
        QVERIFY(!customer.save());
        QVERIFY2(campaign->getLastDBError().contains(QStringLiteral("refused")),
                 qPrintable(campaign->getLastDBError()));
        // The old name must still be stored: a save that fails at the location may not leave the
        // new name behind.
        QCOMPARE(customerName(*database, 100), QStringLiteral("Smith"));

        // A campaign without a database says so instead of failing without a word.
        std::unique_ptr<Campaign> file(Campaign::newCampaign_File(QStringLiteral("File"), QString()));
        Customer stray(5, QStringLiteral("Stray"), QStringLiteral("Sam"), 0, file.get());
        QVERIFY(!stray.insertIntoDatabase());
        // A statement without a database can be built; exec() then returns false and errorText()
        // gives a reason.
        SqlStatement nowhere(nullptr, QStringLiteral("SELECT 1"));
        QVERIFY(!nowhere.exec());
        QVERIFY(!nowhere.errorText().isEmpty());
    }
};

KELVOR_TEST(TestCampaignConnections, mariadb)

} // namespace CampaignConnectionsTests
#include "tst_campaignconnections.moc"
