/*
 * Runs report expressions through ZOVParser and compares the text, the success flag and the last
 * error with expected ones. Each row of values_data goes through values, which first puts a known
 * error into the parser and then calls parseCode. One parser over one sample campaign serves all
 * the rows, so its last error carries over from call to call and has to be set anew each time. The
 * loop tests need no parser object: replaceLoopInCode is static and gives back rewritten text, not
 * a computed value.
 */
#include "reports/reportshop.h"
#include "reports/zovparser.h"
#include "support/testregistry.h"

#include <QTest>

namespace ExpressionsTests {

using namespace KELVOR;

namespace {

// A query that nothing answers. Asking for it leaves this text as the parser's last error, so a
// row that expects it back proves that parseCode left the error alone.
const QString Untouched = QStringLiteral("Untouched.Marker");

} // namespace

class TestExpressions : public QObject
{
    Q_OBJECT

private:
    // Keep the shop declared before the parser: members are destroyed in reverse order, so the
    // parser goes before the campaign whose bare pointer it was given.
    std::unique_ptr<KelvorTest::ReportShop> m_shop;
    std::unique_ptr<ZOVParser> m_parser;

private Q_SLOTS:
    // Qt Test runs this once before the test functions and skips them all when it fails, so they
    // use both pointers unchecked.
    void initTestCase()
    {
        m_shop = std::make_unique<KelvorTest::ReportShop>();
        QVERIFY(m_shop->isComplete());
        m_parser = std::make_unique<ZOVParser>(m_shop->campaign.get(), QString());
    }

    void values_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("lastError");

        // The values streamed into a row must follow the order of the addColumn calls above. The
        // empty error of a good row only fills its column; values does not compare it.
        const auto good = [](const char *p_name, const QString &p_expression, const QString &p_value) {
            QTest::newRow(p_name) << p_expression << p_value << true << QString();
        };
        // A failing expression still gives a text: p_value is what parseCode returns beside the
        // false flag, in most rows the expression itself.
        const auto bad = [](const char *p_name, const QString &p_expression, const QString &p_value,
                            const QString &p_lastError) {
            QTest::newRow(p_name) << p_expression << p_value << false << p_lastError;
        };

        // Operators apply in the order they stand: 1+2 is 3, times 3 is 9, where the usual
        // precedence would give 7.
        good("strictly left to right", QStringLiteral("1+2*3"), QStringLiteral("9"));
        good("no precedence either way", QStringLiteral("2*3+1"), QStringLiteral("7"));
        good("group first", QStringLiteral("2*(1+2)"), QStringLiteral("6"));
        good("nested groups", QStringLiteral("((1+2)*3)"), QStringLiteral("9"));
        // Formatted with Qt's default of six significant digits, this sum would read 1.23457e+06;
        // the next row would lose its last digits if a step in between were rounded so.
        good("every digit of a sum stays", QStringLiteral("1234567+1"), QStringLiteral("1234568"));
        good("no step rounds", QStringLiteral("1234567+1-1"), QStringLiteral("1234567"));
        good("a fraction keeps fifteen digits", QStringLiteral("1/3"), QStringLiteral("0.333333333333333"));
        // The product, 1e20, is beyond the range of a 64-bit integer and must still be written
        // without an exponent.
        good("a large product stays plain", QStringLiteral("1e10*1e10"), QStringLiteral("100000000000000000000"));
        good("division", QStringLiteral("10/4"), QStringLiteral("2.5"));
        good("division by zero", QStringLiteral("5/0"), QStringLiteral("inf"));
        good("zero by zero", QStringLiteral("0/0"), QStringLiteral("nan"));
        good("hexadecimal operand", QStringLiteral("0x10+1"), QStringLiteral("17"));
        // The leading zero does not mean octal: 010 counts as 10, giving 11 and not 9. Only the 0x
        // prefix of the row above changes the base, 16+1 being 17.
        good("leading zero computes as decimal", QStringLiteral("010+1"), QStringLiteral("11"));
        good("subtraction", QStringLiteral("0-5"), QStringLiteral("-5"));
        good("negative group keeps its sign", QStringLiteral("(0-5)*2"), QStringLiteral("-10"));
        good("a leading minus makes a negative number", QStringLiteral("-459.17"), QStringLiteral("-459.17"));
        good("a negative figure in a sum", QStringLiteral("-459.17 + 500"), QStringLiteral("40.83"));
        good("a signed operand after an operator", QStringLiteral("2*-3"), QStringLiteral("-6"));
        good("subtracting a negative number", QStringLiteral("5 - -3"), QStringLiteral("8"));
        good("a plus sign before a number", QStringLiteral("5++3"), QStringLiteral("8"));
        good("a sign before a decimal point", QStringLiteral("-.5*2"), QStringLiteral("-1"));
        good("a round million as plain text", QStringLiteral("1000000"), QStringLiteral("1000000"));
        good("blanks around operands", QStringLiteral(" 2 * 3 "), QStringLiteral("6"));
        good("line feeds are ignored", QStringLiteral("2\n*\n3"), QStringLiteral("6"));
        good("trailing operator is ignored", QStringLiteral("5+"), QStringLiteral("5"));
        good("empty expression", QString(), QString());
        good("quoted operators do not cut", QStringLiteral("\"a+b\""), QStringLiteral("a+b"));
        // Quotes do not make an operand a text for good: what reads as a number is added, so the
        // result is 7 and not 34. The next row joins because "n=" is no number.
        good("quoted numbers add", QStringLiteral("\"3\"+\"4\""), QStringLiteral("7"));
        good("text plus number joins", QStringLiteral("\"n=\"+5"), QStringLiteral("n=5"));
        good("text times number keeps the text", QStringLiteral("\"n=\"*5"), QStringLiteral("n="));
        good("backslash n and t", QStringLiteral("\"a\\nb\\tc\""), QStringLiteral("a\nb\tc"));
        good("a parenthesis after a letter belongs to the query",
             QStringLiteral("Strings.tr(\"Total\") + \": \""), QStringLiteral("Total: "));
        // Rests on the sample campaign, where this customer's total has to be 4.5 for the result
        // to be 9.
        good("queries are operands", QStringLiteral("Campaign.Customer.1.TotalAmount.Num * 2"), QStringLiteral("9"));
        good("report information", QStringLiteral("Report.Name + 1"), QStringLiteral("R1"));

        // Unlike "5+" above, the blank after the operator makes the expression fail, and the text
        // comes back with that blank kept.
        bad("blank after a trailing operator", QStringLiteral("5+ "), QStringLiteral("5+ "), QStringLiteral("5+ "));
        bad("two operators in a row", QStringLiteral("5**3"), QStringLiteral("5**3"), QStringLiteral("5**3"));
        bad("a sign before no digit is an operator", QStringLiteral("-x"), QStringLiteral("-x"), QStringLiteral("-x"));
        bad("unanswered query", QStringLiteral("1+Campaign.Customer.9.Name"),
            QStringLiteral("1+Campaign.Customer.9.Name"), QStringLiteral("1+Campaign.Customer.9.Name"));
        // The group's own text replaces it when it cannot be computed, so the outer expression
        // comes back without the parentheses.
        bad("failing group gives the outer text", QStringLiteral("2*(1+No.Such)"),
            QStringLiteral("2*1+No.Such"), QStringLiteral("2*1+No.Such"));
        bad("two groups side by side", QStringLiteral("(1+2)*(3+4)"), QStringLiteral("1+2)*+4"),
            QStringLiteral("1+2)*+4"));
        bad("closing parenthesis alone is an ordinary character", QStringLiteral("a)"), QStringLiteral("a)"),
            QStringLiteral("a)"));
        // The message is the returned value here, not the last error, which has to stay as it was
        // before the call.
        bad("group that never closes", QStringLiteral("2*(1+2"),
            QStringLiteral("Syntax Error : missing token ')'"), Untouched);
    }

    void values()
    {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(QString, lastError);

        ReportInfos infos;
        infos.name = QStringLiteral("R");
        // Asked only for its side effect on the last error; without it the error of an earlier row
        // could pass for this one's.
        m_parser->getValue(Untouched, infos, nullptr);
        // Starts as the opposite of what is expected, so the comparison fails if parseCode never
        // writes the flag.
        bool evaluated = !ok;
        const QVariant got = m_parser->parseCode(expression, infos, 0, &evaluated);
        // Numbers come back as text too. The type is checked apart because toString would hide a
        // QVariant that holds a double.
        QCOMPARE(got.metaType(), QMetaType::fromType<QString>());
        QCOMPARE(got.toString(), value);
        QCOMPARE(evaluated, ok);
        if (!ok)
            QCOMPARE(m_parser->lastError(), lastError);
    }

    void objectIdOfADocumentAboutOneObject()
    {
        ReportInfos infos;
        infos.multiple = true;
        bool ok = false;
        QCOMPARE(m_parser->parseCode(QStringLiteral("OBJECT_ID*2"), infos, 21, &ok).toString(), QStringLiteral("42"));
        QVERIFY(ok);
        // The flag is still true from the first call, so the second must itself write false:
        // OBJECT_ID has a value only while multiple is set.
        infos.multiple = false;
        m_parser->parseCode(QStringLiteral("OBJECT_ID*2"), infos, 21, &ok);
        QVERIFY(!ok);
    }

    void loopKeyword_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");

        // The result is still an expression, with the blanks outside quotes dropped and nothing
        // computed: row becomes 0 and "/ 2" becomes "/2".
        QTest::newRow("component row") << QStringLiteral("Campaign.Order.row.Amount.Num / 2") << QStringLiteral("0")
                                       << QStringLiteral("Campaign.Order.0.Amount.Num/2");
        // Only a component that is exactly the keyword is replaced; "rows" and "arrow" merely
        // contain it and stay.
        QTest::newRow("only whole components") << QStringLiteral("Campaign.rows.arrow.row") << QStringLiteral("3")
                                               << QStringLiteral("Campaign.rows.arrow.3");
        QTest::newRow("a bare row") << QStringLiteral("row * 2") << QStringLiteral("3") << QStringLiteral("3*2");
        QTest::newRow("case counts") << QStringLiteral("Row.row") << QStringLiteral("5") << QStringLiteral("Row.5");
        QTest::newRow("quotes keep operators") << QStringLiteral("\"a-b\" + row") << QStringLiteral("1")
                                               << QStringLiteral("\"a-b\"+1");
    }

    void loopKeyword()
    {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        QFETCH(QString, result);
        QCOMPARE(ZOVParser::replaceLoopInCode(expression, value), result);
    }
};

KELVOR_TEST(TestExpressions)

} // namespace ExpressionsTests
#include "tst_expressions.moc"
