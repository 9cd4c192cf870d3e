#pragma once
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace KelvorTest {

/** What a choice or spin box shows: what a turn of the wheel over it would change; empty
 *  for any other widget. */
inline QString wheelValue(const QWidget &p_box)
{
    if (const auto *choice = qobject_cast<const QComboBox *>(&p_box))
        return choice->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(&p_box))
        return spin->text();
    return QString();
}

/** Turns the mouse wheel over the middle of the widget, a notch (120) at a time, down for
 *  positive notches, as the window system hands a person's turn to the program: to the
 *  widget under the pointer, with the focus given as the toolkit gives it, and passed on
 *  to its parents as far as none takes it. False when the widget stands in no window on
 *  screen. */
inline bool turnWheel(QWidget &p_over, int p_notches)
{
    QWindow *window = p_over.window()->windowHandle();
    if (!window || !p_over.isVisible())
        return false;
    const QPoint local = p_over.mapTo(p_over.window(), p_over.rect().center());
    const QPoint global = p_over.mapToGlobal(p_over.rect().center());
    QWindowSystemInterface::handleWheelEvent(window, QPointF(local), QPointF(global), QPoint(), QPoint(0, -120 * p_notches));
    QCoreApplication::processEvents();
    return true;
}

} // namespace KelvorTest
