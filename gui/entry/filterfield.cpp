/*
 * Empties the field on a plain Escape, and accepts Return only after QLineEdit has handled it, so
 * that returnPressed is still emitted.
 */
#include "entry/filterfield.h"

#include <QKeyEvent>

FilterField::FilterField(QWidget *p_parent) : QLineEdit(p_parent) {}

void FilterField::keyPressEvent(QKeyEvent *p_event)
{
    if (p_event->key() == Qt::Key_Escape && p_event->modifiers() == Qt::NoModifier && !text().isEmpty()) {
        clear();
        p_event->accept();
        return;
    }
    QLineEdit::keyPressEvent(p_event);
    if (p_event->key() == Qt::Key_Return || p_event->key() == Qt::Key_Enter)
        p_event->accept();
}
