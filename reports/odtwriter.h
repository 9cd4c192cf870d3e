#pragma once
#include "zov2_export.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace KELVOR {

/** Writes a report's HTML as an OpenDocument text that shows the blocks and lines of the
 *  printed report. The toolkit's rich-text document reads the HTML and its ODF writer
 *  makes the package; on the way the writer is given what it lacks and its output is
 *  mended:
 *  - a table's columns get the shares of its width that the laid-out document gives them
 *    (a picture column stays narrow), where the writer would give every column the same,
 *    and each the room to show every word and figure of its cells whole on a line in a font
 *    somewhat wider than the document's (a word processor breaks a word wider than its
 *    column inside, "10" over "0"); each is written as a relative width and as a length,
 *    where the writer would put a percentage that word processors ignore;
 *  - the document's page is the page it was laid out on (A4, 15 mm margins), where the
 *    writer names none and a word processor's own default narrows every column;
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
    /** The package's bytes; empty when it could not be made. */
    static QByteArray fromHtml(const QString &p_html);

private:
    static void setColumnWidths(QTextDocument &p_document);
    static QByteArray mendedContent(const QByteArray &p_content, const QTextDocument &p_document);
};

} // namespace KELVOR
