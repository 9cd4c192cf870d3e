/*
 * Tests the campaign's measurement units: construction, limits on precision, text of quantities,
 * conversion through factors to a base unit, and the binary record. initTestCase creates a
 * campaign file in a temporary folder and adds two units to it. Many cases then share that
 * campaign, so a case that changes a default unit's factor or adds a unit has to undo it.
 * Table-driven cases come in pairs: Qt Test runs the function ending in _data first, then the case
 * of the same name once for each row. The record cases compare against one hand-written byte
 * string, cut shorter to imitate older versions.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/decimaltext.h"
#include "campaign/floatdecimal.h"
#include "campaign/unit.h"
#include "support/campaigntestaccess.h"
#include "support/localeguard.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <bit>
#include <limits>
#include <memory>
#include <optional>

namespace UnitTests {

using namespace KELVOR;

namespace {

using KelvorTest::Fault;
using KelvorTest::compareFault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;

// Pound of the default units with a name and an information text of one letter each, so
// that every field of the record is visible in the bytes.
Unit pound()
{
    // No campaign is given: writing and reading the record need only the unit's own fields, so the
    // record cases can run on a unit that stands alone.
    Unit unit(12, QStringLiteral("Pound"), QStringLiteral("lb"), UnitType::Mass, nullptr,
              QStringLiteral("W"));
    unit.setConversionFactorToBase(0.45359237f);
    unit.setPrecision(2);
    return unit;
}

// QDataStream writes numbers big-endian and a QString as its length in bytes followed by UTF-16
// code units, so the five letters of "Pound" have length 0a, ten bytes. Fields that came with
// later versions stand at the end, 8 bytes of abbreviation and then 1 of precision, which is why
// readsEveryVersion can make an older record by cutting the tail. A new field in the middle would
// break that.
const QByteArray PoundRecord = QByteArray::fromHex(
    "0000000c"                             // id 12
    "0000000a0050006f0075006e0064"         // "Pound"
    "000000020057"                         // "W"
    "00000000"                             // no picture
    "00000004"                             // Mass
    "3ee83d42"                             // factor 0.45359237 as a 32-bit float
    "00000004006c0062"                     // "lb", from version 211
    "02");                                 // precision 2, from version 245

} // namespace

// Holds the campaign that the cases share. Rows are fetched by column name and type, so a QFETCH
// has to agree with the addColumn in its _data function.
class TestUnit : public QObject
{
    Q_OBJECT

private:
    // Declared before m_campaign so that it is destroyed after it: the campaign is gone before the
    // folder with its file is deleted.
    QTemporaryDir m_folder;
    // Owns the campaign, and units obtained from it are plain pointers that must not outlive it.
    // Units built directly in the cases are separate objects that at most point to it.
    std::unique_ptr<Campaign> m_campaign;

    // ById makes the number an id such as 1042. ownUnit calls getUnit without it to walk through
    // positions starting at 0, so the two forms must not be mixed up.
    Unit *defaultUnit(unsigned int p_id) const { return m_campaign->getUnit(p_id, TypeID::ById); }

private Q_SLOTS:
    // Qt Test calls this once before the cases, and a failed check here keeps the cases from
    // running, so they can rely on the campaign being there.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_campaign.reset(Campaign::newCampaign_File(QStringLiteral("Units"),
                                                    m_folder.filePath(QStringLiteral("units.kvl"))));
        // The file error is checked right after creation, so that a campaign whose file could not
        // be written stops the run here and not in some later case.
        QCOMPARE(m_campaign->getLastFileError(), FileErrorCode::NoError);
        // The pound, id 1042, is not added by this class: finding it shows that a new campaign
        // brings its default units, which the conversion rows depend on.
        QVERIFY(defaultUnit(1042));
        // Two units of the campaign's own, far from the kilogram on either side.
        Unit *milligram = m_campaign->addUnit(QStringLiteral("Milligram"), QStringLiteral("mg"), UnitType::Mass);
        Unit *tonne = m_campaign->addUnit(QStringLiteral("Tonne"), QStringLiteral("t"), UnitType::Mass);
        QVERIFY(milligram && tonne);
        // A factor says how many base units one unit is worth: a milligram is 0.000001 kg and a
        // tonne 1000 kg. Between the two lies a ratio of 1,000,000,000, which the overflow row of
        // convert_data uses.
        milligram->setConversionFactorToBase(0.000001f);
        tonne->setConversionFactorToBase(1000.0f);
    }

    /** The campaign's unit of that abbreviation, or of that name (Each has no abbreviation). */
    Unit *ownUnit(const QString &p_text) const
    {
        // The abbreviation goes first, so a text that is one unit's abbreviation and another's
        // name finds the abbreviated one. Qt Test does not run this slot as a case, because it
        // takes a parameter and returns a value.
        if (Unit *unit = m_campaign->getUnitByAbbreviation(p_text))
            return unit;
        for (unsigned int i = 0; i < m_campaign->getNumberOfUnits(); ++i)
            if (m_campaign->getUnit(i)->getName() == p_text)
                return m_campaign->getUnit(i);
        // Nothing matched; callers check the pointer before using it, so a mistyped unit in a row
        // fails that row with a plain message.
        return nullptr;
    }

    void constructorDefaults()
    {
        const Unit empty;
        QCOMPARE(empty.getId(), 0u);
        // isNull is stricter than isEmpty: an abbreviation set to an empty but non-null string
        // would fail here.
        QVERIFY(empty.getAbbreviation().isNull());
        QCOMPARE(empty.getPrecision(), quint8(4));
        QCOMPARE(empty.getConversionFactorToBase(), 1.0f);
        QVERIFY(!empty.getCampaign());

        // A named unit built with a campaign still starts with precision 4 and factor 1.0, the
        // same defaults as the empty one, because the constructor takes neither.
        const Unit box(7, QStringLiteral("Box"), QStringLiteral("bx"), UnitType::Each,
                       m_campaign.get(), QStringLiteral("cardboard"));
        QCOMPARE(box.getId(), 7u);
        QCOMPARE(box.getFullName(), QStringLiteral("Box"));
        QCOMPARE(box.getAbbreviation(), QStringLiteral("bx"));
        QCOMPARE(box.getType(), UnitType::Each);
        QCOMPARE(box.getInformations(), QStringLiteral("cardboard"));
        QCOMPARE(box.getPrecision(), quint8(4));
        QCOMPARE(box.getConversionFactorToBase(), 1.0f);
        QCOMPARE(box.getCampaign(), m_campaign.get());
    }

    void precision_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero is taken") << 0 << 0;
        QTest::newRow("four, the count's own precision, is taken") << 4 << 4;
        // Five is the first value above the limit, and 255 is the largest a quint8 can hold. Both
        // reach the setter unchanged by the cast in precision().
        QTest::newRow("five leaves the previous precision") << 5 << 2;
        QTest::newRow("255 leaves the previous precision") << 255 << 2;
    }

    void precision()
    {
        QFETCH(int, requested);
        QFETCH(int, expected);
        Unit unit(5, QStringLiteral("Crate"), QStringLiteral("cr"), UnitType::Each, nullptr);
        // A new unit starts at 4, so it is moved to 2 first. Otherwise the row asking for 4 would
        // pass even if the setter did nothing, and a refused value could not be told from a reset
        // to the default.
        unit.setPrecision(2);
        unit.setPrecision(quint8(requested));
        QCOMPARE(int(unit.getPrecision()), expected);
    }

    void idOfBaseUnit_data()
    {
        // The type travels as an int so that rows can also hold numbers beyond the five types.
        // Types 0 to 4 give 1000 plus the type; 9 and -1 give 1000, not 1009 or 999.
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("expected");
        QTest::newRow("each") << 0 << 1000u;
        QTest::newRow("length") << 1 << 1001u;
        QTest::newRow("surface") << 2 << 1002u;
        QTest::newRow("volume") << 3 << 1003u;
        QTest::newRow("mass") << 4 << 1004u;
        QTest::newRow("type 9 falls back to each") << 9 << 1000u;
        QTest::newRow("negative type falls back to each") << -1 << 1000u;
    }

    void idOfBaseUnit()
    {
        QFETCH(int, type);
        QFETCH(uint, expected);
        QCOMPARE(Unit::getIdBaseUnit(UnitType(type)), expected);
    }

    void formatQuantity_data()
    {
        QTest::addColumn<QLocale>("locale");
        // A quantity is a whole count of ten-thousandths: 25000 is 2.5, shown as 2.500 with
        // precision 3. Precision changes the text and not the count.
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("expected");
        const QLocale c = QLocale::c();
        const QLocale english = KelvorTest::LocaleGuard::english();
        QTest::newRow("precision 3 pads with zeros") << c << qint64(25000) << 3 << "2.500 kg";
        QTest::newRow("precision 0 shows no decimals") << c << qint64(120000) << 0 << "12 kg";
        QTest::newRow("negative quantity") << c << qint64(-2500) << 4 << "-0.2500 kg";
        // 12345678912 ten-thousandths are 1234567.8912, eleven digits. A 32-bit float keeps about
        // seven, so a detour through one while formatting would spoil the decimals.
        QTest::newRow("large quantity keeps every decimal of the count")
            << c << qint64(12345678912) << 4 << "1234567.8912 kg";
        QTest::newRow("english locale groups thousands")
            << english << qint64(12345000) << 2 << "1,234.50 kg";
        QTest::newRow("german locale uses its separators")
            << QLocale(QLocale::German, QLocale::Germany) << qint64(12345000) << 2
            << "1.234,50 kg";
    }

    void formatQuantity()
    {
        QFETCH(QLocale, locale);
        QFETCH(qint64, count);
        QFETCH(int, precision);
        QFETCH(QString, expected);
        // formatQuantity takes no locale, so the row's locale has to be in place before the call,
        // and the guard has to live until the comparison is done.
        KelvorTest::LocaleGuard guard(locale);
        Unit unit(9, QStringLiteral("Kilo"), QStringLiteral("kg"), UnitType::Mass, nullptr);
        unit.setPrecision(quint8(precision));
        QCOMPARE(unit.formatQuantity(Quantity::fromCount(count)), expected);
    }

    void validity_data()
    {
        // The helper has to define the columns id, name and inCampaign that validity() fetches.
        // Its arguments supply this type's own id, name and wording.
        KelvorTest::commonValidityRows(8u, QStringLiteral("Tray"), QStringLiteral("unit"),
                                       QStringLiteral("a named unit of a campaign is valid"));
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, inCampaign);
        // The row varies the id, the name and whether there is a campaign. Abbreviation and type
        // stay fixed, so a fault found here comes from one of those three.
        Unit unit(id, name, QStringLiteral("tr"), UnitType::Each,
                  inCampaign ? m_campaign.get() : nullptr);
        KelvorTest::compareRowFault(unit, ObjectType::Unit);
    }

    void repairFillsOnlyTheName()
    {
        Unit unit(8, QString(), QStringLiteral("tr"), UnitType::Volume, m_campaign.get());
        // Precision 1 and factor 0.5 differ from the defaults 4 and 1.0, so a repair that reset
        // the whole unit would be noticed below.
        unit.setPrecision(1);
        unit.setConversionFactorToBase(0.5f);
        unit.repairObject();
        QCOMPARE(unit.getName(), QStringLiteral("Unknown"));
        // Once the name is filled in, the unit has to count as valid, which means the missing name
        // was its one fault.
        QVERIFY(!validityFault(unit));
        QCOMPARE(unit.getAbbreviation(), QStringLiteral("tr"));
        QCOMPARE(unit.getPrecision(), quint8(1));
        QCOMPARE(unit.getConversionFactorToBase(), 0.5f);

        // A unit that already has a name goes through repair unchanged; "Unknown" must not replace
        // a real name.
        unit.setName(QStringLiteral("Tray"));
        unit.repairObject();
        QCOMPARE(unit.getName(), QStringLiteral("Tray"));
    }

    // Counts and expected values are ten-thousandths. The result is count × factor of start ÷
    // factor of end, rounded once to a whole count with halves going away from zero: 10000 ×
    // 0.45359237 ÷ 1 is 4535.92, so 4536.
    void convert_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("expected");
        const int none = int(UnitConversion::Fault::None);
        QTest::newRow("pound to kilogram") << "lb" << "kg" << qint64(10000) << none << qint64(4536);
        // The default units' factors as defined, beyond the seven digits their floats keep.
        QTest::newRow("1,000,000 lb are 453,592.37 kg: the pound is 0.45359237 kg, its float 0.45359236")
            << "lb" << "kg" << qint64(10000000000) << none << qint64(4535923700);
        QTest::newRow("1,000,000 pt are 473,176.473 L, not 473,176.48")
            << "pt" << "L" << qint64(10000000000) << none << qint64(4731764730);
        // Quantities of a million make small errors in a factor visible: the last digits of
        // 3.785411784 would be lost if the conversion used the unit's 32-bit float.
        QTest::newRow("1,000,000 US gallons are 3,785,411.784 L")
            << "US Gallon" << "L" << qint64(10000000000) << none << qint64(37854117840);
        // -10002 × 0.45359237 is -4536.83, so the nearest count is -4537; cutting off the decimals
        // would give -4536.
        QTest::newRow("a negative quantity rounds away from zero as a positive one does")
            << "lb" << "kg" << qint64(-10002) << none << qint64(-4537);
        QTest::newRow("2500 g to kilograms") << "g" << "kg" << qint64(25000000) << none << qint64(25000);
        QTest::newRow("kilogram to gram: 1000 exactly, not the float ratio 999.99994")
            << "kg" << "g" << qint64(10000) << none << qint64(10000000);
        // The ratio is 0.000001, which would be 0 if it were itself kept to four decimals.
        // Rounding therefore has to wait for the product: 50000000000 × 0.000001 is 50000.
        QTest::newRow("5,000,000 mg are 5 kg, not 0") << "mg" << "kg" << qint64(50000000000) << none
                                                     << qint64(50000);
        // The same rule with a less obvious loss: a ratio of 0.0283495 cut to four decimals would
        // be 0.0283 and give 28.30 kg for 1,000 oz.
        QTest::newRow("1,000 oz are 28.3495 kg, not 28.30") << "oz" << "kg" << qint64(10000000) << none
                                                            << qint64(283495);
        QTest::newRow("1 kg is 1,000,000 mg") << "kg" << "mg" << qint64(10000) << none << qint64(10000000000);
        QTest::newRow("dozens to each") << "12-pack" << "Each" << qint64(20000) << none << qint64(240000);
        QTest::newRow("a unit to itself keeps the quantity")
            << "oz" << "oz" << qint64(31415) << none << qint64(31415);
        QTest::newRow("500 mL are 0.0005 m³, though the ratio is below 0.00005")
            << "mL" << "m³" << qint64(5000000) << none << qint64(5);
        // 500000 × 0.000001 is exactly 0.5 of a count, the smallest amount that still becomes 1.
        QTest::newRow("50 mg, half a ten-thousandth of a kilogram, round away from zero")
            << "mg" << "kg" << qint64(500000) << none << qint64(1);
        // 499900 × 0.000001 is 0.4999 of a count and would round to 0. Stock would vanish while
        // the call reported success, so a nonzero quantity that comes out as 0 is a fault.
        QTest::newRow("49.99 mg are refused, never 0 with success")
            << "mg" << "kg" << qint64(499900) << int(UnitConversion::Fault::TooSmall) << qint64(0);
        // 10000000000 × 1,000,000,000 is a count of 10^19, above the 9.22 × 10^18 that a qint64
        // holds. The fault is reported with quantity 0 and not with a wrapped number.
        QTest::newRow("1,000,000 t are more milligrams than a quantity holds")
            << "t" << "mg" << qint64(10000000000) << int(UnitConversion::Fault::TooLarge) << qint64(0);
        QTest::newRow("the largest quantity of tonnes in kilograms is refused too")
            << "t" << "kg" << std::numeric_limits<qint64>::max() << int(UnitConversion::Fault::TooLarge) << qint64(0);
        // A result of 0 is a fault only when something went in: zero converts without complaint,
        // even from milligrams to tonnes.
        QTest::newRow("nothing converts to nothing") << "mg" << "t" << qint64(0) << none << qint64(0);
        QTest::newRow("units of different types give 0")
            << "kg" << "m" << qint64(10000) << int(UnitConversion::Fault::OtherType) << qint64(0);
    }

    void convert()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(qint64, count);
        QFETCH(int, fault);
        QFETCH(qint64, expected);
        const Unit *from = ownUnit(start);
        const Unit *to = ownUnit(end);
        QVERIFY(from && to);
        const bool ok = fault == int(UnitConversion::Fault::None);

        // The flag starts as the opposite of what is expected, so a call that never wrote to it
        // would fail the check. It is set again before the second call for the same reason.
        bool converted = !ok;
        const Quantity result =
            Unit::convertUnit(Quantity::fromCount(count), from, to, m_campaign.get(), &converted);
        QCOMPARE(converted, ok);
        QCOMPARE(result.count(), expected);

        converted = !ok;
        // The static function, toUnit and conversionTo are three ways to the same conversion, and
        // each row holds them to the same quantity and the same success or fault.
        QCOMPARE(from->toUnit(Quantity::fromCount(count), to, &converted).count(), expected);
        QCOMPARE(converted, ok);

        // What a window shows: the quantity, or the refusal in words naming both units.
        const UnitConversion conversion = from->conversionTo(Quantity::fromCount(count), to);
        QCOMPARE(int(conversion.fault()), fault);
        QCOMPARE(conversion.quantity().count(), expected);
        // The text is empty exactly when the conversion succeeded, so a window may decide by it
        // whether there is something to report.
        QCOMPARE(conversion.faultText().isEmpty(), ok);
        if (!ok) {
            QVERIFY2(conversion.faultText().contains(from->getAbbreviation()), qPrintable(conversion.faultText()));
            QVERIFY2(conversion.faultText().contains(to->getAbbreviation()), qPrintable(conversion.faultText()));
        }
    }

    /** A default unit's factor is the decimal it is defined as while its float is that
     *  decimal's; a float set since (a script, a record) gives way to the float's own. */
    void defaultUnitsConvertByTheirDefinedFactor()
    {
        Unit *pound = ownUnit(QStringLiteral("lb"));
        QVERIFY(pound);
        // QCOMPARE compares floats with a small tolerance, so this shows only roughly the right
        // float. The decimal text on the next line is what pins the last digit.
        QCOMPARE(pound->getConversionFactorToBase(), 0.45359237f);
        QCOMPARE(pound->getConversionFactorDecimal()->number().cForm(), QStringLiteral("0.45359237"));
        // This unit gets the float alone, without the definition. Its decimal is then the shortest
        // one that leads back to that float, ending in 6 where the definition ends in 7.
        Unit copy;
        copy.setConversionFactorToBase(pound->getConversionFactorToBase());
        QCOMPARE(copy.getConversionFactorDecimal()->number().cForm(), QStringLiteral("0.45359236"));
        // The campaign is shared with the other cases: the pound is defined again after.
        const auto defined = qScopeGuard([pound] { pound->setDefinedConversionFactor(*FloatDecimal::ofText("0.45359237")); });
        // The guard above is already set up, so the pound gets its definition back even if a check
        // below fails and returns early.
        pound->setConversionFactorToBase(0.5f);
        QCOMPARE(pound->getConversionFactorDecimal()->number().cForm(), QStringLiteral("0.5"));
        // 10 lb at a factor of 0.5 are 5 kg, which shows that conversion follows the new float and
        // has dropped the definition.
        QCOMPARE(pound->toUnit(Quantity(10), ownUnit(QStringLiteral("kg")), nullptr), Quantity(5));
        // Too many digits to convert exactly within 128 bits: no definition.
        QVERIFY(!FloatDecimal::ofText("0.1234567890123"));
        // Twelve significant digits are accepted although they reach fifteen decimal places, while
        // the thirteen above are refused: leading zeros do not count towards the limit.
        QCOMPARE(FloatDecimal::ofText("0.000123456789012")->number().cForm(), QStringLiteral("0.000123456789012"));
        QVERIFY(!FloatDecimal::ofText("1.2.3"));
        QVERIFY(!FloatDecimal::ofText(""));
    }

    // The factor a person reads is the decimal its float stands for, every digit of it; read
    // back, it gives the same float, whatever the factor's size. Decimals a float cannot
    // hold give nothing rather than 0 or infinity.
    void factorDecimalReadsBackToTheSameFloat_data()
    {
        QTest::addColumn<float>("factor");
        QTest::addColumn<QString>("decimal"); // as its parts write it, C form
        QTest::newRow("pound") << 0.45359237f << "0.45359236";
        QTest::newRow("mile") << 1609.344f << "1609.344";
        QTest::newRow("many digits") << 158.987294928f << "158.98729";
        QTest::newRow("a ten-millionth") << 1e-7f << "0.0000001";
        // The text has no exponent, so the largest float is written out with its trailing zeros
        // and the smallest normal one with its leading zeros.
        QTest::newRow("the largest float") << std::numeric_limits<float>::max() << "340282350000000000000000000000000000000";
        QTest::newRow("the smallest normal float") << std::numeric_limits<float>::min() << "0.000000000000000000000000000000000000011754944";
    }

    void factorDecimalReadsBackToTheSameFloat()
    {
        QFETCH(float, factor);
        QFETCH(QString, decimal);
        const std::optional<FloatDecimal> parts = FloatDecimal::of(factor);
        QVERIFY(parts);
        QCOMPARE(parts->number().cForm(), decimal);
        const std::optional<float> read = FloatDecimal::nearestFloat(parts->number());
        QVERIFY(read);
        // The bits are compared because QCOMPARE on two floats allows a tolerance and would accept
        // a neighbouring float, while the rule here is the very same one.
        QCOMPARE(std::bit_cast<quint32>(*read), std::bit_cast<quint32>(factor));
    }

    void decimalsNoFloatHolds_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<bool>("read");
        QTest::newRow("zero is 0") << "0" << "000" << true;
        // 1 followed by 39 zeros is 10^39, above the largest float of about 3.4 × 10^38. The next
        // row is 10^-51, below even the smallest denormal float of about 1.4 × 10^-45.
        QTest::newRow("beyond the largest float") << "1" + QString(39, QLatin1Char('0')) << "" << false;
        QTest::newRow("below the smallest float") << "0" << QString(50, QLatin1Char('0')) + "1" << false;
    }

    void decimalsNoFloatHolds()
    {
        QFETCH(QString, whole);
        QFETCH(QString, decimals);
        QFETCH(bool, read);
        DecimalText::Number number;
        number.whole = whole;
        number.decimals = decimals;
        const std::optional<float> factor = FloatDecimal::nearestFloat(number);
        QCOMPARE(factor.has_value(), read);
        // Zero is the one row that reads successfully, so the expected value can be fixed here. It
        // keeps a true 0 apart from a number too small to hold, which gives no value at all.
        if (factor)
            QCOMPARE(*factor, 0.0f);
    }

    // A factor that converts nothing is refused: 0 would divide by zero, and a negative
    // one would turn stock into debt.
    void aFactorThatConvertsNothingIsRefused_data()
    {
        QTest::addColumn<float>("factor");
        QTest::newRow("zero") << 0.0f;
        QTest::newRow("negative") << -1.0f;
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
    }

    void aFactorThatConvertsNothingIsRefused()
    {
        QFETCH(float, factor);
        Unit *box = m_campaign->addUnit(QStringLiteral("Crate"), QStringLiteral("crate"), UnitType::Mass);
        QVERIFY(box);
        // The refusal comes at conversion, as Fault::NoFactor, so whoever sets a factor learns
        // nothing at this point.
        box->setConversionFactorToBase(factor);
        // Both directions are tried because the factor multiplies when the crate is the start and
        // divides when it is the end.
        for (const auto &[from, to] : {std::pair{box, ownUnit(QStringLiteral("kg"))}, std::pair{ownUnit(QStringLiteral("kg")), box}}) {
            const UnitConversion conversion = from->conversionTo(Quantity(2), to);
            QCOMPARE(conversion.fault(), UnitConversion::Fault::NoFactor);
            QCOMPARE(conversion.quantity(), Quantity(0));
            QVERIFY2(conversion.faultText().contains(QStringLiteral("crate")), qPrintable(conversion.faultText()));
        }
        // The campaign is shared and each row adds its own crate, so this one has to go before the
        // next row adds another with the same abbreviation.
        QVERIFY(m_campaign->removeUnit(box->getId(), TypeID::ById));
    }

    void convertWithoutCampaignOrUnit()
    {
        const Unit *pound = defaultUnit(1042);
        const Unit *kilogram = defaultUnit(1004);
        const Unit loose(3, QStringLiteral("Stone"), QStringLiteral("st"), UnitType::Mass, nullptr);

        // Set to true before each refused call, so that the call itself has to clear it.
        bool ok = true;
        QCOMPARE(Unit::convertUnit(Quantity(2), pound, kilogram, nullptr, &ok), Quantity(0));
        QVERIFY(!ok);
        ok = true;
        // Same type and a valid target, yet refused: toUnit takes no campaign argument, and a unit
        // that belongs to none cannot convert.
        QCOMPARE(loose.toUnit(Quantity(2), kilogram, &ok), Quantity(0));
        QVERIFY(!ok);
        ok = true;
        QCOMPARE(Unit::convertUnit(Quantity(2), pound, nullptr, m_campaign.get(), &ok), Quantity(0));
        QVERIFY(!ok);
        // The flag is optional for callers that only want the quantity.
        QCOMPARE(Unit::convertUnit(Quantity(1), pound, kilogram, m_campaign.get(), nullptr),
                 Quantity::fromCount(4536));
    }

    void positionAndFormattedIdInTheCampaign()
    {
        const Unit *pound = defaultUnit(1042);
        // The internal id is the unit's position in the campaign, not its id: the pound is at 20
        // while its id stays 1042. Adding a default unit before it would change this number.
        QCOMPARE(pound->getInternalId(), 20u);
        QCOMPARE(pound->getFormattedId(), QStringLiteral("1042"));

        const Unit stray(1042, QStringLiteral("Pound"), QStringLiteral("lb"), UnitType::Mass,
                         nullptr);
        // The id matches a unit of the campaign, but without a campaign pointer there is no
        // position, which is reported as the largest unsigned value.
        QCOMPARE(stray.getInternalId(), uint(-1));
    }

    void copiesAndComparison()
    {
        const Unit original = pound();
        Unit copy(original);
        QVERIFY(copy == original);
        QCOMPARE(copy.getConversionFactorToBase(), 0.45359237f);
        QCOMPARE(copy.getPrecision(), quint8(2));

        // Changing the copy must leave the original alone, and one differing field is enough to
        // make the two unequal.
        copy.setAbbreviation(QStringLiteral("lbs"));
        QVERIFY(!(copy == original));
        QCOMPARE(original.getAbbreviation(), QStringLiteral("lb"));

        Unit assigned;
        assigned = original;
        QVERIFY(assigned == original);
        assigned.setPrecision(3);
        QVERIFY(!(assigned == original));
    }

    // The copies that dialogs edit: a new QObject of its own with the object's fields.
    void copyIsANewObjectWithTheSameFields()
    {
        const auto campaign = KelvorTest::fileCampaign();
        // Declared before original, so original is destroyed first and leaves its parent by
        // itself. In the other order the owner would try to delete an object on the stack.
        QObject owner;
        Unit original(7, QStringLiteral("Crate"), QStringLiteral("crt"), UnitType::Each,
                      campaign.get(), QStringLiteral("wooden"));
        original.setParent(&owner);
        original.setObjectName(QStringLiteral("edited"));
        original.setDataVersion(244);

        const Unit copy(original);
        // Parent and object name belong to the single QObject and are not copied, so a copy has to
        // be owned by whoever makes it. Campaign and data version are fields of the unit and do
        // come along.
        QVERIFY(copy.parent() == nullptr);
        QVERIFY(copy.objectName().isEmpty());
        QCOMPARE(copy.getId(), 7u);
        QCOMPARE(copy.getInformations(), QStringLiteral("wooden"));
        QCOMPARE(copy.getCampaign(), campaign.get());
        QCOMPARE(copy.getDataVersion(), 244);

        Unit target;
        target.setObjectName(QStringLiteral("target"));
        target = original;
        // Assignment replaces the unit's fields but leaves the target's own object name and parent
        // as they were.
        QCOMPARE(target.objectName(), QStringLiteral("target"));
        QVERIFY(target.parent() == nullptr);
        QCOMPARE(target.getCampaign(), campaign.get());
        QCOMPARE(target.getDataVersion(), 244);
        original.setParent(nullptr);
    }

    void saveInFileCampaignAnnouncesTheChange()
    {
        Unit *gram = defaultUnit(1040);
        KelvorTest::checkSaveInFileCampaign(*m_campaign, *gram, ObjectType::Unit);
    }

    void writesTheCurrentRecord()
    {
        // Both sides go through toHex so that a mismatch prints as readable digits.
        QCOMPARE(streamRecord(pound()).toHex(), PoundRecord.toHex());
    }

    void readsEveryVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<int>("precision");
        // The 9 bytes are 8 for "lb" (a length of 4 and two code units) and 1 for the precision.
        // The whole record has 45 bytes, so version 210 reads 36, versions 211 to 244 read 44, and
        // later ones all 45.
        const int withoutAbbreviation = PoundRecord.size() - 9;
        QTest::newRow("210 keeps abbreviation and precision")
            << 210 << withoutAbbreviation << "old" << 1;
        QTest::newRow("211 reads the abbreviation")
            << 211 << withoutAbbreviation + 8 << "lb" << 1;
        QTest::newRow("244 reads the abbreviation but not the precision")
            << 244 << withoutAbbreviation + 8 << "lb" << 1;
        QTest::newRow("245 reads every field") << 245 << int(PoundRecord.size()) << "lb" << 2;
        QTest::newRow("current version reads every field")
            << 269 << int(PoundRecord.size()) << "lb" << 2;
    }

    void readsEveryVersion()
    {
        QFETCH(int, version);
        QFETCH(int, length);
        QFETCH(QString, abbreviation);
        QFETCH(int, precision);

        // The old values differ from those in the record, so a field that the version does not
        // contain can be seen to keep "old" or 1.
        Unit unit(1, QStringLiteral("before"), QStringLiteral("old"), UnitType::Volume, nullptr);
        unit.setPrecision(1);
        // Must come before reading: the record carries no version of its own, and this number
        // tells the unit which fields to expect.
        unit.setDataVersion(version);
        const QByteArray bytes = PoundRecord.left(length);
        QDataStream in(bytes);
        // Needed for the factor: from stream version Qt_4_6 on, QDataStream writes a float as 64
        // bits by default, but the record has 32.
        in.setVersion(QDataStream::Qt_4_5);
        in >> unit;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Together with the status this shows that exactly this version's bytes were consumed:
        // reading too much would spoil the status, reading too little would leave some over.
        QVERIFY(in.atEnd());
        QCOMPARE(unit.getId(), 12u);
        QCOMPARE(unit.getName(), QStringLiteral("Pound"));
        QCOMPARE(unit.getInformations(), QStringLiteral("W"));
        QVERIFY(unit.getPicture().isNull());
        QCOMPARE(unit.getType(), UnitType::Mass);
        QCOMPARE(unit.getConversionFactorToBase(), 0.45359237f);
        QCOMPARE(unit.getAbbreviation(), abbreviation);
        QCOMPARE(int(unit.getPrecision()), precision);
        QCOMPARE(unit.getDataVersion(), version);
    }

    void recordWithPictureRoundTrips()
    {
        Unit unit = pound();
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        unit.setPicture(picture);

        const QByteArray bytes = streamRecord(unit);
        Unit read;
        read.setDataVersion(269);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> read;
        QVERIFY(in.atEnd());
        QVERIFY(read == unit);
        // Images of different formats compare as unequal, and a decoded picture need not come back
        // as ARGB32, so it is converted first.
        QCOMPARE(read.getPicture().convertToFormat(QImage::Format_ARGB32), picture);
        QCOMPARE(streamRecord(read), bytes);
    }

    void precisionOutOfRangeIsKeptAndShownWithFourDecimals()
    {
        QByteArray bytes = PoundRecord;
        // The precision is the record's last byte. setPrecision would refuse 9, so a value out of
        // range can be brought in only through a record.
        bytes[bytes.size() - 1] = char(9);
        Unit unit;
        unit.setDataVersion(269);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> unit;
        QCOMPARE(unit.getPrecision(), quint8(9));
        QCOMPARE(unit.formatQuantity(Quantity::fromCount(15)), QStringLiteral("0.0015 lb"));
        // Writing gives back the 9 and not the 4 used for display, so loading and saving does not
        // alter the record.
        QCOMPARE(streamRecord(unit), bytes);
    }
};

KELVOR_TEST(TestUnit)

} // namespace UnitTests
#include "tst_unit.moc"
