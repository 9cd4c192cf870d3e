/*
 * Checks what the main window's commands do for different people: which entries are on, which
 * launches open or are refused, which pages come up and which of them reload. A bench holds one
 * real window and records what the launcher was asked for; a test chooses an asker, triggers an
 * action found by its object name, then compares the recorded launches and the titles of the
 * scripted questions. Pages are built when a campaign is shown, so a test that registers its own
 * page factory does so first and then shows a campaign, often for the second time. Tests that need
 * the launcher's own windows or factories take the bench's interceptor away first.
 */
#include "support/campaigntestaccess.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "foundation/campaignpage.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "people/permissions.h"
#include "shell/centralview.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "shell/placeholderpage.h"
#include "storage/filedatacontainer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <optional>

namespace MainCommandsTests {

using KelvorTest::LoginPeople;
using KelvorTest::named;
using KELVOR::PermissionType;

/** Who is logged in: an administrator, a user of level User holding the command's
 *  permission (every permission for an administrators' command), one holding none, a
 *  vendor, or nobody in a campaign without users. */
enum class Asker { Administrator, UserWith, UserWithout, Vendor, NoUsers };

/** The main window on a campaign the asker logged into, the launcher making stand-ins for
 *  every window (modal ones are not run) and counting what was asked. */
struct WindowBench
{
    // The recorders are attached before the first campaign is shown, so a launch made while it
    // opens is recorded too. A test that cares about one trigger alone clears the list after
    // opening.
    explicit WindowBench(Asker p_asker, PermissionType p_permission = PermissionType::ManageCustomers,
                         bool p_everyPermission = false)
    {
        // The interceptor stands in for the making of the window: it keeps the launch's input map
        // for the test and returns a plain dialog owned by the given parent. A later launch
        // overwrites lastIn, so it holds the latest input alone.
        launcher().setInterceptor([this](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
            lastIn = p_in;
            return new QDialog(p_parent);
        });
        QObject::connect(&launcher(), &Launcher::launched,
                         [this](const QString &p_id, Launcher::Outcome p_outcome) { launched << std::pair{p_id, p_outcome}; });
        open(p_asker, p_permission, p_everyPermission);
    }

    // Can be called again on the same bench; the new campaign then replaces the one shown. The
    // defaults give uma one arbitrary permission, which matters only to tests that log in as
    // UserWith.
    void open(Asker p_asker, PermissionType p_permission = PermissionType::ManageCustomers, bool p_everyPermission = false)
    {
        if (p_asker == Asker::NoUsers) {
            window.showCampaign(KelvorTest::fileCampaign());
            return;
        }
        LoginPeople people;
        KELVOR::Permissions permissions;
        // Walks the permission values 0 to 24 and sets either all of them or the one asked for.
        // With ManageTaxes and no p_everyPermission a single flag is set; a permission added with
        // the value 25 would be left out until this bound grows.
        for (int permission = 0; permission < 25; ++permission) {
            if (p_everyPermission || permission == int(p_permission))
                permissions.setPermission(true, PermissionType(permission));
        }
        // Only uma receives the flags, and before anyone logs in. UserWithout logs in as una, to
        // whom nothing is given here, so the two users differ by the permissions under test.
        people.uma->setPermissions(permissions);
        switch (p_asker) {
        case Asker::Administrator: people.campaign->loginUser(people.ada, LoginPeople::password(QStringLiteral("ada"))); break;
        case Asker::UserWith: people.campaign->loginUser(people.uma, LoginPeople::password(QStringLiteral("uma"))); break;
        case Asker::UserWithout: people.campaign->loginUser(people.una, LoginPeople::password(QStringLiteral("una"))); break;
        case Asker::Vendor: people.campaign->loginVendor(people.sam, LoginPeople::password(QStringLiteral("sam"))); break;
        case Asker::NoUsers: break;
        }
        // Whatever the setup above changed no longer counts as a change, so the tests start from
        // an unmodified campaign.
        people.campaign->resetModifiedState();
        // The window takes the campaign over; people goes out of scope here and its campaign
        // pointer is already empty by then.
        window.showCampaign(std::move(people.campaign));
    }

    Launcher &launcher() { return *window.launcher(); }
    QAction *action(const char *p_name) { return named<QAction>(&window, p_name); }
    CentralView *view() const { return window.centralView(); }

    MainWindow window;
    QList<std::pair<QString, Launcher::Outcome>> launched;
    QVariantMap lastIn;
};

/** A page of an area that counts what the central view asks of it. */
class CountingPage : public QWidget, public CampaignPage
{
public:
    // The class has no Q_OBJECT macro, so tests reach these counters with dynamic_cast;
    // qobject_cast would not compile for it.
    void reloadUI() override { ++reloads; }
    void addObject() override { ++adds; }
    int reloads = 0;
    int adds = 0;
};

/** A campaign file's container whose web interface can be switched on, as a database's can. */
class WebSwitchContainer : public KELVOR::FileDataContainer
{
public:
    using FileDataContainer::FileDataContainer;
    void setPXNState(bool p_state) override { m_pxnEnabled = p_state; }
};

/** What one entry gives each asker, in the order of Asker: O opened, R refused (with the
 *  rights' message), - nothing (the entry is off). */
struct Rights
{
    const char *action;
    const char *launch;
    /** The permission a user of level User needs; none: administrators only (such a
     *  user then holds every permission, and is refused all the same). */
    std::optional<PermissionType> permission;
    // Indexed by the number of the Asker, so it must have exactly five characters in the order of
    // that enum. "OOR-O" reads: administrator opened, user with the permission opened, user
    // without it refused, vendor off, campaign without users opened.
    const char *outcomes;
};

// The outcomes decide, not the missing permission alone: rows with std::nullopt come as "ORR-O"
// for administrators' commands, "OOO-O" where any logged-in user may enter, and "OOOOO" for the
// unit converter, the one row that is on for a vendor as well.
const Rights kRights[] = {
    {"actProperties", LaunchId::CampaignProperties, std::nullopt, "ORR-O"},
    {"actLoginLogs", LaunchId::LoginLogs, std::nullopt, "ORR-O"},
    {"actUsers", LaunchId::Users, std::nullopt, "ORR-O"},
    {"actImportObjects", LaunchId::ImportObjects, std::nullopt, "ORR-O"},
    {"actExportObjects", LaunchId::ExportObjects, std::nullopt, "ORR-O"},
    {"actExportTransactions", LaunchId::ExportTransactions, std::nullopt, "ORR-O"},
    {"actBatchProcessing", LaunchId::BatchProcessing, std::nullopt, "ORR-O"},
    {"actCloseCurrentPeriod", LaunchId::CloseCurrentPeriod, std::nullopt, "ORR-O"},
    {"actUnits", LaunchId::Units, std::nullopt, "ORR-O"},
    {"actTaxes", LaunchId::Taxes, PermissionType::ManageTaxes, "OOR-O"},
    {"actCashAdjustments", LaunchId::CashAdjustments, PermissionType::ManageCashAdjustments, "OOR-O"},
    {"actVendorPay", LaunchId::VendorPay, PermissionType::ManageVendorPay, "OOR-O"},
    {"actServices", LaunchId::Services, PermissionType::ManageServices, "OOR-O"},
    {"actDonations", LaunchId::Donations, PermissionType::ManageDonations, "OOR-O"},
    {"actDonators", LaunchId::Donators, PermissionType::ManageDonators, "OOR-O"},
    {"actPOSLayout", LaunchId::POSLayout, PermissionType::EditPOSLayout, "OOR-O"},
    {"actExpenses", LaunchId::Expenses, PermissionType::ManageExpenses, "OOR-O"},
    {"actProducts", LaunchId::Products, PermissionType::ManageProducts, "OOR-O"},
    {"actStockAdjustments", LaunchId::StockAdjustments, PermissionType::ManageStockAdjustments, "OOR-O"},
    {"actStats", LaunchId::Stats, std::nullopt, "OOO-O"},
    {"actProductCatalogue", LaunchId::ProductCatalogue, std::nullopt, "OOO-O"},
    {"actBrowseOldPeriods", LaunchId::BrowsePreviousPeriods, std::nullopt, "OOO-O"},
    {"actUnitConverter", LaunchId::UnitConverter, std::nullopt, "OOOOO"},
};

// Parallel to Asker, like the outcomes; used as the failure message, since one data row runs
// through five askers.
const char *const kAskers[] = {"administrator", "user with the permission", "user without it", "vendor",
                               "campaign without users"};

/** The view's own tabs: the pages inside may hold tab widgets of the same name (an
 *  embedded editor's). */
QTabWidget *viewTabs(const CentralView &p_view)
{
    // Direct children only, because a recursive search by the name "tabWidget" could return one
    // that belongs to a page.
    return p_view.findChild<QTabWidget *>(QStringLiteral("tabWidget"), Qt::FindDirectChildrenOnly);
}

QString currentPage(const CentralView &p_view)
{
    const auto *tabs = viewTabs(p_view);
    // Tabs 0 and 1 hold a stack of pages, so the answer is the stack's current widget; later tabs
    // are pages themselves. With Orders showing, index 1 leads to operationsStack and
    // "ordersPage"; with index 3 the tab's own widget gives "charts".
    const char *stack = tabs->currentIndex() == 0 ? "filesStack" : "operationsStack";
    return tabs->currentIndex() > 1 ? tabs->currentWidget()->objectName()
                                    : named<QStackedWidget>(&p_view, stack)->currentWidget()->objectName();
}


class TestMainCommands : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // One row per command. The optional permission travels as an int, with -1 for none, because
    // the column needs a plain value.
    void everyCommandChecksTheRightsWhenItRuns_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("launch");
        QTest::addColumn<int>("permission"); // -1: none
        QTest::addColumn<QString>("outcomes");
        for (const Rights &row : kRights) {
            QTest::newRow(row.action) << row.action << row.launch << (row.permission ? int(*row.permission) : -1)
                                      << row.outcomes;
        }
    }
    void everyCommandChecksTheRightsWhenItRuns()
    {
        QFETCH(QString, action);
        QFETCH(QString, launch);
        QFETCH(int, permission);
        QFETCH(QString, outcomes);
        // One window serves all five askers in turn, so the test also shows that the rights of the
        // previous login do not linger in the next one.
        WindowBench bench(Asker::NoUsers);
        for (int asker = 0; asker < 5; ++asker) {
            const QChar outcome = outcomes.at(asker);
            const QByteArray who = kAskers[asker];
            // A row without a permission arrives as -1: qMax turns that into a valid enum value,
            // which no longer matters because the last argument then grants everything. So for
            // actUsers the user holds all 25 permissions and must still be refused.
            bench.open(Asker(asker), PermissionType(qMax(permission, 0)), permission < 0);
            bench.launched.clear();
            gui().prompt().asked.clear();
            if (action == QLatin1String("actBatchProcessing") && outcome == QLatin1Char('O'))
                gui().prompt().answer(QStringLiteral("Customer")); // the type it asks for first
            QAction *entry = named<QAction>(&bench.window, qPrintable(action));
            // An entry the asker may not use is still enabled when the expected outcome is R; the
            // refusal comes when it runs. Only '-' expects it greyed out.
            QVERIFY2(entry->isEnabled() == (outcome != QLatin1Char('-')), who);
            // Triggering a disabled QAction does nothing, so the '-' case goes through the same
            // call and must leave no trace.
            entry->trigger();

            if (outcome == QLatin1Char('O')) {
                // The whole list is compared, so a second launch or another identifier fails as
                // well as a missing one.
                QVERIFY2(bench.launched == (QList<std::pair<QString, Launcher::Outcome>>{{launch, Launcher::Outcome::Opened}}),
                         who);
                // Other questions are allowed here, since batch processing asks for its type
                // before it opens.
                QVERIFY2(!gui().prompt().titles().contains(QStringLiteral("Permissions")), who);
                continue;
            }
            // Refused before anything else is asked (batch processing asks for a type first),
            // or, for an entry that is off, nothing at all.
            for (const auto &[id, result] : bench.launched)
                QVERIFY2(result == Launcher::Outcome::Refused, who);
            // For R the titles must be exactly "Permissions": batch processing got no scripted
            // answer in that case, and a question about the type would add a title. For '-' the
            // list must be empty.
            const QStringList expected = outcome == QLatin1Char('R') ? QStringList{"Permissions"} : QStringList();
            QVERIFY2(gui().prompt().titles() == expected, who);
            if (outcome == QLatin1Char('-'))
                QVERIFY2(bench.launched.isEmpty(), who);
        }
    }

    void aVendorsKeysReachNothingButTheirOwn()
    {
        WindowBench bench(Asker::Vendor);
        // Registered after the bench has already opened once, so the vendor's campaign is opened
        // again below for the orders page to come from this factory.
        bench.launcher().pages().setFactory(QString::fromLatin1(PageId::Orders), [](KELVOR::Campaign *) {
            return new CountingPage;
        });
        bench.open(Asker::Vendor);
        QVERIFY(gui().show(bench.window));
        // For a vendor the orders page is itself the central widget and there is no central view,
        // which is why it is looked for here and view() must be null.
        auto *orders = dynamic_cast<CountingPage *>(bench.window.centralWidget());
        QVERIFY(orders);
        QVERIFY(!bench.view());
        for (QToolBar *bar : bench.window.findChildren<QToolBar *>())
            QVERIFY(bar->isHidden());

        // Every key of an entry a vendor does not have reaches nothing.
        for (const CommandRow &row : Commands::table()) {
            // Skips rows without an action in this window, rows without a key and rows a vendor is
            // allowed; what remains must be dead to the keyboard.
            QAction *entry = bench.window.findChild<QAction *>(QString::fromLatin1(row.name));
            if (!entry || entry->shortcut().isEmpty() || row.enabledIn.testFlag(WindowState::Vendor))
                continue;
            QTest::keySequence(&bench.window, entry->shortcut());
            QVERIFY2(bench.launched.isEmpty(), row.name);
        }
        // An add command that slipped through would not show up as a launch but as a call of
        // addObject() on this page, so the counter is checked separately.
        QCOMPARE(orders->adds, 0);
        QCOMPARE(gui().prompt().titles(), QStringList());
        QCOMPARE(bench.window.centralWidget(), orders);

        // The same keys do reach an administrator's commands.
        bench.open(Asker::Administrator);
        // The counterpart that gives the silence above its meaning: the window does receive keys,
        // and the same sequence now launches Taxes once.
        QTest::keySequence(&bench.window, QKeySequence(QStringLiteral("Ctrl+Shift+T")));
        QCOMPARE(bench.launched.size(), 1);
        QCOMPARE(bench.launched.constFirst().first, QString::fromLatin1(LaunchId::Taxes));
    }

    void pageEntriesShowTheirPages_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("Customers") << "actCustomers" << 0 << "customersPage";
        QTest::newRow("Vendors") << "actVendors" << 0 << "vendorsPage";
        QTest::newRow("PLUs") << "actPLUs" << 0 << "plusPage";
        QTest::newRow("Suppliers") << "actSuppliers" << 0 << "suppliersPage";
        QTest::newRow("Discounts") << "actDiscounts" << 0 << "discountsPage";
        QTest::newRow("Orders") << "actOrders" << 1 << "ordersPage";
        QTest::newRow("Deliveries") << "actDeliveries" << 1 << "deliveriesPage";
        QTest::newRow("Payments") << "actPayments" << 1 << "paymentsPage";
        QTest::newRow("Operations Overview") << "actOperationsOverview" << 1 << "overviewPage";
        QTest::newRow("Inventory") << "actInventory" << 1 << "inventoryPage";
        QTest::newRow("Reports") << "actReports" << 2 << "reportViewer";
        QTest::newRow("Charts") << "actCharts" << 3 << "charts";
    }
    void pageEntriesShowTheirPages()
    {
        QFETCH(QString, action);
        QFETCH(int, tab);
        QFETCH(QString, page);
        WindowBench bench(Asker::UserWithout);
        // Puts the view on a fixed page of the files tab, so that each row starts from the same
        // place and rows of other tabs have to switch tab as well as page.
        named<CentralView>(&bench.window, "centralView")->showFilesWindow(2);
        named<QAction>(&bench.window, qPrintable(action))->trigger();
        QCOMPARE(viewTabs(*bench.view())->currentIndex(), tab);
        QCOMPARE(currentPage(*bench.view()), page);
        // These entries switch pages inside the view; none of them goes through the launcher, and
        // a user without permissions may use them.
        QVERIFY(bench.launched.isEmpty());
    }

    void addEntriesAddThroughTheirPages()
    {
        WindowBench bench(Asker::Administrator);
        const QList<std::pair<const char *, const char *>> entries = {
            {"actAddOrder", PageId::Orders}, {"actAddDelivery", PageId::Deliveries}, {"actAddPLU", PageId::PLUs}};
        // An entry is on exactly when its page is built.
        for (const auto &[action, page] : entries)
            QCOMPARE(bench.action(action)->isEnabled(), bench.launcher().pages().has(QString::fromLatin1(page)));
        // From here all three pages can be built, whatever the launcher offered before. The view
        // already shown keeps its old pages, hence the new opening that follows.
        for (const auto &[action, page] : entries)
            bench.launcher().pages().setFactory(QString::fromLatin1(page), [](KELVOR::Campaign *) { return new CountingPage; });
        bench.open(Asker::Administrator);
        for (const auto &[action, page] : entries) {
            bench.action(action)->trigger();
            auto *target = dynamic_cast<CountingPage *>(bench.view()->page(QString::fromLatin1(page)));
            // One trigger must mean one call of addObject() on the right page. The pointer is
            // tested first because a page of another class would give null.
            QVERIFY2(target && target->adds == 1, action);
        }
    }

    // The Edit menu's entry and the Payments page's button show the page's one manager of
    // payment modes; like the button, the entry opens it for any user (what is done in it
    // checks the rights).
    void paymentModesHaveOneManager_data()
    {
        QTest::addColumn<int>("asker");
        QTest::newRow("administrator") << int(Asker::Administrator);
        QTest::newRow("user without the permission") << int(Asker::UserWithout);
    }
    void paymentModesHaveOneManager()
    {
        QFETCH(int, asker);
        // The permission goes to uma, while the second row logs in as una; the entry therefore has
        // to work without it.
        WindowBench bench(Asker(asker), PermissionType::ManagePaymentModes);
        bench.launcher().setInterceptor({});
        QVERIFY(gui().show(bench.window));
        // Looks at visible windows only: a manager that was closed but kept must not count as
        // shown.
        const auto managers = [] {
            QList<QWidget *> shown;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("frmManageCat") && window->isVisible())
                    shown << window;
            }
            return shown;
        };
        QAction *entry = bench.action("actPaymentModes");
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(managers().size(), 1);
        QWidget *manager = managers().constFirst();
        QCOMPARE(manager->windowTitle(), QStringLiteral("Manage Payment Modes"));
        QVERIFY(manager->close());
        QVERIFY(managers().isEmpty());

        // The page is brought up first so that its button can be clicked like a user would.
        bench.action("actPayments")->trigger();
        QWidget *payments = bench.view()->page(QString::fromLatin1(PageId::Payments));
        QVERIFY(payments);
        QTest::mouseClick(KelvorTest::usable<QPushButton>(payments, "m_btnCategories"), Qt::LeftButton);
        // Comparing the pointer shows that the button brings back the very window closed above,
        // and the repeated trigger below shows that an open manager is not doubled.
        QCOMPARE(managers(), QList<QWidget *>{manager});
        entry->trigger();
        QCOMPARE(managers(), QList<QWidget *>{manager});
        QVERIFY(bench.launched.isEmpty());
        QCOMPARE(gui().prompt().titles(), QStringList());
    }

    void closingThePeriodReloadsEveryPageOnce_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("a period closed") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }
    void closingThePeriodReloadsEveryPageOnce()
    {
        QFETCH(int, result);
        // The bench's interceptor would answer in place of the factory, so it is removed before
        // the factory is set. The prompt then ends the dialog with the row's result, which is all
        // the window learns from it.
        WindowBench bench(Asker::Administrator);
        bench.launcher().setInterceptor({});
        bench.launcher().setFactory(QString::fromLatin1(LaunchId::CloseCurrentPeriod),
                                    [](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &) {
                                        return new QDialog(p_parent);
                                    });
        gui().prompt().onDialog<QDialog>([result](QDialog &p_dialog) { p_dialog.done(result); });
        bench.open(Asker::Administrator);
        bench.action("actCloseCurrentPeriod")->trigger();
        const bool closed = result == QDialog::Accepted;
        // Only pages that are still placeholders have a reload counter. After Accepted each of
        // them expects exactly 1, except the report viewer and the charts with 0; after Rejected
        // all expect 0.
        for (PlaceholderPage *page : bench.view()->findChildren<PlaceholderPage *>()) {
            const bool reloads = page->objectName() != QLatin1String("reportViewer")
                                 && page->objectName() != QLatin1String("charts");
            QCOMPARE(page->reloadCount(), closed && reloads ? 1 : 0);
        }
        // Once a period is closed the entry goes off for this campaign; a cancelled dialog leaves
        // it on.
        QCOMPARE(bench.action("actCloseCurrentPeriod")->isEnabled(), !closed);
        // The next campaign may close its own.
        bench.open(Asker::Administrator);
        QVERIFY(bench.action("actCloseCurrentPeriod")->isEnabled());
    }

    void propertiesFollowTheWebInterface_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("switchOn");
        QTest::newRow("accepted, web interface on") << int(QDialog::Accepted) << true;
        QTest::newRow("cancelled after the web interface went on") << int(QDialog::Rejected) << true;
        QTest::newRow("accepted, nothing else") << int(QDialog::Accepted) << false;
    }
    void propertiesFollowTheWebInterface()
    {
        QFETCH(int, result);
        QFETCH(bool, switchOn);
        WindowBench bench(Asker::NoUsers);
        bench.launcher().setInterceptor({});
        bench.launcher().setFactory(QString::fromLatin1(LaunchId::CampaignProperties),
                                    [](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &) {
                                        return new QDialog(p_parent);
                                    });
        // Switches the web interface while the dialog is still open and only then ends it, so a
        // cancelled dialog can also leave the interface changed, as the second row needs.
        gui().prompt().onDialog<QDialog>([&bench, result, switchOn](QDialog &p_dialog) {
            KELVOR::CampaignTestAccess::container(*bench.window.getCampaign())->setPXNState(switchOn);
            p_dialog.done(result);
        });
        bench.launcher().pages().setFactory(QString::fromLatin1(PageId::Customers),
                                            [](KELVOR::Campaign *) { return new CountingPage; });
        std::unique_ptr<KELVOR::Campaign> campaign = KelvorTest::fileCampaign();
        // The container is given the raw campaign pointer before ownership moves to the window;
        // moving the unique_ptr leaves the object where it is, so that pointer stays valid.
        KELVOR::CampaignTestAccess::giveContainer(*campaign, std::make_unique<WebSwitchContainer>(QString(), campaign.get()));
        bench.window.showCampaign(std::move(campaign));
        QVERIFY(!bench.action("actPXNManager")->isEnabled());
        bench.action("actProperties")->trigger();

        // The page and its entry follow the state of the container, not the dialog's result:
        // cancelled with the interface on still gives both. Reloading the other pages, checked
        // below, does depend on Accepted.
        QCOMPARE(bench.view()->page(QString::fromLatin1(PageId::PXNManager)) != nullptr, switchOn);
        QCOMPARE(bench.action("actPXNManager")->isEnabled(), switchOn);
        auto *customers = dynamic_cast<CountingPage *>(bench.view()->page(QString::fromLatin1(PageId::Customers)));
        QVERIFY(customers);
        QCOMPARE(customers->reloads, result == QDialog::Accepted ? 1 : 0);
    }

    void batchProcessingAsksForTheType()
    {
        WindowBench bench(Asker::Administrator);
        // An empty answer stands for a question that was dismissed; then nothing may be launched.
        gui().prompt().answer(QVariant());
        bench.action("actBatchProcessing")->trigger();
        QVERIFY(bench.launched.isEmpty());

        gui().prompt().answer(QStringLiteral("Donator"));
        bench.action("actBatchProcessing")->trigger();
        QCOMPARE(bench.launched.size(), 1);
        // The chosen name is turned back into its type and handed to the launch under "type",
        // where the interceptor picked it up.
        QCOMPARE(bench.lastIn.value(QStringLiteral("type")).toInt(), int(KELVOR::ObjectType::Donator));
        const auto &asked = gui().prompt().asked.constLast();
        QCOMPARE(asked.title, QStringLiteral("Select Object Type"));
        // The number of types on offer is fixed here, so adding or removing one means changing
        // this line.
        QCOMPARE(asked.items.size(), 13);
        QCOMPARE(asked.items.constFirst(), KELVOR::getLiteralObjectType(KELVOR::ObjectType::Customer));
    }

    void statsAndCatalogueAreMadeUnderAWaitCursor()
    {
        WindowBench bench(Asker::Administrator);
        QList<Qt::CursorShape> shapes;
        bench.launcher().setInterceptor([&shapes](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &) {
            // Runs at the moment the window is made, which is when the cursor matters. An arrow is
            // recorded where no override is set, so the unit converter yields ArrowCursor.
            shapes << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
            return new QWidget(p_parent);
        });
        bench.action("actStats")->trigger();
        bench.action("actProductCatalogue")->trigger();
        bench.action("actUnitConverter")->trigger();
        QCOMPARE(shapes, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor, Qt::ArrowCursor}));
        // Override cursors form a stack in Qt; one left behind would keep the whole program under
        // the wait cursor.
        QVERIFY(!QApplication::overrideCursor());
    }

};

KELVOR_TEST(TestMainCommands)

} // namespace MainCommandsTests
#include "tst_maincommands.moc"
