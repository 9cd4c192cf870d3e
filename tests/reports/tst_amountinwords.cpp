/*
 * Checks how amounts are spelt in French and English, from bare digit strings up to an amount
 * marked inside a report text. Each test slot reads one row at a time from the table built by its
 * partner ending in _data, which Qt Test calls first. The two number tables go straight to
 * nombreEnLettres and numberInEnglish, while the document table goes through markedAmount and then
 * amountInWords, which adds the cents and the currency. decimalPointOf is tested alone on which
 * mark of an amount, if any, separates the cents. The slots share no members, but documents()
 * changes the default locale of the whole process and has to put it back.
 */
#include "reports/amountinwords.h"
#include "support/testregistry.h"

#include <QLocale>
#include <QTest>

namespace AmountInWordsTests {

using namespace KELVOR;

class TestAmountInWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected French texts that are not empty start with a blank, because nombreEnLettres returns
    // them so. A caller that begins a sentence with the result has to drop that blank, as the
    // document rows show.
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<QByteArray>("words");

        // Zero and empty text both give nothing, so the word for zero has to come from the caller;
        // the documents table expects "Zéro" there.
        QTest::newRow("zero has no words") << QByteArray("0") << QByteArray();
        QTest::newRow("empty text has no words") << QByteArray() << QByteArray();
        QTest::newRow("one") << QByteArray("1") << QByteArray(" un");
        QTest::newRow("seventeen") << QByteArray("17") << QByteArray(" dix-sept");
        // "et" joins the one in 21 and the eleven in 71, but not in 81 or 91, which take hyphens.
        QTest::newRow("twenty-one takes et") << QByteArray("21") << QByteArray(" vingt et un");
        QTest::newRow("twenty-two takes a hyphen") << QByteArray("22") << QByteArray(" vingt-deux");
        // The seventies and nineties count on from sixty and eighty: 71 is 60 + 11, 72 is 60 + 12
        // and 91 is 80 + 11.
        QTest::newRow("seventy") << QByteArray("70") << QByteArray(" soixante-dix");
        QTest::newRow("seventy-one") << QByteArray("71") << QByteArray(" soixante et onze");
        QTest::newRow("seventy-two") << QByteArray("72") << QByteArray(" soixante-douze");
        // "quatre-vingts" keeps its s when no unit follows, also after a hundred as in 180, and
        // loses it in 81 and 181.
        QTest::newRow("eighty takes an s") << QByteArray("80") << QByteArray(" quatre-vingts");
        QTest::newRow("eighty-one takes no et") << QByteArray("81") << QByteArray(" quatre-vingt-un");
        QTest::newRow("ninety") << QByteArray("90") << QByteArray(" quatre-vingt-dix");
        QTest::newRow("ninety-one") << QByteArray("91") << QByteArray(" quatre-vingt-onze");
        QTest::newRow("one hundred") << QByteArray("100") << QByteArray(" cent");
        QTest::newRow("one hundred and eighty") << QByteArray("180") << QByteArray(" cent quatre-vingts");
        QTest::newRow("one hundred and eighty-one") << QByteArray("181") << QByteArray(" cent quatre-vingt-un");
        QTest::newRow("two hundred takes an s") << QByteArray("200") << QByteArray(" deux cents");
        QTest::newRow("two hundred and one takes none") << QByteArray("201") << QByteArray(" deux cent un");
        // "mille" stands without "un" and takes no plural s, whereas a million is "un million" and
        // two are "deux millions".
        QTest::newRow("one thousand") << QByteArray("1000") << QByteArray(" mille");
        QTest::newRow("two thousand") << QByteArray("2000") << QByteArray(" deux mille");
        QTest::newRow("two hundred thousand") << QByteArray("200000") << QByteArray(" deux cents mille");
        QTest::newRow("twelve thousand five hundred")
            << QByteArray("12500") << QByteArray(" douze mille cinq cents");
        QTest::newRow("one million") << QByteArray("1000000") << QByteArray(" un million");
        QTest::newRow("two millions") << QByteArray("2000000") << QByteArray(" deux millions");
        // Read in groups of three this is 3, 000, 000, 021: the two zero groups add neither words
        // nor blanks.
        QTest::newRow("groups that are zero are skipped")
            << QByteArray("3000000021") << QByteArray(" trois milliards vingt et un");
        // Fifteen digits are five full groups, the longest input that is spelt. The French
        // "billion" is 10^12, while the English table uses "billion" for 10^9.
        QTest::newRow("one billion, fifteen digits")
            << QByteArray("001000000000000") << QByteArray(" un billion");
        QTest::newRow("leading zeros") << QByteArray("007") << QByteArray(" sept");
        // A sixth group has no name, so the result is empty rather than a number cut short.
        QTest::newRow("sixteen digits have no words") << QByteArray("1000000000000000") << QByteArray();
    }

    void numbers()
    {
        // The names and types have to match the columns that numbers_data adds, or the test stops
        // with a fatal error.
        QFETCH(QByteArray, digits);
        QFETCH(QByteArray, words);
        QCOMPARE(nombreEnLettres(digits), words);
    }

    // Unlike the French texts, the English ones start without a blank.
    void english_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<QByteArray>("words");

        QTest::newRow("zero has no words") << QByteArray("0") << QByteArray();
        QTest::newRow("thirteen") << QByteArray("13") << QByteArray("thirteen");
        QTest::newRow("twenty-one takes a hyphen") << QByteArray("21") << QByteArray("twenty-one");
        QTest::newRow("ninety") << QByteArray("90") << QByteArray("ninety");
        // No "and" after the hundred: in a document that word separates the whole units from the
        // cents.
        QTest::newRow("one hundred five") << QByteArray("105") << QByteArray("one hundred five");
        QTest::newRow("groups that are zero are skipped")
            << QByteArray("3000000021") << QByteArray("three billion twenty-one");
        // The groups are 1, 075 and 000: the middle one starts with a zero hundred and the last
        // one is silent.
        QTest::newRow("a million and more")
            << QByteArray("1075000") << QByteArray("one million seventy-five thousand");
        QTest::newRow("fifteen digits")
            << QByteArray("999000000000001") << QByteArray("nine hundred ninety-nine trillion one");
        QTest::newRow("leading zeros") << QByteArray("007") << QByteArray("seven");
        QTest::newRow("sixteen digits have no words") << QByteArray("1000000000000000") << QByteArray();
    }

    void english()
    {
        QFETCH(QByteArray, digits);
        QFETCH(QByteArray, words);
        QCOMPARE(numberInEnglish(digits), words);
    }

    // The amount stands between *** and ###. The currency is given in the singular, and its plural
    // is left to amountInWords to form.
    void documents_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("words");

        const QString dollar = QStringLiteral("United States dollar");
        QTest::newRow("English, a point for the cents")
            << QStringLiteral("<p>***5.13###</p>") << "en" << dollar << QStringLiteral("Five and 13/100 United States dollars");
        // In English 1.00 is singular, but 1.50 already takes the plural, so the cents count in
        // that choice.
        QTest::newRow("one alone is singular") << QStringLiteral("***1.00###") << "en" << "Euro"
                                               << QStringLiteral("One and 00/100 Euro");
        QTest::newRow("one and cents are plural") << QStringLiteral("***1.50###") << "en" << "Euro"
                                                  << QStringLiteral("One and 50/100 Euros");
        QTest::newRow("no language is English")
            << QStringLiteral("***1075000.00###") << "" << "Euro"
            << QStringLiteral("One million seventy-five thousand and 00/100 Euros");
        // The sign and the blank after it are dropped, the comma groups and the point starts the
        // cents.
        QTest::newRow("grouped thousands, a point for the cents")
            << QStringLiteral("***$ 1,234.56###") << "en" << dollar
            << QStringLiteral("One thousand two hundred thirty-four and 56/100 United States dollars");
        // Two points can only group, so the comma starts the cents. Its single digit means tenths:
        // ",8" becomes 80/100.
        QTest::newRow("grouped thousands, a comma for the cents")
            << QStringLiteral("***1.234.567,8 \u20ac###") << "en" << "Euro"
            << QStringLiteral("One million two hundred thirty-four thousand five hundred sixty-seven and 80/100 Euros");
        QTest::newRow("grouped thousands, no cents") << QStringLiteral("***1,234,567###") << "en" << "Euro"
                                                     << QStringLiteral("One million two hundred thirty-four thousand "
                                                                       "five hundred sixty-seven and 00/100 Euros");
        // One comma before three digits is ambiguous; the row holds because documents() sets a
        // locale whose decimal mark is a point.
        QTest::newRow("a comma and three digits group thousands where the point is a point")
            << QStringLiteral("***2,500###") << "en" << "Euro" << QStringLiteral("Two thousand five hundred and 00/100 Euros");
        QTest::newRow("French, blanks and a sign dropped")
            << QStringLiteral("***12 500,00 DA###") << "fr" << "Algerian dinar"
            << QStringLiteral("Douze mille cinq cents et 00/100 Algerian dinars");
        QTest::newRow("French of a country") << QStringLiteral("***71.5###") << "fr_CA" << "Canadian dollar"
                                             << QStringLiteral("Soixante et onze et 50/100 Canadian dollars");
        // French stays singular below two, so 1.99 gives "Euro" where the English rule would give
        // "Euros".
        QTest::newRow("French, below two is singular") << QStringLiteral("***1,99###") << "fr" << "Euro"
                                                       << QStringLiteral("Un et 99/100 Euro");
        // The cents keep two digits, 05 and not 5, and without a currency the text ends at the
        // fraction with no trailing blank.
        QTest::newRow("zero, no currency") << QStringLiteral("***0.05###") << "en" << ""
                                           << QStringLiteral("Zero and 05/100");
        // A mark without digits on either side still reads as zero units and zero cents.
        QTest::newRow("French zero") << QStringLiteral("***,###") << "fr" << "Euro" << QStringLiteral("Zéro et 00/100 Euro");
        QTest::newRow("a minus before the digits")
            << QStringLiteral("***$ -2.5###") << "en" << dollar << QStringLiteral("Minus two and 50/100 United States dollars");
        // The plural goes to the noun, "Pounds" and not "sterlings"; the next rows cover irregular
        // plurals and a name that does not change.
        QTest::newRow("pounds sterling") << QStringLiteral("***3.00###") << "en" << "Pound sterling"
                                         << QStringLiteral("Three and 00/100 Pounds sterling");
        QTest::newRow("kroner") << QStringLiteral("***3.00###") << "en" << "Norwegian krone"
                                << QStringLiteral("Three and 00/100 Norwegian kroner");
        QTest::newRow("kronor") << QStringLiteral("***3.00###") << "en" << "Swedish krona"
                                << QStringLiteral("Three and 00/100 Swedish kronor");
        QTest::newRow("yen stays") << QStringLiteral("***300###") << "en" << "Yen" << QStringLiteral("Three hundred and 00/100 Yen");
        QTest::newRow("a name of the campaign's own")
            << QStringLiteral("***3.00###") << "en" << "Peach" << QStringLiteral("Three and 00/100 Peaches");
        QTest::newRow("only the first marker counts")
            << QStringLiteral("***2###, ***3###") << "en" << "Euro" << QStringLiteral("Two and 00/100 Euros");
        // The first amount has no end mark of its own, so it stops at the next ***, and the 5 is
        // not read.
        QTest::newRow("amount cut at the next start mark")
            << QStringLiteral("***4 ***5###") << "en" << "Euro" << QStringLiteral("Four and 00/100 Euros");
        // The expected value is a null string, not merely an empty one; documents() checks the
        // difference.
        QTest::newRow("sixteen digits give no words") << QStringLiteral("***1234567890123456###") << "en" << "Euro"
                                                      << QString();
    }

    // The expected number is the index of the decimal mark, counted from 0, or -1 when there is
    // none: in "$5.13" the point is at 2.
    void decimalPoints_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("localePoint");
        QTest::addColumn<int>("point");
        QTest::newRow("none") << "1234" << "." << -1;
        QTest::newRow("a point") << "$5.13" << "." << 2;
        QTest::newRow("a comma, in a locale of points") << "5,1" << "." << 1;
        // With two kinds of mark the last one is the decimal mark, at index 9 here, even though
        // the given locale uses a comma.
        QTest::newRow("groups of commas, a point") << "1,234,567.89" << "," << 9;
        QTest::newRow("groups of points, a comma") << "1.234,56" << "." << 5;
        QTest::newRow("groups of blanks") << "12 500,00 DA" << "," << 6;
        QTest::newRow("a mark that comes twice groups") << "1.234.567" << "," << -1;
        QTest::newRow("three digits after a comma: a group where the point is a point") << "2,500" << "." << -1;
        QTest::newRow("three digits after a comma: the point where it is a comma") << "2,500" << "," << 1;
        QTest::newRow("three digits after a point where the point is a point") << "2.500" << "." << 1;
    }

    void decimalPoints()
    {
        QFETCH(QString, amount);
        QFETCH(QString, localePoint);
        QFETCH(int, point);
        // The cast gives both sides the same type, which QCOMPARE asks for.
        QCOMPARE(decimalPointOf(amount, localePoint), qsizetype(point));
    }

    /** The words that take a report's marked amount: in the program's language, naming
     *  the campaign's currency. */
    void documents()
    {
        QFETCH(QString, document);
        QFETCH(QString, language);
        QFETCH(QString, currency);
        QFETCH(QString, words);
        // The program's locale decides only "2,500": read where the point is ".".
        const QLocale programLocale;
        // "2,500" would read as 2.5 on a machine whose decimal mark is a comma, so the locale is
        // fixed for the call.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString result = amountInWords(markedAmount(document), language, currency);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the changed locale to later tests.
        QLocale::setDefault(programLocale);
        QCOMPARE(result, words);
        // A null QString equals an empty one, so the comparison above cannot tell "no words" from
        // an empty text.
        QCOMPARE(result.isNull(), words.isNull());
    }
};

// A class with Q_OBJECT that is defined in a source file needs the .moc include at the end of that
// file.
KELVOR_TEST(TestAmountInWords)

} // namespace AmountInWordsTests
#include "tst_amountinwords.moc"
