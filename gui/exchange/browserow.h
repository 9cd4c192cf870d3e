#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

/** A path field beside the "&Browse" button that chooses it: the save location row of the
 *  export dialogs. The field starts read-only; a dialog that takes a typed path makes it
 *  editable. The field is named "m_path", the button "m_browse". */
class BrowseRow : public QWidget
{
    Q_OBJECT

public:
    explicit BrowseRow(QWidget *p_parent = nullptr);

    QLineEdit *path() const { return m_path; }
    QPushButton *browse() const { return m_browse; }

private:
    QLineEdit *m_path;
    QPushButton *m_browse;
};
