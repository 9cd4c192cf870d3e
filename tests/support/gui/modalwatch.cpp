/*
 * An application-wide event filter catches the first Show event of a modal window, queues run()
 * for it and lets every event pass. run() then removes the filter, so one object serves one
 * window.
 */
#include "support/gui/modalwatch.h"

#include <QApplication>
#include <QEvent>

namespace KelvorTest {

ModalWatch::ModalWatch(std::function<void(QWidget *)> p_handler) : m_handler(std::move(p_handler))
{
    qApp->installEventFilter(this);
}

bool ModalWatch::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (!m_seen && p_event->type() == QEvent::Show && p_watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(p_watched);
        if (window->isWindow() && window->isModal()) {
            m_seen = true;
            // Shown from exec(): the handler runs once the window's own loop is turning.
            QMetaObject::invokeMethod(this, [this, shown = QPointer<QWidget>(window)] { run(shown); },
                                      Qt::QueuedConnection);
        }
    }
    return false;
}

void ModalWatch::run(const QPointer<QWidget> &p_window)
{
    qApp->removeEventFilter(this);
    // The window may be destroyed before the queued call arrives; then the handler is skipped and
    // ran() stays false.
    if (!p_window)
        return;
    m_ran = true;
    m_handler(p_window);
    if (p_window && p_window->isVisible())
        p_window->close();
}

} // namespace KelvorTest
