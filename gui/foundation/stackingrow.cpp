#include "foundation/stackingrow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QWidget>

#include <algorithm>

StackingRow::StackingRow(QWidget *p_holder, QBoxLayout *p_row) : QObject(p_holder), m_holder(p_holder), m_row(p_row)
{
    m_holder->installEventFilter(this);
    refit();
}

bool StackingRow::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (p_watched == m_holder
        && (p_event->type() == QEvent::Resize || p_event->type() == QEvent::LayoutRequest
            || p_event->type() == QEvent::Show))
        refit();
    return QObject::eventFilter(p_watched, p_event);
}

void StackingRow::refit()
{
    int sideBySide = 0;
    int widest = 0;
    int parts = 0;
    for (int index = 0; index < m_row->count(); ++index) {
        const QLayoutItem *item = m_row->itemAt(index);
        if (item->isEmpty())
            continue;
        const int least = item->minimumSize().width();
        sideBySide += least;
        widest = std::max(widest, least);
        ++parts;
    }
    const QMargins margins = m_row->contentsMargins();
    const int around = margins.left() + margins.right();
    sideBySide += around + std::max(0, parts - 1) * std::max(0, m_row->spacing());
    if (m_holder->minimumWidth() != widest + around)
        m_holder->setMinimumWidth(widest + around);
    const auto direction = m_holder->width() >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_row->direction() != direction)
        m_row->setDirection(direction);
}
