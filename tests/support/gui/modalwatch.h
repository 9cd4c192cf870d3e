#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace KelvorTest {

/** Runs the handler on the next modal window that opens in its own event loop (a real box
 *  of the toolkit, or a dialog run with exec() outside the program's prompt), from inside
 *  that loop: the handler checks it and closes it. Create it before the code that opens the
 *  window; `ran()` tells whether one came. A window the handler leaves open is closed, so a
 *  check that failed inside the handler fails the test instead of hanging it. */
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> p_handler);

    bool ran() const { return m_ran; }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void run(const QPointer<QWidget> &p_window);

    std::function<void(QWidget *)> m_handler;
    bool m_seen = false;
    bool m_ran = false;
};

} // namespace KelvorTest
