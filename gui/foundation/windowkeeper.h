#pragma once
#include <QObject>
#include <QRect>

class QWidget;

/** Keeps a window as the user put it (maximised or not, its size and place) when the
 *  toolkit makes its native window anew while it is on screen. The toolkit does so the
 *  first time a view drawn through the graphics stack (the web engine's view of a report or
 *  of the web site) comes into the window: the new native window would come up at the size
 *  of the old one's inside, un-maximised, its frame past the screen's edge. It comes up
 *  instead in the old one's state, keeping the size and place the window has when it is
 *  not maximised. The keeper is a child of the window and goes with it. */
class WindowKeeper : public QObject
{
    Q_OBJECT

public:
    explicit WindowKeeper(QWidget *p_window);

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    QWidget *m_window;
    /** Set while the native window is being made anew: what the old one stood as. */
    bool m_remaking = false;
    Qt::WindowStates m_states;
    QRect m_normal;
};
