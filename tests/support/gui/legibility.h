#pragma once
#include <QStringList>

class QWidget;

namespace KelvorTest {

/** What a window on screen keeps its user from reading, one line per fault, naming the
 *  widget by the object names from the window down; empty when everything reads whole:
 *  - the window (its frame included) is larger than the screen's available area, or
 *    reaches past it; a window its user cannot widen (a message box) is narrower than its
 *    title needs in a title bar beside the frame's icon and buttons;
 *  - a label, push button, check box or radio button is narrower than its text, or a
 *    label or a push button lower than its lines; a label that holds its text is placed where
 *    what holds it cuts the text off (lines past the bottom of their space, words past its
 *    edge; a label in a scroll area scrolls into view); a title that shortens a name (an ElidedLabel)
 *    does so while the screen, or the pane beside it in a splitter, has the width it
 *    lacks, or cuts its own words; the current
 *    text of a combo box is cut while the window, or the pane beside it in a splitter,
 *    could give the width it lacks, or is cut off at all by a box that cannot shorten it
 *    with "…" (an ElidingComboBox can); a group box or
 *    a form is smaller than its layout needs; a pane of a splitter covers the next; a tab
 *    bar cannot show all its tabs whole;
 *  - a field cannot show its widest expected value: a spin box or date field its widest
 *    (its own measure), an amount field or a field of numbers as many digits as it takes
 *    (at most ten) with its decimals, any field the value (a code, a number) it holds;
 *  - a column of a table or tree in view (not scrolled past an edge) is narrower than its
 *    header's title (unless the column takes the whole view), or than a value of a visible
 *    row when the value is an id, a code, a number, an amount or a date (a text with a
 *    digit and no space, or without letters, or a date), or when the view leaves width
 *    unused, or when a neighbouring pane of a splitter has the width it lacks, or when
 *    another column of the view has width beyond its title and widest value: a text is
 *    cut only where no other column has room to give; a column is wider than the view,
 *    so that no scrolling shows it whole;
 *  - an entry of a list of icons reaches past the list's edge (under its scroll bar);
 *  - a list hides columns past its edge while a neighbouring pane of a splitter has the
 *    width to spare, or the window could be wide enough for them (a pane's spare room is
 *    what it has beyond what it asks for: its least, the size it would like, or the width
 *    of the columns of a list it holds and the height of its rows, up to ten), or a pane
 *    beside it is wider than they lack where the height holds it below the list (the
 *    window could stand that pane there);
 *  - a list shows fewer than three whole rows (of those it has), whatever the room;
 *  - a form scrolls in its scroll area while the screen has room for the window to be
 *    that much larger; a form scrolls
 *    while a neighbouring pane of a splitter has the height to spare; a form that scrolls
 *    shows no whole line of it (a text, a field, a button);
 *  - the buttons that finish a form in a scroll area (its default button and the buttons
 *    on its row) lie outside what the area shows. */
QStringList illegible(const QWidget &p_window);

} // namespace KelvorTest
