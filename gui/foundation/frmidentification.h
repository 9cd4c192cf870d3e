#pragma once
#include "foundation/kelvordialog.h"

#include <QList>
#include <QTimer>

class QComboBox;
class QLabel;
class QLineEdit;

namespace KELVOR {
class Campaign;
class User;
class Vendor;
} // namespace KELVOR

/** Asks a user or a vendor of the campaign to log in; true once one did (the campaign's
 *  current user or vendor is then that person). p_adminLogin offers administrators only,
 *  p_noVendorLogin never offers vendors, and a locked user (screen lock) must give the
 *  password: the dialog cannot be left otherwise. A campaign with nobody who could log in
 *  opens without asking (true). */
bool askUserLogin(QWidget *p_parent, KELVOR::Campaign *p_campaign, bool p_adminLogin, bool p_noVendorLogin,
                  KELVOR::User *p_lockedUser);
/** Asks the person of the campaign's session to log in again, as the same kind of person:
 *  a vendor's session offers the vendors only, a user's session the users only; the
 *  person's own name comes chosen. True once someone logged in. */
bool askLoginAgain(QWidget *p_parent, KELVOR::Campaign *p_campaign);
/** Asks a name and a password for an FTP server, shown pre-filled from the two strings;
 *  only when accepted are the strings overwritten. Nothing is checked. */
bool askFtpLogin(QWidget *p_parent, QString *p_user, QString *p_password);

/** The login dialog: a person picks (or types, as General/Username/InputType says) a login
 *  name and types the password; the campaign checks it. Three refused passwords end a
 *  normal login; the screen lock stays until the locked user's password is given, waiting
 *  longer after each refusal from the third on. In FTP mode the texts are only collected. */
class frmIdentification : public KELVORDialog
{
    Q_OBJECT

public:
    frmIdentification(KELVOR::Campaign *p_campaign, QWidget *p_parent, bool p_adminLogin, bool p_noVendorLogin,
                      KELVOR::User *p_lockedUser);
    frmIdentification(QWidget *p_parent, QString *p_user, QString *p_password);

    /** Campaign mode: the campaign has no user, and no vendor this dialog would offer. */
    bool nobodyToLogIn() const;
    /** Offers only the kind of person the campaign's session has (vendors when a vendor is
     *  logged in), with that person chosen. */
    void keepSessionKind();

    /** The first waits one second, each later one twice as long as the one before. */
    static constexpr int FirstLockDelay = 1000;

public Q_SLOTS:
    void fillListUsers();
    void authentifier();
    /** Refused while a user is locked out of the screen. */
    void reject() override;

protected:
    void closeEvent(QCloseEvent *p_event) override;

private:
    struct Candidate
    {
        QString login;
        KELVOR::User *user = nullptr;
        KELVOR::Vendor *vendor = nullptr;
    };

    void createUI();
    bool vendorsOffered() const;
    bool usersChosen() const;
    /** The people this dialog lets log in, in campaign order: users (administrators only
     *  in administrator mode) or active vendors (none unless offered), each with a login
     *  name. */
    QList<Candidate> candidates(bool p_users) const;
    void refuse(const QString &p_title, const QString &p_text);
    void waitBeforeRetry();

    QComboBox *m_typeChooser = nullptr;
    QComboBox *m_userList = nullptr;
    QLineEdit *m_nameField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    int m_failedAttempts = 0;
    bool m_adminLogin = false;
    KELVOR::User *m_lockedUser = nullptr;
    QList<Candidate> m_listed;
    KELVOR::Campaign *m_campaign = nullptr;
    QString *m_ftpUser = nullptr;
    QString *m_ftpPassword = nullptr;
    bool m_campaignMode = false;
    int m_nameInputKind = 0;
    bool m_noVendorLogin = false;
    QTimer m_retryTimer;
};
