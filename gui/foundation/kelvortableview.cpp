#include "foundation/kelvortableview.h"

#include "foundation/kelvortableheader.h"

#include <QKeyEvent>

KELVORTableView::KELVORTableView()
{
    setHorizontalHeader(new KELVORTableHeader(Qt::Horizontal, this));
}

void KELVORTableView::keyPressEvent(QKeyEvent *p_event)
{
    if (p_event->key() == Qt::Key_Delete) {
        p_event->ignore();
        return;
    }
    QTableView::keyPressEvent(p_event);
}

void KELVORTableView::currentChanged(const QModelIndex &p_current, const QModelIndex &p_previous)
{
    QTableView::currentChanged(p_current, p_previous);
    if (p_current != p_previous)
        emit currentItemChanged();
}
