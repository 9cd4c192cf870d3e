/*
 * Checks the fixed-point arithmetic of Amount, which holds a value as a 64-bit count of
 * ten-thousandths (1.5 is 15000), and of Quantity where the two share behaviour. Most tests come
 * in pairs: the slot ending in "_data" builds a table, and QtTest then runs the slot of the plain
 * name once per row, with QFETCH reading the columns by name. Expected values are mostly raw
 * counts, so a rounding slip of one ten-thousandth shows. The tests share process-wide state,
 * namely the logging rules, the message handler and the locale, and one that changes it must put
 * it back for those that follow.
 */
#include "campaign/amount.h"
#include "campaign/storedrange.h"
#include "campaign/quantity.h"
#include "support/localeguard.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QTest>

#include <limits>

namespace AmountTests {

using KELVOR::Amount;
using KELVOR::Quantity;

namespace {

// Gives the exact bytes an amount is written as. The stream version is pinned because the expected
// bytes in `stream_data` are fixed; readers in this class set the same version.
QByteArray streamed(const Amount &amount)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    stream << amount;
    return bytes;
}

} // namespace

class TestAmount : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the other slots. The two logging tests replace this rule for a
    // while and set it again at their end.
    void initTestCase()
    {
        // Every text parse writes a debug line; keep the test output to the results.
        QLoggingCategory::setFilterRules(QStringLiteral("kelvor.amount.debug=false"));
    }

    // The constructors under test run while the table is built, so a row already carries the
    // finished count and `counts` only compares two integers.
    void counts_data()
    {
        QTest::addColumn<qint64>("actual");
        QTest::addColumn<qint64>("expected");

        QTest::newRow("default is zero") << Amount().count() << qint64(0);
        // 300000 times 10000 is 3000000000, more than a 32-bit int holds, so the row fails if the
        // scaling is done in int before widening.
        QTest::newRow("int is exact") << Amount(300000).count() << qint64(3000000000);
        QTest::newRow("negative int is exact") << Amount(-7).count() << qint64(-70000);
        // 4000000000 fits an unsigned int but not a signed one; passing through int would turn it
        // negative.
        QTest::newRow("unsigned beyond int range is exact")
            << Amount(4000000000u).count() << qint64(40000000000000);
        // 0.00005 is half a count. This row and the next fix the rule for ties as away from zero:
        // 0.5 becomes 1 and -0.5 becomes -1.
        QTest::newRow("double half count rounds up") << Amount(0.00005).count() << qint64(1);
        QTest::newRow("negative double half count rounds down") << Amount(-0.00005).count() << qint64(-1);
        QTest::newRow("double below half count gives zero") << Amount(0.00004).count() << qint64(0);
        QTest::newRow("double keeps four decimals") << Amount(1.2345).count() << qint64(12345);
        QTest::newRow("float widens then rounds") << Amount(1.5f).count() << qint64(15000);
        // Both types use the same scale, so the conversion carries 12345 over without scaling it
        // again.
        QTest::newRow("quantity keeps its count")
            << Amount(Quantity::fromCount(12345)).count() << qint64(12345);
        QTest::newRow("copy keeps the count") << Amount(Amount(2.5)).count() << qint64(25000);
        // Converting an infinite double to an integer is undefined in C++, so the constructor has
        // to catch it first; the result agreed on is zero.
        QTest::newRow("infinity gives zero")
            << Amount(std::numeric_limits<double>::infinity()).count() << qint64(0);
    }

    void counts()
    {
        QFETCH(qint64, actual);
        QFETCH(qint64, expected);
        QCOMPARE(actual, expected);
    }

    // As in `counts_data`, the operators run while the rows are built. Products and quotients
    // differ on purpose in the expectations: a product drops what lies below one count, a quotient
    // rounds it to the nearest.
    void arithmetic_data()
    {
        QTest::addColumn<qint64>("actual");
        QTest::addColumn<qint64>("expected");

        const Amount a(1.2345);
        // Doubles would give 0.30000000000000004 here. Each operand is rounded to its count first,
        // so the sum is 1000 + 2000 = 3000 exactly.
        QTest::newRow("sum is exact") << (Amount(0.1) + Amount(0.2)).count() << qint64(3000);
        QTest::newRow("difference is exact") << (Amount(0.3) - Amount(0.1)).count() << qint64(2000);
        // 12345 times 15000 is 185175000, and dividing by the scale of 10000 leaves 18517.5.
        // Rounding would give 18518, so the row tells truncation from rounding.
        QTest::newRow("product truncates") << (a * Amount(1.5)).count() << qint64(18517);
        QTest::newRow("negative product truncates toward zero")
            << (Amount(-1.2345) * Amount(1.5)).count() << qint64(-18517);
        QTest::newRow("product of two negatives is positive")
            << (Amount(-1.2345) * Amount(-1.5)).count() << qint64(18517);
        // One count times one count is 1/10000 of a count, which truncates to nothing.
        QTest::newRow("product below one count vanishes")
            << (Amount(0.0001) * Amount(0.0001)).count() << qint64(0);
        // 20000 times 10000 divided by 30000 is 6666.67, rounded to 6667; truncation would give
        // 6666.
        QTest::newRow("quotient rounds half away") << (Amount(2) / Amount(3)).count() << qint64(6667);
        QTest::newRow("negative quotient rounds away from zero")
            << (Amount(-2) / Amount(3)).count() << qint64(-6667);
        QTest::newRow("quotient rounds down below half") << (Amount(10) / Amount(3)).count() << qint64(33333);
        // The result, 500000 units, is 5000000000 counts and needs more than 32 bits.
        QTest::newRow("quotient keeps the full range")
            << (Amount(1000000) / Amount(2)).count() << qint64(5000000000);
        // A zero divisor gives zero rather than a trap, so a caller cannot tell it from a true
        // zero quotient by the count.
        QTest::newRow("division by zero gives zero") << (Amount(5) / Amount()).count() << qint64(0);
        QTest::newRow("int on the right converts") << (a * 2).count() << qint64(24690);
        QTest::newRow("double on the right converts") << (a + 1.5).count() << qint64(27345);
        QTest::newRow("quotient by int on the right") << (Amount(1) / 3).count() << qint64(3333);
        // With the plain number on the left the order of operands must survive the conversion:
        // 20000 - 12345 is 7655, while swapped operands would give -7655.
        QTest::newRow("int on the left") << (2 - a).count() << qint64(7655);
        QTest::newRow("unsigned on the left") << (2u + a).count() << qint64(32345);
        // The product rule holds for a float operand as well: the float becomes 15000 counts
        // first, and 18517.5 is cut to 18517.
        QTest::newRow("float on the left truncates its product") << (1.5f * a).count() << qint64(18517);
        QTest::newRow("double on the left rounds its quotient") << (10.0 / Amount(3)).count() << qint64(33333);
        QTest::newRow("int on the left divides") << (2 / Amount(3)).count() << qint64(6667);
        QTest::newRow("quantity times amount stays amount")
            << (Amount(2) * Quantity(1.5)).count() << qint64(30000);
        // Rounds to whole units with ties away from zero, so 2.5 gives 3 and, in the next row,
        // -2.5 gives -3. The rows with 2.4999 lie one count short of the tie.
        QTest::newRow("roundToInt half up") << qint64(Amount(2.5).roundToInt()) << qint64(3);
        QTest::newRow("roundToInt half away from zero") << qint64(Amount(-2.5).roundToInt()) << qint64(-3);
        QTest::newRow("roundToInt below half") << qint64(Amount(2.4999).roundToInt()) << qint64(2);
        QTest::newRow("roundToInt negative below half") << qint64(Amount(-2.4999).roundToInt()) << qint64(-2);
        // A cent is 100 counts. 3.585 is 35850 counts, exactly halfway between 35800 and 35900,
        // and goes away from zero; 35849 two rows down goes to 35800.
        QTest::newRow("rounded to cents, half away") << Amount(3.585).roundedTo(2).count() << qint64(35900);
        QTest::newRow("rounded to cents, negative half away") << Amount(-3.585).roundedTo(2).count() << qint64(-35900);
        QTest::newRow("rounded to cents, below half") << Amount(3.5849).roundedTo(2).count() << qint64(35800);
        QTest::newRow("rounded to whole units") << Amount(357.5).roundedTo(0).count() << qint64(3580000);
        // Four decimals are the full resolution of a count, so there is nothing to round.
        QTest::newRow("four decimals stay") << Amount(3.5849).roundedTo(4).count() << qint64(35849);
        // A sum beyond the count is held at its limit, never wrapped to the other sign.
        const qint64 most = std::numeric_limits<qint64>::max();
        const qint64 least = std::numeric_limits<qint64>::min();
        // Overflow of signed integers is undefined in C++, so the addition must find out that it
        // would overflow before or without performing it in 64 bits.
        QTest::newRow("sum beyond the largest count is held at it")
            << (Amount::fromCount(783610) + Amount::fromCount(most)).count() << most;
        QTest::newRow("sum below the least count is held at it")
            << (Amount::fromCount(-1) + Amount::fromCount(least)).count() << least;
        QTest::newRow("difference beyond the largest count is held at it")
            << (Amount::fromCount(most) - Amount::fromCount(-5)).count() << most;
        // -5 minus the largest count lies four below the least count, so only a subtraction that
        // checks its lower bound gives this result.
        QTest::newRow("difference below the least count is held at it")
            << (Amount::fromCount(-5) - Amount::fromCount(most)).count() << least;
        QTest::newRow("a sum of counts is held too") << KELVOR::StoredRange::sum(most, most) << most;
        // The largest and the least count differ by one in magnitude. Their sum is -1, which shows
        // that extreme operands alone do not trigger the limit.
        QTest::newRow("a sum within the count is exact") << KELVOR::StoredRange::sum(most, least) << qint64(-1);
    }

    void arithmetic()
    {
        QFETCH(qint64, actual);
        QFETCH(qint64, expected);
        QCOMPARE(actual, expected);
    }

    // The operands are given as counts, since a double has 53 bits of precision and could not
    // carry the largest values exactly.
    void productsOfLargeCounts_data()
    {
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("right");
        QTest::addColumn<qint64>("expected");

        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        // 10^11 units times 10: the counts' product needs 67 bits, the result 54.
        QTest::newRow("product beyond 64 bits before the division is exact")
            << qint64(1000000000000000) << qint64(100000) << qint64(10000000000000000);
        QTest::newRow("negative left operand") << qint64(-1000000000000000) << qint64(100000)
                                               << qint64(-10000000000000000);
        QTest::newRow("negative right operand") << qint64(1000000000000000) << qint64(-100000)
                                                << qint64(-10000000000000000);
        QTest::newRow("two negatives") << qint64(-1000000000000000) << qint64(-100000)
                                       << qint64(10000000000000000);
        // The counts multiply to 12344999999999987655, beyond the signed 64-bit range. Divided by
        // 10000 this is 1234499999999998.7655, and the fraction is dropped.
        QTest::newRow("wide product truncates toward zero")
            << qint64(999999999999999) << qint64(12345) << qint64(1234499999999998);
        QTest::newRow("negative wide product truncates toward zero")
            << qint64(-999999999999999) << qint64(12345) << qint64(-1234499999999998);
        // 10000 counts are the factor one. The result fits, but the product before the division
        // does not, so the limit must be applied to the final result and not to the intermediate
        // one.
        QTest::newRow("largest count times one") << max << qint64(10000) << max;
        QTest::newRow("smallest count times one") << min << qint64(10000) << min;
        QTest::newRow("beyond the largest count saturates") << max << qint64(20000) << max;
        QTest::newRow("beyond the smallest count saturates") << max << qint64(-20000) << min;
        // The least count has no positive counterpart in 64 bits: its negation is one above the
        // largest count and is held there.
        QTest::newRow("smallest count negated saturates") << min << qint64(-10000) << max;
        QTest::newRow("two large negatives saturate upward") << min << min << max;
    }

    // Each row is run through Amount, through Quantity and through the compound operator, so the
    // three must agree on width, truncation and limits.
    void productsOfLargeCounts()
    {
        QFETCH(qint64, left);
        QFETCH(qint64, right);
        QFETCH(qint64, expected);
        QCOMPARE((Amount::fromCount(left) * Amount::fromCount(right)).count(), expected);
        QCOMPARE((Quantity::fromCount(left) * Quantity::fromCount(right)).count(), expected);
        Amount product = Amount::fromCount(left);
        product *= Amount::fromCount(right);
        QCOMPARE(product.count(), expected);
    }

    // Follows one amount through all four compound operators: 100000 - 25000 = 75000, then 85000,
    // 170000 and 42500 counts. `returned` is a copy and shows the value at the time of the first
    // step.
    void compoundOperatorsChangeTheLeftOperand()
    {
        Amount a(10);
        const Amount returned = (a -= Amount(2.5));
        QCOMPARE(a.count(), qint64(75000));
        QCOMPARE(returned.count(), qint64(75000));

        QCOMPARE((a += 1).count(), qint64(85000));
        QCOMPARE((a *= 2).count(), qint64(170000));
        QCOMPARE((a /= 4).count(), qint64(42500));
        QCOMPARE(a.count(), qint64(42500));

        // They return the left operand itself, so a chain keeps changing it.
        (a += 1) -= Amount(0.5);
        // 42500 + 10000 - 5000 is 47500. Had `+=` returned a copy, the subtraction would have been
        // lost and the count would be 52500.
        QCOMPARE(a.count(), qint64(47500));
        Amount b;
        (b = a) *= 2;
        // Assignment must also return its left operand: `b` is doubled to 95000, while `a`, only
        // read, keeps its count.
        QCOMPARE(b.count(), qint64(95000));
        QCOMPARE(a.count(), qint64(47500));
    }

    // Methods are named by their normalized signatures, the form `indexOfMethod` looks up. Each
    // expected value must have the method's return type, as the comparison is between two
    // variants.
    void scriptsCallTheInvokableConversions_data()
    {
        QTest::addColumn<QMetaType>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QVariant>("expected");

        const QMetaType amount = QMetaType::fromType<Amount>();
        const QVariant price = QVariant::fromValue(Amount(1234.5678));
        QTest::newRow("Amount::toString") << amount << price << QByteArray("toString()")
                                          << QVariant(QStringLiteral("1234.57"));
        QTest::newRow("Amount::toDouble") << amount << price << QByteArray("toDouble()")
                                          << QVariant(1234.5678);
        QTest::newRow("Amount::toFloat") << amount << price << QByteArray("toFloat()")
                                         << QVariant(1234.5678f);
        QTest::newRow("Amount::roundToInt") << amount << price << QByteArray("roundToInt()")
                                            << QVariant(1235);
        QTest::newRow("Amount::count") << amount << price << QByteArray("count()")
                                       << QVariant(qint64(12345678));

        const QMetaType quantity = QMetaType::fromType<Quantity>();
        const QVariant weight = QVariant::fromValue(Quantity(2.5));
        // A quantity is written with four decimals, an amount with two.
        QTest::newRow("Quantity::toString") << quantity << weight << QByteArray("toString()")
                                            << QVariant(QStringLiteral("2.5000"));
        QTest::newRow("Quantity::toDouble") << quantity << weight << QByteArray("toDouble()")
                                            << QVariant(2.5);
        QTest::newRow("Quantity::toFloat") << quantity << weight << QByteArray("toFloat()")
                                           << QVariant(2.5f);
        QTest::newRow("Quantity::roundToInt") << quantity << weight << QByteArray("roundToInt()")
                                              << QVariant(3);
        QTest::newRow("Quantity::count") << quantity << weight << QByteArray("count()")
                                         << QVariant(qint64(25000));
    }

    // Goes from the type to its meta-object, from there to the method by signature, and then calls
    // it on the value held in the variant. Renaming a method or removing its invokable mark breaks
    // the lookup.
    void scriptsCallTheInvokableConversions()
    {
        QFETCH(QMetaType, type);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, method);
        QFETCH(QVariant, expected);

        // A script engine reaches a gadget value through its type's meta-object.
        const QMetaObject *meta = type.metaObject();
        QVERIFY(meta);
        QCOMPARE(QByteArray(meta->className()), QByteArray(type.name()));
        // The index is -1 when no method has that signature, and it has to be checked before
        // `method` is called with it.
        const int index = meta->indexOfMethod(method.constData());
        QVERIFY(index >= 0);
        const QMetaMethod invokable = meta->method(index);
        QCOMPARE(invokable.methodType(), QMetaMethod::Method);

        // A variant made from the return type alone holds a default-constructed value of it, whose
        // memory receives the returned value.
        QVariant result(invokable.returnMetaType(), nullptr);
        // The call needs a writable pointer to the gadget, which `data()` gives. The type name in
        // the return argument must match the method's own, or the call is refused.
        QVERIFY(invokable.invokeOnGadget(value.data(),
                                         QGenericReturnArgument(invokable.typeName(), result.data())));
        QCOMPARE(result, expected);
    }

    // The two values are one count either side of zero, so a comparison that rounded to cents
    // would take them for equal. The later checks cover equal operands and plain numbers on either
    // side.
    void comparisons()
    {
        const Amount small(-0.0001);
        const Amount large(0.0001);
        QVERIFY(small < large);
        QVERIFY(small <= large);
        QVERIFY(large > small);
        QVERIFY(large >= small);
        QVERIFY(small != large);
        QVERIFY(!(small == large));
        QVERIFY(large <= Amount(0.0001));
        QVERIFY(large >= Amount(0.0001));
        QVERIFY(Amount(2) == 2);
        QVERIFY(2 == Amount(2));
        QVERIFY(Amount(0.5) == 0.5);
    }

    // Zero is the answer for "abc", for a misplaced comma and for an empty text alike, so the
    // count alone does not tell a failed parse from a zero amount.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");

        QTest::newRow("plain decimal") << QStringLiteral("1234.56") << qint64(12345600);
        // Three digits follow this comma, so it separates groups and is dropped. In "12,5" one
        // digit follows, which makes it the decimal mark and the value 12.5.
        QTest::newRow("comma grouping dropped") << QStringLiteral("1,234.56") << qint64(12345600);
        QTest::newRow("space grouping and padding dropped") << QStringLiteral(" 1 234.56 ") << qint64(12345600);
        QTest::newRow("comma where no group ends is the decimal mark") << QStringLiteral("12,5") << qint64(125000);
        QTest::newRow("comma twice, once as the decimal mark, is refused") << QStringLiteral("1,23,4") << qint64(0);
        QTest::newRow("negative") << QStringLiteral("-0.5") << qint64(-5000);
        QTest::newRow("fifth decimal rounds half away") << QStringLiteral("0.00005") << qint64(1);
        QTest::newRow("not a number gives zero") << QStringLiteral("abc") << qint64(0);
        QTest::newRow("empty gives zero") << QString() << qint64(0);
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(Amount(text).count(), expected);
    }

    // The category is switched on for one parse. The pattern also ties down the comma becoming a
    // point: "1,5" is read as 1.5 and stored as 15000.
    void parseLogsInItsOwnCategory()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("kelvor.amount.debug=true"));
        // The expectation has to be set before the amount is made; QtTest fails the test if no
        // matching message arrives.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^Amount::Amount\\(const QString & p_string\\) "
                                                               ": QObject\\(\\) p_string: .*1,5.*"
                                                               "str = .*1\\.5.*m_totalAmount = 15000$")));
        const Amount parsed(QStringLiteral("1,5"));
        QLoggingCategory::setFilterRules(QStringLiteral("kelvor.amount.debug=false"));
        QCOMPARE(parsed.count(), qint64(15000));
    }

    void parseLogsNothingUnlessAsked()
    {
        // No rule of the test's own: the category's default decides, and it keeps debug off.
        QLoggingCategory::setFilterRules(QString());
        // The handler below is passed as a plain function pointer, so its lambda may capture
        // nothing; a static list is reachable without a capture. It outlives the call and is
        // therefore emptied first.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &p_context, const QString &p_message) {
                // Other categories are left out of the list, so a message from elsewhere cannot
                // fail the test.
                if (qstrcmp(p_context.category, "kelvor.amount") == 0)
                    logged << p_message;
            });
        const Amount parsed(QStringLiteral("1,5"));
        // The handler and the rule are put back before the first check, because a failing check
        // returns from the function at once and would leave them in place for later tests.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QStringLiteral("kelvor.amount.debug=false"));
        QCOMPARE(parsed.count(), qint64(15000));
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

    void conversions()
    {
        QCOMPARE(Amount(1.25).toDouble(), 1.25);
        QCOMPARE(Amount(-1.25).toFloat(), -1.25f);
        QCOMPARE(Amount::fromCount(-1).toDouble(), -0.0001);
    }

    // Gives each count its text in two locales. Rounding to cents takes place on the count, with
    // ties away from zero, and only the grouping differs between the two columns.
    void text_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("english");

        QTest::newRow("two decimals with grouping") << qint64(12345000) << "1234.50" << "1,234.50";
        QTest::newRow("whole amount gains decimals") << qint64(70000) << "7.00" << "7.00";
        // 1.005 and 2.675 lie below their doubles' ties; the count rounds them alike.
        QTest::newRow("half a cent rounds up") << qint64(10050) << "1.01" << "1.01";
        QTest::newRow("another half cent rounds up") << qint64(26750) << "2.68" << "2.68";
        QTest::newRow("negative half cent rounds away from zero") << qint64(-1250) << "-0.13" << "-0.13";
        QTest::newRow("below half a cent rounds down") << qint64(49) << "0.00" << "0.00";
        // -49 counts round to zero cents. The sign must follow the rounded value, or the text
        // would be "-0.00".
        QTest::newRow("tiny negative shows no sign") << qint64(-49) << "0.00" << "0.00";
        // -1234567.895 is a tie at the third decimal and goes to -1234567.90; the last zero is
        // kept.
        QTest::newRow("large negative") << qint64(-12345678950) << "-1234567.90" << "-1,234,567.90";
    }

    // The text is made anew under each locale from the same amount. The inner block ends the first
    // guard's life before the second is created.
    void text()
    {
        QFETCH(qint64, count);
        QFETCH(QString, c);
        QFETCH(QString, english);

        const Amount amount = Amount::fromCount(count);
        {
            const KelvorTest::LocaleGuard locale(QLocale::c());
            QCOMPARE(amount.toString(), c);
        }
        const KelvorTest::LocaleGuard locale(KelvorTest::LocaleGuard::english());
        QCOMPARE(amount.toString(), english);
    }

    void stream_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QByteArray>("bytes");

        // Eight bytes hold the count, big-endian: 3a98 is 15000. The four ff bytes are how
        // QDataStream writes a null QString.
        QTest::newRow("count then null string")
            << qint64(15000) << QByteArray::fromHex("0000000000003a98" "ffffffff");
        QTest::newRow("negative count")
            << qint64(-1) << QByteArray::fromHex("ffffffffffffffff" "ffffffff");
        QTest::newRow("zero") << qint64(0) << QByteArray::fromHex("0000000000000000" "ffffffff");
        // The largest stored count is 10000000000000000, or 10^12 units, well inside what 64 bits
        // hold. The range accepted from a stream is thus narrower than the range of the
        // arithmetic.
        QTest::newRow("the largest stored") << KELVOR::StoredRange::MaxCount << QByteArray::fromHex("002386f26fc10000" "ffffffff");
        QTest::newRow("the least stored") << -KELVOR::StoredRange::MaxCount << QByteArray::fromHex("ffdc790d903f0000" "ffffffff");
    }

    // A record of an amount no program stores is corrupt data: the amount stays as it was.
    void streamRefusesAnAmountBeyondTheStoredRange_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // This row and the next differ by a single count from the limits that `stream_data`
        // accepts, so both ends of the range are fixed exactly.
        QTest::newRow("one above the largest stored") << QByteArray::fromHex("002386f26fc10001" "ffffffff");
        QTest::newRow("one below the least stored") << QByteArray::fromHex("ffdc790d903effff" "ffffffff");
        QTest::newRow("the largest count") << QByteArray::fromHex("7fffffffffffffff" "ffffffff");
        QTest::newRow("the least count") << QByteArray::fromHex("8000000000000000" "ffffffff");
    }
    void streamRefusesAnAmountBeyondTheStoredRange()
    {
        QFETCH(QByteArray, bytes);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        // Starts from a value that none of the rows holds, so a reader that stored the refused
        // count, or reset the amount to zero, would be noticed.
        Amount read(99);
        in >> read;
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QCOMPARE(read, Amount(99));
    }

    // Checks both directions against the same bytes: writing must give them, and reading them must
    // give the count back.
    void stream()
    {
        QFETCH(qint64, count);
        QFETCH(QByteArray, bytes);

        // Compared as hex text so that a failure prints readable digits.
        QCOMPARE(streamed(Amount::fromCount(count)).toHex(), bytes.toHex());

        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        Amount read(99);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        // The string after the count must be consumed too; reading only the eight bytes of the
        // count would leave four behind.
        QVERIFY(in.atEnd());
        QCOMPARE(read.count(), count);
    }

    // Reads two records in a row. Were the string's two bytes of text not skipped, the second
    // amount would start two bytes early and its count would not be 1.
    void streamSkipsAStringThatIsNotNull()
    {
        // count 2.5, then the string "A" (length 2 bytes, UTF-16), then a second record
        const QByteArray bytes = QByteArray::fromHex("00000000000061a8" "00000002" "0041"
                                                     "0000000000000001" "ffffffff");
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        Amount first;
        Amount second;
        in >> first >> second;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(first.count(), qint64(25000));
        QCOMPARE(second.count(), qint64(1));
    }
};

KELVOR_TEST(TestAmount)

} // namespace AmountTests
#include "tst_amount.moc"
