#pragma once
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace KelvorTest {

/** Runs the handler on the next modal window that opens (a real box or dialog shown with
 *  exec()), from inside its event loop: the handler checks it and closes it. Call before
 *  the code that opens it. Gives up after ten seconds, so a box that never came leaves the
 *  handler not run (`ran()` false) instead of hanging the test. */
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> p_handler) : m_handler(std::move(p_handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_timer.stop();
                m_ran = true;
                const QPointer<QWidget> box(modal);
                m_handler(modal);
                // A check that failed inside the handler returned before closing the box;
                // close it here so that the test fails instead of waiting in exec().
                if (box && box->isVisible())
                    box->close();
            } else if (++m_ticks > 1000) {
                m_timer.stop();
            }
        });
        m_timer.start(10);
    }

    bool ran() const { return m_ran; }

private:
    std::function<void(QWidget *)> m_handler;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_ran = false;
};

} // namespace KelvorTest
