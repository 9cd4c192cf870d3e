#pragma once
#include <QString>
#include <source_location>

class QDialog;
class QPushButton;

namespace KelvorTest {

/** Drives the frame every dialog of the program shares (KELVORDialog): its standard
 *  buttons, found by their names btnOK, btnCancel and btnClose, and its keys. A button
 *  that is missing, hidden or disabled fails the test at the caller's line. */
class DialogDriver
{
public:
    using Where = std::source_location;

    explicit DialogDriver(QDialog &p_dialog) : m_dialog(p_dialog) {}

    bool ok(Where p_where = Where::current()) { return click("btnOK", p_where); }
    bool cancel(Where p_where = Where::current()) { return click("btnCancel", p_where); }
    bool close(Where p_where = Where::current()) { return click("btnClose", p_where); }
    /** Clicks the named push button of the dialog (a standard one or one of its own). */
    bool click(const char *p_button, Where p_where = Where::current());
    /** Presses the key in the widget that has the focus (the dialog when none has). */
    bool press(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers = {}, Where p_where = Where::current());

    /** Whether the dialog ended accepted; false while it is still shown. */
    bool accepted() const;
    /** Whether the dialog ended rejected; false while it is still shown. */
    bool rejected() const;

private:
    QDialog &m_dialog;
};

} // namespace KelvorTest
