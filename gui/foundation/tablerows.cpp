/*
 * Adds up a table's height from its parts: frame 1, heading 24 and three rows of 20 give 2 + 24 +
 * 60 = 86.
 */
#include "foundation/tablerows.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

int TableRows::heightFor(const QTableView &p_table, int p_rows, bool p_barAcross)
{
    const QHeaderView *heading = p_table.horizontalHeader();
    return 2 * p_table.frameWidth() + (heading->isHidden() ? 0 : heading->sizeHint().height())
           + p_rows * p_table.verticalHeader()->defaultSectionSize()
           + (p_barAcross ? p_table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &p_table) : 0);
}
