/*
 * Runs ZOVParser::getReportInfos over small HTML pages and checks the record it fills from their
 * meta elements. The data methods build each page with the helpers below and pair it with the
 * expected result; the test of the same name then reads it with a parser made for that row, so no
 * error text carries over. The icon rows rely on the folder and image that initTestCase prepares,
 * while the other rows name no icon and expect none.
 */
#include "reports/zovparser.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace ReportInfosTests {

using namespace KELVOR;

} // namespace ReportInfosTests
// The macro specialises a Qt template and has to stand at global scope, so the namespace is closed
// before it and opened again after it.
Q_DECLARE_METATYPE(KELVOR::ReportInfos)
namespace ReportInfosTests {

namespace {

// Nothing is escaped. The content stands in single quotes so that a quoted name such as "Sales"
// can be passed as it is; an apostrophe in it would end the value early.
QString meta(const char *p_name, const char *p_content)
{
    return QStringLiteral("<meta name=\"%1\" content='%2'>\n")
        .arg(QString::fromUtf8(p_name), QString::fromUtf8(p_content));
}

QString page(const QString &p_head)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head>") + p_head
        + QStringLiteral("</head><body><p>Body</p></body></html>");
}

// The other fields keep their defaults, so a row sets just what its page is expected to change.
ReportInfos named(const char *p_name)
{
    ReportInfos infos;
    infos.name = QString::fromUtf8(p_name);
    return infos;
}

} // namespace

class TestReportInfos : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_pictures;
    QImage m_icon;

    QString pictureFolder() const { return m_pictures.filePath(QStringLiteral("pictures")); }

private Q_SLOTS:
    void initTestCase()
    {
        // The icon also lies beside the picture folder, where only a path could reach it.
        QVERIFY(m_pictures.isValid());
        // QImage::save creates no folders, so this one has to exist first.
        QVERIFY(QDir(m_pictures.path()).mkdir(QStringLiteral("pictures")));
        m_icon = QImage(4, 4, QImage::Format_ARGB32);
        m_icon.fill(Qt::green);
        QVERIFY(m_icon.save(pictureFolder() + QStringLiteral("/icon.png")));
        QVERIFY(m_icon.save(m_pictures.filePath(QStringLiteral("icon.png"))));
    }

    void records_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<ReportInfos>("expected");
        QTest::addColumn<bool>("ok");
        // The last query asked, or the last failure; empty when it does not matter here.
        QTest::addColumn<QString>("lastError");

        QTest::newRow("page without meta elements")
            << page(QString()) << ReportInfos() << false << QString();

        ReportInfos all = named("Sales");
        all.author = QStringLiteral("Ann");
        all.description = QStringLiteral("Sales by day");
        all.version = QStringLiteral("1.0");
        all.multiple = true;
        all.objectType = ObjectType::Order;
        QTest::newRow("every element")
            << page(meta("report_name", "\"Sales\"") + meta("report_author", "Ann")
                    + meta("report_description", "Sales by day") + meta("report_version", "1.0")
                    + meta("count_type", "multiple") + meta("object_type", "Order"))
            << all << true << QString();

        // Multiple with a capital leaves the same record as single does: the value is matched by
        // case, unlike the element and attribute names further down.
        QTest::newRow("count type in another case")
            << page(meta("report_name", "\"A\"") + meta("count_type", "Multiple")) << named("A") << true << QString();
        QTest::newRow("count type single")
            << page(meta("report_name", "\"A\"") + meta("count_type", "single")) << named("A") << true << QString();
        // The name is evaluated: App.Name gives KELVOR VAQ and the literal adds the rest. The
        // literal is the last query asked, so it stays in lastError although the read succeeds.
        QTest::newRow("name from a query")
            << page(meta("report_name", "App.Name + \" list\"")) << named("KELVOR VAQ list") << true
            << QStringLiteral("\" list\"");
        QTest::newRow("unquoted word is an unanswered query")
            << page(meta("report_name", "Invoice")) << named("Invoice") << false << QStringLiteral("Invoice");

        // A number is no query, so the name leaves the type's message in place.
        ReportInfos noType = named("7");
        // The type an unknown type name leaves behind. In the two rows that use it, the flag
        // follows the element that comes last: the name 7 after the bad type gives true, the bad
        // type after the name gives false.
        noType.objectType = ObjectType(28);
        const QString typeError = QStringLiteral("Invalid Object Type in object_type meta attribute.");
        QTest::newRow("bad type, then a name that succeeds")
            << page(meta("object_type", "Expense") + meta("report_name", "7")) << noType << true << typeError;
        QTest::newRow("a name, then a bad type")
            << page(meta("report_name", "7") + meta("object_type", "Expense")) << noType << false << typeError;

        ReportInfos later = named("B");
        later.version = QStringLiteral("2");
        // Name A becomes B and version 1 becomes 2, while the author Ann is emptied by the last
        // element, which has no content.
        QTest::newRow("later elements overwrite, a missing content empties")
            << page(meta("report_name", "\"A\"") + meta("report_version", "1") + meta("report_name", "\"B\"")
                    + meta("report_version", "2") + meta("report_author", "Ann")
                    + QStringLiteral("<meta name=\"report_author\">"))
            << later << true << QString();

        // OBJECT_ID evaluates to 0 here, so "n" + OBJECT_ID becomes n0.
        ReportInfos multiple = named("n0");
        multiple.multiple = true;
        QTest::newRow("the name sees the elements before it")
            << page(meta("count_type", "multiple") + meta("report_name", "\"n\" + OBJECT_ID")) << multiple << true
            << QString();

        QTest::newRow("element and attribute names in any case, bare values")
            << page(QStringLiteral("<META NAME=report_name Content='\"Up\"'/>")) << named("Up") << true << QString();
        // The references are decoded before the name is evaluated: &quot; supplies the quotes that
        // make it a literal, and &#33; becomes the exclamation mark.
        QTest::newRow("character references in values")
            << page(QStringLiteral("<meta name=\"report_name\" content=\"&quot;A &amp; B&#33;&quot;\">"))
            << named("A & B!") << true << QString();
        // If the second attribute won, "N" would land in the author and the name would stay empty.
        QTest::newRow("first of two equal attributes")
            << page(QStringLiteral("<meta name=\"report_name\" name=\"report_author\" content='\"N\"'>")) << named("N")
            << true << QString();
        QTest::newRow("other and nameless meta elements are ignored")
            << page(QStringLiteral("<meta charset=\"utf-8\"><meta name=\"viewport\" content=\"x\">")
                    + meta("report_name", "\"V\"")
                    + QStringLiteral("<meta http-equiv=\"report_name\" content='\"W\"'>"))
            << named("V") << true << QString();
        // The decoys stand after the real name. Since later elements overwrite earlier ones, a
        // decoy read by mistake would replace Real or set an author.
        QTest::newRow("nothing is read from comments, scripts and code tags")
            << page(meta("report_name", "\"Real\"")
                    + QStringLiteral("<!-- <meta name=\"report_name\" content='\"Comment\"'> -->"
                                     "<script>var s = '<meta name=\"report_name\" content=\"Script\">';</script>"
                                     "<?zov print('<meta name=\"report_author\" content=\"Tag\">') ?>"
                                     "<style>p { }</style>"))
            << named("Real") << true << QString();
    }

    void records()
    {
        QFETCH(QString, html);
        QFETCH(ReportInfos, expected);
        QFETCH(bool, ok);
        QFETCH(QString, lastError);

        ZOVParser parser(nullptr, pictureFolder());
        // Starts as the opposite of the expected flag, so a parser that leaves it untouched fails
        // the row.
        bool read = !ok;
        const ReportInfos infos = parser.getReportInfos(html, read);
        QCOMPARE(read, ok);
        QCOMPARE(infos.name, expected.name);
        QCOMPARE(infos.author, expected.author);
        QCOMPARE(infos.description, expected.description);
        QCOMPARE(infos.version, expected.version);
        QCOMPARE(infos.multiple, expected.multiple);
        QCOMPARE(int(infos.objectType), int(expected.objectType));
        QVERIFY(infos.icon.isNull());
        if (!lastError.isEmpty())
            QCOMPARE(parser.lastError(), lastError);
    }

    void icons_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<bool>("loaded");

        QTest::newRow("icon in the picture folder") << meta("report_icon", "icon.png") << true;
        QTest::newRow("the second icon wins, even when missing")
            << meta("report_icon", "icon.png") + meta("report_icon", "none.png") << false;
        // An image does exist at this path, so an empty icon here means that the name was refused,
        // not that the file was missing.
        QTest::newRow("a name with a path is refused") << meta("report_icon", "../icon.png") << false;
    }

    void icons()
    {
        QFETCH(QString, head);
        QFETCH(bool, loaded);

        ZOVParser parser(nullptr, pictureFolder());
        bool ok = false;
        const ReportInfos infos = parser.getReportInfos(page(meta("report_name", "\"I\"") + head), ok);
        // An icon that is missing or refused does not make the read fail.
        QVERIFY(ok);
        // The loaded image may have another pixel format than the one saved, so it is converted
        // before comparing. A null image stays null when converted and equals QImage().
        QCOMPARE(infos.icon.convertToFormat(QImage::Format_ARGB32), loaded ? m_icon : QImage());
    }
};

KELVOR_TEST(TestReportInfos)

} // namespace ReportInfosTests
#include "tst_reportinfos.moc"
