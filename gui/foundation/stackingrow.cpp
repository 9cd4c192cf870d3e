#include "foundation/stackingrow.h"

#include <algorithm>

StackingRow::StackingRow() : QBoxLayout(QBoxLayout::LeftToRight) {}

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
    return width + margins.left() + margins.right() + std::max(0, parts - 1) * std::max(0, spacing());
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
    const QWidget *holder = parentWidget();
    if (holder && !holder->isVisible()) {
        QBoxLayout::setGeometry(p_rect);
        return;
    }
    const auto direction = p_rect.width() >= sideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction != this->direction())
        setDirection(direction);
    QBoxLayout::setGeometry(p_rect);
}
