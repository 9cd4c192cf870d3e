#pragma once
#include <QString>

class QSplitter;
class QWidget;

/** Where the order, delivery and PLU dialogs (a catalogue beside a general box over the
 *  lines) keep their geometry, and how their panes share the window out. */
namespace EntryStorage {

/** The window's size and position under its name ("frmOrder/size"...), and its two
 *  splitters' sizes under "MainSplitters" and "RightSplitters" (defaults 200 and 300,
 *  100 and 100; the window 800 x 600 at 30, 30); the splitters take theirs when the
 *  window first comes on screen. */
void restoreGeometry(QWidget *p_window, const char *p_name, QSplitter *p_main, QSplitter *p_right);
void saveGeometry(const QWidget *p_window, const char *p_name, const QSplitter *p_main, const QSplitter *p_right);

} // namespace EntryStorage
