#pragma once
#include <QWizardPage>

class QCheckBox;
class QLineEdit;

/** The setup wizard's page of the FTP access, the site's address and the database host the
 *  site reaches; every field but the password is needed to go on. */
class PXNServerPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit PXNServerPage(QWidget *p_parent);

public Q_SLOTS:
    /** The password can be typed only when it is to be kept. */
    void remembrePassword(bool p_state);

private:
    QLineEdit *m_txtServer;
    QLineEdit *m_txtPathServer;
    QLineEdit *m_txtUrlSite;
    QLineEdit *m_txtHostOverwrite;
    QLineEdit *m_txtUser;
    QLineEdit *m_txtPass;
    QCheckBox *m_chkRememberPassword;
};
