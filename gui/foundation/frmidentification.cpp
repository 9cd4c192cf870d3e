/*
 * Asks for a name and password in one dialog that serves campaign logins, the locked screen and
 * FTP. In campaign mode, candidates decides who may log in, fillListUsers shows them, and
 * authentifier has the campaign check the password; in FTP mode the two strings are just handed
 * back. The combo box and m_listed run in parallel, so an entry's index finds its user or vendor.
 * While m_lockedUser is set the dialog refuses to close, and repeated wrong passwords bring
 * growing waits instead of a cancelled login.
 */
#include "foundation/frmidentification.h"

#include "campaign/campaign.h"
#include "foundation/icons.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "people/user.h"
#include "people/vendor.h"
#include "foundation/settingkeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>
#include <optional>

namespace {

// A function rather than a constant, so that the text is translated when it is needed, with the
// dialog's own translation context.
const QString authentificationTitle()
{
    return frmIdentification::tr("KELVOR - Authentification");
}

} // namespace

// With nobody to log in, the dialog is not shown and the answer is true.
bool askUserLogin(QWidget *p_parent, KELVOR::Campaign *p_campaign, bool p_adminLogin, bool p_noVendorLogin,
                  KELVOR::User *p_lockedUser)
{
    frmIdentification dialog(p_campaign, p_parent, p_adminLogin, p_noVendorLogin, p_lockedUser);
    return dialog.nobodyToLogIn() || Prompt::execFitted(dialog) == QDialog::Accepted;
}

// Offers vendors only when the current session is a vendor's. Unlike askUserLogin, it answers
// false when there is nobody to log in.
bool askLoginAgain(QWidget *p_parent, KELVOR::Campaign *p_campaign)
{
    const bool vendor = p_campaign->getCurrentVendor() != nullptr;
    frmIdentification dialog(p_campaign, p_parent, false, !vendor, nullptr);
    dialog.keepSessionKind();
    return !dialog.nobodyToLogIn() && Prompt::execFitted(dialog) == QDialog::Accepted;
}

bool askFtpLogin(QWidget *p_parent, QString *p_user, QString *p_password)
{
    frmIdentification dialog(p_parent, p_user, p_password);
    return Prompt::execFitted(dialog) == QDialog::Accepted;
}

frmIdentification::frmIdentification(KELVOR::Campaign *p_campaign, QWidget *p_parent, bool p_adminLogin,
                                     bool p_noVendorLogin, KELVOR::User *p_lockedUser)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent), m_adminLogin(p_adminLogin),
      m_lockedUser(p_lockedUser), m_campaign(p_campaign), m_campaignMode(true), m_noVendorLogin(p_noVendorLogin)
{
    // Must be set before createUI, which chooses between the list and the typed name by it.
    m_nameInputKind = SettingKeys::UsernameInputType.value();
    createUI();
}

// createUI reads both strings to fill the fields and authentifier writes them on OK, so they must
// be valid and outlive the dialog.
frmIdentification::frmIdentification(QWidget *p_parent, QString *p_user, QString *p_password)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent), m_ftpUser(p_user),
      m_ftpPassword(p_password)
{
    createUI();
}

bool frmIdentification::vendorsOffered() const
{
    // The mode is tested first, so that an FTP login does not touch the campaign.
    return m_campaignMode && m_campaign->allowVendorLogin() && !m_noVendorLogin;
}

// Makes all the input widgets whatever the mode, so that the other methods can use them without
// testing which ones the form shows.
void frmIdentification::createUI()
{
    hideHeader();
    m_typeChooser = new QComboBox;
    m_userList = new QComboBox;
    m_nameField = new QLineEdit;
    m_passwordField = new QLineEdit;
    // Tests find the fields by the names of the members that hold them.
    m_typeChooser->setObjectName(QStringLiteral("typeChooser"));
    m_userList->setObjectName(QStringLiteral("userList"));
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_passwordField->setObjectName(QStringLiteral("passwordField"));
    auto *text = new QLabel;
    auto *picture = new QLabel;
    text->setObjectName(QStringLiteral("text"));
    picture->setObjectName(QStringLiteral("picture"));
    // The order counts: usersChosen takes entry 0 for users, and keepSessionKind selects entry 1
    // for vendors.
    m_typeChooser->addItem(InstallPaths::icon(QStringLiteral("users.png")), tr("User Login"));
    m_typeChooser->addItem(InstallPaths::icon(QStringLiteral("manage_vendor.png")), tr("Vendor Login"));

    auto heading = [](const QString &p_text) {
        return QStringLiteral("<strong>") + p_text + QStringLiteral("</strong><br><br>");
    };
    QString intro;
    if (m_campaignMode && m_adminLogin)
        intro = heading(tr("Administrator Login"));
    else if (m_campaignMode && m_lockedUser)
        intro = heading(tr("Screen Locked"));
    else if (!m_campaignMode) {
        intro = heading(tr("FTP Login"));
        m_nameField->setText(*m_ftpUser);
        m_passwordField->setText(*m_ftpPassword);
    }
    text->setText(intro + tr("Please enter your username and password to continue."));
    text->setWordWrap(true);

    m_passwordField->setEchoMode(QLineEdit::Password);
    picture->setPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("dialog-password80.png")));
    picture->setFixedSize(80, 80);

    auto *layout = new QVBoxLayout(centralWidget());
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(text);
    layout->addLayout(top);
    layout->addSpacing(7);
    auto *form = new QFormLayout;
    if (vendorsOffered())
        form->addRow(tr("&Type :"), m_typeChooser);
    // Kind 0 picks the name from the list; another kind, or an FTP login, has it typed.
    const bool pickFromList = m_campaignMode && m_nameInputKind == 0;
    form->addRow(tr("&Username :"), pickFromList ? static_cast<QWidget *>(m_userList) : m_nameField);
    form->addRow(tr("&Password :"), m_passwordField);
    layout->addLayout(form);
    setSizeFixed();
    // The widgets left out of the form belong to the dialog all the same.
    for (QWidget *widget : {static_cast<QWidget *>(m_typeChooser), static_cast<QWidget *>(m_userList),
                            static_cast<QWidget *>(m_nameField)}) {
        // Adding the form to the layout has given its widgets a parent by now, so those still
        // without one are the unused ones. Hidden, they do not appear over the form.
        if (!widget->parent()) {
            widget->setParent(centralWidget());
            widget->hide();
        }
    }

    connect(this, &KELVORDialog::btnCancelClicked, this, &frmIdentification::reject);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmIdentification::authentifier);

    setWindowTitle(m_campaignMode ? tr("User Authentification") : tr("FTP Authentification"));
    if (pickFromList) {
        // Filled before the locked user is looked up below, as that search goes through m_listed.
        fillListUsers();
        m_passwordField->setFocus();
    } else {
        m_nameField->setFocus();
    }
    setFixedWidth(180);

    // Both the list and the typed name are set to the locked user, since either may be the one in
    // use, and then disabled so that only the password can be entered.
    if (m_lockedUser) {
        for (qsizetype i = 0; i < m_listed.size(); ++i) {
            if (m_listed.at(i).user == m_lockedUser)
                m_userList->setCurrentIndex(int(i));
        }
        m_nameField->setText(m_lockedUser->getLoginInfos()->getLogin());
        m_userList->setEnabled(false);
        m_nameField->setEnabled(false);
        m_typeChooser->setEnabled(false);
        disableCancelButton();
    }
    // Changing the type refills the list, and with it m_listed.
    connect(m_typeChooser, &QComboBox::currentIndexChanged, this, &frmIdentification::fillListUsers);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        m_passwordField->setEnabled(true);
        m_passwordField->setFocus();
    });
}

bool frmIdentification::usersChosen() const
{
    return m_typeChooser->currentIndex() == 0;
}

// Gives those who may log in, in the campaign's order. Whoever has an empty login is left out; an
// administrator login keeps only administrators among the users, and vendors must be active. Where
// vendors are not offered, asking for them gives an empty list. Each entry has either its user or
// its vendor set, the other being null.
QList<frmIdentification::Candidate> frmIdentification::candidates(bool p_users) const
{
    QList<Candidate> found;
    if (p_users) {
        for (unsigned int i = 0; i < m_campaign->getNumberOfUsers(); ++i) {
            KELVOR::User *user = m_campaign->getUser(i, KELVOR::TypeID::ByPosition);
            const QString login = user->getLoginInfos()->getLogin();
            if (!login.isEmpty() && (!m_adminLogin || user->getType() == KELVOR::TypeUser::Admin))
                found.append({login, user, nullptr});
        }
    } else if (vendorsOffered()) {
        for (unsigned int i = 0; i < m_campaign->getNumberOfVendors(KELVOR::ActivityFilter::All); ++i) {
            KELVOR::Vendor *vendor = m_campaign->getVendor(i, KELVOR::TypeID::ByPosition);
            const QString login = vendor->getLoginInfos()->getLogin();
            if (vendor->isActive() && !login.isEmpty())
                found.append({login, nullptr, vendor});
        }
    }
    return found;
}

// Call it after construction: selecting the vendor type fires the signal connected in createUI,
// which refills m_listed with vendors before the login is searched there. The type is then fixed,
// so a vendor's session cannot become a user's. A current vendor goes before a current user.
void frmIdentification::keepSessionKind()
{
    const KELVOR::Vendor *vendor = m_campaign->getCurrentVendor();
    const KELVOR::User *user = m_campaign->getCurrentUser();
    if (vendor && vendorsOffered()) {
        m_typeChooser->setCurrentIndex(1);
        m_typeChooser->setEnabled(false);
    }
    const QString login = vendor ? vendor->getLoginInfos()->getLogin() : user ? user->getLoginInfos()->getLogin() : QString();
    for (qsizetype i = 0; i < m_listed.size(); ++i) {
        if (m_listed.at(i).login == login)
            m_userList->setCurrentIndex(int(i));
    }
    m_nameField->setText(login);
}

bool frmIdentification::nobodyToLogIn() const
{
    // Users are counted directly, not through candidates, so one with an empty login still counts
    // as somebody; vendors count only if the list would offer them.
    return m_campaignMode && m_campaign->getNumberOfUsers() == 0 && candidates(false).isEmpty();
}

// Fills m_listed and the combo box in the same order; authentifier relies on entry i of one being
// entry i of the other.
void frmIdentification::fillListUsers()
{
    m_userList->clear();
    m_listed = candidates(usersChosen());
    for (const Candidate &candidate : std::as_const(m_listed)) {
        const QIcon icon = candidate.user ? QIcon(userLevelIcon(int(candidate.user->getType())))
                                          : InstallPaths::icon(QStringLiteral("manage_vendor.png"));
        m_userList->addItem(icon, candidate.login);
    }
}

// Runs on OK. An unknown name or a wrong password keeps the dialog open, except for the third
// wrong password when the screen is not locked.
void frmIdentification::authentifier()
{
    if (!m_campaignMode) {
        *m_ftpUser = m_nameField->text();
        *m_ftpPassword = m_passwordField->text();
        accept();
        return;
    }
    // During the wait only the password field is disabled, so OK can still be pressed and is
    // ignored here.
    if (m_retryTimer.isActive())
        return;

    std::optional<Candidate> chosen;
    const int entry = m_userList->currentIndex();
    // An empty list has index -1 and falls through to the typed name.
    if (m_nameInputKind == 0 && entry >= 0 && entry < m_listed.size()) {
        chosen = m_listed.at(entry);
    } else {
        // Typed names follow the list's rules: whom the list would not offer is unknown.
        const QString typed = m_nameField->text();
        // The login must match exactly, upper and lower case included, and an empty name matches
        // nobody.
        for (const Candidate &candidate : candidates(usersChosen())) {
            if (!typed.isEmpty() && candidate.login == typed) {
                chosen = candidate;
                break;
            }
        }
    }
    if (!chosen) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Invalid username."), QMessageBox::Ok);
        m_nameField->setFocus();
        return;
    }

    const QString password = m_passwordField->text();
    const bool loggedIn = chosen->user ? m_campaign->loginUser(chosen->user, password)
                                       : m_campaign->loginVendor(chosen->vendor, password);
    if (loggedIn) {
        // Cleared before accept, because closeEvent refuses to close while a locked user is set.
        m_lockedUser = nullptr;
        accept();
        return;
    }
    // Counts wrong passwords only: an unknown name has returned above.
    ++m_failedAttempts;
    // Checked before the retry message, so the third failure shows just the cancellation. A locked
    // screen cannot be cancelled and goes on to the waits below.
    if (m_failedAttempts == 3 && !m_lockedUser) {
        Prompt::ask(this, QMessageBox::Information, authentificationTitle(),
                    tr("You've reached the maximum number of attempts for authentification. Login cancelled."),
                    QMessageBox::Ok);
        reject();
        return;
    }
    Prompt::ask(this, QMessageBox::Information, authentificationTitle(), tr("Incorrect password. Please try again."),
                QMessageBox::Ok);
    m_passwordField->clear();
    m_passwordField->setFocus();
    if (m_lockedUser && m_failedAttempts >= 3)
        waitBeforeRetry();
}

void frmIdentification::waitBeforeRetry()
{
    // The third failure waits FirstLockDelay, the fourth twice that, the fifth four times. From
    // the ninth on it stays at 64 times (6 doublings), which also bounds the shift.
    const int doublings = qMin(m_failedAttempts - 3, 6);
    m_passwordField->setEnabled(false);
    // When the timer runs out, the function connected in createUI enables the field again and
    // gives it the focus.
    m_retryTimer.start(FirstLockDelay << doublings);
}

// Cancel and the Escape key both come here, so neither leaves a locked screen.
void frmIdentification::reject()
{
    if (!m_lockedUser)
        KELVORDialog::reject();
}

// Closing the window from its frame arrives as an event, so the lock is checked here as well as in
// reject.
void frmIdentification::closeEvent(QCloseEvent *p_event)
{
    if (m_lockedUser)
        p_event->ignore();
    else
        KELVORDialog::closeEvent(p_event);
}
