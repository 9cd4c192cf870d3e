/*
 * Checks how rows are put in order by their keys: numbers by value first, then texts by character
 * code, with equal keys left in their given order in both directions. RowOrder::order() returns
 * row positions, which ordered() turns back into texts so that the cases can compare readable
 * lists. definedKey() states the plain definition of a key, and keyOf() is measured against it for
 * many kinds of value. The random case then uses keyOf() and lessThan() to check what order()
 * returns for mixed lists.
 */
#include "foundation/roworder.h"

#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace RowOrderTests {

namespace {

/** The keys in the order their rows take. */
QStringList ordered(const QList<QVariant> &p_keys, Qt::SortOrder p_order)
{
    QStringList texts;
    // The positions point into p_keys: the keys 10 and 9 give the positions 1, 0 in ascending
    // order, and so the texts 9, 10.
    for (int position : RowOrder::order(p_keys, p_order))
        texts << p_keys.at(position).toString();
    return texts;
}

/** The key as the order defines it: the text, read as a number when toDouble reads it
 *  whole to a finite value. */
RowOrder::Key definedKey(const QVariant &p_value)
{
    RowOrder::Key key;
    const QString text = p_value.toString();
    bool ok = false;
    const double number = text.toDouble(&ok);
    key.numeric = ok && std::isfinite(number);
    // The part of the key that is not used keeps a fixed value, 0 or an empty text, so two keys
    // can be compared part by part.
    key.number = key.numeric ? number : 0;
    key.text = key.numeric ? QString() : text;
    return key;
}

QList<QVariant> keys(const QStringList &p_texts)
{
    // The values stay texts inside the variants, so it is up to the order to find the numbers
    // among them.
    QList<QVariant> values;
    for (const QString &text : p_texts)
        values << text;
    return values;
}

} // namespace

class TestRowOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyTable_data();
    void keyTable();
    void numberKeysOfEveryKind();
    void equalKeysKeepTheirOrder();
    void mixedKeysKeepEveryRowOnce();
    void keysReadAsDefined_data();
    void keysReadAsDefined();
};

void TestRowOrder::keyTable_data()
{
    // A row lists the ascending order only; keyTable() derives the descending one from it.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("ascending");
    QTest::newRow("9 and 10 by value") << QStringList{"10", "9"} << QStringList{"9", "10"};
    // The texts differ first at their third character, and 1 comes before 2, whatever digits
    // follow.
    QTest::newRow("C-10 and C-2 as texts") << QStringList{"C-2", "C-10"} << QStringList{"C-10", "C-2"};
    QTest::newRow("1e3 reads as 1000") << QStringList{"1e3", "999"} << QStringList{"999", "1e3"};
    QTest::newRow("negative and decimal numbers") << QStringList{"0.5", "-3", "-0.25"} << QStringList{"-3", "-0.25", "0.5"};
    // With the year first and zeros in front of short months and days, text order is also time
    // order.
    QTest::newRow("dates in time order") << QStringList{"2024-03-05", "2023-12-31", "2024-02-29"}
                                         << QStringList{"2023-12-31", "2024-02-29", "2024-03-05"};
    QTest::newRow("upper case before lower case") << QStringList{"apple", "Zebra"} << QStringList{"Zebra", "apple"};
    QTest::newRow("accented letters after z") << QStringList{"\u00e9t\u00e9", "zoo"} << QStringList{"zoo", "\u00e9t\u00e9"};
    QTest::newRow("a proper prefix first") << QStringList{"Smithers", "Smith"} << QStringList{"Smith", "Smithers"};
    QTest::newRow("the empty key first among texts") << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
    QTest::newRow("numbers before texts: 10 before 9a") << QStringList{"9a", "10"} << QStringList{"10", "9a"};
    QTest::newRow("numbers before texts, the empty key too") << QStringList{"", "5"} << QStringList{"5", ""};
    // If a number and a text were compared as texts, 2 would come before 10, 10 before 1a and 1a
    // before 2, which is a circle no sort can satisfy. Placing all numbers before all texts breaks
    // it.
    QTest::newRow("2, 10 and 1a: no cycle") << QStringList{"1a", "10", "2"} << QStringList{"2", "10", "1a"};
    QTest::newRow("decimal comma is a text") << QStringList{"12,5", "3"} << QStringList{"3", "12,5"};
    QTest::newRow("nan and inf are texts") << QStringList{"nan", "inf", "7"} << QStringList{"7", "inf", "nan"};
}

void TestRowOrder::keyTable()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, ascending);
    // The fetched variable hides the function of the same name, so the function is called with its
    // namespace.
    QCOMPARE(ordered(RowOrderTests::keys(keys), Qt::AscendingOrder), ascending);
    // Reversing is right only because no row of the table holds two equal keys; equal keys would
    // keep their given order in both directions.
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(ordered(RowOrderTests::keys(keys), Qt::DescendingOrder), descending);
}

void TestRowOrder::numberKeysOfEveryKind()
{
    // Amounts are doubles, counts unsigned, rates floats: all read as their value.
    const QList<QVariant> values{QVariant(25.0), QVariant(9u), QVariant(7.5f), QVariant(QStringLiteral("10"))};
    // The inner parentheses keep the macro from taking the commas of the list as separators
    // between its arguments.
    QCOMPARE(ordered(values, Qt::AscendingOrder), (QStringList{"7.5", "9", "10", "25"}));
}

void TestRowOrder::equalKeysKeepTheirOrder()
{
    // Positions 0, 1 and 3 all read as 2, whether stored as a number or as a text; position 2 is
    // the only smaller key.
    const QList<QVariant> values{QVariant(2.0), QVariant(QStringLiteral("2")), QVariant(1.0),
                                 QVariant(QStringLiteral("2.0"))};
    const std::vector<int> ascending = RowOrder::order(values, Qt::AscendingOrder);
    QCOMPARE(ascending, (std::vector<int>{2, 0, 1, 3}));
    const std::vector<int> descending = RowOrder::order(values, Qt::DescendingOrder);
    // Descending is not the ascending result reversed, which would be 3, 1, 0, 2. The equal keys
    // keep the order 0, 1, 3, and only the smaller key moves to the end.
    QCOMPARE(descending, (std::vector<int>{0, 1, 3, 2}));
    // The same keys held as plain numbers take the same order.
    const std::vector<double> numbers{2.0, 2.0, 1.0, 2.0};
    QCOMPARE(RowOrder::order(numbers, Qt::AscendingOrder), ascending);
    QCOMPARE(RowOrder::order(numbers, Qt::DescendingOrder), descending);
}

void TestRowOrder::mixedKeysKeepEveryRowOnce()
{
    // Random mixes of numbers, number-like texts, empty keys and texts: every row comes out
    // exactly once, and in an order consistent with the comparison.
    const QStringList pieces{"", "1a", "10", "2", "9", "-1", "1e3", "C-10", "C-2", "nan", "inf",
                             "abc", "Abc", "0.0", "-0", "1e400", " 5", "5 ", "\u00e9"};
    // The fixed seed gives the same lists in every run, so a failure can be repeated.
    QRandomGenerator random(25);
    for (int round = 0; round < 300; ++round) {
        QList<QVariant> values;
        // The upper bound is excluded: sizes run from 0 to 59, so empty lists and single rows can
        // occur too.
        const int size = random.bounded(0, 60);
        // About one value in four is a number from -1000 up to but not including 1000; the others
        // are drawn from the pieces, so equal keys are frequent.
        for (int i = 0; i < size; ++i) {
            if (random.bounded(4) == 0)
                values << QVariant(random.bounded(2000.0) - 1000.0);
            else
                values << QVariant(pieces.at(random.bounded(int(pieces.size()))));
        }
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const std::vector<int> positions = RowOrder::order(values, order);
            // Sorted, the positions must be 0 to size - 1 without a gap. A lost row or one that
            // came out twice breaks this: 2, 0, 1 passes, 2, 0, 0 does not.
            std::vector<int> sorted = positions;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(values.size());
            std::iota(all.begin(), all.end(), 0);
            QCOMPARE(sorted, all);
            // Starting at 1 leaves nothing to compare in a list of no or one row, and keeps i - 1
            // from going below zero.
            for (std::size_t i = 1; i < positions.size(); ++i) {
                const RowOrder::Key before = RowOrder::keyOf(values.at(positions[i - 1]));
                const RowOrder::Key after = RowOrder::keyOf(values.at(positions[i]));
                // A pair fails only when the later key strictly belongs before the earlier one, so
                // equal neighbours pass in both directions.
                QVERIFY(!(order == Qt::AscendingOrder ? RowOrder::lessThan(after, before)
                                                      : RowOrder::lessThan(before, after)));
            }
        }
    }
}

void TestRowOrder::keysReadAsDefined_data()
{
    QTest::addColumn<QVariant>("value");
    // No row says whether its text is a number, since definedKey() decides that. The list keeps
    // close to the border between the two: signs in odd places, spaces, unfinished exponents,
    // foreign digits, long digit runs and a value too large for a double.
    const QStringList texts{"", "0", "7", "007", "123456789012345", "1234567890123456", "99999999999999999999",
                            "-5", "+5", "5-", "1-2", "2024-03-05", "1e3", "1E-3", "1e+3", "e5", "1.5", ".5", "5.",
                            "C-10", "ORD-100", "abc", "nan", "NaN", "inf", "-inf", "infinity", " 5", "5 ", "\t5",
                            "1 2", "12,5", "1,234", "0x10", "--5", "+-5", "1e", "\u0665", "\u22125", "\u00e9",
                            "1e400", "-0", "555-1234", "Smith, Alice"};
    for (const QString &text : texts)
        QTest::newRow(qPrintable(QStringLiteral("text \"%1\"").arg(text))) << QVariant(text);
    // Infinity and NaN are doubles here, yet they are not finite, so they are expected as text
    // keys.
    const double numbers[] = {0.0, -0.0, 1.0, -2.5, 0.1, 1e-310, 1e300, 123456.7891, 2.0 / 3.0,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double number : numbers)
        QTest::newRow(qPrintable(QStringLiteral("number %1").arg(number, 0, 'g', 17))) << QVariant(number);
    QTest::newRow("unsigned count") << QVariant(9u);
    QTest::newRow("float rate") << QVariant(0.1f);
    // An empty variant has an empty text, so it is expected as the empty text key.
    QTest::newRow("no value") << QVariant();
}

// The keys are read without converting every text to a number: they must be what the
// conversion gives.
void TestRowOrder::keysReadAsDefined()
{
    QFETCH(QVariant, value);
    const RowOrder::Key expected = definedKey(value);
    const RowOrder::Key key = RowOrder::keyOf(value);
    QCOMPARE(key.numeric, expected.numeric);
    if (expected.numeric)
        QCOMPARE(key.number, expected.number);
    else
        QCOMPARE(key.text, expected.text);
    if (value.typeId() == QMetaType::QString) {
        // The overload for plain texts has to give the same key as the variant that holds the
        // text, including the 0 that a text key has as its number.
        const RowOrder::Key text = RowOrder::keyOf(value.toString());
        QCOMPARE(text.numeric, expected.numeric);
        QCOMPARE(text.number, expected.number);
        QCOMPARE(text.text, expected.text);
    }
    if (value.typeId() == QMetaType::Double) {
        // The overload for plain doubles must also turn infinity and NaN into text keys with the
        // same texts.
        const RowOrder::Key number = RowOrder::keyOf(value.toDouble());
        QCOMPARE(number.numeric, expected.numeric);
        QCOMPARE(number.text, expected.text);
    }
}

KELVOR_TEST(TestRowOrder)

} // namespace RowOrderTests
#include "tst_roworder.moc"
