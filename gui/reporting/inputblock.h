#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

/** While it lives, the user's input reaches no window of the program but the one it lets
 *  through (and that window's children): clicks, keys, wheel, touch, drops, context menus
 *  and closing a window are dropped. The console holds one for the time a query reads the
 *  campaign on its worker thread, so that nothing can change the campaign under it. */
class InputBlock : public QObject
{
    Q_OBJECT

public:
    InputBlock();
    ~InputBlock() override;

    /** The window whose input still passes (null: none). */
    void letThrough(QWidget *p_window) { m_open = p_window; }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    QPointer<QWidget> m_open;
};
