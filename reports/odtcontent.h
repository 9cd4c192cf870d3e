#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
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
 *  - a picture as a frame of its size, the picture itself among pictures().
 *  Its styles are the documents' formats, named after their part and their index in its
 *  document. What is added is held deflated until the content is written: a part's
 *  document need not outlive its adding. */
class OdtContent
{
public:
    /** Each table of a document, tables within cells too, in the order of the document,
     *  with the width of each of its columns in points. */
    using TableColumns = QList<std::pair<const QTextTable *, QList<qreal>>>;

    OdtContent();
    ~OdtContent();
    OdtContent(const OdtContent &) = delete;
    OdtContent &operator=(const OdtContent &) = delete;

    /** Adds a document's text after the parts added before, calling p_tableDone after each
     *  table; false when p_tableDone answered false or it could not be held. */
    bool add(const QTextDocument &p_document, const TableColumns &p_columns, const std::function<bool()> &p_tableDone);
    /** Writes the content of the parts added into the device; false when the device took
     *  not all of it. */
    bool write(QIODevice &p_device);

    /** The pictures the content shows, as their paths in the package and their bytes
     *  (PNG). */
    QList<std::pair<QString, QByteArray>> pictures() const;

private:
    class Writer;
    std::unique_ptr<Writer> m_writer;
};

} // namespace KELVOR
