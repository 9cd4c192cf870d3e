#include "reports/odtwriter.h"

#include "reports/columnroom.h"
#include "reports/zippackage.h"

#include <QBuffer>
#include <QFontInfo>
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
#include <optional>

namespace KELVOR {

namespace {

constexpr QLatin1StringView FoNS("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
constexpr QLatin1StringView ManifestNS("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
constexpr QLatin1StringView OfficeNS("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr QLatin1StringView StyleNS("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
constexpr QLatin1StringView TableNS("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
constexpr QLatin1StringView TextNS("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// The document is measured in pixels of 96 to the inch; lengths in the package are points.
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

/** What the package's style being read is given beside, or in place of, what the writer
 *  wrote; nothing where the writer's stands. */
struct StyleMends
{
    const qreal *tablePoints = nullptr; // a column's: the width of its table in points
    QString fontFamily;                 // a text style's: the family its text was measured in
    QString background;                 // a table cell's: the colour behind the whole cell
};

/** The document's format a style of the package was written for: the writer names each
 *  style after the format's index, last in its name ("c12", "T7", "TB3.7"). */
QTextFormat formatOfStyle(const QList<QTextFormat> &p_formats, QStringView p_name)
{
    qsizetype digits = p_name.size();
    while (digits > 0 && p_name.at(digits - 1).isDigit())
        --digits;
    bool ok = false;
    const int index = p_name.mid(digits).toInt(&ok);
    return ok ? p_formats.value(index) : QTextFormat();
}

/** The mends of the style of the given name and family (StyleMends): the width of a
 *  column's table, from p_tableWidths in the order of p_tableStyles; the family the toolkit
 *  sets a text style's font in, which the writer names otherwise ("Sans" where the document's
 *  is "DejaVu Sans"), so that the word processor sets the text in the font it was measured
 *  in; the background of a table cell, which the writer puts behind the cell's words only. */
StyleMends styleMends(const QList<QTextFormat> &p_formats, QStringView p_name, QStringView p_family,
                      const QList<qreal> &p_tableWidths, const QStringList &p_tableStyles)
{
    StyleMends mends;
    if (p_family == u"table-column") {
        const qsizetype index = p_tableStyles.indexOf(p_name.left(p_name.lastIndexOf(u'.')).toString());
        if (index >= 0 && index < p_tableWidths.size())
            mends.tablePoints = &p_tableWidths.at(index);
        return mends;
    }
    const QTextFormat format = formatOfStyle(p_formats, p_name);
    if (p_family == u"text" && format.isCharFormat() && !format.isTableCellFormat()
        && (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily)))
        mends.fontFamily = QFontInfo(format.toCharFormat().font()).family();
    if (p_family == u"table-cell" && format.isTableCellFormat() && format.background().style() != Qt::NoBrush)
        mends.background = format.background().color().name();
    return mends;
}

/** The attributes of the style property element the reader stands on, mended where the
 *  writer's differ from what the format means and what word processors read:
 *  - text is raised (`text-position`) only as a superscript or a subscript: the writer
 *    turns the vertical alignment of the table cell the text stands in into a raise of
 *    100 %, which lifts the text by a line and shrinks it to 58 %;
 *  - a column's share of its table is a relative width (`rel-column-width`), and its
 *    length (`column-width`) that share of the table's width, when known: the writer puts
 *    the percentage where a length belongs, and word processors then give every column
 *    the same width;
 *  - the font family and a cell's background as p_mends has them. */
QXmlStreamAttributes mendedProperties(const QXmlStreamReader &p_reader, const StyleMends &p_mends)
{
    QXmlStreamAttributes attributes;
    const QStringView element = p_reader.name();
    const bool textProperties = element == u"text-properties";
    const bool cellProperties = element == u"table-cell-properties";
    for (const QXmlStreamAttribute &attribute : p_reader.attributes()) {
        const bool style = attribute.namespaceUri() == StyleNS;
        const bool fo = attribute.namespaceUri() == FoNS;
        if (style && textProperties && attribute.name() == u"text-position"
            && !attribute.value().startsWith(u"super") && !attribute.value().startsWith(u"sub"))
            continue;
        if (fo && textProperties && attribute.name() == u"font-family" && !p_mends.fontFamily.isEmpty())
            continue;
        if (fo && cellProperties && attribute.name() == u"background-color" && !p_mends.background.isEmpty())
            continue;
        if (style && element == u"table-column-properties" && attribute.name() == u"column-width"
            && attribute.value().endsWith(u'%')) {
            const double share = attribute.value().chopped(1).toDouble();
            if (p_mends.tablePoints)
                attributes.append(StyleNS, QStringLiteral("column-width"), points(*p_mends.tablePoints * share / 100.0));
            attributes.append(StyleNS, QStringLiteral("rel-column-width"),
                              QString::number(std::max(qint64(1), qRound64(share * 100.0))) + QLatin1Char('*'));
            continue;
        }
        attributes.append(attribute);
    }
    if (textProperties && !p_mends.fontFamily.isEmpty())
        attributes.append(FoNS, QStringLiteral("font-family"), p_mends.fontFamily);
    if (cellProperties && !p_mends.background.isEmpty())
        attributes.append(FoNS, QStringLiteral("background-color"), p_mends.background);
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

/** The page the document's tables are measured for (A4, 15 mm margins): across its
 *  printable width, and the package names it as its page, so that a word processor gives
 *  the table the width it was measured for rather than that of its own default page
 *  (narrower by a twentieth or more, which takes the room out of the columns). */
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

/** Lets each line of words that the HTML keeps from wrapping wrap at its blanks: the
 *  rich-text reading joins the words of such a line with no-break spaces, and a word
 *  processor that lacks the room for them breaks inside a word ("With Tax" over "es"). A
 *  figure keeps them and stays whole: a line with a digit or without a letter ("$ 13.75",
 *  "10 Apr 2024", "(514) 555-0199"). */
void letWordsWrap(QTextDocument &p_document)
{
    // Each no-break space to turn into a blank, with the format of the text it stands in.
    QList<std::pair<int, QTextCharFormat>> joined;
    for (QTextBlock block = p_document.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().nonBreakableLines())
            continue;
        const QString text = block.text();
        QList<int> spaces;
        qsizetype start = 0;
        for (qsizetype end = 0; end <= text.size(); ++end) {
            if (end < text.size() && text.at(end) != QChar::LineSeparator)
                continue;
            const QStringView line = QStringView(text).mid(start, end - start);
            const auto has = [line](bool (QChar::*p_kind)() const) {
                return std::any_of(line.cbegin(), line.cend(), [p_kind](QChar p_character) { return (p_character.*p_kind)(); });
            };
            if (has(&QChar::isLetter) && !has(&QChar::isDigit)) {
                for (qsizetype at = start; at < end; ++at) {
                    if (text.at(at) == QChar::Nbsp)
                        spaces << block.position() + int(at);
                }
            }
            start = end + 1;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (const int space : std::as_const(spaces)) {
                if (space >= fragment.position() && space < fragment.position() + fragment.length())
                    joined.append({space, fragment.charFormat()});
            }
        }
    }
    QTextCursor cursor(&p_document);
    for (const auto &[position, format] : std::as_const(joined)) {
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral(" "), format);
    }
}

} // namespace

std::optional<QList<qreal>> OdtWriter::setColumnWidths(QTextDocument &p_document, const std::function<bool()> &p_tableDone)
{
    // Across the whole width between the page's margins, as a word processor sets a table.
    const qreal page = printedPage().paintRectPixels(LayoutDpi).width();
    // The widths of the columns of each table done, for the tables within its cells.
    QHash<const QTextTable *, QList<qreal>> columnsOf;
    QList<qreal> tableWidths;
    bool stopped = false;
    forEachTable(p_document.rootFrame(), [&](QTextTable *p_table) {
        if (stopped)
            return;
        const ColumnRoom room(p_document, *p_table);
        // A word processor sets a table of the page across the page's width; another as
        // wide as its format asks of the room around it, or as its lines need there.
        qreal width = page;
        if (p_table->parentFrame() != p_document.rootFrame()) {
            const qreal around = roomAround(*p_table, columnsOf, page);
            const QTextLength asked = p_table->format().width();
            width = asked.type() == QTextLength::VariableLength ? std::min(around, room.naturalWidth())
                                                                : std::min(around, asked.value(around));
        }
        tableWidths << width * PointsPerPixel;
        const int columns = p_table->columns();
        const QList<qreal> widths = room.widths(width);
        columnsOf.insert(p_table, widths);
        if (columns >= 2 && width > 0) {
            QList<QTextLength> lengths;
            for (const qreal column : widths)
                lengths << QTextLength(QTextLength::PercentageLength, column * 100.0 / width);
            QTextTableFormat format = p_table->format();
            format.setColumnWidthConstraints(lengths);
            p_table->setFormat(format);
        }
        stopped = !p_tableDone();
    });
    if (stopped)
        return std::nullopt;
    return tableWidths;
}

qreal OdtWriter::roomAround(const QTextTable &p_table, const QHash<const QTextTable *, QList<qreal>> &p_columnsOf,
                            qreal p_page)
{
    const QTextTable *outer = nullptr;
    for (QTextFrame *frame = p_table.parentFrame(); frame && !outer; frame = frame->parentFrame())
        outer = qobject_cast<const QTextTable *>(frame);
    if (!outer)
        return p_page;
    // The frame's own mark stands in the cell of the table around it.
    const QTextTableCell cell = outer->cellAt(p_table.firstPosition() - 1);
    const QList<qreal> columns = p_columnsOf.value(outer);
    if (!cell.isValid() || columns.isEmpty())
        return p_page;
    qreal room = 0;
    for (int column = cell.column(); column < cell.column() + cell.columnSpan() && column < columns.size(); ++column)
        room += columns.at(column);
    return std::max(0.0, room - ColumnRoom::horizontalPadding(*outer, cell));
}

QByteArray OdtWriter::mendedContent(const QByteArray &p_content, const QTextDocument &p_document,
                                    const QList<qreal> &p_tableWidths)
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
    const QStringList tableStyles = tableStyleNames(p_content);
    // Made once: the document makes the list anew on each call.
    const QList<QTextFormat> formats = p_document.allFormats();
    // What the style being read is given.
    StyleMends styleRead;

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
                styleRead = styleMends(formats, name, family, p_tableWidths, tableStyles);
            }
            if (reader.namespaceUri() == StyleNS && reader.name().endsWith(u"properties")) {
                copyStart(reader, writer, mendedProperties(reader, styleRead));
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

QByteArray OdtWriter::fromHtml(const QString &p_html, const Progress &p_progress)
{
    // The steps: reading the HTML, the widths of each table, writing, mending.
    int done = 0;
    int steps = 3;
    const auto stepDone = [&] { return !p_progress || p_progress(++done, steps); };
    QTextDocument document;
    document.setHtml(p_html);
    forEachTable(document.rootFrame(), [&steps](QTextTable *) { ++steps; });
    if (!stepDone())
        return QByteArray();
    letWordsWrap(document);
    const std::optional<QList<qreal>> tableWidths = setColumnWidths(document, stepDone);
    if (!tableWidths)
        return QByteArray();
    // The package is made in memory: the writer needs a device it can move about in.
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&archive, "ODF");
    if (!writer.write(&document) || !stepDone())
        return QByteArray();
    std::optional<ZipPackage> package = ZipPackage::read(archive.data());
    const std::optional<QByteArray> content = package ? package->content(QStringLiteral("content.xml")) : std::nullopt;
    if (!content)
        return stepDone() ? archive.data() : QByteArray();
    package->setContent(QStringLiteral("content.xml"), mendedContent(*content, document, *tableWidths));
    const std::optional<QByteArray> manifest = package->content(QStringLiteral("META-INF/manifest.xml"));
    if (const std::optional<QByteArray> listed = manifest ? manifestWithStyles(*manifest) : std::nullopt) {
        package->setContent(QStringLiteral("META-INF/manifest.xml"), *listed);
        package->setContent(QStringLiteral("styles.xml"), pageStyles());
    }
    return stepDone() ? package->bytes() : QByteArray();
}

} // namespace KELVOR
