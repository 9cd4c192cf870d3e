/*
 * Collects the FTP access, the site's address and the MySQL host, and passes them on as wizard
 * fields named "ServerPage." plus the control's name. The page contacts no server itself; it only
 * requires that the mandatory fields are filled. Code that reads a field depends on these names.
 */
#include "web/pxnserverpage.h"

#include "foundation/formbuilder.h"
#include "foundation/wrapfit.h"
#include "web/ftpmessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

PXNServerPage::PXNServerPage(QWidget *p_parent) : QWizardPage(p_parent)
{
    setObjectName(QStringLiteral("serverPage"));
    setTitle(tr("FTP Connexion Information"));
    setSubTitle(tr("Please enter the required information about the FTP connexion. PXN will be install in the folder you "
                   "specified in the 'Server Path' field."));
    FormBuilder form(this);
    m_txtServer = form.field<QLineEdit>(tr("FTP Server :"), "txtServer");
    // The port goes with the host: say how, where it is typed.
    m_txtServer->setPlaceholderText(FtpMessages::serverPlaceholder());
    auto *serverHint = form.row(QString(), new QLabel(FtpMessages::serverHint()), "lblServerHint");
    // The wizard sizes its pages without asking a wrapping text for its lines.
    new WrapFit(serverHint);
    m_txtPathServer = form.field<QLineEdit>(tr("Server Path :"), "txtPathServer");
    m_txtUrlSite = form.field<QLineEdit>(tr("Website Adress :"), "txtUrlSite");
    m_txtHostOverwrite = form.field<QLineEdit>(tr("MySQL Server Adress :"), "txtHostOverwrite");
    m_txtUser = form.field<QLineEdit>(tr("Username :"), "txtUser");
    m_txtPass = form.field<QLineEdit>(tr("Password :"), "txtPass");
    m_chkRememberPassword = form.row(QString(), new QCheckBox(tr("Remember password")), "chkRememberPassword");
    m_txtPass->setEchoMode(QLineEdit::Password);
    // The box is ticked before the signal is connected, so remembrePassword does not run here.
    // That fits, since a new line edit is enabled; starting unticked would also need the password
    // field disabled.
    m_chkRememberPassword->setChecked(true);

    // The trailing asterisk marks a mandatory field and is not part of its name. QWizard keeps
    // Next disabled until such a field differs from its value at registration, so a default set
    // before this point would not count as filled in. The password has no asterisk and may stay
    // empty.
    registerField(QStringLiteral("ServerPage.txtServer*"), m_txtServer);
    registerField(QStringLiteral("ServerPage.txtPathServer*"), m_txtPathServer);
    registerField(QStringLiteral("ServerPage.txtUrlSite*"), m_txtUrlSite);
    registerField(QStringLiteral("ServerPage.txtHostOverwrite*"), m_txtHostOverwrite);
    registerField(QStringLiteral("ServerPage.txtUser*"), m_txtUser);
    registerField(QStringLiteral("ServerPage.txtPass"), m_txtPass);
    registerField(QStringLiteral("ServerPage.chkRememberPassword"), m_chkRememberPassword);
    connect(m_chkRememberPassword, &QCheckBox::toggled, this, &PXNServerPage::remembrePassword);
}

void PXNServerPage::remembrePassword(bool p_state)
{
    // Disabling only blocks typing: text already entered stays, and the wizard field still returns
    // it.
    m_txtPass->setEnabled(p_state);
}
