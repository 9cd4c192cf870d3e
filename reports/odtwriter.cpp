#include "reports/odtwriter.h"

#include "reports/zippackage.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

namespace KELVOR {

namespace {

constexpr QLatin1StringView FoNS("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
constexpr QLatin1StringView ManifestNS("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
constexpr QLatin1StringView OfficeNS("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr QLatin1StringView StyleNS("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
constexpr QLatin1StringView TableNS("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
constexpr QLatin1StringView TextNS("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// The document is laid out in pixels of 96 to the inch; lengths in the package are points.
constexpr int LayoutDpi = 96;
constexpr qreal PointsPerPixel = 72.0 / LayoutDpi;

// The room a column keeps for a font this much wider than the one laid out: a word
// processor that lacks the document's font sets the text in another.
constexpr qreal WiderFont = 1.15;

/** The widths in pixels of texts set in their fonts at the fonts' exact sizes, as a word
 *  processor sets them; the layout rounds a size to whole pixels, a few hundredths less.
 *  The metrics of each font are made once: a table measures every word of its cells. */
class ExactWidths
{
public:
    qreal of(const QFont &p_font, const QString &p_text)
    {
        auto found = m_metrics.constFind(p_font);
        if (found == m_metrics.constEnd())
            found = m_metrics.insert(p_font, QFontMetricsF(enlarged(p_font)));
        return found->horizontalAdvance(p_text) / Scale;
    }

private:
    // Measured ten times as large, where the rounding of the size falls away.
    static constexpr int Scale = 10;
    static QFont enlarged(const QFont &p_font)
    {
        QFont large(p_font);
        if (p_font.pointSizeF() > 0)
            large.setPointSizeF(p_font.pointSizeF() * Scale);
        else
            large.setPixelSize(p_font.pixelSize() * Scale);
        return large;
    }

    QHash<QFont, QFontMetricsF> m_metrics;
};

/** The width in pixels of the widest piece of the block's text that a line must not break:
 *  a word, or a whole line where the block keeps its lines whole (a figure's cell). A word
 *  processor breaks a piece wider than its column inside, a character over another; where
 *  it may break a word ("INV/100", "2024-01-05") is its own, so a word is all that stands
 *  between two blanks. */
qreal widestPiece(const QTextBlock &p_block, ExactWidths &p_widths)
{
    const QString text = p_block.text();
    const bool wholeLines = p_block.blockFormat().nonBreakableLines();
    // A no-break space holds its neighbours together, as in "$ 0.13".
    const auto endsPiece = [wholeLines](QChar p_character) {
        return p_character == QChar::LineSeparator || p_character == QChar::ParagraphSeparator
            || (!wholeLines && p_character.isSpace() && p_character != QChar::Nbsp);
    };
    qreal widest = 0;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= text.size(); ++end) {
        if (end < text.size() && !endsPiece(text.at(end)))
            continue;
        // A line's blanks at its ends take no room on it.
        qsizetype first = start;
        qsizetype last = end;
        while (first < last && text.at(first).isSpace())
            ++first;
        while (last > first && text.at(last - 1).isSpace())
            --last;
        qreal width = 0;
        for (auto it = p_block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qsizetype from = std::max(first, qsizetype(fragment.position() - p_block.position()));
            const qsizetype to = std::min(last, qsizetype(fragment.position() - p_block.position() + fragment.length()));
            if (from < to)
                width += p_widths.of(fragment.charFormat().font(), text.mid(from, to - from));
        }
        widest = std::max(widest, width);
        start = end + 1;
    }
    return widest;
}

/** The width in pixels that the cell needs beside its text's widest piece (widestPiece):
 *  its padding on both sides as the package writes it. */
qreal horizontalPadding(const QTextTable &p_table, const QTextTableCell &p_cell)
{
    const QTextTableCellFormat format = p_cell.format().toTableCellFormat();
    return format.leftPadding() + format.rightPadding() + 2 * p_table.format().cellPadding();
}

/** The width in pixels of each column, as laid out (p_laidOut, together the table's), with
 *  room in each for the widest piece of every cell it holds (widestPiece) in a font wider
 *  by WiderFont, or by as much as the table has room for: a column that lacks it takes it
 *  from the room the others have beyond their own, in proportion to that room; a table too
 *  narrow for the pieces in the document's own font shares its width in proportion to what
 *  each column needs. */
QList<qreal> roomyWidths(const QTextTable &p_table, const QList<qreal> &p_laidOut)
{
    const int columns = p_table.columns();
    // For each column, the widest piece and the padding of each of its cells.
    QList<QList<std::pair<qreal, qreal>>> pieces(columns);
    ExactWidths exact;
    for (int row = 0; row < p_table.rows(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = p_table.cellAt(row, column);
            if (cell.column() != column || cell.columnSpan() != 1 || cell.row() != row)
                continue;
            qreal widest = 0;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (!it.currentFrame())
                    widest = std::max(widest, widestPiece(it.currentBlock(), exact));
            }
            pieces[column].append({widest, horizontalPadding(p_table, cell)});
        }
    }
    const auto needsAt = [&pieces](qreal p_wider) {
        QList<qreal> needs;
        for (const QList<std::pair<qreal, qreal>> &column : pieces) {
            qreal need = 0;
            for (const auto &[widest, padding] : column)
                need = std::max(need, widest * p_wider + padding);
            needs << need;
        }
        return needs;
    };
    const auto sum = [](const QList<qreal> &p_widths) { return std::accumulate(p_widths.cbegin(), p_widths.cend(), 0.0); };
    const qreal table = sum(p_laidOut);
    QList<qreal> needs = needsAt(WiderFont);
    if (sum(needs) > table) {
        // As wide a font as the table has room for, found by halving the interval.
        qreal fits = 1.0;
        qreal fitsNot = WiderFont;
        for (int step = 0; step < 10; ++step) {
            const qreal wider = (fits + fitsNot) / 2;
            if (sum(needsAt(wider)) <= table)
                fits = wider;
            else
                fitsNot = wider;
        }
        needs = needsAt(fits);
    }
    qreal lacking = 0;
    qreal spare = 0;
    for (int column = 0; column < columns; ++column) {
        lacking += std::max(0.0, needs.at(column) - p_laidOut.at(column));
        spare += std::max(0.0, p_laidOut.at(column) - needs.at(column));
    }
    if (lacking <= 0)
        return p_laidOut;
    const qreal needed = sum(needs);
    QList<qreal> widths;
    for (int column = 0; column < columns; ++column) {
        if (lacking > spare)
            widths << needs.at(column) * table / needed;
        else if (p_laidOut.at(column) <= needs.at(column))
            widths << needs.at(column);
        else
            widths << p_laidOut.at(column) - (p_laidOut.at(column) - needs.at(column)) * lacking / spare;
    }
    return widths;
}

/** Calls p_visit for every table of the frame and the frames within it, in the order of
 *  the document, which is the order in which the writer writes them. */
void forEachTable(QTextFrame *p_frame, const std::function<void(QTextTable *)> &p_visit)
{
    for (auto it = p_frame->begin(); !it.atEnd(); ++it) {
        QTextFrame *child = it.currentFrame();
        if (!child)
            continue;
        if (auto *table = qobject_cast<QTextTable *>(child))
            p_visit(table);
        forEachTable(child, p_visit);
    }
}

/** For each table in writing order, the cell of each block the writer writes a cell for:
 *  the blocks that stand in the table itself, not in a table within it. */
QList<QList<int>> cellsOfBlocks(const QTextDocument &p_document)
{
    QList<QList<int>> tables;
    forEachTable(p_document.rootFrame(), [&tables](QTextTable *p_table) {
        QList<int> cells;
        for (auto it = p_table->begin(); !it.atEnd(); ++it) {
            if (it.currentFrame())
                continue;
            const QTextTableCell cell = p_table->cellAt(it.currentBlock().position());
            cells << cell.row() * p_table->columns() + cell.column();
        }
        tables << cells;
    });
    return tables;
}

/** The laid-out width of each table in points, in writing order. */
QList<qreal> tableWidths(const QTextDocument &p_document)
{
    QAbstractTextDocumentLayout *layout = p_document.documentLayout();
    // Asking for the size lays out what changed since the last layout.
    layout->documentSize();
    QList<qreal> widths;
    forEachTable(p_document.rootFrame(), [&](QTextTable *p_table) {
        widths << layout->frameBoundingRect(p_table).width() * PointsPerPixel;
    });
    return widths;
}

/** The style name of each table of the content, in writing order. */
QStringList tableStyleNames(const QByteArray &p_content)
{
    QStringList names;
    QXmlStreamReader reader(p_content);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.namespaceUri() == TableNS
            && reader.name() == u"table")
            names << reader.attributes().value(TableNS, QStringLiteral("style-name")).toString();
    }
    return names;
}

QString points(qreal p_points)
{
    return QString::number(p_points, 'f', 2) + QStringLiteral("pt");
}

/** The attributes of the style property element the reader stands on, mended where the
 *  writer's differ from what the format means and what word processors read:
 *  - text is raised (`text-position`) only as a superscript or a subscript: the writer
 *    turns the vertical alignment of the table cell the text stands in into a raise of
 *    100 %, which lifts the text by a line and shrinks it to 58 %;
 *  - a column's share of its table is a relative width (`rel-column-width`), and its
 *    length (`column-width`) that share of the table's laid-out width, p_tablePoints
 *    when known: the writer puts the percentage where a length belongs, and word
 *    processors then give every column the same width. */
QXmlStreamAttributes mendedProperties(const QXmlStreamReader &p_reader, const qreal *p_tablePoints)
{
    QXmlStreamAttributes attributes;
    const QStringView element = p_reader.name();
    for (const QXmlStreamAttribute &attribute : p_reader.attributes()) {
        const bool style = attribute.namespaceUri() == StyleNS;
        if (style && element == u"text-properties" && attribute.name() == u"text-position"
            && !attribute.value().startsWith(u"super") && !attribute.value().startsWith(u"sub"))
            continue;
        if (style && element == u"table-column-properties" && attribute.name() == u"column-width"
            && attribute.value().endsWith(u'%')) {
            const double share = attribute.value().chopped(1).toDouble();
            if (p_tablePoints)
                attributes.append(StyleNS, QStringLiteral("column-width"), points(*p_tablePoints * share / 100.0));
            attributes.append(StyleNS, QStringLiteral("rel-column-width"),
                              QString::number(std::max(qint64(1), qRound64(share * 100.0))) + QLatin1Char('*'));
            continue;
        }
        attributes.append(attribute);
    }
    return attributes;
}

/** Writes the start of the element the reader stands on, its namespace declarations first,
 *  so that the writer uses the prefixes the reader found rather than making its own. */
void copyStart(const QXmlStreamReader &p_reader, QXmlStreamWriter &p_writer,
               const QXmlStreamAttributes &p_attributes)
{
    for (const QXmlStreamNamespaceDeclaration &declaration : p_reader.namespaceDeclarations())
        p_writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
    p_writer.writeStartElement(p_reader.namespaceUri().toString(), p_reader.name().toString());
    p_writer.writeAttributes(p_attributes);
}

void copyStart(const QXmlStreamReader &p_reader, QXmlStreamWriter &p_writer)
{
    copyStart(p_reader, p_writer, p_reader.attributes());
}

/** The page the document is laid out on (A4, 15 mm margins): it is laid out across its
 *  printable width, and the package names it as its page, so that a word processor gives the table the width
 *  it was laid out for rather than that of its own default page (narrower by a twentieth
 *  or more, which takes the room out of the columns). */
QPageLayout printedPage()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QString millimetres(qreal p_millimetres)
{
    return QString::number(p_millimetres, 'f', 2) + QStringLiteral("mm");
}

/** The package's styles: the page (printedPage) as the default page of the document. */
QByteArray pageStyles()
{
    const QPageLayout page = printedPage();
    const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = page.margins(QPageLayout::Millimeter);
    QByteArray styles;
    QXmlStreamWriter writer(&styles);
    writer.writeStartDocument();
    writer.writeNamespace(OfficeNS.toString(), QStringLiteral("office"));
    writer.writeNamespace(StyleNS.toString(), QStringLiteral("style"));
    writer.writeNamespace(FoNS.toString(), QStringLiteral("fo"));
    writer.writeStartElement(OfficeNS.toString(), QStringLiteral("document-styles"));
    writer.writeAttribute(OfficeNS.toString(), QStringLiteral("version"), QStringLiteral("1.2"));
    writer.writeStartElement(OfficeNS.toString(), QStringLiteral("automatic-styles"));
    writer.writeStartElement(StyleNS.toString(), QStringLiteral("page-layout"));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("name"), QStringLiteral("Page"));
    writer.writeEmptyElement(StyleNS.toString(), QStringLiteral("page-layout-properties"));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("page-width"), millimetres(size.width()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("page-height"), millimetres(size.height()));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("print-orientation"), QStringLiteral("portrait"));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-top"), millimetres(margins.top()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-bottom"), millimetres(margins.bottom()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-left"), millimetres(margins.left()));
    writer.writeAttribute(FoNS.toString(), QStringLiteral("margin-right"), millimetres(margins.right()));
    writer.writeEndElement(); // page-layout
    writer.writeEndElement(); // automatic-styles
    writer.writeStartElement(OfficeNS.toString(), QStringLiteral("master-styles"));
    // The name of the page every word processor takes for the document's own.
    writer.writeEmptyElement(StyleNS.toString(), QStringLiteral("master-page"));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("name"), QStringLiteral("Standard"));
    writer.writeAttribute(StyleNS.toString(), QStringLiteral("page-layout-name"), QStringLiteral("Page"));
    writer.writeEndDocument();
    return styles;
}

/** The package's manifest with the styles (pageStyles) listed at its end; nothing when the
 *  manifest does not read. */
std::optional<QByteArray> manifestWithStyles(const QByteArray &p_manifest)
{
    QXmlStreamReader reader(p_manifest);
    QByteArray manifest;
    QXmlStreamWriter writer(&manifest);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            copyStart(reader, writer);
            continue;
        }
        if (token == QXmlStreamReader::EndElement && --depth == 0) {
            writer.writeEmptyElement(ManifestNS.toString(), QStringLiteral("file-entry"));
            writer.writeAttribute(ManifestNS.toString(), QStringLiteral("media-type"), QStringLiteral("text/xml"));
            writer.writeAttribute(ManifestNS.toString(), QStringLiteral("full-path"), QStringLiteral("styles.xml"));
        }
        if (token != QXmlStreamReader::Invalid)
            writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
        return std::nullopt;
    return manifest;
}

} // namespace

void OdtWriter::setColumnWidths(QTextDocument &p_document)
{
    // Across the whole width between the page's margins, as a word processor sets a table.
    p_document.setDocumentMargin(0);
    p_document.setTextWidth(printedPage().paintRectPixels(LayoutDpi).width());
    QAbstractTextDocumentLayout *layout = p_document.documentLayout();
    // Asking for the size lays the whole document out.
    layout->documentSize();
    forEachTable(p_document.rootFrame(), [layout](QTextTable *p_table) {
        const int columns = p_table->columns();
        if (columns < 2)
            return;
        // Where each column starts: the left of its cells' first lines.
        QList<qreal> starts(columns, -1.0);
        for (int row = 0; row < p_table->rows(); ++row) {
            for (int column = 0; column < columns; ++column) {
                const QTextTableCell cell = p_table->cellAt(row, column);
                if (cell.column() != column || cell.columnSpan() != 1)
                    continue;
                const qreal left = layout->blockBoundingRect(cell.firstCursorPosition().block()).left();
                starts[column] = starts.at(column) < 0 ? left : std::min(starts.at(column), left);
            }
        }
        const QRectF frame = layout->frameBoundingRect(p_table);
        if (std::any_of(starts.cbegin(), starts.cend(), [](qreal p_start) { return p_start < 0; }) || frame.width() <= 0)
            return;
        // A cell's first line lies inside its padding: the last column ends that far
        // inside the table's right edge.
        const qreal inset = starts.first() - frame.left();
        QList<qreal> laidOut;
        for (int column = 0; column < columns; ++column) {
            const qreal end = column + 1 < columns ? starts.at(column + 1) : frame.right() + inset;
            laidOut << std::max(0.0, end - starts.at(column));
        }
        QList<QTextLength> widths;
        for (const qreal width : roomyWidths(*p_table, laidOut))
            widths << QTextLength(QTextLength::PercentageLength, width * 100.0 / frame.width());
        QTextTableFormat format = p_table->format();
        format.setColumnWidthConstraints(widths);
        p_table->setFormat(format);
    });
}

QByteArray OdtWriter::mendedContent(const QByteArray &p_content, const QTextDocument &p_document)
{
    const QList<QList<int>> cells = cellsOfBlocks(p_document);
    struct Table
    {
        qsizetype index;
        qsizetype block = 0;
        int cellDepth = -1;   // the depth of the cell open, -1 without one
        bool endHeld = false; // the end of the last cell waits: the next may go on with it
        int lastCell = -1;
    };
    QList<Table> open;
    qsizetype tablesSeen = 0;
    int depth = 0;
    bool tabHeld = false;
    const QList<qreal> widths = tableWidths(p_document);
    const QStringList tableStyles = tableStyleNames(p_content);
    // The width of the table whose column style is being read ("Table3.1" of "Table3").
    const qreal *styledTable = nullptr;

    QXmlStreamReader reader(p_content);
    QByteArray mended;
    QXmlStreamWriter writer(&mended);
    const auto releaseCellEnd = [&] {
        if (!open.isEmpty() && open.last().endHeld) {
            writer.writeEndElement();
            open.last().endHeld = false;
        }
    };
    const auto releaseTab = [&] {
        if (tabHeld) {
            writer.writeEmptyElement(TextNS, QStringLiteral("tab"));
            tabHeld = false;
        }
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token == QXmlStreamReader::StartElement) {
            if (reader.namespaceUri() == TextNS && reader.name() == u"tab") {
                // Held until what follows shows whether it is the writer's tab before a
                // line break.
                releaseTab();
                tabHeld = true;
                reader.readNext(); // its end
                continue;
            }
            if (reader.namespaceUri() == TextNS && reader.name() == u"line-break")
                tabHeld = false;
            releaseTab();
            const bool cellStart = reader.namespaceUri() == TableNS && reader.name() == u"table-cell";
            if (cellStart && !open.isEmpty() && open.last().cellDepth < 0) {
                Table &table = open.last();
                const QList<int> blocks = cells.value(table.index);
                // A cell the document does not account for is never joined to another.
                const int cell = table.block < blocks.size() ? blocks.at(table.block) : -2 - int(table.block);
                ++table.block;
                ++depth;
                table.cellDepth = depth;
                if (table.endHeld && cell == table.lastCell) {
                    // The next paragraph of the same cell: it stays in the cell open.
                    table.endHeld = false;
                    continue;
                }
                releaseCellEnd();
                table.lastCell = cell;
                copyStart(reader, writer);
                continue;
            }
            releaseCellEnd();
            ++depth;
            if (reader.namespaceUri() == TableNS && reader.name() == u"table")
                open.append(Table{tablesSeen++});
            if (reader.namespaceUri() == StyleNS && reader.name() == u"style") {
                const QStringView name = reader.attributes().value(StyleNS, QStringLiteral("name"));
                const QStringView family = reader.attributes().value(StyleNS, QStringLiteral("family"));
                const qsizetype index = family == u"table-column"
                    ? tableStyles.indexOf(name.left(name.lastIndexOf(u'.')).toString())
                    : -1;
                styledTable = index >= 0 && index < widths.size() ? &widths.at(index) : nullptr;
            }
            if (reader.namespaceUri() == StyleNS && reader.name().endsWith(u"properties")) {
                copyStart(reader, writer, mendedProperties(reader, styledTable));
                continue;
            }
            copyStart(reader, writer);
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            releaseTab();
            if (!open.isEmpty() && open.last().cellDepth == depth) {
                --depth;
                open.last().cellDepth = -1;
                open.last().endHeld = true;
                continue;
            }
            releaseCellEnd();
            if (reader.namespaceUri() == TableNS && reader.name() == u"table" && !open.isEmpty()
                && open.last().cellDepth < 0)
                open.removeLast();
            --depth;
            writer.writeCurrentToken(reader);
            continue;
        }
        const bool blank = token == QXmlStreamReader::Characters && reader.isWhitespace();
        // Blanks between two cells are only the writer's indentation.
        if (blank && !open.isEmpty() && open.last().endHeld)
            continue;
        if (!blank) {
            releaseTab();
            releaseCellEnd();
        }
        writer.writeCurrentToken(reader);
    }
    // Anything the reader could not follow is left as the writer made it.
    if (reader.hasError())
        return p_content;
    return mended;
}

QByteArray OdtWriter::fromHtml(const QString &p_html)
{
    QTextDocument document;
    document.setHtml(p_html);
    setColumnWidths(document);
    // The package is made in memory: the writer needs a device it can move about in.
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&archive, "ODF");
    if (!writer.write(&document))
        return QByteArray();
    std::optional<ZipPackage> package = ZipPackage::read(archive.data());
    const std::optional<QByteArray> content = package ? package->content(QStringLiteral("content.xml")) : std::nullopt;
    if (!content)
        return archive.data();
    package->setContent(QStringLiteral("content.xml"), mendedContent(*content, document));
    const std::optional<QByteArray> manifest = package->content(QStringLiteral("META-INF/manifest.xml"));
    if (const std::optional<QByteArray> listed = manifest ? manifestWithStyles(*manifest) : std::nullopt) {
        package->setContent(QStringLiteral("META-INF/manifest.xml"), *listed);
        package->setContent(QStringLiteral("styles.xml"), pageStyles());
    }
    return package->bytes();
}

} // namespace KELVOR
