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
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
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

/** An entry of a package as unzip gives it; p_error says why not when it does not. */
QByteArray unzipped(const QString &p_path, const QString &p_entry, QString &p_error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), p_path, p_entry});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0) {
        p_error = QStringLiteral("unzip of %1 failed: ").arg(p_entry) + QString::fromLocal8Bit(unzip.readAllStandardError());
        return QByteArray();
    }
    return unzip.readAllStandardOutput();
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
        const QByteArray content = unzipped(p_path, QStringLiteral("content.xml"), text.error);
        if (!text.error.isEmpty())
            return text;
        QXmlStreamReader reader(content);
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

/** The font of a run of text as the package gives it. */
struct RunFont
{
    double points = 0.0;
    bool bold = false;
};

/** The width in points of the text in DejaVu Sans (what a word processor on Linux shows
 *  the package's "Sans" in) at the run's size and weight, as drawn (100) or wider (112). */
double textPoints(const QString &p_text, const RunFont &p_font, int p_stretch)
{
    // Ten times as large on a device of 72 dots to the inch: a dot is a tenth of a point, and
    // the rounding of the size to whole dots falls away.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(p_font.points * 10);
    font.setBold(p_font.bold);
    font.setStretch(p_stretch);
    return QFontMetricsF(font, &device).horizontalAdvance(p_text) / 10;
}

/** What must stay whole on a line of a table cell of an OpenDocument text, against the room
 *  the cell gives it, all from the package's own figures: the column's length less the
 *  cell's padding and borders, and each line's pieces in their runs' fonts. */
struct CellPieces
{
    struct Piece
    {
        QString text;
        QList<std::pair<QString, RunFont>> runs; // the piece cut where its font changes
        double room = 0.0;                       // points
    };
    QList<Piece> pieces;
    double widestTable = 0.0; // points: the columns of a table together
    double pageText = 0.0;    // points: the page's width less its margins
    QStringList faults;

    static CellPieces of(const QString &p_path)
    {
        CellPieces cells;
        QString error;
        const QByteArray content = unzipped(p_path, QStringLiteral("content.xml"), error);
        const QByteArray styles = unzipped(p_path, QStringLiteral("styles.xml"), error);
        if (!error.isEmpty()) {
            cells.faults << error;
            return cells;
        }
        cells.pageText = pageTextPoints(styles);
        QHash<QString, RunFont> fonts;       // of text and paragraph styles
        QHash<QString, double> lengths;      // of column styles
        QHash<QString, double> sides;        // of cell styles: padding and borders, left and right
        struct Table
        {
            QList<double> columns;
            int column = 0; // of the next cell in the row
        };
        QList<Table> tables;
        struct Line
        {
            QList<std::pair<QString, RunFont>> runs;
            double room = 0.0;
        };
        QList<Line> lines; // of the cell open
        QStringList runStyles;
        QString style;
        QXmlStreamReader reader(content);
        const auto cellEnded = [&cells, &lines] {
            for (const Line &line : std::as_const(lines))
                cells.addLine(line.runs, line.room);
            lines.clear();
        };
        while (!reader.atEnd()) {
            reader.readNext();
            const QStringView name = reader.qualifiedName();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (reader.isStartElement()) {
                if (name == u"style:style") {
                    style = attributes.value(QStringLiteral("style:name")).toString();
                } else if (name == u"style:text-properties") {
                    RunFont font;
                    const std::optional<double> size = pointsOf(attributes.value(QStringLiteral("fo:font-size")));
                    font.points = size.value_or(0.0);
                    font.bold = attributes.value(QStringLiteral("fo:font-weight")) == u"bold";
                    fonts.insert(style, font);
                } else if (name == u"style:table-column-properties") {
                    lengths.insert(style, pointsOf(attributes.value(QStringLiteral("style:column-width"))).value_or(0.0));
                } else if (name == u"style:table-cell-properties") {
                    double side = 0.0;
                    for (const QString &edge : {QStringLiteral("left"), QStringLiteral("right")}) {
                        for (const QString &property : {QStringLiteral("fo:padding"), QStringLiteral("fo:border")}) {
                            QStringView value = attributes.value(property + QLatin1Char('-') + edge);
                            if (value.isEmpty())
                                value = attributes.value(property);
                            // A border's width comes first: "0.5pt solid #000000".
                            side += pointsOf(value.split(u' ').constFirst()).value_or(0.0);
                        }
                    }
                    sides.insert(style, side);
                } else if (name == u"table:table") {
                    tables.append(Table());
                } else if (name == u"table:table-column" && !tables.isEmpty()) {
                    tables.last().columns << lengths.value(attributes.value(QStringLiteral("table:style-name")).toString());
                } else if (name == u"table:table-row" && !tables.isEmpty()) {
                    tables.last().column = 0;
                } else if ((name == u"table:table-cell" || name == u"table:covered-table-cell") && !tables.isEmpty()) {
                    Table &table = tables.last();
                    const int span = std::max(1, attributes.value(QStringLiteral("table:number-columns-spanned")).toInt());
                    cellEnded();
                    // A cell across columns has the room of all of them: only a cell of one
                    // column is held to its own.
                    if (name == u"table:table-cell" && span == 1 && table.column < table.columns.size())
                        lines.append(Line{{}, table.columns.at(table.column)
                                                  - sides.value(attributes.value(QStringLiteral("table:style-name")).toString())});
                    table.column += span;
                } else if (name == u"text:p" || name == u"text:h" || name == u"text:span") {
                    runStyles.append(attributes.value(QStringLiteral("text:style-name")).toString());
                    if (name != u"text:span" && !lines.isEmpty() && !lines.last().runs.isEmpty())
                        lines.append(Line{{}, lines.last().room});
                } else if (name == u"text:line-break" && !lines.isEmpty()) {
                    lines.append(Line{{}, lines.last().room});
                } else if (name == u"text:s" && !lines.isEmpty()) {
                    lines.last().runs.append({QStringLiteral(" "), fontOf(runStyles, fonts)});
                }
            } else if (reader.isEndElement()) {
                if (name == u"text:p" || name == u"text:h" || name == u"text:span") {
                    if (!runStyles.isEmpty())
                        runStyles.removeLast();
                } else if (name == u"table:table-cell") {
                    cellEnded();
                } else if (name == u"table:table" && !tables.isEmpty()) {
                    const QList<double> &columns = tables.last().columns;
                    cells.widestTable = std::max(cells.widestTable, std::accumulate(columns.cbegin(), columns.cend(), 0.0));
                    tables.removeLast();
                }
            } else if (reader.isCharacters() && !reader.isWhitespace() && !lines.isEmpty() && !runStyles.isEmpty()) {
                lines.last().runs.append({reader.text().toString(), fontOf(runStyles, fonts)});
            }
        }
        if (reader.hasError())
            cells.faults << reader.errorString();
        return cells;
    }

private:
    /** The font of the innermost style open that gives one a size. */
    static RunFont fontOf(const QStringList &p_styles, const QHash<QString, RunFont> &p_fonts)
    {
        for (qsizetype at = p_styles.size() - 1; at >= 0; --at) {
            const RunFont font = p_fonts.value(p_styles.at(at));
            if (font.points > 0)
                return font;
        }
        return RunFont();
    }

    static double pageTextPoints(const QByteArray &p_styles)
    {
        QXmlStreamReader reader(p_styles);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == u"style:page-layout-properties") {
                const QXmlStreamAttributes attributes = reader.attributes();
                return pointsOf(attributes.value(QStringLiteral("fo:page-width"))).value_or(0.0)
                     - pointsOf(attributes.value(QStringLiteral("fo:margin-left"))).value_or(0.0)
                     - pointsOf(attributes.value(QStringLiteral("fo:margin-right"))).value_or(0.0);
            }
        }
        return 0.0;
    }

    /** The pieces of a line: the whole line when it is a figure (an id, an amount, a date:
     *  digits and no letter), else each word. */
    void addLine(const QList<std::pair<QString, RunFont>> &p_runs, double p_room)
    {
        QString text;
        for (const auto &run : p_runs)
            text += run.first;
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        static const QRegularExpression digit(QStringLiteral("\\d"));
        const bool figure = text.contains(digit) && !text.contains(letter);
        Piece piece;
        const auto pieceEnded = [this, &piece, p_room] {
            if (!piece.text.isEmpty()) {
                piece.room = p_room;
                pieces << piece;
            }
            piece = Piece();
        };
        for (const auto &[runText, font] : p_runs) {
            for (const QChar character : runText) {
                if (figure && piece.text.isEmpty() && character.isSpace())
                    continue;
                // A no-break space holds its words together, as in "$ 0.13".
                if (!figure && character.isSpace() && character != QChar::Nbsp) {
                    pieceEnded();
                    continue;
                }
                piece.text += character;
                if (piece.runs.isEmpty() || piece.runs.last().second.points != font.points
                    || piece.runs.last().second.bold != font.bold)
                    piece.runs.append({QString(), font});
                piece.runs.last().first += character;
            }
        }
        while (figure && !piece.runs.isEmpty() && piece.runs.last().first.endsWith(u' ')) {
            piece.runs.last().first.chop(1);
            piece.text.chop(1);
        }
        pieceEnded();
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


    void figuresStayWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("order list") << QStringLiteral("Reports/Lists/orders.html");
        QTest::newRow("customer list") << QStringLiteral("Reports/Lists/customers.html");
        QTest::newRow("product stock list") << QStringLiteral("Reports/Lists/products.html");
        QTest::newRow("invoice") << QStringLiteral("Reports/Invoices/orderinv1.html");
    }

    // Every id, amount and date of a list stays whole on its line, and every word of it,
    // in DejaVu Sans and in a font an eighth wider (a word processor breaks inside what is
    // wider than its column: "10" over "0"), on the page the document names, which leaves
    // the columns as long as the document makes them. Ids of three digits and a tax of
    // cents, as in the example campaign.
    void figuresStayWhole()
    {
        QFETCH(QString, file);
        KelvorTest::ReportFair fair;
        QVERIFY(fair.isComplete());
        Campaign &campaign = *fair.campaign;
        for (int order = 0; order < 120; ++order)
            QVERIFY(fair.sell(fair.bob, fair.tea, 1));
        ZOVParser parser(&campaign, Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(Share + QLatin1Char('/') + file, 1), ReportNoError);
        const QString path = written(generator.html(), QStringLiteral("list.odt"));
        QVERIFY(!path.isEmpty());
        const CellPieces cells = CellPieces::of(path);
        QVERIFY2(cells.faults.isEmpty(), qPrintable(cells.faults.join(QStringLiteral("; "))));
        QVERIFY(cells.pageText > 0);
        QVERIFY2(cells.widestTable <= cells.pageText + 0.5,
                 qPrintable(QStringLiteral("a table of %1 pt on a page of %2 pt").arg(cells.widestTable).arg(cells.pageText)));
        QVERIFY(cells.pieces.size() > 10);
        const QFont dejaVu(QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(dejaVu).family(), QStringLiteral("DejaVu Sans"));
        QStringList broken;
        for (const CellPieces::Piece &piece : cells.pieces) {
            for (const int stretch : {100, int(QFont::SemiExpanded)}) {
                double width = 0.0;
                for (const auto &[text, font] : piece.runs) {
                    QVERIFY2(font.points > 0, qPrintable(piece.text + QStringLiteral(": no font size")));
                    width += textPoints(text, font, stretch);
                }
                if (width > piece.room)
                    broken << QStringLiteral("\"%1\" at %2 %: %3 pt in %4 pt")
                                  .arg(piece.text).arg(stretch).arg(width, 0, 'f', 1).arg(piece.room, 0, 'f', 1);
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; "))));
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
