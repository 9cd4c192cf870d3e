#pragma once
#include <QString>
#include <QStringList>
#include <source_location>

class QComboBox;
class QLineEdit;
class QWidget;

namespace KelvorTest {

/** Drives the login dialog (frmIdentification) through its named widgets, as a person
 *  does. Each action fails the test at the caller's line, and returns false, when a widget
 *  it needs is missing, hidden or disabled, or the name is not offered. */
class LoginDriver
{
public:
    using Where = std::source_location;

    explicit LoginDriver(QWidget &p_dialog) : m_dialog(p_dialog) {}

    /** Chooses the login type (only when it is not the current one already), picks the name
     *  from the list or types it, types the password and presses Return. */
    bool logIn(const QString &p_login, const QString &p_password, bool p_vendor = false, Where p_where = Where::current());
    /** Chooses "Vendor Login" or "User Login". */
    bool chooseType(bool p_vendor, Where p_where = Where::current());
    /** Picks that name in the list of login names. */
    bool pick(const QString &p_login, Where p_where = Where::current());
    /** Types the name into the emptied name field. */
    bool typeName(const QString &p_login, Where p_where = Where::current());
    /** Types the password into the emptied password field and presses Return there. */
    bool tryPassword(const QString &p_password, Where p_where = Where::current());

    /** The names the list offers, in order. */
    QStringList offered() const;
    /** The text above the form. */
    QString heading() const;

    QComboBox *typeChooser() const;
    QComboBox *userList() const;
    QLineEdit *nameField() const;
    QLineEdit *passwordField() const;

private:
    QWidget &m_dialog;
};

} // namespace KelvorTest
