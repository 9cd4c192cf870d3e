#pragma once
#include <QList>
#include <Qt>

class KELVORObjectInfos;
class KELVORTable;
class QBoxLayout;
class QGridLayout;
class QWidget;

/** Where the parts of a page's panel stand. Beside the list, as the page is built: the
 *  page's controls above the panel (Add, Add Via Copy), the facts of the current object
 *  above the buttons that act on them (a row at the right), what the page puts into the
 *  panel (its table of payments, a button) below the facts, and its controls below the
 *  panel (Manage Categories) under it. Across the width of the page below the list
 *  (`arrange(true, ...)`): the controls above the panel stand on the row of the list's
 *  filter bar; the buttons stand at the right of the facts (in rows no higher than the
 *  facts' least height, or in one column), with what the page put into the panel to act
 *  on the current object before them and its controls below the panel after them (or,
 *  where the width lacks for them, on the row of the filter bar too); the rest of what
 *  it put into the panel stands beside the facts; the facts' rows stand in columns that
 *  show whole at the facts' least height (longer and fewer where the width lacks for
 *  those), the item table of an order or a delivery beside them; where the width lacks
 *  for the buttons beside the facts, they stand in a row (or two) under the facts, at the
 *  right, as beside the list. The facts then have the
 *  height of the whole panel and use its width. Each control keeps whether it shows
 *  wherever it stands; the Tab key follows the order in which they read. */
class PanelArrangement
{
public:
    /** p_panel: the panel's layout, holding p_panels (the splitter of its parts); p_group:
     *  the layout of the facts' group, holding p_factsArea (the facts scroll in it) and
     *  p_actions (the widget of the buttons, laid out by p_actionLayout in one row, those
     *  already made in order); p_factsLayout: the layout inside the facts' area, the facts
     *  first and a stretch last; p_factsRows: the rows of the facts that show at their
     *  least height, beside the title (across, the rows stand in columns of that many). */
    PanelArrangement(QBoxLayout *p_panel, QWidget *p_panels, QBoxLayout *p_group, QWidget *p_factsArea,
                     QWidget *p_actions, QGridLayout *p_actionLayout, QBoxLayout *p_factsLayout,
                     KELVORObjectInfos *p_infos, int p_factsRows, KELVORTable *p_table);

    /** A control above the panel, after those already there. */
    void addAbove(QWidget *p_widget);
    /** A control below the panel, aligned so beside the list, at that position among those
     *  there (-1: last). */
    void addBelow(QWidget *p_widget, Qt::Alignment p_alignment = {}, int p_position = -1);
    /** A widget into the panel, after the facts; one that acts on the current object
     *  (p_acting) stands first among its buttons across. */
    void addToPanel(QWidget *p_widget, bool p_acting = false);
    /** A button acting on the current object, at that position among them (-1: last). */
    void addButton(QWidget *p_button, int p_position = -1);

    /** Across the width below the list (true) where the panel holds so in that width, as
     *  low as it holds (its buttons in as few rows as stand beside the facts' least height,
     *  or in one column, or under the facts; the facts in their shortest columns or longer;
     *  the item table with the room of its names where the width holds that), or as beside
     *  it. Whether it stands across. */
    bool arrange(bool p_across, int p_width);
    /** Across, as the panel's contents come to need another width (a font, a button
     *  shown): it holds still while that width holds it as it stands, and is arranged
     *  anew otherwise. Whether it stands across. */
    bool refit(int p_width);
    bool across() const { return m_across; }
    /** Beside the list, the buttons in two rows from now on: the page lacks the width of
     *  one. */
    void wrapBeside();
    /** The controls below the panel. */
    int belowCount() const { return int(m_below.size()); }

private:
    /** How the panel stands across the page. */
    struct Stance {
        /** The controls below the panel on the row of the filter bar. */
        bool belowInRow;
        /** The buttons under the facts. */
        bool under;
        /** The facts' rows per column. */
        int perColumn;
        /** The buttons in one column beside the facts, or in two rows under them. */
        bool narrow;
    };
    /** Across, the panel stands so, measured afresh. */
    void stand(const Stance &p_stance);
    /** Across, the controls below the panel on the row of the list's filter bar (true) or
     *  after its buttons. */
    void setBelowInRow(bool p_inRow);
    /** Across, the buttons in a row under the facts (true) or at their right. */
    void setUnder(bool p_under);
    /** The facts' group in a row (across, the buttons at the right of the facts) or in a
     *  column (the buttons under them). */
    void orientGroup();
    /** The facts and their area measured afresh as they now stand. */
    void measureAgain();
    /** Across or as beside, the buttons across in one column (p_narrow; under the facts,
     *  in two rows) or in rows. */
    void set(bool p_across, bool p_narrow);
    void placeAbove(int p_index);
    void placeBelow(int p_index);
    void placeInPanel(QWidget *p_widget);
    /** The buttons (and, across, the controls below the panel) in reading order: one row
     *  beside the list, rows no higher than the facts' least height across. */
    void layOutActions();
    /** The buttons (and, across, the controls below the panel) in reading order. */
    QList<QWidget *> actionWidgets() const;
    /** The columns of buttons across: one (p_narrow), or as few as keep them beside the
     *  facts' least height. */
    int columnsAcross(bool p_narrow) const;
    int spacingOf(Qt::Orientation p_orientation) const;
    /** Puts the widget into the layout at that place, keeping whether it shows, and in
     *  the Tab order where the layout reads. */
    static void move(QBoxLayout *p_layout, int p_index, QWidget *p_widget, Qt::Alignment p_alignment = {});

    QBoxLayout *m_panel;
    QWidget *m_panels;
    QBoxLayout *m_group;
    QWidget *m_factsArea;
    QWidget *m_actions;
    QGridLayout *m_actionLayout;
    QBoxLayout *m_factsLayout;
    KELVORObjectInfos *m_infos;
    const int m_factsRows;
    KELVORTable *m_table;
    QList<QWidget *> m_above;
    QList<std::pair<QWidget *, Qt::Alignment>> m_below;
    QList<QWidget *> m_inPanel;
    QList<QWidget *> m_actingInPanel;
    QList<QWidget *> m_buttons;
    bool m_across = false;
    bool m_narrow = false;
    /** Across, the controls below the panel on the row of the filter bar. */
    bool m_belowInRow = false;
    /** Across, the buttons in a row under the facts, or two rows (m_narrow). */
    bool m_under = false;
    /** Beside, the buttons in two rows (wrapBeside). */
    bool m_wrapped = false;
};
