#pragma once
#include <QObject>

class QWidget;

/** The wheel's one rule for the whole program: a choice box or a spin box (a date's
 *  included) changes under the wheel only while it has the keyboard focus; otherwise the
 *  wheel passes it by to what holds it, so that a form in a scroll area scrolls under the
 *  pointer instead of changing, unseen, the box that happens to stand there. The wheel
 *  never gives such a box the focus either (it takes it from a click or Tab, as before).
 *
 *  Start-up installs the rule once on the application, before the first window is made;
 *  it goes with the application. */
class WheelRule : public QObject
{
    Q_OBJECT

public:
    /** Installs the rule on the application, once however often it is called. */
    static void install();
    /** Whether the wheel changes the widget's value where it stands now: false for a
     *  choice or spin box without the focus. */
    static bool wheelChanges(const QWidget *p_box);

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    explicit WheelRule(QObject *p_parent) : QObject(p_parent) {}
};
