/*
 * Turns Down into Tab by posting a Tab press, handled after FilterField has processed the Down key
 * itself.
 */
#include "entry/mylineedit.h"

#include <QCoreApplication>
#include <QKeyEvent>

MyLineEdit::MyLineEdit(QWidget *p_parent) : FilterField(p_parent) {}

void MyLineEdit::keyPressEvent(QKeyEvent *p_event)
{
    if (p_event->key() == Qt::Key_Down)
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    FilterField::keyPressEvent(p_event);
}
