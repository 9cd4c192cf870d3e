#pragma once
#include <QList>
#include <QtGlobal>

#include <optional>

class QAbstractItemView;

/** Keeps a list's current object and its scroll position while the list's rows are written
 *  again, for a list whose rows stand for objects by their stored ids. Made before the rows
 *  change, it notes the stored id of the current row's object and where the list is
 *  scrolled; `restore()` once they are written makes the row of that id current again and
 *  scrolls back. When the object has no row any more (removed, or filtered out), no row is
 *  current: a row left current by its position would stand for another object. */
class CurrentObjectKeeper
{
public:
    /** p_ids: the stored ids of the rows' objects before the rows change, row by row. */
    CurrentObjectKeeper(QAbstractItemView &p_view, const QList<quint32> &p_ids);

    /** p_ids: the stored ids of the rows' objects now. */
    void restore(const QList<quint32> &p_ids);

private:
    QAbstractItemView &m_view;
    std::optional<quint32> m_current;
    int m_column = 0;
    int m_vertical = 0;
    int m_horizontal = 0;
};
