#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/dbinfos.h"
#include "campaign/enumerations.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "people/customercat.h"
#include "reports/temporaryfolder.h"
#include "storage/fileaccess.h"
#include "storage/localdbmanager.h"
#include "shell/autosavethread.h"
#include "shell/backups.h"
#include "shell/frmabout.h"
#include "shell/frmwelcome.h"
#include "shell/recentcampaigns.h"
#include "shell/usercommands.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <optional>
#include <utility>

namespace {

const QString kProgramTitle = QStringLiteral("KELVOR++");

} // namespace

MainWindow *MainWindow::getInstance()
{
    static MainWindow *instance = new MainWindow(nullptr, QCoreApplication::arguments());
    return instance;
}

MainWindow::MainWindow(QWidget *parent, const QStringList &p_arguments)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    warnAboutNumberFormat();
    QFont windowFont = font();
    windowFont.setPointSize(10);
    setFont(windowFont);
    ui->setupUi(this);
    createMenus();
    createToolBars();
    setWindowIcon(InstallPaths::icon(windowIconFile(QDate::currentDate())));
    statusBar();
    m_userCommands = new UserCommands(this);
    connect(m_actChangeMyPassword, &QAction::triggered, m_userCommands, &UserCommands::changeMyPassword);
    KELVOR::Campaign::initSaveSystem();
    if (p_arguments.size() > 1)
        loadCampaign(KELVOR::StorageFormat::LocalFile, p_arguments.at(1));
    if (!m_campaign)
        unloadCampaign();

    QFile styleSheetFile(InstallPaths::programFolder() + QStringLiteral("style.qss"));
    if (styleSheetFile.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromLatin1(styleSheetFile.readAll()));
}

MainWindow::~MainWindow()
{
    releaseCampaign();
}

QString MainWindow::windowIconFile(const QDate &p_today)
{
    const bool christmas = p_today.month() == 12 && p_today.day() >= 10 && p_today.day() <= 25;
    return christmas ? QStringLiteral("kelvor_christmas.png") : QStringLiteral("kelvor.png");
}

void MainWindow::warnAboutNumberFormat()
{
    // Amounts are typed and read with '.' as decimal point and a space between groups.
    const QLocale locale;
    if (locale.groupSeparator() == QLatin1String(" ") && locale.decimalPoint() == QLatin1String("."))
        return;
    Prompt::ask(nullptr, QMessageBox::Warning, QStringLiteral("Avertissement "),
                QStringLiteral("Vous devez Changer les paramètres de votre ordinateur pour obtenir les "
                               "configurations suivantes :\n 1/ Panneau de configuration\n2/ Région et langue\n"
                               "3/ Paramètres supplémentaires\n4/ Changer Symbole décimal à  (point)\n"
                               "5/ Changer Symbole groupement à   (espace)"),
                QMessageBox::Ok);
}

QAction *MainWindow::addCommand(QMenu *p_menu, const QString &p_text, const QString &p_icon)
{
    return p_menu->addAction(InstallPaths::icon(p_icon), p_text);
}

void MainWindow::createMenus()
{
    QMenu *file = ui->menuFile;
    m_actNewCampaign = addCommand(file, tr("&New Campaign"), QStringLiteral("new.png"));
    m_menuOpen = file->addMenu(InstallPaths::icon(QStringLiteral("open.png")), tr("&Open Campaign"));
    m_actOpenLocalDB = addCommand(m_menuOpen, tr("From &Local Database"), QStringLiteral("database48.png"));
    m_menuRecent = file->addMenu(InstallPaths::icon(QStringLiteral("open_recent.png")), tr("&Recent Campaigns"));
    file->addSeparator();
    m_actCloseCampaign = addCommand(file, tr("C&lose Campaign"), QStringLiteral("close.png"));
    file->addSeparator();
    m_actQuit = addCommand(file, tr("&Quit"), QStringLiteral("quit.png"));
    m_actNewCampaign->setShortcuts(QKeySequence::New);
    m_actCloseCampaign->setShortcuts(QKeySequence::Close);
    m_actQuit->setShortcut(QKeySequence(tr("Ctrl+Q", "Quit shorcut")));

    QMenu *edit = ui->menuEdit;
    m_menuAdd = edit->addMenu(InstallPaths::icon(QStringLiteral("list-add.png")), tr("&Add"));
    m_actAddOrder = addCommand(m_menuAdd, tr("Add &Order"), QStringLiteral("order.png"));
    m_actAddDelivery = addCommand(m_menuAdd, tr("Add &Delivery"), QStringLiteral("delivery.png"));
    m_actAddPLU = addCommand(m_menuAdd, tr("Add &PLU"), QStringLiteral("plu.png"));
    edit->addSeparator();
    m_actCustomers = addCommand(edit, tr("&Customers"), QStringLiteral("clients.png"));
    m_actVendors = addCommand(edit, tr("&Vendors"), QStringLiteral("manage_vendor.png"));
    m_actDonators = addCommand(edit, tr("Do&nators"), QStringLiteral("donator.png"));
    m_actPLUs = addCommand(edit, tr("P&LUs"), QStringLiteral("plu.png"));
    m_actProducts = addCommand(edit, tr("&Products"), QStringLiteral("manage_product.png"));
    m_actServices = addCommand(edit, tr("Se&rvices"), QStringLiteral("service.png"));
    m_actSuppliers = addCommand(edit, tr("&Suppliers"), QStringLiteral("supplier.png"));
    m_actDiscounts = addCommand(edit, tr("&Discounts"), QStringLiteral("discount.png"));
    m_actPXNManager = addCommand(edit, tr("P&XN Manager"), QStringLiteral("pxn.png"));
    edit->addSeparator();
    m_actOrders = addCommand(edit, tr("&Orders"), QStringLiteral("order.png"));
    m_actDeliveries = addCommand(edit, tr("D&eliveries"), QStringLiteral("delivery.png"));
    m_actPayments = addCommand(edit, tr("Pay&ments"), QStringLiteral("money.png"));
    m_actPaymentModes = addCommand(edit, tr("Payment& Modes"), QStringLiteral("paymentmodes48.png"));
    m_actDonations = addCommand(edit, tr("Dona&tions"), QStringLiteral("money.png"));
    m_actExpenses = addCommand(edit, tr("Ot&her Expenses"), QStringLiteral("expense.png"));
    edit->addSeparator();
    m_actCashAdjustments = addCommand(edit, tr("Cash Ad&justments"), QStringLiteral("cashadjustment.png"));
    m_actStockAdjustments = addCommand(edit, tr("Stoc&k Adjustments"), QStringLiteral("stockadjustment.png"));
    m_actVendorPay = addCommand(edit, tr("Vendor Pa&y"), QStringLiteral("vendorpay.png"));
    m_actTaxes = addCommand(edit, tr("Ta&xes"), QStringLiteral("tax70.png"));
    m_actUnits = addCommand(edit, tr("&Units"), QStringLiteral("units.png"));
    edit->addSeparator();
    m_actPOSLayout = addCommand(edit, tr("POS Layout"), QStringLiteral("button.png"));
    m_actAddOrder->setShortcut(QKeySequence(tr("Ctrl+Alt+O", "Add order shorcut")));
    m_actAddDelivery->setShortcut(QKeySequence(tr("Ctrl+Alt+D", "Add delivery shorcut")));
    m_actAddPLU->setShortcut(QKeySequence(tr("Ctrl+Alt+P", "Add PLU shorcut")));
    m_actCustomers->setShortcut(QKeySequence(tr("F2", "Manage customers shorcut")));
    m_actVendors->setShortcut(QKeySequence(tr("F3", "Manage vendors shorcut")));
    m_actDonators->setShortcut(QKeySequence(tr("Shift+F3", "Manage donators shorcut")));
    m_actProducts->setShortcut(QKeySequence(tr("Shift+F4", "Manage products shorcut")));
    m_actServices->setShortcut(QKeySequence(tr("Shift+F5", "Manage services shorcut")));
    m_actSuppliers->setShortcut(QKeySequence(tr("F5", "Manage suppliers shorcut")));
    m_actDiscounts->setShortcut(QKeySequence(tr("F6", "Manage discounts shorcut")));
    m_actPXNManager->setShortcut(QKeySequence(tr("F7", "Manage PXN shorcut")));
    m_actOrders->setShortcut(QKeySequence(tr("F8", "Manage orders shorcut")));
    m_actDeliveries->setShortcut(QKeySequence(tr("F9", "Manage deliveries shorcut")));
    m_actPayments->setShortcut(QKeySequence(tr("F10", "Manage payments shorcut")));
    m_actPaymentModes->setShortcut(QKeySequence(tr("Shift+F10", "Manage payment modes shorcut")));
    m_actDonations->setShortcut(QKeySequence(tr("Ctrl+Shift+D", "Manage donations shorcut")));
    m_actExpenses->setShortcut(QKeySequence(tr("Ctrl+Shift+E", "Manage expenses shorcut")));
    m_actCashAdjustments->setShortcut(QKeySequence(tr("Ctrl+Shift+C", "Manage cash adjustments shorcut")));
    m_actStockAdjustments->setShortcut(QKeySequence(tr("Ctrl+Shift+K", "Manage stock adjustments shorcut")));
    m_actVendorPay->setShortcut(QKeySequence(tr("Ctrl+Shift+V", "Manage vendor pay shorcut")));
    m_actTaxes->setShortcut(QKeySequence(tr("Ctrl+Shift+T", "Manage taxes shorcut")));
    m_actUnits->setShortcut(QKeySequence(tr("Ctrl+Shift+U", "Manage units shorcut")));
    // The page each page-switching entry shows: rows of the central view's Files list
    // (suppliers 0, customers 1, vendors 2, PLUs 3, discounts 4, PXN manager 5) and
    // Operations list (overview 0, deliveries 1, orders 2, payments 3, inventory 4).
    m_actSuppliers->setData(0);
    m_actCustomers->setData(1);
    m_actVendors->setData(2);
    m_actPLUs->setData(3);
    m_actDiscounts->setData(4);
    m_actPXNManager->setData(5);
    m_actDeliveries->setData(1);
    m_actOrders->setData(2);
    m_actPayments->setData(3);

    // The Reports menu is built from the installed report files.

    QMenu *campaign = ui->menuCampaign;
    m_actProperties = addCommand(campaign, tr("&Properties"), QStringLiteral("campaign48"));
    m_actLoginLogs = addCommand(campaign, tr("&Login Logs"), QStringLiteral("logs.png"));
    m_actUsers = addCommand(campaign, tr("&Users"), QStringLiteral("users.png"));
    campaign->addSeparator();
    m_actImportObjects = addCommand(campaign, tr("I&mport Objects"), QStringLiteral("model-import.png"));
    campaign->addSeparator();
    m_actExportObjects = addCommand(campaign, tr("E&xport Objects"), QStringLiteral("model-export.png"));
    campaign->addSeparator();
    m_actOperationsOverview = addCommand(campaign, tr("&Operations Overview"), QStringLiteral("sales70.png"));
    m_actInventory = addCommand(campaign, tr("I&nventory"), QStringLiteral("inventory.png"));
    m_actStats = addCommand(campaign, tr("&Stats"), QStringLiteral("infos.png"));
    m_actProductCatalogue = addCommand(campaign, tr("Product Catalo&gue"), QStringLiteral("plu.png"));
    m_actExportTransactions = addCommand(campaign, tr("&Export Transactions"), QStringLiteral("exporttransactions.png"));
    campaign->addSeparator();
    m_actReports = addCommand(campaign, tr("&Reports"), QStringLiteral("invoice.png"));
    m_actCharts = addCommand(campaign, tr("C&harts"), QStringLiteral("chart.png"));
    m_actProperties->setShortcut(QKeySequence(tr("Ctrl+Shift+P", "Campaign properties shorcut")));
    m_actOperationsOverview->setShortcut(QKeySequence(tr("Ctrl+Shift+O", "Show operations shorcut")));
    m_actInventory->setShortcut(QKeySequence(tr("Ctrl+Shift+I", "Show inventory shorcut")));
    m_actStats->setShortcut(QKeySequence(tr("Ctrl+Shift+S", "Stats shorcut")));
    m_actReports->setShortcut(QKeySequence(tr("Ctrl+Shift+R", "Reports shorcut")));
    m_actCharts->setShortcut(QKeySequence(tr("Ctrl+Shift+H", "Charts shorcut")));
    m_actOperationsOverview->setData(0);
    m_actInventory->setData(4);

    QMenu *tools = ui->menuTools;
    m_actUnitConverter = addCommand(tools, tr("Unit &Converter"), QStringLiteral("units.png"));
    m_actBatchProcessing = addCommand(tools, tr("Ba&tch Processing"), QStringLiteral("exec.png"));
    m_actCalculator = addCommand(tools, tr("C&alculator"), QStringLiteral("calc.png"));
    tools->addSeparator();
    m_actCloseCurrentPeriod = addCommand(tools, tr("Close Current &Period"), QStringLiteral("close_period.png"));
    m_actBrowseOldPeriods = addCommand(tools, tr("&Browse Old Periods"), QStringLiteral("browse_previous_periods.png"));
    tools->addSeparator();
    m_actChangeMyPassword = addCommand(tools, tr("Change M&y Password"), QStringLiteral("dialog-password.png"));
    tools->addSeparator();
    m_actSettings = addCommand(tools, tr("%1 &Settings").arg(kProgramTitle), QStringLiteral("configure.png"));
    m_actBatchProcessing->setShortcut(QKeySequence(tr("Ctrl+R", "Batch Processing shorcut")));
    m_actCalculator->setShortcut(QKeySequence(tr("F11", "Show Calculator shorcut")));
    m_actBrowseOldPeriods->setShortcut(QKeySequence(tr("Ctrl+B", "Browse Old Periods shorcut")));

    QMenu *help = ui->menuHelp;
    m_actHelpContents = addCommand(help, tr("&Help Contents"), QStringLiteral("help-contents.png"));
    help->addSeparator();
    m_actAbout = addCommand(help, tr("&About %1 ...").arg(kProgramTitle), QStringLiteral("about.png"));
    m_actHelpContents->setShortcuts(QKeySequence::HelpContents);

    connect(m_actCloseCampaign, &QAction::triggered, this, &MainWindow::closeCampaign);
    connect(m_actQuit, &QAction::triggered, this, &QWidget::close);
    connect(m_actAbout, &QAction::triggered, this, &MainWindow::aboutKELVOR);

    // A developer's tree of the customer categories; the entry has no menu, only its key.
    m_actCategoryTree = new QAction(this);
    m_actCategoryTree->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+2")));
    addAction(m_actCategoryTree);
    connect(m_actCategoryTree, &QAction::triggered, this, &MainWindow::testSlot);

    // Their windows are not part of the program yet: they stay off in every state until
    // each joins with its command.
    m_laterCommands = {m_actNewCampaign, m_actOpenLocalDB, m_menuRecent->menuAction(),
                       m_actAddOrder, m_actAddDelivery, m_actAddPLU, m_actCustomers, m_actVendors,
                       m_actDonators, m_actPLUs, m_actProducts, m_actServices, m_actSuppliers,
                       m_actDiscounts, m_actPXNManager, m_actOrders, m_actDeliveries, m_actPayments,
                       m_actPaymentModes, m_actDonations, m_actExpenses, m_actCashAdjustments,
                       m_actStockAdjustments, m_actVendorPay, m_actTaxes, m_actUnits, m_actPOSLayout,
                       m_actProperties, m_actLoginLogs, m_actUsers, m_actImportObjects,
                       m_actExportObjects, m_actOperationsOverview, m_actInventory, m_actStats,
                       m_actProductCatalogue, m_actExportTransactions, m_actReports, m_actCharts,
                       m_actUnitConverter, m_actBatchProcessing, m_actCalculator,
                       m_actCloseCurrentPeriod, m_actBrowseOldPeriods, m_actSettings,
                       m_actHelpContents};
    for (QAction *action : std::as_const(m_laterCommands))
        action->setEnabled(false);
}

void MainWindow::createToolBars()
{
    m_actionsToolbar = addToolBar(tr("Actions Toolbar"));
    m_actionsToolbar->addActions({m_actAddOrder, m_actAddDelivery, m_actProducts, m_actStats, m_actProperties});
    m_mainToolbar = addToolBar(tr("Main Toolbar"));
    m_mainToolbar->addActions({m_actCloseCampaign, m_actCalculator});

    QFont toolbarFont = m_actionsToolbar->font();
    toolbarFont.setPointSize(10);
    for (QToolBar *toolbar : {m_actionsToolbar, m_mainToolbar}) {
        toolbar->setFont(toolbarFont);
        toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

void MainWindow::enableCommand(QAction *p_action, bool p_enabled)
{
    p_action->setEnabled(p_enabled && !m_laterCommands.contains(p_action));
}

void MainWindow::enableMenu(QMenu *p_menu, bool p_enabled)
{
    p_menu->setEnabled(p_enabled);
    for (QAction *action : p_menu->actions()) {
        enableCommand(action, p_enabled);
        if (QMenu *subMenu = action->menu())
            enableMenu(subMenu, p_enabled);
    }
}

void MainWindow::applyState(CampaignState p_state)
{
    const bool open = p_state != CampaignState::None;
    const bool user = p_state == CampaignState::User;
    setWindowTitle(open ? m_campaign->getCampaignName() + QStringLiteral(" - ") + kProgramTitle : kProgramTitle);
    enableCommand(m_actCloseCampaign, open);
    for (QMenu *menu : {ui->menuEdit, ui->menuCampaign, ui->menuReports})
        enableMenu(menu, user);
    if (user)
        enableCommand(m_actPXNManager, m_campaign->isPXNEnabled());
    enableCommand(m_actUnitConverter, open);
    for (QAction *action : {m_actBatchProcessing, m_actCloseCurrentPeriod, m_actBrowseOldPeriods})
        enableCommand(action, user);
    enableCommand(m_actChangeMyPassword, open);
    // A vendor sees no tool bar: its entries reach administrators' commands.
    m_actionsToolbar->setVisible(user);
    m_mainToolbar->setVisible(user);
    statusBar()->setVisible(open);
}

frmWelcome *MainWindow::makeWelcomeScreen()
{
    auto *welcome = new frmWelcome(this);
    welcome->setOpenMenu(m_menuOpen);
    connect(welcome, &frmWelcome::newCampaign, m_actNewCampaign, &QAction::trigger);
    connect(welcome, &frmWelcome::openCampaign, this, &MainWindow::openCampaign);
    connect(welcome, &frmWelcome::showHelp, m_actHelpContents, &QAction::trigger);
    connect(welcome, &frmWelcome::showAbout, this, &MainWindow::aboutKELVOR);
    // Its buttons run the menu's commands, and are off while those are.
    for (const auto &[button, action] : {std::pair{"btnNew", m_actNewCampaign}, std::pair{"btnHelp", m_actHelpContents}})
        welcome->findChild<QPushButton *>(QLatin1String(button))->setEnabled(action->isEnabled());
    return welcome;
}

void MainWindow::releaseCampaign()
{
    // The thread stops before its campaign goes, and the page before the campaign it shows.
    m_autoSave.reset();
    if (m_campaignPage) {
        if (centralWidget() == m_campaignPage)
            takeCentralWidget();
        delete m_campaignPage;
        m_campaignPage = nullptr;
    }
    m_campaign.reset();
}

void MainWindow::showCampaign(std::unique_ptr<KELVOR::Campaign> p_campaign, std::unique_ptr<QWidget> p_page)
{
    releaseCampaign();
    m_campaign = std::move(p_campaign);
    m_campaignPage = p_page.release();
    setCentralWidget(m_campaignPage);
    m_welcome = nullptr;
    applyState(m_campaign->getCurrentVendor() ? CampaignState::Vendor : CampaignState::User);
    m_userCommands->createUserMenu();
}

void MainWindow::unloadCampaign()
{
    if (!m_welcome) {
        m_welcome = makeWelcomeScreen();
        m_welcome->focusOpenButton();
    }
    releaseCampaign();
    setCentralWidget(m_welcome);
    applyState(CampaignState::None);
}

bool MainWindow::mayCloseCampaign()
{
    if (!m_campaign || m_campaign->getStorageFormat() != KELVOR::StorageFormat::LocalFile || !m_campaign->isModified())
        return true;
    const QString name = m_campaign->getCampaignName();
    const QMessageBox::StandardButton answer = Prompt::ask(
        this, QMessageBox::Question, kProgramTitle,
        tr("The campaign \"%1\" has been modified.\nDo you want to save your changes or discard them?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    KELVOR::StorageFormat format = p_format;
    QString path = pathCampaign;
    int localDatabase = -1;
    // A failed save withdraws too: the changes are not lost to the new campaign.
    bool proceed = mayCloseCampaign();

    if (proceed && format == StorageFormat::LocalFile) {
        path.remove(QStringLiteral("localdb:"));
        bool number = false;
        const int given = path.toInt(&number, 10);
        if (number) {
            localDatabase = given;
            format = StorageFormat::LocalDatabase;
            qCDebug(lcShell) << " p_format = Storage_LocalDB; proceed = true";
        } else if (path.isEmpty()) {
            path = Prompt::current().openFileName(this, tr("Open Existing Campaign"), QString(),
                                                  tr("KELVOR Campaign") + QStringLiteral(" (*.kvl);;")
                                                      + tr("KELVOR Campaign Backup") + QStringLiteral(" (*.kvl.backup);;")
                                                      + tr("All files") + QStringLiteral(" (*.*)"));
            proceed = !path.isEmpty();
        }
    }
    // The local databases are copied to their backup folder whatever becomes of the opening.
    const auto backupLocalDatabases = qScopeGuard([&format] {
        if (format == StorageFormat::LocalDatabase)
            copyLocalDatabasesToBackup();
    });
    if (proceed && format == StorageFormat::LocalDatabase && localDatabase < 0) {
        // Choosing among the local databases needs the database chooser, which the
        // program does not have yet: a local database opens by its number.
        qCDebug(lcShell) << " (p_format == Storage_LocalDB)";
        qCWarning(lcShell) << "no local database number given";
        proceed = false;
    }

    if (proceed) {
        std::unique_ptr<KELVOR::Campaign> campaign;
        if (format == StorageFormat::LocalDatabase) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            campaign.reset(KELVOR::Campaign::openCampaign_LocalDB(unsigned(localDatabase), pathCampaign));
            QApplication::restoreOverrideCursor();
        } else {
            campaign = openCampaignFile(path);
        }
        if (!campaign)
            return;
        FileErrorCode code = campaign->getLastFileError();
        if (code == FileErrorCode::BadFileFormat) {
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
            campaign.reset();
            reportOpenError(code, pathCampaign);
            return;
        }

        addRecentCampaign(format == StorageFormat::LocalDatabase ? pathCampaign : path);
        if (m_welcome)
            m_welcome->fillRecentList();
        // Nobody changes the data of a shared campaign without logging in first.
        const bool shared = campaign->getStorageFormat() != StorageFormat::LocalFile;
        if (!shared)
            offerRepairs(*campaign);
        if (!askUserLogin(this, campaign.get(), false, false, nullptr))
            return;
        if (shared)
            offerRepairs(*campaign);

        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::unique_ptr<QWidget> page = makeCampaignPage(*campaign);
        showCampaign(std::move(campaign), std::move(page));
        m_campaign->resetModifiedState();
        const QString campaignPath = m_campaign->getPathCampaign();
        if (QSettings().value(QStringLiteral("General/Backup/State")).toBool()
            && m_campaign->getStorageFormat() != StorageFormat::LocalDatabase && !campaignPath.isEmpty())
            backupCampaignFile(campaignPath);
        setupAutoSave();
        QApplication::restoreOverrideCursor();
    }
    // The low-stock check of the open campaign joins with its dialog.
}

std::unique_ptr<QWidget> MainWindow::makeCampaignPage(KELVOR::Campaign &p_campaign)
{
    // The central view and the vendor's orders page join with their windows; until then
    // the campaign shows an empty page.
    Q_UNUSED(p_campaign);
    return std::make_unique<QWidget>();
}

void MainWindow::offerRepairs(KELVOR::Campaign &p_campaign)
{
    for (;;) {
        std::optional<KELVOR::CampaignException> pending;
        try {
            p_campaign.checkCampaignValidity();
        } catch (const KELVOR::CampaignException &e) {
            pending = e;
        }
        if (!pending)
            return;
        const QMessageBox::StandardButton answer =
            Prompt::ask(this, QMessageBox::Question, tr("Error in campaign"),
                        tr("An error has been detected in the campaign :\n%1\n\nDo you want to try repair it ?")
                            .arg(pending->description()),
                        QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        // The exception names an object that the campaign owns and lets us repair.
        auto *object = const_cast<KELVOR::CampaignObject *>(pending->objectWithError());
        if (pending->type() == KELVOR::CampaignException::NullCampaign)
            p_campaign.repairNullCampaignPointer(object);
        else if (object)
            object->repairObject();
    }
}

void MainWindow::setupAutoSave()
{
    if (!m_campaign) {
        m_autoSave.reset();
        return;
    }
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
    if (p_message.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(p_message, 3000);
}

std::unique_ptr<KELVOR::Campaign> MainWindow::openCampaignFile(const QString &p_path)
{
    // A database-link file keeps no password: the user gives the database account's.
    KELVOR::DBInfos link;
    std::optional<QString> password;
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
    if (dataPath.isEmpty() || backupPath.isEmpty() || !copyFolder(dataPath, backupPath))
        qCWarning(lcShell) << "the local databases were not copied to their backup folder";
}

void MainWindow::reportOpenError(KELVOR::FileErrorCode p_code, const QString &p_path)
{
    Prompt::ask(this, QMessageBox::Warning, tr("Error"), KELVOR::getLiteralFileErrorCode(p_code), QMessageBox::Ok);
    if (p_path.isEmpty())
        return;
    const QMessageBox::StandardButton answer =
        Prompt::ask(this, QMessageBox::Question, tr("Remove Item"),
                    tr("Do you want to remove this file from the Recent Campaigns list ?"),
                    QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    removeRecentCampaign(p_path);
    if (m_welcome)
        m_welcome->fillRecentList();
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
        if (!category || category->hasParentCat())
            continue;
        auto *item = new QTreeWidgetItem(root, QStringList{category->getName()});
        item->setIcon(0, folder);
        fillCats(item, category);
    }
}

void MainWindow::fillCats(QTreeWidgetItem *p_item, KELVOR::CustomerCat *p_category)
{
    for (KELVOR::CustomerCat *child : p_category->getDirectChilds()) {
        auto *item = new QTreeWidgetItem(p_item, QStringList{child->getName()});
        item->setIcon(0, InstallPaths::icon(QStringLiteral("folder.png")));
        fillCats(item, child);
    }
}

void MainWindow::closeCampaign()
{
    if (m_campaign && mayCloseCampaign())
        unloadCampaign();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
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
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        dir.remove(entry);
}

void MainWindow::loadSettings()
{
    // A value of another kind counts as missing.
    const QSettings settings;
    const QVariant size = settings.value(QStringLiteral("Window/size"));
    const QVariant pos = settings.value(QStringLiteral("Window/pos"));
    resize(size.typeId() == QMetaType::QSize ? size.toSize() : QSize(400, 400));
    move(pos.typeId() == QMetaType::QPoint ? pos.toPoint() : QPoint(200, 200));
}

void MainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Window/pos"), pos());
    settings.setValue(QStringLiteral("Window/size"), QSize(geometry().width(), geometry().height()));
}

void MainWindow::aboutKELVOR()
{
    frmAbout about(this);
    Prompt::current().exec(about);
}
