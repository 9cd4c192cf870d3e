#pragma once
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class ColumnFit;
class PanelArrangement;
class QAbstractItemView;
class QSplitter;
class QWidget;

/** Stands a page's panel (the facts of the current object and the form of a new one)
 *  beside its list while the page is wide enough for every column of the list and the
 *  panel, and below the list otherwise, its parts then side by side where the width holds
 *  them: on a small screen the list shows its columns and names whole rather than hide
 *  them behind a scroll bar. Below, the list keeps room for ten whole rows (those it
 *  has, from five) where the panel keeps its least height beside them, and for five at
 *  least; the panel takes what it would like of the rest, its parts scrolling in their own
 *  room, and the list what the panel leaves. Below, where the panel's facts have the width
 *  to themselves (no New form beside them), the panel is arranged across the page where
 *  the page's width holds it so, and its facts take its whole height. It follows the
 *  page's width and height (a window made lower or higher shares its height anew) and the
 *  list's columns; made wide again, the panel stands beside the list as it did before.
 *
 *  The divider moves; where the user leaves it, beside or below, is kept in the settings
 *  (SettingKeys::panelExtent) and given back whenever the panel stands there again. The
 *  placement is a child of the splitter and goes with it. */
class PanelPlacement : public QObject
{
public:
    /** p_splitter holds the list's pane first and the panel second; p_panels holds the
     *  panel's parts; p_page names the page in the settings; p_arrangement arranges the
     *  panel's parts (the placement keeps it: it goes with the splitter). */
    PanelPlacement(QSplitter *p_splitter, QSplitter *p_panels, QAbstractItemView *p_list, QString p_page,
                   std::unique_ptr<PanelArrangement> p_arrangement);
    ~PanelPlacement() override;

    /** The whole rows the list keeps room for below the panel, where the panel keeps its
     *  least height beside them, and the fewest it keeps. */
    static constexpr int ListRows = 10;
    static constexpr int LeastListRows = 5;
    /** The rows the list keeps below the panel where the page is too low for the least
     *  (a large font on a small screen): the rule of five yields to the screen. */
    static constexpr int FewestListRows = 3;

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void place();
    /** Beside the list, a panel wider than the page leaves the list showing what its rows
     *  are (and at its least width) gives back what it lacks from its long names. Returns
     *  whether the panel came to need less width. */
    bool fitBeside();
    /** The height of the list's that many rows and the panel below them, the panel's facts
     *  standing across the page (as beside it where the width does not hold them so). */
    int heightAcross(int p_listRows);
    /** The splitter asks no more width than the list or the panel one below the other need. */
    void holdLeastWidth();
    /** The list's pane where it holds a category tree in sight beside the list; null
     *  otherwise. */
    QSplitter *treePane() const;
    /** Below, the list's pane is as wide as the page: its category tree takes the width
     *  the columns leave, as much as its names need. */
    void widenTree();
    /** Beside, the tree gives back the width it took below, so that the list's columns and
     *  the panel stand beside each other again in the width they did. */
    void narrowTree();
    /** The width the tree took below the list beyond what it had beside, as it stands. */
    int treeWidened() const;
    /** The width of a vertical scroll bar when the list shows every row in the splitter's
     *  height beside the panel, and so has none: the columns' widths count one. */
    int unusedScrollBar() const;
    /** The width of the list's pane that shows every column of the list whole. */
    int columnsWidth(const ColumnFit &p_fit) const;
    /** The width of the list's pane with the list that wide: the pane holds more beside it
     *  (its category tree, its filter). */
    int paneWidth(int p_listWidth) const;
    enum class Width { Least, Liked };
    /** The width the panel needs (or would like) with its parts one below the other
     *  (Qt::Vertical) or side by side. */
    int panelWidth(Qt::Orientation p_parts, Width p_width = Width::Least) const;
    /** The panel's width beside the list, of the splitter's room for both: its least, and
     *  as much as it would like (a list of long names whole, a long name in a box) of what
     *  the list leaves at the least width that shows its names whole. */
    int widthBeside(int p_room) const;
    /** The rows the list holds with no filter: a filter or a choice never re-lays the page. */
    int heldRows() const;
    /** The height of one of the list's rows. */
    int rowHeight() const;
    /** The height of the list's pane that shows that many whole rows, as it stands below
     *  the panel. */
    int listHeight(int p_rows) const;
    /** As the panel is placed or resized, where its parts stand one below the other: the
     *  first part (the facts) takes the height it would like from the last one (the New
     *  form, which scrolls) down to that one's least. */
    void growFacts();
    /** The panel across the page where it stands below the list with its facts alone
     *  across, as beside it otherwise. */
    void arrange();
    /** Across, the panel's least width is no more than as beside the list, so that the page
     *  can narrow; as it stands otherwise, its own. */
    void holdWidth();
    /** Sets the divider where the user left it for the placement the panel stands in, or
     *  else as the panel's width beside the list or the list's rows below it leave it. */
    void divide();
    /** The panel's height below the list, of the splitter's room for both. */
    int panelHeightBelow(int p_room) const;
    /** Where the user left the divider with the panel beside (Qt::Horizontal) or below the
     *  list; 0 where it was never moved. */
    int &leftExtent(Qt::Orientation p_placement) { return p_placement == Qt::Horizontal ? m_leftBeside : m_leftBelow; }

    QSplitter *m_splitter;
    QWidget *m_listPane;
    /** The panel: the splitter's second pane. */
    QWidget *m_panel;
    QSplitter *m_panels;
    QAbstractItemView *m_list;
    /** The panel's first part, where it has several (the facts beside a New form). */
    QWidget *m_facts = nullptr;
    const QString m_page;
    std::unique_ptr<PanelArrangement> m_arrangement;
    /** The widths the panel needs beside the list, and below it with its parts side by
     *  side: measured while the panel is not arranged across the page, where its facts and
     *  their buttons take more width. */
    int m_besideWidth = 0;
    int m_sideBySideWidth = 0;
    /** The width the arrangement was chosen for. */
    int m_arrangedWidth = -1;
    /** The settings' extents, as the user left the divider (leftExtent). */
    int m_leftBeside = 0;
    int m_leftBelow = 0;
    /** The width the tree took below the list (widenTree), until it stands beside. */
    int m_treeWidened = 0;
    /** The splitter's width and height when the divider was last set, and what the list's
     *  pane held beside its rows then (listHeight(0)). */
    int m_dividedWidth = -1;
    int m_dividedHeight = -1;
    int m_dividedAround = -1;
    /** The height heightAcross measured last, and the sizes it was measured at (the
     *  splitter's, the panel's least height beside, the rows, what the list's pane held
     *  beside them). */
    int m_heightAcross = 0;
    std::array<int, 5> m_measuredAcross{};
    bool m_placing = false;
    bool m_placed = false;
};
