#pragma once

#include "zov2_export.h"

#include "reports/shownrows.h"

#include <QList>
#include <QPageLayout>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFont;
class QStringView;
class QTextBlock;
class QTextDocument;
class QTextTable;
class QTextTableCell;

namespace KELVOR {

/** The width of each column of a laid-out table that lets a word processor set the cells
 *  with as few breaks as the table's width allows, in pixels of the layout. A word
 *  processor breaks a word wider than its column inside, a character over another ("10"
 *  over "0"), and a line wider than its column at a blank; so the table's width goes, in
 *  this order, to:
 *  1. figures whole: ids, amounts, dates and phone numbers (pieces with a digit or without a
 *     letter, a line without a letter as one piece) and pictures; then room for them in a
 *     font wider than the document's (a word processor that lacks the document's font sets
 *     the text in another);
 *  2. every word of the headings whole, then every other word (cut after its hyphens:
 *     CellText), then every line of a cell whole (a name, "Nguyen, Minh", on one line), then
 *     room for each word and then each line in the wider font;
 *  3. the long pieces that break (below);
 *  4. the lines of the table's headings (its first rows, when all their text is bold),
 *     which break in one row only;
 *  5. what is left, as a page lays the table out: the shares its columns ask for (a
 *     colgroup's), else each column as wide as its longest line where they all fit, the
 *     room left in proportion, else its longest word and the rest in proportion to what
 *     its lines need beyond that.
 *  Where the table lacks room for all the pieces of a kind, the columns with the widest
 *  give way: each keeps whole only what is no wider than the room the others leave it (its
 *  limit), and its longer pieces break; while the others' pieces and lines take room, it
 *  keeps at least an even share of the table, as far as the pieces kept whole leave room.
 *
 *  The cells are read and measured once, when it is made, in their fonts: nothing of the
 *  document is laid out, which for a list of thousands of rows would cost many times more. */
class ZOV2_EXPORT ColumnRoom
{
public:
    /** The widths of texts measured, kept for the tables measured after: a list read a
     *  part at a time sets the same names, dates and amounts in the same fonts in every
     *  part. Serves one table's measuring at a time, on any thread. */
    class Measures
    {
    public:
        Measures();
        ~Measures();
        Measures(const Measures &) = delete;
        Measures &operator=(const Measures &) = delete;

        /** The number of the font, the same for every font equal to it. */
        int font(const QFont &p_font);
        /** The width kept for the text in the font numbered p_font; nothing when none is. */
        std::optional<qreal> width(int p_font, const QString &p_text) const;
        void keep(int p_font, const QString &p_text, qreal p_width);

    private:
        struct Held;
        std::unique_ptr<Held> m_held;
    };

    /** Measures the table's cells: those of its rows p_shown gives, when it gives them
     *  (ShownRows), else those of its own; the widths of their texts taken from
     *  p_measures where it holds them, and kept there, where it is given. */
    ColumnRoom(const QTextDocument &p_document, const QTextTable &p_table, const QList<ShownRow> *p_shown = nullptr,
               Measures *p_measures = nullptr);
    ~ColumnRoom();
    ColumnRoom(const ColumnRoom &) = delete;
    ColumnRoom &operator=(const ColumnRoom &) = delete;

    /** The width the columns need side by side for their longest lines, with their cells'
     *  padding: the width a table whose own width is not set takes where it has the room. */
    qreal naturalWidth() const;
    /** The columns' widths in a table p_width wide, together p_width. */
    QList<qreal> widths(qreal p_width) const;
    /** The words of each column that break inside themselves in a table p_width wide:
     *  those wider than their column can be, beside the figures and the headings' words,
     *  with room kept for a font p_wider as wide. */
    QList<QSet<QString>> brokenWords(qreal p_width, qreal p_wider) const;

    /** How much wider than the document's a word processor's font may be: the room kept for
     *  it where the table has it. */
    static qreal widerFont();

    /** The page that the OpenDocument text is measured for and names as its page (A4, 15 mm
     *  margins); the HTML is measured for the page it prints on (PageRoom). */
    static QPageLayout printedPage();
    /** Its width between its margins, in pixels of the layout. */
    static qreal printedWidth();

    /** A table of a document as the page sets it. */
    struct TableRoom
    {
        const QTextTable *table = nullptr;
        QList<qreal> widths; // of its columns, in pixels
        QList<QSet<QString>> brokenWords; // of its columns
    };
    /** Each table of the document, tables within cells too, in the order of the document:
     *  a table of the page across p_pageWidth, a table within a cell as wide as its format
     *  asks of the room its cell leaves, or as its lines need there. Each measured from its
     *  cells' texts (those of the rows p_shown gives a table) without laying the document
     *  out, the widths of the texts kept in p_measures, room kept for a font p_wider as wide
     *  (widerFont() for a word processor, 1 for the web engine, which has the document's
     *  fonts); p_tableDone, when given, asked after each table: nothing when it answered
     *  false. */
    static std::optional<QList<TableRoom>> tablesOf(const QTextDocument &p_document, const ShownRows &p_shown,
                                                    Measures &p_measures, qreal p_pageWidth, qreal p_wider,
                                                    const std::function<bool()> &p_tableDone);

    /** Whether every table of the document has the room, beside its figures and
     *  headings, for every word of its cells whole, so that tablesOf would find no word
     *  that breaks: told from a bound of what each piece of the rows shown (ShownRows)
     *  needs (its characters' own widths, with room for the font's shaping), the few other
     *  cells measured, and a short table measured where the bounds do not tell. The widths
     *  of the texts measured are kept in p_measures. False where it cannot tell (a table
     *  within another, a script set otherwise than character by character), or where a
     *  table may lack the room. */
    static bool roomForEveryWord(const QTextDocument &p_document, const ShownRows &p_shown, Measures &p_measures,
                                 qreal p_pageWidth, qreal p_wider);

    /** The room beside a cell's text: its padding on both sides as the package writes it. */
    static qreal horizontalPadding(const QTextTable &p_table, const QTextTableCell &p_cell);
    /** Whether a line of the block may wrap at its no-break spaces: the rich-text reading
     *  joins the words of a line that the HTML keeps from wrapping with no-break spaces, and
     *  a word processor that lacks the room for them would break inside a word ("With Tax"
     *  over "es"), so a line of words wraps at them, as a heading "Amount With Taxes" in a
     *  narrow column. A figure keeps them and stays whole: a line with a digit or without a
     *  letter ("$ 13.75", "10 Apr 2024", "(514) 555-0199"). */
    static bool wrapsAtNoBreakSpaces(const QTextBlock &p_block, QStringView p_line);
    /** The same for a line of a block whose format keeps its lines whole or not
     *  (p_keptWhole), read once for all its lines. */
    static bool wrapsAtNoBreakSpaces(bool p_keptWhole, QStringView p_line);

private:
    struct Texts;
    std::unique_ptr<Texts> m_texts;

    /** The widths, room kept for a font p_wider as wide, and the widest piece each column
     *  keeps whole (infinite for no limit). */
    QList<qreal> widths(qreal p_width, qreal p_wider, QList<qreal> *p_limits) const;
    /** The words of each column wider than its limit. */
    QList<QSet<QString>> brokenWords(const QList<qreal> &p_limits) const;
};

} // namespace KELVOR
