#pragma once
#include <QTableWidget>

/** The import dialog's grid. Its columns are wide enough for their headings and for the
 *  values of the first rows, within bounds (`fitColumns`), and it asks for the width of all
 *  of them, so that the dialog opens, and grows after a file is read, wide enough to show
 *  them where the screen has room; it scrolls to the others. */
class ImportGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit ImportGrid(int p_rows, QWidget *p_parent = nullptr);

    /** Gives each column the width its heading and the texts of the first rows below
     *  row 0 need, at least LeastWidth (the selector at its top reads there) and at most
     *  MostWidth (a longer text is cut; its column can be widened by hand). */
    void fitColumns();
    QSize sizeHint() const override;

    static constexpr int LeastWidth = 100;
    static constexpr int MostWidth = 300;
};
