/*
 * Fills the QtTest data table that is open when amountTexts() is called, so it belongs inside a
 * test's data function. The columns are declared first, and each row then streams its four values
 * in the column order. The rows are grouped by locale and set accepted texts beside refused ones,
 * so that the same mark is met as a group separator, as a decimal mark and as a reason to refuse.
 */
#pragma once
#include <QString>
#include <QTest>

namespace KelvorTest {

/** The table of amount texts that every reader of amounts answers alike (Amount's text
 *  constructor, the amount field, the calculator): a locale, the text typed, the text an
 *  amount field of two decimals shows once it is left (empty: the text is refused), and
 *  the value in ten-thousandths (for a refused text: the 0 that Amount gives). */
inline void amountTexts()
{
    // Tests fetch the values by these names and types, so renaming a column or changing its type
    // breaks each test that reads it.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // QtTest checks a value's type against its column when the row is streamed, which is why the
    // counts below are written as qint64(...): a bare literal would be an int and stop the test.
    QTest::addColumn<qint64>("count");

    // Built from code points because these two blanks look like a plain space in an editor.
    const QString nbsp(QChar(0x00A0));
    const QString narrow(QChar(0x202F));
    const QString apostrophe(QChar(0x2019));

    QTest::newRow("en_US: plain") << "en_US" << "1234.5" << "1234.50" << qint64(12345000);
    QTest::newRow("en_US: own groups") << "en_US" << "1,234.5" << "1234.50" << qint64(12345000);
    QTest::newRow("en_US: space groups") << "en_US" << "1 234.5" << "1234.50" << qint64(12345000);
    QTest::newRow("en_US: no-break space groups") << "en_US" << "1" + nbsp + "234.5" << "1234.50" << qint64(12345000);
    // The digits after the mark decide: one digit cannot be a group of three, so this is 12.5, and
    // 12.5 x 10000 = 125000. The next row has three digits and gives 1234, not 1.234.
    QTest::newRow("en_US: comma where no group ends is the decimal mark") << "en_US" << "12,5" << "12.50" << qint64(125000);
    QTest::newRow("en_US: comma where a group ends groups") << "en_US" << "1,234" << "1234.00" << qint64(12340000);
    QTest::newRow("en_US: negative grouped") << "en_US" << "-1,234.56" << "-1234.56" << qint64(-12345600);
    QTest::newRow("en_US: two decimal marks") << "en_US" << "1.2.3" << "" << qint64(0);
    QTest::newRow("en_US: comma twice, once as decimal mark") << "en_US" << "12,34,5" << "" << qint64(0);
    QTest::newRow("en_US: group after the decimal mark") << "en_US" << "1.5,3" << "" << qint64(0);
    // A blank can only separate groups, so two digits after it leave no valid reading.
    QTest::newRow("en_US: group cut short") << "en_US" << "1 23.5" << "" << qint64(0);
    QTest::newRow("en_US: letters") << "en_US" << "12a" << "" << qint64(0);
    QTest::newRow("en_US: sign in the middle") << "en_US" << "1-2" << "" << qint64(0);

    QTest::newRow("fr_FR: plain space groups") << "fr_FR" << "1 234,5" << "1234,50" << qint64(12345000);
    QTest::newRow("fr_FR: own narrow groups") << "fr_FR" << "1" + narrow + "234,5" << "1234,50" << qint64(12345000);
    QTest::newRow("fr_FR: no-break space groups") << "fr_FR" << "1" + nbsp + "234,5" << "1234,50" << qint64(12345000);
    QTest::newRow("fr_FR: point as decimal mark") << "fr_FR" << "12.5" << "12,50" << qint64(125000);
    QTest::newRow("fr_FR: negative") << "fr_FR" << "-0,5" << "-0,50" << qint64(-5000);
    // The point is no group separator here, so it and the comma would be two decimal marks.
    QTest::newRow("fr_FR: point and comma") << "fr_FR" << "1.234,5" << "" << qint64(0);
    QTest::newRow("fr_FR: two commas") << "fr_FR" << "1,2,3" << "" << qint64(0);
    QTest::newRow("fr_FR: letters") << "fr_FR" << "douze" << "" << qint64(0);

    QTest::newRow("de_DE: own groups") << "de_DE" << "1.234,5" << "1234,50" << qint64(12345000);
    QTest::newRow("de_DE: point where no group ends is the decimal mark") << "de_DE" << "12.5" << "12,50" << qint64(125000);
    QTest::newRow("de_DE: point where a group ends groups") << "de_DE" << "1.234" << "1234,00" << qint64(12340000);
    QTest::newRow("de_DE: space groups") << "de_DE" << "1 234,5" << "1234,50" << qint64(12345000);
    QTest::newRow("de_DE: English grouping") << "de_DE" << "1,234.5" << "" << qint64(0);
    QTest::newRow("de_DE: two commas") << "de_DE" << "12,5,0" << "" << qint64(0);
    QTest::newRow("de_DE: sign at the end") << "de_DE" << "12,5-" << "" << qint64(0);

    QTest::newRow("de_CH: own groups") << "de_CH" << "1" + apostrophe + "234.5" << "1234.50" << qint64(12345000);
    QTest::newRow("de_CH: typed apostrophe groups") << "de_CH" << "1'234.5" << "1234.50" << qint64(12345000);
    QTest::newRow("de_CH: comma as decimal mark") << "de_CH" << "12,5" << "12.50" << qint64(125000);
    QTest::newRow("de_CH: space groups") << "de_CH" << "1 234.5" << "1234.50" << qint64(12345000);
    QTest::newRow("de_CH: comma and point") << "de_CH" << "1,234.5" << "" << qint64(0);
    // Unlike the comma, an apostrophe has no second reading as a decimal mark.
    QTest::newRow("de_CH: apostrophe where no group ends") << "de_CH" << "12'5" << "" << qint64(0);

    QTest::newRow("C: own groups") << "C" << "1,234.5" << "1234.50" << qint64(12345000);
    QTest::newRow("C: comma as decimal mark") << "C" << "12,5" << "12.50" << qint64(125000);
    QTest::newRow("C: plus sign") << "C" << "+5" << "5.00" << qint64(50000);
    QTest::newRow("C: blanks around") << "C" << " 7.25 " << "7.25" << qint64(72500);
    QTest::newRow("C: two signs") << "C" << "--5" << "" << qint64(0);
}

} // namespace KelvorTest
