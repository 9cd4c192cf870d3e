#pragma once
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace KelvorTest {

/** Where the parts of a window stand, as a person sees them: the window's own size, every
 *  widget on screen in it (by its class and object names from the window down, numbered
 *  among its like; the parts of a stack by the page they are on) and every column of its
 *  lists. What scrolls inside a list, and the facts an object page's panel scrolls through,
 *  are the contents, not the layout: they are left out. */
class WidgetPlaces
{
public:
    static WidgetPlaces of(const QWidget &p_window);

    /** One line for each part of this that stands elsewhere in p_after ("the part from x, y,
     *  w x h to ..."); a part shown in only one of them is not compared. */
    QStringList movedIn(const WidgetPlaces &p_after) const;

    bool isEmpty() const { return m_places.isEmpty(); }

private:
    QMap<QString, QRect> m_places;
};

/** Lets the event loop run until no widget of the window has moved for several turns: a
 *  layout that settles in steps (a size found once shown) has settled. */
void settleLayout(const QWidget &p_window);

} // namespace KelvorTest
