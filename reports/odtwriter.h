#pragma once
#include "zov2_export.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace KELVOR {

/** Writes a report's HTML as an OpenDocument text that shows the blocks and lines of the
 *  printed report. The toolkit's rich-text document reads the HTML, a long list a part at
 *  a time (HtmlParts), each kind of a table's rows once (RepeatedRows: a list's thousands
 *  of rows are copies of a few), a long list in pieces of a few items (ListPieces); the package is written from it (OdtContent), with what a
 *  word processor needs to show it as printed:
 *  - a table's columns get widths that let a word processor set the cells with as few
 *    breaks as the table's width allows (`ColumnRoom`: figures whole first, then words,
 *    then lines), each a relative width and a length;
 *  - the document's page is the page it was laid out on (A4, 15 mm margins), where a word
 *    processor's own default would narrow every column.
 *  Each block of the HTML must stand in a block element of its own: text that follows a
 *  closed block in the same parent joins that block's paragraph in the rich-text reading,
 *  which the report files take care of. */
class ZOV2_EXPORT OdtWriter
{
public:
    /** Told, as the work goes, how many steps of how many are done, and told again about
     *  every tenth of a second while a step takes long; answers whether to go on. Called on
     *  the thread that writes. */
    using Progress = std::function<bool(int p_done, int p_steps)>;

    /** How the rich-text reading reads a part of the HTML: each kind of a table's rows
     *  once, the other rows shown as copies of it with their own texts (RepeatedRows),
     *  where the reading gives what that was made for, else whole; or whole, every row,
     *  which must make the same package. */
    enum class Reading { KindsOfRowOnce, EveryRow };

    /** The package's bytes; empty when it could not be made, or when p_progress answered
     *  that the work stop. Touches no widget: it may run on a thread of its own. */
    static QByteArray fromHtml(const QString &p_html, const Progress &p_progress = {},
                               Reading p_reading = Reading::KindsOfRowOnce);
};

} // namespace KELVOR
