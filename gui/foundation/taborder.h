#pragma once
#include <QList>

class QLayout;
class QWidget;

/** Where Tab takes the cursor, where the order in which widgets were made is not the order
 *  in which a form reads. */
namespace TabOrder {

/** Puts the widgets, in the order given, at the end of the scope's part of its window's
 *  Tab order: after every other widget inside the scope (for a window, after everything
 *  in it). Widgets outside the scope are left where they are. */
void moveToEnd(QWidget *p_scope, const QList<QWidget *> &p_widgets);

/** Puts the widget, just inserted into the layout among widgets made before it, where the
 *  layout places it in Tab order: after the last widget taking focus among the items
 *  before it, or else before the first one among the items after it. */
void followLayout(QLayout *p_layout, QWidget *p_inserted);

} // namespace TabOrder
