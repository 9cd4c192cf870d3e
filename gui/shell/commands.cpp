/*
 * Builds the main window's menus, actions and shortcuts from one static table, then uses the same
 * table to decide what is enabled. The constructor walks the rows once and files each menu and
 * action under its row name in two hashes, which the later lookups share. A triggered action goes
 * to run(), which prefers a handler registered by the window and otherwise opens the row's launch
 * id. New actions start out enabled, so applyState() has to follow construction, and it has to
 * follow the registration of handlers too, because a row without launch id counts as available
 * only once it has one.
 */
#include "shell/commands.h"

#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>

namespace {

using Kind = CommandRow::Kind;
using Key = QKeySequence::StandardKey;

// The three sets are bit masks tested against a single state in applyState(): kAll is 0x1 | 0x2 |
// 0x4 = 0x7, kOpen is 0x6 and kUser is 0x2. In the Vendor state (0x4) a kOpen row such as
// "actUnitConverter" passes the test, while a kUser row such as "actUsers" does not.
constexpr WindowStates kAll = WindowState::NoCampaign | WindowState::User | WindowState::Vendor;
constexpr WindowStates kOpen = WindowState::User | WindowState::Vendor;
constexpr WindowStates kUser = WindowState::User;
// A null key is what makeAction() tests for, so a row with kNoKey falls through to its standard
// key, or to no shortcut at all.
constexpr CommandRow::Shortcut kNoKey{nullptr, nullptr};
constexpr CommandRow::PageList kFiles = CommandRow::PageList::Files;
constexpr CommandRow::PageList kOperations = CommandRow::PageList::Operations;

// The row keeps the bare pointers it is given, so the arguments must live as long as the table;
// string literals do. With p_launch left null the entry does nothing and stays disabled until a
// handler is registered for its name. QT_TRANSLATE_NOOP3 expands to a braced pair of text and
// comment, which is why it can be passed directly as p_key.
CommandRow entry(const char *p_name, const char *p_menu, const char *p_text, const char *p_icon, WindowStates p_states,
                 const char *p_launch = nullptr, CommandRow::Shortcut p_key = kNoKey)
{
    // The -1 means that no page is attached. The last field, pageList, is left out and takes its
    // default None.
    return {Kind::Entry, p_name, p_menu, p_text, p_icon, p_key, Key::UnknownKey, p_states, p_launch, -1};
}

/** An entry that shows a page of the central view: the row of its list. */
CommandRow pageEntry(const char *p_name, const char *p_menu, const char *p_text, const char *p_icon,
                     CommandRow::Shortcut p_key, CommandRow::PageList p_list, int p_page)
{
    // Page rows have no launch id, so switching the page is left to a handler registered under the
    // row's name. They are tied to kUser: no caller can offer a page in another state without
    // changing this helper.
    return {Kind::Entry, p_name, p_menu, p_text, p_icon, p_key, Key::UnknownKey, kUser, nullptr, p_page, p_list};
}

// For entries whose keys come from the platform. The row must carry kNoKey, since makeAction()
// looks at the standard key only when there is no shortcut text.
CommandRow standardEntry(const char *p_name, const char *p_menu, const char *p_text, const char *p_icon,
                         WindowStates p_states, Key p_standard)
{
    return {Kind::Entry, p_name, p_menu, p_text, p_icon, kNoKey, p_standard, p_states, nullptr, -1};
}

// p_kind has to be SubMenu or FilledMenu. The constructor builds both in the same way; the
// difference shows in isAvailable(), where a SubMenu is available from the start and a FilledMenu
// waits for a handler.
CommandRow subMenu(Kind p_kind, const char *p_name, const char *p_menu, const char *p_text, const char *p_icon,
                   WindowStates p_states)
{
    return {p_kind, p_name, p_menu, p_text, p_icon, kNoKey, Key::UnknownKey, p_states, nullptr, -1};
}

// Text and icon stay null because the menu already exists in the window's form: the constructor
// looks it up by p_name instead of creating it.
CommandRow topMenu(const char *p_name, WindowStates p_states)
{
    return {Kind::TopMenu, p_name, nullptr, nullptr, nullptr, kNoKey, Key::UnknownKey, p_states, nullptr, -1};
}

// All separators share the name "-" and are not stored in either hash, so applyState() finds no
// action for them and passes over them. Their empty set of states holds no flag.
CommandRow separator(const char *p_menu)
{
    return {Kind::Separator, "-", p_menu, nullptr, nullptr, kNoKey, Key::UnknownKey, {}, nullptr, -1};
}

// The context must equal the first argument of the QT_TRANSLATE_NOOP macros in the table, or the
// lookup falls back to the source text. Text and comment are both part of the lookup, so editing
// either in the table detaches it from existing translations.
QString translated(const char *p_text, const char *p_comment = nullptr)
{
    return QCoreApplication::translate("MainWindow", p_text, p_comment);
}

// In menu order. Pages: rows of the central view's Files list (suppliers 0, customers 1,
// vendors 2, PLUs 3, discounts 4, PXN manager 5) and Operations list (overview 0,
// deliveries 1, orders 2, payments 3, inventory 4).
const QList<CommandRow> kTable = {
    topMenu("menuFile", kAll),
    standardEntry("actNewCampaign", "menuFile", QT_TRANSLATE_NOOP("MainWindow", "&New Campaign"), "new.png", kAll,
                  Key::New),
    subMenu(Kind::SubMenu, "menuOpen", "menuFile", QT_TRANSLATE_NOOP("MainWindow", "&Open Campaign"), "open.png", kAll),
    standardEntry("actOpenFile", "menuOpen", QT_TRANSLATE_NOOP("MainWindow", "From a Campaign &File..."), "open.png",
                  kAll, Key::Open),
    entry("actOpenLocalDB", "menuOpen", QT_TRANSLATE_NOOP("MainWindow", "From &Local Database"), "database48.png",
          kAll),
    entry("actOpenMySQL", "menuOpen", QT_TRANSLATE_NOOP("MainWindow", "From a &MySQL Database..."), "database48.png",
          kAll),
    entry("actOpenNetwork", "menuOpen", QT_TRANSLATE_NOOP("MainWindow", "From a Campaign &Server..."), "network.png",
          kAll),
    subMenu(Kind::FilledMenu, "menuRecent", "menuFile", QT_TRANSLATE_NOOP("MainWindow", "&Recent Campaigns"),
            "open_recent.png", kAll),
    separator("menuFile"),
    entry("actLocalDatabases", "menuFile", QT_TRANSLATE_NOOP("MainWindow", "Local &Databases..."), "database48.png",
          WindowState::NoCampaign,
          LaunchId::LocalDatabases),
    separator("menuFile"),
    standardEntry("actCloseCampaign", "menuFile", QT_TRANSLATE_NOOP("MainWindow", "C&lose Campaign"), "close.png",
                  kOpen, Key::Close),
    separator("menuFile"),
    entry("actQuit", "menuFile", QT_TRANSLATE_NOOP("MainWindow", "&Quit"), "quit.png", kAll, nullptr,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Q", "Quit shorcut")),

    topMenu("menuEdit", kUser),
    subMenu(Kind::SubMenu, "menuAdd", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Add"), "list-add.png", kUser),
    entry("actAddOrder", "menuAdd", QT_TRANSLATE_NOOP("MainWindow", "Add &Order"), "order.png", kUser, nullptr,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Alt+O", "Add order shorcut")),
    entry("actAddDelivery", "menuAdd", QT_TRANSLATE_NOOP("MainWindow", "Add &Delivery"), "delivery.png", kUser, nullptr,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Alt+D", "Add delivery shorcut")),
    entry("actAddPLU", "menuAdd", QT_TRANSLATE_NOOP("MainWindow", "Add &PLU"), "plu.png", kUser, nullptr,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Alt+P", "Add PLU shorcut")),
    separator("menuEdit"),
    pageEntry("actCustomers", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Customers"), "clients.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F2", "Manage customers shorcut"), kFiles, 1),
    pageEntry("actVendors", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Vendors"), "manage_vendor.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F3", "Manage vendors shorcut"), kFiles, 2),
    entry("actDonators", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Do&nators"), "donator.png", kUser,
          LaunchId::Donators,
          QT_TRANSLATE_NOOP3("MainWindow", "Shift+F3", "Manage donators shorcut")),
    pageEntry("actPLUs", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "P&LUs"), "plu.png", kNoKey, kFiles, 3),
    entry("actProducts", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Products"), "manage_product.png", kUser,
          LaunchId::Products,
          QT_TRANSLATE_NOOP3("MainWindow", "Shift+F4", "Manage products shorcut")),
    entry("actServices", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Se&rvices"), "service.png", kUser,
          LaunchId::Services,
          QT_TRANSLATE_NOOP3("MainWindow", "Shift+F5", "Manage services shorcut")),
    pageEntry("actSuppliers", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Suppliers"), "supplier.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F5", "Manage suppliers shorcut"), kFiles, 0),
    pageEntry("actDiscounts", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Discounts"), "discount.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F6", "Manage discounts shorcut"), kFiles, 4),
    pageEntry("actPXNManager", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "P&XN Manager"), "pxn.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F7", "Manage PXN shorcut"), kFiles, 5),
    separator("menuEdit"),
    pageEntry("actOrders", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Orders"), "order.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F8", "Manage orders shorcut"), kOperations, 2),
    pageEntry("actDeliveries", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "D&eliveries"), "delivery.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F9", "Manage deliveries shorcut"), kOperations, 1),
    pageEntry("actPayments", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Pay&ments"), "money.png",
              QT_TRANSLATE_NOOP3("MainWindow", "F10", "Manage payments shorcut"), kOperations, 3),
    entry("actPaymentModes", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Payment& Modes"), "paymentmodes48.png", kUser,
          nullptr,
          QT_TRANSLATE_NOOP3("MainWindow", "Shift+F10", "Manage payment modes shorcut")),
    entry("actDonations", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Dona&tions"), "money.png", kUser,
          LaunchId::Donations,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+D", "Manage donations shorcut")),
    entry("actExpenses", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Ot&her Expenses"), "expense.png", kUser,
          LaunchId::Expenses,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+E", "Manage expenses shorcut")),
    separator("menuEdit"),
    entry("actCashAdjustments", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Cash Ad&justments"), "cashadjustment.png",
          kUser,
          LaunchId::CashAdjustments,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+C", "Manage cash adjustments shorcut")),
    entry("actStockAdjustments", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Stoc&k Adjustments"),
          "stockadjustment.png", kUser,
          LaunchId::StockAdjustments,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+K", "Manage stock adjustments shorcut")),
    entry("actVendorPay", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Vendor Pa&y"), "vendorpay.png", kUser,
          LaunchId::VendorPay,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+V", "Manage vendor pay shorcut")),
    entry("actTaxes", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "Ta&xes"), "tax70.png", kUser, LaunchId::Taxes,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+T", "Manage taxes shorcut")),
    entry("actUnits", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "&Units"), "units.png", kUser, LaunchId::Units,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+U", "Manage units shorcut")),
    separator("menuEdit"),
    entry("actPOSLayout", "menuEdit", QT_TRANSLATE_NOOP("MainWindow", "POS Layout"), "button.png", kUser,
          LaunchId::POSLayout),

    // The Reports menu is built from the installed report files.
    topMenu("menuReports", kUser),

    topMenu("menuCampaign", kUser),
    entry("actProperties", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "&Properties"), "campaign48", kUser,
          LaunchId::CampaignProperties,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+P", "Campaign properties shorcut")),
    entry("actLoginLogs", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "&Login Logs"), "logs.png", kUser,
          LaunchId::LoginLogs),
    entry("actUsers", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "&Users"), "users.png", kUser, LaunchId::Users),
    separator("menuCampaign"),
    entry("actCopyCampaign", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "Start New Campaign With &Current..."),
          "new.png", kUser,
          LaunchId::CopyCampaign),
    entry("actImportModel", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "Import from &Another Campaign..."),
          "model-import.png", kUser,
          LaunchId::ImportModel),
    separator("menuCampaign"),
    entry("actImportObjects", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "I&mport Objects"), "model-import.png",
          kUser,
          LaunchId::ImportObjects),
    separator("menuCampaign"),
    entry("actExportObjects", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "E&xport Objects"), "model-export.png",
          kUser,
          LaunchId::ExportObjects),
    separator("menuCampaign"),
    pageEntry("actOperationsOverview", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "&Operations Overview"),
              "sales70.png",
              QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+O", "Show operations shorcut"), kOperations, 0),
    pageEntry("actInventory", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "I&nventory"), "inventory.png",
              QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+I", "Show inventory shorcut"), kOperations, 4),
    entry("actStats", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "&Stats"), "infos.png", kUser, LaunchId::Stats,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+S", "Stats shorcut")),
    entry("actProductCatalogue", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "Product Catalo&gue"), "plu.png",
          kUser,
          LaunchId::ProductCatalogue),
    entry("actExportTransactions", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "&Export Transactions"),
          "exporttransactions.png", kUser,
          LaunchId::ExportTransactions),
    separator("menuCampaign"),
    entry("actReports", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "&Reports"), "invoice.png", kUser, nullptr,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+R", "Reports shorcut")),
    entry("actCharts", "menuCampaign", QT_TRANSLATE_NOOP("MainWindow", "C&harts"), "chart.png", kUser, nullptr,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+Shift+H", "Charts shorcut")),

    topMenu("menuTools", kAll),
    entry("actUnitConverter", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "Unit &Converter"), "units.png", kOpen,
          LaunchId::UnitConverter),
    entry("actBatchProcessing", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "Ba&tch Processing"), "exec.png", kUser,
          LaunchId::BatchProcessing,
          QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+R", "Batch Processing shorcut")),
    entry("actCalculator", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "C&alculator"), "calc.png", kAll,
          LaunchId::Calculator,
          QT_TRANSLATE_NOOP3("MainWindow", "F11", "Show Calculator shorcut")),
    separator("menuTools"),
    entry("actCloseCurrentPeriod", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "Close Current &Period"),
          "close_period.png", kUser,
          LaunchId::CloseCurrentPeriod),
    entry("actBrowseOldPeriods", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "&Browse Old Periods"),
          "browse_previous_periods.png", kUser,
          LaunchId::BrowsePreviousPeriods, QT_TRANSLATE_NOOP3("MainWindow", "Ctrl+B", "Browse Old Periods shorcut")),
    separator("menuTools"),
    entry("actQueryConsole", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "Execute ZOV &Queries"), "commandprompt.png",
          kUser,
          LaunchId::QueryConsole),
    entry("actReportThemeEditor", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "Report T&heme Editor"),
          "reporttheme48.png", kUser,
          LaunchId::ReportThemeEditor),
    entry("actReportTranslations", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "Report Strin&gs Translations"),
          "location.png", kUser,
          LaunchId::ReportTranslations),
    separator("menuTools"),
    entry("actChangeMyPassword", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "Change M&y Password"),
          "dialog-password.png", kOpen),
    separator("menuTools"),
    entry("actSettings", "menuTools", QT_TRANSLATE_NOOP("MainWindow", "%1 &Settings"), "configure.png", kAll,
          LaunchId::ApplicationSettings),

    topMenu("menuHelp", kAll),
    standardEntry("actHelpContents", "menuHelp", QT_TRANSLATE_NOOP("MainWindow", "&Help Contents"), "help-contents.png",
                  kAll, Key::HelpContents),
    separator("menuHelp"),
    entry("actAbout", "menuHelp", QT_TRANSLATE_NOOP("MainWindow", "&About %1 ..."), "about.png", kAll, LaunchId::About),

    // A developer's tree of the customer categories: no menu entry, only its key.
    {Kind::WindowKey, "actCategoryTree", nullptr, nullptr, nullptr, {"Ctrl+Shift+2", nullptr}, Key::UnknownKey, kAll,
     nullptr, -1},
};

} // namespace

// The window is the parent of this object and of the actions, so they go with it and the hashes
// only point to them. The launcher is not owned and must outlive the last use of a command. The
// rows are built in table order, which is also the order in which the entries appear in their
// menus.
Commands::Commands(QMainWindow *p_window, Launcher *p_launcher, std::function<KELVOR::Campaign *()> p_campaign)
    : QObject(p_window), m_window(p_window), m_launcher(p_launcher), m_campaign(std::move(p_campaign))
{
    setObjectName(QStringLiteral("commands"));
    for (const CommandRow &row : kTable) {
        const QString name = QString::fromLatin1(row.name);
        // A row's menu must come earlier in the table than the row itself, since it is looked up
        // among those already built: "menuOpen" has to precede "actOpenFile". The pointer is null
        // for top menus and for window keys, which name no menu.
        QMenu *parent = row.menu ? m_menus.value(QString::fromLatin1(row.menu)) : nullptr;
        switch (row.kind) {
        case Kind::TopMenu:
            // The form must hold a menu of this name before the commands are made. A missing one
            // would be stored as null, and later rows, as well as applyState(), use the stored
            // pointer without a test.
            m_menus.insert(name, p_window->findChild<QMenu *>(name));
            break;
        case Kind::SubMenu:
        case Kind::FilledMenu: {
            // The new menu is owned by its parent menu, so m_menus holds a plain pointer to it.
            QMenu *menu = parent->addMenu(InstallPaths::icon(QString::fromLatin1(row.icon)), translated(row.text));
            menu->setObjectName(name);
            // A menu is shown in its parent through its own menu action. Giving that action the
            // same name lets a search for actions by object name find the sub-menu too.
            menu->menuAction()->setObjectName(name);
            m_menus.insert(name, menu);
            break;
        }
        // A separator needs a menu to go into, so its row must name one that was built before.
        case Kind::Separator: parent->addSeparator(); break;
        case Kind::Entry:
        // A window key comes with a null parent, which makes makeAction() attach it to the window
        // instead of a menu.
        case Kind::WindowKey: m_actions.insert(name, makeAction(row, parent)); break;
        }
    }
}

// Turns one row into an action: text, icon, shortcut and page data are set only where the row has
// them, then the action is placed and wired to run(). The caller files the result under the row's
// name.
QAction *Commands::makeAction(const CommandRow &p_row, QMenu *p_menu)
{
    // The window is the parent even for entries of a menu, so clearing or deleting a menu does not
    // delete the action that m_actions still points to.
    auto *action = new QAction(m_window);
    action->setObjectName(QString::fromLatin1(p_row.name));
    if (p_row.text) {
        const QString text = translated(p_row.text);
        // The placeholder is filled after translation, so translators can move it within the
        // sentence. The test keeps arg() away from texts without a placeholder, for which Qt would
        // print a warning. In the table only "actSettings" and "actAbout" have one.
        action->setText(text.contains(QLatin1String("%1")) ? text.arg(QStringLiteral("KELVOR++")) : text);
    }
    // The order of the shortcut branches below matters: a window key is taken literally, a
    // shortcut text goes through translation with its comment, and a standard key comes last. The
    // last case uses setShortcuts(), because one standard key can stand for several key sequences
    // on a platform.
    if (p_row.icon)
        action->setIcon(InstallPaths::icon(QString::fromLatin1(p_row.icon)));
    // A key of the window itself is a developer's: it is not translated.
    if (p_row.kind == Kind::WindowKey)
        action->setShortcut(QKeySequence(QString::fromLatin1(p_row.shortcut.key)));
    else if (p_row.shortcut.key)
        action->setShortcut(QKeySequence(translated(p_row.shortcut.key, p_row.shortcut.comment)));
    else if (p_row.standardKey != Key::UnknownKey)
        action->setShortcuts(p_row.standardKey);
    // The comparison includes 0, which is a real page: "actSuppliers" carries 0 as its data, while
    // -1 leaves the data unset. The number alone is ambiguous, as both lists start at 0; the row's
    // pageList tells them apart.
    if (p_row.page >= 0)
        action->setData(p_row.page);
    // A shortcut works only while its action is attached to some widget. An action without menu is
    // therefore added to the window, where its key is active although nothing is displayed.
    if (p_menu)
        p_menu->addAction(action);
    else
        m_window->addAction(action);
    const QString name = action->objectName();
    const QString launch = p_row.launch ? QString::fromLatin1(p_row.launch) : QString();
    // The name and launch id are copied into the connection, and the handler is looked up when the
    // action fires. Handlers may thus be registered, or replaced, long after the action was made.
    // With this object as context, the connection ends when it is destroyed.
    connect(action, &QAction::triggered, this, [this, name, launch] { run(name, launch); });
    return action;
}

// The rows hold the untranslated texts and keys; the translated ones are on the actions. The list
// is constant and shared by all callers.
const QList<CommandRow> &Commands::table()
{
    return kTable;
}

// Answers for menus as well, by giving the action that stands for the menu: "menuRecent" yields
// its menu action, "actQuit" its own. Callers must be ready for null when no row has this name.
QAction *Commands::action(const QString &p_name) const
{
    if (QAction *action = m_actions.value(p_name))
        return action;
    const QMenu *menu = m_menus.value(p_name);
    return menu ? menu->menuAction() : nullptr;
}

QMenu *Commands::menu(const QString &p_name) const
{
    return m_menus.value(p_name);
}

// Takes menu names too, which is how a FilledMenu such as "menuRecent" becomes available. Nothing
// is enabled or disabled here: the change shows at the next applyState() or setEnabled() that
// reaches the row.
void Commands::connectHandler(const QString &p_name, std::function<void()> p_handler,
                              std::function<bool()> p_available)
{
    // A name that no row carries is ignored silently, so a misspelt name leaves its entry without
    // handler.
    if (!action(p_name))
        return;
    // Registering again replaces the earlier handler. An earlier availability test is replaced
    // only when a new one is given; otherwise it stays in force.
    m_handlers.insert(p_name, std::move(p_handler));
    if (p_available)
        m_availability.insert(p_name, std::move(p_available));
}

// A handler wins over the launch id, so an entry having both runs the handler alone, and that
// handler must open the window itself if it is to open. With neither, the call does nothing. The
// campaign is asked for only on the launch path.
void Commands::run(const QString &p_name, const QString &p_launch)
{
    if (const auto handler = m_handlers.constFind(p_name); handler != m_handlers.constEnd())
        (*handler)();
    else if (!p_launch.isEmpty())
        m_launcher->launch(p_launch, m_campaign(), m_window);
}

// Says whether a row could work at all, regardless of the window's state; callers combine the
// answer with the state or with their own wish.
bool Commands::isAvailable(const CommandRow &p_row) const
{
    const QString name = QString::fromLatin1(p_row.name);
    switch (p_row.kind) {
    case Kind::TopMenu:
    case Kind::SubMenu: return true;
    case Kind::Separator: return false;
    case Kind::FilledMenu:
    case Kind::WindowKey:
    case Kind::Entry: {
        // For a row with a launch id the launcher alone decides. A handler or an availability test
        // registered for it is not consulted here.
        if (p_row.launch)
            return m_launcher->isAvailable(QString::fromLatin1(p_row.launch));
        const auto available = m_availability.constFind(name);
        // Without launch id two things are needed: a handler and, if a test was given, its
        // consent. "actCharts" is unavailable until it is handled; handled without a test, it is
        // available from then on. The test runs anew at each call, so it should be cheap and free
        // of side effects.
        return m_handlers.contains(name) && (available == m_availability.constEnd() || (*available)());
    }
    }
    return false;
}

// Works in two passes. The first sets each row by its own state and availability; the second walks
// down from the top menus and switches off what lies under a disabled menu. The order cannot be
// swapped, since the first pass would turn such entries on again. Handlers registered later need
// another call.
void Commands::applyState(WindowState p_state)
{
    for (const CommandRow &row : kTable) {
        // p_state must be one state, not a combination. In the NoCampaign state (0x1)
        // "actLocalDatabases" passes the flag test and "actCloseCampaign", with 0x6, fails it.
        const bool enabled = row.enabledIn.testFlag(p_state) && isAvailable(row);
        const QString name = QString::fromLatin1(row.name);
        if (row.kind == Kind::TopMenu || row.kind == Kind::SubMenu || row.kind == Kind::FilledMenu) {
            QMenu *menu = m_menus.value(name);
            // Both are set: the menu's own flag is what applyReachability() reads, and the menu
            // action is what its parent menu or the menu bar shows.
            menu->setEnabled(enabled);
            menu->menuAction()->setEnabled(enabled);
        } else if (QAction *action = m_actions.value(name))
            action->setEnabled(enabled);
    }
    // An entry is reachable only through its menu: the actions of a disabled menu are off
    // with it, and so are their shortcuts.
    for (const CommandRow &row : kTable) {
        // Starting from the top menus is enough, since the walk descends into sub-menus by itself.
        // Window keys hang on no menu and keep what the first pass gave them.
        if (row.kind == Kind::TopMenu)
            applyReachability(m_menus.value(QString::fromLatin1(row.name)), true);
    }
}

void Commands::applyReachability(QMenu *p_menu, bool p_reachable)
{
    // The parent's answer is handed down because a sub-menu has an enabled flag of its own: it can
    // be enabled while the menu above it is not, and its entries must still be off.
    const bool reachable = p_reachable && p_menu->isEnabled();
    for (QAction *action : p_menu->actions()) {
        // Actions fall into three cases. A sub-menu is entered, its own action left as it is.
        // Under an unreachable menu an action is switched off. In a reachable one only actions of
        // no row are switched on, because a row's action may have been disabled for its state. For
        // example, entries the window puts into "menuReports" go off in the Vendor state and come
        // back in the User state.
        if (QMenu *subMenu = action->menu())
            applyReachability(subMenu, reachable);
        else if (!reachable)
            action->setEnabled(false);
        else if (!m_actions.contains(action->objectName()))
            action->setEnabled(true);
    }
}

// Covers changes within one state, such as an entry that depends on a selection. The row's states
// and its menu's reachability are not checked, so the caller must know the entry belongs to the
// current state. The setting lasts only until the next applyState(), which computes it afresh.
void Commands::setEnabled(const QString &p_name, bool p_enabled)
{
    for (const CommandRow &row : kTable) {
        // The row is searched for because isAvailable() needs it. A name found in no row changes
        // nothing, and for a menu's name the menu action is what gets switched.
        if (QString::fromLatin1(row.name) == p_name)
            action(p_name)->setEnabled(p_enabled && isAvailable(row));
    }
}
