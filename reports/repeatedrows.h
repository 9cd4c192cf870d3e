#pragma once
#include "zov2_export.h"

#include "reports/shownrows.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

class QTextDocument;

namespace KELVOR {

/** A report's HTML made short for the rich-text reading: a long list is a table of
 *  thousands of rows of a few kinds (a row, an odd row), and the reading of each row costs
 *  the same as the first of its kind. Each table keeps the first row of each kind and its
 *  last; the others are shown as copies of the first with texts of their own (ShownRows).
 *
 *  Two rows are of a kind when their tags are the same, attribute for attribute, and so is
 *  the content of their cells, but for cells of plain text: text without tags, whose
 *  entities are the markup's own (&amp; &lt; &gt; &quot; &nbsp; and numbered characters
 *  that print), with something to show besides blanks. Such a cell of
 *  the row kept holds a probe in the HTML read: how the reading sets the probe (its blanks
 *  collapsed, dropped at the start, kept at the end, as blanks or as no-break spaces) is
 *  how the texts of that cell in the rows of its kind are set.
 *
 *  A table keeps every row when it holds anything else than rows of cells and the
 *  columns' widths (a heading or body group, a caption, a comment, text between cells, a
 *  cell across rows). The HTML is read whole (shownIn answers nothing) when the document
 *  read does not hold the tables, rows, cells and probes that the short HTML was made to
 *  give, and kept whole when a style sheet of it may tell a row from the rows around it
 *  (a sibling selector, a pseudo-class of a child's place) or comes from elsewhere. Only the tags and the cells' texts are
 *  looked at; comments, scripts and style sheets are passed over. */
class ZOV2_EXPORT RepeatedRows
{
public:
    explicit RepeatedRows(const QString &p_html);
    ~RepeatedRows();
    RepeatedRows(const RepeatedRows &) = delete;
    RepeatedRows &operator=(const RepeatedRows &) = delete;

    /** The HTML to read: the one given when no table repeats a kind of row. */
    const QString &html() const { return m_short.isNull() ? m_html : m_short; }
    /** Whether html() leaves rows out. */
    bool leavesRowsOut() const { return !m_short.isNull(); }
    /** The rows shown of the tables of the document read from html() that hold a kind of
     *  row once; nothing when the document does not hold what html() was made to give:
     *  then the HTML given must be read whole. */
    std::optional<ShownRows> shownIn(const QTextDocument &p_document) const;

private:
    struct Cell;
    struct Row;
    struct Table;
    class Scanner;

    const QString &m_html;
    QString m_short; // null when nothing is left out
    std::vector<Table> m_tables; // each table that stands in no other, in the order of the HTML
};

} // namespace KELVOR
