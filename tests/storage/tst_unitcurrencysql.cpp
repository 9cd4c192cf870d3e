/*
 * Writes Unit and Currency objects to the TUnit and TCurrency tables and reads them back into
 * other objects, once for each engine that TestDatabase lists. A test first makes its database and
 * checks isReady(), then gives its objects a campaign, through which insert, load, save and delete
 * reach the tables. What comes back is compared field by field with what was written, and row
 * counts show whether a refused insert or a delete changed the table. Further cases cover the load
 * of an absent id, a save without a campaign and a save beside a neighbouring row.
 */
#include "campaign/currency.h"
#include "campaign/unit.h"
#include "storage/sqlstatement.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QTest>

namespace UnitCurrencySqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;

// A failed QCOMPARE returns from this helper alone: the calling test is marked as failed but runs
// on with its next line.
void compareUnits(const Unit &p_actual, const Unit &p_expected)
{
    QCOMPARE(p_actual.getId(), p_expected.getId());
    QCOMPARE(p_actual.getName(), p_expected.getName());
    QCOMPARE(p_actual.getAbbreviation(), p_expected.getAbbreviation());
    QCOMPARE(p_actual.getType(), p_expected.getType());
    QCOMPARE(p_actual.getConversionFactorToBase(), p_expected.getConversionFactorToBase());
    QCOMPARE(p_actual.getInformations(), p_expected.getInformations());
    QCOMPARE(p_actual.getPrecision(), p_expected.getPrecision());
}

// Compares the seven stored fields but not the campaign, which the caller sets by hand before a
// load.
void compareCurrencies(const Currency &p_actual, const Currency &p_expected)
{
    QCOMPARE(p_actual.getId(), p_expected.getId());
    QCOMPARE(p_actual.getName(), p_expected.getName());
    QCOMPARE(p_actual.getISOCode(), p_expected.getISOCode());
    QCOMPARE(p_actual.getSign(), p_expected.getSign());
    QCOMPARE(p_actual.getNumberOfDecimals(), p_expected.getNumberOfDecimals());
    QCOMPARE(p_actual.getSignPosition(), p_expected.getSignPosition());
    QCOMPARE(p_actual.getInformations(), p_expected.getInformations());
}

} // namespace

// Qt Test runs a test slot once per row made by the slot of the same name ending in _data.
// Q_OBJECT in a .cpp file is the reason for the .moc include after the class.
class TestUnitCurrencySql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unitRowRoundTrips_data()
    {
        // The engine column has to come first, as newRow() takes the engine ahead of the values
        // streamed after it. Those values then follow the order of the columns below.
        TestDatabase::addEngineColumn();
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("factor");
        QTest::addColumn<QString>("informations");
        QTest::addColumn<int>("precision");
        for (const QString &engine : TestDatabase::engines()) {
            // Qt Test checks the type of a value against its column, hence the u and f suffixes
            // and the int() around the enumerators. A plain string literal is accepted for a
            // QString column.
            TestDatabase::newRow(engine, "pound, its float factor kept to the last bit")
                << 12u << "Pound" << "lb" << int(UnitType::Mass) << 0.45359237f << "W" << 2;
            TestDatabase::newRow(engine, "fluid ounce, a small factor")
                << 13u << "Fluid ounce" << "fl oz" << int(UnitType::Volume) << 0.0295735295625f
                << QString() << 4;
            TestDatabase::newRow(engine, "cubic foot, a large factor")
                << 14u << "Cubic Foot" << QString::fromUtf8("ft\u00b3") << int(UnitType::Volume)
                << 28.316846592f << QString() << 3;
            // A text pasted into the SQL would end at its own quote, so these come back whole only
            // if they travel as data. The Cyrillic letters and the won sign have no Latin-1 code
            // and would be lost in a Latin-1 column or connection.
            TestDatabase::newRow(engine, "texts with quotes and characters beyond Latin-1")
                << 999u << QString::fromUtf8("M\u00e8tre carr\u00e9 'fin'")
                << QString::fromUtf8("m\u00b2") << int(UnitType::Surface) << 1.0f
                << QString::fromUtf8("\u0440\u0443\u0431 \u20a9 \"; DROP TABLE TUnit; --")
                << 0;
            // QString compares a null and an empty string as equal, so the abbreviation may come
            // back as either.
            TestDatabase::newRow(engine, "each, no abbreviation")
                << 1u << "Piece" << QString() << int(UnitType::Each) << 1.0f << QString() << 0;
        }
    }

    void unitRowRoundTrips()
    {
        QFETCH(QString, engine);
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(QString, abbreviation);
        QFETCH(int, type);
        QFETCH(float, factor);
        QFETCH(QString, informations);
        QFETCH(int, precision);
        // Held in a variable for the whole test: currentCampaign() and rowCount() take no database
        // argument and work on the current one.
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        // The constructor takes neither factor nor precision, so both are set before the insert.
        // The rows use precisions from 0 to 4, which the cast to quint8 keeps unchanged.
        Unit unit(id, name, abbreviation, UnitType(type), KelvorTest::currentCampaign(), informations);
        unit.setConversionFactorToBase(factor);
        unit.setPrecision(quint8(precision));
        QVERIFY(unit.insertIntoDatabase());
        // An exact count works here because TUnit starts empty in a new database, unlike TCurrency
        // further down.
        QCOMPARE(rowCount(QStringLiteral("TUnit")), 1);

        Unit loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(id));
        compareUnits(loaded, unit);

        // A second row with the same id is refused.
        QVERIFY(!unit.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TUnit")), 1);

        // Deleting through the loaded copy shows that the load brought along the id by which the
        // row is found.
        QVERIFY(loaded.deleteFromDatabase());
        QCOMPARE(rowCount(QStringLiteral("TUnit")), 0);
        // No data row uses id 5 or the name "kept", so a load that cleared or filled fields before
        // finding out that the row is gone would show in the three checks below.
        Unit missing(5, QStringLiteral("kept"), QStringLiteral("k"), UnitType::Length, KelvorTest::currentCampaign());
        QVERIFY(!missing.loadFromDatabase(id));
        QCOMPARE(missing.getId(), 5u);
        QCOMPARE(missing.getName(), QStringLiteral("kept"));
        QCOMPARE(missing.getType(), UnitType::Length);
    }

    void unitWithoutDatabaseCampaignIsNotWritten_data() { TestDatabase::addEngineRows(); }
    // A save without a campaign has to return false and leave the stored row as it was.
    void unitWithoutDatabaseCampaignIsNotWritten()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        Unit unit(20, QStringLiteral("Box"), QStringLiteral("bx"), UnitType::Each, KelvorTest::currentCampaign());
        QVERIFY(unit.insertIntoDatabase());
        // The campaign is taken away only after the insert, so there is a row "Box" that a wrongly
        // accepted save could turn into "Crate".
        unit.setCampaign(nullptr);
        unit.setName(QStringLiteral("Crate"));
        QVERIFY(!unit.save());

        // Read through a second object, as unit itself already says "Crate" in memory.
        Unit loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(20));
        QCOMPARE(loaded.getName(), QStringLiteral("Box"));
    }

    void currencyRowRoundTrips_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isoCode");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<uint>("decimals");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("informations");
        for (const QString &engine : TestDatabase::engines()) {
            // Three decimals, where the euro usually has two: a value taken from a currency list
            // instead of the row would differ.
            TestDatabase::newRow(engine, "euro, the decimals kept in the row")
                << 100u << "Euro" << "EUR" << QString::fromUtf8("\u20ac") << 3u
                << int(Currency::SignBefore) << "note";
            TestDatabase::newRow(engine, "ruble, Cyrillic sign after the amount")
                << 1016u << "Russian ruble" << "RUB" << QString::fromUtf8("\u0440\u0443\u0431")
                << 2u << int(Currency::SignAfter) << QString();
            // The test casts 5 to SignPosition, and the same 5 has to come back, neither clamped
            // nor replaced by SignBefore or SignAfter.
            TestDatabase::newRow(engine, "an odd sign position is stored as it is")
                << 250u << "Odd" << "ODD" << "o" << 0u << 5 << QString();
            TestDatabase::newRow(engine, "quotes in the texts")
                << 101u << "Dollar 'US'" << "USD" << "$" << 2u << int(Currency::SignBefore)
                << "'); DELETE FROM TCurrency; --";
        }
    }

    void currencyRowRoundTrips()
    {
        QFETCH(QString, engine);
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(QString, isoCode);
        QFETCH(QString, sign);
        QFETCH(uint, decimals);
        QFETCH(int, position);
        QFETCH(QString, informations);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // TCurrency may already hold rows in a new database, so the later counts are relative to
        // this one: before + 1 after the insert, before again after the delete.
        const int before = rowCount(QStringLiteral("TCurrency"));
        QVERIFY(before >= 0);

        Currency currency(id, name, isoCode, sign, Currency::SignPosition(position), informations);
        currency.setDecimalCount(decimals);
        currency.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(currency.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TCurrency")), before + 1);

        // Starts with an id, name, code and sign that no data row uses, so a load that skipped one
        // of these fields would fail the comparison.
        Currency loaded(7, QStringLiteral("other"), QStringLiteral("OTH"), QStringLiteral("x"),
                        Currency::SignAfter);
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(id));
        compareCurrencies(loaded, currency);

        QVERIFY(!currency.insertIntoDatabase());
        QVERIFY(loaded.deleteFromDatabase());
        QCOMPARE(rowCount(QStringLiteral("TCurrency")), before);
        // 100 and "Unknown" are what a default Currency starts with, and a failed load must keep
        // them. In the euro row the id looked for is 100 too, so there the name alone tells.
        Currency missing;
        missing.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(!missing.loadFromDatabase(id));
        QCOMPARE(missing.getId(), 100u);
        QCOMPARE(missing.getName(), QStringLiteral("Unknown"));
    }

    void currencySaveUpdatesItsRow_data() { TestDatabase::addEngineRows(); }
    void currencySaveUpdatesItsRow()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        bool ok = false;
        // Copied from the ISO entry, so the setters below change this object and not the entry the
        // pointer leads to.
        Currency currency(*Currency::getISOCurrency(QStringLiteral("SEK"), ok));
        currency.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(currency.insertIntoDatabase());
        Currency neighbour(*Currency::getISOCurrency(QStringLiteral("NOK"), ok));
        neighbour.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(neighbour.insertIntoDatabase());

        // Changes each field that compareCurrencies() looks at except the id, by which save() has
        // to find the row.
        currency.setName(QStringLiteral("Krona"));
        currency.setISOCode(QStringLiteral("SEK2"));
        currency.setSign(QStringLiteral(":kr"));
        currency.setDecimalCount(0);
        currency.setSignPosition(Currency::SignAfter);
        currency.setInformations(QStringLiteral("changed"));
        QVERIFY(currency.save());

        Currency loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(currency.getId()));
        compareCurrencies(loaded, currency);

        // An update that was not limited to one id would have put "Krona" into the neighbour's row
        // as well.
        Currency untouched;
        untouched.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(untouched.loadFromDatabase(neighbour.getId()));
        compareCurrencies(untouched, neighbour);
    }
};

KELVOR_TEST(TestUnitCurrencySql, mariadb)

} // namespace UnitCurrencySqlTests
#include "tst_unitcurrencysql.moc"
