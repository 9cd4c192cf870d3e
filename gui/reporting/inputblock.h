#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

/** While it lives, the user's input reaches no window of the program but the one it lets
 *  through (and that window's children): clicks, keys, wheel, touch, drops, context menus
 *  and closing a window (but the one it lets close) are dropped. The console holds one for the time a query reads the
 *  campaign on its worker thread, so that nothing can change the campaign under it. */
class InputBlock : public QObject
{
    Q_OBJECT

public:
    InputBlock();
    ~InputBlock() override;

    /** The window whose input still passes (null: none). */
    void letThrough(QWidget *p_window) { m_open = p_window; }
    /** The window that may still be closed (null: none). */
    void letClose(QWidget *p_window) { m_closable = p_window; }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    QPointer<QWidget> m_open;
    QPointer<QWidget> m_closable;
};
