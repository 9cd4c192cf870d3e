#include "reports/odtcontent.h"

#include "reports/columnroom.h"
#include "reports/deflatedbuffer.h"
#include "reports/listnumbers.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamWriter>

#include <algorithm>
#include <numeric>

namespace KELVOR {

namespace {

// The document is measured in pixels of 96 to the inch; lengths in the package are points.
constexpr qreal PointsPerPixel = 72.0 / 96.0;
// The characters of a part's body written before they are deflated: a list's row is about
// 2,000.
constexpr qsizetype BodyStretch = 64 * 1024;
// The paragraphs written between two questions whether to go on.
constexpr qsizetype BlocksAsked = 1000;

QString points(qreal p_points)
{
    return QString::number(p_points, 'f', 2) + QStringLiteral("pt");
}

QString pixelsAsPoints(qreal p_pixels)
{
    return points(p_pixels * PointsPerPixel);
}

/** The package's name of a border style; nothing for none. */
QString borderStyle(QTextFrameFormat::BorderStyle p_style)
{
    switch (p_style) {
    case QTextFrameFormat::BorderStyle_None:
        return QString();
    case QTextFrameFormat::BorderStyle_Dotted:
        return QStringLiteral("dotted");
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return QStringLiteral("dashed");
    case QTextFrameFormat::BorderStyle_Double:
        return QStringLiteral("double");
    case QTextFrameFormat::BorderStyle_Groove:
        return QStringLiteral("groove");
    case QTextFrameFormat::BorderStyle_Ridge:
        return QStringLiteral("ridge");
    case QTextFrameFormat::BorderStyle_Inset:
        return QStringLiteral("inset");
    case QTextFrameFormat::BorderStyle_Outset:
        return QStringLiteral("outset");
    case QTextFrameFormat::BorderStyle_Solid:
        break;
    }
    return QStringLiteral("solid");
}

/** Whether a character can stand in the package's XML; a control character cannot. */
bool writable(QChar p_character)
{
    const char16_t code = p_character.unicode();
    return code >= 0x20 && code != 0xfffe && code != 0xffff && code != QChar::ObjectReplacementCharacter;
}

/** Writes the styles and the body of one part of the content, from its document. */
class PartWriter
{
public:
    PartWriter(const QTextDocument &p_document, const OdtContent::TableColumns &p_columns, const ShownRows &p_shown,
               int p_part)
        : m_document(p_document)
        , m_columns(p_columns)
        , m_shown(p_shown)
        , m_formats(p_document.allFormats())
        , m_part(p_part)
    {
        for (qsizetype table = 0; table < m_columns.size(); ++table)
            m_tableNumber.insert(m_columns.at(table).first, int(table));
        m_styleNames = QList<QString>(3 * m_formats.size());
        m_images.resize(m_formats.size());
        for (qsizetype format = 0; format < m_formats.size(); ++format)
            m_images[format] = m_formats.at(format).isImageFormat();
    }

    std::optional<OdtContent::Part> write(const std::function<bool()> &p_tableDone)
    {
        m_tableDone = p_tableDone;
        OdtContent::Part part;
        // The XML is written as text and made UTF-8 a stretch at a time: a writer that
        // encodes each of its many small writes into a device spends more on that than on
        // the XML.
        QString styles;
        QXmlStreamWriter stylesXml(&styles);
        m_xml = &stylesXml;
        writeStyles();
        part.styles = styles.toUtf8();
        DeflatedBuffer body(part.body.bytes);
        QXmlStreamWriter bodyXml(&m_bodyText);
        m_xml = &bodyXml;
        m_body = &body;
        writeFrame(*m_document.rootFrame());
        m_xml = nullptr;
        const bool bodyWhole = !m_stopped && deflatedOnce(0) && body.finish(DeflatedBuffer::Ending::Piece);
        m_body = nullptr;
        if (!bodyWhole || stylesXml.hasError() || bodyXml.hasError())
            return std::nullopt;
        part.body.crc = body.crc();
        part.body.size = body.written();
        part.pictures = m_pictures;
        return part;
    }

private:
    /** Deflates the body's text written so far once it holds p_least characters: the text
     *  of a part is never held whole, nor twice. False when it could not be deflated. */
    bool deflatedOnce(qsizetype p_least)
    {
        if (m_bodyText.isEmpty() || m_bodyText.size() < p_least)
            return true;
        const QByteArray bytes = m_bodyText.toUtf8();
        m_bodyText.resize(0); // its room kept for the next stretch
        return m_body->write(bytes) == bytes.size();
    }

    void startStyle(const QString &p_name, const QString &p_family)
    {
        m_xml->writeStartElement(QStringLiteral("style:style"));
        m_xml->writeAttribute(QStringLiteral("style:name"), p_name);
        m_xml->writeAttribute(QStringLiteral("style:family"), p_family);
    }

    /** A style for each format of the document, named after its index, and one for each
     *  table and its columns. */
    void writeStyles()
    {
        for (qsizetype index = 0; index < m_formats.size(); ++index) {
            const QTextFormat &format = m_formats.at(index);
            if (format.isBlockFormat())
                paragraphStyle(int(index), format.toBlockFormat());
            else if (format.isTableCellFormat())
                cellStyle(int(index), format.toTableCellFormat());
            else if (format.isCharFormat() && !format.isImageFormat())
                textStyle(int(index), format.toCharFormat());
        }
        for (qsizetype table = 0; table < m_columns.size(); ++table)
            tableStyle(table);
    }

    void paragraphStyle(int p_index, const QTextBlockFormat &p_format)
    {
        startStyle(styleName(u'P', p_index), QStringLiteral("paragraph"));
        m_xml->writeStartElement(QStringLiteral("style:paragraph-properties"));
        if (p_format.hasProperty(QTextFormat::BlockAlignment)) {
            const Qt::Alignment alignment = p_format.alignment();
            QString align = QStringLiteral("start");
            if (alignment & Qt::AlignHCenter)
                align = QStringLiteral("center");
            else if (alignment & Qt::AlignJustify)
                align = QStringLiteral("justify");
            else if (alignment & Qt::AlignRight)
                align = QStringLiteral("end");
            m_xml->writeAttribute(QStringLiteral("fo:text-align"), align);
        }
        const std::pair<QTextFormat::Property, const char *> margins[] = {
            {QTextFormat::BlockTopMargin, "fo:margin-top"},
            {QTextFormat::BlockBottomMargin, "fo:margin-bottom"},
            {QTextFormat::BlockLeftMargin, "fo:margin-left"},
            {QTextFormat::BlockRightMargin, "fo:margin-right"},
            {QTextFormat::TextIndent, "fo:text-indent"},
        };
        for (const auto &[property, attribute] : margins) {
            if (p_format.hasProperty(property))
                m_xml->writeAttribute(QLatin1String(attribute), pixelsAsPoints(p_format.doubleProperty(property)));
        }
        // A line kept from wrapping is not split over two pages either.
        if (p_format.nonBreakableLines())
            m_xml->writeAttribute(QStringLiteral("fo:keep-together"), QStringLiteral("always"));
        if (p_format.background().style() != Qt::NoBrush)
            m_xml->writeAttribute(QStringLiteral("fo:background-color"), p_format.background().color().name());
        writePageBreaks(p_format.pageBreakPolicy());
        m_xml->writeEndElement();
        m_xml->writeEndElement();
    }

    void writePageBreaks(QTextFormat::PageBreakFlags p_policy)
    {
        if (p_policy & QTextFormat::PageBreak_AlwaysBefore)
            m_xml->writeAttribute(QStringLiteral("fo:break-before"), QStringLiteral("page"));
        if (p_policy & QTextFormat::PageBreak_AlwaysAfter)
            m_xml->writeAttribute(QStringLiteral("fo:break-after"), QStringLiteral("page"));
    }

    void textStyle(int p_index, const QTextCharFormat &p_format)
    {
        startStyle(styleName(u'T', p_index), QStringLiteral("text"));
        m_xml->writeStartElement(QStringLiteral("style:text-properties"));
        // The family the text was measured in, which the toolkit resolves the format's to.
        m_xml->writeAttribute(QStringLiteral("fo:font-family"), QFontInfo(p_format.font()).family());
        // The size the text was measured at: where the HTML gives none, the document's
        // default, which a word processor would otherwise replace by its own.
        const QFont measured = p_format.font().resolve(m_document.defaultFont());
        if (measured.pointSizeF() > 0)
            m_xml->writeAttribute(QStringLiteral("fo:font-size"), points(measured.pointSizeF()));
        else if (measured.pixelSize() > 0)
            m_xml->writeAttribute(QStringLiteral("fo:font-size"), pixelsAsPoints(measured.pixelSize()));
        if (p_format.hasProperty(QTextFormat::FontWeight)) {
            const int weight = p_format.fontWeight();
            m_xml->writeAttribute(QStringLiteral("fo:font-weight"),
                                  weight >= QFont::Bold     ? QStringLiteral("bold")
                                  : weight == QFont::Normal ? QStringLiteral("normal")
                                                            : QString::number(std::clamp(weight / 100 * 100, 100, 900)));
        }
        if (p_format.hasProperty(QTextFormat::FontItalic))
            m_xml->writeAttribute(QStringLiteral("fo:font-style"), p_format.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal"));
        if (p_format.fontUnderline()) {
            m_xml->writeAttribute(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
            m_xml->writeAttribute(QStringLiteral("style:text-underline-width"), QStringLiteral("auto"));
            m_xml->writeAttribute(QStringLiteral("style:text-underline-color"), QStringLiteral("font-color"));
        }
        if (p_format.fontStrikeOut())
            m_xml->writeAttribute(QStringLiteral("style:text-line-through-style"), QStringLiteral("solid"));
        switch (p_format.fontCapitalization()) {
        case QFont::AllUppercase:
            m_xml->writeAttribute(QStringLiteral("fo:text-transform"), QStringLiteral("uppercase"));
            break;
        case QFont::AllLowercase:
            m_xml->writeAttribute(QStringLiteral("fo:text-transform"), QStringLiteral("lowercase"));
            break;
        case QFont::Capitalize:
            m_xml->writeAttribute(QStringLiteral("fo:text-transform"), QStringLiteral("capitalize"));
            break;
        case QFont::SmallCaps:
            m_xml->writeAttribute(QStringLiteral("fo:font-variant"), QStringLiteral("small-caps"));
            break;
        case QFont::MixedCase:
            break;
        }
        if (p_format.hasProperty(QTextFormat::ForegroundBrush) && p_format.foreground().style() != Qt::NoBrush)
            m_xml->writeAttribute(QStringLiteral("fo:color"), p_format.foreground().color().name());
        if (p_format.hasProperty(QTextFormat::BackgroundBrush) && p_format.background().style() != Qt::NoBrush)
            m_xml->writeAttribute(QStringLiteral("fo:background-color"), p_format.background().color().name());
        // Raised only as a superscript or a subscript: a cell's alignment to its top is the
        // cell's own.
        if (p_format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            m_xml->writeAttribute(QStringLiteral("style:text-position"), QStringLiteral("super 58%"));
        else if (p_format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            m_xml->writeAttribute(QStringLiteral("style:text-position"), QStringLiteral("sub 58%"));
        m_xml->writeEndElement();
        m_xml->writeEndElement();
    }

    /** A cell's style: its padding beside the padding its table gives every cell (the room
     *  ColumnRoom::horizontalPadding counts), its table's border, its alignment and the
     *  background of the whole cell. */
    void cellStyle(int p_index, const QTextTableCellFormat &p_format)
    {
        const auto *table = qobject_cast<const QTextTable *>(m_document.objectForFormat(p_format));
        const QTextTableFormat tableFormat = table ? table->format() : QTextTableFormat();
        startStyle(styleName(u'C', p_index), QStringLiteral("table-cell"));
        m_xml->writeStartElement(QStringLiteral("style:table-cell-properties"));
        const qreal padding = tableFormat.cellPadding();
        const std::tuple<QTextFormat::Property, qreal, const char *> sides[] = {
            {QTextFormat::TableCellTopPadding, p_format.topPadding(), "fo:padding-top"},
            {QTextFormat::TableCellBottomPadding, p_format.bottomPadding(), "fo:padding-bottom"},
            {QTextFormat::TableCellLeftPadding, p_format.leftPadding(), "fo:padding-left"},
            {QTextFormat::TableCellRightPadding, p_format.rightPadding(), "fo:padding-right"},
        };
        for (const auto &[property, own, attribute] : sides) {
            if (p_format.hasProperty(property) || padding > 0)
                m_xml->writeAttribute(QLatin1String(attribute), pixelsAsPoints(own + padding));
        }
        const QString border = borderStyle(tableFormat.borderStyle());
        if (tableFormat.border() > 0 && !border.isEmpty())
            m_xml->writeAttribute(QStringLiteral("fo:border"), pixelsAsPoints(tableFormat.border()) + QLatin1Char(' ') + border
                                                                   + QLatin1Char(' ') + tableFormat.borderBrush().color().name());
        if (p_format.hasProperty(QTextFormat::TextVerticalAlignment)) {
            switch (p_format.verticalAlignment()) {
            case QTextCharFormat::AlignTop:
                m_xml->writeAttribute(QStringLiteral("style:vertical-align"), QStringLiteral("top"));
                break;
            case QTextCharFormat::AlignMiddle:
                m_xml->writeAttribute(QStringLiteral("style:vertical-align"), QStringLiteral("middle"));
                break;
            case QTextCharFormat::AlignBottom:
                m_xml->writeAttribute(QStringLiteral("style:vertical-align"), QStringLiteral("bottom"));
                break;
            default:
                break;
            }
        }
        if (p_format.background().style() != Qt::NoBrush)
            m_xml->writeAttribute(QStringLiteral("fo:background-color"), p_format.background().color().name());
        m_xml->writeEndElement();
        m_xml->writeEndElement();
    }

    /** The table's style and its columns': each column's share of the table as a relative
     *  width, which word processors read, and its length. */
    void tableStyle(qsizetype p_table)
    {
        const auto &[table, columns] = m_columns.at(p_table);
        const QString name = QStringLiteral("Table%1_%2").arg(m_part).arg(p_table);
        startStyle(name, QStringLiteral("table"));
        m_xml->writeStartElement(QStringLiteral("style:table-properties"));
        m_xml->writeAttribute(QStringLiteral("table:border-model"), QStringLiteral("collapsing"));
        writePageBreaks(table->format().pageBreakPolicy());
        m_xml->writeEndElement();
        m_xml->writeEndElement();
        const qreal width = std::accumulate(columns.cbegin(), columns.cend(), 0.0);
        for (qsizetype column = 0; column < columns.size(); ++column) {
            startStyle(name + QLatin1Char('.') + QString::number(column), QStringLiteral("table-column"));
            m_xml->writeEmptyElement(QStringLiteral("style:table-column-properties"));
            m_xml->writeAttribute(QStringLiteral("style:column-width"), points(columns.at(column)));
            const qint64 share = width > 0 ? qRound64(columns.at(column) * 10000.0 / width) : 1;
            m_xml->writeAttribute(QStringLiteral("style:rel-column-width"), QString::number(std::max(qint64(1), share)) + QLatin1Char('*'));
            m_xml->writeEndElement();
        }
    }

    /** Writes what stands in the frame, or in the cell: its blocks and its tables; a frame
     *  of another kind only by what it holds. */
    template <class Holder> void writeWithin(const Holder &p_holder)
    {
        for (auto it = p_holder.begin(); !it.atEnd() && !m_stopped; ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                if (const auto *table = qobject_cast<const QTextTable *>(frame))
                    writeTable(*table);
                else
                    writeFrame(*frame);
            } else {
                writeBlock(it.currentBlock());
                // A long list of paragraphs is asked about as a table is: a stop is never
                // left waiting for its end.
                if (++m_blocksWritten % BlocksAsked == 0)
                    m_stopped = !deflatedOnce(BodyStretch) || (m_tableDone && !m_tableDone());
            }
        }
    }

    void writeFrame(const QTextFrame &p_frame) { writeWithin(p_frame); }

    void writeTable(const QTextTable &p_table)
    {
        const int number = m_tableNumber.value(&p_table, -1);
        const QString name = QStringLiteral("Table%1_%2").arg(m_part).arg(number);
        m_xml->writeStartElement(QStringLiteral("table:table"));
        if (number >= 0)
            m_xml->writeAttribute(QStringLiteral("table:style-name"), name);
        for (int column = 0; column < p_table.columns(); ++column) {
            m_xml->writeEmptyElement(QStringLiteral("table:table-column"));
            if (number >= 0)
                m_xml->writeAttribute(QStringLiteral("table:style-name"), name + QLatin1Char('.') + QString::number(column));
        }
        const auto shown = m_shown.constFind(&p_table);
        const QList<ShownRow> *rows = shown == m_shown.cend() ? nullptr : &*shown;
        const int count = rows ? int(rows->size()) : p_table.rows();
        RowCells cellsOf([&](int p_row, bool p_kind) { return cellStarts(p_table, p_row, p_kind); });
        for (int index = 0; index < count && !m_stopped; ++index) {
            const int row = rows ? rows->at(index).model : index;
            const QList<QString> *texts = rows ? &rows->at(index).texts : nullptr;
            const QList<CellStart> &cells = cellsOf.of(row, rows != nullptr);
            m_xml->writeStartElement(QStringLiteral("table:table-row"));
            for (qsizetype started = 0; started < cells.size(); ++started) {
                const CellStart &cell = cells.at(started);
                const QString text = texts ? texts->value(started) : QString();
                m_xml->writeStartElement(QStringLiteral("table:table-cell"));
                m_xml->writeAttribute(QStringLiteral("table:style-name"), cell.style);
                if (cell.columnSpan > 1)
                    m_xml->writeAttribute(QStringLiteral("table:number-columns-spanned"), QString::number(cell.columnSpan));
                if (cell.rowSpan > 1)
                    m_xml->writeAttribute(QStringLiteral("table:number-rows-spanned"), QString::number(cell.rowSpan));
                if (text.isNull())
                    writeWithin(cell.cell);
                else
                    writeBlock(cell.first, &text);
                m_xml->writeEndElement();
            }
            m_xml->writeEndElement();
            m_stopped = !deflatedOnce(BodyStretch);
        }
        m_xml->writeEndElement();
        m_stopped = m_stopped || (m_tableDone && !m_tableDone());
    }

    /** What a paragraph of the block opens with, read from the document: the rows of a
     *  kind open their cells alike. */
    struct BlockStart
    {
        QTextBlock block;
        QString style;
        bool keptWhole = false; // its lines kept from wrapping
        QString listItem;       // null outside a list
        QString runStyle;       // of its first run, which a shown text takes
    };

    /** A cell of a row, read from the document, with the opening of its first block. */
    struct CellStart
    {
        QTextTableCell cell;
        QString style;
        int columnSpan = 1;
        int rowSpan = 1;
        BlockStart first;
    };

    /** The cells that start in the row, in their order: a cell across columns or rows
     *  stands once, where it starts. The openings of their first blocks where p_shown: the
     *  row's kind shows texts in them. */
    QList<CellStart> cellStarts(const QTextTable &p_table, int p_row, bool p_shown)
    {
        QList<CellStart> cells;
        const QList<QTextTableCell> started = cellsStartingIn(p_table, p_row);
        for (const QTextTableCell &cell : started) {
            const int format = cell.tableCellFormatIndex();
            const auto [columnSpan, rowSpan] = spans(cell, format);
            CellStart start{cell, styleName(u'C', format), columnSpan, rowSpan, {}};
            if (p_shown)
                start.first = blockStart(cell.begin().currentBlock(), true);
            cells.append(start);
        }
        return cells;
    }

    /** The columns and the rows the cell spans, read from its format, p_format: the cell's
     *  own reading of them copies the format, twice for each cell of a list. */
    std::pair<int, int> spans(const QTextTableCell &p_cell, int p_format) const
    {
        if (p_format < 0 || p_format >= m_formats.size())
            return {p_cell.columnSpan(), p_cell.rowSpan()};
        const QTextFormat &format = m_formats.at(p_format);
        const int columns = format.intProperty(QTextFormat::TableCellColumnSpan);
        const int rows = format.intProperty(QTextFormat::TableCellRowSpan);
        return {columns == 0 ? 1 : columns, rows == 0 ? 1 : rows};
    }

    /** The opening of the block; the style of its first run too where p_shown: a text
     *  may be shown in it. */
    BlockStart blockStart(const QTextBlock &p_block, bool p_shown)
    {
        BlockStart start{p_block, styleName(u'P', p_block.blockFormatIndex()), p_block.blockFormat().nonBreakableLines(), {}, {}};
        if (const QString item = m_listNumbers.itemText(p_block); !item.isNull())
            start.listItem = item + QLatin1Char(' ');
        if (p_shown)
            start.runStyle = styleName(u'T', p_block.begin().fragment().charFormatIndex());
        return start;
    }

    /** Writes the block as a paragraph: its own text, or p_shown in the format of its one
     *  run. */
    void writeBlock(const QTextBlock &p_block, const QString *p_shown = nullptr)
    {
        writeBlock(blockStart(p_block, p_shown != nullptr), p_shown);
    }

    void writeBlock(const BlockStart &p_start, const QString *p_shown)
    {
        const QTextBlock &block = p_start.block;
        m_xml->writeStartElement(QStringLiteral("text:p"));
        m_xml->writeAttribute(QStringLiteral("text:style-name"), p_start.style);
        QString text = p_shown ? *p_shown : block.text();
        if (p_start.keptWhole)
            letWordsWrap(block, text);
        m_blankBefore = true;
        if (!p_start.listItem.isNull())
            m_xml->writeCharacters(p_start.listItem);
        if (p_shown) {
            m_xml->writeStartElement(QStringLiteral("text:span"));
            m_xml->writeAttribute(QStringLiteral("text:style-name"), p_start.runStyle);
            writeText(text);
            m_xml->writeEndElement();
            m_xml->writeEndElement();
            return;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int format = fragment.charFormatIndex();
            const qsizetype offset = fragment.position() - block.position();
            if (m_images.value(format)) {
                for (int character = 0; character < fragment.length(); ++character)
                    writePicture(fragment.charFormat().toImageFormat());
                continue;
            }
            m_xml->writeStartElement(QStringLiteral("text:span"));
            m_xml->writeAttribute(QStringLiteral("text:style-name"), styleName(u'T', format));
            writeText(QStringView(text).mid(offset, fragment.length()));
            m_xml->writeEndElement();
        }
        m_xml->writeEndElement();
    }

    /** The no-break spaces of the block's lines that wrap at them as blanks. */
    static void letWordsWrap(const QTextBlock &p_block, QString &p_text)
    {
        qsizetype start = 0;
        for (qsizetype end = 0; end <= p_text.size(); ++end) {
            if (end < p_text.size() && p_text.at(end) != QChar::LineSeparator)
                continue;
            if (ColumnRoom::wrapsAtNoBreakSpaces(p_block, QStringView(p_text).mid(start, end - start))) {
                for (qsizetype at = start; at < end; ++at) {
                    if (p_text.at(at) == QChar::Nbsp)
                        p_text[at] = QLatin1Char(' ');
                }
            }
            start = end + 1;
        }
    }

    /** Writes the text of a run: a line separator as a line break, a tab as a tab, and the
     *  blanks that a reader would collapse (a second one, one at the start of a line) as
     *  spaces of their own. */
    void writeText(QStringView p_text)
    {
        QString run;
        run.reserve(p_text.size()); // one room for the runs, each written then emptied
        int blanks = 0;
        const auto flush = [&] {
            if (!run.isEmpty())
                m_xml->writeCharacters(run);
            run.resize(0);
            if (blanks > 0) {
                m_xml->writeEmptyElement(QStringLiteral("text:s"));
                if (blanks > 1)
                    m_xml->writeAttribute(QStringLiteral("text:c"), QString::number(blanks));
            }
            blanks = 0;
        };
        for (const QChar character : p_text) {
            if (character == QChar::LineSeparator || character == QLatin1Char('\n')) {
                flush();
                m_xml->writeEmptyElement(QStringLiteral("text:line-break"));
                m_blankBefore = true;
            } else if (character == QLatin1Char('\t')) {
                flush();
                m_xml->writeEmptyElement(QStringLiteral("text:tab"));
                m_blankBefore = false;
            } else if (character == QLatin1Char(' ')) {
                if (m_blankBefore) {
                    if (blanks == 0 && !run.isEmpty()) {
                        m_xml->writeCharacters(run);
                        run.resize(0);
                    }
                    ++blanks;
                } else {
                    run += character;
                }
                m_blankBefore = true;
            } else if (writable(character)) {
                if (blanks > 0)
                    flush();
                run += character;
                m_blankBefore = false;
            }
        }
        flush();
    }

    /** A picture as a frame of its size, in the line; the picture among the package's
     *  pictures, once however often it stands. Nothing for a picture that cannot be read. */
    void writePicture(const QTextImageFormat &p_format)
    {
        auto path = m_pictureOf.constFind(p_format.name());
        if (path == m_pictureOf.constEnd()) {
            const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(p_format.name()));
            QImage image;
            if (resource.typeId() == QMetaType::QImage)
                image = resource.value<QImage>();
            else if (resource.typeId() == QMetaType::QByteArray)
                image = QImage::fromData(resource.toByteArray());
            QByteArray png;
            QBuffer buffer(&png);
            if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
                path = m_pictureOf.insert(p_format.name(), QString());
            else
                path = m_pictureOf.insert(p_format.name(), QStringLiteral("Pictures/%1-%2.png").arg(m_part).arg(m_pictures.size() + 1));
            if (!path->isEmpty()) {
                m_pictures.append({*path, png});
                m_pictureSizes.insert(p_format.name(), image.size());
            }
        }
        if (path->isEmpty())
            return;
        const QSize natural = m_pictureSizes.value(p_format.name());
        qreal width = p_format.hasProperty(QTextFormat::ImageWidth) ? p_format.width() : natural.width();
        qreal height = p_format.hasProperty(QTextFormat::ImageHeight) ? p_format.height() : natural.height();
        // One side given: the other in proportion.
        if (p_format.hasProperty(QTextFormat::ImageWidth) != p_format.hasProperty(QTextFormat::ImageHeight)
            && natural.width() > 0 && natural.height() > 0) {
            if (p_format.hasProperty(QTextFormat::ImageWidth))
                height = width * natural.height() / natural.width();
            else
                width = height * natural.width() / natural.height();
        }
        m_xml->writeStartElement(QStringLiteral("draw:frame"));
        m_xml->writeAttribute(QStringLiteral("text:anchor-type"), QStringLiteral("as-char"));
        m_xml->writeAttribute(QStringLiteral("svg:width"), pixelsAsPoints(width));
        m_xml->writeAttribute(QStringLiteral("svg:height"), pixelsAsPoints(height));
        m_xml->writeEmptyElement(QStringLiteral("draw:image"));
        m_xml->writeAttribute(QStringLiteral("xlink:href"), *path);
        m_xml->writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
        m_xml->writeAttribute(QStringLiteral("xlink:show"), QStringLiteral("embed"));
        m_xml->writeAttribute(QStringLiteral("xlink:actuate"), QStringLiteral("onLoad"));
        m_xml->writeEndElement();
        m_blankBefore = false;
    }

    /** The name of the style of a format of the part's document: apart from the other
     *  parts', whose formats are counted anew. Made once for each format: a list names
     *  them hundreds of thousands of times. */
    const QString &styleName(char16_t p_kind, int p_format)
    {
        const auto made = [this, p_kind, p_format] {
            return QChar(p_kind) + QString::number(m_part) + QLatin1Char('.') + QString::number(p_format);
        };
        if (p_format < 0 || p_format >= m_formats.size())
            return m_unknownName = made();
        QString &name = m_styleNames[(p_kind == u'P' ? 0 : p_kind == u'T' ? 1 : 2) * m_formats.size() + p_format];
        if (name.isEmpty())
            name = made();
        return name;
    }

    const QTextDocument &m_document;
    const OdtContent::TableColumns &m_columns;
    const ShownRows &m_shown;
    const QList<QTextFormat> m_formats;
    const int m_part;
    QList<bool> m_images; // by format: a picture's
    ListNumbers m_listNumbers;
    QList<QString> m_styleNames; // by kind of style, then by format (styleName)
    QString m_unknownName;       // of a format the document does not list
    QHash<const QTextTable *, int> m_tableNumber;
    QXmlStreamWriter *m_xml = nullptr;
    QString m_bodyText;              // the body's XML not yet deflated
    DeflatedBuffer *m_body = nullptr; // the body deflated
    std::function<bool()> m_tableDone;
    bool m_stopped = false;
    qsizetype m_blocksWritten = 0;
    bool m_blankBefore = true; // the text written last ends in a blank, or the line starts
    QList<std::pair<QString, QByteArray>> m_pictures;
    QHash<QString, QString> m_pictureOf; // by the picture's name in the document: its path, none when unread
    QHash<QString, QSize> m_pictureSizes;
};

} // namespace

struct OdtContent::Held
{
    // The content added: its styles, and the parts' bodies deflated.
    QByteArray styles;
    QList<DeflatedBuffer::Piece> bodies;
    QList<std::pair<QString, QByteArray>> pictures;
};

std::optional<OdtContent::Part> OdtContent::part(const QTextDocument &p_document, const TableColumns &p_columns,
                                                 const ShownRows &p_shown, int p_part, const std::function<bool()> &p_tableDone)
{
    return PartWriter(p_document, p_columns, p_shown, p_part).write(p_tableDone);
}

OdtContent::OdtContent()
    : m_held(std::make_unique<Held>())
{
}

OdtContent::~OdtContent() = default;

bool OdtContent::add(const Part &p_part)
{
    m_held->styles += p_part.styles;
    m_held->pictures += p_part.pictures;
    m_held->bodies.append(p_part.body);
    return true;
}

bool OdtContent::write(DeflatedBuffer &p_device)
{
    static const QByteArray start = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content"
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
        " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
        " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
        " office:version=\"1.2\"><office:automatic-styles>");
    static const QByteArray stylesEnd = QByteArrayLiteral("</office:automatic-styles><office:body><office:text>");
    static const QByteArray end = QByteArrayLiteral("</office:text></office:body></office:document-content>");
    const auto wrote = [&p_device](const QByteArray &p_bytes) { return p_device.write(p_bytes) == p_bytes.size(); };
    if (!wrote(start) || !wrote(m_held->styles) || !wrote(stylesEnd))
        return false;
    // Each body joins the package deflated as it was made, and goes once it has.
    while (!m_held->bodies.isEmpty()) {
        if (!p_device.append(m_held->bodies.takeFirst()))
            return false;
    }
    return wrote(end);
}

QList<std::pair<QString, QByteArray>> OdtContent::pictures() const
{
    return m_held->pictures;
}

} // namespace KELVOR
