#include "support/campaigntestaccess.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/gui/paintedtexts.h"
#include "support/gui/programtranslation.h"
#include "support/gui/screenshot.h"
#include "support/gui/tabledriver.h"
#include "support/gui/wheelturn.h"
#include "support/testregistry.h"

#include "entry/frmorder.h"
#include "foundation/columnfit.h"
#include "foundation/installpaths.h"
#include "foundation/kelvortable.h"
#include "foundation/kelvortableview.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"
#include "foundation/settingkeys.h"
#include "pages/frmoverview.h"
#include "pages/objectpage.h"
#include "pages/objectpagewindow.h"
#include "shell/centralview.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/payment.h"
#include "people/vendor.h"
#include "storage/fileaccess.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace PageListsTests {

using namespace KELVOR;

namespace {

/** The rows of the list that show whole in its viewport. */
int wholeRows(const QAbstractItemView &p_view)
{
    const QAbstractItemModel *model = p_view.model();
    const QRect shown = p_view.viewport()->rect();
    int rows = 0;
    for (int row = 0; row < model->rowCount(p_view.rootIndex()); ++row) {
        const QRect rect = p_view.visualRect(model->index(row, 0, p_view.rootIndex()));
        if (rect.isValid() && shown.top() <= rect.top() && rect.bottom() <= shown.bottom())
            ++rows;
    }
    return rows;
}

/** Lets the event loop turn until the window's widgets have stood still for ten turns (a
 *  hundred turns at most): a change of what a page shows reaches the layouts that hold it
 *  one turn after the other, some turns moving nothing. */
void settleLayout(const QWidget &p_window)
{
    const auto geometries = [&p_window] {
        QList<QRect> rects;
        for (const QWidget *widget : p_window.findChildren<QWidget *>())
            rects << (widget->isVisible() ? widget->geometry() : QRect());
        return rects;
    };
    QList<QRect> before = geometries();
    for (int turn = 0, still = 0; turn < 100 && still < 10; ++turn) {
        KelvorTest::settle();
        const QList<QRect> now = geometries();
        still = now == before ? still + 1 : 0;
        before = now;
    }
}

/** Turns the wheel over each box (choice or spin box) of every form of p_root that scrolls
 *  as it stands (a scroll area lower than its form, lists aside), on each page of the
 *  form's tabs, the box scrolled into view and nothing holding the focus: a line for each
 *  turn that changed a value of the form, or did not scroll it. Counts the boxes turned
 *  over. */
QStringList wheelOverBoxes(QWidget &p_root, const QString &p_where, int *p_turned)
{
    QStringList faults;
    for (QScrollArea *area : p_root.findChildren<QScrollArea *>()) {
        QScrollBar *bar = area->verticalScrollBar();
        QWidget *form = area->widget();
        if (!area->isVisible() || !form || bar->maximum() == 0)
            continue;
        const auto boxes = [form] {
            QList<QWidget *> found;
            for (QWidget *widget : form->findChildren<QWidget *>()) {
                if ((qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)) && widget->isVisible())
                    found << widget;
            }
            return found;
        };
        const auto values = [&boxes] {
            QStringList shown;
            for (const QWidget *box : boxes())
                shown << KelvorTest::wheelValue(*box);
            return shown;
        };
        const auto turnOverEach = [&] {
            for (QWidget *box : boxes()) {
                const QString what = QStringLiteral("%1: the wheel over %2 (%3)")
                                         .arg(p_where, box->objectName(), QString::fromLatin1(box->metaObject()->className()));
                if (QWidget *focus = QApplication::focusWidget())
                    focus->clearFocus();
                area->ensureWidgetVisible(box, 0, 0);
                KelvorTest::settle();
                const QPoint middle = box->mapTo(box->window(), box->rect().center());
                const QWidget *under = box->window()->childAt(middle);
                if (!under || (under != box && !box->isAncestorOf(under))) {
                    faults << what + QStringLiteral(": the box is not under the pointer once scrolled into view");
                    continue;
                }
                const QStringList before = values();
                const int from = bar->value();
                // Down, or up where the form stands at its end (the top of the last rows
                // that fit, which may be short of the bar's end).
                if (!KelvorTest::turnWheel(*box, 1)) {
                    faults << what + QStringLiteral(": no wheel could be turned there");
                    continue;
                }
                ++*p_turned;
                const bool down = bar->value() > from;
                if (bar->value() == from)
                    KelvorTest::turnWheel(*box, -1);
                if (const QStringList after = values(); after != before)
                    faults << what + QStringLiteral(" changed the form's boxes from \"%1\" to \"%2\"")
                                         .arg(before.join(QStringLiteral(", ")), after.join(QStringLiteral(", ")));
                if (!down && bar->value() >= from)
                    faults << what + QStringLiteral(" did not scroll the form (from %1 to %2 of 0 to %3)")
                                         .arg(from).arg(bar->value()).arg(bar->maximum());
            }
        };
        turnOverEach();
        for (QTabWidget *tabs : form->findChildren<QTabWidget *>()) {
            const int shown = tabs->currentIndex();
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tab == shown)
                    continue;
                tabs->setCurrentIndex(tab);
                KelvorTest::settle();
                if (bar->maximum() > 0)
                    turnOverEach();
            }
            tabs->setCurrentIndex(shown);
        }
        bar->setValue(0);
    }
    return faults;
}

/** The shipped example campaign in a storage that keeps both series (as a database
 *  does), with twelve objects in every list a page shows: a campaign in its second week.
 *  Its administrator is logged in. Null when it cannot be made. */
std::unique_ptr<Campaign> exampleOfTwelves()
{
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Example"), QString()));
    auto container = std::make_unique<KelvorTest::EverySeriesContainer>(campaign.get());
    if (FileAccess::loadCampaign(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), container.get()) != 0)
        return nullptr;
    CampaignTestAccess::giveContainer(*campaign, std::move(container));
    Campaign &c = *campaign;
    if (!c.loginUser(c.getUser(0), QStringLiteral("admin")))
        return nullptr;
    const std::function<bool(unsigned int, const std::function<bool(unsigned int)> &)> upTo =
        [](unsigned int p_has, const std::function<bool(unsigned int)> &p_add) {
        for (unsigned int n = p_has; n < 12; ++n) {
            if (!p_add(n))
                return false;
        }
        return true;
    };
    Location road;
    road.setCity(QStringLiteral("Maple Grove"));
    const bool filled =
        upTo(c.getNumberOfSuppliers(), [&](unsigned int n) {
            return c.addSupplier(QStringLiteral("Orchard Farm %1").arg(n), road) != nullptr;
        })
        && upTo(c.getNumberOfCustomers(), [&](unsigned int n) {
               return c.addCustomer(QStringLiteral("Lindqvist"), QStringLiteral("Family %1").arg(n),
                                    c.getCustomer(0)->getCategory()->getId()) != nullptr;
           })
        && upTo(c.getNumberOfVendors(), [&](unsigned int n) {
               return c.addVendor(QStringLiteral("Moreau"), QStringLiteral("Student %1").arg(n),
                                  c.getVendor(0)->getCategory()->getId()) != nullptr;
           })
        && upTo(c.getNumberOfProducts(), [&](unsigned int n) {
               const Product *first = c.getProduct(0);
               return c.addProduct(QStringLiteral("Apple pie slice %1").arg(n), first->getCategory()->getId(),
                                   first->getIdSupplier(), Amount(0.5), Amount(1.5))
                      != nullptr;
           })
        && upTo(c.getNumberOfPLUs(), [&](unsigned int n) {
               return c.addPLU(QStringLiteral("Apple pie slice %1").arg(n), c.getPLU(0)->getCategory()->getId(),
                               Amount(1.5)) != nullptr;
           })
        && upTo(c.getNumberOfDiscounts(), [&](unsigned int n) {
               return c.addDiscount(QStringLiteral("Volunteers %1").arg(n), DiscountApplicationType::WholeOrder) != nullptr;
           })
        && upTo(c.getNumberOfDeliveries(), [&](unsigned int) { return c.addDelivery(c.getSupplier(0)) != nullptr; })
        && upTo(c.getNumberOfOrders(), [&](unsigned int) { return c.addOrder() != nullptr; })
        && upTo(c.getNumberOfOrders2(), [&](unsigned int) { return c.addOrder2() != nullptr; })
        && upTo(c.getNumberOfDeliveries2(), [&](unsigned int) { return c.addDelivery2(c.getSupplier(0)) != nullptr; });
    return filled ? std::move(campaign) : nullptr;
}

/** The main window on the campaign of twelves at that size, before it is shown; false
 *  when the campaign cannot be made. */
bool openTwelves(MainWindow &p_window, const QSize &p_size)
{
    std::unique_ptr<Campaign> campaign = exampleOfTwelves();
    if (!campaign)
        return false;
    p_window.showCampaign(std::move(campaign));
    p_window.resize(p_size);
    return true;
}

/** Where the page's named buttons and its panel stand in the window. */
QMap<QString, QRect> pagePlaces(const ObjectPage &p_page, const QWidget &p_window)
{
    QMap<QString, QRect> rects;
    for (const QAbstractButton *button : p_page.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->objectName().isEmpty())
            rects.insert(button->objectName(), QRect(button->mapTo(&p_window, QPoint(0, 0)), button->size()));
    }
    const QWidget *panel = p_page.findChild<QSplitter *>(QStringLiteral("m_splitter"))->widget(1);
    rects.insert(QStringLiteral("the panel"), QRect(panel->mapTo(&p_window, QPoint(0, 0)), panel->size()));
    return rects;
}

/** The places that moved after the action, as one fault; none where nothing moved. */
QStringList movedPlaces(const QString &p_action, const QMap<QString, QRect> &p_before,
                        const QMap<QString, QRect> &p_after)
{
    QStringList moved;
    for (auto place = p_before.begin(); place != p_before.end(); ++place) {
        const QRect now = p_after.value(place.key());
        if (now != place.value())
            moved << QStringLiteral("%1 from %2, %3, %4 x %5 to %6, %7, %8 x %9")
                         .arg(place.key()).arg(place->x()).arg(place->y()).arg(place->width())
                         .arg(place->height()).arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
    }
    // The first of them says how the page moved; the count, how much of it.
    if (moved.isEmpty())
        return {};
    return {QStringLiteral("%1: %2 of %3 move, %4").arg(p_action).arg(moved.size()).arg(p_before.size()).arg(moved.first())};
}

/** Every page of the main window shown in turn (each entry of the Files and Operations
 *  lists, then the tabs that hold one page), each handed to the visit with its name. */
void visitEveryPage(CentralView &p_central, const std::function<void(const QString &, QWidget &)> &p_visit)
{
    const std::tuple<const char *, const char *, void (CentralView::*)(int)> lists[] = {
        {"filesList", "filesStack", &CentralView::showFilesWindow},
        {"operationsList", "operationsStack", &CentralView::showOperationsWindow}};
    for (const auto &[list, stack, show] : lists) {
        const auto *pages = p_central.findChild<QListWidget *>(QLatin1String(list));
        const auto *stacked = p_central.findChild<QStackedWidget *>(QLatin1String(stack));
        for (int row = 0; pages && stacked && row < pages->count(); ++row) {
            if (!pages->item(row)->flags().testFlag(Qt::ItemIsEnabled))
                continue;
            (p_central.*show)(row);
            KelvorTest::settle();
            p_visit(pages->item(row)->text(), *stacked->currentWidget());
        }
    }
    auto *tabs = p_central.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
        const QWidget *shown = tabs->widget(tab);
        if (shown->findChild<QStackedWidget *>(QStringLiteral("filesStack"))
            || shown->findChild<QStackedWidget *>(QStringLiteral("operationsStack")))
            continue;
        tabs->setCurrentIndex(tab);
        KelvorTest::settle();
        p_visit(tabs->tabText(tab).remove(QLatin1Char('&')), *tabs->widget(tab));
    }
}

/** Every object page of the main window (both series among them) shown in turn, each
 *  handed to the visit with its name. */
void visitObjectPages(CentralView &p_central, const std::function<void(const QString &, ObjectPage &)> &p_visit)
{
    visitEveryPage(p_central, [&p_visit](const QString &p_what, QWidget &p_page) {
        if (auto *page = qobject_cast<ObjectPage *>(&p_page))
            p_visit(p_what, *page);
    });
}

/** The main window as the program starts it (made, placed as its settings say, shown on
 *  the welcome screen), then the campaign of twelves opened in it, changed as given; false
 *  when the campaign cannot be made. */
bool startWithTwelves(MainWindow &p_window, KelvorTest::GuiFixture &p_gui,
                      const std::function<void(Campaign &)> &p_change = {})
{
    p_window.loadSettings();
    if (!p_gui.show(p_window))
        return false;
    std::unique_ptr<Campaign> campaign = exampleOfTwelves();
    if (!campaign)
        return false;
    if (p_change)
        p_change(*campaign);
    p_window.showCampaign(std::move(campaign));
    settleLayout(p_window);
    return true;
}

/** The program in English at that font size (0: its own), on the campaign of twelves
 *  changed as given: each of its ten object pages visited in turn, laid out, with the
 *  list of faults the test fails with. The caller returns where a check failed. */
void onEveryObjectPage(KelvorTest::GuiFixture &p_gui, int p_points,
                       const std::function<void(MainWindow &, const QString &, ObjectPage &, QStringList &)> &p_visit,
                       const std::function<void(Campaign &)> &p_change = {})
{
    const KelvorTest::ProgramTranslation english;
    QVERIFY(english.isInstalled());
    if (p_points > 0)
        p_gui.startWithFontSize(p_points);
    MainWindow window;
    QVERIFY(startWithTwelves(window, p_gui, p_change));
    QStringList faults;
    int pages = 0;
    visitObjectPages(*window.findChild<CentralView *>(), [&](const QString &p_what, ObjectPage &p_page) {
        ++pages;
        settleLayout(window);
        p_visit(window, p_what, p_page, faults);
    });
    QCOMPARE(pages, 10);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    window.getCampaign()->resetModifiedState();
    window.unloadCampaign();
}

/** Where a statement of the Overview does not paint a figure whole, one line each: every
 *  row brought into view in turn (scrolled down to, its label in view, as a person reads
 *  it), the texts painted in its figure's cell must hold the figure as it stands. */
QStringList cutFigures(QTableWidget &p_statement)
{
    QStringList faults;
    for (int row = 0; row < p_statement.rowCount(); ++row) {
        const QTableWidgetItem *figure = p_statement.item(row, 1);
        p_statement.scrollToItem(p_statement.item(row, 0));
        KelvorTest::settle();
        const QRect cell = p_statement.visualItemRect(figure);
        QStringList painted;
        for (const KelvorTest::PaintedText &text : KelvorTest::paintedTexts(*p_statement.viewport())) {
            if (cell.contains(text.at))
                painted << text.text;
        }
        const QRect shown = p_statement.viewport()->rect();
        if (cell.left() < shown.left() || cell.right() > shown.right())
            faults << QStringLiteral("%1: the figure %2 of \"%3\" stands from %4 to %5, the statement shows 0 to %6")
                          .arg(p_statement.objectName(), figure->text(), p_statement.item(row, 0)->text())
                          .arg(cell.left()).arg(cell.right()).arg(shown.right());
        else if (!painted.contains(figure->text()))
            faults << QStringLiteral("%1: the figure %2 of \"%3\" is painted as \"%4\"")
                          .arg(p_statement.objectName(), figure->text(), p_statement.item(row, 0)->text(),
                               painted.join(QLatin1Char(' ')));
    }
    return faults;
}

} // namespace

/** The lists of the main window's pages and of the Products window on a laptop's screen:
 *  wherever the page stands its panel (beside or below the list), the list shows whole
 *  rows enough to work in, the panel's form scrolls in its own room, and the divider
 *  between them moves and stays where the user left it. */
class TestPageLists : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void listsKeepTheirRows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("least");
        QTest::newRow("1366 x 740: ten rows") << QSize(1366, 740) << 10;
        QTest::newRow("1366 x 705: ten rows") << QSize(1366, 705) << 10;
        QTest::newRow("1024 x 740: five rows") << QSize(1024, 740) << 5;
    }

    /** The main window at that size on each page, and the Products window at that size:
     *  each list shows at least that many whole rows of its twelve. */
    void listsKeepTheirRows()
    {
        QFETCH(QSize, size);
        QFETCH(int, least);
        MainWindow window;
        QVERIFY(openTwelves(window, size));
        QVERIFY(gui().show(window));
        QStringList faults;
        QStringList seen;
        const auto count = [&](const QString &p_what, const ObjectPage &p_page) {
            const QAbstractItemView &view = *p_page.table()->view();
            const int rows = wholeRows(view);
            if (rows < std::min(least, view.model()->rowCount()))
                faults << QStringLiteral("%1 shows %2 whole rows of %3").arg(p_what).arg(rows).arg(view.model()->rowCount());
            seen << p_page.objectName();
        };
        visitObjectPages(*window.findChild<CentralView *>(), count);
        Launcher &launcher = *window.launcher();
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Products), window.getCampaign(), &window),
                 Launcher::Outcome::Opened);
        auto *products = window.findChild<ObjectPageWindow *>();
        QVERIFY(products);
        products->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(products));
        KelvorTest::settle();
        count(QStringLiteral("Products"), *products->page());
        launcher.closeCampaignWindows(window.getCampaign());
        QCOMPARE(seen.size(), 11);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    void dividerMovesAndIsRemembered_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Qt::Orientation>("placement");
        QTest::addColumn<QPoint>("drag");
        QTest::newRow("Orders, the panel below") << "Orders" << Qt::Vertical << QPoint(0, -60);
        QTest::newRow("Customers, the panel beside") << "Customers" << Qt::Horizontal << QPoint(-80, 0);
    }

    /** At 1366 x 740 the divider between the page's list and its panel is dragged by the
     *  mouse: the panel grows by the drag, and keeps that size when the campaign is opened
     *  again in a new main window. */
    void dividerMovesAndIsRemembered()
    {
        QFETCH(QString, page);
        QFETCH(Qt::Orientation, placement);
        QFETCH(QPoint, drag);
        const auto panelOf = [&page](MainWindow &p_window, QSplitter **p_splitter) {
            int extent = -1;
            visitObjectPages(*p_window.findChild<CentralView *>(), [&](const QString &p_what, ObjectPage &p_page) {
                if (p_what != page)
                    return;
                *p_splitter = p_page.findChild<QSplitter *>(QStringLiteral("m_splitter"));
                extent = (*p_splitter)->sizes().at(1);
            });
            return extent;
        };
        int dragged = 0;
        for (int opening = 0; opening < 2; ++opening) {
            MainWindow window;
            QVERIFY(openTwelves(window, QSize(1366, 740)));
            QVERIFY(gui().show(window));
            QSplitter *splitter = nullptr;
            const int before = panelOf(window, &splitter);
            QVERIFY(splitter);
            QCOMPARE(splitter->orientation(), placement);
            if (opening == 0) {
                QWidget *handle = splitter->handle(1);
                const QPoint middle = handle->rect().center();
                QTest::mousePress(handle, Qt::LeftButton, {}, middle);
                QTest::mouseMove(handle, middle + drag);
                // The handle went with the mouse.
                QTest::mouseRelease(handle, Qt::LeftButton, {}, middle);
                dragged = splitter->sizes().at(1);
                QCOMPARE(dragged - before, -(placement == Qt::Vertical ? drag.y() : drag.x()));
            } else {
                QCOMPARE(before, dragged);
            }
            window.getCampaign()->resetModifiedState();
            window.unloadCampaign();
        }
    }

    void maximisedOrdersKeepTenRows_data()
    {
        QTest::addColumn<QSize>("opened");
        QTest::addColumn<QSize>("maximised");
        QTest::newRow("its own size, maximised to 1366 x 705") << QSize() << QSize(1366, 705);
        QTest::newRow("its own size, maximised to 1366 x 740") << QSize() << QSize(1366, 740);
        QTest::newRow("1366 x 768, maximised to 1366 x 705") << QSize(1366, 768) << QSize(1366, 705);
        QTest::newRow("1024 x 600, maximised to 1366 x 705") << QSize(1024, 600) << QSize(1366, 705);
    }

    /** The main window opens on the Orders page at its own size or the one it was left at;
     *  a window manager then maximises it (its title bar, and a desktop panel, take their
     *  height): the window takes that size, and the list shows ten whole rows of its twelve
     *  orders at least. */
    void maximisedOrdersKeepTenRows()
    {
        QFETCH(QSize, opened);
        QFETCH(QSize, maximised);
        std::unique_ptr<Campaign> campaign = exampleOfTwelves();
        QVERIFY(campaign);
        MainWindow window;
        window.showCampaign(std::move(campaign));
        if (opened.isValid())
            window.resize(opened);
        QVERIFY(gui().show(window));
        QStringList faults;
        bool seen = false;
        visitObjectPages(*window.findChild<CentralView *>(), [&](const QString &p_what, ObjectPage &p_page) {
            if (p_what != QLatin1String("Orders"))
                return;
            seen = true;
            settleLayout(window);
            window.resize(maximised);
            settleLayout(window);
            if (window.size() != maximised)
                faults << QStringLiteral("the window stays %1 x %2").arg(window.width()).arg(window.height());
            const QAbstractItemView &view = *p_page.table()->view();
            if (wholeRows(view) < 10)
                faults << QStringLiteral("the list shows %1 whole rows in %2 pixels")
                              .arg(wholeRows(view)).arg(view.viewport()->height());
        });
        QVERIFY(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    void thePanelGoesBackBeside_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("wide");
        QTest::addColumn<QSize>("narrow");
        QTest::newRow("the Products window") << "Products" << QSize(1358, 736) << QSize(1016, 736);
        QTest::newRow("the Customers page") << "Customers" << QSize(1366, 740) << QSize(1024, 740);
    }

    /** The Products window, opened from the main window's menu, at the room of a 1366 x 768
     *  screen, or the main window on the Customers page as wide as the screen, then made as
     *  narrow as a 1024 x 768 screen, then wide again: the panel stands beside the list,
     *  below it, and beside it again, as wide as it first stood. */
    void thePanelGoesBackBeside()
    {
        QFETCH(QString, page);
        QFETCH(QSize, wide);
        QFETCH(QSize, narrow);
        MainWindow window;
        QVERIFY(openTwelves(window, QSize(1366, 740)));
        QVERIFY(gui().show(window));
        QStringList faults;
        const auto narrowAndWiden = [&](QWidget &p_window, const ObjectPage &p_page) {
            const auto *splitter = p_page.findChild<QSplitter *>(QStringLiteral("m_splitter"));
            p_window.resize(wide);
            settleLayout(p_window);
            if (splitter->orientation() != Qt::Horizontal) {
                faults << QStringLiteral("the panel stands below the list at first");
                return;
            }
            const int width = splitter->sizes().at(1);
            p_window.resize(narrow);
            settleLayout(p_window);
            if (p_window.width() != narrow.width() || splitter->orientation() != Qt::Vertical)
                faults << QStringLiteral("narrowed, the window is %1 pixels wide, its panel %2 the list")
                              .arg(p_window.width()).arg(splitter->orientation() == Qt::Vertical ? "below" : "beside");
            p_window.resize(wide);
            settleLayout(p_window);
            if (splitter->orientation() != Qt::Horizontal)
                faults << QStringLiteral("widened again, the panel stays below the list");
            else if (splitter->sizes().at(1) != width)
                faults << QStringLiteral("widened again, the panel is %1 pixels wide, not %2").arg(splitter->sizes().at(1)).arg(width);
        };
        if (page == QLatin1String("Products")) {
            auto *open = window.findChild<QAction *>(QStringLiteral("actProducts"));
            QVERIFY(open && open->isEnabled());
            open->trigger();
            auto *products = qobject_cast<ObjectPageWindow *>(
                window.launcher()->keptWindow(QString::fromLatin1(LaunchId::Products)));
            QVERIFY(products);
            QVERIFY(QTest::qWaitForWindowExposed(products));
            narrowAndWiden(*products, *products->page());
        } else {
            bool seen = false;
            visitObjectPages(*window.findChild<CentralView *>(), [&](const QString &p_what, ObjectPage &p_page) {
                if (p_what != page)
                    return;
                seen = true;
                narrowAndWiden(window, p_page);
            });
            QVERIFY(seen);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        window.launcher()->closeCampaignWindows(window.getCampaign());
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    void thePanelBelowReadsItsFacts_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("least");
        QTest::newRow("Orders at 1366 x 740") << "Orders" << QSize(1366, 740) << QSize(1366, 740) << 10;
        QTest::newRow("Orders at 1024 x 740") << "Orders" << QSize(1024, 740) << QSize(1024, 740) << 5;
        QTest::newRow("Orders narrowed from 1366 to 1024") << "Orders" << QSize(1366, 740) << QSize(1024, 740) << 5;
        QTest::newRow("Orders2 at 1024 x 740") << "Orders2" << QSize(1024, 740) << QSize(1024, 740) << 5;
        QTest::newRow("Deliveries at 1024 x 740") << "Deliveries" << QSize(1024, 740) << QSize(1024, 740) << 5;
        QTest::newRow("Deliveries2 at 1024 x 740") << "Deliveries2" << QSize(1024, 740) << QSize(1024, 740) << 5;
        QTest::newRow("PLUs at 1024 x 740") << "PLUs" << QSize(1024, 740) << QSize(1024, 740) << 5;
    }

    /** The main window first at one size on that page, with the list's first object
     *  chosen, then at the other (narrower) size, where the panel stands below the list:
     *  the window takes that size, the list keeps its rows, the object's facts (its title
     *  and every row) show whole in the panel without scrolling, no line of them cut, nor
     *  a row of their item table; the buttons that act on it stand at the right of the
     *  facts, and the page's Add button on the row below the list, out of the panel. */
    void thePanelBelowReadsItsFacts()
    {
        QFETCH(QString, page);
        QFETCH(QSize, first);
        QFETCH(QSize, size);
        QFETCH(int, least);
        MainWindow window;
        QVERIFY(openTwelves(window, first));
        QVERIFY(gui().show(window));
        QStringList faults;
        bool seen = false;
        visitObjectPages(*window.findChild<CentralView *>(), [&](const QString &p_what, ObjectPage &p_page) {
            if (p_what != page)
                return;
            seen = true;
            if (!KelvorTest::TableDriver(*p_page.table()).click(0)) {
                faults << QStringLiteral("its first row cannot be chosen");
                return;
            }
            settleLayout(window);
            window.resize(size);
            settleLayout(window);
            if (window.width() != size.width())
                faults << QStringLiteral("the window stays %1 pixels wide").arg(window.width());
            const auto *splitter = p_page.findChild<QSplitter *>(QStringLiteral("m_splitter"));
            if (splitter->orientation() != Qt::Vertical) {
                faults << QStringLiteral("the panel stands beside the list");
                return;
            }
            const QAbstractItemView &view = *p_page.table()->view();
            if (wholeRows(view) < std::min(least, view.model()->rowCount()))
                faults << QStringLiteral("the list shows %1 whole rows").arg(wholeRows(view));
            const auto rectIn = [&window](const QWidget &p_widget) {
                return QRect(p_widget.mapTo(&window, QPoint(0, 0)), p_widget.size());
            };
            const auto *facts = p_page.findChild<QScrollArea *>(QStringLiteral("m_infoScroll"));
            const auto *infos = p_page.findChild<QWidget *>(QStringLiteral("m_infos"));
            const QRect shown = rectIn(*facts->viewport());
            for (const QLabel *label : infos->findChildren<QLabel *>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const QRect line = rectIn(*label);
                if (!shown.contains(line))
                    faults << QStringLiteral("\"%1\" stands at %2, %3 to %4, %5; the facts show %6, %7 to %8, %9")
                                  .arg(label->text()).arg(line.left()).arg(line.top()).arg(line.right()).arg(line.bottom())
                                  .arg(shown.left()).arg(shown.top()).arg(shown.right()).arg(shown.bottom());
            }
            // The item table of an order or a delivery beside them shows its rows whole.
            if (const auto *items = infos->findChild<QTableWidget *>(QStringLiteral("m_items")); items && items->isVisible()) {
                const QRect view = items->viewport()->rect();
                for (int row = 0; row < items->rowCount(); ++row) {
                    const QRect rect = items->visualRect(items->model()->index(row, 0));
                    if (rect.intersects(view) && !view.contains(rect))
                        faults << QStringLiteral("the item table shows its row %1 cut: %2 to %3 of 0 to %4")
                                      .arg(row).arg(rect.top()).arg(rect.bottom()).arg(view.bottom());
                }
            }
            const auto *actions = p_page.findChild<QWidget *>(QStringLiteral("m_actionRow"));
            for (const QWidget *button : actions->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (button->isVisible() && rectIn(*button).left() <= rectIn(*facts).right())
                    faults << QStringLiteral("%1 stands below the facts, not beside them").arg(button->objectName());
            }
            const QWidget *panel = splitter->widget(1);
            const auto *add = p_page.findChild<QWidget *>(QStringLiteral("m_btnAdd"));
            if (panel->isAncestorOf(add) || rectIn(*add).top() < rectIn(view).bottom()
                || rectIn(*add).bottom() > rectIn(*panel).top())
                faults << QStringLiteral("the Add button stands in the panel, not on the row below the list");
        });
        QVERIFY(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    void theWheelScrollsFormsNeverTheirBoxes_data()
    {
        QTest::addColumn<int>("points");
        for (int points = 12; points <= SettingKeys::MostFontSize; ++points)
            QTest::newRow(qPrintable(QStringLiteral("%1 points").arg(points))) << points;
    }

    /** The program at that font size (this test runs on a 1366 x 768 screen and again on a
     *  1024 x 768 one), on the campaign of twelves: on every page of the main window and in
     *  every window of lists with a New form (products, services, donators, taxes, the
     *  categories), each form that scrolls is scrolled by the wheel turned over any of its
     *  choice and spin boxes that has not the focus, and none of the form's values changes
     *  (a customer's status, a product's unit, the sex of a donator). */
    void theWheelScrollsFormsNeverTheirBoxes()
    {
        QFETCH(int, points);
        gui().startWithFontSize(points);
        MainWindow window;
        QVERIFY(startWithTwelves(window, gui()));
        QStringList faults;
        int turned = 0;
        visitEveryPage(*window.findChild<CentralView *>(), [&](const QString &p_what, QWidget &p_page) {
            settleLayout(window);
            faults << wheelOverBoxes(p_page, QStringLiteral("page \"%1\"").arg(p_what), &turned);
        });
        Campaign *campaign = window.getCampaign();
        Launcher &launcher = *window.launcher();
        const QString visited = QString::fromLatin1(LaunchId::CategoryManager);
        const QList<std::pair<QString, QVariantMap>> launches = {
            {QString::fromLatin1(LaunchId::Products), {}},
            {QString::fromLatin1(LaunchId::Services), {}},
            {QString::fromLatin1(LaunchId::Donators), {}},
            {QString::fromLatin1(LaunchId::Taxes), {}},
            {visited, {{QStringLiteral("type"), int(ObjectType::CustomerCat)}}},
            {visited, {{QStringLiteral("type"), int(ObjectType::VendorCat)}}},
            {visited, {{QStringLiteral("type"), int(ObjectType::ProductCat)}}},
            {visited, {{QStringLiteral("type"), int(ObjectType::PLUCat)}}},
        };
        for (const auto &[id, in] : launches) {
            const QString where = QStringLiteral("window %1 %2").arg(id, in.value(QStringLiteral("type")).toString());
            bool seen = false;
            const auto visit = [&](QWidget &p_window) {
                seen = true;
                if (!QTest::qWaitForWindowExposed(&p_window))
                    faults << where + QStringLiteral(" never came on screen");
                settleLayout(p_window);
                faults << wheelOverBoxes(p_window, where, &turned);
            };
            gui().prompt().onDialog<QDialog>([&visit](QDialog &p_dialog) {
                visit(p_dialog);
                p_dialog.reject();
            });
            QSet<QWidget *> before;
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                if (shown->isVisible())
                    before << shown;
            }
            LaunchArgs args;
            args.in = in;
            launcher.launch(id, campaign, &window, &args);
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                if (shown->isVisible() && !before.contains(shown))
                    visit(*shown);
            }
            if (!seen)
                faults << where + QStringLiteral(" did not open");
            launcher.closeCampaignWindows(campaign);
            KelvorTest::settle();
        }
        // At the largest size, the New forms of the pages scroll.
        if (points == SettingKeys::MostFontSize)
            QVERIFY2(turned > 5, qPrintable(QStringLiteral("the wheel was turned over %1 boxes").arg(turned)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        campaign->resetModifiedState();
        window.unloadCampaign();
    }

    void everyPageFitsAtEveryFontSize_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("the largest size the settings offer") << SettingKeys::MostFontSize;
        QTest::newRow("a middle size, 12 points") << 12;
    }

    /** The program started with that font size in its settings, as Tools > Settings leaves
     *  it, and the campaign of twelves opened: on every page of the main window the window
     *  stands wholly on the screen (this test runs on a 1366 x 768 screen and again on a
     *  1024 x 768 one), nothing of it reads cut, each list shows three whole rows at
     *  least, and every figure of the Overview's two statements is painted whole. */
    void everyPageFitsAtEveryFontSize()
    {
        QFETCH(int, points);
        // The names as the user reads them: English names are longer than the source's.
        const KelvorTest::ProgramTranslation english;
        QVERIFY(english.isInstalled());
        gui().startWithFontSize(points);
        MainWindow window;
        QVERIFY(startWithTwelves(window, gui()));
        QCOMPARE(window.font().pointSize(), points);
        QStringList faults;
        QStringList seen;
        visitEveryPage(*window.findChild<CentralView *>(), [&](const QString &p_what, QWidget &p_page) {
            settleLayout(window);
            seen << p_what;
            for (const QString &fault : KelvorTest::illegible(window))
                faults << p_what + QStringLiteral(": ") + fault;
            for (const QAbstractItemView *view : p_page.findChildren<QAbstractItemView *>()) {
                const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
                if (view->isVisible() && qobject_cast<const QTableView *>(view) && wholeRows(*view) < std::min(3, rows))
                    faults << QStringLiteral("%1: %2 shows %3 whole rows of %4")
                                  .arg(p_what, view->objectName()).arg(wholeRows(*view)).arg(rows);
            }
            if (auto *overview = qobject_cast<frmOverview *>(&p_page)) {
                for (QTableWidget *statement : {overview->currentTable(), overview->expectedTable()}) {
                    for (const QString &fault : cutFigures(*statement))
                        faults << p_what + QStringLiteral(": ") + fault;
                }
            }
        });
        QCOMPARE(seen.size(), 14);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    void listsShowWhatTheirRowsAre_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("11 points") << 11;
        QTest::newRow("the largest size the settings offer") << SettingKeys::MostFontSize;
    }

    /** The program at that font size (this test runs on a 1366 x 768 screen and again on a
     *  1024 x 768 one), the campaign of twelves with the long names of a large organisation,
     *  its categories' among them: on every object page, the list shows what its rows are
     *  (its columns up to the name, the name at least at its title), wherever its panel
     *  stands. A long name in a box of the panel beside gives way first (whole in the box's
     *  drop-down list), and so does a category's in the tree beside the list. */
    void listsShowWhatTheirRowsAre()
    {
        QFETCH(int, points);
        const auto longNames = [](Campaign &p_campaign) {
            for (const ObjectTypeInfo &info : ObjectTypes::all()) {
                for (unsigned int i = 0; info.listed && i < p_campaign.getNumberOfObjects(info.type); ++i) {
                    CampaignObject *object = p_campaign.getObject(info.type, i, TypeID::ByPosition);
                    if (object && !object->getName().isEmpty())
                        object->setName(object->getName() + QStringLiteral(" of the Maple Grove Elementary School District"));
                }
            }
        };
        onEveryObjectPage(gui(), points,
                          [](MainWindow &, const QString &p_what, ObjectPage &p_page, QStringList &faults) {
            const QAbstractItemView &view = *p_page.table()->view();
            const ColumnFit *fit = ColumnFit::of(&view);
            const int bar = fit ? fit->unshownScrollBar() : 0;
            if (!fit)
                faults << QStringLiteral("%1: the list fits no columns").arg(p_what);
            else if (view.width() < fit->widthToFreeColumn() - bar)
                faults << QStringLiteral("%1: the list is %2 pixels wide, its columns up to the name need %3 (the panel "
                                         "stands %4 it)")
                              .arg(p_what).arg(view.width()).arg(fit->widthToFreeColumn() - bar)
                              .arg(p_page.findChild<QSplitter *>(QStringLiteral("m_splitter"))->orientation()
                                           == Qt::Horizontal
                                       ? QStringLiteral("beside")
                                       : QStringLiteral("below"));
            // The category tree beside the list widens (beyond the width its pane first gives
            // it, as it would like) only with what the list's names leave.
            const auto *tree = p_page.findChild<const QTreeWidget *>(QStringLiteral("catTree"));
            const int treeFirst = tree ? std::max(tree->minimumWidth(), tree->sizeHint().width()) : 0;
            if (fit && tree && tree->isVisible() && tree->width() > treeFirst
                && view.width() < fit->leastWidthForWholeNames() - bar)
                faults << QStringLiteral("%1: the category tree is widened by %2 pixels while the list's names lack %3")
                              .arg(p_what).arg(tree->width() - treeFirst)
                              .arg(fit->leastWidthForWholeNames() - bar - view.width());
        }, longNames);
    }

    void choosingARowMovesNothing_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("the program's own size") << 0;
        QTest::newRow("12 points") << 12;
        QTest::newRow("the largest size the settings offer") << SettingKeys::MostFontSize;
    }

    /** On every object page at that font size (this test runs on a 1366 x 768 screen and
     *  again on a 1024 x 768 one), choosing a row, then another, moves none of the page's
     *  buttons nor its panel: a click where a button stood a moment ago hits that button. */
    void choosingARowMovesNothing()
    {
        QFETCH(int, points);
        onEveryObjectPage(gui(), points,
                          [](MainWindow &window, const QString &p_what, ObjectPage &p_page, QStringList &faults) {
            const QMap<QString, QRect> before = pagePlaces(p_page, window);
            for (const int row : {0, 1}) {
                if (!KelvorTest::TableDriver(*p_page.table()).click(row)) {
                    faults << QStringLiteral("%1: the row %2 cannot be chosen").arg(p_what).arg(row);
                    return;
                }
                settleLayout(window);
                faults << movedPlaces(QStringLiteral("%1, the row %2 chosen").arg(p_what).arg(row), before,
                                      pagePlaces(p_page, window));
            }
        });
    }

    void aFilterMovesNothing_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("the program's own size") << 0;
        QTest::newRow("the largest size the settings offer") << SettingKeys::MostFontSize;
    }

    /** On every object page at that font size (1366 x 768, and 1024 x 768 again), with its
     *  filter bar shown: a text that leaves one row, none, or every status the filter offers
     *  moves none of the page's buttons nor its panel. The page is laid out for the rows it
     *  holds, not for those a filter leaves. */
    void aFilterMovesNothing()
    {
        QFETCH(int, points);
        onEveryObjectPage(gui(), points,
                          [](MainWindow &window, const QString &p_what, ObjectPage &p_page, QStringList &faults) {
            KELVORTable &table = *p_page.table();
            table.toggleFilterWidget();
            settleLayout(window);
            const QMap<QString, QRect> before = pagePlaces(p_page, window);
            const QString first = table.view()->model()->index(0, 0).data().toString();
            for (const QString &text : {first, QStringLiteral("no row holds this text"), QString()}) {
                table.filterEdit()->setText(text);
                settleLayout(window);
                faults << movedPlaces(QStringLiteral("%1, \"%2\" filtered").arg(p_what, text), before,
                                      pagePlaces(p_page, window));
            }
            auto *status = table.findChild<QComboBox *>(QStringLiteral("statusFilter"));
            for (int entry = 1; status && entry < status->count(); ++entry) {
                status->setCurrentIndex(entry);
                settleLayout(window);
                faults << movedPlaces(QStringLiteral("%1, \"%2\" filtered").arg(p_what, status->itemText(entry)),
                                      before, pagePlaces(p_page, window));
            }
            table.toggleFilterWidget();
        });
    }

    void theChosenObjectsLinesShow_data()
    {
        QTest::addColumn<int>("points");
        for (int points = SettingKeys::LeastFontSize; points <= SettingKeys::MostFontSize; ++points)
            QTest::newRow(qPrintable(QStringLiteral("%1 points").arg(points))) << points;
    }

    /** The program at that font size (this test runs on a 1366 x 768 screen and again on a
     *  1024 x 768 one), on the campaign of twelves whose first order and first delivery (of
     *  both series) hold five lines and whose first customer made five payments: on the
     *  pages of orders, deliveries and payments, that object chosen, its panel shows three whole
     *  rows of its lines or payments in sight without scrolling, each cell of them whole
     *  (the names, modes and quantities are those of the example), and their buttons
     *  whole; the list keeps three whole rows, and its columns whole where the panel
     *  stands beside it. */
    void theChosenObjectsLinesShow()
    {
        QFETCH(int, points);
        const KelvorTest::ProgramTranslation english;
        QVERIFY(english.isInstalled());
        gui().startWithFontSize(points);
        MainWindow window;
        QVERIFY(startWithTwelves(window, gui(), [](Campaign &p_campaign) {
            for (AbstractOrder *order : {static_cast<AbstractOrder *>(p_campaign.getOrder(0)),
                                         static_cast<AbstractOrder *>(p_campaign.getOrder2(0))}) {
                for (unsigned int line = order->getNumberOfItems(); line < 5; ++line)
                    order->addItem(p_campaign.getPLU(line), line + 1);
            }
            for (AbstractDelivery *delivery : {static_cast<AbstractDelivery *>(p_campaign.getDelivery(0)),
                                               static_cast<AbstractDelivery *>(p_campaign.getDelivery2(0))}) {
                for (unsigned int line = delivery->getNumberOfItems(); line < 5; ++line)
                    delivery->addItem(p_campaign.getProduct(line), Quantity(line + 1));
            }
            Customer *customer = p_campaign.getCustomer(0);
            for (unsigned int payment = customer->getNumberOfPayments(); payment < 5; ++payment)
                p_campaign.addPayment(customer, p_campaign.getPaymentMode(0), Amount(2.5), QDate(2024, 4, 20));
        }));
        Campaign &campaign = *window.getCampaign();
        // By the page's object name: the object chosen, and the name of its lines' table.
        const QMap<QString, std::pair<const CampaignObject *, const char *>> chosen = {
            {QStringLiteral("ordersPage"), {campaign.getOrder(0), "m_items"}},
            {QStringLiteral("orders2Page"), {campaign.getOrder2(0), "m_items"}},
            {QStringLiteral("deliveriesPage"), {campaign.getDelivery(0), "m_items"}},
            {QStringLiteral("deliveries2Page"), {campaign.getDelivery2(0), "m_items"}},
            {QStringLiteral("paymentsPage"), {campaign.getCustomer(0), "m_paymentTable"}}};
        // Whole in sight: nothing of it clipped by what holds it (a scroll area's viewport).
        const auto inSight = [](const QWidget &p_widget, const QRect &p_rect) {
            return p_widget.isVisible() && QRegion(p_rect).subtracted(p_widget.visibleRegion()).isEmpty();
        };
        QStringList faults;
        QStringList seen;
        visitObjectPages(*window.findChild<CentralView *>(), [&](const QString &p_what, ObjectPage &p_page) {
            if (!chosen.contains(p_page.objectName()))
                return;
            seen << p_what;
            const auto [object, name] = chosen.value(p_page.objectName());
            p_page.table()->selectObject(object->getInternalId());
            settleLayout(window);
            const auto *lines = p_page.findChild<QTableWidget *>(QLatin1String(name));
            if (!lines || lines->rowCount() != 5) {
                faults << QStringLiteral("%1: the panel lists %2 rows, not five").arg(p_what).arg(lines ? lines->rowCount() : -1);
                return;
            }
            int shown = 0;
            for (int row = 0; row < lines->rowCount(); ++row) {
                const QRect rect = lines->visualRect(lines->model()->index(row, 0));
                if (lines->viewport()->rect().contains(rect) && inSight(*lines->viewport(), rect))
                    ++shown;
            }
            const auto *splitter = p_page.findChild<QSplitter *>(QStringLiteral("m_splitter"));
            const QString where = splitter->orientation() == Qt::Horizontal ? QStringLiteral("beside") : QStringLiteral("below");
            // The rows in sight read whole: a name, a mode, a quantity not cut while the
            // panel has the room.
            for (int row = 0; row < lines->rowCount(); ++row) {
                for (int column = 0; column < lines->columnCount(); ++column) {
                    const QModelIndex index = lines->model()->index(row, column);
                    const QRect rect = lines->visualRect(index);
                    if (!lines->viewport()->rect().intersects(rect))
                        continue;
                    if (lines->sizeHintForIndex(index).width() > rect.width()
                        || !lines->viewport()->rect().contains(rect.adjusted(0, 0, 0, -rect.height() + 1)))
                        faults << QStringLiteral("%1: \"%2\" (%3 the list) is cut in %4")
                                      .arg(p_what, index.data().toString(), where, QLatin1String(name));
                }
            }
            if (shown < 3)
                faults << QStringLiteral("%1: the panel (%2 the list) shows %3 whole rows of %4 in sight")
                              .arg(p_what, where).arg(shown).arg(name);
            // Its buttons: those of its payments, or those that act on the order or delivery.
            const QWidget *buttons = p_page.findChild<QWidget *>(QLatin1String(name == QLatin1String("m_items") ? "m_actionRow" : "m_paymentGroup"));
            for (const QAbstractButton *button : buttons->findChildren<QAbstractButton *>()) {
                if (button->isVisibleTo(&p_page) && !button->objectName().isEmpty() && !inSight(*button, button->rect()))
                    faults << QStringLiteral("%1: %2 of the panel (%3 the list) is not whole in sight")
                                  .arg(p_what, button->objectName(), where);
            }
            const QAbstractItemView &view = *p_page.table()->view();
            if (wholeRows(view) < 3)
                faults << QStringLiteral("%1: the list shows %2 whole rows").arg(p_what).arg(wholeRows(view));
            // Beside the list, the panel leaves it its columns whole: it stands below where
            // they lack the width.
            const auto *header = static_cast<const QTableView &>(view).horizontalHeader();
            if (splitter->orientation() == Qt::Horizontal && header->length() > view.viewport()->width())
                faults << QStringLiteral("%1: the panel beside the list hides %2 pixels of its columns")
                              .arg(p_what).arg(header->length() - view.viewport()->width());
            KelvorTest::shoot(window, QStringLiteral("shell/chosen-lines-%1-%2").arg(points).arg(p_page.objectName()));
        });
        QVERIFY2(seen.size() == chosen.size(), qPrintable(seen.join(QStringLiteral(", "))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        campaign.resetModifiedState();
        window.unloadCampaign();
    }

    /** With the largest font size the settings offer, Add Order from the Overview (the
     *  page the main window opens on): the order dialog stands wholly on the screen, its OK
     *  button on it too, within the dialog's frame and clickable. */
    void addOrderFitsAtTheLargestFont()
    {
        gui().startWithFontSize(SettingKeys::MostFontSize);
        MainWindow window;
        QVERIFY(startWithTwelves(window, gui()));
        bool seen = false;
        gui().prompt().onDialog<frmOrder>([&seen](frmOrder &p_dialog) {
            seen = true;
            settleLayout(p_dialog);
            const QRect screen = p_dialog.screen()->availableGeometry();
            const QRect frame(p_dialog.pos(), p_dialog.size() + WindowGeometry::FrameRoom);
            QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("the dialog takes %1, %2, %3 x %4 with its frame")
                                                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
            const auto *ok = p_dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
            QVERIFY(ok && ok->isVisible() && ok->isEnabled());
            const QRect button(ok->mapTo(&p_dialog, QPoint(0, 0)), ok->size());
            QVERIFY(p_dialog.rect().contains(button));
            QCOMPARE(p_dialog.childAt(button.center()), ok);
            QVERIFY(KelvorTest::shoot(p_dialog, QStringLiteral("shell/largest-font-addorder")));
        });
        window.findChild<QAction *>(QStringLiteral("actAddOrder"))->trigger();
        QVERIFY(seen);
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    /** Every page of the main window at the largest font size the settings offer, as the
     *  program opens it on the screen: the gallery shows them on both screens. */
    void screenshotPagesAtTheLargestFont()
    {
        gui().startWithFontSize(SettingKeys::MostFontSize);
        MainWindow window;
        QVERIFY(startWithTwelves(window, gui()));
        QStringList shot;
        visitEveryPage(*window.findChild<CentralView *>(), [&](const QString &, QWidget &p_page) {
            if (auto *page = qobject_cast<ObjectPage *>(&p_page))
                KelvorTest::TableDriver(*page->table()).click(0);
            settleLayout(window);
            if (KelvorTest::shoot(window, QStringLiteral("shell/largest-font-") + p_page.objectName()))
                shot << p_page.objectName();
        });
        QCOMPARE(shot.size(), 14);
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    /** Every page of the main window on the whole of the screen (less the frame's title
     *  bar), and the Products window as large: the gallery shows them at both sizes (a
     *  screen of 1366 x 733, KELVOR_TEST_SCREEN, shows them as maximised under a window
     *  manager whose panel takes 35 pixels more). */
    void screenshotPages()
    {
        std::unique_ptr<Campaign> campaign = exampleOfTwelves();
        QVERIFY(campaign);
        MainWindow window;
        window.showCampaign(std::move(campaign));
        const QSize size = window.screen()->size() - QSize(0, 28);
        window.resize(size);
        QVERIFY(gui().show(window));
        QStringList shot;
        // Each page with its first object chosen, its facts in the panel.
        visitObjectPages(*window.findChild<CentralView *>(), [&](const QString &, ObjectPage &p_page) {
            if (!KelvorTest::TableDriver(*p_page.table()).click(0))
                return;
            settleLayout(window);
            if (KelvorTest::shoot(window, QStringLiteral("shell/page-") + p_page.objectName()))
                shot << p_page.objectName();
        });
        QCOMPARE(shot.size(), 10);
        Launcher &launcher = *window.launcher();
        launcher.launch(QString::fromLatin1(LaunchId::Products), window.getCampaign(), &window);
        auto *products = window.findChild<ObjectPageWindow *>();
        QVERIFY(products);
        products->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(products));
        QVERIFY(KelvorTest::TableDriver(*products->page()->table()).click(0));
        settleLayout(*products);
        QVERIFY(KelvorTest::shoot(*products, QStringLiteral("shell/page-products")));
        launcher.closeCampaignWindows(window.getCampaign());
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }
};

KELVOR_TEST(TestPageLists)

} // namespace PageListsTests
#include "tst_pagelists.moc"
