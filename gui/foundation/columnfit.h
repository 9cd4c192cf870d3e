#pragma once
#include <QList>
#include <QObject>

class QAbstractItemView;
class QHeaderView;
class QWidget;

/** What a column of a table shows, for the width it gets. */
enum class ColumnKind {
    Value, // an id, a code, a date, a number, an amount or a status: always read whole
    Text,  // a name or a text beside the main one: its first width, at least its title
    Free   // the name or description the table is about: takes the width the others leave
};

/** Keeps the columns of a table (or tree) legible as its rows and its width change, by one
 *  rule: each column first gets what its title and the values in the rows in view need,
 *  and only the slack is shared, so that no column cuts its text while another has width
 *  it does not use. Where the view holds every column whole, the slack goes to the first
 *  widths a window gave (the values' first, then the texts'), the rest to the Free column.
 *  Short of width, every Value column stays whole; each text stands at its least (the Free
 *  column at its title, and up to 120 pixels; a Text column at its first width), never
 *  wider than it needs, and the width left goes to the texts that cut, the Free column's
 *  first, then the Text columns'; columns that do not fit go out of view. No column is
 *  wider than the view (its values aside): a longer title is shortened with "…".
 *
 *  A width the user drags becomes that column's first width; `firstWidths()` is what a
 *  window stores, so that the share of free width is never remembered as a choice. The
 *  fit is a child of the view and goes with it. */
class ColumnFit : public QObject
{
    Q_OBJECT
public:
    /** Fits the columns of the view's horizontal header; kinds in column order, columns
     *  beyond the list are Values. The current section sizes are the first widths. */
    ColumnFit(QAbstractItemView *p_view, QList<ColumnKind> p_kinds);

    /** A fit whose free column is that one, every other column a value. */
    static ColumnFit *withFreeColumn(QAbstractItemView *p_view, int p_free);
    /** Runs now the fits of the window's views that wait for the event loop: before the
     *  window takes its first size. */
    static void fitPending(QWidget *p_window);
    /** For a window wider than its screen: the free columns of its views give width back
     *  down to their titles from now on, so that long names are cut in their rows rather
     *  than the window running past the screen's edge. */
    static void narrowFreeColumns(QWidget *p_window);
    /** For a window still wider than its screen once its free columns gave back: each view
     *  that may scroll across (see mayScrollAcross) asks from now on only for its columns up
     *  to its free one, the columns after it scrolling into view. Returns whether any did. */
    static bool scrollAcrossWhereShort(QWidget *p_window);
    /** The width the title of the section needs: the header's own measure, without the
     *  room for the sort arrow in the titles of the columns the list is not sorted by (the
     *  header keeps that room in every title, the arrow shows in one). */
    static int titleWidth(const QHeaderView &p_header, int p_section);
    /** The fit of the view; null when it has none. */
    static ColumnFit *of(const QAbstractItemView *p_view);

    /** The first width of every column of the model: given, restored or dragged. */
    QList<int> firstWidths() const;
    /** The view asks its layout for the width that shows every column (each value whole,
     *  each title, the free column at its floor), so that a splitter or a form beside it
     *  leaves it that room: for the short lists of a panel or a dialog. */
    void askWidthForAllColumns();
    /** On a screen too narrow for every column, the columns after the free one may scroll
     *  out of view rather than the window run past the screen's edge: for a list whose
     *  first columns say what a row is (a code, a name) and whose others are its figures. */
    void mayScrollAcross();
    /** The width that shows every column as askWidthForAllColumns counts it, with a
     *  vertical scroll bar, as of the last fit: what a view's size hint asks for. The view's
     *  geometry is updated when it changes. */
    int widthForAllColumns() const { return m_allColumns; }
    /** The same, with the free column as wide as the widest of its values in view rather
     *  than at its floor: the width a list of names would like, where the screen holds it. */
    int widthForWholeNames() const { return m_wholeNames; }
    /** The least width that still shows the names whole: the other columns down to what
     *  their titles and values in view need, which they lend a name cut in its rows. What
     *  a list keeps beside a panel that would like more than the whole names leave. */
    int leastWidthForWholeNames() const { return m_leastWholeNames; }
    /** The width that shows the columns up to the free one (the first, in a table without
     *  one), the free one at its floor, with a vertical scroll bar: what says what each row
     *  is, the least a list beside other controls keeps in view before their names give
     *  way. */
    int widthToFreeColumn() const { return m_toFree; }
    /** The vertical scroll bar that these widths count and the view does not show now (a
     *  list whose rows all show): what to take off them for the view as it stands. */
    int unshownScrollBar() const;

public Q_SLOTS:
    /** Fits the columns now. */
    void fit();

Q_SIGNALS:
    /** The width for every column, or for the whole names, has changed. */
    void widthsChanged();

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void watchModel();
    /** Fits at the next turn of the event loop (once, however many changes come first). */
    void fitSoon();
    void forgetValues();
    ColumnKind kindOf(int p_column) const;
    int firstWidth(int p_column) const;
    void setFirstWidth(int p_column, int p_width);
    /** The width the column's title and the values in view need. */
    int contentWidth(int p_column);
    /** Sets p_widths (the columns' first widths, widened to their titles and, for values,
 *      to their values) to the widths the view's width gives them (see the class). */
    void share(QList<int> &p_widths, const QList<int> &p_content, int p_free, int p_floor) const;

    QAbstractItemView *m_view;
    /** The view's viewport, whose events the fit watches. */
    QWidget *m_viewport;
    QHeaderView *m_header;
    QList<ColumnKind> m_kinds;
    QList<int> m_first;
    /** The widest value seen in each column since the rows last changed wholesale, so that
     *  columns do not narrow and widen as the rows scroll by. */
    QList<int> m_seen;
    /** The widths the last fit set (0 where it set none). */
    QList<int> m_set;
    bool m_asksWidth = false;
    bool m_mayScrollAcross = false;
    /** The view asks only for its columns up to the free one (its window is wider than the
     *  screen). */
    bool m_scrollsAcross = false;
    /** The free column gives back down to its title (its window is wider than the screen). */
    bool m_titleFloor = false;
    int m_allColumns = 0;
    int m_wholeNames = 0;
    int m_leastWholeNames = 0;
    int m_toFree = 0;
    bool m_fitting = false;
    bool m_pending = false;
};
