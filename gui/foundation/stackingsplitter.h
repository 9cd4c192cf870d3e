#pragma once
#include <QSplitter>

/** A splitter that holds its panes side by side, and stands them one below the other when
 *  side by side they need more width than the screen gives the window (a large font, a
 *  small screen): the window then narrows to its widest pane rather than hide what a pane
 *  holds. The window's fitting to the screen asks it (WindowGeometry), after the long names
 *  have given their width back; the holder learns of it by stoodBelow, to lay a pane's own
 *  parts out across the room it now has. */
class StackingSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit StackingSplitter(QWidget *p_parent = nullptr);

    /** Stands the panes of every splitter of the window side by side below each other;
     *  whether one was. */
    static bool standAllBelow(QWidget *p_window);

Q_SIGNALS:
    void stoodBelow();
};
