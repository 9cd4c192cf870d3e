#include "foundation/kelvortableview.h"

#include "foundation/kelvortableheader.h"

KELVORTableView::KELVORTableView()
{
    setHorizontalHeader(new KELVORTableHeader(Qt::Horizontal, this));
}

void KELVORTableView::currentChanged(const QModelIndex &p_current, const QModelIndex &p_previous)
{
    QTableView::currentChanged(p_current, p_previous);
    if (p_current != p_previous)
        emit currentItemChanged();
}
