#include "foundation/roworder.h"

#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

/** The keys in the order their rows take. */
QStringList ordered(const QList<QVariant> &p_keys, Qt::SortOrder p_order)
{
    QStringList texts;
    for (int position : RowOrder::order(p_keys, p_order))
        texts << p_keys.at(position).toString();
    return texts;
}

QList<QVariant> keys(const QStringList &p_texts)
{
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
};

void TestRowOrder::keyTable_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("ascending");
    QTest::newRow("9 and 10 by value") << QStringList{"10", "9"} << QStringList{"9", "10"};
    QTest::newRow("C-10 and C-2 as texts") << QStringList{"C-2", "C-10"} << QStringList{"C-10", "C-2"};
    QTest::newRow("1e3 reads as 1000") << QStringList{"1e3", "999"} << QStringList{"999", "1e3"};
    QTest::newRow("negative and decimal numbers") << QStringList{"0.5", "-3", "-0.25"} << QStringList{"-3", "-0.25", "0.5"};
    QTest::newRow("dates in time order") << QStringList{"2024-03-05", "2023-12-31", "2024-02-29"}
                                         << QStringList{"2023-12-31", "2024-02-29", "2024-03-05"};
    QTest::newRow("upper case before lower case") << QStringList{"apple", "Zebra"} << QStringList{"Zebra", "apple"};
    QTest::newRow("accented letters after z") << QStringList{"\u00e9t\u00e9", "zoo"} << QStringList{"zoo", "\u00e9t\u00e9"};
    QTest::newRow("a proper prefix first") << QStringList{"Smithers", "Smith"} << QStringList{"Smith", "Smithers"};
    QTest::newRow("the empty key first among texts") << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
    QTest::newRow("numbers before texts: 10 before 9a") << QStringList{"9a", "10"} << QStringList{"10", "9a"};
    QTest::newRow("numbers before texts, the empty key too") << QStringList{"", "5"} << QStringList{"5", ""};
    QTest::newRow("2, 10 and 1a: no cycle") << QStringList{"1a", "10", "2"} << QStringList{"2", "10", "1a"};
    QTest::newRow("decimal comma is a text") << QStringList{"12,5", "3"} << QStringList{"3", "12,5"};
    QTest::newRow("nan and inf are texts") << QStringList{"nan", "inf", "7"} << QStringList{"7", "inf", "nan"};
}

void TestRowOrder::keyTable()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, ascending);
    QCOMPARE(ordered(::keys(keys), Qt::AscendingOrder), ascending);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(ordered(::keys(keys), Qt::DescendingOrder), descending);
}

void TestRowOrder::numberKeysOfEveryKind()
{
    // Amounts are doubles, counts unsigned, rates floats: all read as their value.
    const QList<QVariant> values{QVariant(25.0), QVariant(9u), QVariant(7.5f), QVariant(QStringLiteral("10"))};
    QCOMPARE(ordered(values, Qt::AscendingOrder), (QStringList{"7.5", "9", "10", "25"}));
}

void TestRowOrder::equalKeysKeepTheirOrder()
{
    const QList<QVariant> values{QVariant(2.0), QVariant(QStringLiteral("2")), QVariant(1.0),
                                 QVariant(QStringLiteral("2.0"))};
    const std::vector<int> ascending = RowOrder::order(values, Qt::AscendingOrder);
    QCOMPARE(ascending, (std::vector<int>{2, 0, 1, 3}));
    const std::vector<int> descending = RowOrder::order(values, Qt::DescendingOrder);
    QCOMPARE(descending, (std::vector<int>{0, 1, 3, 2}));
}

void TestRowOrder::mixedKeysKeepEveryRowOnce()
{
    // Random mixes of numbers, number-like texts, empty keys and texts: every row comes out
    // exactly once, and in an order consistent with the comparison.
    const QStringList pieces{"", "1a", "10", "2", "9", "-1", "1e3", "C-10", "C-2", "nan", "inf",
                             "abc", "Abc", "0.0", "-0", "1e400", " 5", "5 ", "\u00e9"};
    QRandomGenerator random(25);
    for (int round = 0; round < 300; ++round) {
        QList<QVariant> values;
        const int size = random.bounded(0, 60);
        for (int i = 0; i < size; ++i) {
            if (random.bounded(4) == 0)
                values << QVariant(random.bounded(2000.0) - 1000.0);
            else
                values << QVariant(pieces.at(random.bounded(int(pieces.size()))));
        }
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const std::vector<int> positions = RowOrder::order(values, order);
            std::vector<int> sorted = positions;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(values.size());
            std::iota(all.begin(), all.end(), 0);
            QCOMPARE(sorted, all);
            for (std::size_t i = 1; i < positions.size(); ++i) {
                const RowOrder::Key before = RowOrder::keyOf(values.at(positions[i - 1]));
                const RowOrder::Key after = RowOrder::keyOf(values.at(positions[i]));
                QVERIFY(!(order == Qt::AscendingOrder ? RowOrder::lessThan(after, before)
                                                      : RowOrder::lessThan(before, after)));
            }
        }
    }
}

KELVOR_TEST(TestRowOrder)
#include "tst_roworder.moc"
