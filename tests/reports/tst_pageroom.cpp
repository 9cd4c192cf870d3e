#include "reports/pageroom.h"

#include "reports/reportgenerator.h"
#include "reports/zovparser.h"
#include "support/sharefolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

namespace PageRoomTests {

using namespace KELVOR;

namespace {

const QString Town = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");

QString written(const QTemporaryDir &p_folder, const QString &p_name, const QString &p_text)
{
    QFile file(p_folder.filePath(p_name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(p_text.toUtf8()) < 0)
        return QString();
    return file.fileName();
}

} // namespace

/** The room a report's tables have: the page the report prints on less the margins and
 *  padding its theme gives the body, which its tables are measured for and the view shows
 *  it at. */
class TestPageRoom : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private Q_SLOTS:
    void bodySides_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("sides"); // left and right, margins and padding, in pixels, on a page of 700
        QTest::newRow("no rule for the body: the engine's margin") << "p { margin: 40px; }" << 16.0;
        QTest::newRow("no margin") << "body { margin: 0; }" << 0.0;
        QTest::newRow("one length for every side") << "body { margin: 20px; }" << 40.0;
        QTest::newRow("vertical and horizontal") << "body { margin: 5px 30px; }" << 60.0;
        QTest::newRow("three lengths: the right's for the left") << "body { margin: 5px 30px 7px; }" << 60.0;
        QTest::newRow("four lengths") << "body { margin: 1px 2px 3px 4px; }" << 6.0;
        QTest::newRow("a side after the shorthand") << "body { margin: 10px; margin-left: 40px; }" << 50.0;
        QTest::newRow("the last rule wins") << "body { margin: 10px; }\nbody { margin-right: 0 }" << 10.0;
        QTest::newRow("padding beside the margin") << "body { margin: 0; padding: 0 12pt; }" << 32.0;
        QTest::newRow("millimetres") << "body { margin: 0 25.4mm; }" << 192.0;
        QTest::newRow("a percentage of the page") << "body { margin: 0 10%; }" << 140.0;
        QTest::newRow("a list of selectors") << "html, body { margin: 0 }" << 0.0;
        QTest::newRow("a body's descendant is not the body") << "body p { margin: 50px }" << 16.0;
        QTest::newRow("a comment says nothing") << "/* body { margin: 50px } */ body { margin: 3px }" << 6.0;
        QTest::newRow("a length relative to a font counts as none") << "body { margin: 2em }" << 0.0;
        QTest::newRow("important") << "body { margin: 6px !important; }" << 12.0;
        QTest::newRow("upper case and blanks") << "BODY{MARGIN:\n6PX\t8px}" << 16.0;
    }

    void bodySides()
    {
        QFETCH(QString, style);
        QFETCH(double, sides);
        QCOMPARE(PageRoom::bodySides(style, 700), sides);
    }

    // The standard theme: its body's margins of 12 pixels off the printed page's width.
    void standardTheme()
    {
        QFile theme(KelvorTest::shareFolder() + QStringLiteral("/std.css"));
        QVERIFY(theme.open(QIODevice::ReadOnly));
        const QString style = QString::fromUtf8(theme.readAll());
        QCOMPARE(PageRoom::bodySides(style, 700), 24.0);
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        QCOMPARE(PageRoom::bodyWidth(a4, style), a4.paintRectPixels(96).width() - 24.0);
    }

    void tablesMeasuredForThePage_data()
    {
        QTest::addColumn<QString>("margins"); // of the theme's body
        QTest::addColumn<bool>("broken");     // the long word of the table may break
        QTest::newRow("narrow margins: the table holds the word") << "0 10px" << false;
        QTest::newRow("wide margins: the word breaks") << "0 60mm" << true;
        QTest::newRow("wide padding: the word breaks") << "0; padding: 0 60mm" << true;
    }

    // A table whose long word the page holds whole in the theme's margins, and not in wider
    // ones: only there is the word let break, and the view is given the same width.
    void tablesMeasuredForThePage()
    {
        QFETCH(QString, margins);
        QFETCH(bool, broken);
        const QString style = QStringLiteral("body { font-family: \"DejaVu Sans\"; font-size: 10pt; margin: %1; }").arg(margins);
        const QString theme = written(m_folder, QStringLiteral("theme.css"), style);
        const QString report = written(
            m_folder, QStringLiteral("town.html"),
            QStringLiteral("<html><head><meta name=\"report_name\" content='\"Towns\"'></head><body><table><tr>"
                           "<td>Home town</td><td>%1</td><td>Maple Grove, Springfield and Riverside</td></tr></table>"
                           "</body></html>")
                .arg(Town));
        QVERIFY(!theme.isEmpty() && !report.isEmpty());
        ZOVParser parser(nullptr, m_folder.path());
        ReportGenerator generator(parser, theme);
        QCOMPARE(generator.generate(report, 0), ReportNoError);
        QCOMPARE(generator.html().contains(QStringLiteral("<span class=\"brk\">") + Town + QStringLiteral("</span>")), broken);
        QVERIFY(generator.html().contains(PageRoom::styleRules(PageRoom::bodyWidth(PageRoom::printedPage(), style))));
    }
};

KELVOR_TEST(TestPageRoom)

} // namespace PageRoomTests
#include "tst_pageroom.moc"
