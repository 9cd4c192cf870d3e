/*
 * Sets a scroll area's minimum size from the form inside it. Each instance filters the events of
 * both the area and its form, and those that can change the measurements lead to `fit`, which
 * measures afresh and touches the area only where a value differs. `fitWithin` runs the same step
 * at once for a whole holder.
 */
#include "foundation/scrollfit.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBox>

#include <algorithm>

ScrollFit::ScrollFit(QScrollArea *p_area, int p_heightUpTo, bool p_barRoom)
    : QObject(p_area), m_area(p_area), m_heightUpTo(p_heightUpTo), m_barRoom(p_barRoom)
{
    // `fitWithin` finds the fits by this name.
    setObjectName(QStringLiteral("scrollFit"));
    Q_ASSERT(m_area->widget());
    // The form's layout asks again (LayoutRequest) whenever what it holds needs another
    // size; the style and font it shows with come with polishing.
    m_area->widget()->installEventFilter(this);
    m_area->installEventFilter(this);
    fit();
}

void ScrollFit::acrossPages(QToolBox *p_box)
{
    for (int page = 0; page < p_box->count(); ++page) {
        // A tool box shows each page in a scroll area of its own.
        QWidget *viewport = p_box->widget(page)->parentWidget();
        // The page's parent is the area's viewport, whose parent is the area; a page held
        // otherwise is skipped.
        if (auto *area = qobject_cast<QScrollArea *>(viewport ? viewport->parentWidget() : nullptr))
            new ScrollFit(area);
    }
}

void ScrollFit::fitWithin(QWidget *p_holder)
{
    const QList<ScrollFit *> fits = p_holder->findChildren<ScrollFit *>(QStringLiteral("scrollFit"));
    for (ScrollFit *fit : fits)
        fit->fit();
}

void ScrollFit::fit()
{
    const QWidget *form = m_area->widget();
    if (!form)
        return;
    const int frames = 2 * m_area->frameWidth();
    const QSize needed = form->minimumSizeHint().expandedTo(form->minimumSize());
    const int bar = m_area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !m_barRoom
                        ? 0
                        : m_area->verticalScrollBar()->sizeHint().width();
    // A form needing 200 with a bar of 15 and frames of 1 a side gives 217.
    const int width = needed.width() + bar + frames;
    if (m_area->minimumWidth() != width)
        m_area->setMinimumWidth(width);
    if (const QSize wanted = form->sizeHint(); wanted != m_formSize) {
        m_formSize = wanted;
        m_area->updateGeometry();
    }
    if (m_heightUpTo > 0) {
        // With a limit of 250 and frames of 2 in all, a form 100 high gives 102, and one 300 high
        // gives 250 and scrolls.
        const int height = std::min(std::max(form->sizeHint().height(), needed.height()) + frames, m_heightUpTo);
        if (m_area->minimumHeight() != height)
            m_area->setMinimumHeight(height);
    }
}

bool ScrollFit::eventFilter(QObject *p_watched, QEvent *p_event)
{
    const QEvent::Type type = p_event->type();
    if (type == QEvent::LayoutRequest || type == QEvent::Polish || type == QEvent::Show || type == QEvent::FontChange
        || type == QEvent::StyleChange)
        fit();
    // The event is passed on, so the area and form still handle it themselves.
    return QObject::eventFilter(p_watched, p_event);
}
