#include "campaign/location.h"
#include "campaign/organization.h"
#include "reports/odtwriter.h"
#include "reports/reportfair.h"
#include "reports/reportgenerator.h"
#include "reports/reporttrad.h"
#include "reports/zovparser.h"
#include "support/sharefolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <numeric>
#include <optional>

namespace OdtWriterTests {

using namespace KELVOR;

namespace {

const QString Share = KelvorTest::shareFolder();

/** A length of the package in points; nothing when it is no length (a percentage...). */
std::optional<double> pointsOf(QStringView p_length)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)(pt|pc|px|in|cm|mm)$"));
    const QRegularExpressionMatch match = form.match(p_length);
    if (!match.hasMatch())
        return std::nullopt;
    static const QHash<QString, double> perUnit{{"pt", 1.0}, {"pc", 12.0}, {"px", 0.75}, {"in", 72.0},
                                                {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}};
    return match.captured(1).toDouble() * perUnit.value(match.captured(2));
}

/** What an OpenDocument text shows, read from its content.xml as unzip gives it: the
 *  paragraphs that hold text, in order, as a reader sees them (a line break as a line
 *  feed, blanks in the XML text collapsed to one and dropped at the ends of a line); for
 *  each table row the number of cells against the number of the table's columns; each
 *  table's column widths as a word processor reads them; and what a word processor would
 *  show otherwise than the document means: text raised other than as a superscript or a
 *  subscript, a column width that is no length, a column without a relative width. */
struct OdtText
{
    QStringList paragraphs;
    QList<std::pair<int, int>> rows; // cells, columns
    QList<QList<double>> columnWidths;  // per table, in percent, from its columns' relative widths
    QList<QList<double>> columnLengths; // per table, in points, from its columns' widths
    QStringList faults;
    int superscripts = 0; // text styles raised as a superscript
    QString error;

    static OdtText of(const QString &p_path)
    {
        OdtText text;
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), p_path, QStringLiteral("content.xml")});
        if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0) {
            text.error = QStringLiteral("unzip failed: ") + QString::fromLocal8Bit(unzip.readAllStandardError());
            return text;
        }
        QXmlStreamReader reader(unzip.readAllStandardOutput());
        QHash<QString, double> widthOfStyle;
        QHash<QString, double> lengthOfStyle;
        QList<int> columns;   // of the tables open
        QList<int> cells;     // of the rows open
        QString style; // the name of the style read
        int inParagraph = 0;
        QString paragraph;
        while (!reader.atEnd()) {
            reader.readNext();
            const QStringView name = reader.qualifiedName();
            if (reader.isStartElement()) {
                if (name == u"style:style") {
                    style = reader.attributes().value(QStringLiteral("style:name")).toString();
                } else if (name == u"style:table-column-properties") {
                    const QStringView relative = reader.attributes().value(QStringLiteral("style:rel-column-width"));
                    const QStringView length = reader.attributes().value(QStringLiteral("style:column-width"));
                    if (relative.endsWith(u'*'))
                        widthOfStyle.insert(style, relative.chopped(1).toDouble());
                    else
                        text.faults << style + QStringLiteral(": no relative width");
                    if (const std::optional<double> points = pointsOf(length))
                        lengthOfStyle.insert(style, *points);
                    else
                        text.faults << style + QStringLiteral(": the width ") + length.toString() + QStringLiteral(" is no length");
                } else if (name == u"style:text-properties") {
                    const QStringView position = reader.attributes().value(QStringLiteral("style:text-position"));
                    if (position.startsWith(u"super"))
                        ++text.superscripts;
                    else if (!position.isEmpty() && !position.startsWith(u"sub"))
                        text.faults << style + QStringLiteral(": text raised by ") + position.toString();
                }
                else if (name == u"table:table") {
                    columns.append(0);
                    text.columnWidths.append(QList<double>());
                    text.columnLengths.append(QList<double>());
                } else if (name == u"table:table-column" && !columns.isEmpty()) {
                    ++columns.last();
                    const QString column = reader.attributes().value(QStringLiteral("table:style-name")).toString();
                    text.columnWidths.last() << widthOfStyle.value(column);
                    text.columnLengths.last() << lengthOfStyle.value(column);
                } else if (name == u"table:table-row")
                    cells.append(0);
                else if (name == u"table:table-cell" && !cells.isEmpty())
                    ++cells.last();
                else if (name == u"text:p" || name == u"text:h") {
                    ++inParagraph;
                    paragraph.clear();
                } else if (name == u"text:line-break")
                    paragraph += QLatin1Char('\n');
                else if (name == u"text:tab")
                    paragraph += QLatin1Char('\t');
                else if (name == u"text:s")
                    paragraph += QString(qMax(1, reader.attributes().value(QStringLiteral("text:c")).toInt()), QLatin1Char(' '));
            } else if (reader.isEndElement()) {
                if (name == u"table:table-row" && !cells.isEmpty() && !columns.isEmpty())
                    text.rows.append({cells.takeLast(), columns.last()});
                else if (name == u"table:table" && !columns.isEmpty())
                    columns.removeLast();
                else if ((name == u"text:p" || name == u"text:h") && inParagraph > 0) {
                    --inParagraph;
                    QStringList lines = paragraph.split(QLatin1Char('\n'));
                    for (QString &line : lines)
                        line = line.trimmed();
                    if (!lines.join(QString()).isEmpty())
                        text.paragraphs << lines.join(QLatin1Char('\n'));
                }
            } else if (reader.isCharacters() && inParagraph > 0) {
                // As OpenDocument reads text: a run of blanks is one space.
                static const QRegularExpression blanks(QStringLiteral("[ \t\r\n]+"));
                paragraph += reader.text().toString().replace(blanks, QStringLiteral(" "));
            }
        }
        if (reader.hasError())
            text.error = reader.errorString();
        for (QList<double> &widths : text.columnWidths) {
            const double sum = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
            for (double &width : widths)
                width = sum > 0 ? width * 100.0 / sum : 0.0;
        }
        return text;
    }
};

/** The columns whose length is not their share of their table's length, as "table 1,
 *  column 2"; none when every column is as long as its share says. */
QStringList lengthsAgainstShares(const OdtText &p_text)
{
    QStringList wrong;
    for (qsizetype table = 0; table < p_text.columnWidths.size(); ++table) {
        const QList<double> &lengths = p_text.columnLengths.at(table);
        const double sum = std::accumulate(lengths.cbegin(), lengths.cend(), 0.0);
        for (qsizetype column = 0; column < lengths.size(); ++column) {
            if (sum <= 0 || qAbs(lengths.at(column) * 100.0 / sum - p_text.columnWidths.at(table).at(column)) >= 0.5)
                wrong << QStringLiteral("table %1, column %2").arg(table).arg(column);
        }
    }
    return wrong;
}

} // namespace

/** The OpenDocument text of a report shows its blocks and lines as the printed report does:
 *  each block its own paragraphs, the cells of a table as the table has them, a line break
 *  and nothing more, the columns as wide as the page makes them. */
class TestOdtWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QTemporaryDir m_strings;

    QString written(const QString &p_html, const QString &p_name)
    {
        const QString path = m_folder.filePath(p_name);
        QFile file(path);
        const QByteArray bytes = OdtWriter::fromHtml(p_html);
        return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(ReportTrad::setupTrad(QStringLiteral("en"), m_strings.path() + QLatin1Char('/')));
    }

    void cellsParagraphsAndLines()
    {
        // Cells at the top of their rows, as the report theme puts them; a superscript.
        const QString path = written(QStringLiteral("<html><head><style>td { vertical-align: top; }</style></head><body>"
                                                    "<table><tr><td>logo</td><td><div><b>Maple Association</b></div>"
                                                    "<div>200 Maple Avenue<br />12345 Springfield</div></td></tr>"
                                                    "<tr><td>a</td><td>b<sup>2</sup></td></tr></table><p>after</p>"
                                                    "</body></html>"),
                                     QStringLiteral("cells.odt"));
        QVERIFY(!path.isEmpty());
        const OdtText text = OdtText::of(path);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QVERIFY2(text.faults.isEmpty(), qPrintable(text.faults.join(QStringLiteral("; "))));
        QCOMPARE(text.superscripts, 1);
        QVERIFY(lengthsAgainstShares(text).isEmpty());
        QCOMPARE(text.paragraphs,
                 (QStringList{"logo", "Maple Association", "200 Maple Avenue\n12345 Springfield", "a", "b2", "after"}));
        QCOMPARE(text.rows, (QList<std::pair<int, int>>{{2, 2}, {2, 2}}));
        QCOMPARE(text.columnWidths.size(), 1);
        const QList<double> widths = text.columnWidths.first();
        QCOMPARE(widths.size(), 2);
        // The short column is narrow, as a page lays it out; together they fill the table.
        QVERIFY2(widths.at(0) < widths.at(1) / 2, qPrintable(QString::number(widths.at(0))));
        QVERIFY(qAbs(widths.at(0) + widths.at(1) - 100.0) < 0.5);
    }


    void shippedDocuments_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("object");
        QTest::addColumn<bool>("ofAnOrder"); // the object is that order of the campaign
        QTest::newRow("invoice") << QStringLiteral("Reports/Invoices/orderinv1.html") << 1 << true;
        QTest::newRow("delivery note") << QStringLiteral("Reports/Invoices/orderinv.html") << 1 << false;
        QTest::newRow("second-series invoice") << QStringLiteral("Reports/Invoices/orderinv2.html") << 0 << false;
        QTest::newRow("delivery receipt") << QStringLiteral("Reports/Invoices/deliveryinv.html") << 0 << false;
        QTest::newRow("second-series delivery receipt")
            << QStringLiteral("Reports/Invoices/deliveryinv2.html") << 0 << false;
        QTest::newRow("customer statement") << QStringLiteral("Reports/Statements/customerstatement.html") << 1
                                            << false;
    }

    // The organisation's name and its street stand in paragraphs of their own, in the
    // cell beside the logo; every row keeps its cells; the figures are there.
    void shippedDocuments()
    {
        QFETCH(QString, file);
        QFETCH(int, object);
        QFETCH(bool, ofAnOrder);
        KelvorTest::ReportFair fair;
        QVERIFY(fair.isComplete());
        Campaign &campaign = *fair.campaign;
        Organization organization = *campaign.getOrganization();
        organization.setName(QStringLiteral("Maple Street Association"));
        Location address = organization.getLocation();
        address.setAddress(QStringLiteral("200 Maple Avenue"));
        address.setZipcode(QStringLiteral("12345"));
        address.setCity(QStringLiteral("Springfield"));
        organization.setLocation(address);
        campaign.setOrganization(&organization);

        ZOVParser parser(&campaign, Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(Share + QLatin1Char('/') + file, unsigned(object)), ReportNoError);
        const QString path = written(generator.html(), QStringLiteral("shipped.odt"));
        QVERIFY(!path.isEmpty());
        const OdtText text = OdtText::of(path);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QVERIFY2(text.faults.isEmpty(), qPrintable(text.faults.join(QStringLiteral("; "))));
        const QStringList wrongLengths = lengthsAgainstShares(text);
        QVERIFY2(wrongLengths.isEmpty(), qPrintable(wrongLengths.join(QStringLiteral("; "))));
        const QString shown = text.paragraphs.join(QStringLiteral("\n--\n"));

        const qsizetype name = text.paragraphs.indexOf(QStringLiteral("Maple Street Association"));
        QVERIFY2(name >= 0, qPrintable(shown));
        QVERIFY2(text.paragraphs.value(name + 1).startsWith(QStringLiteral("200 Maple Avenue\n12345 Springfield")),
                 qPrintable(shown));
        for (const std::pair<int, int> &row : text.rows)
            QVERIFY2(row.first == row.second, qPrintable(QStringLiteral("%1 cells in a row of %2 columns").arg(row.first).arg(row.second)));
        QVERIFY2(!shown.contains(QStringLiteral("\t\n")), qPrintable(shown));
        if (ofAnOrder) {
            const Order *order = campaign.getOrder(unsigned(object));
            QVERIFY(order);
            // The total in the cell beside its label, as on the printed invoice.
            const qsizetype label = text.paragraphs.indexOf(QStringLiteral("Amount With Taxes"));
            QVERIFY2(label >= 0, qPrintable(shown));
            QString figure = text.paragraphs.value(label + 1);
            figure.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
            QCOMPARE(Amount(figure), order->getAmountWithTaxes());
        }
    }
};

KELVOR_TEST(TestOdtWriter)

} // namespace OdtWriterTests
#include "tst_odtwriter.moc"
