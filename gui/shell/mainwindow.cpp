/*
 * Runs the main window: it owns the open campaign, the page that shows it, the auto-save thread
 * and the connection watcher, and swaps them as campaigns open and close. Each way of opening ends
 * in finishOpening, which checks errors, repairs, asks for a login and calls showCampaign; the
 * campaign open before stays untouched until that point. releaseCampaign is the one place that
 * takes a campaign down, and its order matters, since thread, watcher, windows and page all point
 * into the campaign. With no campaign open, unloadCampaign puts the welcome screen in place.
 */
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/dbinfos.h"
#include "campaign/enumerations.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/windowkeeper.h"
#include "people/customercat.h"
#include "people/user.h"
#include "people/vendor.h"
#include "reports/temporaryfolder.h"
#include "storage/fileaccess.h"
#include "storage/localdbmanager.h"
#include "foundation/pageids.h"
#include "shell/autosavethread.h"
#include "shell/backups.h"
#include "shell/campaigncommands.h"
#include "shell/centralview.h"
#include "shell/connectionstatus.h"
#include "shell/commands.h"
#include "shell/frmwelcome.h"
#include "shell/helpcontents.h"
#include "shell/launchtable.h"
#include "shell/placeholderpage.h"
#include "shell/recentcampaigns.h"
#include "shell/recentcampaignsmenu.h"
#include "shell/reportsmenu.h"
#include "shell/startup.h"
#include "shell/usercommands.h"
#include "ui_mainwindow.h"
#include "foundation/settingkeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <optional>
#include <utility>

namespace {

const QString kProgramTitle = QStringLiteral("KELVOR++");

/** The folder of the campaign file opened last, where the file dialog starts; empty when
 *  none is known. */
QString lastCampaignFolder()
{
    // Takes the first entry that is an absolute path in a folder that still exists. With
    // "localdb:3" before "/home/me/fair.kvl" the result is "/home/me", because the database
    // reference is not an absolute path.
    for (const QString &entry : recentCampaigns()) {
        const QFileInfo file(entry);
        if (!entry.isEmpty() && file.isAbsolute() && file.dir().exists())
            return file.absolutePath();
    }
    return QString();
}

} // namespace

MainWindow *MainWindow::getInstance()
{
    // The window is made on the first call, which must come after the application object exists.
    // Code run by the constructor must not call getInstance: entering the initialisation of a
    // static again is undefined behaviour.
    static MainWindow *instance = new MainWindow(nullptr, QCoreApplication::arguments());
    return instance;
}

MainWindow::MainWindow(QWidget *parent, const QStringList &p_arguments)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    warnAboutUnreadableNumberFormat();
    ui->setupUi(this);
    // Its state, size and place are the user's: no page or report changes them.
    new WindowKeeper(this);
    // The tool bars show actions that m_commands holds, so the commands come first.
    createCommands();
    createToolBars();
    setWindowIcon(InstallPaths::icon(windowIconFile(QDate::currentDate())));
    statusBar();
    // Made before a campaign can be loaded, because showCampaign connects to it and has it build
    // the user menu. The command handlers read the pointer when they run, so they may be set up
    // earlier.
    m_userCommands = new UserCommands(this);
    KELVOR::Campaign::initSaveSystem();
    // The first argument is the program itself; the second, when given, is the campaign. The
    // window is not on screen yet, so the low-stock check of such a campaign waits for showEvent.
    if (p_arguments.size() > 1)
        loadCampaign(KELVOR::StorageFormat::LocalFile, commandLineCampaign(p_arguments.at(1)));
    // Reached without an argument, and also when the campaign named there did not open or the user
    // gave up on the way: the welcome screen is then the first page.
    if (!m_campaign)
        unloadCampaign();

    QFile styleSheetFile(InstallPaths::programFolder() + QStringLiteral("style.qss"));
    if (styleSheetFile.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromLatin1(styleSheetFile.readAll()));
}

MainWindow::~MainWindow()
{
    // Done by hand because the order would otherwise be wrong: members go before the base class
    // deletes the child widgets, so the campaign would be gone while its page still pointed to it.
    releaseCampaign();
}

QString MainWindow::commandLineCampaign(const QString &p_argument)
{
    // A local database is named by its number; anything else is a file, kept in the recent
    // list wherever the program is started from next.
    return localDatabaseOf(p_argument) || p_argument.isEmpty() ? p_argument : QFileInfo(p_argument).absoluteFilePath();
}

QString MainWindow::windowIconFile(const QDate &p_today)
{
    // Both ends count: 10 and 25 December show the Christmas icon, 9 and 26 December the usual
    // one.
    const bool christmas = p_today.month() == 12 && p_today.day() >= 10 && p_today.day() <= 25;
    return christmas ? QStringLiteral("kelvor_christmas.png") : QStringLiteral("kelvor.png");
}

void MainWindow::createCommands()
{
    m_launcher = new Launcher(launchTable(), this);
    registerAreaWindows(*m_launcher);
    // The commands get a function instead of a pointer, so they see the campaign open at the time
    // of the call, or null, and hold none that was closed.
    m_commands = new Commands(this, m_launcher, [this] { return m_campaign.get(); });
    // The empty path makes loadCampaign ask for a file.
    m_commands->handle(QStringLiteral("actOpenFile"), [this] { openCampaign(QString()); });
    m_commands->handle(QStringLiteral("actCloseCampaign"), [this] { closeCampaign(); });
    m_commands->handle(QStringLiteral("actQuit"), [this] { close(); });
    m_commands->handle(QStringLiteral("actChangeMyPassword"), [this] { m_userCommands->changeMyPassword(); });
    m_commands->handle(QStringLiteral("actCategoryTree"), [this] { testSlot(); });
    m_commands->handle(QStringLiteral("actNewCampaign"), [this] { newCampaign(); });
    m_commands->handle(QStringLiteral("actOpenLocalDB"),
                       [this] { loadCampaign(KELVOR::StorageFormat::LocalDatabase, QString()); });
    m_commands->handle(QStringLiteral("actOpenMySQL"), [this] { openMySQLCampaign(); });
    m_commands->handle(QStringLiteral("actOpenNetwork"), [this] { openNetworkCampaign(); });
    m_commands->handle(QStringLiteral("actSettings"), [this] { appSettings(); });
    // The import holds back the campaign's change notices: every page reads it again after.
    m_commands->handle(QStringLiteral("actImportModel"), [this] {
        LaunchArgs args;
        if (m_launcher->launch(QString::fromLatin1(LaunchId::ImportModel), m_campaign.get(), this, &args)
                == Launcher::Outcome::Opened
            && args.result == QDialog::Accepted && centralView())
            centralView()->reloadAllPages();
    });
    createCampaignMenus();
    m_commands->applyState(WindowState::NoCampaign);
    // After the window that asked it has gone.
    connect(m_launcher, &Launcher::reopenAsked, this, [this](KELVOR::Campaign *p_campaign) {
        // A request for a campaign that has been replaced meanwhile no longer matches and is
        // dropped. The pointer is only compared, not followed.
        if (p_campaign && p_campaign == m_campaign.get())
            QMetaObject::invokeMethod(this, &MainWindow::reopenCampaign, Qt::QueuedConnection);
    });
}

void MainWindow::createCampaignMenus()
{
    m_reportsMenu = new ReportsMenu(m_commands->menu(QStringLiteral("menuReports")),
                                    InstallPaths::shareFolder() + QStringLiteral("Reports/"), this);
    m_reportsMenu->reload();
    m_recentMenu = new RecentCampaignsMenu(m_commands->menu(QStringLiteral("menuRecent")), this);
    connect(m_recentMenu, &RecentCampaignsMenu::campaignChosen, this, &MainWindow::openCampaign);
    // The window fills the menu: that makes it available.
    m_commands->handle(QStringLiteral("menuRecent"), [] {});
    m_commands->handle(QStringLiteral("actHelpContents"), [this] { HelpContents::show(this); });
    // Made last, since it works with the commands, the launcher and the reports menu made above.
    m_campaignCommands = new CampaignCommands(this, m_commands, m_launcher, m_reportsMenu);
}

CentralView *MainWindow::centralView() const
{
    // Null while no campaign is open, and also in a vendor's session, whose page is the orders
    // page. Callers check the result before using it.
    return qobject_cast<CentralView *>(m_campaignPage);
}

void MainWindow::createToolBars()
{
    // Each button is the very action the menu uses, so a command that is switched off goes off in
    // the bar as well.
    const auto bar = [this](const QString &p_title, const char *p_name, const QStringList &p_commands) {
        QToolBar *toolbar = addToolBar(p_title);
        toolbar->setObjectName(QLatin1String(p_name));
        for (const QString &command : p_commands)
            toolbar->addAction(m_commands->action(command));
        return toolbar;
    };
    m_actionsToolbar = bar(tr("Actions Toolbar"), "actionsToolbar",
                           {QStringLiteral("actAddOrder"), QStringLiteral("actAddDelivery"), QStringLiteral("actProducts"),
                            QStringLiteral("actStats"), QStringLiteral("actProperties")});
    m_mainToolbar = bar(tr("Main Toolbar"), "mainToolbar",
                        {QStringLiteral("actCloseCampaign"), QStringLiteral("actCalculator")});

    for (QToolBar *toolbar : {m_actionsToolbar, m_mainToolbar}) {
        toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

void MainWindow::applyState(WindowState p_state)
{
    // For the two open states m_campaign must be set already, as its name goes into the title.
    // Callers therefore change m_campaign first and the state afterwards.
    const bool open = p_state != WindowState::NoCampaign;
    const bool user = p_state == WindowState::User;
    setWindowTitle(open ? m_campaign->getCampaignName() + QStringLiteral(" - ") + kProgramTitle : kProgramTitle);
    m_commands->applyState(p_state);
    // Comes after the general state, which would otherwise overwrite this choice: here the
    // campaign, and not the kind of user, decides.
    if (user)
        m_commands->setEnabled(QStringLiteral("actPXNManager"), m_campaign->isPXNEnabled());
    // A vendor sees no tool bar: its entries reach administrators' commands.
    m_actionsToolbar->setVisible(user);
    m_mainToolbar->setVisible(user);
    statusBar()->setVisible(open);
}

frmWelcome *MainWindow::makeWelcomeScreen()
{
    auto *welcome = new frmWelcome(this);
    // The commands own this menu, so it has to exist before the first welcome screen is made.
    welcome->setOpenMenu(m_commands->menu(QStringLiteral("menuOpen")));
    QAction *newCampaign = m_commands->action(QStringLiteral("actNewCampaign"));
    QAction *help = m_commands->action(QStringLiteral("actHelpContents"));
    // Triggering the action rather than calling newCampaign runs the same path as the menu, and a
    // disabled action ignores the trigger.
    connect(welcome, &frmWelcome::newCampaign, newCampaign, &QAction::trigger);
    connect(welcome, &frmWelcome::openCampaign, this, &MainWindow::openCampaign);
    connect(welcome, &frmWelcome::showHelp, help, &QAction::trigger);
    connect(welcome, &frmWelcome::showAbout, this, &MainWindow::aboutKELVOR);
    // Its buttons run the menu's commands, and are off while those are.
    for (const auto &[button, action] : {std::pair{"btnNew", newCampaign}, std::pair{"btnHelp", help}})
        welcome->findChild<QPushButton *>(QLatin1String(button))->setEnabled(action->isEnabled());
    return welcome;
}

void MainWindow::releaseCampaign()
{
    // A check still queued by showEvent finds this flag down and does nothing.
    m_lowStockPending = false;
    // The thread stops before its campaign goes, and the page and the windows before the
    // campaign they show.
    m_autoSave.reset();
    delete m_connection;
    m_connection = nullptr;
    // Windows of the campaign are closed while it still exists, since they may read from it as
    // they go.
    if (m_launcher && m_campaign)
        m_launcher->closeCampaignWindows(m_campaign.get());
    if (m_campaignPage) {
        // Taking the page out of the window first hands its ownership back here, so it is deleted
        // once and at this point.
        if (centralWidget() == m_campaignPage)
            takeCentralWidget();
        delete m_campaignPage;
        m_campaignPage = nullptr;
    }
    m_campaign.reset();
}

void MainWindow::showCampaign(std::unique_ptr<KELVOR::Campaign> p_campaign, std::unique_ptr<QWidget> p_page)
{
    // The page is built before the old campaign is released, so the window does not stand empty
    // during that work. finishOpening passes a ready page; a null one is made here.
    if (!p_page)
        p_page = makeCampaignPage(*p_campaign);
    releaseCampaign();
    m_campaign = std::move(p_campaign);
    // finishOpening has made this connection already for the campaigns it opens. The unique flag
    // keeps a second one from showing each failure twice.
    connect(m_campaign.get(), &KELVOR::Campaign::databaseWriteFailed, this,
            &MainWindow::reportDatabaseWriteFailure, Qt::UniqueConnection);
    if (m_campaign->getStorageFormat() == KELVOR::StorageFormat::Network) {
        // Only a network campaign gets a watcher. It refers to the campaign, which is why
        // releaseCampaign deletes it first.
        m_connection = new ConnectionStatus(*m_campaign, this);
        // Queued, because closing the campaign deletes the very object that sends these signals.
        // The signal has to return before closeCampaign runs; the login waits in the same way.
        connect(m_connection, &ConnectionStatus::loginAsked, m_userCommands, &UserCommands::logInAgain,
                Qt::QueuedConnection);
        connect(m_connection, &ConnectionStatus::closeAsked, this, &MainWindow::closeCampaign, Qt::QueuedConnection);
        connect(m_launcher, &Launcher::connectionLossTold, m_connection, &ConnectionStatus::lossTold);
        connect(m_launcher, &Launcher::settlementTold, m_connection, &ConnectionStatus::settlementTold);
    }
    // From here the window owns the page, and m_campaignPage is just a way to reach it.
    m_campaignPage = p_page.release();
    setCentralWidget(m_campaignPage);
    // setCentralWidget has given the welcome screen up for deletion, so the pointer is dropped and
    // unloadCampaign makes a new one.
    m_welcome = nullptr;
    applyState(m_campaign->getCurrentVendor() ? WindowState::Vendor : WindowState::User);
    m_userCommands->createUserMenu();
    // The pages need more room than the welcome screen: the window grows to show them,
    // measured as they stand in the window, within the screen; where the user never sized
    // it, to the whole screen, for the rows and the columns of their lists.
    if (!isMaximized() && !isFullScreen()) {
        if (layout())
            layout()->activate();
        // Width and height grow separately: a window of 400 by 400 with a hint of 900 by 350
        // becomes 900 by 400. It does not shrink here.
        QSize wanted = size().expandedTo(sizeHint());
        // Without a stored size the computed one is replaced by the whole free area of the screen,
        // leaving out task bars and docks.
        if (!m_sizeChosen && screen())
            wanted = screen()->availableGeometry().size();
        WindowGeometry::place(this, pos(), wanted);
    }
}

void MainWindow::unloadCampaign()
{
    // An existing welcome screen is kept, together with its list. Making one before the release
    // means it is ready when the page goes.
    if (!m_welcome) {
        m_welcome = makeWelcomeScreen();
        m_welcome->focusOpenButton();
    }
    releaseCampaign();
    setCentralWidget(m_welcome);
    // Follows the release, so title, commands and bars change once the campaign is gone.
    applyState(WindowState::NoCampaign);
}

bool MainWindow::mayCloseCampaign()
{
    // The watcher is asked first: changes refused for want of the server are a matter of network
    // campaigns, which the question about saving below does not cover.
    if (m_connection && !m_connection->mayClose())
        return false;
    // The save question concerns a modified campaign in a local file. For other storage formats
    // nothing is asked here.
    if (!m_campaign || m_campaign->getStorageFormat() != KELVOR::StorageFormat::LocalFile || !m_campaign->isModified())
        return true;
    const QString name = m_campaign->getCampaignName();
    const QMessageBox::StandardButton answer = Prompt::ask(
        this, QMessageBox::Question, kProgramTitle,
        tr("The campaign \"%1\" has been modified.\nDo you want to save your changes or discard them?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Discard)
        return true;
    // Cancel ends here, and so does any other answer that is neither Save nor Discard: the
    // campaign stays open.
    if (answer != QMessageBox::Save)
        return false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is taken back before a box can open, otherwise the user would answer the
    // error under an hourglass.
    const bool saved = m_campaign->saveData(QString());
    QApplication::restoreOverrideCursor();
    if (saved)
        return true;
    Prompt::ask(this, QMessageBox::Critical, kProgramTitle,
                tr("The campaign \"%1\" could not be saved; it stays open with its changes.\n%2")
                    .arg(name, KELVOR::getLiteralFileErrorCode(m_campaign->getLastFileError())),
                QMessageBox::Ok);
    return false;
}

void MainWindow::loadCampaign(KELVOR::StorageFormat p_format, const QString &pathCampaign)
{
    qCDebug(lcShell) << "void MainWindow::loadCampaign pathCampaign " << pathCampaign;
    using KELVOR::FileErrorCode;
    using KELVOR::StorageFormat;
    // Worked on as a copy, since a path such as "localdb:3" turns a request for a file into one
    // for a local database. p_format and pathCampaign keep what the caller asked for.
    KELVOR::StorageFormat format = p_format;
    QString path = pathCampaign;
    // What the recent list keeps: the path given, or "localdb:" and the number chosen.
    QString recentEntry = pathCampaign;
    int localDatabase = -1;
    // A failed save withdraws too: the changes are not lost to the new campaign.
    bool proceed = mayCloseCampaign();

    if (proceed && format == StorageFormat::LocalFile) {
        // For "localdb:3" this gives 3 and the branch below changes the format. For an ordinary
        // path it is empty and the path goes on as a file name.
        const std::optional<int> given = localDatabaseOf(path);
        path.remove(QStringLiteral("localdb:"));
        if (given) {
            localDatabase = *given;
            format = StorageFormat::LocalDatabase;
            qCDebug(lcShell) << " p_format = Storage_LocalDB; proceed = true";
        } else if (path.isEmpty()) {
            path = Prompt::current().openFileName(this, tr("Open Existing Campaign"), lastCampaignFolder(),
                                                  tr("KELVOR Campaign") + QStringLiteral(" (*.kvl);;")
                                                      + tr("KELVOR Campaign Backup") + QStringLiteral(" (*.kvl.backup);;")
                                                      + tr("All files") + QStringLiteral(" (*.*)"));
            // An empty name means the file dialog was cancelled: nothing opens and the present
            // campaign stays.
            proceed = !path.isEmpty();
        }
    }
    // The local databases are copied to their backup folder whatever becomes of the opening.
    const auto backupLocalDatabases = qScopeGuard([&format] {
        // The guard holds format by reference, so it sees the value at the end of the function,
        // including a change made above. It runs on every return after this point, so cancelling
        // the dialog or a failed opening still makes the copy.
        if (format == StorageFormat::LocalDatabase)
            copyLocalDatabasesToBackup();
    });
    // A number below zero means none was named: the menu command arrives here with an empty path,
    // and the dialog supplies the number.
    if (proceed && format == StorageFormat::LocalDatabase && localDatabase < 0) {
        qCDebug(lcShell) << " (p_format == Storage_LocalDB)";
        LaunchArgs chosen;
        proceed = m_launcher->launch(QString::fromLatin1(LaunchId::OpenLocalDatabase), nullptr, this, &chosen)
                      == Launcher::Outcome::Opened
                  && chosen.result == QDialog::Accepted;
        if (proceed) {
            localDatabase = chosen.out.value(QStringLiteral("number")).toInt();
            // Written in the form the recent list understands. Choosing number 3 stores
            // "localdb:3", which a later call reads back in the file branch above.
            recentEntry = QStringLiteral("localdb:") + QString::number(localDatabase);
        }
    }

    if (proceed) {
        std::unique_ptr<KELVOR::Campaign> campaign;
        if (format == StorageFormat::LocalDatabase) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            campaign.reset(KELVOR::Campaign::openCampaign_LocalDB(unsigned(localDatabase), recentEntry));
            QApplication::restoreOverrideCursor();
        } else {
            campaign = openCampaignFile(path);
        }
        // Null when the user cancelled the password question in openCampaignFile; there is nothing
        // to report then.
        if (!campaign)
            return;
        // The two paths differ on purpose. The recent list gets what was really opened, while an
        // error is reported for the path the caller passed, which is empty when the user picked
        // the file in the dialog.
        finishOpening(std::move(campaign), format == StorageFormat::LocalDatabase ? recentEntry : path, pathCampaign);
    }
    // The low-stock check of the open campaign joins with its dialog.
}

void MainWindow::finishOpening(std::unique_ptr<KELVOR::Campaign> campaign, const QString &p_recentEntry,
                               const QString &pathCampaign)
{
    using KELVOR::FileErrorCode;
    using KELVOR::StorageFormat;
    {
        // Until showCampaign takes over, the new campaign belongs to this function alone. Each
        // return before that destroys it and leaves the window with what it showed.
        FileErrorCode code = campaign->getLastFileError();
        if (code == FileErrorCode::BadFileFormat) {
            // The file is read a second time as the old format, and the error code is taken again:
            // a successful conversion clears the way, a failed one falls into the report below
            // without a question.
            const bool converted = campaign->loadCampaignVersion1();
            code = campaign->getLastFileError();
            if (converted
                && Prompt::ask(this, QMessageBox::Question, tr("Open Campaign"),
                               tr("You're about to open a campaign created with a previous release of KELVOR. If "
                                  "you open it, it will be converted to the current format and you won't be able "
                                  "to re-open it in the previous version anymore. Are you sure you want to "
                                  "continue ?"),
                               QMessageBox::Yes | QMessageBox::No)
                       != QMessageBox::Yes)
                return;
        }
        if (code != FileErrorCode::NoError) {
            // The text is copied out before the campaign is destroyed on the next line, since it
            // can no longer be asked afterwards.
            const QString cause =
                code == FileErrorCode::NetworkError ? campaign->getLastNetworkError() : campaign->getLastDBError();
            campaign.reset();
            reportOpenError(code, pathCampaign, cause);
            return;
        }
        // A login already writes to a database campaign.
        connect(campaign.get(), &KELVOR::Campaign::databaseWriteFailed, this,
                &MainWindow::reportDatabaseWriteFailure, Qt::UniqueConnection);

        // Empty for MySQL and network campaigns and when a campaign is reopened, so those leave
        // the recent list as it is. The entry is added before the login, so a campaign whose login
        // is cancelled is listed too.
        if (!p_recentEntry.isEmpty()) {
            addRecentCampaign(p_recentEntry);
            if (m_welcome)
                m_welcome->fillRecentList();
            m_recentMenu->fill();
        }
        // Nobody changes the data of a shared campaign without logging in first.
        const bool shared = campaign->getStorageFormat() != StorageFormat::LocalFile;
        // A local file is repaired before the login, a shared campaign after it; exactly one of
        // the two calls runs.
        if (!shared)
            offerRepairs(*campaign);
        // Ids start at zero and a negative one means nobody. A network campaign, for which login
        // and password were given on opening, may pass without a second question.
        const bool loggedIn = campaign->getCurrentUserId() >= 0 || campaign->getCurrentVendorId() >= 0;
        if (!loggedIn && !askUserLogin(this, campaign.get(), false, false, nullptr))
            return;
        if (shared)
            offerRepairs(*campaign);

        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Made in a statement of its own: within the call below, the campaign could already have
        // been moved from when the page needs it.
        std::unique_ptr<QWidget> page = makeCampaignPage(*campaign);
        showCampaign(std::move(campaign), std::move(page));
        m_campaign->resetModifiedState();
        const QString campaignPath = m_campaign->getPathCampaign();
        // Local databases are left out because loadCampaign copies their folder. A campaign
        // without a path has no file to copy.
        if (SettingKeys::BackupState.value()
            && m_campaign->getStorageFormat() != StorageFormat::LocalDatabase && !campaignPath.isEmpty())
            backupCampaignFile(campaignPath);
        // Needs m_campaign, so it follows showCampaign, whose release also ended the thread of the
        // previous campaign. A new thread is therefore started here.
        setupAutoSave();
        QApplication::restoreOverrideCursor();
        checkLowStock();
    }
}

void MainWindow::checkLowStock()
{
    // A campaign named on the command line is opened by the constructor, before the window is
    // visible: the flag then goes up and showEvent calls again. With the window on screen the flag
    // goes down and the check runs at once.
    m_lowStockPending = !isVisible();
    // The window shows nothing when there is nothing to reorder.
    if (!m_lowStockPending)
        m_launcher->launch(QString::fromLatin1(LaunchId::LowStockCheck), m_campaign.get(), this);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once this window is on screen, so that the check's window comes in front of it.
    if (m_lowStockPending)
        QMetaObject::invokeMethod(this, [this] {
            // Tested again because time has passed since the show event: the campaign may be
            // closed, or a second show event may have run the check already.
            if (m_lowStockPending && m_campaign)
                checkLowStock();
        }, Qt::QueuedConnection);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A maximized or full-screen window gets its size from the desktop and is left alone.
    if (isVisible() && !isMaximized() && !isFullScreen())
        WindowGeometry::keepOnScreen(this);
}

void MainWindow::newCampaign()
{
    LaunchArgs args;
    // Accepted is tested as well as Opened: the first tells how the dialog ended, the second only
    // that it was shown.
    if (m_launcher->launch(QString::fromLatin1(LaunchId::NewCampaign), nullptr, this, &args) != Launcher::Outcome::Opened
        || args.result != QDialog::Accepted)
        return;
    const QString path = args.out.value(QStringLiteral("launchPath")).toString();
    // The dialog leaves a path when a campaign is to be opened. It then goes through loadCampaign,
    // which asks about the changes of the present one.
    if (!path.isEmpty())
        loadCampaign(KELVOR::StorageFormat::LocalFile, path);
}

void MainWindow::reopenCampaign()
{
    constexpr int MaxReopenWaits = 50;
    if (!m_campaign)
        return;
    // One modal window is closed per call, and the queued call returns to the event loop so that
    // it can really go. Windows stacked on each other disappear one after the other. After 50
    // attempts the 51st call gives up and resets the counter, so a later request starts with a
    // full allowance.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // A window that will not close (a locked screen) keeps the campaign as it is.
        if (++m_reopenWaits > MaxReopenWaits) {
            m_reopenWaits = 0;
            return;
        }
        modal->close();
        QMetaObject::invokeMethod(this, &MainWindow::reopenCampaign, Qt::QueuedConnection);
        return;
    }
    m_reopenWaits = 0;
    // The user goes on where they were, on the campaign as it is now.
    const std::optional<CentralView::Place> place =
        centralView() ? std::optional<CentralView::Place>(centralView()->place()) : std::nullopt;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<KELVOR::Campaign> again(m_campaign->openAgain());
    QApplication::restoreOverrideCursor();
    // The old campaign is still shown while the new one is checked. If that fails, or the login is
    // cancelled, the user keeps it.
    if (again)
        finishOpening(std::move(again), QString(), QString());
    // The view is asked for anew, because a successful reopening has deleted the one the place was
    // taken from.
    if (CentralView *view = centralView(); view && place)
        view->showPlace(*place);
}

void MainWindow::openMySQLCampaign()
{
    LaunchArgs args;
    // The conditions are tested from left to right, so the question about unsaved changes comes
    // only after the user has confirmed the connection.
    if (m_launcher->launch(QString::fromLatin1(LaunchId::OpenMySQL), nullptr, this, &args) != Launcher::Outcome::Opened
        || args.result != QDialog::Accepted || !mayCloseCampaign())
        return;
    // The dialog returns its fields by name in args.out. These names have to match the ones the
    // dialog writes; a missing one gives an empty text or a port of zero.
    KELVOR::DBInfos connection;
    connection.setHost(args.out.value(QStringLiteral("host")).toString());
    connection.setDatabase(args.out.value(QStringLiteral("database")).toString());
    connection.setUser(args.out.value(QStringLiteral("user")).toString());
    connection.setPassword(args.out.value(QStringLiteral("password")).toString());
    connection.setPort(args.out.value(QStringLiteral("port")).toInt());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::openCampaign_MySQLDB(connection));
    QApplication::restoreOverrideCursor();
    finishOpening(std::move(campaign), QString(), QString());
}

void MainWindow::openNetworkCampaign()
{
    LaunchArgs args;
    if (m_launcher->launch(QString::fromLatin1(LaunchId::OpenNetwork), nullptr, this, &args) != Launcher::Outcome::Opened
        || args.result != QDialog::Accepted || !mayCloseCampaign())
        return;
    const QString login = args.out.value(QStringLiteral("login")).toString();
    const QString password = args.out.value(QStringLiteral("password")).toString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Login and password travel with the opening, so finishOpening asks again only if the campaign
    // comes back without a current user or vendor.
    std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::openCampaign_Network(
        args.out.value(QStringLiteral("host")).toString(), args.out.value(QStringLiteral("campaign")).toString(),
        args.out.value(QStringLiteral("port")).toUInt(), login, password));
    QApplication::restoreOverrideCursor();
    finishOpening(std::move(campaign), QString(), QString());
}

void MainWindow::appSettings()
{
    LaunchArgs args;
    m_launcher->launch(QString::fromLatin1(LaunchId::ApplicationSettings), nullptr, this, &args);
    // The dialog reports what changed through named flags, and one it did not set reads as false.
    // They are looked at whatever way the dialog ended.
    if (args.out.value(QStringLiteral("autoSaveChanged")).toBool())
        setupAutoSave();
    // A report removed on the options' pages leaves the Reports menu.
    if (args.out.value(QStringLiteral("reportsChanged")).toBool())
        m_reportsMenu->reload();
    // Without a campaign, or with a vendor's page, there are no tabs to move.
    if (CentralView *view = m_campaign ? centralView() : nullptr)
        view->applyTabPosition();
}

std::unique_ptr<QWidget> MainWindow::makeCampaignPage(KELVOR::Campaign &p_campaign)
{
    if (!p_campaign.getCurrentVendor())
        return std::make_unique<CentralView>(&p_campaign, m_launcher);
    // A vendor records its own orders and sees nothing else.
    std::unique_ptr<QWidget> orders(m_launcher->pages().make(QString::fromLatin1(PageId::Orders), &p_campaign));
    // The launcher may have no such page; the placeholder keeps the result from being null, which
    // the next line relies on.
    if (!orders)
        orders = std::make_unique<PlaceholderPage>(tr("Orders"));
    orders->setObjectName(QStringLiteral("ordersPage"));
    return orders;
}

void MainWindow::offerRepairs(KELVOR::Campaign &p_campaign)
{
    std::optional<KELVOR::CampaignException> repaired;
    // Each round finds one fault, offers to repair it and checks again. The loop ends when the
    // check passes, when the user declines, or when a repair left the same fault behind.
    for (;;) {
        std::optional<KELVOR::CampaignException> pending;
        try {
            p_campaign.checkCampaignValidity();
        } catch (const KELVOR::CampaignException &e) {
            // Copied out of the handler, so the boxes below open after the exception has been
            // dealt with.
            pending = e;
        }
        if (!pending)
            return;
        // The same fault of the same object again: the repair changed nothing, and asking
        // again would only repeat it.
        if (repaired && repaired->type() == pending->type() && repaired->objectWithError() == pending->objectWithError()
            && repaired->description() == pending->description()) {
            Prompt::ask(this, QMessageBox::Warning, tr("Error in campaign"),
                        tr("This error in the campaign could not be repaired :\n%1\n\nThe campaign opens with it.")
                            .arg(pending->description()),
                        QMessageBox::Ok);
            return;
        }
        // Declining stops the whole round of repairs, not just this fault, and the campaign opens
        // all the same.
        const QMessageBox::StandardButton answer =
            Prompt::ask(this, QMessageBox::Question, tr("Error in campaign"),
                        tr("An error has been detected in the campaign :\n%1\n\nDo you want to try repair it ?")
                            .arg(pending->description()),
                        QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        // The exception names an object that the campaign owns and lets us repair.
        auto *object = const_cast<KELVOR::CampaignObject *>(pending->objectWithError());
        // A fault without an object, of another type than NullCampaign, changes nothing here. The
        // next round then finds it unchanged and ends with the warning above.
        if (pending->type() == KELVOR::CampaignException::NullCampaign)
            p_campaign.repairNullCampaignPointer(object);
        else if (object)
            object->repairObject();
        // Remembered for the comparison in the next round. Only the latest fault is kept, so a
        // different one in between is offered for repair normally.
        repaired = pending;
    }
}

void MainWindow::setupAutoSave()
{
    if (!m_campaign) {
        m_autoSave.reset();
        return;
    }
    // A running thread takes over the changed settings and is not replaced. This is the path of
    // appSettings; after an opening the thread is missing and is made below.
    if (m_autoSave) {
        m_autoSave->applySettings();
        return;
    }
    m_autoSave = std::make_unique<AutoSaveThread>(m_campaign.get());
    connect(m_autoSave.get(), &AutoSaveThread::showMessage, this, &MainWindow::showStatusBarMessage);
    m_autoSave->start(QThread::InheritPriority);
}

void MainWindow::showStatusBarMessage(QString p_message)
{
    // An empty text removes the message shown; another one stays for three seconds.
    if (p_message.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(p_message, 3000);
}

std::unique_ptr<KELVOR::Campaign> MainWindow::openCampaignFile(const QString &p_path)
{
    // A database-link file keeps no password: the user gives the database account's.
    KELVOR::DBInfos link;
    // Empty until asked, which keeps two cases apart: no password was needed, or the user gave
    // one, perhaps a blank one.
    std::optional<QString> password;
    // Only a file that reads as a database link and holds no password leads to the question. An
    // ordinary campaign file fails this test and is opened directly.
    if (KELVOR::FileAccess::loadDBFile(p_path, link) == int(KELVOR::FileErrorCode::NoError)
        && link.getPassword().isEmpty()) {
        password = Prompt::current().text(this, tr("Open Campaign"),
                                          tr("Password of the user \"%1\" on the database server %2:")
                                              .arg(link.getUser(), link.getHost()),
                                          QLineEdit::Password);
        if (!password)
            return nullptr;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A given password selects the constructor that takes it, even when it is blank. The pointer
    // owns the campaign in both cases, and its errors are read later by finishOpening.
    std::unique_ptr<KELVOR::Campaign> campaign(password ? new KELVOR::Campaign(p_path, *password)
                                                        : KELVOR::Campaign::openCampaign_File(p_path));
    QApplication::restoreOverrideCursor();
    return campaign;
}

void MainWindow::copyLocalDatabasesToBackup()
{
    const QString dataPath = KELVOR::LocalDBManager::getInstance()->getPath();
    const QString backupPath =
        InstallPaths::writableFolder(InstallPaths::programFolder() + QStringLiteral("../backup"), QStringLiteral("backup"));
    qCDebug(lcShell) << "mainwindow : dataPath " << dataPath;
    qCDebug(lcShell) << "mainwindow : backupPath " << backupPath;
    // A failure is only logged, so a missing copy does not hold up the opening. The order of the
    // tests keeps copyFolder from being called with an empty path.
    if (dataPath.isEmpty() || backupPath.isEmpty() || !copyFolder(dataPath, backupPath))
        qCWarning(lcShell) << "the local databases were not copied to their backup folder";
}

void MainWindow::reportOpenError(KELVOR::FileErrorCode p_code, const QString &p_path, const QString &p_cause)
{
    QString text = KELVOR::getLiteralFileErrorCode(p_code);
    if (!p_cause.isEmpty())
        text += QLatin1Char('\n') + p_cause;
    Prompt::ask(this, QMessageBox::Warning, tr("Error"), text, QMessageBox::Ok);
    // The offer to remove concerns a path that is in the list exactly as given. A file just picked
    // in the dialog, or a reopened campaign, arrives with an empty path and ends here.
    if (p_path.isEmpty() || !recentCampaigns().contains(p_path))
        return;
    const QMessageBox::StandardButton answer =
        Prompt::ask(this, QMessageBox::Question, tr("Remove Item"),
                    tr("Do you want to remove this file from the Recent Campaigns list ?"),
                    QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    removeRecentCampaign(p_path);
    // The list shows in two places, the welcome screen and the menu; the first exists only while
    // no campaign is open.
    if (m_welcome)
        m_welcome->fillRecentList();
    m_recentMenu->fill();
}

void MainWindow::reportDatabaseWriteFailure(const QString &p_setting, const QString &p_error)
{
    // The status bar repeats the news for ten seconds, so it can still be seen after the box has
    // been answered quickly.
    statusBar()->showMessage(tr("The %1 could not be written to the database.").arg(p_setting), 10000);
    Prompt::ask(this, QMessageBox::Warning, tr("Error"),
                tr("The %1 could not be written to the database: the campaign shows the new value, the "
                   "database keeps the old one.\n%2")
                    .arg(p_setting, p_error),
                QMessageBox::Ok);
}

void MainWindow::openCampaign(QString p_path)
{
    loadCampaign(KELVOR::StorageFormat::LocalFile, p_path);
}

void MainWindow::testSlot()
{
    if (!m_campaign)
        return;
    // Not owned by the window: it stays until the developer closes it.
    auto *tree = new QTreeWidget;
    // With no parent to delete it, the tree removes itself when closed. Its items copy the names
    // and icons and hold no pointer into the campaign, so it may stay open after the campaign has
    // gone.
    tree->setAttribute(Qt::WA_DeleteOnClose);
    tree->show();
    tree->raise();
    tree->activateWindow();
    const QIcon folder = InstallPaths::icon(QStringLiteral("folder.png"));
    auto *root = new QTreeWidgetItem(tree, QStringList{tr("All Customers")});
    root->setIcon(0, folder);
    const unsigned int count = m_campaign->getNumberOfCustomerCats();
    for (unsigned int position = 0; position < count; ++position) {
        KELVOR::CustomerCat *category = m_campaign->getCustomerCat(position);
        // A category with a parent is reached through that parent in fillCats; adding it here as
        // well would show it twice.
        if (!category || category->hasParentCat())
            continue;
        auto *item = new QTreeWidgetItem(root, QStringList{category->getName()});
        item->setIcon(0, folder);
        fillCats(item, category);
    }
}

void MainWindow::fillCats(QTreeWidgetItem *p_item, KELVOR::CustomerCat *p_category)
{
    // Calls itself for each child, so the tree follows the categories to any depth and stops at
    // those without children. p_category must not be null.
    for (KELVOR::CustomerCat *child : p_category->getDirectChilds()) {
        auto *item = new QTreeWidgetItem(p_item, QStringList{child->getName()});
        item->setIcon(0, InstallPaths::icon(QStringLiteral("folder.png")));
        fillCats(item, child);
    }
}

void MainWindow::closeCampaign()
{
    // The question comes before anything is taken down, so a refusal leaves the campaign, its page
    // and its thread as they were.
    if (m_campaign && mayCloseCampaign())
        unloadCampaign();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An ignored event keeps the window open, and nothing below has happened yet.
    if (!mayCloseCampaign()) {
        event->ignore();
        return;
    }
    saveSettings();
    emptyTemporaryFolder();
    // The program ends with this window: no period may save behind it.
    m_autoSave.reset();
    event->accept();
}

void MainWindow::emptyTemporaryFolder()
{
    const QString folder = KELVOR::TemporaryFolder::path();
    // An empty path must stop here: QDir would take it for the current folder, and the loop would
    // delete the files there.
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        dir.remove(entry);
}

void MainWindow::loadSettings()
{
    // Read apart from the geometry, because showCampaign needs to know whether a size was stored
    // at all. The default of 400 by 400 below does not count as the user's choice.
    m_sizeChosen = QSettings().value(QStringLiteral("Window/size")).typeId() == QMetaType::QSize;
    WindowGeometry(QStringLiteral("Window")).restore(this, QPoint(200, 200), QSize(400, 400));
}

void MainWindow::saveSettings()
{
    WindowGeometry(QStringLiteral("Window")).save(this);
}

void MainWindow::aboutKELVOR()
{
    // The campaign may be null here: the row of About in the launch table needs none.
    m_launcher->launch(QString::fromLatin1(LaunchId::About), m_campaign.get(), this);
}
