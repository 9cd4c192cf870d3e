#include "shell/usercommands.h"

#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "campaign/organization.h"
#include "foundation/elidedlabel.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/newpassword.h"
#include "foundation/prompt.h"
#include "people/user.h"
#include "people/vendor.h"
#include "shell/mainwindow.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

/** The user's menu in the status bar, as wide as its title asks. Laid out right to left, a
 *  menu bar places its items from its own right edge and so asks for whatever width it
 *  has been given: it kept the campaign's name beside it shortened though the bar had
 *  room for it. */
class UserMenuBar : public QMenuBar
{
public:
    /** Its titles side by side, as the style sizes a menu bar's items. */
    QSize sizeHint() const override
    {
        ensurePolished();
        const QStyle *look = style();
        const int margin = look->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this)
                           + look->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
        const int spacing = look->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
        int width = 2 * margin;
        const QList<QAction *> items = actions();
        for (QAction *item : items) {
            if (!item->isVisible())
                continue;
            QStyleOptionMenuItem option;
            initStyleOption(&option, item);
            const QSize text = fontMetrics().size(Qt::TextShowMnemonic, item->text());
            width += look->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).width() + spacing;
        }
        return {std::max(width, minimumSizeHint().width()), QMenuBar::sizeHint().height()};
    }
};

} // namespace

UserCommands::UserCommands(MainWindow *p_window) : QObject(p_window), m_window(p_window) {}

QString UserCommands::loginName() const
{
    const KELVOR::Campaign *campaign = m_window->getCampaign();
    if (!campaign)
        return QString();
    if (const KELVOR::User *user = campaign->getCurrentUser())
        return user->getLoginInfos()->getLogin();
    if (const KELVOR::Vendor *vendor = campaign->getCurrentVendor())
        return vendor->getLoginInfos()->getLogin();
    return QString();
}

void UserCommands::createUserMenu()
{
    const KELVOR::Campaign *campaign = m_window->getCampaign();
    if (!campaign)
        return;
    const KELVOR::Organization *organization = campaign->getOrganization();
    // The names are the campaign's: plain text inside the label's rich text.
    const QString label =
        tr("<strong>%1</strong> by %2")
            .arg(campaign->getCampaignName().toHtmlEscaped(),
                 organization ? organization->getName().toHtmlEscaped() : QString());
    QStatusBar *statusBar = m_window->statusBar();
    if (!m_userMenu) {
        // A menu bar of its own, so that the menu opens upwards from the status bar.
        auto *menuBar = new UserMenuBar;
        menuBar->setDefaultUp(true);
        menuBar->setLayoutDirection(Qt::RightToLeft);
        m_userMenu = menuBar->addMenu(loginName());
        connect(m_userMenu->addAction(InstallPaths::icon(QStringLiteral("lock-screen.png")), tr("&Lock Screen")),
                &QAction::triggered, this, &UserCommands::lockScreen);
        m_userMenu->addSeparator();
        connect(m_userMenu->addAction(InstallPaths::icon(QStringLiteral("admin.png")), tr("&Administrator Login")),
                &QAction::triggered, this, &UserCommands::adminLogin);
        connect(m_userMenu->addAction(InstallPaths::icon(QStringLiteral("switch-user.png")), tr("&Switch User")),
                &QAction::triggered, this, &UserCommands::switchUser);
        statusBar->addPermanentWidget(menuBar, 0);
        // A long campaign name is shortened rather than widen the window.
        m_campaignLabel = new ElidedLabel;
        m_campaignLabel->setObjectName(QStringLiteral("campaignLabel"));
        m_campaignLabel->setTextFormat(Qt::RichText);
        m_campaignLabel->setText(label);
        statusBar->addWidget(m_campaignLabel, 0);
    } else {
        m_campaignLabel->setText(label);
    }
    showLogin();
    // A login made elsewhere (the campaign's first user, a command that asked for one)
    // shows here too.
    connect(campaign, &KELVOR::Campaign::loginChanged, this, &UserCommands::showLogin, Qt::UniqueConnection);
    statusBar->show();
}

void UserCommands::showLogin()
{
    const KELVOR::Campaign *campaign = m_window->getCampaign();
    if (!campaign || !m_userMenu)
        return;
    m_userMenu->setTitle(loginName());
    // A vendor sees whose menu it is, but may not lock, switch or log in as someone else.
    m_userMenu->setEnabled(campaign->getCurrentUser() != nullptr);
    m_userMenu->menuAction()->setEnabled(campaign->getCurrentUser() != nullptr);
}

void UserCommands::lockScreen()
{
    if (KELVOR::Campaign *campaign = m_window->getCampaign())
        askUserLogin(m_window, campaign, false, true, campaign->getCurrentUser());
}

void UserCommands::adminLogin()
{
    if (KELVOR::Campaign *campaign = m_window->getCampaign()) {
        askUserLogin(m_window, campaign, true, true, nullptr);
        m_userMenu->setTitle(loginName());
    }
}

void UserCommands::switchUser()
{
    if (KELVOR::Campaign *campaign = m_window->getCampaign()) {
        askUserLogin(m_window, campaign, false, true, nullptr);
        m_userMenu->setTitle(loginName());
    }
}

void UserCommands::logInAgain()
{
    if (KELVOR::Campaign *campaign = m_window->getCampaign()) {
        askLoginAgain(m_window, campaign);
        m_userMenu->setTitle(loginName());
    }
}

void UserCommands::information(const QString &p_text)
{
    Prompt::ask(m_window, QMessageBox::Information, tr("Change My Password"), p_text, QMessageBox::Ok);
}

void UserCommands::changeMyPassword()
{
    KELVOR::Campaign *campaign = m_window->getCampaign();
    if (!campaign || (!campaign->getCurrentUser() && !campaign->getCurrentVendor()))
        return;
    const std::optional<QString> current = Prompt::current().text(m_window, tr("Change My Password"),
                                                                  tr("Enter your current password :"), QLineEdit::Password);
    if (!current)
        return;
    // The campaign compares it: a shared campaign's server does, as no digest reaches us.
    if (!campaign->isCurrentPassword(*current)) {
        information(tr("Error : Wrong password."));
        return;
    }
    const std::optional<QString> first = askNewPassword(m_window, tr("Change My Password"));
    if (!first)
        return;

    // Users and vendors alike keep only the digest of the new password; a database or a
    // server stores it at once, a file campaign with its next save.
    if (!campaign->changeCurrentPassword(*first)) {
        Prompt::ask(m_window, QMessageBox::Warning, tr("Change My Password"),
                    tr("Error : The new password could not be stored.\n%1").arg(campaign->getLastRefusal()),
                    QMessageBox::Ok);
        return;
    }
    information(tr("The password has been succesfully changed."));
}
