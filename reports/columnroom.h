#pragma once

#include <QList>

class QTextDocument;
class QTextTable;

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
 *  2. every word whole, then every line of a cell whole (a name, "Nguyen, Minh", on one
 *     line), then room for each word and then each line in the wider font;
 *  3. the long pieces that break (below);
 *  4. the lines of the table's headings (its first rows, when all their text is bold),
 *     which break in one row only;
 *  5. what is left, as the document laid the table out (p_laidOut, together the table's
 *     width).
 *  Where the table lacks room for all the pieces of a kind, the columns with the widest
 *  give way: each keeps whole only what is no wider than the room the others leave it (its
 *  limit), and its longer pieces break; while the others' pieces and lines take room, it
 *  keeps at least an even share of the table, as far as the pieces kept whole leave room. */
class ColumnRoom
{
public:
    static QList<qreal> widths(const QTextDocument &p_document, const QTextTable &p_table,
                               const QList<qreal> &p_laidOut);
};

} // namespace KELVOR
