/*
 * Checks the shell's central view from outside: its tabs, the lists of entries beside their stacks
 * of pages, and how calls, settings and campaign notices move or reload those pages. Each test
 * builds a ViewBench, which sets up the factories, logs a user in and only then makes the view.
 * The test drives the view through its public calls or its child widgets, found by object name,
 * and reads the result back from those widgets. Placeholder pages report their reloads to the
 * bench, while counting pages registered through the launcher keep their own tally. A row in a
 * list and an index in its stack mean the same page throughout.
 */
#include "support/campaigntestaccess.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "foundation/campaignfollower.h"
#include "foundation/campaignpage.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/settingkeys.h"
#include "people/customer.h"
#include "shell/centralview.h"
#include "shell/launchtable.h"
#include "shell/placeholderpage.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace CentralViewTests {

using KelvorTest::LoginPeople;
using KelvorTest::named;
using KelvorTest::settle;
using KELVOR::ObjectType;

namespace {

/** The windows the launcher keeps open beside the view, by launch id and object name: they
 *  follow the campaign themselves, the view reloads none of them. */
const QList<std::pair<const char *, const char *>> kKeptWindows = {
    {LaunchId::Products, "productsWindow"}, {LaunchId::Services, "servicesWindow"}, {LaunchId::Donators, "donatorsWindow"}};

/** A central view on a campaign an administrator is logged into, the launcher keeping its
 *  windows open (placeholders), and the names of what reloaded, in order. */
struct ViewBench
{
    // The callback runs after the kept windows have their factories and before the view exists, so
    // page factories it registers are in place when the view is built. Left out, it is an empty
    // std::function, which would throw if called, hence the test before the call.
    explicit ViewBench(const std::function<void(Launcher &)> &p_register = {})
    {
        for (const auto &[id, name] : kKeptWindows) {
            // The factory runs later, at launch, so it captures its own QString by value. The
            // structured binding itself cannot be captured by a lambda before C++20.
            const QString objectName = QString::fromLatin1(name);
            launcher.setFactory(QString::fromLatin1(id), [objectName](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &) {
                auto *window = new PlaceholderPage(objectName, p_parent);
                // Makes the page a window of its own although it has a parent: it stays owned by
                // the view and is found among its children, but takes no room inside it.
                window->setWindowFlag(Qt::Window);
                window->setObjectName(objectName);
                return window;
            });
        }
        if (p_register)
            p_register(launcher);
        people.campaign->loginUser(people.ada, LoginPeople::password(QStringLiteral("ada")));
        view = std::make_unique<CentralView>(people.campaign.get(), &launcher);
        // The kept windows are the view's children, as the main window's are its.
        for (const auto &[id, name] : kKeptWindows)
            launcher.launch(QString::fromLatin1(id), people.campaign.get(), view.get());
        // Listens to the placeholders that exist at this moment, the kept windows included. A page
        // made later, as by updatePXNPage(true), is not connected, and its reloads do not appear
        // in the list.
        for (PlaceholderPage *page : view->findChildren<PlaceholderPage *>())
            QObject::connect(page, &PlaceholderPage::reloaded, [this](const QString &p_name) { reloaded << p_name; });
    }

    KELVOR::Campaign &campaign() { return *people.campaign; }

    // A storage that keeps the second series, whose pages are then offered.
    LoginPeople people{KelvorTest::peopleCampaign(KelvorTest::campaignKeepingEverySeries())};
    Launcher launcher{launchTable()};
    // Members are destroyed in reverse order of declaration, so the view goes before the launcher
    // and the campaign it was given as plain pointers. Moving it above them would leave it with
    // dangling pointers while it is torn down.
    std::unique_ptr<CentralView> view;
    QStringList reloaded;
};

// Gives the texts in row order, so that one comparison checks both which entries there are and
// their order.
QStringList itemTexts(const QListWidget &p_list)
{
    QStringList texts;
    for (int row = 0; row < p_list.count(); ++row)
        texts << p_list.item(row)->text();
    return texts;
}

// Gives the object names in index order. Compared with the entries of the list beside the stack,
// they show that row n and page n belong together.
QStringList pageNames(const QStackedWidget &p_stack)
{
    QStringList result;
    for (int index = 0; index < p_stack.count(); ++index)
        result << p_stack.widget(index)->objectName();
    return result;
}

/** A page of an area, for the registry: counts its reloads. */
class CountingPage : public QWidget, public CampaignPage
{
public:
    // Counts calls rather than noting that one came, so a test can tell one reload from two.
    void reloadUI() override { ++reloads; }
    int reloads = 0;
};

} // namespace

// Qt Test runs each private slot as a test, and calls a slot ending in _data first to supply the
// rows of the test it is named after. The benches share nothing, but the QSettings written by the
// tab position test lie outside them.
class TestCentralView : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void tabsListsAndPages()
    {
        ViewBench bench;
        CentralView &view = *bench.view;
        auto *tabs = named<QTabWidget>(&view, "tabWidget");
        QStringList titles;
        for (int index = 0; index < tabs->count(); ++index) {
            titles << tabs->tabText(index);
            QVERIFY2(!tabs->tabIcon(index).isNull(), qPrintable(tabs->tabText(index)));
        }
        QCOMPARE(titles, (QStringList{"Files", "Operations", "Reports", "Charts"}));
        QCOMPARE(tabs->widget(0), named<QWidget>(&view, "tabFiles"));
        QCOMPARE(tabs->widget(1), named<QWidget>(&view, "tabOperations"));
        QCOMPARE(tabs->widget(2), named<QWidget>(&view, "reportViewer"));
        QCOMPARE(tabs->widget(3), named<QWidget>(&view, "charts"));

        auto *files = named<QListWidget>(&view, "filesList");
        auto *operations = named<QListWidget>(&view, "operationsList");
        QCOMPARE(itemTexts(*files), (QStringList{"Suppliers", "Customers", "Vendors", "PLUs", "Discounts", "PXN Manager"}));
        QCOMPARE(itemTexts(*operations),
                 (QStringList{"Overview", "Deliveries", "Orders", "Payments", "Inventory", "Orders2", "Deliveries2"}));
        for (QListWidget *list : {files, operations}) {
            QCOMPARE(list->viewMode(), QListView::IconMode);
            QCOMPARE(list->iconSize(), QSize(70, 70));
            QCOMPARE(list->maximumWidth(), 100);
            QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            for (int row = 0; row < list->count(); ++row)
                QVERIFY2(!list->item(row)->icon().isNull(), qPrintable(list->item(row)->text()));
        }
        auto *filesStack = named<QStackedWidget>(&view, "filesStack");
        auto *operationsStack = named<QStackedWidget>(&view, "operationsStack");
        // Five pages against six entries: row 5, "PXN Manager", has no page until
        // updatePXNPage(true) adds one at index 5.
        QCOMPARE(pageNames(*filesStack),
                 (QStringList{"suppliersPage", "customersPage", "vendorsPage", "plusPage", "discountsPage"}));
        QCOMPARE(pageNames(*operationsStack),
                 (QStringList{"overviewPage", "deliveriesPage", "ordersPage", "paymentsPage", "inventoryPage",
                              "orders2Page", "deliveries2Page"}));
        // A page not part of the program yet holds its place with its title.
        QCOMPARE(named<QLabel>(filesStack->widget(1), "title")->text(), QStringLiteral("Customers"));

        // The view opens on the Overview; the Files tab shows the suppliers.
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(operationsStack->currentWidget()->objectName(), QStringLiteral("overviewPage"));
        QCOMPARE(filesStack->currentWidget()->objectName(), QStringLiteral("suppliersPage"));

        // A row shows its page; without a current row the previous one's stays.
        files->setCurrentRow(2);
        QCOMPARE(filesStack->currentWidget()->objectName(), QStringLiteral("vendorsPage"));
        // Calls the slot directly with no current item and row 3 as the previous one. The stack
        // must move to plusPage although row 2 was the last one chosen, which shows that the
        // previous item decides.
        view.changeFilesPage(nullptr, files->item(3));
        QCOMPARE(filesStack->currentWidget()->objectName(), QStringLiteral("plusPage"));
        // With neither item there is nothing to choose by, so the page in front must stay and the
        // null pointers must not be followed.
        view.changeOperationsPage(nullptr, nullptr);
        QCOMPARE(operationsStack->currentWidget()->objectName(), QStringLiteral("overviewPage"));
    }

    void showingPagesAndFiles()
    {
        ViewBench bench;
        CentralView &view = *bench.view;
        auto *tabs = named<QTabWidget>(&view, "tabWidget");
        // The view opens on tab 1, and the calls below take it to 0, 1, 2, 3, 2 and 3. Each one
        // therefore has to change the tab itself; none can pass because the right tab was already
        // in front.
        view.showFilesWindow(4);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(named<QStackedWidget>(&view, "filesStack")->currentWidget()->objectName(), QStringLiteral("discountsPage"));
        // The web interface's page is not there while the interface is off.
        view.showFilesWindow(5);
        // With five pages the valid indexes are 0 to 4, so a request for 5 leaves the page shown
        // before it.
        QCOMPARE(named<QStackedWidget>(&view, "filesStack")->currentWidget()->objectName(), QStringLiteral("discountsPage"));
        view.showOperationsWindow(6);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(named<QStackedWidget>(&view, "operationsStack")->currentWidget()->objectName(),
                 QStringLiteral("deliveries2Page"));

        view.showReport(QStringLiteral("/reports/a.html"));
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(named<PlaceholderPage>(&view, "reportViewer")->openedFiles(), QStringList{"/reports/a.html"});
        view.showChart(QStringLiteral("/charts/b.xml"));
        QCOMPARE(tabs->currentIndex(), 3);
        QCOMPARE(named<PlaceholderPage>(&view, "charts")->openedFiles(), QStringList{"/charts/b.xml"});
        view.showReports();
        QCOMPARE(tabs->currentIndex(), 2);
        view.showCharts();
        QCOMPARE(tabs->currentIndex(), 3);

        // The page is addressed by its id, not by being in front: Charts is the current tab here,
        // and ordersPage still receives the one add.
        view.addObject(QString::fromLatin1(PageId::Orders));
        QCOMPARE(named<PlaceholderPage>(&view, "ordersPage")->addCount(), 1);
    }

    // Each page follows the campaign itself: the view passes no notice on.
    void noticesAreLeftToThePages()
    {
        ViewBench bench;
        // Goes through the object types as the numbers 0 to NumberOfObjectTypes - 1, so a type
        // added to the enumeration before that count is covered without a change here.
        for (int type = 0; type < KELVOR::NumberOfObjectTypes; ++type) {
            bench.campaign().sendSignal_objectAdded(ObjectType(type));
            bench.campaign().sendSignal_objectRemoved(ObjectType(type));
            bench.campaign().sendSignal_objectModified(ObjectType(type));
        }
        // Lets pending events run first. Without this a reload that was merely queued would come
        // after the comparison and go unnoticed.
        settle();
        QCOMPARE(bench.reloaded, QStringList());
    }

    // Closing a period or changing the campaign's properties reloads every management
    // page once, whatever the notices.
    void everyPageReloadsOnceWhenAsked()
    {
        ViewBench bench;
        // Switching the web interface on adds a sixth files page after the bench has connected its
        // listeners, so the list expected below does not name it.
        bench.view->updatePXNPage(true);
        bench.view->reloadAllPages();
        // Twelve names, the five of the files stack and then the seven of the operations stack.
        // The comparison is exact, so a page reloaded twice would fail it. The report viewer, the
        // charts and the kept windows are listened to as well, and their absence shows that they
        // are left out. No settle() comes before it: these reloads happen within the call.
        QCOMPARE(bench.reloaded,
                 (QStringList{"suppliersPage", "customersPage", "vendorsPage", "plusPage", "discountsPage", "overviewPage",
                              "deliveriesPage", "ordersPage", "paymentsPage", "inventoryPage", "orders2Page",
                              "deliveries2Page"}));
    }

    // A page that follows the campaign and is not on screen reads it again when it is shown.
    void aFollowingPageReloadsWhenShown()
    {
        ViewBench bench([](Launcher &p_launcher) {
            p_launcher.pages().setFactory(QString::fromLatin1(PageId::Customers), [](KELVOR::Campaign *p_campaign) {
                auto *page = new CountingPage;
                new CampaignFollower(p_campaign, page, {ObjectType::Customer}, [page] { page->reloadUI(); });
                return page;
            });
        });
        // The view has to be really on screen, since the test turns on which page is visible. It
        // opens on the Operations tab, so the customers page starts out hidden.
        QVERIFY(gui().show(*bench.view));
        // CountingPage has no Q_OBJECT macro, so qobject_cast cannot be used for it.
        auto *customers = dynamic_cast<CountingPage *>(bench.view->page(QString::fromLatin1(PageId::Customers)));
        QVERIFY(customers);
        // Two reasons to reload reach the hidden page, this request and the Customer notice, and
        // the count stays 0. Showing the page makes up for both with a single reload, giving 1.
        // The second request finds it on screen and brings the count to 2.
        bench.view->reloadAllPages();
        bench.campaign().sendSignal_objectAdded(ObjectType::Customer);
        settle();
        QCOMPARE(customers->reloads, 0);
        bench.view->showFilesWindow(1);
        QCOMPARE(customers->reloads, 1);
        bench.view->reloadAllPages();
        settle();
        QCOMPARE(customers->reloads, 2);
    }

    void webInterfacePageComesAndGoes()
    {
        ViewBench bench;
        CentralView &view = *bench.view;
        auto *stack = named<QStackedWidget>(&view, "filesStack");
        // The entry stays in the list for the whole test; only its enabled flag follows the
        // interface. The pointer therefore remains good while the page itself comes and goes.
        QListWidgetItem *entry = named<QListWidget>(&view, "filesList")->item(5);
        QCOMPARE(stack->count(), 5);
        QVERIFY(!entry->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(!view.page(QString::fromLatin1(PageId::PXNManager)));

        view.updatePXNPage(true);
        // A QPointer becomes null when its widget is deleted, which lets the test see below that
        // switching off destroys the page, and does so within the call, without waiting for the
        // event loop.
        const QPointer<QWidget> page = view.page(QString::fromLatin1(PageId::PXNManager));
        QVERIFY(page);
        QCOMPARE(stack->count(), 6);
        QCOMPARE(stack->widget(5), page.data());
        QVERIFY(entry->flags().testFlag(Qt::ItemIsEnabled));
        // Asking again for what is already on must change nothing: still six pages, and the same
        // widget rather than a second one.
        view.updatePXNPage(true);
        QCOMPARE(stack->count(), 6);
        QCOMPARE(view.page(QString::fromLatin1(PageId::PXNManager)), page.data());
        view.showFilesWindow(5);
        QCOMPARE(stack->currentWidget(), page.data());

        // Switched off while shown: the page that takes its place is the entry chosen, so
        // that once the interface is on again, choosing its entry shows its page.
        auto *list = named<QListWidget>(&view, "filesList");
        view.updatePXNPage(false);
        QVERIFY(!page);
        QCOMPARE(stack->count(), 5);
        QVERIFY(!entry->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(entry->flags().testFlag(Qt::ItemIsSelectable));
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("discountsPage"));
        // Row 4 is Discounts, the page now in front. Had row 5 stayed current, choosing it again
        // would change nothing, the list would send no signal, and the page would not be shown.
        QCOMPARE(list->currentRow(), 4);
        view.updatePXNPage(true);
        list->setCurrentItem(entry);
        // The page is asked for afresh, because the first one was destroyed and the QPointer to it
        // is null.
        QCOMPARE(stack->currentWidget(), view.page(QString::fromLatin1(PageId::PXNManager)));
    }

    // Whatever brings a page forward, its entry is the one chosen; choosing another entry
    // then shows that entry's page.
    void theEntryChosenIsThePageInFront_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<int>("broughtForward");
        QTest::newRow("Operations: the Orders page") << "operationsList" << "operationsStack" << 2;
        QTest::newRow("Files: the Vendors page") << "filesList" << "filesStack" << 2;
    }
    void theEntryChosenIsThePageInFront()
    {
        QFETCH(QString, list);
        QFETCH(QString, stack);
        QFETCH(int, broughtForward);
        ViewBench bench;
        auto *entries = named<QListWidget>(bench.view.get(), qPrintable(list));
        auto *pages = named<QStackedWidget>(bench.view.get(), qPrintable(stack));
        QCOMPARE(entries->currentRow(), 0);
        // Moves the stack directly instead of going through the view's own calls, so the list can
        // only follow if the view reacts to the stack's change of page.
        pages->setCurrentIndex(broughtForward);
        QCOMPARE(entries->currentRow(), broughtForward);
        // This works only because the row has moved to 2. A list still on row 0 would send no
        // signal here, and the stack would keep showing page 2.
        entries->setCurrentRow(0);
        QCOMPARE(pages->currentIndex(), 0);
    }

    void tabPositionSetting_data()
    {
        // The column holds a QVariant so that a row can store a text as well as a number, as a
        // settings file might.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QTabWidget::TabPosition>("position");
        QTest::newRow("0 north") << QVariant(0) << QTabWidget::North;
        QTest::newRow("1 south") << QVariant(1) << QTabWidget::South;
        QTest::newRow("2 west") << QVariant(2) << QTabWidget::West;
        QTest::newRow("3 east") << QVariant(3) << QTabWidget::East;
        // Only 0 to 3 name a side. Numbers beyond either end, here 4 and -1, fall back to north,
        // and so does a text, even one that spells a side.
        QTest::newRow("4 north") << QVariant(4) << QTabWidget::North;
        QTest::newRow("-1 north") << QVariant(-1) << QTabWidget::North;
        QTest::newRow("a text north") << QVariant(QStringLiteral("east")) << QTabWidget::North;
    }
    void tabPositionSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(QTabWidget::TabPosition, position);
        // Has to be stored before the bench is built, because the view takes the position from the
        // settings when it is made.
        QSettings().setValue(SettingKeys::TabPosition.name(), stored);
        ViewBench bench;
        QCOMPARE(named<QTabWidget>(bench.view.get(), "tabWidget")->tabPosition(), position);
        // Changed afterwards, it applies when asked (after the options).
        QSettings().setValue(SettingKeys::TabPosition.name(), 2);
        bench.view->applyTabPosition();
        QCOMPARE(named<QTabWidget>(bench.view.get(), "tabWidget")->tabPosition(), QTabWidget::West);
    }

    void registeredPagesTakeTheirPlaces()
    {
        // Declared before the bench, so it outlives the launcher, whose stored factory holds a
        // reference to it.
        QPointer<QWidget> noPage;
        ViewBench bench([&noPage](Launcher &p_launcher) {
            p_launcher.pages().setFactory(QString::fromLatin1(PageId::Customers),
                                          [](KELVOR::Campaign *) { return new CountingPage; });
            p_launcher.pages().setFactory(QString::fromLatin1(PageId::Vendors), [](KELVOR::Campaign *) { return nullptr; });
            // Makes a plain QWidget, which is not a CampaignPage. The view has to turn it down,
            // and the QPointer tells whether it was then deleted.
            p_launcher.pages().setFactory(QString::fromLatin1(PageId::PLUs), [&noPage](KELVOR::Campaign *) {
                noPage = new QWidget;
                return noPage.data();
            });
        });
        CentralView &view = *bench.view;
        auto *customers = dynamic_cast<CountingPage *>(view.page(QString::fromLatin1(PageId::Customers)));
        QVERIFY(customers);
        QCOMPARE(customers->objectName(), QStringLiteral("customersPage"));
        QCOMPARE(named<QStackedWidget>(&view, "filesStack")->widget(1), customers);
        view.reloadAllPages();
        // No CampaignFollower watches this page, so it is reloaded at once although it is not on
        // screen, unlike the page in aFollowingPageReloadsWhenShown().
        QCOMPARE(customers->reloads, 1);
        // A factory that made nothing, or no page, leaves the placeholder; what it made goes.
        QVERIFY(qobject_cast<PlaceholderPage *>(view.page(QString::fromLatin1(PageId::Vendors))));
        QVERIFY(qobject_cast<PlaceholderPage *>(view.page(QString::fromLatin1(PageId::PLUs))));
        QVERIFY(!noPage);
    }

    void entriesStandClearOfTheScrollBar_data()
    {
        QTest::addColumn<int>("high");
        QTest::newRow("every entry in view") << 1000;
        QTest::newRow("a view too low for its entries") << 300;
    }

    /** Each list of pages (the second series' pages offered too) shows each entry within
     *  its width: a list that scrolls widens by its scroll bar, which never covers the
     *  entries' right edge. */
    void entriesStandClearOfTheScrollBar()
    {
        QFETCH(int, high);
        ViewBench bench;
        bench.view->resize(900, high);
        QVERIFY(gui().show(*bench.view));
        for (const char *name : {"filesList", "operationsList"}) {
            auto *list = named<QListWidget>(bench.view.get(), name);
            // A list on a tab that is not current is hidden, and its scroll bar would then never
            // count as visible. setCurrentWidget() accepts only the tab's own widget, so the list
            // must remain a direct child of it.
            named<QTabWidget>(bench.view.get(), "tabWidget")->setCurrentWidget(list->parentWidget());
            settle();
            // The limit of 500 just tells the two rows apart: at 300 high both lists must scroll,
            // at 1000 neither may.
            QCOMPARE(list->verticalScrollBar()->isVisible(), high < 500);
            QStringList faults;
            // The check covers the whole view and may report other things, so only faults about a
            // list's edge are kept. They are gathered first, so that a failure names them
            // together.
            for (const QString &fault : KelvorTest::illegible(*bench.view)) {
                if (fault.contains(QLatin1String("past the list's edge")))
                    faults << fault;
            }
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
    }

    // Takes two pictures, the Overview the view opens on and then the Customers page. The test
    // fails only if the view cannot be shown or a shot reports failure; what the pictures look
    // like is not compared here.
    void screenshotCentralView()
    {
        ViewBench bench;
        bench.view->resize(900, 620);
        QVERIFY(gui().show(*bench.view));
        QVERIFY(KelvorTest::shoot(*bench.view, QStringLiteral("shell/centralview")));
        bench.view->showFilesWindow(1);
        QVERIFY(KelvorTest::shoot(*bench.view, QStringLiteral("shell/centralview-files")));
    }
};

KELVOR_TEST(TestCentralView)

} // namespace CentralViewTests
#include "tst_centralview.moc"
