/*
 * Collects the names, login and password of the campaign's first administrator and hands them on
 * as wizard fields. Editing a name proposes a login, and an edit in any of the five fields makes
 * the wizard ask isComplete() again. The page then leads to the final one.
 */
#include "setup/newuser.h"

#include "foundation/formbuilder.h"
#include "setup/wizardpageid.h"

#include "campaign/utilities.h"

#include <QLineEdit>

NewUser::NewUser(QWidget *p_parent) : QWizardPage(p_parent)
{
    setObjectName(QStringLiteral("newUser"));
    setTitle(tr("Create Campaign Administrator"));
    setSubTitle(tr("Please fill all fields. Note that you can add more users later by going into the Campaign > "
                   "Properties menu in KELVOR's main window."));
    FormBuilder form(this);
    m_adminName = form.field<QLineEdit>(tr("Name :"), "m_adminName");
    m_adminFirstName = form.field<QLineEdit>(tr("First Name :"), "m_adminFirstName");
    m_login = form.field<QLineEdit>(tr("Login :"), "m_login");
    m_password = form.field<QLineEdit>(tr("Password :"), "m_password");
    m_retypePassword = form.field<QLineEdit>(tr("Re-type password :"), "m_retypePassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_retypePassword->setEchoMode(QLineEdit::Password);

    // The passwords are not mandatory fields, so the base class does not watch them: without these
    // connections, correcting a mistyped password would not enable the button that leads on.
    for (QLineEdit *field : {m_adminName, m_adminFirstName, m_login, m_password, m_retypePassword})
        connect(field, &QLineEdit::textChanged, this, &NewUser::completeChanged);
    // A login typed by hand lasts until one of the names is edited again, as both names lead to
    // updateLogin().
    connect(m_adminName, &QLineEdit::textChanged, this, &NewUser::updateLogin);
    connect(m_adminFirstName, &QLineEdit::textChanged, this, &NewUser::updateLogin);

    registerField(QStringLiteral("newUser.txtName*"), m_adminName);
    registerField(QStringLiteral("newUser.txtFirstName*"), m_adminFirstName);
    registerField(QStringLiteral("newUser.txtLogin*"), m_login);
    // There is no asterisk because an empty password is accepted. The second entry needs no field
    // of its own: isComplete() holds the page until both are equal.
    registerField(QStringLiteral("newUser.txtPass1"), m_password);
}

int NewUser::nextId() const
{
    return int(WizardPageId::Fin);
}

bool NewUser::isComplete() const
{
    return m_password->text() == m_retypePassword->text() && !m_adminName->text().isEmpty()
           && !m_adminFirstName->text().isEmpty() && !m_login->text().isEmpty();
}

void NewUser::updateLogin()
{
    m_login->setText(KELVOR::getUsernamePattern(m_adminName->text(), m_adminFirstName->text()));
}
