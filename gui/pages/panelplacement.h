#pragma once
#include <QObject>

class QAbstractItemView;
class QSplitter;
class QWidget;

/** Stands a page's panel (the facts of the current object and the form of a new one)
 *  beside its list while the page is wide enough for every column of the list and the
 *  panel, and below the list otherwise, its parts then side by side: on a small screen the
 *  list shows its columns and names whole rather than hide them behind a scroll bar (the
 *  parts one below the other where they are too wide side by side). It
 *  follows the page's width and the list's columns. The placement is a child of the
 *  splitter and goes with it. */
class PanelPlacement : public QObject
{
public:
    /** p_splitter holds the list's pane first and the panel second; p_panels holds the
     *  panel's parts. */
    PanelPlacement(QSplitter *p_splitter, QSplitter *p_panels, QAbstractItemView *p_list);

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void place();
    /** Below, the list's pane is as wide as the page: its category tree takes the width
     *  the columns leave, as much as its names need. */
    void widenTree();
    /** The width the panel needs with its parts one below the other (Qt::Vertical) or
     *  side by side. */
    int panelWidth(Qt::Orientation p_parts) const;

    QSplitter *m_splitter;
    QWidget *m_listPane;
    QSplitter *m_panels;
    QAbstractItemView *m_list;
    bool m_placing = false;
};
