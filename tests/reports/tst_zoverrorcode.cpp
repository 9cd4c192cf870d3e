/*
 * Checks the text that getLiteralZOVErrorCode() builds for a report error code. Each row of
 * texts_data() holds a code, the message and line of an XMLError, a code error string and the
 * exact text expected; texts() packs the XML values into the struct and compares the result. Code
 * 510 uses the message and the line, 530 appends the code error, and 0 ignores all three.
 */
#include "reports/zoverrorcode.h"
#include "support/testregistry.h"

#include <QTest>

namespace ZOVErrorCodeTests {

using namespace KELVOR;

class TestZOVErrorCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("xmlMessage");
        QTest::addColumn<int>("xmlLine");
        QTest::addColumn<QString>("codeError");
        QTest::addColumn<QString>("text");

        // The message, line and code error are filled in so that the row proves they are ignored:
        // with code 0 none of "M", 3 or "E" may show up.
        QTest::newRow("no error, whatever else is given")
            << 0 << QStringLiteral("M") << 3 << QStringLiteral("E") << QStringLiteral("No error occured.");
        QTest::newRow("file not accessible")
            << 500 << QString() << 0 << QString()
            << QStringLiteral("Error 500 : Report file not accessible. Check that the file exists "
                              "and that you have the required permissions to access it.");
        QTest::newRow("XML error with message and line")
            << 510 << QStringLiteral("unexpected end") << 12 << QString()
            << QStringLiteral("Error 510 : XML error : 'unexpected end' on line 12. Check the report file.");
        QTest::newRow("XML message holding a placeholder receives the line too")
            << 510 << QStringLiteral("at %3") << 7 << QString()
            << QStringLiteral("Error 510 : XML error : 'at 7' on line 7. Check the report file.");
        QTest::newRow("missing XML tags")
            << 511 << QString() << 0 << QString()
            << QStringLiteral("Error 511 : Missing XML tags. Check the report file.");
        QTest::newRow("unknown code version")
            << 520 << QString() << 0 << QString()
            << QStringLiteral("Error 520 : Unknown code version. This report may have been designed "
                              "for a newer version of the software.");
        QTest::newRow("code error")
            << 530 << QString() << 0 << QStringLiteral("Missing ZOV end tag")
            << QStringLiteral("Error 530 : Error in code : Missing ZOV end tag");
        QTest::newRow("empty code error ends with the blank")
            << 530 << QString() << 0 << QString() << QStringLiteral("Error 530 : Error in code : ");
        // No text is expected as an empty string. QCOMPARE treats a null and an empty QString as
        // equal, so either satisfies these two rows.
        QTest::newRow("a file error code has no report text") << 100 << QString() << 0 << QString() << QString();
        QTest::newRow("an unknown report code neither") << 501 << QString() << 0 << QString() << QString();
    }

    void texts()
    {
        QFETCH(int, code);
        QFETCH(QString, xmlMessage);
        QFETCH(int, xmlLine);
        QFETCH(QString, codeError);
        QFETCH(QString, text);

        XMLError xml;
        xml.message = xmlMessage;
        xml.line = xmlLine;
        // Codes travel through the table as int and are cast here, so a row can hold a number
        // whether or not the enum names it.
        QCOMPARE(getLiteralZOVErrorCode(ZOVErrorCode(code), xml, codeError), text);
    }
};

KELVOR_TEST(TestZOVErrorCode)

} // namespace ZOVErrorCodeTests
#include "tst_zoverrorcode.moc"
