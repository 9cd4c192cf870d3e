/*
 * Tests the table that gives each object type a code type: first the table with its check of typed
 * codes, then its stream record, then its use as a setting of a campaign. cycling() fills a table
 * with telling values and qint32s() lays records out by hand, so written and read bytes are
 * compared with an independent source. The code check runs from a table of rows, each naming a
 * code type, a code and the verdict.
 */
#include "campaign/campaign.h"
#include "catalogue/barcodetypes.h"
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QTest>

namespace BarcodeTypesTests {

using namespace KELVOR;
using KelvorTest::hex;
using KelvorTest::streamRecord;

namespace {

// A table whose every type has a code type of its own: 0, 1, ..., 9, 0, 1, ...
BarcodeTypes cycling()
{
    BarcodeTypes types;
    // Type 13 gets code type 3 and type 27 gets 7. Neighbouring types always differ, so a value
    // read from or written to the wrong slot next door shows up.
    for (uint type = 0; type < uint(NumberOfObjectTypes); ++type)
        types.setCodeType(intToCodeType(type % 10), intToObjectType(type));
    return types;
}

// Puts the four-byte values one behind the other with nothing between them, so a test can spell
// out a whole record: {2, 9, 9} gives twelve bytes.
QByteArray qint32s(std::initializer_list<qint32> p_values)
{
    QByteArray bytes;
    for (const qint32 value : p_values)
        bytes += streamRecord(value);
    return bytes;
}

} // namespace

/** The code type of each object type and the check of typed codes. */
class TestBarcodeTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newTableAcceptsEveryCode()
    {
        // Any Code sets no condition at all: a null string, a blank and a letter beyond ASCII have
        // to pass for each type.
        const BarcodeTypes types;
        for (uint type = 0; type < uint(NumberOfObjectTypes); ++type) {
            const ObjectType objectType = intToObjectType(type);
            QCOMPARE(types.getCodeType(objectType), CodeType::AnyCode);
            for (const QString &code : {QString(), QStringLiteral("abc é"), QStringLiteral("12")})
                QVERIFY(types.codeIsValid(code, objectType));
        }
    }

    void typesAreKeptApart()
    {
        BarcodeTypes types;
        types.setCodeType(CodeType::Code93, ObjectType::TimePeriod);
        types.setCodeType(CodeType::EAN, ObjectType::Customer);
        // The slots run from 0 to 27, so 28 is the first value past the end and tests the exact
        // bound.
        types.setCodeType(CodeType::Code39, intToObjectType(28));
        QCOMPARE(types.getCodeType(ObjectType::TimePeriod), CodeType::Code93);
        QCOMPARE(types.getCodeType(ObjectType::Customer), CodeType::EAN);
        QCOMPARE(types.getCodeType(ObjectType::Vendor), CodeType::AnyCode);
        // A value beyond the table has no slot: Any Code, and setting it changes nothing.
        QCOMPARE(types.getCodeType(intToObjectType(28)), CodeType::AnyCode);
        // Copied after two slots were set, so a copy that fell back to the default table would not
        // compare equal.
        const BarcodeTypes copy(types);
        QCOMPARE(copy, types);
    }

    void codeIsValid_data()
    {
        // The code type travels as a plain int, so that the rows can also hold numbers outside the
        // enumeration, such as 10 and -1 at the end.
        QTest::addColumn<int>("codeType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        const int ean = int(CodeType::EAN);
        const int upc = int(CodeType::UPC);
        const int i25 = int(CodeType::Interleaved2of5);
        const int msi = int(CodeType::MSI);
        const int code39 = int(CodeType::Code39);
        const int code128 = int(CodeType::Code128);
        const int codabar = int(CodeType::Codabar);
        const int plessey = int(CodeType::Plessey);
        const int code93 = int(CodeType::Code93);

        QTest::newRow("EAN: 12 digits") << ean << "400638133393" << true;
        // This number does not fit into 32 bits, and the next row reads as 2147483647 once its
        // leading zeros are gone. Both must pass, so the check has to count characters and not
        // convert the code to a number.
        QTest::newRow("EAN: 12 digits beyond 32 bits") << ean << "999999999999" << true;
        QTest::newRow("EAN: 12 digits with leading zeros") << ean << "002147483647" << true;
        QTest::newRow("EAN: 11 digits") << ean << "40063813339" << false;
        QTest::newRow("EAN: 13 digits") << ean << "4006381333931" << false;
        // This row and the next two keep the length at 12, so it is the wrong character alone that
        // makes them fail.
        QTest::newRow("EAN: a letter among 12") << ean << "40063813339A" << false;
        QTest::newRow("EAN: a sign among 12") << ean << "+40063813339" << false;
        QTest::newRow("EAN: a blank among 12") << ean << " 40063813339" << false;
        QTest::newRow("EAN: empty") << ean << "" << false;
        QTest::newRow("UPC: 12 digits") << upc << "036000291452" << true;
        QTest::newRow("UPC: 13 digits") << upc << "0360002914521" << false;
        // Twelve Arabic-Indic digits. QChar::isDigit() accepts them, so the check has to compare
        // with '0' to '9'.
        QTest::newRow("UPC: other digits than 0 to 9")
            << upc << QString::fromUtf8("\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661\u0662")
            << false;

        // An odd count passes: the check asks for digits and at least one of them, not for pairs.
        QTest::newRow("I2of5: five digits") << i25 << "12345" << true;
        QTest::newRow("I2of5: a letter in the middle") << i25 << "12a45" << false;
        QTest::newRow("I2of5: empty") << i25 << "" << false;
        QTest::newRow("I2of5: 2147483648 passes, no 32-bit limit") << i25 << "2147483648" << true;
        QTest::newRow("I2of5: thirty digits") << i25 << QString(30, u'7') << true;
        QTest::newRow("I2of5: negative number") << i25 << "-12" << false;
        QTest::newRow("MSI: one digit") << msi << "0" << true;
        QTest::newRow("MSI: empty") << msi << "" << false;
        QTest::newRow("MSI: decimal point") << msi << "1.5" << false;

        QTest::newRow("Code 39: upper case, hyphen, blank, dollar") << code39 << "ABC-12 $" << true;
        QTest::newRow("Code 39: every special") << code39 << " -.$/+%*" << true;
        QTest::newRow("Code 39: lower case") << code39 << "ABc" << false;
        // An empty code has no character outside the set and passes here, whereas the types made
        // of digits alone refuse it.
        QTest::newRow("Code 39: empty") << code39 << "" << true;
        // The braces lie above the lower-case letters in ASCII and are accepted while those
        // letters are not, so the accepted set is not one unbroken range.
        QTest::newRow("Code 128: upper case and braces") << code128 << "ABC{}" << true;
        QTest::newRow("Code 128: blank to tilde") << code128 << " !~`_^@" << true;
        QTest::newRow("Code 128: lower case") << code128 << "ABc" << false;
        QTest::newRow("Code 128: tab") << code128 << "A\tB" << false;
        QTest::newRow("Code 128: beyond ASCII") << code128 << QString::fromUtf8("\u00c9") << false;
        QTest::newRow("Codabar: digits and signs") << codabar << "0123456789+-./:$" << true;
        QTest::newRow("Codabar: letter") << codabar << "A12" << false;
        QTest::newRow("Plessey: hexadecimal") << plessey << "09AF" << true;
        QTest::newRow("Plessey: lower-case hexadecimal") << plessey << "09af" << false;
        QTest::newRow("Plessey: G") << plessey << "G" << false;
        QTest::newRow("Code 93: its set") << code93 << "AZ09 %+/$.-" << true;
        QTest::newRow("Code 93: star") << code93 << "A*" << false;
        // Even the empty code, which Code 39 accepts, is refused when the code type is unknown.
        QTest::newRow("unknown code type: never") << 10 << "" << false;
        QTest::newRow("negative code type: never") << -1 << "A" << false;
    }

    void codeIsValid()
    {
        QFETCH(int, codeType);
        QFETCH(QString, code);
        QFETCH(bool, valid);
        BarcodeTypes types;
        // The row's -1 becomes 4294967295 in the conversion to uint. The slot must not turn such a
        // value into Any Code, or the code "A" of that row would pass.
        types.setCodeType(intToCodeType(uint(codeType)), ObjectType::Product);
        QCOMPARE(types.codeIsValid(code, ObjectType::Product), valid);
        // Only the type's own code type decides.
        QVERIFY(types.codeIsValid(code, ObjectType::PLU));
    }
};

/** The stream record of the table. */
class TestBarcodeTypesRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordBytes()
    {
        // The record is a count and then one value per type in ascending order: 28, 0, 1, ..., 9,
        // 0, ..., 7, which makes 116 bytes. The literal 28 lets the test fail when the count in
        // the record changes.
        QByteArray golden = qint32s({28});
        for (qint32 type = 0; type < 28; ++type)
            golden += qint32s({type % 10});
        QCOMPARE(streamRecord(cycling()).toHex(' '), golden.toHex(' '));

        // The bytes laid out by hand are read, not the table's own output, so the same mistake in
        // writer and reader cannot cancel out.
        BarcodeTypes read;
        QDataStream in(golden);
        in.setVersion(QDataStream::Qt_4_5);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read, cycling());
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        // read() starts with 7, the number of MSI, in each slot, so a 7 here stands for a slot the
        // reader left alone.
        QTest::addColumn<QList<int>>("expected"); // the code types of types 0 to 4 after reading

        QTest::newRow("the written record") << streamRecord(cycling()) << true << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("a short count changes the first types only")
            << qint32s({2, 9, 9}) << true << QList<int>{9, 9, 7, 7, 7};
        // 27 zeros, 5, 6 and 6 make up the 30 values. The 5 belongs to the last slot and both 6s
        // have none, but they must be consumed or whatever follows the record would be read from
        // the wrong place.
        QTest::newRow("values beyond the 28th are read and dropped")
            << qint32s({30}) + QByteArray(27 * 4, '\0') + qint32s({5, 6, 6}) << true
            << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("negative count") << qint32s({-1, 9}) << false << QList<int>{7, 7, 7, 7, 7};
        // Two values arrive before the data ends, yet the first slots stay at 7: a record that
        // fails must not change the table halfway.
        QTest::newRow("truncated") << qint32s({28, 9, 9}) << false << QList<int>{7, 7, 7, 7, 7};
    }

    void read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QList<int>, expected);
        BarcodeTypes read;
        for (uint type = 0; type < uint(NumberOfObjectTypes); ++type)
            read.setCodeType(CodeType::MSI, intToObjectType(type));

        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> read;
        // The rows do not say which error a bad record causes, so the status is compared as good
        // or not good.
        QCOMPARE(in.status() == QDataStream::Ok, ok);
        if (ok)
            QVERIFY(in.atEnd());
        for (uint type = 0; type < uint(expected.size()); ++type)
            QCOMPARE(codeTypeToInt(read.getCodeType(intToObjectType(type))), expected[type]);
    }

    void typeTravelsInAVariant()
    {
        // Has to come before the lookup, because fromName() finds a custom type only once it is
        // registered. Reading a variant depends on the same lookup, as the stream names the type.
        Campaign::initSaveSystem();
        QVERIFY(QMetaType::fromName("KELVOR::BarcodeTypes").hasRegisteredDataStreamOperators());
        const QVariant written = QVariant::fromValue(cycling());
        QDataStream in(streamRecord(written));
        in.setVersion(QDataStream::Qt_4_5);
        QVariant read;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read.value<BarcodeTypes>(), cycling());
    }
};

/** The code types as a campaign setting. */
class TestCampaignCodeTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeTypeIsSetWhileTheTypeHasNoObject()
    {
        auto campaign = KelvorTest::fileCampaign();
        QCOMPARE(*campaign->getCodeTypes(), BarcodeTypes());
        // Clears the state left by the creation, so that isModified() below answers for
        // setCodeType() alone.
        campaign->resetModifiedState();

        QVERIFY(campaign->setCodeType(CodeType::Code39, ObjectType::Customer));
        QVERIFY(campaign->isModified());
        QCOMPARE(campaign->getCodeTypes()->getCodeType(ObjectType::Customer), CodeType::Code39);
        QCOMPARE(campaign->getCodeTypes()->getCodeType(ObjectType::Vendor), CodeType::AnyCode);

        // The customer is added with category 1, so that category has to exist first.
        QVERIFY(KelvorTest::placePeopleCategories(*campaign, 1));
        QVERIFY(campaign->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), 1));
        campaign->resetModifiedState();
        // With one customer present the change is refused: the old code type stays and the
        // campaign does not count as modified.
        QVERIFY(!campaign->setCodeType(CodeType::EAN, ObjectType::Customer));
        QCOMPARE(campaign->getCodeTypes()->getCodeType(ObjectType::Customer), CodeType::Code39);
        QVERIFY(!campaign->isModified());
        // The table ignores a type without a slot silently; the campaign reports it by returning
        // false.
        QVERIFY(!campaign->setCodeType(CodeType::EAN, intToObjectType(28)));
        // Every new campaign has the default units.
        QVERIFY(!campaign->setCodeType(CodeType::EAN, ObjectType::Unit));
        // There is still no vendor, so the change succeeds: what counts is the objects of the type
        // itself, not whether the campaign holds anything.
        QVERIFY(campaign->setCodeType(CodeType::EAN, ObjectType::Vendor));
    }
};

KELVOR_TEST(TestBarcodeTypes)
KELVOR_TEST(TestBarcodeTypesRecord)
KELVOR_TEST(TestCampaignCodeTypes)

} // namespace BarcodeTypesTests
#include "tst_barcodetypes.moc"
