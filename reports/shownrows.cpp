/*
 * For each column, cellAt gives the cell covering that position, and comparing its own start with
 * the position drops a spanning cell's repeats.
 */
#include "reports/shownrows.h"

#include <QTextTable>

namespace KELVOR {

QList<QTextTableCell> cellsStartingIn(const QTextTable &p_table, int p_row)
{
    QList<QTextTableCell> cells;
    for (int column = 0; column < p_table.columns(); ++column) {
        const QTextTableCell cell = p_table.cellAt(p_row, column);
        if (cell.row() == p_row && cell.column() == column)
            cells << cell;
    }
    return cells;
}

} // namespace KELVOR
