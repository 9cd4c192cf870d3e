/*
 * Collects the settings of a web site, stores them and uploads the site over FTP. accept() only
 * starts the work; the rest is driven by results arriving in ftpCommandFinished(): a login leads
 * to checkFolder(), the listing to startUpload() or offerToMakeFolder(), and the end of the run to
 * uploadDone(). m_checkingFolder and m_uploading say which stage the results belong to, and with
 * both false a result other than connect or login is ignored. Failures return to the open wizard,
 * where another Finish begins again from accept().
 */
#include "web/frmpxnwizard.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "storage/campaigndatabase.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/wrapfit.h"
#include "storage/webinterface.h"
#include "web/ftpcommandwatch.h"
#include "web/ftpmessages.h"
#include "web/pxnmessagepage.h"
#include "web/pxnoptionspage.h"
#include "web/pxnserverpage.h"
#include "web/remotefoldermaker.h"

#include <QProgressDialog>

using KELVOR::FtpClient;
using KELVOR::PXNProperty;

frmPXNWizard::frmPXNWizard(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : QWizard(p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmPXNWizard"));
    auto *intro = new PXNMessagePage(tr("Introduction"),
                                     tr("This wizard will help you to setup PXN. You will need an FTP access to a web "
                                        "server to do that."),
                                     this);
    intro->setObjectName(QStringLiteral("introPage"));
    addPage(intro);
    addPage(new PXNServerPage(this));
    addPage(new PXNOptionsPage(p_campaign, this));
    auto *finish = new PXNMessagePage(tr("Finish Setup"),
                                      tr("%1 is now ready to upload PXN files to the server. Please click on Finish to "
                                         "upload it.")
                                          .arg(QStringLiteral("KELVOR++")),
                                      this);
    finish->setObjectName(QStringLiteral("finishPage"));
    addPage(finish);
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::HaveHelpButton, false);
    setPixmap(QWizard::LogoPixmap, QPixmap(InstallPaths::iconsFolder() + QStringLiteral("pxn48.png")));
    setWindowTitle(tr("PXN Setup Wizard"));
    WrapFit::wizardHeader(this);
    // Comes after the addPage() calls, because setField() can only reach fields whose page is
    // already in the wizard.
    startFromStoredSettings();

    m_progress = new QProgressDialog(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setWindowModality(Qt::WindowModal);
    // With auto-close or auto-reset on, the dialog would reset itself as soon as the value reached
    // the maximum. Here the code hides it, once the run has ended.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // A new QProgressDialog starts a timer that would make it appear by itself; reset() stops that
    // timer, so the dialog waits for startUpload().
    m_progress->reset();
    m_progress->hide();
    connect(m_progress, &QProgressDialog::canceled, this, &frmPXNWizard::cancelUpload);
}

void frmPXNWizard::startFromStoredSettings()
{
    if (m_campaign->getStorageFormat() != KELVOR::StorageFormat::MySQLDatabase)
        return;
    // Run again (the web interface switched off and on, a setup that did not end), the
    // wizard starts from what the last setup stored.
    const std::optional<QHash<PXNProperty, QString>> stored =
        KELVOR::WebInterface::readSettings(m_campaign->getDatabase());
    // An empty FTP host counts as no earlier setup, and the pages keep their own defaults.
    if (!stored || stored->value(PXNProperty::FtpHost).isEmpty())
        return;
    const std::pair<const char *, PXNProperty> fields[] = {
        {"ServerPage.txtServer", PXNProperty::FtpHost},       {"ServerPage.txtPathServer", PXNProperty::FtpFolder},
        {"ServerPage.txtUrlSite", PXNProperty::SiteUrl},      {"ServerPage.txtHostOverwrite", PXNProperty::MySQLHost},
        {"ServerPage.txtUser", PXNProperty::FtpUser},         {"ServerPage.txtPass", PXNProperty::FtpPassword},
        {"OptionsPage.cboStyle", PXNProperty::SiteStyle},     {"OptionsPage.txtTextHomePage", PXNProperty::MainPageText},
    };
    // value() gives a null string for a property that was not stored, so such a field is emptied
    // rather than left at its default.
    for (const auto &[name, property] : fields)
        setField(QLatin1String(name), stored->value(property));
    // A setup that kept no password was told not to remember it.
    setField(QStringLiteral("ServerPage.chkRememberPassword"), !stored->value(PXNProperty::FtpPassword).isEmpty());
}

void frmPXNWizard::tell(QMessageBox::Icon p_icon, const QString &p_title, const QString &p_text)
{
    Prompt::ask(this, p_icon, p_title, p_text, QMessageBox::Ok);
}

bool frmPXNWizard::checkInput()
{
    if (m_campaign->getStorageFormat() != KELVOR::StorageFormat::MySQLDatabase) {
        tell(QMessageBox::Information, windowTitle(),
             tr("Only a campaign stored in a MySQL database can have a web site: the site reads its data there."));
        return false;
    }
    // A line break in a setting would reach an FTP command or the generated PHP file.
    for (const char *name : {"ServerPage.txtServer", "ServerPage.txtPathServer", "ServerPage.txtUrlSite",
                             "ServerPage.txtHostOverwrite", "ServerPage.txtUser", "ServerPage.txtPass"}) {
        // The raw text is tested, before accept() trims it, so even a trailing line break is
        // refused.
        if (FtpMessages::hasControlCharacter(field(QLatin1String(name)).toString())) {
            tell(QMessageBox::Information, windowTitle(),
                 tr("The server's information cannot hold a line break or another control character."));
            return false;
        }
    }
    // The site's constants file holds the campaign's connection data too.
    const KELVOR::DBInfos *connection = m_campaign->getDBInformations();
    // Without connection data there is nothing to test, and the check passes.
    if (connection
        && (FtpMessages::hasControlCharacter(connection->getDatabase()) || FtpMessages::hasControlCharacter(connection->getUser())
            || FtpMessages::hasControlCharacter(connection->getPassword()))) {
        tell(QMessageBox::Information, windowTitle(),
             tr("The campaign's database name, user name or password holds a control character, which the web site "
                "cannot be given."));
        return false;
    }
    return true;
}

// Replaces QWizard::accept() without calling it, so pressing Finish does not close the wizard;
// uploadDone() does that later through done().
void frmPXNWizard::accept()
{
    if (!checkInput())
        return;
    const QString server = field(QStringLiteral("ServerPage.txtServer")).toString().trimmed();
    const QString path = field(QStringLiteral("ServerPage.txtPathServer")).toString().trimmed();
    const QString url = field(QStringLiteral("ServerPage.txtUrlSite")).toString().trimmed();
    const QString host = field(QStringLiteral("ServerPage.txtHostOverwrite")).toString().trimmed();
    QString user = field(QStringLiteral("ServerPage.txtUser")).toString().trimmed();
    // Unlike the other server fields, the password is not trimmed, since a space at either end may
    // belong to it.
    QString password = field(QStringLiteral("ServerPage.txtPass")).toString();
    const bool remember = field(QStringLiteral("ServerPage.chkRememberPassword")).toBool();
    const QString style = field(QStringLiteral("OptionsPage.cboStyle")).toString();
    const QString homePage = field(QStringLiteral("OptionsPage.txtTextHomePage")).toString();

    // The interface is switched on before it is fetched, and m_web is assigned inside the
    // condition: either a failed switch or a null interface stops here, before m_web is used.
    if (!m_campaign->setPXNState(true) || !(m_web = m_campaign->getWebInterface())) {
        tell(QMessageBox::Warning, windowTitle(), tr("The web interface of the campaign could not be switched on."));
        return;
    }
    // Cleared before setupPXN(), so that an empty password is what gets stored. The login prompt
    // further down then fills the variable again for this connection only.
    if (!remember)
        password.clear();
    // The chain stops at the first store that fails; the settings stored before it are not undone
    // here.
    if (!m_web->setupPXN(server, path, user, password, QUrl(url), host)
        || !m_web->setProperty(PXNProperty::SiteStyle, style) || !m_web->setProperty(PXNProperty::MainPageText, homePage)) {
        tell(QMessageBox::Warning, windowTitle(),
             tr("The settings of the web site could not be stored:\n%1").arg(m_campaign->getLastDBError()));
        return;
    }
    // Refusing the prompt leaves the settings stored and the wizard open, with no connection
    // begun.
    if (!remember && !askFtpLogin(this, &user, &password))
        return;

    // The watch is made once and kept for a repeated Finish, so the signals are not connected a
    // second time. After a complete upload uploadDone() sets the pointer back to null.
    if (!m_ftp) {
        m_ftp = new FtpCommandWatch(m_web, this);
        connect(m_ftp, &FtpCommandWatch::commandFinished, this, &frmPXNWizard::ftpCommandFinished);
        connect(m_ftp, &FtpCommandWatch::runDone, this, &frmPXNWizard::uploadDone);
    }
    // Whatever an earlier Finish left running goes.
    delete m_folderMaker;
    m_folderMaker = nullptr;
    m_ftp->restart();
    // A Finish pressed again after an interrupted attempt may find either flag still set; left so,
    // a result of the new session would be taken for a stage it has not reached.
    m_uploading = false;
    m_checkingFolder = false;
    m_web->connectFTP(user, password);
}

void frmPXNWizard::ftpCommandFinished(FtpClient::Command p_command, bool p_error)
{
    const QString host = m_web->getProperty(PXNProperty::FtpHost);
    // A successful ConnectToHost needs no action; the folder is checked only after the login.
    if (p_command == FtpClient::Command::ConnectToHost || p_command == FtpClient::Command::Login) {
        if (p_error)
            tell(QMessageBox::Warning, tr("FTP Error"), FtpMessages::loginFailure(*m_ftp->client(), host, FtpMessages::Wizard));
        else if (p_command == FtpClient::Command::Login)
            checkFolder();
        return;
    }
    if (m_checkingFolder && p_command == FtpClient::Command::List) {
        // Cleared before acting on the answer, so that a later List is not taken for this check.
        m_checkingFolder = false;
        if (p_error)
            offerToMakeFolder(m_ftp->client()->errorString());
        else
            startUpload();
        return;
    }
    // Results of the folder maker's commands also end here, as both flags are false while it
    // works.
    if (!m_uploading)
        return;
    if (p_error) {
        // The client drops what was queued behind a failure: the upload ends here.
        m_uploading = false;
        m_progress->hide();
        tell(QMessageBox::Warning, tr("FTP Error"), uploadFailure(p_command));
        return;
    }
    // Only stored files move the bar; Mkpath and Cd do not. With a maximum of 40 and nine files
    // stored, the tenth Put takes the value from 9 to 10.
    if (p_command == FtpClient::Command::Put)
        m_progress->setValue(m_progress->value() + 1);
}

// Reads the error and path the client holds now, so it must be called before the client is aborted
// or given new work.
QString frmPXNWizard::uploadFailure(FtpClient::Command p_command) const
{
    const FtpClient &client = *m_ftp->client();
    const QString host = m_web->getProperty(PXNProperty::FtpHost);
    const QString path = client.errorPath();
    QString why;
    // The upload starts only after a login, so a host not found or a refused connection at this
    // point is told as a lost connection.
    switch (client.error()) {
    case FtpClient::Error::HostNotFound:
    case FtpClient::Error::ConnectionRefused:
        why = tr("The connection to the server was lost.");
        break;
    case FtpClient::Error::UnknownError:
        why = tr("The server answered: %1").arg(client.errorString());
        break;
    default:
        why = client.errorString();
    }
    switch (p_command) {
    case FtpClient::Command::Put:
        // The three texts go into one arg() call, which replaces them in a single pass: a file
        // name containing "%2" is shown as it is and not filled with the host.
        return tr("The file %1 could not be stored on the FTP server %2.\n%3").arg(path, host, why);
    case FtpClient::Command::Mkpath:
        return tr("The folder %1 could not be created on the FTP server %2.\n%3").arg(path, host, why);
    case FtpClient::Command::Cd:
        return tr("The folder %1 could not be opened on the FTP server %2.\n%3").arg(path, host, why);
    default:
        return tr("The upload to the FTP server %1 stopped.\n%2").arg(host, why);
    }
}

void frmPXNWizard::checkFolder()
{
    // Listed, the folder stays where the upload expects to start from.
    m_checkingFolder = true;
    m_ftp->client()->list(m_web->getProperty(PXNProperty::FtpFolder));
}

void frmPXNWizard::offerToMakeFolder(const QString &p_reason)
{
    const QString folder = m_web->getProperty(PXNProperty::FtpFolder);
    const QString host = m_web->getProperty(PXNProperty::FtpHost);
    if (Prompt::ask(this, QMessageBox::Question, tr("FTP Error"),
                    tr("The folder %1 does not exist on the FTP server %2, or it cannot be opened (the server answered: "
                       "%3).\n\nCreate the folder, then upload the site into it?")
                        .arg(folder, host, p_reason),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    delete m_folderMaker;
    m_folderMaker = new RemoteFolderMaker(m_ftp, folder, this);
    // The folder and host are captured by copy, because the lambda runs after this method has
    // returned.
    connect(m_folderMaker, &RemoteFolderMaker::finished, this, [this, folder, host](const QString &p_error) {
        // The maker is still emitting its signal, so it cannot be deleted at once. Setting the
        // pointer to null keeps the delete in accept() from freeing it a second time.
        m_folderMaker->deleteLater();
        m_folderMaker = nullptr;
        if (p_error.isEmpty())
            startUpload();
        else
            tell(QMessageBox::Warning, tr("FTP Error"),
                 tr("The folder %1 could not be created on the FTP server %2:\n%3").arg(folder, host, p_error));
    });
    m_folderMaker->start();
}

void frmPXNWizard::startUpload()
{
    const QString folder = InstallPaths::shareFolder() + QStringLiteral("pxn/");
    m_progress->setLabelText(tr("Uploading files..."));
    // The range is set before any file is queued, so that the bar counts against the full number
    // from the start.
    m_progress->setRange(0, KELVOR::WebInterface::countUploadFiles(folder));
    m_progress->setValue(0);
    m_progress->show();
    KELVOR::FileErrorCode error = KELVOR::FileErrorCode::NoError;
    if (!m_web->uploadFiles(folder, &error)) {
        // Nothing of a site that could not be read whole is sent.
        m_ftp->client()->abort();
        m_progress->hide();
        tell(QMessageBox::Warning, tr("File Error"),
             tr("An error has occured while loading PXN files :\n%1").arg(KELVOR::getLiteralFileErrorCode(error)));
        return;
    }
    // Set only when the whole site is queued. The abort() above therefore runs with the flag
    // false, and whatever it makes the client report is passed over by ftpCommandFinished() and
    // uploadDone().
    m_uploading = true;
    qCDebug(lcWeb) << "site upload queued," << m_progress->maximum() << "files";
}

void frmPXNWizard::uploadDone(bool)
{
    // A command of the upload that failed has ended it already (ftpCommandFinished); a
    // failure of the same run before it, such as the site's folder found missing, was dealt
    // with before the upload began.
    if (!m_uploading)
        return;
    m_uploading = false;
    // The connection outlives the wizard: a later session's results are none of its business.
    m_ftp->disconnect(this);
    // This slot runs inside a signal of m_ftp, hence deleteLater() rather than delete.
    m_ftp->deleteLater();
    m_ftp = nullptr;
    // Brings the bar to its end whatever number of Put results was counted.
    m_progress->setValue(m_progress->maximum());
    m_progress->hide();
    tell(QMessageBox::Information, tr("PXN Setup"), tr("PXN Setup has completed succesfully."));
    done(QDialog::Accepted);
}

// The wizard stays open after a cancel, and the next Finish connects and uploads from the
// beginning.
void frmPXNWizard::cancelUpload()
{
    if (!m_uploading)
        return;
    // Between two transfers the abort ends the run without an error: the upload is over
    // here, whatever the client reports next.
    m_uploading = false;
    m_progress->hide();
    m_ftp->client()->abort();
}
