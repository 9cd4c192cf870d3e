/*
 * Shows the web site page and steers its FTP session. connectDisconnectFTP() asks for the login
 * and starts a fresh session; command results then come back through m_ftp to
 * ftpCommandFinished(), which updates this page, warns the user or passes the outcome to
 * m_advancedTab. The web interface has to be set before createUI(), because the tabs are built
 * with a pointer to this page and ContentTab asks it for the web interface in its constructor.
 */
#include "web/frmmanagepxn.h"

#include "campaign/campaign.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/prompt.h"
#include "storage/webinterface.h"
#include "web/advancedtab.h"
#include "web/contenttab.h"
#include "web/ftpcommandwatch.h"
#include "web/ftpmessages.h"
#include "web/messagestab.h"
#include "web/preferencestab.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using KELVOR::FtpClient;
using KELVOR::PXNProperty;

frmManagePXN::frmManagePXN(KELVOR::Campaign *p_campaign)
    : m_campaign(p_campaign), m_web(p_campaign->getWebInterface()), m_ftp(new FtpCommandWatch(m_web, this))
{
    connect(m_ftp, &FtpCommandWatch::commandFinished, this, &frmManagePXN::ftpCommandFinished);
    createUI();
}

void frmManagePXN::createUI()
{
    m_title = new QLabel(tr("PXN Manager"));
    m_title->setObjectName(QStringLiteral("title"));
    m_website = new QLabel(tr("No website"));
    m_website->setObjectName(QStringLiteral("website"));
    m_website->setTextFormat(Qt::PlainText);
    m_ftpStatus = new QLabel(tr("FTP Not connected"));
    m_ftpStatus->setObjectName(QStringLiteral("ftpStatus"));
    m_ftpStatus->setTextFormat(Qt::PlainText);

    m_contentTab = new ContentTab(this, m_campaign);
    m_messagesTab = new MessagesTab(this, m_campaign);
    m_preferencesTab = new PreferencesTab(this, m_campaign);
    m_advancedTab = new AdvancedTab(this, m_campaign);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(m_contentTab, InstallPaths::icon(QStringLiteral("internet70.png")), tr("Browse Web Site"));
    m_tabs->addTab(m_messagesTab, InstallPaths::icon(QStringLiteral("internet-mail.png")), tr("Messages"));
    m_tabs->addTab(m_preferencesTab, InstallPaths::icon(QStringLiteral("preferences.png")), tr("Preferences"));
    m_tabs->addTab(m_advancedTab, InstallPaths::icon(QStringLiteral("modify.png")), tr("Advanced"));

    m_website->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ftpStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QUrl url = m_web->getWebsiteUrl();
    // Otherwise the label keeps its "No website" text.
    if (url.isValid() && !url.isEmpty())
        m_website->setText(url.toString());

    m_title->setFont(ProgramFont::sized(m_title->font(), 25, true));
    QFont font = m_website->font();
    font.setBold(true);
    m_website->setFont(font);
    m_ftpStatus->setFont(font);

    auto *grid = new QGridLayout;
    grid->addWidget(m_title, 0, 0, 2, 1);
    grid->addWidget(m_website, 0, 1);
    grid->addWidget(m_ftpStatus, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_tabs);
}

void frmManagePXN::reloadUI()
{
    m_messagesTab->reloadMessages();
}

void frmManagePXN::connectDisconnectFTP()
{
    // askFtpLogin() is handed the stored login in these two variables, and what they hold
    // afterwards, not the stored properties, goes to connectFTP().
    QString user = m_web->getProperty(PXNProperty::FtpUser);
    QString password = m_web->getProperty(PXNProperty::FtpPassword);
    if (!askFtpLogin(this, &user, &password))
        return;
    // A new session on a new client: nothing of an earlier one reports here any more.
    m_ftp->restart();
    // Has to follow restart(), which ends by disconnecting the web interface's FTP client.
    m_web->connectFTP(user, password);
}

void frmManagePXN::ftpCommandFinished(FtpClient::Command p_command, bool p_error)
{
    const QString host = m_web->getProperty(PXNProperty::FtpHost);
    switch (p_command) {
    case FtpClient::Command::ConnectToHost:
    case FtpClient::Command::Login:
        // A failed connection or login ends the session: the message is composed from the client's
        // error first, then the pending commands are cleared and the client aborted, so that
        // nothing queued behind the login is left.
        if (p_error) {
            Prompt::ask(this, QMessageBox::Information, tr("FTP"),
                        FtpMessages::loginFailure(*m_ftp->client(), host, FtpMessages::Page), QMessageBox::Ok);
            m_ftp->client()->clearPendingCommands();
            m_ftp->client()->abort();
            return;
        }
        // ConnectToHost succeeding changes nothing yet; only a successful login shows the folder
        // and has the file manager open it.
        if (p_command == FtpClient::Command::Login) {
            m_ftpStatus->setText(tr("Connected to %1").arg(m_web->getProperty(PXNProperty::FtpFolder)));
            m_advancedTab->createUI();
            m_advancedTab->openFolder(m_web->getProperty(PXNProperty::FtpFolder));
        }
        return;
    // Cd and Get pass success and failure alike to the file manager and return, so they skip the
    // updateView() at the end.
    case FtpClient::Command::Cd:
        m_advancedTab->cdFinished(!p_error);
        return;
    case FtpClient::Command::Get:
        m_advancedTab->downloadFinished(!p_error);
        return;
    // Commands that change the server break out to updateView() whether they worked or not, so a
    // refused Rmdir gives a warning and then an updated view.
    case FtpClient::Command::Mkdir:
        if (p_error)
            warn(tr("New Folder"), m_ftp->client()->errorString());
        break;
    case FtpClient::Command::Remove:
    case FtpClient::Command::Rmdir:
        if (p_error)
            warn(tr("Delete File or Folder"), m_ftp->client()->errorString());
        break;
    case FtpClient::Command::Put:
        if (p_error)
            warn(tr("Upload File"), m_ftp->client()->errorString());
        break;
    // Other commands, List among them, end here without updating the view.
    default:
        return;
    }
    m_advancedTab->updateView();
}

void frmManagePXN::warn(const QString &p_title, const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Warning, p_title, p_text, QMessageBox::Ok);
}
