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

namespace OdtWriterTests {

using namespace KELVOR;

namespace {

const QString Share = KelvorTest::shareFolder();

/** What an OpenDocument text shows, read from its content.xml as unzip gives it: the
 *  paragraphs that hold text, in order, as a reader sees them (a line break as a line
 *  feed, blanks in the XML text collapsed to one and dropped at the ends of a line); for
 *  each table row the number of cells against the number of the table's columns; each
 *  table's column widths. */
struct OdtText
{
    QStringList paragraphs;
    QList<std::pair<int, int>> rows; // cells, columns
    QList<QList<double>> columnWidths; // per table, in percent, from its column styles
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
                    const QStringView width = reader.attributes().value(QStringLiteral("style:column-width"));
                    if (width.endsWith(u'%'))
                        widthOfStyle.insert(style, width.chopped(1).toDouble());
                }
                else if (name == u"table:table") {
                    columns.append(0);
                    text.columnWidths.append(QList<double>());
                } else if (name == u"table:table-column" && !columns.isEmpty()) {
                    ++columns.last();
                    text.columnWidths.last() << widthOfStyle.value(reader.attributes().value(QStringLiteral("table:style-name")).toString());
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
        return text;
    }
};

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
        const QString path = written(QStringLiteral("<html><body><table><tr><td>logo</td><td><div><b>Maple Association</b></div>"
                                                    "<div>200 Maple Avenue<br />12345 Springfield</div></td></tr>"
                                                    "<tr><td>a</td><td>b</td></tr></table><p>after</p></body></html>"),
                                     QStringLiteral("cells.odt"));
        QVERIFY(!path.isEmpty());
        const OdtText text = OdtText::of(path);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.paragraphs,
                 (QStringList{"logo", "Maple Association", "200 Maple Avenue\n12345 Springfield", "a", "b", "after"}));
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
