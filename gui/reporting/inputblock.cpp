/*
 * Filters the events of the whole application from construction to destruction. An event that
 * counts as user input is swallowed unless its target belongs to the window let through, or it
 * closes the window that may be closed; timers, paints and other events pass untouched.
 */
#include "reporting/inputblock.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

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
    // A widget's window carries its events before the widget does.
    const auto isOf = [p_watched](const QWidget *p_window) {
        // The pointers clear themselves when their window is destroyed, and then match nothing.
        if (!p_window)
            return false;
        if (const auto *widget = qobject_cast<const QWidget *>(p_watched))
            return widget == p_window || p_window->isAncestorOf(widget);
        const auto *window = qobject_cast<const QWindow *>(p_watched);
        // Testing the cast first matters: for an object that is neither widget nor window, a null
        // result would equal the null handle of a window not yet created natively.
        return window && window == p_window->windowHandle();
    };
    if (isOf(m_open))
        return false;
    // True swallows the event. A key press on the closable window is still dropped; only its close
    // passes.
    return !(p_event->type() == QEvent::Close && isOf(m_closable));
}
