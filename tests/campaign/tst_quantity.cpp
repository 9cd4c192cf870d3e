/*
 * Checks Quantity, a decimal number kept as a signed 64-bit count of ten-thousandths, so that 2.5
 * is 25000. The conversion and arithmetic tables work out the count while the rows are built, and
 * their test functions merely compare two integers, which shows a difference of a single count.
 * The other tests cover operators that change their operand, comparisons, text in two locales and
 * the bytes in a stream.
 */
#include "campaign/quantity.h"
#include "support/localeguard.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QTest>

#include <limits>

namespace QuantityTests {

using KELVOR::Quantity;

class TestQuantity : public QObject
{
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<qint64>("actual");
        QTest::addColumn<qint64>("expected");

        QTest::newRow("default is zero") << Quantity().count() << qint64(0);
        // The count is 300000 * 10000, more than a 32-bit int holds, so the multiplication has to
        // be done in 64 bits.
        QTest::newRow("int is exact") << Quantity(300000).count() << qint64(3000000000);
        QTest::newRow("unsigned beyond int range is exact")
            << Quantity(4000000000u).count() << qint64(40000000000000);
        // 0.00005 is half a count and goes to 1; its negative goes to -1, so halves are rounded
        // away from zero.
        QTest::newRow("double half count rounds up") << Quantity(0.00005).count() << qint64(1);
        QTest::newRow("negative double half count rounds down") << Quantity(-0.00005).count() << qint64(-1);
        // 2.00004 is 20000.4 counts, and the part below half is dropped.
        QTest::newRow("fifth decimal below half dropped") << Quantity(2.00004).count() << qint64(20000);
        QTest::newRow("float widens then rounds") << Quantity(0.75f).count() << qint64(7500);
        QTest::newRow("text") << Quantity(QStringLiteral("2.5")).count() << qint64(25000);
        QTest::newRow("text with a decimal comma reads as amounts do") << Quantity(QStringLiteral("1,5")).count() << qint64(15000);
        QTest::newRow("text that is no number") << Quantity(QStringLiteral("abc")).count() << qint64(0);
        QTest::newRow("empty text") << Quantity(QString()).count() << qint64(0);
        // C++ leaves the conversion of a NaN to an integer undefined, so it has to be caught
        // before the count is made.
        QTest::newRow("not a number gives zero")
            << Quantity(std::numeric_limits<double>::quiet_NaN()).count() << qint64(0);
    }

    void counts()
    {
        QFETCH(qint64, actual);
        QFETCH(qint64, expected);
        QCOMPARE(actual, expected);
    }

    void arithmetic_data()
    {
        QTest::addColumn<qint64>("actual");
        QTest::addColumn<qint64>("expected");

        const Quantity q(1.5);
        // Adds 1000 and 2000 counts. The same sum in doubles is not exactly 0.3.
        QTest::newRow("sum is exact") << (Quantity(0.1) + Quantity(0.2)).count() << qint64(3000);
        QTest::newRow("difference is exact") << (Quantity(0.3) - Quantity(0.1)).count() << qint64(2000);
        QTest::newRow("exact product") << (Quantity(2.5) * q).count() << qint64(37500);
        QTest::newRow("product truncates") << (Quantity(0.3333) * Quantity(3)).count() << qint64(9999);
        // 10001 * 15000 / 10000 is 15001.5 and gives 15001. The negative row gives -15001 and not
        // -15002, so the cut goes toward zero on both sides.
        QTest::newRow("product truncates its fifth decimal")
            << (Quantity(1.0001) * q).count() << qint64(15001);
        QTest::newRow("negative product truncates toward zero")
            << (Quantity(-1.0001) * q).count() << qint64(-15001);
        QTest::newRow("quotient rounds down below half") << (Quantity(1) / Quantity(3)).count() << qint64(3333);
        // Unlike products, quotients are rounded: 6666.67 becomes 6667, and -6667 with the sign
        // turned.
        QTest::newRow("quotient rounds half away") << (Quantity(2) / Quantity(3)).count() << qint64(6667);
        QTest::newRow("negative quotient rounds away from zero")
            << (Quantity(-2) / Quantity(3)).count() << qint64(-6667);
        QTest::newRow("whole quotient") << (Quantity(5) / Quantity(2)).count() << qint64(25000);
        // The result is 1000000, a count of 10000000000, which no longer fits in 32 bits.
        QTest::newRow("quotient keeps the full range")
            << (Quantity(500000) / Quantity(0.5)).count() << qint64(10000000000);
        QTest::newRow("division by zero gives zero") << (Quantity(5) / Quantity()).count() << qint64(0);
        QTest::newRow("int on the right converts") << (q * 2).count() << qint64(30000);
        QTest::newRow("double on the right converts") << (q - 0.25).count() << qint64(12500);
        QTest::newRow("int on the left") << (3 - q).count() << qint64(15000);
        QTest::newRow("unsigned on the left") << (3u + q).count() << qint64(45000);
        // Half of one count is 0.5 and is cut to 0, so the double on the left follows the rule for
        // products and not the one for conversion.
        QTest::newRow("double on the left truncates its product")
            << (0.5 * Quantity(0.0001)).count() << qint64(0);
        QTest::newRow("float on the left") << (0.5f * q).count() << qint64(7500);
        QTest::newRow("int on the left divides") << (1 / Quantity(3)).count() << qint64(3333);
        QTest::newRow("int on the left keeps the exact count")
            << (300000 + Quantity()).count() << qint64(3000000000);
        QTest::newRow("roundToInt half up") << qint64(Quantity(2.5).roundToInt()) << qint64(3);
        QTest::newRow("roundToInt negative half away") << qint64(Quantity(-0.5).roundToInt()) << qint64(-1);
        QTest::newRow("roundToInt below half") << qint64(Quantity(2.4999).roundToInt()) << qint64(2);
    }

    void arithmetic()
    {
        QFETCH(qint64, actual);
        QFETCH(qint64, expected);
        QCOMPARE(actual, expected);
    }

    void compoundOperatorsChangeTheLeftOperand()
    {
        // In counts: 100000 - 25000 = 75000, then 85000, 170000 and, divided by 4, 42500.
        Quantity q(10);
        const Quantity returned = (q -= 2.5);
        QCOMPARE(q.count(), qint64(75000));
        QCOMPARE(returned.count(), qint64(75000));
        QCOMPARE((q += 1).count(), qint64(85000));
        QCOMPARE((q *= 2).count(), qint64(170000));
        QCOMPARE((q /= 4).count(), qint64(42500));
        QCOMPARE(q.count(), qint64(42500));

        Quantity assigned;
        QCOMPARE((assigned = q).count(), qint64(42500));

        // They return the left operand itself, so a chain keeps changing it.
        (q += 1) -= 0.5;
        // 42500 + 10000 - 5000. Had += returned a copy, the subtraction would be lost and q would
        // stay at 52500.
        QCOMPARE(q.count(), qint64(47500));
        (assigned = q) *= 2;
        QCOMPARE(assigned.count(), qint64(95000));
        // Doubling assigned must leave q alone, as the assignment took over its value and not a
        // link to it.
        QCOMPARE(q.count(), qint64(47500));
    }

    void comparisons()
    {
        // The two values lie one count either side of zero, the smallest distance from it that a
        // Quantity can have.
        const Quantity small(-0.0001);
        const Quantity large(0.0001);
        QVERIFY(small < large);
        QVERIFY(small <= large);
        QVERIFY(large > small);
        QVERIFY(large >= small);
        QVERIFY(small != large);
        QVERIFY(!(small == large));
        QVERIFY(large <= Quantity(0.0001));
        QVERIFY(Quantity(2) == 2);
        QVERIFY(2 == Quantity(2));
    }

    void conversions()
    {
        QCOMPARE(Quantity(2.5).toDouble(), 2.5);
        QCOMPARE(Quantity(-0.75).toFloat(), -0.75f);
        QCOMPARE(Quantity::DECIMALS_QTY, 10000);
        QCOMPARE(Quantity::DECIMALS_PREC, 4);
    }

    void text()
    {
        {
            // The inner block ends this guard before the English one is set up, so the two don't
            // overlap. Four decimals are written even when they are zeros.
            const KelvorTest::LocaleGuard locale(QLocale::c());
            QCOMPARE(Quantity(2.5).toString(), QStringLiteral("2.5000"));
            // The whole part is 0 here, so the minus sign can't come from it and must be kept
            // separately.
            QCOMPARE(Quantity::fromCount(-1).toString(), QStringLiteral("-0.0001"));
            QCOMPARE(Quantity(1234.5).toString(), QStringLiteral("1234.5000"));
        }
        const KelvorTest::LocaleGuard locale(KelvorTest::LocaleGuard::english());
        QCOMPARE(Quantity(1234.5).toString(), QStringLiteral("1,234.5000"));
    }

    void stream_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QByteArray>("bytes");

        // 25000 is 61a8 in hexadecimal, written with the highest byte first; the negative row is
        // two's complement.
        QTest::newRow("one count of eight bytes") << qint64(25000) << QByteArray::fromHex("00000000000061a8");
        QTest::newRow("negative") << qint64(-2) << QByteArray::fromHex("fffffffffffffffe");
        QTest::newRow("beyond 32 bits") << qint64(40000000000000) << QByteArray::fromHex("0000246139ca8000");
    }

    void stream()
    {
        QFETCH(qint64, count);
        QFETCH(QByteArray, bytes);

        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        // The version is set alike for writing and reading, so the bytes don't depend on the
        // default of the Qt in use.
        out.setVersion(QDataStream::Qt_4_5);
        out << Quantity::fromCount(count);
        QCOMPARE(written.toHex(), bytes.toHex());

        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        // Starts from a value found in none of the rows, so a read that left it untouched would be
        // noticed.
        Quantity read(99);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        // The value must use up all eight bytes, or whatever follows it in a stream would be read
        // from the wrong place.
        QVERIFY(in.atEnd());
        QCOMPARE(read.count(), count);
    }
};

KELVOR_TEST(TestQuantity)

} // namespace QuantityTests
#include "tst_quantity.moc"
