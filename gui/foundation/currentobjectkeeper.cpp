/*
 * Carries a view's current row across a rewrite of its rows by stored id instead of position. The
 * constructor must run while the view still matches the old ids, and `restore()` once the model
 * holds the new rows, because it looks the saved id up in the new list.
 */
#include "foundation/currentobjectkeeper.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

CurrentObjectKeeper::CurrentObjectKeeper(QAbstractItemView &p_view, const QList<quint32> &p_ids)
    : m_view(p_view), m_vertical(p_view.verticalScrollBar()->value()),
      m_horizontal(p_view.horizontalScrollBar()->value())
{
    const QModelIndex current = p_view.currentIndex();
    // With no current row, or one beyond the ids, `m_current` stays empty and `restore()` clears
    // the selection.
    if (current.isValid() && current.row() < p_ids.size()) {
        m_current = p_ids.at(current.row());
        m_column = current.column();
    }
}

void CurrentObjectKeeper::restore(const QList<quint32> &p_ids)
{
    QAbstractItemModel *model = m_view.model();
    const int row = m_current ? int(p_ids.indexOf(*m_current)) : -1;
    if (row >= 0 && model) {
        // The column is clamped to the model: 4 becomes 2 when three columns remain.
        if (m_view.currentIndex().row() != row)
            m_view.setCurrentIndex(model->index(row, std::min(m_column, std::max(0, model->columnCount() - 1))));
    } else if (m_view.selectionModel() && m_view.currentIndex().isValid()) {
        m_view.selectionModel()->clear();
    }
    // Making a row current scrolls to it: the list stays where the person left it. The
    // scroll bars take their new ranges from the rows first.
    if (m_view.verticalScrollBar()->value() == m_vertical && m_view.horizontalScrollBar()->value() == m_horizontal)
        return;
    m_view.doItemsLayout();
    m_view.verticalScrollBar()->setValue(m_vertical);
    m_view.horizontalScrollBar()->setValue(m_horizontal);
}
