#pragma once
#include <QStringList>

class QWidget;

namespace KelvorTest {

/** What a window on screen keeps its user from reading, one line per fault, naming the
 *  widget by the object names from the window down; empty when everything reads whole:
 *  - the window (its frame included) is larger than the screen's available area, or
 *    reaches past it;
 *  - a label, push button, check box or radio button is narrower than its text (a title
 *    that shortens a name with "…" by design, an ElidedLabel, excepted); the current text
 *    of a combo box is cut while the window could be that much wider; a group box or a
 *    form is smaller than its layout needs; a tab bar cannot show all its tabs whole;
 *  - a column of a table or tree in view (not scrolled past an edge) is narrower than its
 *    header's title, or than a value of a visible row when the value is an id, a code, a
 *    number, an amount or a date (a text with a digit and no space, or without letters,
 *    or a date), or when the view leaves width unused;
 *  - a list in a splitter hides columns while a neighbouring pane has the width to spare;
 *  - a form scrolls in its scroll area, or a list shows fewer than three of its rows,
 *    while the screen has room for the window to be that much larger. */
QStringList illegible(const QWidget &p_window);

} // namespace KelvorTest
