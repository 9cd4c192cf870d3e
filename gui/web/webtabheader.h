#pragma once
#include <QWidget>

class QHBoxLayout;
class QLabel;

/** The head of each tab of the web interface's page: its picture (at most 70 x 70) and its
 *  title in bold 16 points; a tab may add widgets to the row after them. */
class WebTabHeader : public QWidget
{
    Q_OBJECT

public:
    WebTabHeader(const QString &p_icon, const QString &p_title, QWidget *p_parent = nullptr);

    QHBoxLayout *row() const { return m_row; }
    QLabel *title() const { return m_title; }

private:
    QHBoxLayout *m_row;
    QLabel *m_title;
};
