#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/viewclicks.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"
#include "editing/kelvorobjectinfos.h"
#include "entry/frmorder.h"
#include "foundation/frmlookup.h"
#include "foundation/campaignmodel.h"
#include "foundation/installpaths.h"
#include "foundation/kelvortable.h"
#include "foundation/kelvortableview.h"
#include "foundation/pageids.h"
#include "pages/objectpage.h"
#include "shell/centralview.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "people/user.h"
#include "people/vendor.h"

#include <QAction>
#include <QFile>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBox>

#include <functional>

namespace PageNavigationTests {

using KelvorTest::DialogDriver;
using KelvorTest::named;

namespace {

/** Where each list of the view and the stack beside it disagree: the entry chosen and the
 *  page shown, by row; empty when they agree. */
QString disagreement(CentralView &p_view)
{
    QStringList found;
    const std::pair<const char *, const char *> lists[] = {{"filesList", "filesStack"},
                                                           {"operationsList", "operationsStack"}};
    for (const auto &[list, stack] : lists) {
        const int chosen = named<QListWidget>(&p_view, list)->currentRow();
        const int shown = named<QStackedWidget>(&p_view, stack)->currentIndex();
        if (chosen != shown)
            found << QStringLiteral("%1 chooses row %2 while %3 shows page %4")
                         .arg(QLatin1String(list))
                         .arg(chosen)
                         .arg(QLatin1String(stack))
                         .arg(shown);
    }
    return found.join(QStringLiteral("; "));
}

QWidget *operationsPage(CentralView &p_view)
{
    return named<QStackedWidget>(&p_view, "operationsStack")->currentWidget();
}

/** Clicks the entry of that text in the list of that name. */
bool clickEntry(CentralView &p_view, const QString &p_list, const QString &p_text)
{
    auto *list = named<QListWidget>(&p_view, qPrintable(p_list));
    const QList<QListWidgetItem *> found = list->findItems(p_text, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    return true;
}

/** Clicks the entry of that text in the Operations list. */
bool clickOperation(CentralView &p_view, const QString &p_text)
{
    return clickEntry(p_view, QStringLiteral("operationsList"), p_text);
}

/** Double-clicks the row whose name (second column) is that text. */
bool doubleClickRow(QTableView &p_table, const QString &p_name)
{
    const QModelIndex row =
        p_table.model()->match(p_table.model()->index(0, 1), Qt::DisplayRole, p_name, 1, Qt::MatchExactly).value(0);
    if (!row.isValid())
        return false;
    p_table.scrollTo(row);
    KelvorTest::doubleClickAt(p_table, p_table.visualRect(row).center());
    return true;
}

} // namespace

/** The main window's page and the entry chosen beside it: whatever the windows opened over
 *  it do, the page in front is the one its navigation names, and every way to a page
 *  brings it. */
class TestPageNavigation : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // With the Overview in front, a new order or delivery whose line editor is opened and
    // closed with Escape, then the order or delivery too, leaves the Overview in front; the
    // Overview's entry, Campaign > Operations Overview and Ctrl+Shift+O bring it back from
    // another page.
    void theOverviewStaysAfterAnEditor_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("shot");
        QTest::newRow("Add Order at 1366 x 768") << "actAddOrder" << QSize(1366, 768) << "navigation-order-1366";
        QTest::newRow("Add Order at 1024 x 768") << "actAddOrder" << QSize(1024, 768) << "navigation-order-1024";
        QTest::newRow("Add Delivery at 1366 x 768") << "actAddDelivery" << QSize(1366, 768) << "navigation-delivery-1366";
        QTest::newRow("Add Delivery at 1024 x 768") << "actAddDelivery" << QSize(1024, 768) << "navigation-delivery-1024";
    }
    void theOverviewStaysAfterAnEditor()
    {
        QFETCH(QString, command);
        QFETCH(QSize, size);
        QFETCH(QString, shot);
        KelvorTest::EntryShop shop;
        QVERIFY(shop.isComplete());
        MainWindow window;
        window.showCampaign(std::move(shop.campaign));
        window.resize(size);
        QVERIFY(gui().show(window));
        CentralView &view = *window.centralView();
        QWidget *overview = view.page(QString::fromLatin1(PageId::Overview));
        QCOMPARE(operationsPage(view), overview);

        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        QWidget *behindTheEditor = nullptr;
        prompt.onDialog<frmItemModif>([&](frmItemModif &p_editor) {
            behindTheEditor = operationsPage(view);
            QVERIFY(DialogDriver(p_editor).press(Qt::Key_Escape));
            QVERIFY(DialogDriver(p_editor).rejected());
        });
        prompt.onDialog<frmOrder>([](frmOrder &p_dialog) {
            named<QToolBox>(&p_dialog, "toolBoxCatalogue")->setCurrentWidget(named<QWidget>(&p_dialog, "pagePLUs"));
            QVERIFY(doubleClickRow(*named<QTableView>(&p_dialog, "tablePLUs"), QStringLiteral("Tea")));
            QVERIFY(DialogDriver(p_dialog).press(Qt::Key_Escape));
            QVERIFY(DialogDriver(p_dialog).rejected());
        });
        prompt.onDialog<frmLookup>([](frmLookup &p_lookup) {
            KelvorTest::LookupDriver lookup(p_lookup);
            QVERIFY(lookup.filter(QStringLiteral("Mills")));
            QVERIFY(lookup.choose(lookup.listed().value(0)));
        });
        prompt.onDialog<frmDelivery>([](frmDelivery &p_dialog) {
            QVERIFY(doubleClickRow(*named<QTableView>(&p_dialog, "tableProducts"), QStringLiteral("Salt")));
            QVERIFY(DialogDriver(p_dialog).press(Qt::Key_Escape));
            QVERIFY(DialogDriver(p_dialog).rejected());
        });
        named<QAction>(&window, qPrintable(command))->trigger();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(prompt.dialogs().contains(QStringLiteral("frmItemModif")), qPrintable(prompt.dialogs().join(u' ')));
        QCOMPARE(prompt.asked.size(), 0);
        QCOMPARE(behindTheEditor, overview);
        QCOMPARE(operationsPage(view), overview);
        QVERIFY2(disagreement(view).isEmpty(), qPrintable(disagreement(view)));
        QVERIFY(KelvorTest::shoot(window, QStringLiteral("shell/") + shot));

        // A shortcut reaches only the active window; the dialogs above it have gone.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<std::pair<const char *, std::function<void()>>> ways = {
            {"its entry", [&view] { QVERIFY(clickOperation(view, QStringLiteral("Overview"))); }},
            {"the menu entry", [&window] { named<QAction>(&window, "actOperationsOverview")->trigger(); }},
            {"Ctrl+Shift+O", [&window] { QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Shift+O"))); }},
        };
        for (const auto &[way, bring] : ways) {
            QVERIFY(clickOperation(view, QStringLiteral("Payments")));
            QCOMPARE(operationsPage(view), view.page(QString::fromLatin1(PageId::Payments)));
            bring();
            QVERIFY2(operationsPage(view) == overview, way);
            QVERIFY2(disagreement(view).isEmpty(), qPrintable(disagreement(view)));
        }
    }

    void everyPageShowsItsCurrentRow_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("vendor");
        const struct
        {
            const char *list;
            const char *entry;
            const char *key;
        } pages[] = {{"filesList", "Suppliers", "F5"},   {"filesList", "Customers", "F2"},       {"filesList", "Vendors", "F3"},
                     {"filesList", "PLUs", nullptr},      {"filesList", "Discounts", "F6"},       {"operationsList", "Deliveries", "F9"},
                     {"operationsList", "Orders", "F8"},  {"operationsList", "Payments", "F10"}};
        for (const auto &page : pages) {
            if (page.key)
                QTest::newRow(qPrintable(QStringLiteral("%1 by its key").arg(QLatin1String(page.entry))))
                    << page.list << page.entry << page.key << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 by its entry").arg(QLatin1String(page.entry))))
                << page.list << page.entry << QString() << false;
        }
        // A vendor's window is the page of its orders alone.
        QTest::newRow("Orders, a vendor logged in") << QString() << "Orders" << QString() << true;
    }

    /** Every object page, reached from the Overview by its key or by its entry in the list
     *  (a user logged in, or a vendor), opens alike: no row current, none highlighted and
     *  an empty panel, the focus in its list too; a row then chosen from the keyboard is
     *  the highlighted one and the panel shows its object. */
    void everyPageShowsItsCurrentRow()
    {
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QFETCH(bool, vendor);
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        QFile::remove(path);
        QVERIFY(QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::openCampaign_File(path));
        QCOMPARE(campaign->getLastFileError(), KELVOR::FileErrorCode::NoError);
        if (vendor) {
            KELVOR::Vendor *seller = campaign->getVendor(0);
            seller->setLoginInfos(QStringLiteral("seller"), QStringLiteral("pw"), KELVOR::MD5Hashed::NotHashed);
            campaign->setAllowVendorLogin(true);
            QVERIFY(campaign->loginVendor(seller, QStringLiteral("pw")));
        } else {
            QVERIFY(campaign->loginUser(campaign->getUser(0), QStringLiteral("admin")));
        }
        MainWindow window;
        window.showCampaign(std::move(campaign));
        QVERIFY(gui().show(window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ObjectPage *page = qobject_cast<ObjectPage *>(window.centralWidget());
        if (!vendor) {
            QVERIFY(window.centralView());
            CentralView &view = *window.centralView();
            QCOMPARE(operationsPage(view), view.page(QString::fromLatin1(PageId::Overview)));
            const bool files = list == QLatin1String("filesList");
            if (key.isEmpty()) {
                // The tab of the list first, as a person clicks it.
                auto *tabWidget = view.findChild<QTabWidget *>(QStringLiteral("tabWidget"), Qt::FindDirectChildrenOnly);
                QVERIFY(tabWidget);
                QTabBar *tabs = tabWidget->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(files ? 0 : 1).center());
                QVERIFY(clickEntry(view, list, entry));
            } else {
                QTest::keySequence(&window, QKeySequence(key));
            }
            KelvorTest::settle();
            page = qobject_cast<ObjectPage *>(
                named<QStackedWidget>(&view, files ? "filesStack" : "operationsStack")->currentWidget());
        }
        QVERIFY(page);
        QVERIFY(page->isVisible());
        const auto *infos = named<KELVORObjectInfos>(page, "m_infos");
        KELVORTableView *table = page->table()->view();
        // The focus comes into the list, as it does where the page is reached by its key
        // under a window manager: it chooses nothing.
        table->setFocus(Qt::TabFocusReason);
        KelvorTest::settle();
        QVERIFY2(!table->currentIndex().isValid(), "a row is current unchosen");
        QVERIFY(!table->selectionModel()->hasSelection());
        QVERIFY2(!infos->objectId(), "the panel shows an object no row stands for");
        // A row chosen from the keyboard is the highlighted one, and the object shown.
        for (int row = 0; row < std::min(2, table->model()->rowCount()); ++row) {
            QTest::keyClick(table, Qt::Key_Down);
            KelvorTest::settle();
            QCOMPARE(table->currentIndex().row(), row);
            QVERIFY2(table->selectionModel()->isRowSelected(row), "the current row is not highlighted");
            QVERIFY(page->currentId());
            QCOMPARE(infos->objectId(), page->currentId());
        }
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }
};

KELVOR_TEST(TestPageNavigation)

} // namespace PageNavigationTests
#include "tst_pagenavigation.moc"
