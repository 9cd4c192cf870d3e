#pragma once
#include <QLineEdit>

/** The product filter of the order dialog: Escape empties it before the dialog handles the
 *  key, and Down moves the focus on as Tab would. */
class MyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MyLineEdit(QWidget *p_parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *p_event) override;
};
