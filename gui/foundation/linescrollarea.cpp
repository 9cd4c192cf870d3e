#include "foundation/linescrollarea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

LineScrollArea::LineScrollArea(std::function<int()> p_lineHeight, int p_leastLines, QWidget *p_parent)
    : QScrollArea(p_parent), m_lineHeight(std::move(p_lineHeight)), m_leastLines(p_leastLines)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LineScrollArea::snap);
    // A form that comes to need another height may come to fit, or no longer.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitLines(); });
}

int LineScrollArea::formHeight() const
{
    const QWidget *form = widget();
    if (!form)
        return 0;
    const int width = viewport()->width();
    const int needed = form->hasHeightForWidth() ? form->heightForWidth(width) : -1;
    return needed >= 0 ? needed : form->minimumSizeHint().expandedTo(form->minimumSize()).height();
}

int LineScrollArea::kept() const
{
    return m_leastHeight ? m_leastHeight() : 0;
}

int LineScrollArea::leastViewport() const
{
    const int line = lineHeight();
    if (!widget() || line <= 0)
        return -1;
    // The form's least height, not the height of what it shows now: a longer text that
    // wraps scrolls, and the area holds its size from one content to the next.
    const int formLeast = widget()->minimumSizeHint().expandedTo(widget()->minimumSize()).height();
    return std::max(std::min(formLeast, m_leastLines * line), kept());
}

QSize LineScrollArea::minimumSizeHint() const
{
    QSize least = QScrollArea::minimumSizeHint();
    if (const int viewport = leastViewport(); viewport >= 0)
        least.setHeight(viewport + 2 * frameWidth());
    return least;
}

QSize LineScrollArea::sizeHint() const
{
    // The toolkit's area keeps the size its form first asked for.
    QSize hint = QScrollArea::sizeHint();
    if (widget() && widgetResizable()) {
        const QSize form = widget()->sizeHint();
        // With the room of the bar, which shows wherever the lines scroll.
        const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
        hint.setWidth(std::min(form.width() + bar + 2 * frameWidth(), 36 * fontMetrics().height()));
        hint.setHeight(std::min(form.height() + 2 * frameWidth(), 24 * fontMetrics().height()));
    }
    return hint;
}

void LineScrollArea::resizeEvent(QResizeEvent *p_event)
{
    QScrollArea::resizeEvent(p_event);
    fitLines();
}

bool LineScrollArea::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (p_watched == widget() && p_event->type() == QEvent::LayoutRequest)
        fitLines();
    return QScrollArea::eventFilter(p_watched, p_event);
}

void LineScrollArea::fitLines()
{
    if (m_fitting)
        return;
    m_fitting = true;
    const int line = lineHeight();
    const int room = height() - 2 * frameWidth();
    // Where the whole form fits, or not even a line, the viewport takes the whole room.
    int blank = 0;
    // Not where it would hide what the form keeps in sight.
    if (line > 0 && room >= line && formHeight() > room && room - room % line >= kept())
        blank = room % line;
    if (viewportMargins().bottom() != blank) {
        setViewportMargins(0, 0, 0, blank);
        // The bar's range and page follow the viewport's new height at once.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }
    if (const int least = leastViewport(); least != m_least) {
        m_least = least;
        updateGeometry();
    }
    if (line > 0 && verticalScrollBar()->singleStep() != line)
        verticalScrollBar()->setSingleStep(line);
    snap(verticalScrollBar()->value());
    m_fitting = false;
}

void LineScrollArea::snap(int p_value)
{
    const int line = lineHeight();
    QScrollBar *bar = verticalScrollBar();
    if (line <= 0 || p_value == bar->maximum() || p_value % line == 0)
        return;
    bar->setValue(std::min(bar->maximum(), (p_value + line / 2) / line * line));
}
