/*
 * Binds named commands to actions on the open campaign. The constructor gives each command a
 * handler; when the command runs, the handler asks view() for the central view and either passes
 * the work to a page or opens a window through the launcher. Values for a window travel in
 * LaunchArgs::in, and the dialogs' outcome comes back in LaunchArgs::result. What a dialog changed
 * is then brought to the pages and the menu entries by the method that opened it.
 */
#include "shell/campaigncommands.h"

#include "campaign/campaign.h"
#include "foundation/frmlookup.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "shell/centralview.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "shell/reportsmenu.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>

using KELVOR::ObjectType;

CampaignCommands::CampaignCommands(MainWindow *p_window, Commands *p_commands, Launcher *p_launcher,
                                   ReportsMenu *p_reports)
    : QObject(p_window), m_window(p_window), m_commands(p_commands), m_launcher(p_launcher), m_reports(p_reports)
{
    connectPageEntries();
    // Commands that the page does itself: the page checks the rights.
    const auto forward = [this](const char *p_name, const char *p_page, void (CentralView::*p_action)(const QString &)) {
        // The handlers run long after this constructor has returned, so they hold their own copy
        // of the page id.
        const QString page = QString::fromLatin1(p_page);
        m_commands->handle(
            QString::fromLatin1(p_name),
            [this, page, p_action] {
                // The view is looked up when the command runs, not when it is connected: none has
                // to exist yet at this point, and a handler never keeps a pointer to a view that
                // has gone.
                if (CentralView *central = view())
                    (central->*p_action)(page);
            },
            [this, page] { return m_launcher->pages().has(page); });
    };
    forward("actAddOrder", PageId::Orders, &CentralView::addObject);
    forward("actAddDelivery", PageId::Deliveries, &CentralView::addObject);
    forward("actAddPLU", PageId::PLUs, &CentralView::addObject);
    forward("actPaymentModes", PageId::Payments, &CentralView::manageCategories);
    m_commands->handle(QStringLiteral("actReports"), [this] {
        if (CentralView *central = view())
            central->showReports();
    });
    m_commands->handle(QStringLiteral("actCharts"), [this] {
        if (CentralView *central = view())
            central->showCharts();
    });
    m_commands->handle(QStringLiteral("actCloseCurrentPeriod"), [this] { closeCurrentPeriod(); });
    m_commands->handle(QStringLiteral("actProperties"), [this] { campaignProperties(); });
    m_commands->handle(QStringLiteral("actBatchProcessing"), [this] { showBatchProcessing(); });
    handleBusy("actStats", LaunchId::Stats);
    handleBusy("actProductCatalogue", LaunchId::ProductCatalogue);
    connect(m_reports, &ReportsMenu::reportChosen, this, &CampaignCommands::showReport);
}

void CampaignCommands::connectPageEntries()
{
    // Each table row that names a page list becomes one handler. The row's page number is the
    // position in the Files or Operations list, so it must follow the order of CentralView's rows;
    // a number without an enabled entry leaves the list's choice as it is.
    for (const CommandRow &row : Commands::table()) {
        if (row.pageList == CommandRow::PageList::None)
            continue;
        const bool files = row.pageList == CommandRow::PageList::Files;
        const int page = row.page;
        m_commands->handle(QString::fromLatin1(row.name), [this, files, page] {
            CentralView *central = view();
            if (central && files)
                central->showFilesWindow(page);
            else if (central)
                central->showOperationsWindow(page);
        });
    }
}

// The handler keeps p_id as a bare pointer, so it must point to text that lives as long as the
// command, as a string constant does.
void CampaignCommands::handleBusy(const char *p_name, const char *p_id)
{
    // These windows compute all they show while they are made, which may take a while.
    m_commands->handle(QString::fromLatin1(p_name), [this, p_id] {
        // Override cursors are stacked for the whole application, so each one set needs one
        // restore; the guard does it on every way out of the handler.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        launch(p_id);
    });
}

CentralView *CampaignCommands::view() const
{
    // A null result stands for both a missing campaign and a campaign without a central view, so
    // callers that got a view may use the campaign without a further test.
    return m_window->getCampaign() ? m_window->centralView() : nullptr;
}

Launcher::Outcome CampaignCommands::launch(const char *p_id, LaunchArgs *p_args)
{
    return m_launcher->launch(QString::fromLatin1(p_id), m_window->getCampaign(), m_window, p_args);
}

void CampaignCommands::showReport(const QString &p_path)
{
    CentralView *central = view();
    if (!central)
        return;
    if (!SettingKeys::ReportsShowSeparate.value()) {
        central->showReport(p_path);
        return;
    }
    LaunchArgs args;
    args.in.insert(QStringLiteral("path"), p_path);
    // When infos.multiple is set, the report needs one object: the user picks it first and its
    // position is passed as "object" beside the path. Other reports are launched with the path
    // alone.
    const KELVOR::ReportInfos infos = m_reports->infos(p_path);
    if (infos.multiple) {
        int position = 0;
        if (!lookupObject(infos.objectType, m_window->getCampaign(), m_window, 0, 0, &position, true))
            return;
        args.in.insert(QStringLiteral("object"), uint(position));
    }
    launch(LaunchId::Report, &args);
}

void CampaignCommands::closeCurrentPeriod()
{
    if (!view())
        return;
    LaunchArgs args;
    // Both tests are needed: Opened only says that the dialog was shown, and a dialog that was
    // then cancelled must leave the amounts and pages alone.
    if (launch(LaunchId::CloseCurrentPeriod, &args) != Launcher::Outcome::Opened || args.result != QDialog::Accepted)
        return;
    // The amounts come first, so that the pages reload with the new figures rather than the old
    // ones.
    m_window->getCampaign()->recalculateAmounts();
    view()->reloadAllPages();
    m_commands->setEnabled(QStringLiteral("actCloseCurrentPeriod"), false);
}

void CampaignCommands::campaignProperties()
{
    if (!view())
        return;
    KELVOR::Campaign *campaign = m_window->getCampaign();
    const bool webBefore = campaign->isPXNEnabled();
    LaunchArgs args;
    if (launch(LaunchId::CampaignProperties, &args) != Launcher::Outcome::Opened)
        return;
    // The reload passes over the web interface's page, which is handled apart below.
    if (args.result == QDialog::Accepted)
        view()->reloadAllPages();
    const bool web = campaign->isPXNEnabled();
    if (web != webBefore)
        view()->updatePXNPage(web);
    m_commands->setEnabled(QStringLiteral("actPXNManager"), web);
}

void CampaignCommands::showBatchProcessing()
{
    KELVOR::Campaign *campaign = m_window->getCampaign();
    // view() is tested first: when it is null the campaign may be null too, and the permission
    // check is then not reached.
    if (!view() || !checkPermissions(m_window, campaign, KELVOR::TypeUser::Admin, KELVOR::PermissionType::ManageCustomers))
        return;
    static const QList<ObjectType> types = {
        ObjectType::Customer, ObjectType::Vendor,   ObjectType::Donator,  ObjectType::PLU,     ObjectType::Service,
        ObjectType::Product,  ObjectType::Discount, ObjectType::Supplier, ObjectType::Order,   ObjectType::Delivery,
        ObjectType::Payment,  ObjectType::CashAdjustment, ObjectType::Expense};
    // The names are built in the order of the types, so a name's index is also its type's index:
    // the text at index 2 stands for ObjectType::Donator. A type added to the list needs a text
    // that differs from the others, because indexOf returns the first match.
    QStringList names;
    for (ObjectType type : types)
        names.append(KELVOR::getLiteralObjectType(type));
    const std::optional<QString> chosen =
        Prompt::current().item(m_window, MainWindow::tr("Select Object Type"),
                               MainWindow::tr("Please select the object type that will be processed."), names, 0,
                               false);
    // A text outside the list would give index -1, which types.at() must not receive.
    if (!chosen || !names.contains(*chosen))
        return;
    LaunchArgs args;
    args.in.insert(QStringLiteral("type"), int(types.at(names.indexOf(*chosen))));
    launch(LaunchId::BatchProcessing, &args);
}
