#include "foundation/stackingrow.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

StackingRow::StackingRow() : QBoxLayout(QBoxLayout::LeftToRight) {}

void StackingRow::setStackedSpacing(int p_spacing)
{
    m_stackedSpacing = p_spacing;
}

int StackingRow::sideBySideWidth() const
{
    int width = 0;
    int parts = 0;
    for (int index = 0; index < count(); ++index) {
        const QLayoutItem *item = itemAt(index);
        if (item->isEmpty())
            continue;
        width += item->minimumSize().width();
        ++parts;
    }
    const QMargins margins = contentsMargins();
    const int gap = direction() == QBoxLayout::LeftToRight || m_stackedSpacing < 0 ? spacing() : m_sideBySideSpacing;
    return width + margins.left() + margins.right() + std::max(0, parts - 1) * std::max(0, gap);
}

int StackingRow::widestWidth() const
{
    int widest = 0;
    for (int index = 0; index < count(); ++index) {
        const QLayoutItem *item = itemAt(index);
        if (!item->isEmpty())
            widest = std::max(widest, item->minimumSize().width());
    }
    const QMargins margins = contentsMargins();
    return widest + margins.left() + margins.right();
}

QSize StackingRow::minimumSize() const
{
    return {widestWidth(), QBoxLayout::minimumSize().height()};
}

void StackingRow::setGeometry(const QRect &p_rect)
{
    // A row laid out while it is not shown (a page not shown yet, at the size it was made
    // at) keeps its stance: standing below at a width it never shows at, it would ask the
    // window for a height no one sees.
    QWidget *holder = parentWidget();
    if (holder && !holder->isVisible()) {
        // Once shown, it takes its stance before it is painted: its size may not change
        // then, and would not lay it out again.
        if (!m_waitingForShow) {
            m_waitingForShow = true;
            holder->installEventFilter(this);
        }
        QBoxLayout::setGeometry(p_rect);
        return;
    }
    const auto direction = p_rect.width() >= sideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction != this->direction()) {
        if (m_stackedSpacing >= 0) {
            if (direction == QBoxLayout::TopToBottom)
                m_sideBySideSpacing = spacing();
            setSpacing(direction == QBoxLayout::TopToBottom ? m_stackedSpacing : m_sideBySideSpacing);
        }
        setDirection(direction);
    }
    QBoxLayout::setGeometry(p_rect);
}

bool StackingRow::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (p_event->type() == QEvent::Show && p_watched == parentWidget() && m_waitingForShow) {
        m_waitingForShow = false;
        p_watched->removeEventFilter(this);
        invalidate();
    }
    return QBoxLayout::eventFilter(p_watched, p_event);
}
