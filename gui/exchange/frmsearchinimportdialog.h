#pragma once
#include "foundation/kelvordialog.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

/** Finds cells of the import grid by their whole text (case-sensitive, untrimmed) and
 *  replaces their text, one cell at a time in either direction, wrapping once round the
 *  grid, or all at once. A matching current cell is stepped over, so repeated presses walk
 *  through every match. Not modal: the grid stays editable while it is open. */
class frmSearchInImportDialog : public KELVORDialog
{
    Q_OBJECT

public:
    frmSearchInImportDialog(QTableWidget *p_table, QWidget *p_parent);

    /** Puts the text into the Find field, focused with its text selected. */
    void setFindText(const QString &p_text);

    /** Makes the next (previous) matching cell current and selected; false, with nothing
     *  changed, when no cell matches. */
    bool findForward();
    bool findBackward();

public Q_SLOTS:
    void findPrevious();
    void findNext();
    void replacePrevious();
    void replaceNext();
    void replaceAll();

private:
    void createUI();
    bool matches(int p_row, int p_column) const;
    /** Walks the cells from the start one way, wrapping once; selects the first match. */
    bool search(int p_row, int p_column, int p_step);
    /** After a search that found a cell: its text becomes the Replace field's. */
    void replaceCurrent(bool p_found);

    QTableWidget *m_table;
    QLineEdit *m_find = nullptr;
    QLineEdit *m_replace = nullptr;
    QPushButton *m_findPrevious = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_replacePrevious = nullptr;
    QPushButton *m_replaceNext = nullptr;
    QPushButton *m_replaceAll = nullptr;
};
