/*
 * Drives a login dialog from a test through its child widgets, looked up by object name on every
 * call, so no widget pointer is kept between calls. logIn runs the whole path: user type, then
 * user, then password, stopping at the first step that fails. The steps that change something ask
 * for their widget through usable, while the readers go through named. True means the input was
 * given, not that the dialog accepted the login.
 */
#include "support/gui/logindriver.h"

#include "support/gui/widgetfinder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace KelvorTest {

bool LoginDriver::logIn(const QString &p_login, const QString &p_password, bool p_vendor, Where p_where)
{
    QComboBox *type = named<QComboBox>(&m_dialog, "typeChooser", p_where);
    QComboBox *list = named<QComboBox>(&m_dialog, "userList", p_where);
    if (!type || !list)
        return false;
    // Index 1 is the vendor, 0 the other type; a chooser already at the wanted index is left
    // alone.
    if (type->currentIndex() != (p_vendor ? 1 : 0) && !chooseType(p_vendor, p_where))
        return false;
    // A locked screen shows its user already chosen, with the list disabled.
    if (list->isVisible()) {
        if (list->currentText() != p_login && !pick(p_login, p_where))
            return false;
    } else {
        // isVisible() is also false while the dialog itself is not shown, so an unshown dialog
        // ends up here too.
        QLineEdit *name = named<QLineEdit>(&m_dialog, "nameField", p_where);
        if (!name || (name->text() != p_login && !typeName(p_login, p_where)))
            return false;
    }
    return tryPassword(p_password, p_where);
}

bool LoginDriver::chooseType(bool p_vendor, Where p_where)
{
    QComboBox *type = usable<QComboBox>(&m_dialog, "typeChooser", p_where);
    if (!type)
        return false;
    type->setCurrentIndex(p_vendor ? 1 : 0);
    return true;
}

bool LoginDriver::pick(const QString &p_login, Where p_where)
{
    QComboBox *list = usable<QComboBox>(&m_dialog, "userList", p_where);
    if (!list)
        return false;
    // findText matches the whole text with its case and gives -1 when nothing matches.
    const int entry = list->findText(p_login);
    if (entry < 0)
        return fail(QStringLiteral("\"%1\" is not offered; the list holds %2")
                        .arg(p_login, offered().join(QStringLiteral(", "))),
                    p_where);
    list->setCurrentIndex(entry);
    return true;
}

bool LoginDriver::typeName(const QString &p_login, Where p_where)
{
    QLineEdit *name = usable<QLineEdit>(&m_dialog, "nameField", p_where);
    if (!name)
        return false;
    // Typed keys are inserted into what the field holds, so old text must go first.
    name->clear();
    QTest::keyClicks(name, p_login);
    return true;
}

bool LoginDriver::tryPassword(const QString &p_password, Where p_where)
{
    QLineEdit *password = usable<QLineEdit>(&m_dialog, "passwordField", p_where);
    if (!password)
        return false;
    password->clear();
    QTest::keyClicks(password, p_password);
    QTest::keyClick(password, Qt::Key_Return);
    return true;
}

QStringList LoginDriver::offered() const
{
    // Stays empty both for a missing list and for one without entries.
    QStringList names;
    if (const QComboBox *list = userList()) {
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
    }
    return names;
}

QString LoginDriver::heading() const
{
    const QLabel *label = named<QLabel>(&m_dialog, "text");
    return label ? label->text() : QString();
}

QComboBox *LoginDriver::typeChooser() const
{
    return named<QComboBox>(&m_dialog, "typeChooser");
}

QComboBox *LoginDriver::userList() const
{
    return named<QComboBox>(&m_dialog, "userList");
}

QLineEdit *LoginDriver::nameField() const
{
    return named<QLineEdit>(&m_dialog, "nameField");
}

QLineEdit *LoginDriver::passwordField() const
{
    return named<QLineEdit>(&m_dialog, "passwordField");
}

} // namespace KelvorTest
