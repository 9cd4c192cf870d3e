#pragma once
#include <QLineEdit>

/** The one-line field of codes (specific ids): bold, no blank of any kind can be typed,
 *  and its text is kept in upper case. */
class CodeEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CodeEdit(QWidget *p_parent = nullptr);

private Q_SLOTS:
    void setUppercase();
};
