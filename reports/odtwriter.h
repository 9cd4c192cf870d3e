#pragma once
#include "zov2_export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QTextDocument;
class QTextTable;

namespace KELVOR {

/** Writes a report's HTML as an OpenDocument text that shows the blocks and lines of the
 *  printed report. The toolkit's rich-text document reads the HTML and its ODF writer
 *  makes the package; on the way the writer is given what it lacks and its output is
 *  mended:
 *  - a table's columns get widths that let a word processor set the cells with as few
 *    breaks as the table's width allows (`ColumnRoom`: figures whole first, then words,
 *    then lines), where the writer would give every column the same; each is written as a
 *    relative width and as a length, where the writer would put a percentage that word
 *    processors ignore;
 *  - the document's page is the page it was laid out on (A4, 15 mm margins), where the
 *    writer names none and a word processor's own default narrows every column;
 *  - text names the font family it was laid out and measured in, where the writer names
 *    another ("Sans");
 *  - a table cell's background fills the cell, where the writer puts it behind its words
 *    only;
 *  - a line of words that the HTML keeps from wrapping may wrap at its blanks, as a
 *    heading "Amount With Taxes" in a narrow column (the rich-text reading joins its words
 *    with no-break spaces, which a word processor then breaks inside a word); a figure, a
 *    line with a digit or without a letter ("$ 13.75", "10 Apr 2024"), stays whole;
 *  - text is raised only as a superscript or a subscript (the writer raises the text of a
 *    cell aligned to its top by a line, at 58 % of its size);
 *  - a table cell of several paragraphs stays one cell (the writer opens a cell for each
 *    paragraph, which pushes the paragraphs after the first into the next columns);
 *  - a line break is only a line break (the writer puts a tab before each).
 *  Each block of the HTML must stand in a block element of its own: text that follows a
 *  closed block in the same parent joins that block's paragraph in the rich-text reading,
 *  which the report files take care of. */
class ZOV2_EXPORT OdtWriter
{
public:
    /** Told, between the steps of the work, how many of how many are done; answers whether
     *  to go on. */
    using Progress = std::function<bool(int p_done, int p_steps)>;

    /** The package's bytes; empty when it could not be made, or when p_progress answered
     *  that the work stop. Touches no widget: it may run on a thread of its own. */
    static QByteArray fromHtml(const QString &p_html, const Progress &p_progress = {});

private:
    /** Gives each table of the document its columns' widths, measured from its cells' texts
     *  without laying the document out, calling p_tableDone after each table; returns the
     *  width in points that a word processor gives each table, in the order of the
     *  document; nothing when p_tableDone answered false. */
    static std::optional<QList<qreal>> setColumnWidths(QTextDocument &p_document, const std::function<bool()> &p_tableDone);
    /** The room in pixels for a table where it stands: the page's, or the room its cell of
     *  the table around it leaves beside its padding, from that table's columns
     *  (p_columnsOf). */
    static qreal roomAround(const QTextTable &p_table, const QHash<const QTextTable *, QList<qreal>> &p_columnsOf,
                            qreal p_page);
    /** The package's content mended; p_tableWidths as setColumnWidths gives them. */
    static QByteArray mendedContent(const QByteArray &p_content, const QTextDocument &p_document,
                                    const QList<qreal> &p_tableWidths);
};

} // namespace KELVOR
