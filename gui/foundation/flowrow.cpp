#include "foundation/flowrow.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

FlowRow::~FlowRow()
{
    qDeleteAll(m_items);
}

void FlowRow::addItem(QLayoutItem *p_item)
{
    m_items.append(p_item);
}

int FlowRow::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowRow::itemAt(int p_index) const
{
    return m_items.value(p_index);
}

QLayoutItem *FlowRow::takeAt(int p_index)
{
    return p_index >= 0 && p_index < m_items.size() ? m_items.takeAt(p_index) : nullptr;
}

Qt::Orientations FlowRow::expandingDirections() const
{
    return {};
}

int FlowRow::gap() const
{
    if (const int own = spacing(); own >= 0)
        return own;
    const QWidget *host = parentWidget();
    return host ? host->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, host) : 6;
}

QList<QList<QLayoutItem *>> FlowRow::lines(int p_width) const
{
    QList<QList<QLayoutItem *>> lines;
    int used = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = item->sizeHint().width();
        if (lines.isEmpty() || (used > 0 && used + gap() + width > p_width)) {
            lines.append(QList<QLayoutItem *>());
            used = 0;
        }
        used += (used > 0 ? gap() : 0) + width;
        lines.last().append(item);
    }
    return lines;
}

int FlowRow::height(const QList<QList<QLayoutItem *>> &p_lines) const
{
    int height = 0;
    for (const QList<QLayoutItem *> &line : p_lines) {
        int tallest = 0;
        for (const QLayoutItem *item : line)
            tallest = std::max(tallest, item->sizeHint().height());
        height += (height > 0 ? gap() : 0) + tallest;
    }
    return height;
}

QSize FlowRow::sizeHint() const
{
    const auto one = lines(QWIDGETSIZE_MAX);
    int width = 0;
    for (const QLayoutItem *item : one.value(0))
        width += (width > 0 ? gap() : 0) + item->sizeHint().width();
    const QMargins margins = contentsMargins();
    // Never less high than its least: a holder gives an item the height it would like first.
    return QSize(width, height(one)).grownBy(margins).expandedTo(minimumSize());
}

QSize FlowRow::minimumSize() const
{
    int widest = 0;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            widest = std::max(widest, item->sizeHint().width());
    }
    // As high as the lines it stands in: a window that narrows it gives it their room.
    int tallest = 0;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            tallest = std::max(tallest, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return QSize(widest, m_lines * tallest + (m_lines - 1) * gap()).grownBy(margins);
}

void FlowRow::setGeometry(const QRect &p_rect)
{
    QLayout::setGeometry(p_rect);
    const QRect room = p_rect.marginsRemoved(contentsMargins());
    const auto placed = lines(room.width());
    int top = room.top();
    for (const QList<QLayoutItem *> &line : placed) {
        int width = 0;
        int tallest = 0;
        for (const QLayoutItem *item : line) {
            width += (width > 0 ? gap() : 0) + item->sizeHint().width();
            tallest = std::max(tallest, item->sizeHint().height());
        }
        // Each line stands on the right, as a row of buttons does.
        int left = room.right() + 1 - width;
        for (QLayoutItem *item : line) {
            const QSize size = item->sizeHint();
            item->setGeometry(QRect(QPoint(left, top), QSize(size.width(), tallest)));
            left += size.width() + gap();
        }
        top += tallest + gap();
    }
    // Standing in more or fewer lines, the row asks its holders for another height: the
    // layout at the top of its window lays everything out again, once the layout in
    // progress is done (asked during it, the toolkit lays nothing out again).
    if (const int count = std::max(1, int(placed.size())); count != m_lines) {
        m_lines = count;
        QMetaObject::invokeMethod(
            this,
            [this] {
                QLayout *top = this;
                while (auto *holder = qobject_cast<QLayout *>(top->parent()))
                    top = holder;
                top->invalidate();
                top->activate();
            },
            Qt::QueuedConnection);
    }
}
