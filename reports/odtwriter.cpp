#include "reports/odtwriter.h"

#include "reports/zippackage.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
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

namespace KELVOR {

namespace {

constexpr QLatin1StringView StyleNS("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
constexpr QLatin1StringView TableNS("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
constexpr QLatin1StringView TextNS("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// The document is laid out in pixels of 96 to the inch; lengths in the package are points.
constexpr int LayoutDpi = 96;
constexpr qreal PointsPerPixel = 72.0 / LayoutDpi;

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

} // namespace

void OdtWriter::setColumnWidths(QTextDocument &p_document)
{
    // Laid out across the printable width of the page the PDF is printed on.
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
    p_document.setTextWidth(page.paintRectPixels(LayoutDpi).width());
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
        QList<QTextLength> widths;
        for (int column = 0; column < columns; ++column) {
            const qreal end = column + 1 < columns ? starts.at(column + 1) : frame.right() + inset;
            widths << QTextLength(QTextLength::PercentageLength,
                                  std::max(0.0, end - starts.at(column)) * 100.0 / frame.width());
        }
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
    package->replace(QStringLiteral("content.xml"), mendedContent(*content, document));
    return package->bytes();
}

} // namespace KELVOR
