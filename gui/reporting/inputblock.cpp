#include "reporting/inputblock.h"

#include <QApplication>
#include <QEvent>

namespace {

bool isUserInput(const QEvent *p_event)
{
    switch (p_event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TabletPress:
        return true;
    case QEvent::Close:
        // A window closed by the user; the program's own closing goes through.
        return p_event->spontaneous();
    default:
        return false;
    }
}

} // namespace

InputBlock::InputBlock()
{
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock()
{
    qApp->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (!isUserInput(p_event))
        return false;
    if (m_open) {
        const QWidget *widget = qobject_cast<const QWidget *>(p_watched);
        if (widget && (widget == m_open || m_open->isAncestorOf(widget)))
            return false;
        // The window's own QWindow carries its events before they reach the widgets.
        if (const QWindow *window = qobject_cast<const QWindow *>(p_watched); window && window == m_open->windowHandle())
            return false;
    }
    return true;
}
