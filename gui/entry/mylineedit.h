#pragma once
#include "entry/filterfield.h"

/** The product filter of the order dialog: a filter field (Escape empties it first) in
 *  which Down moves the focus on as Tab would, to the list. */
class MyLineEdit : public FilterField
{
    Q_OBJECT

public:
    explicit MyLineEdit(QWidget *p_parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *p_event) override;
};
