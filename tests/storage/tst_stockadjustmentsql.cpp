#include "campaign/campaign.h"
#include "catalogue/stockadjustment.h"
#include "storage/campaigndatabase.h"
#include "support/recordbytes.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace StockAdjustmentSqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;
using KelvorTest::rowCount;
using KelvorTest::streamRecord;

namespace {

StockAdjustment loaded(unsigned int p_id, bool *p_found)
{
    StockAdjustment adjustment;
    adjustment.setCampaign(KelvorTest::currentCampaign());
    *p_found = adjustment.loadFromDatabase(p_id);
    return adjustment;
}

} // namespace

class TestStockAdjustmentSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("informations");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "a negative quantity to the ten-thousandth")
                << -1234.5678 << QDate(2024, 3, 15) << "Broken bags";
            TestDatabase::newRow(engine, "a large positive quantity, no reason")
                << 98765.4321 << QDate(1999, 12, 31) << QString();
            TestDatabase::newRow(engine, "a reason with quotes beyond Latin-1")
                << 0.0001 << QDate(2030, 1, 1)
                << QString::fromUtf8("Inventaire 'annuel'; \"DROP TABLE TStockAdjustment\" \u20ac");
        }
    }

    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(double, quantity);
        QFETCH(QDate, date);
        QFETCH(QString, informations);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        StockAdjustment adjustment(31, nullptr, Quantity(quantity), database->campaign(), date,
                                   informations);
        adjustment.setProduct(77u);
        QVERIFY(adjustment.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TStockAdjustment")), 1);
        QCOMPARE(KelvorTest::column(QStringLiteral("TStockAdjustment"), QStringLiteral("AdjustmentQuantity"), 31)
                     .toDouble(),
                 quantity);

        bool found = false;
        const StockAdjustment back = loaded(31, &found);
        QVERIFY(found);
        QCOMPARE(streamRecord(back).toHex(' '), streamRecord(adjustment).toHex(' '));

        // A second adjustment with that id is refused.
        QVERIFY(!adjustment.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TStockAdjustment")), 1);
    }

    void saveAndDelete_data() { TestDatabase::addEngineRows(); }
    void saveAndDelete()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        StockAdjustment adjustment(31, nullptr, Quantity(-2), database->campaign(), QDate(2024, 3, 15));
        StockAdjustment other(32, nullptr, Quantity(5), database->campaign(), QDate(2024, 3, 16));
        QVERIFY(adjustment.insertIntoDatabase() && other.insertIntoDatabase());

        adjustment.setAdjustmentQuantity(Quantity(3.25));
        adjustment.setDate(QDate(2025, 2, 1));
        adjustment.setProduct(12u);
        adjustment.setInformations(QStringLiteral("Counted again"));
        QSignalSpy modified(database->campaign(), &Campaign::objectModified);
        QVERIFY(adjustment.save());
        QCOMPARE(modified.count(), 1);
        bool found = false;
        QVERIFY(loaded(31, &found) == adjustment);
        QVERIFY(found);
        QVERIFY(loaded(32, &found) == other);

        QVERIFY(adjustment.deleteFromDatabase());
        QCOMPARE(rowCount(QStringLiteral("TStockAdjustment")), 1);
        StockAdjustment kept(5, nullptr, Quantity(1), database->campaign(), QDate(2020, 1, 1));
        QVERIFY(!kept.loadFromDatabase(31));
        QCOMPARE(kept.getId(), 5u);
        QCOMPARE(kept.getAdjustmentQuantity(), Quantity(1));
    }

    void refusedSaveReportsFailure_data() { TestDatabase::addEngineRows(); }
    void refusedSaveReportsFailure()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        StockAdjustment adjustment(31, nullptr, Quantity(-2), database->campaign(), QDate(2024, 3, 15));
        QVERIFY(adjustment.insertIntoDatabase());
        QVERIFY(KelvorTest::refuseWrites(*database, QStringLiteral("TStockAdjustment"), QStringLiteral("UPDATE")));
        const StockAdjustment before = adjustment;
        adjustment.setAdjustmentQuantity(Quantity(9));
        QVERIFY(!adjustment.save());
        QVERIFY(database->database()->getLastDBError().contains(QLatin1String("refused")));
        bool found = false;
        QVERIFY(loaded(31, &found) == before);
    }

    void fileCampaignWritesNoRow_data() { TestDatabase::addEngineRows(); }
    void fileCampaignWritesNoRow()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        StockAdjustment adjustment(31, nullptr, Quantity(-2), database->campaign(), QDate(2024, 3, 15));
        QVERIFY(adjustment.insertIntoDatabase());
        std::unique_ptr<Campaign> file(Campaign::newCampaign_File(QStringLiteral("File"), QString()));
        adjustment.setCampaign(file.get());
        adjustment.setAdjustmentQuantity(Quantity(4));
        file->resetModifiedState();
        QVERIFY(!adjustment.save());
        QVERIFY(file->isModified());
        bool found = false;
        QCOMPARE(loaded(31, &found).getAdjustmentQuantity(), Quantity(-2));
    }
};

KELVOR_TEST(TestStockAdjustmentSql, mariadb)

} // namespace StockAdjustmentSqlTests
#include "tst_stockadjustmentsql.moc"
