#pragma once
#include <QList>
#include <QString>
#include <Qt>

class QBoxLayout;
class QFormLayout;
class QWidget;

/** Small pieces the order and delivery windows lay out the same way. */
namespace EntryWidgets {

/** The widget named (its object name), for chaining. */
template <class T> T *named(T *p_widget, const char *p_name)
{
    p_widget->setObjectName(QString::fromLatin1(p_name));
    return p_widget;
}

/** A field made of widgets side by side (or one below the other); a null entry stands for
 *  room that grows. */
QWidget *strip(const QList<QWidget *> &p_widgets, Qt::Orientation p_orientation = Qt::Horizontal);

/** The form that lays the field out, of those of its parent widget; null where none does. */
QFormLayout *formOf(const QWidget *p_field);

/** Columns of a group box side by side (the header fields beside the totals): the box gives
 *  the margins, the columns keep a gap between them. The form that gives way lets a row
 *  that lacks the width stand in two lines, its label above its field, and its column
 *  narrows first: the box then fits the width a small screen leaves beside the catalogue,
 *  at the largest font, with nothing cut. A field of that form (a total) stands beside its
 *  label only where it has its whole width there, the gap between them apart; the form's
 *  rows are all placed before the call. */
void sideBySide(QBoxLayout *p_columns, QFormLayout *p_givesWay);

/** The field's row stands across its form: its label beside it, or above it where the
 *  column is narrower than both; the label keeps its name and its & key. For a small field
 *  (a check box) of a form whose rows may stand in two lines: the toolkit leaves such a
 *  field beside its label, cut, where the column is narrower than the widest label. */
void standAcross(QFormLayout *p_form, QWidget *p_field);

/** A field the window does not show in this form: kept (the window reads it) but never
 *  seen. */
void keepUnseen(QWidget *p_widget, QWidget *p_owner);

/** Whether a dialog may close without storing the lines entered in it: true when it holds
 *  none, or when the person agrees to lose them (a question titled with the dialog's
 *  title; Yes and No, No the default and the answer to Escape). */
bool mayDiscardLines(QWidget *p_dialog, bool p_holdsEnteredLines);

} // namespace EntryWidgets
