#pragma once
#include <QLineEdit>

/** The filter field of a catalogue list: Escape empties a field that holds text and goes
 *  no further, so a filter is cleared without closing its window; in an empty field
 *  Escape goes on to the window. Return chooses what the filter found (returnPressed) and
 *  goes no further either: it never presses the window's OK. */
class FilterField : public QLineEdit
{
    Q_OBJECT

public:
    explicit FilterField(QWidget *p_parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *p_event) override;
};
