#include "foundation/taborder.h"

#include <QLayout>
#include <QWidget>

namespace TabOrder {

namespace {

bool takesFocus(const QWidget *p_widget) { return p_widget->focusPolicy() != Qt::NoFocus; }

/** The widgets of the item that take focus, in Tab order. */
QList<QWidget *> focusablesOf(QLayoutItem *p_item)
{
    QList<QWidget *> found;
    if (QLayout *layout = p_item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            found << focusablesOf(layout->itemAt(i));
        return found;
    }
    QWidget *widget = p_item->widget();
    if (!widget)
        return found;
    if (takesFocus(widget))
        found << widget;
    for (QWidget *next = widget->nextInFocusChain(); next != widget && widget->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if (takesFocus(next))
            found << next;
    }
    return found;
}

} // namespace

void moveToEnd(QWidget *p_scope, const QList<QWidget *> &p_widgets)
{
    // The window's Tab order is one ring, from the window round to it; widgets placed in
    // the scope after it was made may sit anywhere after the scope on it. The toolkit
    // orders only widgets that take focus.
    QWidget *last = nullptr;
    QWidget *window = p_scope->window();
    for (QWidget *next = p_scope->nextInFocusChain(); next != window && next != p_scope; next = next->nextInFocusChain()) {
        if ((p_scope->isWindow() || p_scope->isAncestorOf(next)) && !p_widgets.contains(next)
            && next->focusPolicy() != Qt::NoFocus)
            last = next;
    }
    if (!last)
        return;
    // Each goes right after the last other widget, the last one first: the toolkit does
    // not move a widget that opens the ring to behind one that closes it.
    for (auto widget = p_widgets.crbegin(); widget != p_widgets.crend(); ++widget) {
        if (*widget && *widget != last && p_scope->isAncestorOf(*widget))
            QWidget::setTabOrder(last, *widget);
    }
}

void followLayout(QLayout *p_layout, QWidget *p_inserted)
{
    const int index = p_layout->indexOf(p_inserted);
    if (index < 0 || !takesFocus(p_inserted))
        return;
    for (int i = index - 1; i >= 0; --i) {
        const QList<QWidget *> before = focusablesOf(p_layout->itemAt(i));
        if (!before.isEmpty()) {
            QWidget::setTabOrder(before.last(), p_inserted);
            return;
        }
    }
    for (int i = index + 1; i < p_layout->count(); ++i) {
        const QList<QWidget *> after = focusablesOf(p_layout->itemAt(i));
        if (after.isEmpty())
            continue;
        QWidget *previous = after.first()->previousInFocusChain();
        while (previous != after.first() && (!takesFocus(previous) || previous == p_inserted))
            previous = previous->previousInFocusChain();
        if (previous != after.first())
            QWidget::setTabOrder(previous, p_inserted);
        return;
    }
}

} // namespace TabOrder
