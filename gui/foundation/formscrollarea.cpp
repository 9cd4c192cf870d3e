#include "foundation/formscrollarea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

FormScrollArea::FormScrollArea(QWidget *p_parent) : QScrollArea(p_parent)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FormScrollArea::snap);
    // A form that comes to need another height may come to fit, or no longer.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitRows(); });
}

QSize FormScrollArea::sizeHint() const
{
    QSize hint = QScrollArea::sizeHint();
    if (const QWidget *form = widget(); form && widgetResizable()) {
        const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
        hint.setWidth(std::max(hint.width(), form->sizeHint().width() + 2 * frameWidth() + bar));
    }
    return hint;
}

namespace {

/** The spans, from the form's top, of the lines within the widget: the widgets that hold
 *  no others in sight (a label, a field, a button), a list or an area that scrolls by
 *  itself as one. */
void addLines(const QWidget &p_widget, const QWidget &p_form, QList<std::pair<int, int>> &p_spans)
{
    for (const QObject *child : p_widget.children()) {
        const auto *line = qobject_cast<const QWidget *>(child);
        if (!line || line->isHidden() || line->isWindow() || line->height() <= 0)
            continue;
        const bool holds = !qobject_cast<const QAbstractScrollArea *>(line)
                           && std::any_of(line->children().cbegin(), line->children().cend(), [](const QObject *p_child) {
                                  const auto *inner = qobject_cast<const QWidget *>(p_child);
                                  return inner && !inner->isHidden() && !inner->isWindow();
                              });
        if (holds) {
            addLines(*line, p_form, p_spans);
        } else {
            const int top = line->mapTo(&p_form, QPoint(0, 0)).y();
            p_spans.append({top, top + line->height()});
        }
    }
}

} // namespace

QList<std::pair<int, int>> FormScrollArea::rows() const
{
    QList<std::pair<int, int>> spans;
    const QWidget *form = widget();
    if (!form)
        return spans;
    addLines(*form, *form, spans);
    std::sort(spans.begin(), spans.end());
    // What overlaps stands side by side: one row.
    QList<std::pair<int, int>> merged;
    for (const auto &span : std::as_const(spans)) {
        if (!merged.isEmpty() && span.first < merged.last().second)
            merged.last().second = std::max(merged.last().second, span.second);
        else
            merged.append(span);
    }
    return merged;
}

void FormScrollArea::resizeEvent(QResizeEvent *p_event)
{
    QScrollArea::resizeEvent(p_event);
    fitRows();
}

bool FormScrollArea::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // The form is laid out anew (a row shown, a font): its rows stand elsewhere.
    if (p_watched == widget() && (p_event->type() == QEvent::LayoutRequest || p_event->type() == QEvent::Resize))
        fitRows();
    return QScrollArea::eventFilter(p_watched, p_event);
}

void FormScrollArea::fitRows()
{
    if (m_fitting || !widget())
        return;
    m_fitting = true;
    const QList<std::pair<int, int>> spans = rows();
    QScrollBar *bar = verticalScrollBar();
    const int room = height() - 2 * frameWidth() - (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0);
    // Where the whole form fits, the viewport takes the whole room.
    int blank = 0;
    int top = bar->value();
    if (widget()->height() > room && !spans.isEmpty()) {
        // The form stops at the top of a row: the nearest, and at the latest the first from
        // which the rows to the end fit.
        const int end = spans.last().second;
        int latest = spans.last().first;
        for (const auto &span : spans) {
            if (end - span.first <= room) {
                latest = span.first;
                break;
            }
        }
        // Scrolled down, the next row's; up, the row's it is in; else the nearest.
        int stop = spans.first().first;
        for (const auto &span : spans) {
            const int start = span.first;
            if (start > latest)
                break;
            const bool nearer = top > m_top   ? stop < top || (start >= top && start < stop)
                                : top < m_top ? start <= top
                                              : std::abs(start - top) < std::abs(stop - top);
            if (nearer)
                stop = start;
        }
        top = stop;
        // Below the rows that fit whole from there (none where a row is higher than the
        // room), the room stays blank.
        int shown = -1;
        for (const auto &[start, stop] : spans) {
            if (start >= top && stop <= top + room)
                shown = stop;
        }
        if (shown > top)
            blank = top + room - shown;
    }
    if (viewportMargins().bottom() != blank) {
        setViewportMargins(0, 0, 0, blank);
        // The bar's range and page follow the viewport's new height at once.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }
    if (bar->value() != top)
        bar->setValue(top);
    m_top = top;
    // A step is a row, as the first stands.
    if (!spans.isEmpty())
        bar->setSingleStep(std::max(1, spans.first().second - spans.first().first));
    m_fitting = false;
}

void FormScrollArea::snap(int)
{
    fitRows();
}
