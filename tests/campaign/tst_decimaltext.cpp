/*
 * Checks how DecimalText reads and writes decimal numbers as 64-bit counts of ten-thousandths, in
 * the C locale and in locales with their own digits, marks and groups. QTest runs each _data
 * method before the test of the same name, which then handles one row per call. Amount and
 * Quantity are held to the reading DecimalText gives. The round trip feeds written texts back into
 * read(), so a change to either direction has to keep the other in step.
 */
#include "support/amounttexts.h"
#include "support/localeguard.h"
#include "support/testregistry.h"

#include "campaign/amount.h"
#include "campaign/decimaltext.h"
#include "campaign/quantity.h"

#include <QLoggingCategory>

#include <limits>
#include <QTest>

namespace DecimalTextTests {

using KELVOR::Amount;
using KELVOR::DecimalText;
using KELVOR::Quantity;

class TestDecimalText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The filter rules apply to the whole process, not just to this class. The rule names the
    // debug level alone and leaves the category's warnings as they are.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kelvor.amount.debug=false")); }

    void amountsAndQuantitiesReadOneRule_data() { KelvorTest::amountTexts(); }
    void amountsAndQuantitiesReadOneRule()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qint64, count);
        // The three readers below are built without a locale, so the row's locale reaches them
        // through the guard, which has to live until the last comparison.
        const KelvorTest::LocaleGuard guard{QLocale(locale)};
        const DecimalText::Reading reading = DecimalText().read(typed);
        // An empty shown text marks a row that must be refused. Its count is still compared, in
        // all three readers.
        QCOMPARE(reading.ok(), !shown.isEmpty());
        QCOMPARE(reading.count, count);
        QCOMPARE(Amount(typed).count(), count);
        QCOMPARE(Quantity(typed).count(), count);
    }

    void edges_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("count");
        const auto none = int(DecimalText::Fault::None);
        // 0.00005 is half a count and becomes 1, its negative becomes -1, while 0.000049999 is
        // 0.49999 of a count and becomes 0.
        QTest::newRow("fifth decimal rounds half away from zero") << "C" << "0.00005" << none << qint64(1);
        QTest::newRow("negative fifth decimal too") << "C" << "-0.00005" << none << qint64(-1);
        QTest::newRow("below half of the fourth") << "C" << "0.000049999" << none << qint64(0);
        // Times 10000 this is exactly the largest qint64, which has more digits than a double can
        // hold, so the reading must not pass through one. The next row would need
        // 9223372036854780000 and is refused.
        QTest::newRow("exact beyond a double's digits") << "C" << "922337203685477.5807" << none
                                                        << qint64(9223372036854775807);
        QTest::newRow("beyond the count") << "C" << "922337203685478" << int(DecimalText::Fault::TooLarge) << qint64(0);
        // A mark or a sign without a digit counts as Empty, like no text at all, and not as
        // NotANumber.
        QTest::newRow("a decimal mark alone") << "C" << "." << int(DecimalText::Fault::Empty) << qint64(0);
        QTest::newRow("a sign alone") << "C" << "-" << int(DecimalText::Fault::Empty) << qint64(0);
        QTest::newRow("empty") << "C" << "" << int(DecimalText::Fault::Empty) << qint64(0);
        QTest::newRow("leading decimal mark") << "C" << ".5" << none << qint64(5000);
        QTest::newRow("trailing decimal mark") << "C" << "5." << none << qint64(50000);
        // With no digit before it, a comma cannot close a group, so ",500" is 0.5 in the C locale.
        // The Swiss apostrophe of the next row only separates groups and is refused in that place.
        QTest::newRow("comma before any digit marks decimals") << "C" << ",500" << none << qint64(5000);
        QTest::newRow("group separator before any digit") << "de_CH" << QString::fromUtf8("’500")
                                                         << int(DecimalText::Fault::MisplacedGroupSeparator) << qint64(0);
        // Read as a group, "0,001" would be 1 and count 10000. A lone zero does not start a group,
        // so the comma marks decimals: 0.001, count 10.
        QTest::newRow("no thousands after a zero") << "en_US" << "0,001" << none << qint64(10);
        QTest::newRow("no exponents") << "C" << "1e6" << int(DecimalText::Fault::NotANumber) << qint64(0);
        QTest::newRow("Indian groups of two before the last three") << "hi_IN" << "12,34,567.5" << none
                                                                    << qint64(12345675000);
        QTest::newRow("Arabic digits and marks") << "ar_EG" << QString::fromUtf8("١٬٢٣٤٫٥") << none << qint64(12345000);
        QTest::newRow("Unicode minus") << "sv_SE" << QString::fromUtf8("−1 234,5") << none << qint64(-12345000);
    }
    void edges()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, fault);
        QFETCH(qint64, count);
        const DecimalText::Reading reading = DecimalText(QLocale(locale)).read(text);
        QCOMPARE(int(reading.fault), fault);
        QCOMPARE(reading.count, count);
    }

    // A number beyond the count is refused as an amount, but its parts are read: a figure
    // that is no amount (a unit's factor) is taken from them.
    void numbersBeyondTheCountKeepTheirParts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number"); // the C form of the parts read
        QTest::newRow("just beyond") << "C" << "922337203685478" << "922337203685478";
        QTest::newRow("1e20 with decimals") << "C" << "100000000000000000000.25" << "100000000000000000000.25";
        QTest::newRow("negative, leading zeros") << "C" << "-00340282350000000000000000000000000000000"
                                                 << "-340282350000000000000000000000000000000";
        // Even 1e15 is too large: times 10000 it is 1e19, above the limit of about 9.22e18.
        QTest::newRow("grouped in English") << "en_US" << "1,000,000,000,000,000" << "1000000000000000";
    }
    void numbersBeyondTheCountKeepTheirParts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, number);
        const DecimalText::Reading reading = DecimalText(QLocale(locale)).read(text);
        QCOMPARE(reading.fault, DecimalText::Fault::TooLarge);
        // A refused number leaves 0 here, as a real zero would, so callers have to look at the
        // fault before they use the count.
        QCOMPARE(reading.count, qint64(0));
        QCOMPARE(reading.number.cForm(), number);
    }

    // What any locale of the toolkit writes, its own way or ours, reads back: amounts and
    // quantities typed as the system shows them are never misread.
    void everyLocaleReadsWhatItWrites()
    {
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // With an empty or very short list the loop below would pass having checked next to
        // nothing.
        QVERIFY(locales.size() > 100);
        const qint64 counts[] = {5000, -700, 12345000, -12345678900, 9999999999900, 1};
        for (const QLocale &locale : locales) {
            const DecimalText text(locale);
            for (const qint64 count : counts) {
                // Four decimals are needed on both ways: with fewer, the count 1, which is 0.0001,
                // would be written as zero.
                const QString own = locale.toString(Amount::fromCount(count).toDouble(), 'f', 4);
                QVERIFY2(text.read(own).count == count, qPrintable(locale.name() + QStringLiteral(": ") + own));
                const QString ours = text.write(count, 4);
                QVERIFY2(text.read(ours).count == count, qPrintable(locale.name() + QStringLiteral(": ") + ours));
            }
        }
    }

    void writing_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("written");
        QTest::newRow("grouped in English") << "en_US" << qint64(12345000) << 2 << "1,234.50";
        QTest::newRow("grouped in German") << "de_DE" << qint64(-12345000) << 2 << "-1.234,50";
        QTest::newRow("C does not group") << "C" << qint64(12345000) << 2 << "1234.50";
        // -1250 is -0.125 and goes to -0.13, and 25000 is 2.5 and goes to 3. The -49 between them
        // is -0.0049, which rounds to zero and must then lose its minus sign.
        QTest::newRow("halves away from zero") << "C" << qint64(-1250) << 2 << "-0.13";
        QTest::newRow("a zero shows no sign") << "C" << qint64(-49) << 2 << "0.00";
        QTest::newRow("no decimals") << "C" << qint64(25000) << 0 << "3";
        QTest::newRow("more decimals than the count holds") << "C" << qint64(1) << 6 << "0.000100";
        // This value has no positive counterpart in qint64, so plain negation to get its digits
        // would overflow.
        QTest::newRow("the smallest count") << "C" << std::numeric_limits<qint64>::min() << 4 << "-922337203685477.5808";
    }
    void writing()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, count);
        QFETCH(int, decimals);
        QFETCH(QString, written);
        QCOMPARE(DecimalText(QLocale(locale)).write(count, decimals), written);
    }
};

KELVOR_TEST(TestDecimalText)

} // namespace DecimalTextTests
#include "tst_decimaltext.moc"
