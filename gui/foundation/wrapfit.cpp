#include "foundation/wrapfit.h"

#include <QEvent>
#include <QLabel>

WrapFit::WrapFit(QLabel *p_label) : QObject(p_label), m_label(p_label)
{
    m_label->setWordWrap(true);
    m_label->installEventFilter(this);
}

bool WrapFit::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // A new text repaints the label without resizing it: the fit follows the paint too.
    const QEvent::Type type = p_event->type();
    if (p_watched == m_label && (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint))
        fit();
    return QObject::eventFilter(p_watched, p_event);
}

void WrapFit::fit()
{
    const int needed = m_label->heightForWidth(m_label->width());
    if (needed > 0 && needed != m_label->minimumHeight())
        m_label->setMinimumHeight(needed);
}
