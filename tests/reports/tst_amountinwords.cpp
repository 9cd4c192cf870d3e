#include "reports/amountinwords.h"
#include "support/testregistry.h"

#include <QTest>

namespace AmountInWordsTests {

using namespace KELVOR;

class TestAmountInWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<QByteArray>("words");

        QTest::newRow("zero has no words") << QByteArray("0") << QByteArray();
        QTest::newRow("empty text has no words") << QByteArray() << QByteArray();
        QTest::newRow("one") << QByteArray("1") << QByteArray(" un");
        QTest::newRow("seventeen") << QByteArray("17") << QByteArray(" dix-sept");
        QTest::newRow("twenty-one takes et") << QByteArray("21") << QByteArray(" vingt et un");
        QTest::newRow("twenty-two takes a hyphen") << QByteArray("22") << QByteArray(" vingt-deux");
        QTest::newRow("seventy") << QByteArray("70") << QByteArray(" soixante-dix");
        QTest::newRow("seventy-one") << QByteArray("71") << QByteArray(" soixante et onze");
        QTest::newRow("seventy-two") << QByteArray("72") << QByteArray(" soixante-douze");
        QTest::newRow("eighty takes an s") << QByteArray("80") << QByteArray(" quatre-vingts");
        QTest::newRow("eighty-one takes no et") << QByteArray("81") << QByteArray(" quatre-vingt-un");
        QTest::newRow("ninety") << QByteArray("90") << QByteArray(" quatre-vingt-dix");
        QTest::newRow("ninety-one") << QByteArray("91") << QByteArray(" quatre-vingt-onze");
        QTest::newRow("one hundred") << QByteArray("100") << QByteArray(" cent");
        QTest::newRow("one hundred and eighty") << QByteArray("180") << QByteArray(" cent quatre-vingts");
        QTest::newRow("one hundred and eighty-one") << QByteArray("181") << QByteArray(" cent quatre-vingt-un");
        QTest::newRow("two hundred takes an s") << QByteArray("200") << QByteArray(" deux cents");
        QTest::newRow("two hundred and one takes none") << QByteArray("201") << QByteArray(" deux cent un");
        QTest::newRow("one thousand") << QByteArray("1000") << QByteArray(" mille");
        QTest::newRow("two thousand") << QByteArray("2000") << QByteArray(" deux mille");
        QTest::newRow("two hundred thousand") << QByteArray("200000") << QByteArray(" deux cents mille");
        QTest::newRow("twelve thousand five hundred")
            << QByteArray("12500") << QByteArray(" douze mille cinq cents");
        QTest::newRow("one million") << QByteArray("1000000") << QByteArray(" un million");
        QTest::newRow("two millions") << QByteArray("2000000") << QByteArray(" deux millions");
        QTest::newRow("groups that are zero are skipped")
            << QByteArray("3000000021") << QByteArray(" trois milliards vingt et un");
        QTest::newRow("one billion, fifteen digits")
            << QByteArray("001000000000000") << QByteArray(" un billion");
        QTest::newRow("leading zeros") << QByteArray("007") << QByteArray(" sept");
        QTest::newRow("sixteen digits have no words") << QByteArray("1000000000000000") << QByteArray();
    }

    void numbers()
    {
        QFETCH(QByteArray, digits);
        QFETCH(QByteArray, words);
        QCOMPARE(nombreEnLettres(digits), words);
    }

    void english_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<QByteArray>("words");

        QTest::newRow("zero has no words") << QByteArray("0") << QByteArray();
        QTest::newRow("thirteen") << QByteArray("13") << QByteArray("thirteen");
        QTest::newRow("twenty-one takes a hyphen") << QByteArray("21") << QByteArray("twenty-one");
        QTest::newRow("ninety") << QByteArray("90") << QByteArray("ninety");
        QTest::newRow("one hundred five") << QByteArray("105") << QByteArray("one hundred five");
        QTest::newRow("groups that are zero are skipped")
            << QByteArray("3000000021") << QByteArray("three billion twenty-one");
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

    void documents_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("words");

        const QString dollar = QStringLiteral("United States dollar");
        QTest::newRow("English, a point for the cents")
            << QStringLiteral("<p>***5.13###</p>") << "en" << dollar << QStringLiteral("Five and 13/100 United States dollar");
        QTest::newRow("no language is English")
            << QStringLiteral("***1075000.00###") << "" << "Euro"
            << QStringLiteral("One million seventy-five thousand and 00/100 Euro");
        QTest::newRow("French, blanks and a sign dropped")
            << QStringLiteral("***12 500,00 DA###") << "fr" << "Algerian dinar"
            << QStringLiteral("Douze mille cinq cents et 00/100 Algerian dinar");
        QTest::newRow("French of a country") << QStringLiteral("***71.5###") << "fr_CA" << "Canadian dollar"
                                             << QStringLiteral("Soixante et onze et 50/100 Canadian dollar");
        QTest::newRow("zero, no currency") << QStringLiteral("***0.05###") << "en" << ""
                                           << QStringLiteral("Zero and 05/100");
        QTest::newRow("French zero") << QStringLiteral("***,###") << "fr" << "Euro" << QStringLiteral("Zéro et 00/100 Euro");
        QTest::newRow("a minus before the digits")
            << QStringLiteral("***$ -2.5###") << "en" << dollar << QStringLiteral("Minus two and 50/100 United States dollar");
        QTest::newRow("only the first marker counts")
            << QStringLiteral("***2###, ***3###") << "en" << "Euro" << QStringLiteral("Two and 00/100 Euro");
        QTest::newRow("amount cut at the next start mark")
            << QStringLiteral("***4 ***5###") << "en" << "Euro" << QStringLiteral("Four and 00/100 Euro");
        QTest::newRow("sixteen digits give no words") << QStringLiteral("***1234567890123456###") << "en" << "Euro"
                                                      << QString();
    }

    /** The words that take a report's marked amount: in the program's language, naming
     *  the campaign's currency. */
    void documents()
    {
        QFETCH(QString, document);
        QFETCH(QString, language);
        QFETCH(QString, currency);
        QFETCH(QString, words);
        const QString result = amountInWords(markedAmount(document), language, currency);
        QCOMPARE(result, words);
        QCOMPARE(result.isNull(), words.isNull());
    }
};

KELVOR_TEST(TestAmountInWords)

} // namespace AmountInWordsTests
#include "tst_amountinwords.moc"
