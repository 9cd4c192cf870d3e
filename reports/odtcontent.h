#pragma once

#include "reports/deflatedbuffer.h"
#include "reports/shownrows.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTextDocument;
class QTextTable;

namespace KELVOR {

/** The content of an OpenDocument text (its content.xml), written straight from rich-text
 *  documents, the parts of the content one after the other, as a word processor should
 *  show the printed report:
 *  - each block a paragraph, each cell of a table one cell however many paragraphs it
 *    holds, a line break only a line break;
 *  - a table's columns as wide as the caller measured them, each as a relative width and
 *    as a length;
 *  - text in the font family it was measured in, raised only as a superscript or a
 *    subscript; a table cell's background behind the whole cell;
 *  - a line of words that the HTML keeps from wrapping may wrap at its blanks, where a
 *    figure stays whole (ColumnRoom::wrapsAtNoBreakSpaces);
 *  - a picture as a frame of its size, the picture itself among pictures();
 *  - a table whose kinds of row the document holds once, with the rows it shows
 *    (ShownRows).
 *  Its styles are the documents' formats, named after their part and their index in its
 *  document. The parts' bodies are deflated as they are made and held so until the content
 *  is written, after all the parts' styles: they join it as they are, deflated once. */
class OdtContent
{
public:
    /** Each table of a document, tables within cells too, in the order of the document,
     *  with the width of each of its columns in points. */
    using TableColumns = QList<std::pair<const QTextTable *, QList<qreal>>>;

    /** A part of the content: its styles, its body (deflated, to be joined to the others')
     *  and its pictures. */
    struct Part
    {
        QByteArray styles;
        DeflatedBuffer::Piece body;
        QList<std::pair<QString, QByteArray>> pictures; // their paths in the package, their bytes (PNG)
    };
    /** The part of the content, counted from 0, that a document's text makes, its tables
     *  showing the rows p_shown gives them, named apart from the other parts; nothing when
     *  p_tableDone, asked after each table and every thousand paragraphs, answered false. Touches nothing but the
     *  document: parts may be made on threads of their own. */
    static std::optional<Part> part(const QTextDocument &p_document, const TableColumns &p_columns,
                                    const ShownRows &p_shown, int p_part, const std::function<bool()> &p_tableDone);

    OdtContent();
    ~OdtContent();
    OdtContent(const OdtContent &) = delete;
    OdtContent &operator=(const OdtContent &) = delete;

    /** Adds a part after the parts added before; false when it could not be held. */
    bool add(const Part &p_part);
    /** Writes the content of the parts added into the device, the parts' bodies joined to
     *  it as they were deflated; false when the device took not all of it. Once only: the
     *  bodies go as they are written. */
    bool write(DeflatedBuffer &p_device);
    /** The pictures of the parts added. */
    QList<std::pair<QString, QByteArray>> pictures() const;

private:
    struct Held;
    std::unique_ptr<Held> m_held;
};

} // namespace KELVOR
