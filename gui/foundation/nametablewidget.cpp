/*
 * Widens a table's size hint to what its column fit asks, never below the toolkit's own hint.
 */
#include "foundation/nametablewidget.h"

#include "foundation/columnfit.h"

#include <algorithm>

QSize NameTableWidget::sizeHint() const
{
    QSize hint = QTableWidget::sizeHint();
    if (const ColumnFit *fit = ColumnFit::of(this))
        hint.setWidth(std::max(hint.width(), fit->widthForWholeNames()));
    return hint;
}
