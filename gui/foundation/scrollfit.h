#pragma once
#include <QObject>
#include <QSize>

class QScrollArea;
class QToolBox;

/** Keeps a scroll area from hiding the form it holds: the area is at least as wide as the
 *  form needs (room for a vertical scroll bar included), so that the form never scrolls
 *  sideways, and, where a height is given, as high as the form needs up to that height, so
 *  that a short form shows whole and a long one scrolls. It follows the form as its
 *  contents, fonts and lists change, so that the window's layout, and the window's size
 *  (WindowGeometry::fitToForm), count with it; a form that comes to want another size
 *  makes the area ask its holders again (updateGeometry). The fit is a child of the area
 *  and goes with it. */
class ScrollFit : public QObject
{
    Q_OBJECT
public:
    /** p_heightUpTo: the most the area asks for in height; 0 asks for none. p_barRoom
     *  false: the area asks for no room for a vertical scroll bar (the bar, which shows only
     *  where the height is short, then covers the form's right edge). */
    explicit ScrollFit(QScrollArea *p_area, int p_heightUpTo = 0, bool p_barRoom = true);

    /** Every page of the tool box reads whole across: each page's area is as wide as the
     *  page needs. For pages added before the call. */
    static void acrossPages(QToolBox *p_box);
    /** Fits now the areas within the holder, to what their forms need as measured now: a
     *  form tells of a change at the next turn of the event loop, too late for a holder
     *  that measures itself at once. */
    static void fitWithin(QWidget *p_holder);

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void fit();

    QScrollArea *m_area;
    int m_heightUpTo;
    bool m_barRoom;
    /** The size the form would like, as last seen: a change is told to the area's holders
     *  (its size hint changes with it). */
    QSize m_formSize;
};
