#include "foundation/windowkeeper.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

WindowKeeper::WindowKeeper(QWidget *p_window) : QObject(p_window), m_window(p_window)
{
    p_window->installEventFilter(this);
}

bool WindowKeeper::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (p_watched != m_window)
        return false;
    if (p_event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(p_event)->surfaceEventType()
               == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed
        && m_window->isVisible()) {
        // The window is still on screen: it is being made anew, not closed.
        m_remaking = true;
        m_states = m_window->windowState();
        m_normal = m_window->normalGeometry();
    } else if (p_event->type() == QEvent::WinIdChange && m_remaking && m_window->internalWinId()) {
        m_remaking = false;
        // The new native window is not on screen yet: it opens as the old one stood, and
        // the window manager learns the size and place to give back on un-maximising.
        if (QWindow *native = m_window->windowHandle()) {
            if (m_normal.isValid())
                native->setGeometry(m_normal);
            native->setWindowStates(m_states);
        }
    }
    return false;
}
