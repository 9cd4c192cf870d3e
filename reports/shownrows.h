#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <type_traits>

class QTextTable;
class QTextTableCell;

namespace KELVOR {

/** A row of a table as the report shows it, where the document read holds each kind of
 *  row once (RepeatedRows): the document's row it is a copy of, and for each of the row's
 *  cells in their order, the text that stands in the cell in place of the document's, or a
 *  null text where the document's own stands. A cell given a text holds one paragraph of
 *  one run of text in the document, whose formats the text takes. */
struct ShownRow
{
    int model = 0;
    QList<QString> texts;
};

/** The rows shown, in their order, of each table whose kinds of row the document holds
 *  once; a table not named here shows the document's own rows. */
using ShownRows = QHash<const QTextTable *, QList<ShownRow>>;

/** The cells of the table that start in the row, in the order of its columns: a cell across
 *  columns or rows stands once, where it starts. */
QList<QTextTableCell> cellsStartingIn(const QTextTable &p_table, int p_row);

/** The cells of a table's rows as a reader of the document needs them, read once for each
 *  kind of row of the rows shown (every row of a kind is a copy of it with texts of its
 *  own); a table's own rows are each read as they come. p_read(row, kind) reads the cells
 *  of the document's row, kind where it is a kind of the rows shown. */
template <typename Read> class RowCells
{
public:
    using Cells = std::invoke_result_t<Read &, int, bool>;

    explicit RowCells(Read p_read) : m_read(std::move(p_read)) {}

    /** The cells of the document's row: of a kind of the rows shown (p_kind), or of the
     *  table's own rows. */
    const Cells &of(int p_row, bool p_kind)
    {
        if (!p_kind) {
            m_own = m_read(p_row, false);
            return m_own;
        }
        auto kind = m_kinds.constFind(p_row);
        if (kind == m_kinds.cend())
            kind = m_kinds.insert(p_row, m_read(p_row, true));
        return *kind;
    }

private:
    Read m_read;
    QHash<int, Cells> m_kinds;
    Cells m_own;
};

} // namespace KELVOR
