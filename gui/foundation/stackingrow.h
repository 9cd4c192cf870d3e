#pragma once
#include <QObject>

class QBoxLayout;
class QWidget;

/** Stands the parts of a row side by side while the widget that holds the row has the
 *  width for all of them at their least, and one below the other otherwise (a large font,
 *  a small screen). The widget asks what holds it for no more width than its widest part,
 *  so that a window can narrow down to where the parts stand below each other. A child of
 *  the widget, it goes with it. */
class StackingRow : public QObject
{
public:
    /** p_row is p_holder's own layout. */
    StackingRow(QWidget *p_holder, QBoxLayout *p_row);

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void refit();

    QWidget *m_holder;
    QBoxLayout *m_row;
};
