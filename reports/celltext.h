#pragma once
#include "zov2_export.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

namespace KELVOR {

/** The one rule for the text of a table's cell, in every writer (the report view, print, the
 *  program's PDF, OpenDocument text):
 *  - a figure stays whole: a line without a letter, and a word with a digit or without a
 *    letter (an id, an amount, a date, a phone number, a code, a percentage);
 *  - a line breaks at its blanks and after the hyphens of its words ("Fitzgerald-" over
 *    "Smith"), the words themselves whole wherever their table has the room;
 *  - only a word that its column cannot hold, its table lacking the room for it whole
 *    beside the figures and the headings (ColumnRoom), breaks inside itself. In HTML such a
 *    word alone is marked, by a span of class "brk" (breaksAnywhere), and no other. */
class ZOV2_EXPORT CellText
{
public:
    /** A piece of a line that the line holds whole, as offsets in the line. */
    struct Piece
    {
        qsizetype start = 0;
        qsizetype end = 0;
        bool figure = false;
    };

    /** The pieces of a line of a cell, in order: the whole line when it holds no letter,
     *  else its words, cut at blanks (no-break spaces too where p_noBreakSpacesBreak) and
     *  after a hyphen within a word that is no figure. */
    static QList<Piece> pieces(QStringView p_line, bool p_noBreakSpacesBreak);

    /** The style rules that every document gets after its theme: a figure, a cell of class
     *  "num" or "fig" or text of class "fig", keeps its blanks and never breaks; a word marked
     *  as breaking anywhere may break inside itself; nothing else may. */
    static QString styleRules();

    /** The words that break in each column of each table (ColumnRoom), the tables in the
     *  order their start tags stand in the HTML. */
    using BrokenWords = QList<QList<QSet<QString>>>;
    /** The HTML with each word of a table's cell that breaks in its column (p_broken) in a
     *  span of class "brk"; the HTML as it is where no word breaks. Only the cells' text is
     *  touched; tags, comments, scripts and style sheets pass as they are. */
    static QString marked(const QString &p_html, const BrokenWords &p_broken);

    /** The HTML of a report with the words marked that break in print: its tables measured
     *  as the OpenDocument writer measures them, across the width p_bodyWidth (in pixels)
     *  that the page's body has where it is printed (PageRoom). */
    static QString withBrokenWordsMarked(const QString &p_html, qreal p_bodyWidth);
};

} // namespace KELVOR
