#pragma once
#include <QTableView>

/** The view of an object table: a table view with a KELVORTableHeader, announcing each
 *  change of its current cell. Return and Delete go on to the table that holds it. */
class KELVORTableView : public QTableView
{
    Q_OBJECT
public:
    KELVORTableView();

    /** As wide as its columns (and a scroll bar), so that a window opens wide enough for
     *  them where the screen allows; as high as the toolkit's. */
    QSize sizeHint() const override;
    /** As wide as its first column (and a scroll bar): the code that names each row is a
     *  figure, never cut however narrow the page. */
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /** The current index became another one (row, column, object or model). */
    void currentItemChanged();

protected:
    /** Delete goes on to the table (it is no letter to search the rows by). */
    void keyPressEvent(QKeyEvent *p_event) override;
    /** The focus coming in leaves the rows as they are: no row becomes current unchosen. */
    void focusInEvent(QFocusEvent *p_event) override;
    /** A row made current is chosen too: the current row is always the highlighted one. */
    void currentChanged(const QModelIndex &p_current, const QModelIndex &p_previous) override;
    void changeEvent(QEvent *p_event) override;

private:
    /** The visual index of the first column shown; -1 when none is. */
    int firstShownSection() const;
    /** Rows as high as a line of the table's font and a little room: the style's fixed
     *  height leaves a page on a laptop's screen fewer rows than it can show. */
    void fitRowHeight();
};
