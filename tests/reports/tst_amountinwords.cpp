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

    void documents_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("words");

        const QString zero = QStringLiteral("Zéro");
        QTest::newRow("amount with blanks, currency and zero cents")
            << QStringLiteral("<p>Total : ***12 500,00 DA###</p>")
            << QStringLiteral(" douze mille cinq cents DA et ") + zero;
        QTest::newRow("point for the cents, two blanks after et")
            << QStringLiteral("***1.50###") << QStringLiteral(" un DA et  cinquante");
        QTest::newRow("cents read as a whole number of their own")
            << QStringLiteral("***3,5###") << QStringLiteral(" trois DA et  cinq");
        QTest::newRow("point as thousands separator splits the whole part")
            << QStringLiteral("***1.234,56###") << QStringLiteral(" un DA et  deux cent trente-quatre");
        QTest::newRow("no marker") << QStringLiteral("<p>nothing</p>") << zero + QStringLiteral(" DA et ") + zero;
        QTest::newRow("empty marker") << QStringLiteral("a ***### b") << zero + QStringLiteral(" DA et ") + zero;
        QTest::newRow("only the first marker counts")
            << QStringLiteral("***2###, ***3###") << QStringLiteral(" deux DA et ") + zero;
        QTest::newRow("amount cut at the next start mark")
            << QStringLiteral("***4 ***5###") << QStringLiteral(" quatre DA et ") + zero;
        QTest::newRow("part without digits is zero")
            << QStringLiteral("***,###") << zero + QStringLiteral(" DA et ") + zero;
        QTest::newRow("sixteen digits give no words") << QStringLiteral("***1234567890123456###") << QString();
    }

    void documents()
    {
        QFETCH(QString, document);
        QFETCH(QString, words);
        const QString result = chiffreToLetter(document);
        QCOMPARE(result, words);
        QCOMPARE(result.isNull(), words.isNull());
    }
};

KELVOR_TEST(TestAmountInWords)

} // namespace AmountInWordsTests
#include "tst_amountinwords.moc"
