#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/organization.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/vendor.h"
#include "reports/celltext.h"
#include "reports/listnumbers.h"
#include "reports/listpieces.h"
#include "reports/odtwriter.h"
#include "reports/repeatedrows.h"
#include "reports/report.h"
#include "reports/reportfair.h"
#include "reports/reportgenerator.h"
#include "reports/reporttrad.h"
#include "reports/zovparser.h"
#include "support/loadedwait.h"
#include "support/pdfwords.h"
#include "support/sharefolder.h"
#include "support/testregistry.h"
#include "support/wordswhole.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QTextList>
#include <QTest>
#include <QXmlStreamReader>

#include <numeric>
#include <optional>

namespace OdtWriterTests {

using namespace KELVOR;
using KelvorTest::PdfWords;
namespace WordsWhole = KelvorTest::WordsWhole;
using namespace WordsWhole;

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

/** The font of a run of text as the package gives it, and the colour behind its text. */
struct RunFont
{
    QString family;
    double points = 0.0;
    bool bold = false;
    QString background;

    bool sameFont(const RunFont &p_other) const
    {
        return family == p_other.family && points == p_other.points && bold == p_other.bold;
    }
};

/** The width in points of the text in the run's font at its exact size, as the layout
 *  measures it; DejaVu Sans where the package names "Sans" or no family (what a word
 *  processor on Linux shows it in). */
double textPoints(const QString &p_text, const RunFont &p_font)
{
    // Ten times as large on a device of 72 dots to the inch: a dot is a tenth of a point, and
    // the rounding of the size to whole dots falls away.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    const bool named = !p_font.family.isEmpty() && p_font.family != u"Sans";
    QFont font(named ? p_font.family : QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(p_font.points * 10);
    font.setBold(p_font.bold);
    return QFontMetricsF(font, &device).horizontalAdvance(p_text) / 10;
}

/** What the table cells of an OpenDocument text hold, against the room each cell gives it,
 *  all from the package's own figures: each column's length, the cell's padding and
 *  borders, and each line of a cell whole and in its pieces, in its runs' fonts. */
struct CellPieces
{
    struct Piece
    {
        QString text;
        QList<std::pair<QString, RunFont>> runs; // the piece cut where its font changes
        double room = 0.0;                       // points: the column less the cell's sides
        double sides = 0.0;                      // points: the cell's padding and borders
        int column = -1;                         // in columns
        bool heading = false;                    // in one of the table's first rows, all bold
        bool figure = false;                     // an id, an amount, a date: a digit or no letter

        /** The width in points as set in its runs' fonts, in a font p_wider as wide. */
        double points(double p_wider = 1.0) const
        {
            double width = 0.0;
            for (const auto &[text, font] : runs)
                width += textPoints(text, font);
            return width * p_wider;
        }
    };
    struct Column
    {
        int table = 0;
        double length = 0.0; // points
        bool pictures = false;
    };
    QList<Piece> pieces;      // what a line must hold whole: a figure whole, else each word
    QList<Piece> lines;       // every line of a cell, whole
    QList<Column> columns;    // of every table, in order
    QStringList families;     // of the text of the cells, each once
    QStringList colourFaults; // text whose background is not its cell's
    int colouredCells = 0;    // cells with a background of their own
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
        QHash<QString, RunFont> fonts;         // of text and paragraph styles
        QHash<QString, double> lengths;        // of column styles
        QHash<QString, double> sides;          // of cell styles: padding and borders, left and right
        QHash<QString, QString> backgrounds;   // of cell styles
        struct Cell
        {
            QList<QList<std::pair<QString, RunFont>>> lines;
            Piece piece; // where the cell's pieces stand: room, sides, column
            QString background;
        };
        struct Table
        {
            QList<int> columns;   // in cells.columns
            int column = 0;       // of the next cell in the row
            QList<Cell> row;      // the cells of the row read
            bool headings = true; // the rows read are all headings: all their text bold
        };
        QList<Table> tables;
        int tablesSeen = 0;
        std::optional<Cell> cell; // the cell open, when it is one column's
        QStringList runStyles;
        QString style;
        QXmlStreamReader reader(content);
        const auto cellEnded = [&tables, &cell] {
            if (cell && !tables.isEmpty())
                tables.last().row << *cell;
            cell.reset();
        };
        const auto rowEnded = [&cells, &tables] {
            Table &table = tables.last();
            bool text = false;
            for (const Cell &read : std::as_const(table.row)) {
                for (const auto &line : read.lines) {
                    for (const auto &[runText, font] : line) {
                        text = text || !runText.trimmed().isEmpty();
                        table.headings = table.headings && font.bold;
                    }
                }
            }
            table.headings = table.headings && text;
            for (Cell &read : table.row) {
                read.piece.heading = table.headings;
                for (const auto &line : std::as_const(read.lines))
                    cells.addLine(line, read.piece);
            }
            table.row.clear();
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
                    font.family = attributes.value(QStringLiteral("fo:font-family")).toString();
                    font.points = pointsOf(attributes.value(QStringLiteral("fo:font-size"))).value_or(0.0);
                    font.bold = attributes.value(QStringLiteral("fo:font-weight")) == u"bold";
                    font.background = attributes.value(QStringLiteral("fo:background-color")).toString();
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
                    backgrounds.insert(style, attributes.value(QStringLiteral("fo:background-color")).toString());
                } else if (name == u"table:table") {
                    tables.append(Table());
                    ++tablesSeen;
                } else if (name == u"table:table-column" && !tables.isEmpty()) {
                    tables.last().columns << int(cells.columns.size());
                    cells.columns << Column{tablesSeen - 1,
                                            lengths.value(attributes.value(QStringLiteral("table:style-name")).toString()),
                                            false};
                } else if (name == u"table:table-row" && !tables.isEmpty()) {
                    tables.last().column = 0;
                } else if ((name == u"table:table-cell" || name == u"table:covered-table-cell") && !tables.isEmpty()) {
                    Table &table = tables.last();
                    const int span = std::max(1, attributes.value(QStringLiteral("table:number-columns-spanned")).toInt());
                    cellEnded();
                    // A cell across columns has the room of all of them: only a cell of one
                    // column is held to its own.
                    const QString cellStyle = attributes.value(QStringLiteral("table:style-name")).toString();
                    if (name == u"table:table-cell" && span == 1 && table.column < table.columns.size()) {
                        cell.emplace();
                        cell->piece.column = table.columns.at(table.column);
                        cell->piece.sides = sides.value(cellStyle);
                        cell->piece.room = cells.columns.at(cell->piece.column).length - cell->piece.sides;
                        cell->lines.emplaceBack();
                    }
                    if (name == u"table:table-cell" && !backgrounds.value(cellStyle).isEmpty())
                        ++cells.colouredCells;
                    if (cell)
                        cell->background = backgrounds.value(cellStyle);
                    table.column += span;
                } else if (name == u"draw:frame" && cell) {
                    cells.columns[cell->piece.column].pictures = true;
                } else if (name == u"text:p" || name == u"text:h" || name == u"text:span") {
                    runStyles.append(attributes.value(QStringLiteral("text:style-name")).toString());
                    if (name != u"text:span" && cell && !cell->lines.last().isEmpty())
                        cell->lines.emplaceBack();
                } else if (name == u"text:line-break" && cell) {
                    cell->lines.emplaceBack();
                } else if (name == u"text:s" && cell) {
                    cell->lines.last().append({QStringLiteral(" "), fontOf(runStyles, fonts)});
                }
            } else if (reader.isEndElement()) {
                if (name == u"text:p" || name == u"text:h" || name == u"text:span") {
                    if (!runStyles.isEmpty())
                        runStyles.removeLast();
                } else if (name == u"table:table-cell") {
                    cellEnded();
                } else if (name == u"table:table-row" && !tables.isEmpty()) {
                    cellEnded();
                    rowEnded();
                } else if (name == u"table:table" && !tables.isEmpty()) {
                    double width = 0.0;
                    for (const int column : std::as_const(tables.last().columns))
                        width += cells.columns.at(column).length;
                    cells.widestTable = std::max(cells.widestTable, width);
                    tables.removeLast();
                }
            } else if (reader.isCharacters() && !reader.isWhitespace() && cell && !runStyles.isEmpty()) {
                const RunFont font = fontOf(runStyles, fonts);
                cell->lines.last().append({reader.text().toString(), font});
                if (!cells.families.contains(font.family))
                    cells.families << font.family;
                if (!font.background.isEmpty() && font.background != cell->background)
                    cells.colourFaults << QStringLiteral("\"%1\" on %2 in a cell of %3")
                                              .arg(reader.text(), font.background,
                                                   cell->background.isEmpty() ? QStringLiteral("no colour") : cell->background);
            }
        }
        if (reader.hasError())
            cells.faults << reader.errorString();
        return cells;
    }

private:
    /** The font of the styles open, each property from the innermost style that gives it. */
    static RunFont fontOf(const QStringList &p_styles, const QHash<QString, RunFont> &p_fonts)
    {
        RunFont font;
        for (qsizetype at = p_styles.size() - 1; at >= 0; --at) {
            const RunFont style = p_fonts.value(p_styles.at(at));
            if (font.points <= 0 && style.points > 0) {
                font.points = style.points;
                font.bold = style.bold;
            }
            if (font.family.isEmpty())
                font.family = style.family;
            if (font.background.isEmpty())
                font.background = style.background;
        }
        return font;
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

    /** The line whole, its blanks at its ends left out, and its pieces: the whole line when
     *  it holds no letter (an id, an amount, a date), else each word. */
    void addLine(const QList<std::pair<QString, RunFont>> &p_runs, const Piece &p_cell)
    {
        QString text;
        for (const auto &run : p_runs)
            text += run.first;
        const auto hasLetter = [](const QString &p_text) {
            return std::any_of(p_text.cbegin(), p_text.cend(), [](QChar p_character) { return p_character.isLetter(); });
        };
        const bool figure = !hasLetter(text);
        Piece line = p_cell;
        Piece piece = p_cell;
        const auto pieceEnded = [this, &piece, &p_cell] {
            while (!piece.runs.isEmpty() && piece.runs.last().first.endsWith(u' ')) {
                piece.runs.last().first.chop(1);
                piece.text.chop(1);
            }
            if (!piece.text.isEmpty()) {
                const auto has = [&piece](bool (QChar::*p_kind)() const) {
                    return std::any_of(piece.text.cbegin(), piece.text.cend(), [p_kind](QChar p_character) { return (p_character.*p_kind)(); });
                };
                piece.figure = has(&QChar::isDigit) || !has(&QChar::isLetter);
                pieces << piece;
            }
            piece = p_cell;
        };
        const auto append = [](Piece &p_piece, QChar p_character, const RunFont &p_font) {
            if (p_piece.text.isEmpty() && p_character.isSpace())
                return;
            p_piece.text += p_character;
            if (p_piece.runs.isEmpty() || !p_piece.runs.last().second.sameFont(p_font))
                p_piece.runs.append({QString(), p_font});
            p_piece.runs.last().first += p_character;
        };
        for (const auto &[runText, font] : p_runs) {
            for (const QChar character : runText) {
                append(line, character, font);
                // A no-break space holds its words together, as in "$ 0.13".
                if (!figure && character.isSpace() && character != QChar::Nbsp)
                    pieceEnded();
                else
                    append(piece, character, font);
            }
        }
        pieceEnded();
        while (!line.runs.isEmpty() && line.runs.last().first.endsWith(u' ')) {
            line.runs.last().first.chop(1);
            line.text.chop(1);
        }
        if (!line.text.isEmpty())
            lines << line;
    }
};

/** How the piece's room breaks it, in the package's fonts or in fonts an eighth wider (a
 *  word processor breaks inside what is wider than its column: "10" over "0"), as "text at
 *  112 %: width in room"; empty when it stays whole. */
QString breakOf(const CellPieces::Piece &p_piece)
{
    for (const auto &[text, font] : p_piece.runs) {
        if (font.points <= 0)
            return p_piece.text + QStringLiteral(": no font size");
    }
    for (const double wider : {1.0, 1.125}) {
        const double width = p_piece.points(wider);
        if (width > p_piece.room)
            return QStringLiteral("\"%1\" at %2 %: %3 pt in %4 pt")
                .arg(p_piece.text).arg(qRound(wider * 100)).arg(width, 0, 'f', 1).arg(p_piece.room, 0, 'f', 1);
    }
    return QString();
}

/** For each table of the document, by its number, whether it has the room for every piece
 *  of its columns whole in a font an eighth wider (with the twentieth of a point a word
 *  processor may add to each character's place) and every line of its cells but the
 *  headings' whole in the document's font. Where it has not, a word may break in the wider
 *  font or a line at a blank, as the figures keep their room. */
QHash<int, bool> roomForAll(const CellPieces &p_cells)
{
    QList<double> needs(p_cells.columns.size(), 0.0);
    for (const CellPieces::Piece &piece : p_cells.pieces)
        needs[piece.column] = std::max(needs.at(piece.column), piece.points(1.125) + piece.text.size() / 40.0 + piece.sides);
    for (const CellPieces::Piece &line : p_cells.lines) {
        if (!line.heading)
            needs[line.column] = std::max(needs.at(line.column), line.points() + line.sides);
    }
    QHash<int, double> needed;
    QHash<int, double> width;
    for (qsizetype column = 0; column < p_cells.columns.size(); ++column) {
        needed[p_cells.columns.at(column).table] += needs.at(column);
        width[p_cells.columns.at(column).table] += p_cells.columns.at(column).length;
    }
    QHash<int, bool> room;
    for (auto it = needed.cbegin(); it != needed.cend(); ++it)
        room[it.key()] = it.value() <= width.value(it.key()) + 0.5;
    return room;
}

/** How often the figure stands as one piece of an OpenDocument text's cells that its room
 *  does not break (breakOf). */
qsizetype wholeCount(const CellPieces &p_cells, const QString &p_figure)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    qsizetype count = 0;
    for (const CellPieces::Piece &piece : p_cells.pieces) {
        QString text = piece.text;
        text.replace(QChar::Nbsp, QLatin1Char(' '));
        if (text.replace(blanks, QStringLiteral(" ")).trimmed() == p_figure && breakOf(piece).isEmpty())
            ++count;
    }
    return count;
}

/** Writes the package the HTML makes, read as asked, to the path: the path; empty when none
 *  was made or written. */
QString writtenTo(const QString &p_path, const QString &p_html, OdtWriter::Reading p_reading)
{
    QFile file(p_path);
    const QByteArray bytes = OdtWriter::fromHtml(p_html, {}, p_reading);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        ? p_path
        : QString();
}

/** The content.xml of the package the HTML makes, read as asked; empty when none was made. */
QByteArray contentOf(const QString &p_html, OdtWriter::Reading p_reading, const QTemporaryDir &p_folder)
{
    const QString path = writtenTo(p_folder.filePath(QStringLiteral("read.odt")), p_html, p_reading);
    if (path.isEmpty())
        return QByteArray();
    QString error;
    return unzipped(path, QStringLiteral("content.xml"), error);
}

/** The body of a content.xml, each style it names written out in its place (its family
 *  and its properties); empty for no content. */
QString styledBody(const QByteArray &p_content)
{
    const QString content = QString::fromUtf8(p_content);
    static const QRegularExpression style(QStringLiteral("<style:style style:name=\"([^\"]+)\"(.*?)</style:style>"));
    QHash<QString, QString> styles;
    for (const QRegularExpressionMatch &match : style.globalMatch(content))
        styles.insert(match.captured(1), match.captured(2));
    const qsizetype body = content.indexOf(QStringLiteral("<office:body>"));
    if (body < 0)
        return QString();
    static const QRegularExpression named(QStringLiteral("style-name=\"([^\"]+)\""));
    QString styled;
    qsizetype at = body;
    for (const QRegularExpressionMatch &match : named.globalMatch(content, body)) {
        styled += QStringView(content).mid(at, match.capturedStart() - at);
        styled += QStringLiteral("style=\"") + styles.value(match.captured(1), QStringLiteral("unknown ") + match.captured(1))
            + QLatin1Char('"');
        at = match.capturedEnd();
    }
    return styled.append(QStringView(content).mid(at));
}

/** The words of an OpenDocument text's cells that their columns hold in the package's fonts
 *  (CellText::pieces of its cells' pieces), each as often as it stands. */
QStringList wordsHeld(const CellPieces &p_cells)
{
    QStringList words;
    for (const CellPieces::Piece &piece : p_cells.pieces) {
        if (piece.figure || piece.runs.isEmpty())
            continue;
        for (const CellText::Piece &word : CellText::pieces(piece.text, true)) {
            const QString text = piece.text.mid(word.start, word.end - word.start);
            // With the twentieth of a point a word processor may add to each character's place.
            if (!word.figure && !breaksWithin(text)
                && textPoints(text, piece.runs.first().second) + text.size() / 40.0 <= piece.room)
                words << text;
        }
    }
    return words;
}

/** The packages printed to PDF by LibreOffice, as a word processor sets them, each beside
 *  its package under its name with ".pdf"; p_error says why not when it fails. */
bool printedByLibreOffice(const QStringList &p_packages, const QString &p_folder, QString &p_error)
{
    QTemporaryDir profile;
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(QStringLiteral("soffice"),
                 QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                             QStringLiteral("pdf"), QStringLiteral("--outdir"), p_folder}
                     + p_packages);
    if (!office.waitForFinished(KelvorTest::LoadedMachineWait) || office.exitCode() != 0) {
        p_error = QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(office.readAll());
        return false;
    }
    for (const QString &package : p_packages) {
        if (!QFileInfo::exists(p_folder + QLatin1Char('/') + QFileInfo(package).completeBaseName() + QStringLiteral(".pdf"))) {
            p_error = QStringLiteral("soffice made no PDF of ") + package + QStringLiteral(": ")
                + QString::fromLocal8Bit(office.readAll());
            return false;
        }
    }
    return true;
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
    QTemporaryDir m_example;

    QString written(const QString &p_html, const QString &p_name)
    {
        return writtenTo(m_folder.filePath(p_name), p_html, OdtWriter::Reading::KindsOfRowOnce);
    }

    /** A report of the orders in a table of the given number of columns, the first of a row
     *  of twenty kinds: figures (ids, dates, amounts, phone numbers) that take more than three
     *  quarters of the page from the tenth column on, then names, towns, addresses and
     *  statuses. Its file's path. */
    QString ordersInColumns(int p_columns)
    {
        const QString path = m_folder.filePath(QStringLiteral("columns.html"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write(QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"report_name\" content='\"Orders\"'>"
            "<title>Orders</title></head><body><?zov\n"
            "var kinds = [['ID', 'ID', 'fig'], ['Date', 'Date', 'fig'], ['Customer', 'Customer', ''],\n"
            "    ['Amount', 'Amount', 'num'], ['Phone', 'Customer.Location.Phone', 'fig'], ['Vendor', 'Vendor', ''],\n"
            "    ['Date', 'Date', 'fig'], ['Taxes', 'Taxes', 'num'], ['City', 'Customer.Location.City', ''],\n"
            "    ['Amount With Taxes', 'AmountWithTaxes', 'num'], ['Status', 'Status', 'word'],\n"
            "    ['Address', 'Customer.Location.Adress', ''], ['Customer', 'Customer', ''], ['Vendor', 'Vendor', ''],\n"
            "    ['City', 'Customer.Location.City', ''], ['Address', 'Customer.Location.Adress', ''],\n"
            "    ['Customer', 'Customer', ''], ['Vendor', 'Vendor', ''], ['Status', 'Status', 'word'],\n"
            "    ['City', 'Customer.Location.City', '']];\n"
            "var columns = %1;\n"
            "var page = ['<table><tr>'];\n"
            "for (var k = 0; k < columns; ++k)\n"
            "    page.push('<th' + (kinds[k][2] == 'num' ? ' class=\"num\">' : '>') + kinds[k][0] + '</th>');\n"
            "page.push('</tr>');\n"
            "var count = Number(query('Campaign.Order.Count'));\n"
            "for (var i = 0; i < count; ++i) {\n"
            "    page.push('<tr>');\n"
            "    for (var k = 0; k < columns; ++k)\n"
            "        page.push('<td' + (kinds[k][2] ? ' class=\"' + kinds[k][2] + '\">' : '>')\n"
            "            + query('Campaign.Order.' + i + '.' + kinds[k][1]) + '</td>');\n"
            "    page.push('</tr>');\n"
            "}\n"
            "print(page.join('') + '</table>');\n"
            "?></body></html>").arg(p_columns).toUtf8());
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(m_folder.isValid());
        QVERIFY(ReportTrad::setupTrad(QStringLiteral("en"), m_strings.path() + QLatin1Char('/')));
        // The example campaign as the build writes it.
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedChannels);
        tool.start(QStringLiteral(KELVOR_EXAMPLE_TOOL), {m_example.filePath(QStringLiteral("Example.kvl"))});
        QVERIFY(tool.waitForFinished(KelvorTest::LoadedMachineWait));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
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

    void listItemsNumbered_data()
    {
        QTest::addColumn<QString>("list"); // the list's start tag, its end tag from its name
        QTest::addColumn<int>("items");
        QTest::newRow("numbers") << QStringLiteral("<ol>") << 12;
        QTest::newRow("small letters past z") << QStringLiteral("<ol type=\"a\">") << 800;
        QTest::newRow("capital letters") << QStringLiteral("<ol type=\"A\">") << 60;
        QTest::newRow("small Roman numerals") << QStringLiteral("<ol type=\"i\">") << 120;
        QTest::newRow("capital Roman numerals past 4999") << QStringLiteral("<ol type=\"I\">") << 5003;
        QTest::newRow("bullets") << QStringLiteral("<ul>") << 5;
        QTest::newRow("squares") << QStringLiteral("<ul type=\"square\">") << 5;
        QTest::newRow("right to left") << QStringLiteral("<ol dir=\"rtl\">") << 5;
        QTest::newRow("a long list") << QStringLiteral("<ol>") << 3000;
    }

    // Each item of a list stands in the package after the text the toolkit gives it ("3.",
    // "c.", "iv."), two lists of a document and a list within an item numbered apart.
    void listItemsNumbered()
    {
        QFETCH(QString, list);
        QFETCH(int, items);
        const QString end = QStringLiteral("</") + list.mid(1, 2) + QLatin1Char('>');
        QString html = QStringLiteral("<html><body>");
        for (int twice = 0; twice < 2; ++twice) {
            html += list;
            for (int item = 1; item <= items; ++item) {
                html += QStringLiteral("<li>item %1").arg(item);
                if (item == 2)
                    html += list + QStringLiteral("<li>inner</li><li>inner</li>") + end;
                html += QStringLiteral("</li>");
            }
            html += end + QStringLiteral("<p>between</p>");
        }
        html += QStringLiteral("</body></html>");
        QTextDocument document;
        document.setHtml(html);
        // The toolkit's own text of an item costs a search of its list: asked of the first
        // items, the last and every 97th, the others' paragraphs end with their text.
        QStringList expected;
        QList<bool> numbered;
        QHash<const QTextList *, int> itemsSeen;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            QString paragraph = block.text();
            const QTextList *textList = block.textList();
            const int item = textList ? itemsSeen[textList]++ : -1;
            const bool asked = !textList || item < 60 || item % 97 == 0 || item >= textList->count() - 10;
            if (textList && asked)
                paragraph.prepend(textList->itemText(block) + QLatin1Char(' '));
            paragraph = paragraph.simplified();
            if (!paragraph.isEmpty()) {
                expected << paragraph;
                numbered << asked;
            }
        }
        const QString path = written(html, QStringLiteral("list.odt"));
        QVERIFY(!path.isEmpty());
        const OdtText text = OdtText::of(path);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.paragraphs.size(), expected.size());
        for (qsizetype at = 0; at < expected.size(); ++at) {
            if (numbered.at(at))
                QCOMPARE(text.paragraphs.at(at), expected.at(at));
            else
                QVERIFY2(text.paragraphs.at(at).endsWith(QLatin1Char(' ') + expected.at(at)), qPrintable(text.paragraphs.at(at)));
        }
    }

    void longListsReadInPieces_data()
    {
        QTest::addColumn<QString>("html"); // its list's items "%1", the item's number
        QTest::addColumn<int>("items");
        const auto page = [](const QString &p_body, const QString &p_head = QString()) {
            return QStringLiteral("<html><head>") + p_head + QStringLiteral("</head><body><p>before</p>") + p_body
                + QStringLiteral("<p>after</p></body></html>");
        };
        QTest::newRow("numbers") << page(QStringLiteral("<ol>%1</ol>")) << 250;
        QTest::newRow("a last piece of one item") << page(QStringLiteral("<ol>%1</ol>")) << 201;
        QTest::newRow("letters, margins of its own")
            << page(QStringLiteral("<ol type=\"a\" style=\"margin-top: 20px; margin-bottom: 30px; margin-left: 10px\">%1</ol>")) << 250;
        QTest::newRow("margins from the style sheet")
            << page(QStringLiteral("<ol>%1</ol>"), QStringLiteral("<style>ol { margin-bottom: 40px; } li { margin-top: 3px; }</style>"))
            << 250;
        QTest::newRow("bullets") << page(QStringLiteral("<ul type=\"square\">%1</ul>")) << 250;
        QTest::newRow("right to left") << page(QStringLiteral("<ol dir=\"rtl\">%1</ol>")) << 250;
        QTest::newRow("within an item of a long list")
            << page(QStringLiteral("<ol type=\"i\"><li>first</li><li>second<ol>%1</ol></li>%1</ol>")) << 150;
        QTest::newRow("in a table's cell") << page(QStringLiteral("<table><tr><td>cell</td><td><ul>%1</ul></td></tr></table>")) << 250;
        QTest::newRow("two lists") << page(QStringLiteral("<ol>%1</ol><p>between</p><ol type=\"A\">%1</ol>")) << 330;
    }

    // A long list cut into pieces for the reading reads as the whole list does: each
    // paragraph's text, its format but for its list, its list's format and its number.
    void longListsReadInPieces()
    {
        QFETCH(QString, html);
        QFETCH(int, items);
        QString list;
        for (int item = 1; item <= items; ++item) {
            // Each item in its own way: closed, left open, or with a style of its own.
            list += item % 3 == 0   ? QStringLiteral("<li>item %1\n").arg(item)
                    : item % 3 == 1 ? QStringLiteral("<li>item %1</li>\n").arg(item)
                                    : QStringLiteral("<li style=\"margin-left: 2px\"><b>item</b> %1</li>\n").arg(item);
        }
        html = html.arg(list);
        const QString pieced = ListPieces::of(html);
        QVERIFY(pieced != html);
        QTextDocument whole;
        whole.setHtml(html);
        QTextDocument pieces;
        pieces.setHtml(pieced);
        QCOMPARE(pieces.blockCount(), whole.blockCount());
        ListNumbers numbers;
        const auto withoutList = [](QTextBlockFormat p_format) {
            p_format.clearProperty(QTextFormat::ObjectIndex);
            return p_format;
        };
        int listed = 0;
        for (QTextBlock one = whole.begin(), other = pieces.begin(); one.isValid(); one = one.next(), other = other.next()) {
            const QByteArray where = QByteArray::number(one.blockNumber()) + ": " + one.text().toUtf8();
            QCOMPARE(other.text(), one.text());
            QVERIFY2(withoutList(other.blockFormat()) == withoutList(one.blockFormat()), where.constData());
            QVERIFY2(other.charFormat() == one.charFormat(), where.constData());
            QCOMPARE(bool(other.textList()), bool(one.textList()));
            if (!one.textList())
                continue;
            ++listed;
            QVERIFY2(other.textList()->format() == one.textList()->format(), where.constData());
            QCOMPARE(numbers.itemText(other), one.textList()->itemText(one));
        }
        QVERIFY(listed >= items);
    }

    void longListSavedWhole_data()
    {
        QTest::addColumn<int>("stopAt"); // the question to be answered no, counted from 1; 0 for none
        QTest::newRow("saved whole") << 0;
        QTest::newRow("stopped at the first question") << 1;
        QTest::newRow("stopped at the second") << 2;
    }

    // A list of 20,000 items stands whole in the package, each item numbered; stopped while
    // it is read, nothing is made. A list of so many items is read in parts, as a long table.
    void longListSavedWhole()
    {
        QFETCH(int, stopAt);
        constexpr int Items = 20000;
        QString html = QStringLiteral("<html><body><p>before</p><ol>");
        QStringList expected{QStringLiteral("before")};
        for (int item = 1; item <= Items; ++item) {
            html += QStringLiteral("<li>item %1</li>").arg(item);
            expected << QStringLiteral("%1. item %1").arg(item);
        }
        html += QStringLiteral("</ol><p>after</p></body></html>");
        expected << QStringLiteral("after");
        int asked = 0;
        int steps = 0;
        const QByteArray bytes = OdtWriter::fromHtml(html, [&asked, &steps, stopAt](int, int p_steps) {
            steps = p_steps;
            return ++asked != stopAt;
        });
        if (stopAt > 0) {
            QVERIFY(bytes.isEmpty());
            QCOMPARE(asked, stopAt);
            return;
        }
        // Read in parts, the list's pieces apart, and numbered on from one part to the next.
        QVERIFY2(steps > 4, qPrintable(QString::number(steps)));
        const QString path = m_folder.filePath(QStringLiteral("longlist.odt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        const OdtText text = OdtText::of(path);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.paragraphs, expected);
    }

    // Text for which the HTML gives no size stands in the package at the size it was
    // measured at, the document's: a word processor would set it at its own default and
    // break the figures of a column measured for the smaller text.
    void sizesAsMeasured()
    {
        const QString path = written(QStringLiteral("<html><body><p>Orders</p><table><tr><td>Nguyen, Minh</td>"
                                                    "<td>10 Apr 2024</td><td>$ 13.75</td></tr><tr><td><span "
                                                    "style=\"font-size: 14pt\">Larger</span></td><td><b>Bold</b></td>"
                                                    "<td>(514) 555-0199</td></tr></table></body></html>"),
                                     QStringLiteral("sizes.odt"));
        QVERIFY(!path.isEmpty());
        const CellPieces cells = CellPieces::of(path);
        QVERIFY2(cells.faults.isEmpty(), qPrintable(cells.faults.join(QStringLiteral("; "))));
        const qreal measured = QTextDocument().defaultFont().pointSizeF();
        QVERIFY(measured > 0);
        QVERIFY(cells.pieces.size() >= 6);
        for (const CellPieces::Piece &piece : cells.pieces) {
            for (const auto &[run, font] : piece.runs)
                QVERIFY2(qAbs(font.points - (run == u"Larger" ? 14.0 : measured)) < 0.01,
                         qPrintable(QStringLiteral("%1 at %2 pt").arg(run).arg(font.points)));
        }
    }


    void longListsReadInParts_data()
    {
        QTest::addColumn<int>("pieces");    // tables of the list, each in a div of its own
        QTest::addColumn<int>("rows");      // of each table
        QTest::addColumn<bool>("enclosed"); // the divs stand in another, which nothing may cut
        QTest::addColumn<bool>("cut");      // read in several parts
        QTest::newRow("a short list") << 10 << 20 << false << false;
        QTest::newRow("a list longer than two parts") << 80 << 100 << false << true;
        QTest::newRow("one table longer than a part") << 1 << 4000 << false << false;
        QTest::newRow("pieces within a div longer than a part") << 80 << 100 << true << false;
    }

    // A list of thousands of rows is read a part at a time, cut only between its pieces: it
    // shows every row, whole and in its order, in tables of every column, with as many
    // paragraphs between two tables as a list read whole, in the font of its style sheet;
    // the words of a line kept from wrapping may wrap at their blanks, a figure's may not.
    void longListsReadInParts()
    {
        QFETCH(int, pieces);
        QFETCH(int, rows);
        QFETCH(bool, enclosed);
        QFETCH(bool, cut);
        QString html = QStringLiteral("<html><head><style>body { font-family: \"DejaVu Sans\"; font-size: 10pt; }"
                                      "td.fig, td.word { white-space: nowrap; } tr.odd td { background-color: #f2f6fa; }"
                                      "</style></head><body><h1>Orders</h1>");
        QStringList expected{QStringLiteral("Orders")};
        if (enclosed)
            html += QStringLiteral("<div class=\"all\">");
        for (int piece = 0; piece < pieces; ++piece) {
            html += QStringLiteral("<div class=\"piece\"><table><tr><th>ID</th><th>Date</th><th>Customer</th><th>Status</th></tr>");
            expected << QStringLiteral("ID") << QStringLiteral("Date") << QStringLiteral("Customer") << QStringLiteral("Status");
            for (int row = 0; row < rows; ++row) {
                const QString id = QString::number(piece * rows + row);
                const QString date = QStringLiteral("%1 Apr 2024").arg(row % 28 + 1);
                const QString name = QStringLiteral("Customer %1, Smith").arg(row * 7 % 1000);
                const QString status = row % 3 ? QStringLiteral("Delivered") : QStringLiteral("Non Delivered");
                html += QStringLiteral("<tr%1><td class=\"fig\">%2<td class=\"fig\">%3<td>%4<td class=\"word\">%5")
                            .arg(row % 2 ? QStringLiteral(" class=\"odd\"") : QString(), id, date, name, status);
                // Kept from wrapping, a figure keeps its no-break spaces; words may wrap at
                // their blanks.
                expected << id << QString(date).replace(QLatin1Char(' '), QChar::Nbsp) << name << status;
            }
            html += QStringLiteral("</table></div>\n");
        }
        html += enclosed ? QStringLiteral("</div></body></html>") : QStringLiteral("</body></html>");
        // Three steps a part (read, measured, written), and the package.
        int steps = 0;
        const QByteArray package = OdtWriter::fromHtml(html, [&steps](int, int p_steps) {
            steps = p_steps;
            return true;
        });
        QCOMPARE(steps > 4, cut);
        const QString path = m_folder.filePath(QStringLiteral("long.odt"));
        QFile file(path);
        QVERIFY(!package.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
        file.close();
        const OdtText text = OdtText::of(path);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QVERIFY2(text.faults.isEmpty(), qPrintable(text.faults.join(QStringLiteral("; "))));
        QVERIFY(lengthsAgainstShares(text).isEmpty());
        QCOMPARE(text.paragraphs, expected);
        QCOMPARE(text.columnWidths.size(), pieces);
        QCOMPARE(text.rows.size(), pieces * (rows + 1));
        for (const std::pair<int, int> &row : text.rows)
            QCOMPARE(row, std::make_pair(4, 4));

        // The paragraphs between one table and the next; every style where a word processor
        // looks for it, in the one list of the content's styles.
        QString error;
        QXmlStreamReader reader(unzipped(path, QStringLiteral("content.xml"), error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QList<int> between;
        int depth = 0; // of the tables open
        std::optional<int> paragraphs;
        QStringList open; // the elements open
        int styles = 0;
        int stylesAstray = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                if (reader.qualifiedName() == u"style:style") {
                    ++styles;
                    if (open != QStringList{QStringLiteral("office:document-content"), QStringLiteral("office:automatic-styles")})
                        ++stylesAstray;
                }
                open << reader.qualifiedName().toString();
            } else if (reader.isEndElement() && !open.isEmpty()) {
                open.removeLast();
            }
            if (reader.isStartElement() && reader.qualifiedName() == u"table:table") {
                if (depth++ == 0 && paragraphs)
                    between << *paragraphs;
                paragraphs.reset();
            } else if (reader.isEndElement() && reader.qualifiedName() == u"table:table" && --depth == 0) {
                paragraphs = 0;
            } else if (reader.isStartElement() && reader.qualifiedName() == u"text:p" && depth == 0 && paragraphs) {
                ++*paragraphs;
            }
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QVERIFY(styles > 0);
        QCOMPARE(stylesAstray, 0);
        // Two, as read whole: the one that ends a div after its table, the one that starts
        // the next before its own.
        QCOMPARE(between, QList<int>(pieces - 1, 2));

        const CellPieces cells = CellPieces::of(path);
        QVERIFY2(cells.faults.isEmpty() && cells.colourFaults.isEmpty(),
                 qPrintable((cells.faults + cells.colourFaults).join(QStringLiteral("; "))));
        QCOMPARE(cells.families, QStringList{QStringLiteral("DejaVu Sans")});
        QCOMPARE(cells.colouredCells, pieces * (rows / 2) * 4);
    }

    void figuresStayWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("order list") << QStringLiteral("Reports/Lists/orders.html");
        QTest::newRow("customer list") << QStringLiteral("Reports/Lists/customers.html");
        QTest::newRow("product stock list") << QStringLiteral("Reports/Lists/products.html");
        QTest::newRow("invoice") << QStringLiteral("Reports/Invoices/orderinv1.html");
    }

    // Every id, amount and date of a list stays whole on its line, in DejaVu Sans and in a
    // font an eighth wider (a word processor breaks inside what is wider than its column:
    // "10" over "0"), on the page the document names, which leaves the columns as long as
    // the document makes them; every word of it stays whole in DejaVu Sans, and in the
    // wider font too wherever its table has the room for every piece of its columns in
    // that font and every line in DejaVu Sans (whole dates and stocks with their units may
    // take that room, and the words give way first). Ids of three digits and a tax of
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
        const QHash<int, bool> room = roomForAll(cells);
        QStringList broken;
        for (const CellPieces::Piece &piece : cells.pieces) {
            const QString how = breakOf(piece);
            if (!how.isEmpty() && (piece.figure || piece.points() > piece.room || room.value(cells.columns.at(piece.column).table)))
                broken << how;
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; "))));
    }

    void listsOfTheExample_data()
    {
        QTest::addColumn<QString>("font");       // of the report theme
        QTest::addColumn<QString>("field");      // of the first customer, given the long word
        QTest::addColumn<QString>("longWord");   // none for the example as it comes
        QTest::addColumn<bool>("roomForWords"); // every word fits in a font an eighth wider
        const QString email = QStringLiteral("jonathan.richardson-smith@example.org");
        const QString surname = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff");
        const QString town = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");
        // A monospaced font a third wider than DejaVu Sans for letters, a sixth for digits:
        // the lists' words and headings no longer fit all in a font an eighth wider still.
        for (const QString &font : {QStringLiteral("DejaVu Sans"), QStringLiteral("Monoid Loose")}) {
            const QByteArray in = " in " + font.toUtf8();
            const bool room = font == u"DejaVu Sans";
            QTest::newRow("the example" + in) << font << QString() << QString() << room;
            QTest::newRow("an e-mail address as a name" + in) << font << QStringLiteral("name") << email << room;
            QTest::newRow("a surname of 35 letters" + in) << font << QStringLiteral("name") << surname << room;
            QTest::newRow("a town of 58 letters" + in) << font << QStringLiteral("city") << town << room;
            QTest::newRow("an e-mail address" + in) << font << QStringLiteral("email") << email << room;
        }
    }

    // Every document the program saves as OpenDocument text, of the example campaign with
    // one customer's name, town or e-mail address a long word, in the standard theme and in
    // one of a wider font, read from the package's own figures: its columns' lengths, its
    // cells' padding and its texts in the fonts it names.
    // - The text is in the theme's font, and each heading's and alternate row's colour
    //   stands behind its whole cell.
    // - No id, amount, date or other figure breaks, in the font and in one an eighth wider;
    //   nor does any word but the long one where the table has room for them all (in the
    //   wider font, only where the table has room for it beside the others' figures and
    //   lines).
    // - A word or a line breaks only where the table has no room for it: every column wider
    //   than the one it breaks in breaks a piece itself, or needs that width for what must
    //   not break before it (a line: its pieces; a word or a heading's line: its pieces and
    //   lines).
    // - In the example in DejaVu Sans, the names, towns, dates and statuses of the order and
    //   customer lists stand on one line each, as in the printed report, where the table
    //   has the room beside its figures' (roomForAll); else only as the rule above allows.
    void listsOfTheExample()
    {
        QFETCH(QString, font);
        QFETCH(QString, field);
        QFETCH(QString, longWord);
        QFETCH(bool, roomForWords);
        QCOMPARE(QFontInfo(QFont(font)).family(), font);
        const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(m_example.filePath(QStringLiteral("Example.kvl"))));
        QVERIFY(campaign);
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::NoError);
        Customer *customer = campaign->getCustomer(0);
        QVERIFY(customer);
        Location location = *customer->getLocation();
        if (field == u"name")
            customer->setName(longWord);
        else if (field == u"city")
            location.setCity(longWord);
        else if (field == u"email")
            location.setEmail(longWord);
        customer->setLocation(location);
        unsigned int order = 0;
        while (order < campaign->getNumberOfOrders() && campaign->getOrder(order)->getCustomer() != customer)
            ++order;
        QVERIFY(order < campaign->getNumberOfOrders());

        QFile standard(Share + QStringLiteral("/std.css"));
        QVERIFY(standard.open(QIODevice::ReadOnly));
        QString style = QString::fromUtf8(standard.readAll());
        QVERIFY(style.contains(QStringLiteral("font-family: \"DejaVu Sans\"")));
        style.replace(QStringLiteral("font-family: \"DejaVu Sans\""), QStringLiteral("font-family: \"%1\"").arg(font));
        QFile theme(m_folder.filePath(QStringLiteral("theme.css")));
        QVERIFY(theme.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(theme.write(style.toUtf8()) > 0);
        theme.close();

        const std::tuple<QString, unsigned int, bool> documents[] = {
            // file, object, every name, town, date and status on one line in the example
            {QStringLiteral("Lists/orders.html"), 0, true},
            {QStringLiteral("Lists/customers.html"), 0, true},
            {QStringLiteral("Lists/products.html"), 0, false},
            {QStringLiteral("Statements/financialstatement.html"), 0, false},
            {QStringLiteral("Statements/customerstatement.html"), 0, false},
            {QStringLiteral("Invoices/orderinv.html"), order, false},
            {QStringLiteral("Invoices/orderinv1.html"), order, false},
            {QStringLiteral("Invoices/orderinv2.html"), 0, false},
            {QStringLiteral("Invoices/deliveryinv.html"), 0, false},
            {QStringLiteral("Invoices/deliveryinv2.html"), 0, false},
        };
        QStringList faults;
        int coloured = 0;
        bool longWordShown = longWord.isEmpty();
        for (const auto &[file, object, namesOnOneLine] : documents) {
            ZOVParser parser(campaign.get(), Share + QStringLiteral("/Icons"));
            ReportGenerator generator(parser, theme.fileName());
            QCOMPARE(generator.generate(Share + QStringLiteral("/Reports/") + file, object), ReportNoError);
            const QString path = written(generator.html(), QStringLiteral("example.odt"));
            QVERIFY(!path.isEmpty());
            const CellPieces cells = CellPieces::of(path);
            const auto fault = [&faults, &file](const QString &p_fault) { faults << file + QStringLiteral(": ") + p_fault; };
            for (const QString &read : cells.faults + cells.colourFaults)
                fault(read);
            if (cells.families != QStringList{font})
                fault(QStringLiteral("the text in ") + cells.families.join(QStringLiteral(", ")));
            if (cells.widestTable > cells.pageText + 0.5)
                fault(QStringLiteral("a table of %1 pt on a page of %2 pt").arg(cells.widestTable).arg(cells.pageText));
            coloured += cells.colouredCells;

            const QHash<int, bool> room = roomForAll(cells);
            // What each column needs, in a font wider by what the writer keeps room for, for
            // its pieces, and for its pieces and lines but the headings'.
            const qsizetype columns = cells.columns.size();
            QList<double> pieceNeeds(columns, 0.0);
            QList<bool> holdsLongWord(columns, false);
            for (const CellPieces::Piece &piece : cells.pieces) {
                pieceNeeds[piece.column] = std::max(pieceNeeds.at(piece.column), piece.points(1.15) + piece.sides);
                if (!longWord.isEmpty() && piece.text.contains(longWord))
                    holdsLongWord[piece.column] = longWordShown = true;
            }
            // A column gives way where it breaks a piece of its own, as a long word.
            QList<bool> givesWay = holdsLongWord;
            for (const CellPieces::Piece &piece : cells.pieces) {
                if (!breakOf(piece).isEmpty())
                    givesWay[piece.column] = true;
            }
            QList<double> bodyNeeds = pieceNeeds;
            for (const CellPieces::Piece &line : cells.lines) {
                if (!line.heading)
                    bodyNeeds[line.column] = std::max(bodyNeeds.at(line.column), line.points(1.15) + line.sides);
            }
            // Where a text breaks, every other column of its table that is wider needs that
            // width for what it keeps before (p_kept), gives way itself or holds a picture.
            const auto unfair = [&](const CellPieces::Piece &p_broken, const QList<double> &p_kept) {
                const CellPieces::Column &broken = cells.columns.at(p_broken.column);
                for (qsizetype column = 0; column < columns; ++column) {
                    const CellPieces::Column &other = cells.columns.at(column);
                    if (other.table == broken.table && other.length > std::max(broken.length, p_kept.at(column)) + 0.5
                        && !other.pictures && !givesWay.at(column))
                        fault(QStringLiteral("\"%1\" breaks in %2 pt while a column keeps %3 pt for %4 pt")
                                  .arg(p_broken.text).arg(broken.length, 0, 'f', 1).arg(other.length, 0, 'f', 1)
                                  .arg(p_kept.at(column), 0, 'f', 1));
                }
            };
            for (const CellPieces::Piece &piece : cells.pieces) {
                const QString broken = breakOf(piece);
                if (broken.isEmpty() || holdsLongWord.at(piece.column))
                    continue;
                // A word too long for the table's room breaks after the others' lines; so
                // does one that fits in the theme's font but not in the wider one, whose
                // room comes after the figures' and the lines'.
                if (piece.figure
                    || (roomForWords && (piece.points() > piece.room || room.value(cells.columns.at(piece.column).table))))
                    fault(broken);
                else
                    unfair(piece, bodyNeeds);
            }
            for (const CellPieces::Piece &line : cells.lines) {
                if (line.points() <= line.room || givesWay.at(line.column))
                    continue;
                if (longWord.isEmpty() && roomForWords && namesOnOneLine && !line.heading
                    && room.value(cells.columns.at(line.column).table))
                    fault(QStringLiteral("\"%1\" on two lines").arg(line.text));
                // A heading's line gives way before the others' lines, theirs before pieces.
                unfair(line, line.heading ? bodyNeeds : pieceNeeds);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(coloured > 0);
        QVERIFY2(longWordShown, qPrintable(longWord));
    }

    void figuresWholeInBothWriters_data()
    {
        QTest::addColumn<QStringList>("changes");   // "who.what=value": the customer, another, every vendor or product
        QTest::addColumn<QStringList>("documents"); // shipped, under Reports/; none for a table of the orders
        QTest::addColumn<int>("columns");           // of the table of the orders
        QTest::addColumn<bool>("roomForWords");     // the tables have the room for every word whole
        for (const WordsWhole::Case &row : WordsWhole::cases())
            QTest::newRow(row.name) << row.changes << row.documents << 0 << row.roomForWords;
        const QStringList everything = WordsWhole::everything();
        for (int columns = 1; columns <= 20; ++columns)
            QTest::addRow("%d columns", columns) << everything << QStringList() << columns << false;
    }

    // No figure of a document breaks or is cut, in the program's own PDF (through the web
    // engine) nor in its OpenDocument text, set by LibreOffice and as its own figures give
    // it, with ordinary, long, accented and CJK names, long words and tables of 1 to 20
    // columns: each figure of the document's table cells (an id, an amount, a date, a phone
    // number, a code) stands whole on one line of each PDF's text and as one piece of the
    // package's cells that its column holds, and no word of a PDF and no table of the
    // package crosses the page's edge. Where the tables have the room for every word, no
    // word of a cell, heading or name, is cut in either PDF and none is let break; else the
    // names give way, and in the program's PDF only the words let break do.
    void figuresWholeInBothWriters()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, documents);
        QFETCH(int, columns);
        QFETCH(bool, roomForWords);
        const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(m_example.filePath(QStringLiteral("Example.kvl"))));
        QVERIFY(campaign);
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::NoError);
        const std::optional<unsigned int> order = WordsWhole::changed(*campaign, changes);
        QVERIFY(order);

        // A document of one order is of the customer's; the others of the first object.
        QList<std::pair<QString, unsigned int>> files;
        if (columns > 0)
            files.append({ordersInColumns(columns), 0});
        for (const QString &document : std::as_const(documents))
            files.append({Share + QStringLiteral("/Reports/") + document, WordsWhole::objectOf(document, *order)});
        QStringList faults;
        // Each PDF, the program's and LibreOffice's of the package: nothing past the page,
        // every figure whole, and every word whole where the tables have the room for all.
        const auto checkPdf = [&faults, roomForWords](const QString &p_name, const QString &p_pdf, const QString &p_html,
                                                      const QStringList *p_wholeWords) {
            const PdfWords words = PdfWords::of(p_pdf);
            if (!words.error.isEmpty()) {
                faults << p_name + QStringLiteral(": ") + words.error;
                return;
            }
            for (const QString &fault : pastTheEdgeOrCut(words, p_html))
                faults << p_name + QStringLiteral(": ") + fault;
            if (p_wholeWords) {
                for (const QString &cut : cutWords(*p_wholeWords, words))
                    faults << p_name + QStringLiteral(": ") + cut;
                return;
            }
            if (roomForWords && p_html.contains(QLatin1String("class=\"brk\"")))
                faults << p_name + QStringLiteral(": a word may break where the tables have the room for all");
            // The program's PDF is printed on the page its tables were measured for: every
            // word not let break stands whole, the long ones beside them too.
            for (const QString &cut : cutWords(wholeWordsOf(p_html), words))
                faults << p_name + QStringLiteral(": ") + cut;
        };
        struct Written
        {
            QString name;
            QString html;
            QString odt;
            QStringList wholeWords; // the words of the package's cells that their columns hold
        };
        QList<Written> written;
        for (const auto &[file, object] : std::as_const(files)) {
            const auto fault = [&faults, &file](const QString &p_fault) {
                faults << QFileInfo(file).fileName() + QStringLiteral(": ") + p_fault;
            };
            Report report(campaign.get(), Share + QStringLiteral("/Icons"), Share + QStringLiteral("/std.css"), object);
            QCOMPARE(report.loadReport(file), ReportNoError);
            const QString pdf = m_folder.filePath(QStringLiteral("figures.pdf"));
            const QString odt = m_folder.filePath(QStringLiteral("figures-%1.odt").arg(written.size()));
            QVERIFY2(report.saveToPDF(pdf), qPrintable(report.lastOutputError()));
            QVERIFY(report.saveToODF(odt));
            const QStringList figures = figuresOf(report.htmlCode());
            QVERIFY2(!figures.isEmpty(), qPrintable(file));
            checkPdf(QFileInfo(file).fileName() + QStringLiteral(" in the PDF"), pdf, report.htmlCode(), nullptr);

            const CellPieces cells = CellPieces::of(odt);
            written.append({QFileInfo(file).fileName(), report.htmlCode(), odt, wordsHeld(cells)});
            for (const QString &read : cells.faults)
                fault(read);
            if (cells.widestTable > cells.pageText + 0.5)
                fault(QStringLiteral("in the ODT a table of %1 pt on a page of %2 pt").arg(cells.widestTable).arg(cells.pageText));
            for (const QString &cut : cutFigures(report.htmlCode(), [&cells](const QString &p_figure) { return wholeCount(cells, p_figure); }))
                fault(QStringLiteral("in the ODT ") + cut);
        }
        // As a word processor sets the packages: all of the row's at once.
        QStringList packages;
        for (const Written &one : std::as_const(written))
            packages << one.odt;
        const QString office = m_folder.filePath(QStringLiteral("office"));
        QVERIFY(QDir().mkpath(office));
        QString error;
        QVERIFY2(printedByLibreOffice(packages, office, error), qPrintable(error));
        for (const Written &one : std::as_const(written))
            checkPdf(one.name + QStringLiteral(" in the ODT"),
                     office + QLatin1Char('/') + QFileInfo(one.odt).completeBaseName() + QStringLiteral(".pdf"), one.html,
                     &one.wholeWords);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void shippedReportsReadAlike_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<unsigned int>("object");
        QDirIterator files(Share + QStringLiteral("/Reports"), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList names;
        while (files.hasNext())
            names << files.next();
        names.sort();
        for (const QString &file : std::as_const(names)) {
            for (const unsigned int object : {0u, 1u})
                QTest::addRow("%s of %u", qPrintable(QFileInfo(file).completeBaseName()), object) << file << object;
        }
    }

    // Every shipped report of the example makes the same content whether the repeated rows
    // of its tables are read once each or every row is read.
    void shippedReportsReadAlike()
    {
        QFETCH(QString, file);
        QFETCH(unsigned int, object);
        const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(m_example.filePath(QStringLiteral("Example.kvl"))));
        QVERIFY(campaign);
        ZOVParser parser(campaign.get(), Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(file, object), ReportNoError);
        const QString html = generator.html();
        const QByteArray once = contentOf(html, OdtWriter::Reading::KindsOfRowOnce, m_folder);
        QVERIFY(!once.isEmpty());
        QCOMPARE(once, contentOf(html, OdtWriter::Reading::EveryRow, m_folder));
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

/** A report's HTML with each kind of a table's rows read once: the package it makes is the
 *  one that the reading of every row makes, rows left out wherever a table repeats a kind
 *  of row that it can tell, and none where it cannot. */
class TestRepeatedRows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    /** The HTML of a list: a table of p_rows rows, each the row p_row makes of its number. */
    static QString list(int p_rows, const std::function<QString(int)> &p_row, const QString &p_style = QString(),
                        const QString &p_before = QString())
    {
        QString html = QStringLiteral("<html><head><style>body { font-family: \"DejaVu Sans\"; font-size: 10pt; }"
                                      "td.fig, td.num { white-space: nowrap; } tr.odd td { background-color: #f2f6fa; }"
                                      "th { font-weight: bold; } td { padding: 3px 6px; }")
            + p_style + QStringLiteral("</style></head><body><h1>List</h1>") + p_before
            + QStringLiteral("<table>\n<colgroup><col style=\"width: 20%\"><col style=\"width: 30%\">"
                             "<col style=\"width: 30%\"><col style=\"width: 20%\"></colgroup>\n");
        for (int row = 0; row < p_rows; ++row)
            html += p_row(row);
        return html + QStringLiteral("</table><p>after</p></body></html>");
    }

    /** A row as the lists write it, their end tags left out: an id, a date, a name, an
     *  amount. */
    static QString listRow(int p_row, const QString &p_name)
    {
        return (p_row % 2 ? QStringLiteral("<tr class=\"odd\">") : QStringLiteral("<tr>"))
            + QStringLiteral("<td class=\"fig\">%1<td class=\"fig\">%2 Apr 2024<td>%3<td class=\"num\">$ %4.25\n")
                  .arg(p_row + 1)
                  .arg(p_row % 28 + 1)
                  .arg(p_name)
                  .arg(p_row * 7);
    }

private Q_SLOTS:
    void readAsEveryRow_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("leftOut"); // rows are left out of the HTML read
        QTest::addColumn<bool>("read");    // the reading gives what the HTML read was made for

        const QString names[] = {QStringLiteral("Nguyen, Minh"), QStringLiteral("Fitzgerald-Smith, Mary Elizabeth"),
                                 QStringLiteral("Ébène Ørsted"), QStringLiteral("山田 太郎")};
        const auto named = [&names](int p_row) { return listRow(p_row, names[p_row % 4]); };
        QTest::newRow("end tags left out, as the lists write them") << list(40, named) << true << true;
        QTest::newRow("end tags written")
            << list(40, [&named](int p_row) {
                   QString row = named(p_row).trimmed().replace(QStringLiteral("<td"), QStringLiteral("</td><td"));
                   return row.replace(QStringLiteral("></td><td"), QStringLiteral("><td")) + QStringLiteral("</td></tr>\n");
               })
            << true << true;
        QTest::newRow("entities of the markup")
            << list(30, [](int p_row) {
                   return listRow(p_row, QStringLiteral("Smith &amp; Sons &lt;Co&gt; &quot;%1&quot;&nbsp;&#233;t&#xE9; &#65;").arg(p_row));
               })
            << true << true;
        QTest::newRow("entities read otherwise by other readings keep their rows")
            << list(30, [](int p_row) {
                   const QString entities[] = {QStringLiteral("&copy;"), QStringLiteral("&#128;"), QStringLiteral("&apos;"),
                                               QStringLiteral("&eacute;"), QStringLiteral("&amp"), QStringLiteral("&#x1F600;"),
                                               QStringLiteral("x"), QStringLiteral("&#0;")};
                   return listRow(p_row, QStringLiteral("Name %1").arg(entities[p_row % 8]));
               })
            << true << true;
        QTest::newRow("blanks collapsed, dropped at the start, kept at the end")
            << list(30, [](int p_row) {
                   return QStringLiteral("<tr><td class=\"fig\">  %1 \n\t 2 <td>\n  a  \n b\t<td class=\"num\"> $&nbsp; %1 <td>x\r\n")
                       .arg(p_row);
               })
            << true << true;
        QTest::newRow("a table within a cell")
            << list(30, [&named](int p_row) {
                   return p_row % 5 ? named(p_row)
                                    : QStringLiteral("<tr><td>%1<td colspan=\"3\"><table><tr><td>in %1<td class=\"num\">$ 1.00"
                                                     "<tr><td>in<td class=\"num\">$ 2.00</table>\n").arg(p_row);
               })
            << true << true;
        QTest::newRow("classes, styles and inline tags")
            << list(30, [](int p_row) {
                   return QStringLiteral("<tr><td style=\"color: #aa0000; font-weight: bold\">%1<td class=\"word\"><span "
                                         "style=\"font-style: italic\">Paid</span><td><b>Total</b> due<td class=\"num\" "
                                         "style=\"text-align: right\">$ %1.00\n")
                       .arg(p_row % 3);
               })
            << true << true;
        QTest::newRow("pictures")
            << list(20, [](int p_row) {
                   return QStringLiteral("<tr><td>%1<td><img src=\"%2\" width=\"24\"><td>%3<td class=\"num\">$ 1.00\n")
                       .arg(p_row)
                       .arg(Share + QStringLiteral("/Icons/invoice48.png"))
                       .arg(p_row % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
               })
            << true << true;
        QTest::newRow("empty cells")
            << list(30, [](int p_row) {
                   const QString empty[] = {QString(), QStringLiteral(" "), QStringLiteral("&nbsp;"), QStringLiteral("x")};
                   return QStringLiteral("<tr><td>%1<td>%2</td><td class=\"fig\">%3<td>\n").arg(p_row).arg(empty[p_row % 4]).arg(empty[(p_row + 1) % 4]);
               })
            << true << true;
        QTest::newRow("cells across columns and headings")
            << list(30, [&named](int p_row) {
                   if (p_row == 0)
                       return QStringLiteral("<tr><th>ID<th>Date<th>Name<th class=\"num\">Amount With Taxes</tr>\n");
                   return p_row % 7 ? named(p_row) : QStringLiteral("<tr class=\"total\"><td colspan=\"3\">%1 orders<td class=\"num\">$ 9.00\n").arg(p_row);
               })
            << true << true;
        QTest::newRow("cells' widths of each kind")
            << list(20, [&named](int p_row) { return named(p_row).replace(QStringLiteral("<td>"), QStringLiteral("<td width=\"%1\">").arg(p_row % 2 ? 10 : 40)); })
            << true << true;
        QTest::newRow("cells' widths of the first rows")
            << list(20, [&named](int p_row) { return p_row < 3 ? named(p_row).replace(QStringLiteral("<td>"), QStringLiteral("<td width=\"40\">")) : named(p_row); })
            << true << true;
        QTest::newRow("a short row")
            << list(20, [&named](int p_row) { return p_row % 3 ? named(p_row) : QStringLiteral("<tr><td>%1\n").arg(p_row); })
            << true << true;
        QTest::newRow("lines kept as written are read whole")
            << list(20, named, QStringLiteral("td { white-space: pre; }")) << true << false;
        QTest::newRow("a sibling selector keeps every row")
            << list(20, named, QStringLiteral("tr + tr td { color: #aa0000; }")) << false << true;
        QTest::newRow("a pseudo-class of a child's place keeps every row")
            << list(20, named, QStringLiteral("tr:first-child td { color: #aa0000; }")) << false << true;
        QTest::newRow("a cell across rows keeps every row")
            << list(20, [&named](int p_row) { return p_row == 3 ? QStringLiteral("<tr><td rowspan=\"2\">x<td>a<td>b<td>c\n") : named(p_row); })
            << false << true;
        QTest::newRow("a body group keeps every row")
            << list(20, [&named](int p_row) { return p_row == 0 ? QStringLiteral("<tbody>") + named(p_row) : named(p_row); })
            << false << true;
        QTest::newRow("text between the cells keeps every row")
            << list(20, [&named](int p_row) { return p_row == 4 ? QStringLiteral("<tr><td>1</td> stray <td>2\n") : named(p_row); })
            << false << true;
        QTest::newRow("a comment between the rows keeps every row")
            << list(20, [&named](int p_row) { return QStringLiteral("<!-- row -->") + named(p_row); }) << false << true;
        QTest::newRow("a comment in a cell")
            << list(20, [&named](int p_row) { return named(p_row) + QStringLiteral("<td><!-- x -->y\n"); }) << true << true;
        QTest::newRow("malformed: a table that does not end")
            << list(20, named).remove(QStringLiteral("</table>")) << false << true;
        QTest::newRow("malformed: a tag that does not end")
            << list(20, named).replace(QStringLiteral("<p>after</p></body></html>"), QStringLiteral("<td class=\"x")) << false << true;
        QTest::newRow("malformed: end tags without their start in a cell")
            << list(20, [&named](int p_row) { return named(p_row) + QStringLiteral("<td>x</span></b>\n"); }) << true << true;
        QTest::newRow("malformed: end tags without their start between the cells keep every row")
            << list(20, [&named](int p_row) { return named(p_row) + QStringLiteral("</span></td></b></tr>"); }) << false << true;
        QTest::newRow("malformed: a cell outside any table")
            << list(20, named, QString(), QStringLiteral("<td>stray</td><tr><td>row")) << true << false;
        QTest::newRow("malformed: a '<' in a cell")
            << list(20, [&named](int p_row) { return named(p_row) + QStringLiteral("<td>a < b\n"); }) << true << false;
        // In pieces of 100 rows, each in a div of its own, as the lists lay them out.
        QString pieces = list(0, named).replace(QStringLiteral("<table>"), QStringLiteral("<div><table>"));
        QString piecesRows;
        for (int row = 0; row < 4000; ++row) {
            piecesRows += named(row);
            if (row % 100 == 99 && row < 3999)
                piecesRows += QStringLiteral("</table></div><div><table>");
        }
        pieces.replace(QStringLiteral("</table>"), piecesRows + QStringLiteral("</table></div>"));
        QTest::newRow("a long list read in parts") << pieces << true << true;
    }

    void readAsEveryRow()
    {
        QFETCH(QString, html);
        QFETCH(bool, leftOut);
        QFETCH(bool, read);
        const RepeatedRows rows(html);
        QCOMPARE(rows.leavesRowsOut(), leftOut);
        QTextDocument document;
        document.setHtml(rows.html());
        QCOMPARE(rows.shownIn(document).has_value(), read);
        // The same text in the same styles; a style's name may differ, where the reading of
        // every row counts formats that make no style (a picture's, one for each).
        const QString once = styledBody(contentOf(html, OdtWriter::Reading::KindsOfRowOnce, m_folder));
        QVERIFY(!once.isEmpty());
        const QString every = styledBody(contentOf(html, OdtWriter::Reading::EveryRow, m_folder));
        if (once != every) {
            // Where they part, to be read.
            qsizetype at = 0;
            while (at < once.size() && at < every.size() && once.at(at) == every.at(at))
                ++at;
            QFAIL(qPrintable(QStringLiteral("read once: %1\nevery row: %2")
                                 .arg(once.mid(std::max<qsizetype>(0, at - 200), 400), every.mid(std::max<qsizetype>(0, at - 200), 400))));
        }
    }
};

KELVOR_TEST(TestRepeatedRows)

} // namespace OdtWriterTests
#include "tst_odtwriter.moc"
