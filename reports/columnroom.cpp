#include "reports/columnroom.h"

#include "reports/celltext.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace KELVOR {

namespace {

// The room a piece keeps for a font this much wider than the one laid out: a word processor
// that lacks the document's font sets the text in another. An eighth wider, and a little
// more for the rounding of lengths in the package.
constexpr qreal WiderFont = 1.13;

constexpr qreal Unlimited = std::numeric_limits<qreal>::infinity();

// The rows of a table that is measured in a moment.
constexpr qsizetype ShortTable = 1000;

// The layout's pixels to the inch.
constexpr int LayoutDpi = 96;

// A word processor places each character at a whole twentieth of a point: a line may take
// half of that more room for each of its characters than the font's own widths add up to.
constexpr qreal CharacterPlacing = LayoutDpi / 72.0 / 40.0;

// Texts are measured ten times as large, where the rounding of the size falls away.
constexpr int Scale = 10;

QFont enlarged(const QFont &p_font)
{
    QFont large(p_font);
    if (p_font.pointSizeF() > 0)
        large.setPointSizeF(p_font.pointSizeF() * Scale);
    else
        large.setPixelSize(p_font.pixelSize() * Scale);
    return large;
}

/** The widths in pixels of texts set in the fonts of their formats at the fonts' exact
 *  sizes, as a word processor sets them; the layout rounds a size to whole pixels, a few
 *  hundredths less. The metrics of each format's font are made once, found by the format's
 *  index in the document: a table measures every word of its cells. */
class ExactWidths
{
public:
    /** Keeps the widths measured in p_measures, and takes those it holds from there. */
    explicit ExactWidths(ColumnRoom::Measures &p_measures) : m_measures(p_measures) {}

    /** The width of the text of a fragment, a text fragment's (not a picture's). */
    qreal of(const QTextFragment &p_fragment, const QString &p_text)
    {
        const int format = p_fragment.charFormatIndex();
        auto found = m_fonts.find(format);
        if (found == m_fonts.end()) {
            const QFont font = p_fragment.charFormat().font();
            found = m_fonts.emplace(format, Font{QFontMetricsF(enlarged(font)), m_measures.font(font)}).first;
        }
        // A list says the same words, dates and names again and again: each is measured once.
        const Font &font = found->second;
        if (const std::optional<qreal> known = m_measures.width(font.number, p_text))
            return *known;
        const qreal width = font.metrics.horizontalAdvance(p_text) / Scale;
        m_measures.keep(font.number, p_text, width);
        return width;
    }
    /** Whether the fragment shows a picture. */
    bool isPicture(const QTextFragment &p_fragment)
    {
        const int format = p_fragment.charFormatIndex();
        auto found = m_pictures.find(format);
        if (found == m_pictures.end())
            found = m_pictures.emplace(format, p_fragment.charFormat().isImageFormat()).first;
        return found->second;
    }

private:
    struct Font
    {
        QFontMetricsF metrics;
        int number; // in m_measures
    };
    ColumnRoom::Measures &m_measures;
    std::unordered_map<int, Font> m_fonts;
    std::unordered_map<int, bool> m_pictures;
};

/** A stretch of a cell that a line must hold whole, in pixels: its text (of so many
 *  characters), which takes more room in a wider font, its pictures, which do not, and the
 *  cell's padding. */
struct Piece
{
    qreal text = 0;
    qsizetype characters = 0;
    qreal pictures = 0;
    qreal padding = 0;

    qreal need(qreal p_wider) const { return text * p_wider + characters * CharacterPlacing + pictures + padding; }
};

/** What the cells of a column hold, by what may break it. */
struct ColumnTexts
{
    QList<Piece> figures;      // ids, amounts, dates: pieces with a digit or without a letter
    QList<Piece> headingWords; // the headings' words, broken only after the others'
    QList<Piece> words;        // broken only when too long for the table
    QList<Piece> lines;        // broken at a blank when the table lacks room
    QList<Piece> headings;     // lines of the headings, broken before the others
    QHash<QString, qreal> wordNeeds; // each word once, headings' too, with its need in the document's font
};

/** The need of the widest of the pieces, of those that need no more than p_limit. */
qreal widestOf(const QList<Piece> &p_pieces, qreal p_wider, qreal p_limit = Unlimited)
{
    qreal widest = 0;
    for (const Piece &piece : p_pieces) {
        const qreal need = piece.need(p_wider);
        if (need <= p_limit)
            widest = std::max(widest, need);
    }
    return widest;
}

qreal sum(const QList<qreal> &p_widths)
{
    return std::accumulate(p_widths.cbegin(), p_widths.cend(), 0.0);
}

/** A block of a cell, with whether its format keeps its lines whole: read with the cell,
 *  once for each kind of row, where a reading of the block's format copies it. */
struct CellBlock
{
    QTextBlock block;
    bool keptWhole = false;

    static CellBlock of(const QTextBlock &p_block) { return {p_block, p_block.blockFormat().nonBreakableLines()}; }
};

/** Calls p_line(first, last) for each line of a cell's text that is not blank, from its
 *  first to past its last character that is not: a line's blanks at its ends take no room
 *  on it. A line break or a paragraph's end ends a line. */
template <typename Line> void forEachLine(const QString &p_text, Line p_line)
{
    qsizetype start = 0;
    for (qsizetype end = 0; end <= p_text.size(); ++end) {
        if (end < p_text.size() && p_text.at(end) != QChar::LineSeparator && p_text.at(end) != QChar::ParagraphSeparator)
            continue;
        qsizetype first = start;
        qsizetype last = end;
        while (first < last && p_text.at(first).isSpace())
            ++first;
        while (last > first && p_text.at(last - 1).isSpace())
            --last;
        start = end + 1;
        if (first < last)
            p_line(first, last);
    }
}

/** Reads the pieces of the blocks of a table's cells. */
class CellReader
{
public:
    CellReader(const QTextDocument &p_document, ColumnRoom::Measures &p_measures)
        : m_document(p_document)
        , m_widths(p_measures)
    {
    }

    /** Adds the lines of the block, each whole (to the headings' lines for a heading) and
     *  in its pieces (CellText::pieces), to the column's texts; a line break ends a line, a
     *  no-break space holds "$ 0.13" together where the line does not wrap at them
     *  (wrapsAtNoBreakSpaces).
     *  The block's text is p_shown where it is given, in the format of the block's one run,
     *  p_run (ShownRow). */
    void add(const CellBlock &p_block, const QString *p_shown, const QTextFragment &p_run, qreal p_padding, bool p_heading,
             ColumnTexts &p_column)
    {
        const QString text = p_shown ? *p_shown : p_block.block.text();
        forEachLine(text, [&](qsizetype first, qsizetype last) {
            const Piece line = measured(p_block.block, p_shown ? &p_run : nullptr, text, first, last, p_padding);
            (p_heading ? p_column.headings : p_column.lines) << line;
            if (!has(text, first, last, &QChar::isLetter)) {
                p_column.figures << line;
                return;
            }
            const bool joinedWrap = ColumnRoom::wrapsAtNoBreakSpaces(p_block.keptWhole, QStringView(text).mid(first, last - first));
            for (const CellText::Piece &piece : CellText::pieces(QStringView(text).mid(first, last - first), joinedWrap)) {
                const Piece measuredPiece = measured(p_block.block, p_shown ? &p_run : nullptr, text, first + piece.start,
                                                     first + piece.end, p_padding);
                if (piece.figure) {
                    p_column.figures << measuredPiece;
                    continue;
                }
                (p_heading ? p_column.headingWords : p_column.words) << measuredPiece;
                qreal &need = p_column.wordNeeds[text.mid(first + piece.start, piece.end - piece.start)];
                need = std::max(need, measuredPiece.need(1.0));
            }
        });
    }

private:
    static bool has(const QString &p_text, qsizetype p_first, qsizetype p_last, bool (QChar::*p_kind)() const)
    {
        return std::any_of(p_text.cbegin() + p_first, p_text.cbegin() + p_last,
                           [p_kind](QChar p_character) { return (p_character.*p_kind)(); });
    }

    /** The piece of the text from p_first to p_last: the block's own text, or a text shown
     *  in its one run, p_shownRun. */
    Piece measured(const QTextBlock &p_block, const QTextFragment *p_shownRun, const QString &p_text, qsizetype p_first,
                   qsizetype p_last, qreal p_padding)
    {
        Piece piece;
        piece.padding = p_padding;
        if (p_shownRun) {
            // A text shown in the block stands in its one run of text, in that run's format.
            piece.text = m_widths.of(*p_shownRun, p_text.mid(p_first, p_last - p_first));
            piece.characters = p_last - p_first;
            return piece;
        }
        for (auto it = p_block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qsizetype offset = fragment.position() - p_block.position();
            const qsizetype from = std::max(p_first, offset);
            const qsizetype to = std::min(p_last, offset + fragment.length());
            if (from >= to)
                continue;
            if (m_widths.isPicture(fragment)) {
                piece.pictures += (to - from) * pictureWidth(fragment.position(), fragment.charFormat());
            } else {
                piece.text += m_widths.of(fragment, fragment.text().mid(from - offset, to - from));
                piece.characters += to - from;
            }
        }
        return piece;
    }

    qreal pictureWidth(int p_position, const QTextCharFormat &p_format) const
    {
        QTextObjectInterface *handler = m_document.documentLayout()->handlerForObject(p_format.objectType());
        return handler ? handler->intrinsicSize(const_cast<QTextDocument *>(&m_document), p_position, p_format).width()
                       : 0.0;
    }

    const QTextDocument &m_document;
    ExactWidths m_widths;
};

/** The row's text is all bold: the row is a heading of the table when the rows before it
 *  are too. */
bool isHeading(const QTextTable &p_table, int p_row)
{
    bool text = false;
    for (int column = 0; column < p_table.columns(); ++column) {
        const QTextTableCell cell = p_table.cellAt(p_row, column);
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            for (auto fragment = it.currentBlock().begin(); !it.currentFrame() && !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().text().trimmed().isEmpty())
                    continue;
                if (fragment.fragment().charFormat().fontWeight() < QFont::DemiBold)
                    return false;
                text = true;
            }
        }
    }
    return text;
}

/** Widths from p_floor towards p_want, within p_room: all of p_want when it fits, else each
 *  column's want up to one cap, the largest that fits, and never less than its floor, so
 *  that the widest wants give way first. The floors must fit. */
QList<qreal> levelled(const QList<qreal> &p_floor, const QList<qreal> &p_want, qreal p_room)
{
    const auto capped = [&](qreal p_cap) {
        QList<qreal> widths;
        for (qsizetype column = 0; column < p_floor.size(); ++column)
            widths << std::max(p_floor.at(column), std::min(p_want.at(column), p_cap));
        return widths;
    };
    qreal fits = 0;
    qreal fitsNot = *std::max_element(p_want.cbegin(), p_want.cend());
    if (sum(capped(fitsNot)) <= p_room)
        return capped(fitsNot);
    // The sum grows with the cap: halving the interval finds it to a fraction of a pixel.
    for (int step = 0; step < 40; ++step) {
        const qreal cap = (fits + fitsNot) / 2;
        (sum(capped(cap)) <= p_room ? fits : fitsNot) = cap;
    }
    return capped(fits);
}

/** The laid-out widths changed only as much as the needs ask: a column that lacks room gets
 *  its need, taken from the room the others have beyond their own in proportion to that
 *  room. The needs must fit in the table. */
QList<qreal> keptAsLaidOut(const QList<qreal> &p_laidOut, const QList<qreal> &p_needs)
{
    qreal lacking = 0;
    qreal spare = 0;
    for (qsizetype column = 0; column < p_laidOut.size(); ++column) {
        lacking += std::max(0.0, p_needs.at(column) - p_laidOut.at(column));
        spare += std::max(0.0, p_laidOut.at(column) - p_needs.at(column));
    }
    if (lacking <= 0)
        return p_laidOut;
    QList<qreal> widths;
    for (qsizetype column = 0; column < p_laidOut.size(); ++column) {
        const qreal laidOut = p_laidOut.at(column);
        const qreal need = p_needs.at(column);
        widths << (laidOut <= need ? need : laidOut - (laidOut - need) * std::min(1.0, lacking / spare));
    }
    return widths;
}

/** The least a column takes laid out: its longest word or figure whole. */
qreal shortestOf(const ColumnTexts &p_texts)
{
    return std::max({widestOf(p_texts.figures, 1.0), widestOf(p_texts.headingWords, 1.0), widestOf(p_texts.words, 1.0)});
}

/** The most a column takes laid out where it has the room: its longest line whole. */
qreal longestOf(const ColumnTexts &p_texts)
{
    return std::max({shortestOf(p_texts), widestOf(p_texts.lines, 1.0), widestOf(p_texts.headings, 1.0)});
}

/** The widths as a page lays the table out in p_room: the shares its columns ask for when
 *  each asks for one (a colgroup's), else each column as wide as its longest line when they
 *  all fit, the room left in proportion to them, else its longest word and the rest of the
 *  room in proportion to what its lines need beyond that. */
QList<qreal> laidOut(const QTextTableFormat &p_format, const QList<ColumnTexts> &p_texts, qreal p_room)
{
    const qsizetype columns = p_texts.size();
    const QList<QTextLength> asked = p_format.columnWidthConstraints();
    QList<qreal> widths;
    if (asked.size() == columns
        && std::none_of(asked.cbegin(), asked.cend(), [](const QTextLength &p_length) { return p_length.type() == QTextLength::VariableLength; })) {
        for (const QTextLength &length : asked)
            widths << std::max(0.0, length.value(p_room));
    } else {
        QList<qreal> shortest;
        QList<qreal> longest;
        for (const ColumnTexts &texts : p_texts) {
            shortest << shortestOf(texts);
            longest << longestOf(texts);
        }
        if (sum(longest) <= p_room || sum(shortest) >= p_room) {
            widths = sum(longest) <= p_room ? longest : shortest;
        } else {
            const qreal beyond = sum(longest) - sum(shortest);
            for (qsizetype column = 0; column < columns; ++column)
                widths << shortest.at(column)
                              + (p_room - sum(shortest)) * (longest.at(column) - shortest.at(column)) / beyond;
        }
    }
    const qreal total = sum(widths);
    for (qreal &width : widths)
        width = total > 0 ? width * p_room / total : p_room / columns;
    return widths;
}

/** A cell of a row, read from the document: the column it starts in, whether its text is
 *  measured (it spans one column) and with what padding, its blocks, and its first block
 *  and that block's first run, which a text shown in the cell takes. */
struct CellStart
{
    int column = 0;
    bool measured = false;
    qreal padding = 0;
    QList<CellBlock> blocks;
    CellBlock first;
    QTextFragment run;
};

/** The cells that start in the row, in their order; p_ofFormat holds the columns each
 *  cell format spans and the padding it gives, read once. */
QList<CellStart> cellStarts(const QTextTable &p_table, int p_row, QHash<int, std::pair<int, qreal>> &p_ofFormat)
{
    QList<CellStart> cells;
    const QList<QTextTableCell> started = cellsStartingIn(p_table, p_row);
    for (const QTextTableCell &cell : started) {
        const int format = cell.tableCellFormatIndex();
        auto known = p_ofFormat.constFind(format);
        if (known == p_ofFormat.cend())
            known = p_ofFormat.insert(format, {cell.columnSpan(), ColumnRoom::horizontalPadding(p_table, cell)});
        CellStart start;
        start.column = cell.column();
        start.measured = known->first == 1;
        start.padding = known->second;
        if (start.measured) {
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (!it.currentFrame())
                    start.blocks << CellBlock::of(it.currentBlock());
            }
            start.first = CellBlock::of(cell.begin().currentBlock());
            start.run = start.first.block.begin().fragment();
        }
        cells.append(start);
    }
    return cells;
}

/** Calls p_visit(cell, text, heading) for each cell of the table's rows whose text is
 *  measured, in their order: the rows p_shown gives, when it gives them (ShownRows), else
 *  its own; text the one shown in the cell, or null where the document's own stands;
 *  heading whether its row is one of the headings. Stops where p_visit answers false. */
template <typename Visit> void forEachMeasuredCell(const QTextTable &p_table, const QList<ShownRow> *p_shown, Visit p_visit)
{
    bool headings = true;
    // The columns each cell format spans and the padding it gives, read once: a cell's
    // reading of its format copies it, for every cell of a list.
    QHash<int, std::pair<int, qreal>> ofFormat;
    RowCells cellsOf([&](int p_row, bool) { return cellStarts(p_table, p_row, ofFormat); });
    const int rows = p_shown ? int(p_shown->size()) : p_table.rows();
    for (int index = 0; index < rows; ++index) {
        const int row = p_shown ? p_shown->at(index).model : index;
        const QList<QString> *shownTexts = p_shown ? &p_shown->at(index).texts : nullptr;
        // A text shown in place of the document's shows something as the document's does,
        // in the same format: the row is a heading as the document's is.
        headings = headings && isHeading(p_table, row);
        const QList<CellStart> &cells = cellsOf.of(row, p_shown != nullptr);
        for (qsizetype started = 0; started < cells.size(); ++started) {
            const CellStart &cell = cells.at(started);
            // A cell across columns has the room of all of them.
            if (!cell.measured)
                continue;
            const QString *shown = shownTexts && started < shownTexts->size() && !shownTexts->at(started).isNull()
                                       ? &shownTexts->at(started)
                                       : nullptr;
            if (!p_visit(cell, shown, headings))
                return;
        }
    }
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

/** The room in pixels for a table where it stands: the page's, or the room its cell of the
 *  table around it leaves beside its padding, from that table's columns (p_columnsOf). */
qreal roomAround(const QTextTable &p_table, const QHash<const QTextTable *, QList<qreal>> &p_columnsOf, qreal p_page)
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

/** Bounds from above what the pieces of a cell's lines need, without measuring a text:
 *  each character at its own advance in its run's font, the sum with room for what the
 *  font's shaping of a line may add (kerning moves a character by a fraction of its width),
 *  each piece taken as wide as the stretch between the blanks a line wraps at, or as the
 *  whole line where it has no letter. Only characters that are set one by one, without
 *  marks to join or forms that change with their neighbours, are bounded: Latin, its
 *  punctuation and currency signs. */
class PieceBounds
{
public:
    /** The most any piece of p_text needs, set in the run p_run, room kept for a font
     *  p_wider as wide (at least 1); nothing when it cannot tell (a character not bounded). */
    std::optional<qreal> of(const QString &p_text, const QTextFragment &p_run, qreal p_padding, qreal p_wider)
    {
        m_advances.resize(p_text.size());
        if (!p_run.isValid() || !advancesOf(p_run, p_text))
            return std::nullopt;
        const qreal factor = p_wider * ShapingRoom;
        qreal most = 0;
        forEachLine(p_text, [&](qsizetype p_first, qsizetype p_last) {
            const QStringView line = QStringView(p_text).mid(p_first, p_last - p_first);
            const bool figure = std::none_of(line.cbegin(), line.cend(), [](QChar p_character) { return p_character.isLetter(); });
            qreal advance = 0;
            qsizetype characters = 0;
            for (qsizetype at = p_first; at <= p_last; ++at) {
                if (at == p_last || (!figure && p_text.at(at).isSpace() && p_text.at(at) != QChar::Nbsp)) {
                    most = std::max(most, advance * factor + characters * CharacterPlacing + p_padding);
                    advance = 0;
                    characters = 0;
                    continue;
                }
                advance += m_advances.at(at);
                ++characters;
            }
        });
        return most;
    }

private:
    // The room for the font's shaping of a line beyond its characters' own advances: its
    // kerning moves a character by a small part of its width, and mostly nearer.
    static constexpr qreal ShapingRoom = 1.1;

    static bool bounded(char16_t p_code)
    {
        return p_code < 0x250 || (p_code >= 0x2000 && p_code < 0x2070) || (p_code >= 0x20a0 && p_code < 0x20d0);
    }

    /** The advances of the characters of the text, set in the fragment's font; false where
     *  one is not bounded. */
    bool advancesOf(const QTextFragment &p_fragment, const QString &p_text)
    {
        const int format = p_fragment.charFormatIndex();
        auto found = m_fonts.find(format);
        if (found == m_fonts.end())
            found = m_fonts.emplace(format, Font{QFontMetricsF(enlarged(p_fragment.charFormat().font())), {}}).first;
        Font &font = found->second;
        for (qsizetype at = 0; at < p_text.size(); ++at) {
            const char16_t code = p_text.at(at).unicode();
            if (!bounded(code))
                return false;
            if (font.advances.isEmpty())
                font.advances = QList<qreal>(0x20d0, -1);
            qreal &advance = font.advances[code];
            if (advance < 0)
                advance = font.metrics.horizontalAdvance(QChar(code)) / Scale;
            m_advances[at] = advance;
        }
        return true;
    }

    struct Font
    {
        QFontMetricsF metrics;
        QList<qreal> advances; // by the character, -1 until measured
    };
    std::unordered_map<int, Font> m_fonts;
    QList<qreal> m_advances; // of the characters of the text bounded
};

} // namespace

struct ColumnRoom::Measures::Held
{
    QHash<QFont, int> fonts;
    QList<QHash<QString, qreal>> widths; // by the font's number
};

ColumnRoom::Measures::Measures()
    : m_held(std::make_unique<Held>())
{
}

ColumnRoom::Measures::~Measures() = default;

int ColumnRoom::Measures::font(const QFont &p_font)
{
    const auto found = m_held->fonts.constFind(p_font);
    if (found != m_held->fonts.cend())
        return *found;
    m_held->widths.emplaceBack();
    return *m_held->fonts.insert(p_font, int(m_held->widths.size() - 1));
}

std::optional<qreal> ColumnRoom::Measures::width(int p_font, const QString &p_text) const
{
    const QHash<QString, qreal> &widths = m_held->widths.at(p_font);
    const auto found = widths.constFind(p_text);
    return found == widths.cend() ? std::nullopt : std::optional<qreal>(*found);
}

void ColumnRoom::Measures::keep(int p_font, const QString &p_text, qreal p_width)
{
    m_held->widths[p_font].insert(p_text, p_width);
}

struct ColumnRoom::Texts
{
    QList<ColumnTexts> columns;
    QTextTableFormat format;
};

ColumnRoom::ColumnRoom(const QTextDocument &p_document, const QTextTable &p_table, const QList<ShownRow> *p_shown,
                       Measures *p_measures)
    : m_texts(std::make_unique<Texts>())
{
    const int columns = p_table.columns();
    QList<ColumnTexts> &texts = m_texts->columns;
    texts.resize(columns);
    m_texts->format = p_table.format();
    Measures own;
    CellReader reader(p_document, p_measures ? *p_measures : own);
    forEachMeasuredCell(p_table, p_shown, [&](const CellStart &p_cell, const QString *p_text, bool p_heading) {
        if (p_text) {
            reader.add(p_cell.first, p_text, p_cell.run, p_cell.padding, p_heading, texts[p_cell.column]);
            return true;
        }
        for (const CellBlock &block : p_cell.blocks)
            reader.add(block, nullptr, p_cell.run, p_cell.padding, p_heading, texts[p_cell.column]);
        return true;
    });
}

ColumnRoom::~ColumnRoom() = default;

qreal ColumnRoom::horizontalPadding(const QTextTable &p_table, const QTextTableCell &p_cell)
{
    const QTextTableCellFormat format = p_cell.format().toTableCellFormat();
    return format.leftPadding() + format.rightPadding() + 2 * p_table.format().cellPadding();
}

bool ColumnRoom::wrapsAtNoBreakSpaces(const QTextBlock &p_block, QStringView p_line)
{
    return wrapsAtNoBreakSpaces(p_block.blockFormat().nonBreakableLines(), p_line);
}

bool ColumnRoom::wrapsAtNoBreakSpaces(bool p_keptWhole, QStringView p_line)
{
    const auto has = [p_line](bool (QChar::*p_kind)() const) {
        return std::any_of(p_line.cbegin(), p_line.cend(), [p_kind](QChar p_character) { return (p_character.*p_kind)(); });
    };
    return p_keptWhole && has(&QChar::isLetter) && !has(&QChar::isDigit);
}

qreal ColumnRoom::naturalWidth() const
{
    qreal width = 0;
    for (const ColumnTexts &texts : std::as_const(m_texts->columns))
        width += longestOf(texts);
    return width;
}

QList<qreal> ColumnRoom::widths(qreal p_width) const
{
    return widths(p_width, WiderFont, nullptr);
}

QList<QSet<QString>> ColumnRoom::brokenWords(qreal p_width, qreal p_wider) const
{
    QList<qreal> limits;
    widths(p_width, p_wider, &limits);
    return brokenWords(limits);
}

QList<QSet<QString>> ColumnRoom::brokenWords(const QList<qreal> &p_limits) const
{
    const QList<qreal> &limits = p_limits;
    QList<QSet<QString>> broken(limits.size());
    for (qsizetype column = 0; column < limits.size(); ++column) {
        const QHash<QString, qreal> &needs = m_texts->columns.at(column).wordNeeds;
        for (auto word = needs.cbegin(); word != needs.cend(); ++word) {
            if (word.value() > limits.at(column))
                broken[column].insert(word.key());
        }
    }
    return broken;
}

QList<qreal> ColumnRoom::widths(qreal p_width, qreal p_wider, QList<qreal> *p_limits) const
{
    const QList<ColumnTexts> &texts = m_texts->columns;
    const int columns = int(texts.size());
    if (p_limits)
        *p_limits = QList<qreal>(columns, Unlimited);
    if (columns == 0)
        return {};
    const QList<qreal> asLaidOut = laidOut(m_texts->format, texts, p_width);
    const qreal room = p_width;
    // The widest piece each column may ask to keep whole: none until its widest give way.
    QList<qreal> limits(columns, Unlimited);
    const auto needs = [&texts, &limits](QList<Piece> ColumnTexts::*p_kind, qreal p_factor, const QList<qreal> &p_floor) {
        QList<qreal> widths;
        for (qsizetype column = 0; column < texts.size(); ++column)
            widths << std::max(p_floor.at(column), widestOf(texts.at(column).*p_kind, p_factor, limits.at(column)));
        return widths;
    };
    QList<qreal> widths(columns, 0.0);
    // The columns whose widest pieces of the kind the table cannot hold whole give way: each
    // keeps whole only what is no wider than the room the others leave it (its limit), the
    // rest breaks, and it is left at least its even share of the table, as far as the
    // pieces kept whole leave room, while the others' pieces and lines take room.
    const auto yieldWhereLacking = [&](QList<Piece> ColumnTexts::*p_kind) {
        const QList<qreal> whole = needs(p_kind, 1.0, widths);
        const QList<qreal> capped = levelled(widths, whole, room);
        for (int column = 0; column < columns; ++column) {
            if (capped.at(column) < whole.at(column))
                limits[column] = std::min(limits.at(column), capped.at(column));
        }
        widths = needs(p_kind, 1.0, widths);
        // The share comes out of the room the pieces kept whole leave: asked for beside
        // pieces that take most of the table, it would push the table past its width, and a
        // word processor would then narrow every column, the figures' too.
        QList<qreal> shares = widths;
        for (int column = 0; column < columns; ++column) {
            if (limits.at(column) < Unlimited)
                shares[column] = std::max(widths.at(column), room / columns);
        }
        widths = levelled(widths, shares, room);
    };
    // Room up to what each column needs for the pieces of the kind, the widest giving way
    // first.
    const auto grant = [&](QList<Piece> ColumnTexts::*p_kind, qreal p_factor) {
        widths = levelled(widths, needs(p_kind, p_factor, widths), room);
    };
    yieldWhereLacking(&ColumnTexts::figures);
    grant(&ColumnTexts::figures, p_wider);
    // The headings' words before the others': a name gives way first; every word whole in
    // the document's font before any keeps room for a wider one.
    yieldWhereLacking(&ColumnTexts::headingWords);
    yieldWhereLacking(&ColumnTexts::words);
    // A name on one line in the document's font comes before the words' room for a wider
    // one: a word processor with the document's font would otherwise break "Nguyen, Minh"
    // beside room kept for a font it does not use.
    grant(&ColumnTexts::lines, 1.0);
    grant(&ColumnTexts::headingWords, p_wider);
    grant(&ColumnTexts::words, p_wider);
    grant(&ColumnTexts::lines, p_wider);
    // What is left goes to the long pieces that break, in proportion to what each lacks; a
    // heading's lines come after them: they break in one row, a long word in each row that
    // holds it.
    QList<qreal> lacking;
    for (int column = 0; column < columns; ++column) {
        const ColumnTexts &held = texts.at(column);
        lacking << std::max(0.0, shortestOf(held) - widths.at(column));
    }
    const qreal left = room - sum(widths);
    const qreal lack = sum(lacking);
    for (int column = 0; column < columns && lack > 0 && left > 0; ++column)
        widths[column] += std::min(1.0, left / lack) * lacking.at(column);
    grant(&ColumnTexts::headings, 1.0);
    grant(&ColumnTexts::headings, p_wider);
    if (p_limits)
        *p_limits = limits;
    return keptAsLaidOut(asLaidOut, widths);
}

QPageLayout ColumnRoom::printedPage()
{
    // Across its printable width; the OpenDocument text names it as its page, so that a
    // word processor gives the table the width it was measured for rather than that of its
    // own default page (narrower by a twentieth or more, which takes the room out of the
    // columns).
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

qreal ColumnRoom::widerFont()
{
    return WiderFont;
}

qreal ColumnRoom::printedWidth()
{
    return printedPage().paintRectPixels(LayoutDpi).width();
}

bool ColumnRoom::roomForEveryWord(const QTextDocument &p_document, const ShownRows &p_shown, Measures &p_measures,
                                  qreal p_pageWidth, qreal p_wider)
{
    // Where a table's columns side by side have the room for the bounds of their widest
    // pieces, no column gives way at any step of widths(): each is granted at most its
    // bound, figures, headings' words and words alike, so none gets a limit.
    PieceBounds bounds;
    CellReader reader(p_document, p_measures);
    const qreal wider = std::max(1.0, p_wider);
    // Whether the table has the room, its cells measured, or, where p_bounded, those of the
    // rows shown bounded: the document's own rows are few beside them.
    const auto fits = [&](const QTextTable &p_table, const QList<ShownRow> *p_shown, bool p_bounded) {
        QList<qreal> most(p_table.columns(), 0.0);
        QList<ColumnTexts> measured(p_table.columns());
        bool told = true;
        forEachMeasuredCell(p_table, p_shown, [&](const CellStart &p_cell, const QString *p_text, bool p_heading) {
            ColumnTexts &texts = measured[p_cell.column];
            if (!p_text) {
                for (const CellBlock &block : p_cell.blocks)
                    reader.add(block, nullptr, p_cell.run, p_cell.padding, p_heading, texts);
            } else if (!p_bounded) {
                reader.add(p_cell.first, p_text, p_cell.run, p_cell.padding, p_heading, texts);
            } else {
                const std::optional<qreal> need = bounds.of(*p_text, p_cell.run, p_cell.padding, wider);
                told = need.has_value();
                if (told)
                    most[p_cell.column] = std::max(most.at(p_cell.column), *need);
            }
            return told;
        });
        for (qsizetype column = 0; column < measured.size(); ++column) {
            const ColumnTexts &texts = measured.at(column);
            most[column] = std::max({most.at(column), widestOf(texts.figures, wider), widestOf(texts.headingWords, wider),
                                     widestOf(texts.words, wider)});
        }
        return told && sum(most) <= p_pageWidth;
    };
    bool room = true;
    forEachTable(p_document.rootFrame(), [&](QTextTable *p_table) {
        // A table within another has the room its cell leaves, known only once measured.
        if (!room || p_table->parentFrame() != p_document.rootFrame()) {
            room = false;
            return;
        }
        const auto shown = p_shown.constFind(p_table);
        const QList<ShownRow> *rows = shown == p_shown.cend() ? nullptr : &*shown;
        // A short table that the bounds do not tell about is measured: that costs little.
        room = fits(*p_table, rows, true) || ((rows ? rows->size() : p_table->rows()) <= ShortTable && fits(*p_table, rows, false));
    });
    return room;
}

std::optional<QList<ColumnRoom::TableRoom>> ColumnRoom::tablesOf(const QTextDocument &p_document, const ShownRows &p_shown,
                                                                 Measures &p_measures, qreal p_pageWidth, qreal p_wider,
                                                                 const std::function<bool()> &p_tableDone)
{
    // The widths of the columns of each table done, for the tables within its cells.
    QHash<const QTextTable *, QList<qreal>> columnsOf;
    QList<TableRoom> tables;
    bool stopped = false;
    forEachTable(p_document.rootFrame(), [&](QTextTable *p_table) {
        if (stopped)
            return;
        const auto shown = p_shown.constFind(p_table);
        const ColumnRoom room(p_document, *p_table, shown == p_shown.cend() ? nullptr : &*shown, &p_measures);
        // A table of the page goes across the page's width; another is as wide as its
        // format asks of the room around it, or as its lines need there.
        qreal width = p_pageWidth;
        if (p_table->parentFrame() != p_document.rootFrame()) {
            const qreal around = roomAround(*p_table, columnsOf, p_pageWidth);
            const QTextLength asked = p_table->format().width();
            width = asked.type() == QTextLength::VariableLength ? std::min(around, room.naturalWidth())
                                                                : std::min(around, asked.value(around));
        }
        QList<qreal> limits;
        const QList<qreal> widths = room.widths(width, p_wider, &limits);
        columnsOf.insert(p_table, widths);
        tables.append({p_table, widths, room.brokenWords(limits)});
        stopped = p_tableDone && !p_tableDone();
    });
    if (stopped)
        return std::nullopt;
    return tables;
}

} // namespace KELVOR
