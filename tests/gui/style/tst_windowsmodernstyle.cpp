/*
 * Checks an application style by asking it for metrics, sizes and rectangles, and by painting
 * elements into small images and reading single pixels back. initTestCase installs the style on
 * the application and builds a shown main window and an unshown dialog, whose widgets the tests
 * share and hand to the style. Data rows refer to those widgets by name, and widgetNamed() turns
 * the name into a pointer when the row runs. Expected colours come from the live style, and
 * expected fallbacks from the Fusion style beneath it. A test that alters the shared window has to
 * put it back for the tests after it.
 */
#include "support/testregistry.h"

#include "style/windowsmodernstyle.h"
#include "style/windowsmodernstyleplugin.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtPlugin>
#include <functional>
#include <memory>

// A statically linked Qt plugin is known to the factories only after it is imported. Without this
// line QStyleFactory would not find the key that initTestCase asks for.
Q_IMPORT_PLUGIN(WindowsModernStylePlugin)

namespace WindowsModernStyleTests {

namespace {

// Opaque magenta, the fill that marks a pixel nobody has painted. The tests rely on the style not
// using this exact colour itself.
const QColor kUntouched(0xFF, 0x00, 0xFF);

// Runs one drawing call on an image of its own, so nothing carries over from an earlier state of
// the same element. The image has a device pixel ratio of 1, so the coordinates of an option's
// rectangle are also the coordinates to pass to pixelColor().
QImage paint(const QSize &size, const std::function<void(QPainter *)> &draw)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(kUntouched);
    QPainter painter(&image);
    draw(&painter);
    return image;
}

// The match is exact and stops at the first painted pixel, so even a faint line or a blended edge
// counts as painting.
bool untouched(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kUntouched)
                return false;
    return true;
}

/** Within a few steps per channel: gradient ends are sampled at pixel centres. */
bool near(const QColor &actual, const QColor &expected, int tolerance = 6)
{
    // Alpha is not compared. With the default tolerance an expected channel of 200 accepts 194 to
    // 206, and one channel out of range is enough to fail.
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace

/** The application style, set on the application as the program sets it, over a main window
 *  with what it draws: menus, tool bars, a dock, a tool box, tab bars and a status bar. */
class TestWindowsModernStyle : public QObject
{
    Q_OBJECT

    QString m_previousStyle;
    // QApplication owns the style once setStyle() has taken it, so nothing here deletes it. The
    // pointer is good until cleanupTestCase sets another style.
    WindowsModernStyle *m_style = nullptr;
    // Owns the widgets behind the raw pointers from m_fileMenu to m_tabWidget. They are its
    // children, directly or through the dock and the tab widget, and die with it.
    std::unique_ptr<QMainWindow> m_window;
    QMenu *m_fileMenu = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_toolButton = nullptr;
    QToolBox *m_toolBox = nullptr;
    QTabBar *m_northTabs = nullptr;
    QTabBar *m_southTabs = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    // Gives the tests widgets that stand outside a main window. It is never shown, and as their
    // parent it owns the tab bar and the button below.
    std::unique_ptr<QDialog> m_dialog;
    QTabBar *m_dialogTabs = nullptr;
    QPushButton *m_dialogButton = nullptr;
    /** Fusion under the application style, which answers whatever the style leaves to it. */
    const QStyle *m_fusion = nullptr;

    // Pixels are compared with colour roles and not with fixed values, so the tests hold whatever
    // palette the desktop supplies.
    const StyleColors &colours() const { return m_style->colors(); }

    // The map is built on each call and so holds the pointers as they are now. "none" is a real
    // entry that yields null, while a misspelt name makes at() throw instead of quietly testing
    // without a widget.
    QWidget *widgetNamed(const QString &name) const
    {
        const std::map<QString, QWidget *> widgets{
            {"none", nullptr},           {"main window", m_window.get()}, {"tool box", m_toolBox},
            {"tool bar button", m_toolButton}, {"north tabs", m_northTabs},     {"south tabs", m_southTabs},
            {"tab widget", m_tabWidget}, {"dialog tabs", m_dialogTabs},   {"dialog button", m_dialogButton},
        };
        return widgets.at(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The name is kept and not the pointer, because QApplication deletes the style it
        // replaces.
        m_previousStyle = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("windowsmodernstyle")));
        // The cast gives null if the factory made some other style. The check has to come before
        // the next line, which reads through the pointer.
        m_style = qobject_cast<WindowsModernStyle *>(QApplication::style());
        QVERIFY(m_style);
        m_fusion = m_style->baseStyle();
        QCOMPARE(m_fusion->name(), QStringLiteral("fusion"));

        m_window = std::make_unique<QMainWindow>();
        // The menu gets a plain item, a separator and an item with a shortcut. Qt takes the text
        // after the tab character as the shortcut column.
        m_fileMenu = m_window->menuBar()->addMenu(QStringLiteral("&File"));
        m_fileMenu->addAction(QStringLiteral("&Open Campaign"));
        m_fileMenu->addSeparator();
        m_fileMenu->addAction(QStringLiteral("&Quit\tCtrl+Q"));
        m_window->menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Add"));
        m_toolBar = m_window->addToolBar(QStringLiteral("Main"));
        QAction *open = m_toolBar->addAction(QStringLiteral("Open"));
        // A tool bar makes a QToolButton of its own for a plain action. The test needs that one,
        // since the style treats buttons on a tool bar differently from others.
        m_toolButton = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(open));
        auto *tabs = new QTabWidget;
        m_tabWidget = tabs;
        tabs->addTab(new QWidget, QStringLiteral("Orders"));
        tabs->addTab(new QWidget, QStringLiteral("Payments"));
        m_northTabs = tabs->tabBar();
        m_window->setCentralWidget(tabs);
        auto *southTabs = new QTabWidget;
        // The second tab widget has its tabs below the pages, for the metric whose sign depends on
        // the side the tabs are on.
        southTabs->setTabPosition(QTabWidget::South);
        southTabs->addTab(new QWidget, QStringLiteral("South"));
        m_southTabs = southTabs->tabBar();
        auto *dock = new QDockWidget(QStringLiteral("Campaign"), m_window.get());
        m_toolBox = new QToolBox;
        m_toolBox->addItem(new QWidget, QStringLiteral("Customers"));
        m_toolBox->addItem(new QWidget, QStringLiteral("Products"));
        auto *dockContents = new QWidget;
        auto *dockLayout = new QVBoxLayout(dockContents);
        dockLayout->addWidget(m_toolBox);
        dockLayout->addWidget(southTabs);
        dock->setWidget(dockContents);
        m_window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        m_window->statusBar()->showMessage(QStringLiteral("Ready"));
        m_window->resize(640, 400);
        // Qt polishes widgets before they first appear, and polishedWidgets() checks the result.
        // Waiting for exposure also gives the layouts time to settle, so that the status bar
        // height and the menu bar geometry read later are real.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        m_dialog = std::make_unique<QDialog>();
        m_dialogTabs = new QTabBar(m_dialog.get());
        m_dialogTabs->addTab(QStringLiteral("General"));
        m_dialogButton = new QPushButton(QStringLiteral("OK"), m_dialog.get());
    }

    void cleanupTestCase()
    {
        // The widgets go first, while the style that polished them still exists. setStyle() then
        // deletes that style, which leaves m_style and m_fusion dangling, so nothing may use them
        // after this.
        m_dialog.reset();
        m_window.reset();
        QApplication::setStyle(m_previousStyle);
    }

    void factoryKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("made");
        QTest::newRow("registered spelling") << "WindowsModernStyle" << true;
        QTest::newRow("lower case") << "windowsmodernstyle" << true;
        QTest::newRow("any other spelling") << "WINDOWSMODERNSTYLE" << false;
        QTest::newRow("another style") << "windows" << false;
        QTest::newRow("no key") << QString() << false;
    }
    void factoryKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, made);
        // QStyleFactory matches keys without regard to case, so the plugin is called directly to
        // see which spellings it accepts itself: the registered one and the one in lower case, but
        // not one in capitals.
        WindowsModernStylePlugin plugin;
        // The caller owns what create() returns. For a refused key the pointer may be null, and
        // the cast below then gives null as well, which compares as not made.
        const std::unique_ptr<QStyle> style(plugin.create(key));
        QCOMPARE(qobject_cast<WindowsModernStyle *>(style.get()) != nullptr, made);
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("WindowsModernStyle")));
    }

    // Walks the style's own list of colour members, so a colour added to that list is covered
    // without a change here. The name passed to QVERIFY2 tells which colour differs. The expected
    // set is worked out anew from the application palette.
    void systemLook()
    {
        QCOMPARE(m_style->theme(), StyleTheme::System);
        const StyleColors expected = StyleColors::forTheme(StyleTheme::System, QApplication::palette());
        for (const auto &[name, member] : StyleColors::members())
            QVERIFY2(colours().*member == expected.*member, name);
    }

    void metrics_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("expected"); // kFromBase: what Fusion answers
        // The marker has to lie outside the real answers, and -1 will not do: the tool box spacing
        // is -1 and the shift of south tabs is -2. metrics() tests for the same value.
        const int kFromBase = INT_MIN;
        QTest::newRow("menu button indicator") << int(QStyle::PM_MenuButtonIndicator) << "none" << 12;
        QTest::newRow("tool bar buttons do not shift") << int(QStyle::PM_ButtonShiftHorizontal) << "tool bar button" << 0;
        QTest::newRow("nor vertically") << int(QStyle::PM_ButtonShiftVertical) << "tool bar button" << 0;
        QTest::newRow("other buttons shift as Fusion's")
            << int(QStyle::PM_ButtonShiftHorizontal) << "dialog button" << kFromBase;
        QTest::newRow("dock separator") << int(QStyle::PM_DockWidgetSeparatorExtent) << "none" << 4;
        QTest::newRow("dock title button margin") << int(QStyle::PM_DockWidgetTitleBarButtonMargin) << "none" << 4;
        QTest::newRow("main window tab widget overlap") << int(QStyle::PM_TabBarBaseOverlap) << "tab widget" << 0;
        QTest::newRow("main window tab bar overlap") << int(QStyle::PM_TabBarBaseOverlap) << "north tabs" << 0;
        QTest::newRow("dialog tab bar overlap") << int(QStyle::PM_TabBarBaseOverlap) << "dialog tabs" << kFromBase;
        QTest::newRow("menu horizontal margin") << int(QStyle::PM_MenuHMargin) << "none" << 0;
        QTest::newRow("menu bar panel") << int(QStyle::PM_MenuBarPanelWidth) << "none" << 0;
        QTest::newRow("tool bar item spacing") << int(QStyle::PM_ToolBarItemSpacing) << "none" << 0;
        QTest::newRow("tool bar item margin") << int(QStyle::PM_ToolBarItemMargin) << "none" << 0;
        QTest::newRow("menu vertical margin") << int(QStyle::PM_MenuVMargin) << "none" << 1;
        QTest::newRow("menu panel") << int(QStyle::PM_MenuPanelWidth) << "none" << 1;
        QTest::newRow("menu bar vertical margin") << int(QStyle::PM_MenuBarVMargin) << "none" << 2;
        QTest::newRow("menu bar horizontal margin") << int(QStyle::PM_MenuBarHMargin) << "none" << 2;
        QTest::newRow("tool bar frame") << int(QStyle::PM_ToolBarFrameWidth) << "none" << 2;
        // One metric with opposite signs: the tabs move 2 pixels down when they stand above the
        // page and 2 pixels up when they hang below it, in both cases towards the page.
        QTest::newRow("north tabs of the main window shift down")
            << int(QStyle::PM_TabBarTabShiftVertical) << "north tabs" << 2;
        QTest::newRow("south tabs of the main window shift up")
            << int(QStyle::PM_TabBarTabShiftVertical) << "south tabs" << -2;
        QTest::newRow("dialog tabs shift as Fusion's")
            << int(QStyle::PM_TabBarTabShiftVertical) << "dialog tabs" << kFromBase;
        QTest::newRow("tool bar icons") << int(QStyle::PM_ToolBarIconSize) << "none" << 16;
        QTest::newRow("dock title margin") << int(QStyle::PM_DockWidgetTitleMargin) << "none" << 3;
        // A negative spacing makes a Qt layout ask layoutSpacing() for each pair of neighbours.
        // Any other value here would bypass the gaps that layoutSpacing_data() lists.
        QTest::newRow("tool box spacing is left to the layout")
            << int(QStyle::PM_LayoutVerticalSpacing) << "tool box" << -1;
        QTest::newRow("other layouts space as Fusion's")
            << int(QStyle::PM_LayoutVerticalSpacing) << "main window" << kFromBase;
    }
    void metrics()
    {
        QFETCH(int, metric);
        QFETCH(QString, widget);
        QFETCH(int, expected);
        const auto pm = QStyle::PixelMetric(metric);
        // Fusion is asked at run time with the same widget, because its answer can vary with the
        // platform, the font or the screen.
        if (expected == INT_MIN)
            expected = m_fusion->pixelMetric(pm, nullptr, widgetNamed(widget));
        // The option is null, so the widget is the only thing from which the style can tell a main
        // window's tab bar from a dialog's.
        QCOMPARE(m_style->pixelMetric(pm, nullptr, widgetNamed(widget)), expected);
    }

    void sizes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("itemType"); // -1: no menu item option
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("contents");
        QTest::addColumn<QSize>("expected");
        const int normal = QStyleOptionMenuItem::Normal;
        // Worked from the rows: contents of 100 by 16 become 148 by 22, which is 48 wider and 6
        // higher, and a shortcut after the tab adds 12 more for 160. A separator ignores its
        // contents and is 10 by 3.
        QTest::newRow("menu item with a shortcut") << int(QStyle::CT_MenuItem) << normal << "&Quit\tCtrl+Q"
                                                   << QSize(100, 16) << QSize(160, 22);
        QTest::newRow("menu item without") << int(QStyle::CT_MenuItem) << normal << "&Open" << QSize(100, 16)
                                           << QSize(148, 22);
        QTest::newRow("menu separator") << int(QStyle::CT_MenuItem) << int(QStyleOptionMenuItem::Separator)
                                        << QString() << QSize(100, 16) << QSize(10, 3);
        // A menu bar item grows by 16 in width and 6 in height, from 30 by 14 to 46 by 20. The bar
        // itself loses one pixel of height, and a popup menu keeps its size.
        QTest::newRow("menu bar item") << int(QStyle::CT_MenuBarItem) << normal << "&File" << QSize(30, 14)
                                       << QSize(46, 20);
        QTest::newRow("menu bar") << int(QStyle::CT_MenuBar) << -1 << QString() << QSize(300, 24) << QSize(300, 23);
        QTest::newRow("menu") << int(QStyle::CT_Menu) << -1 << QString() << QSize(120, 90) << QSize(120, 90);
    }
    void sizes()
    {
        QFETCH(int, type);
        QFETCH(int, itemType);
        QFETCH(QString, text);
        QFETCH(QSize, contents);
        QFETCH(QSize, expected);
        QStyleOptionMenuItem item;
        QStyleOption plain;
        // Rows without a menu item carry -1, which is no menu item type. qMax turns it into 0, the
        // normal type, so that the enum stays valid although this option is then not used.
        item.menuItemType = QStyleOptionMenuItem::MenuItemType(qMax(itemType, 0));
        item.text = text;
        const QStyleOption *option = itemType < 0 ? &plain : &item;
        QCOMPARE(m_style->sizeFromContents(QStyle::ContentsType(type), option, contents, nullptr), expected);
    }

    // The style can read a text or an item type only from a menu item option. Given a bare
    // QStyleOption it has to hand the request on, and the result must equal Fusion's for the same
    // contents.
    void menuItemOfAnotherOptionTypeIsSizedByFusion()
    {
        QStyleOption plain;
        QCOMPARE(m_style->sizeFromContents(QStyle::CT_MenuItem, &plain, QSize(100, 16), nullptr),
                 m_fusion->sizeFromContents(QStyle::CT_MenuItem, &plain, QSize(100, 16), nullptr));
    }

    void layoutSpacing_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("expected");
        // In a tool box the tabs count as push buttons and the pages have the default type.
        // polishedWidgets() checks that the tab buttons really carry that control type, without
        // which the layout would not get these gaps.
        const int button = QSizePolicy::PushButton;
        const int page = QSizePolicy::DefaultType;
        // The order of the pair matters: a page touches the tab above it with a gap of 0, while
        // the next tab keeps 3 pixels from the page before it.
        QTest::newRow("tab to its page") << button << page << "tool box" << 0;
        QTest::newRow("page to the next tab") << page << button << "tool box" << 3;
        QTest::newRow("tab to tab") << button << button << "tool box" << 2;
        QTest::newRow("outside a tool box") << button << page << "main window" << 6;
    }
    void layoutSpacing()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, widget);
        QFETCH(int, expected);
        QCOMPARE(m_style->layoutSpacing(QSizePolicy::ControlType(from), QSizePolicy::ControlType(to), Qt::Vertical,
                                        nullptr, widgetNamed(widget)),
                 expected);
    }

    void polishedWidgets()
    {
        QVERIFY(m_window->testAttribute(Qt::WA_StyledBackground));
        QVERIFY(m_toolBox->testAttribute(Qt::WA_StyledBackground));
        QCOMPARE(m_toolBox->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
        // The search stops at direct children, which takes in the tool box's own tab buttons and
        // leaves out buttons that sit inside a page.
        const auto buttons = m_toolBox->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        // With an empty list the loop below would pass without checking anything.
        QVERIFY(!buttons.isEmpty());
        for (QAbstractButton *button : buttons) {
            QVERIFY(button->testAttribute(Qt::WA_Hover));
            QCOMPARE(button->sizePolicy().controlType(), QSizePolicy::PushButton);
        }
        QVERIFY(m_toolBox->widget(0)->testAttribute(Qt::WA_StyledBackground));
        QVERIFY(m_northTabs->testAttribute(Qt::WA_Hover));
        QVERIFY(m_southTabs->testAttribute(Qt::WA_Hover));

        // Unpolishing must take back the attributes that polishing set. The window is shared with
        // the tests that follow, so both widgets are polished again at the end.
        m_style->unpolish(m_window.get());
        m_style->unpolish(m_northTabs);
        QVERIFY(!m_window->testAttribute(Qt::WA_StyledBackground));
        QVERIFY(!m_northTabs->testAttribute(Qt::WA_Hover));
        m_style->polish(m_window.get());
        m_style->polish(m_northTabs);
    }

    void dockButtonsMoveLeft()
    {
        QStyleOptionDockWidget option;
        option.rect = QRect(0, 0, 200, 20);
        // Qt's common style gives a rectangle only to buttons the dock has, so both flags are
        // needed for there to be something to move. The shift is 2 pixels to the left, with size
        // and height unchanged.
        option.closable = option.floatable = true;
        for (const auto element : {QStyle::SE_DockWidgetCloseButton, QStyle::SE_DockWidgetFloatButton}) {
            const QRect fusion = m_fusion->subElementRect(element, &option, nullptr);
            QCOMPARE(m_style->subElementRect(element, &option, nullptr), fusion.translated(-2, 0));
        }
    }
    // ---- painting ----

    void menuItems()
    {
        QStyleOptionMenuItem item;
        item.initFrom(m_fileMenu);
        item.rect = QRect(0, 0, 200, 22);
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.text = QStringLiteral("&Open Campaign");
        item.state = QStyle::State_Enabled;
        const auto draw = [&](const QStyleOptionMenuItem &option) {
            return paint(QSize(200, 22), [&](QPainter *p) { m_style->drawControl(QStyle::CE_MenuItem, &option, p, m_fileMenu); });
        };

        QImage image = draw(item);
        // The icon column on the left has a gradient running from x = 0 to about x = 24, hence the
        // approximate comparison at its two ends. The text area to the right is flat and is
        // compared exactly.
        QVERIFY(near(image.pixelColor(0, 11), colours().toolBarBegin));
        QVERIFY(near(image.pixelColor(24, 11), colours().toolBarEnd));
        QCOMPARE(image.pixelColor(190, 2), colours().menuBackground);

        item.state |= QStyle::State_Selected;
        image = draw(item);
        // The highlight frame runs from x = 1 to x = 197 over the full height of 22 rows. Columns
        // 0 and 198 keep the fill colour, so a selected item paints neither the icon column nor
        // the background there.
        QCOMPARE(image.pixelColor(1, 0), colours().itemBorder);
        QCOMPARE(image.pixelColor(197, 21), colours().itemBorder);
        QCOMPARE(image.pixelColor(190, 3), colours().hoverBegin);
        QCOMPARE(image.pixelColor(0, 11), kUntouched);
        QCOMPARE(image.pixelColor(198, 11), kUntouched);

        // The state is assigned afresh to drop the selection, whose colours would otherwise hide
        // the check mark's box. That box has its corners at (2, 1) and (22, 20), inside the icon
        // column.
        item.state = QStyle::State_Enabled;
        item.checked = true;
        image = draw(item);
        QCOMPARE(image.pixelColor(2, 1), colours().itemBorder);
        QCOMPARE(image.pixelColor(22, 20), colours().itemBorder);
        QCOMPARE(image.pixelColor(4, 3), colours().checkedBegin);

        QStyleOptionMenuItem separator = item;
        separator.menuItemType = QStyleOptionMenuItem::Separator;
        // Three rows is the separator height that sizes() expects. The rule lies on the middle row
        // and runs from x = 32 to the right edge, while x = 30 still shows the background.
        separator.rect = QRect(0, 0, 200, 3);
        image = paint(QSize(200, 3), [&](QPainter *p) { m_style->drawControl(QStyle::CE_MenuItem, &separator, p, m_fileMenu); });
        QCOMPARE(image.pixelColor(32, 1), colours().separatorDark);
        QCOMPARE(image.pixelColor(199, 1), colours().separatorDark);
        QCOMPARE(image.pixelColor(30, 1), colours().menuBackground);
    }

    void toolBar_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("horizontal") << true;
        QTest::newRow("vertical: gradient across, border colours swapped") << false;
    }
    void toolBar()
    {
        QFETCH(bool, horizontal);
        QStyleOptionToolBar option;
        option.rect = QRect(0, 0, 100, 30);
        option.state = horizontal ? QStyle::State_Horizontal : QStyle::State_None;
        const QImage image = paint(QSize(100, 30), [&](QPainter *p) { m_style->drawControl(QStyle::CE_ToolBar, &option, p, nullptr); });
        QCOMPARE(image.pixelColor(0, 0), kUntouched); // corners are cut
        QCOMPARE(image.pixelColor(99, 29), kUntouched);
        // The gradient runs across the short side: from the top for a horizontal bar and from the
        // left for a vertical one. The point (50, 15) is the centre of the 100 by 30 rectangle, so
        // it shows the middle colour in both cases.
        if (horizontal) {
            QVERIFY(near(image.pixelColor(50, 0), colours().toolBarBegin));
            QCOMPARE(image.pixelColor(50, 15), colours().toolBarMiddle);
        } else {
            QVERIFY(near(image.pixelColor(0, 15), colours().toolBarBegin));
            QCOMPARE(image.pixelColor(50, 15), colours().toolBarMiddle);
        }
        // The bottom and right edges trade colours with the orientation: dark below and light at
        // the right when horizontal, the reverse when vertical.
        QCOMPARE(image.pixelColor(50, 29), horizontal ? colours().borderDark : colours().borderLight);
        QCOMPARE(image.pixelColor(99, 15), horizontal ? colours().borderLight : colours().borderDark);
        // The pixel diagonally inside the cut corner is light in both orientations, so it is not
        // part of the swap.
        QCOMPARE(image.pixelColor(98, 28), colours().borderLight);
    }

    void toolBarHandle()
    {
        QStyleOption option;
        option.rect = QRect(0, 0, 10, 25);
        option.state = QStyle::State_Horizontal;
        QImage image = paint(QSize(10, 25), [&](QPainter *p) { m_style->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, p, nullptr); });
        // Extent 25: dots at 5, 10, 15 and 20, the dark one over the light one's corner.
        for (const int y : {5, 10, 15, 20}) {
            QCOMPARE(image.pixelColor(3, y), colours().handleDark);
            // This pixel belongs to both dots and must come out dark, which shows that the light
            // dot is painted first. For y = 20 the dark dot covers rows 20 and 21 and the light
            // one ends at row 22.
            QCOMPARE(image.pixelColor(4, y + 1), colours().handleDark);
            QCOMPARE(image.pixelColor(5, y + 2), colours().handleLight);
        }
        QCOMPARE(image.pixelColor(3, 25 - 1), kUntouched);

        // A negative height must give no dots at all. The image keeps its 25 rows, so that a stray
        // dot would be seen.
        option.rect = QRect(0, 0, 10, -5);
        image = paint(QSize(10, 25), [&](QPainter *p) { m_style->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, p, nullptr); });
        QVERIFY(untouched(image));
    }

    void toolBarButtons()
    {
        QStyleOptionToolButton option;
        option.initFrom(m_toolButton);
        option.rect = QRect(0, 0, 24, 24);
        option.subControls = QStyle::SC_ToolButton;
        // An auto-raise button is flat at rest, so the first drawing leaves the corner pixel
        // alone. The frame appears once the mouse is over it.
        option.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
        const auto draw = [&] {
            return paint(QSize(24, 24), [&](QPainter *p) { m_style->drawComplexControl(QStyle::CC_ToolButton, &option, p, m_toolButton); });
        };
        QCOMPARE(draw().pixelColor(0, 0), kUntouched);
        option.state |= QStyle::State_MouseOver;
        QImage image = draw();
        QCOMPARE(image.pixelColor(0, 0), colours().itemBorder);
        QCOMPARE(image.pixelColor(23, 23), colours().itemBorder);
        QCOMPARE(image.pixelColor(1, 12), colours().hoverMiddle);
        // Assigned and not added, so that hover is gone and the checked colours are seen by
        // themselves. Row 12 of 24 is the middle of the gradient, and x = 1 lies just inside the
        // border.
        option.state = QStyle::State_Enabled | QStyle::State_On;
        QCOMPARE(draw().pixelColor(1, 12), colours().checkedMiddle);
    }

    void dropDownOnlyOnToolBars_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::newRow("no widget") << "none";
        QTest::newRow("a button in a dialog") << "dialog button";
    }
    void dropDownOnlyOnToolBars()
    {
        QFETCH(QString, widget);
        QStyleOptionToolButton option;
        option.rect = QRect(0, 0, 14, 24);
        // Hover and pressed are both set, so that an empty image is due to the widget and not to
        // an idle button.
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken;
        const QImage image = paint(QSize(14, 24), [&](QPainter *p) { m_style->drawPrimitive(QStyle::PE_IndicatorButtonDropDown, &option, p, widgetNamed(widget)); });
        QVERIFY(untouched(image));
    }

    void dockTitleAndToolBox()
    {
        QStyleOptionDockWidget dock;
        dock.rect = QRect(0, 0, 100, 20);
        dock.state = QStyle::State_Enabled;
        QImage image = paint(QSize(100, 20), [&](QPainter *p) { m_style->drawControl(QStyle::CE_DockWidgetTitle, &dock, p, nullptr); });
        QVERIFY(near(image.pixelColor(90, 0), colours().toolBarBegin));
        QVERIFY(near(image.pixelColor(90, 19), colours().toolBarEnd));

        QStyleOptionToolBox tab;
        tab.rect = QRect(0, 0, 100, 20);
        tab.state = QStyle::State_Enabled;
        image = paint(QSize(100, 20), [&](QPainter *p) { m_style->drawControl(QStyle::CE_ToolBoxTabShape, &tab, p, m_toolBox); });
        // The frame reaches into the corners, unlike that of a tool bar, and turns from light to
        // dark under the mouse.
        QCOMPARE(image.pixelColor(0, 0), colours().borderLight);
        QCOMPARE(image.pixelColor(99, 19), colours().borderLight);
        tab.state |= QStyle::State_MouseOver;
        image = paint(QSize(100, 20), [&](QPainter *p) { m_style->drawControl(QStyle::CE_ToolBoxTabShape, &tab, p, m_toolBox); });
        QCOMPARE(image.pixelColor(0, 0), colours().borderDark);
        QCOMPARE(image.pixelColor(50, 10), colours().hoverBegin); // flat: the System look's hover colours are one
    }

    void mainWindowTabs_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("leftEdge");
        QTest::addColumn<int>("topEdge");
        QTest::addColumn<QString>("pen");
        // The tab starts at x = 20. A selected tab with a neighbour on its left begins at 18, two
        // pixels over it, while the first tab has none to cover and stays at 20.
        QTest::newRow("selected middle tab reaches over its neighbour")
            << int(QStyleOptionTab::Middle) << true << 18 << 0 << "dark";
        QTest::newRow("selected first tab keeps its left edge") << int(QStyleOptionTab::Beginning) << true << 20 << 0 << "dark";
        QTest::newRow("other tabs stand a pixel lower") << int(QStyleOptionTab::Middle) << false << 20 << 1 << "light";
    }
    void mainWindowTabs()
    {
        QFETCH(int, position);
        QFETCH(bool, selected);
        QFETCH(int, leftEdge);
        QFETCH(int, topEdge);
        QFETCH(QString, pen);
        QStyleOptionTab tab;
        tab.initFrom(m_northTabs);
        tab.rect = QRect(20, 0, 60, 20);
        tab.shape = QTabBar::RoundedNorth;
        tab.position = QStyleOptionTab::TabPosition(position);
        tab.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        // The image is larger than the tab, so that what is painted outside the tab's rectangle is
        // not clipped away and can be checked.
        const QImage image = paint(QSize(100, 30), [&](QPainter *p) { m_style->drawControl(QStyle::CE_TabBarTabShape, &tab, p, m_northTabs); });
        const QColor edge = pen == QLatin1String("dark") ? colours().borderDark : colours().borderLight;
        QCOMPARE(image.pixelColor(leftEdge, 10), edge);
        QCOMPARE(image.pixelColor(leftEdge - 1, 10), kUntouched);
        QCOMPARE(image.pixelColor(50, topEdge), edge);
        // For a selected tab the row above would be -1, which is outside the image.
        if (topEdge > 0)
            QCOMPARE(image.pixelColor(50, topEdge - 1), kUntouched);
    }

    void mainWindowBackground()
    {
        // The height is read from the real status bar because it depends on the font and the
        // platform. For a height of 22 the light line would be expected at row 78 of the 100.
        const int statusHeight = m_window->statusBar()->height();
        QStyleOption option;
        option.initFrom(m_window.get());
        option.rect = QRect(0, 0, 200, 100);
        const QImage image = paint(QSize(200, 100), [&](QPainter *p) { m_style->drawPrimitive(QStyle::PE_Widget, &option, p, m_window.get()); });
        QCOMPARE(image.pixelColor(0, 10), colours().windowBegin);
        // The exact comparison holds because the gradient has already reached its end colour by x
        // = 150 of 200.
        QCOMPARE(image.pixelColor(150, 10), colours().windowEnd);
        QCOMPARE(image.pixelColor(10, 100 - statusHeight), option.palette.color(QPalette::Light));
        QCOMPARE(image.pixelColor(10, 99), kUntouched);
    }

    void menuBarWithAnOpenMenu()
    {
        QMenuBar *bar = m_window->menuBar();
        // Activating the action opens the menu from the bar, which the style needs in order to
        // draw the two as joined. The grabs below go through the widgets' own paint events and not
        // through a single drawing call.
        bar->setActiveAction(m_fileMenu->menuAction());
        QTRY_VERIFY(m_fileMenu->isVisible());
        const QRect item = bar->actionGeometry(m_fileMenu->menuAction());
        const QImage barImage = bar->grab().toImage();
        QCOMPARE(barImage.pixelColor(item.left(), item.center().y()), colours().menuBorder);
        QCOMPARE(barImage.pixelColor(item.left() + 3, item.top()), colours().menuBorder);
        // The sample is one row below the border, where the gradient may already have moved on,
        // hence the wider tolerance.
        QVERIFY(near(barImage.pixelColor(item.center().x(), item.top() + 1), colours().menuTitleBegin, 12));

        QImage menuImage = m_fileMenu->grab().toImage();
        QCOMPARE(menuImage.pixelColor(0, 0), colours().menuBorder);
        QCOMPARE(menuImage.pixelColor(3, 0), colours().menuBackground); // open towards the bar item
        // The gap in the menu's top border is about as wide as the bar item. For an item 40 pixels
        // wide, x = 3 is open and x = 43 is closed again.
        QCOMPARE(menuImage.pixelColor(item.width() + 3, 0), colours().menuBorder);
        QVERIFY(near(menuImage.pixelColor(2, menuImage.height() / 2), colours().toolBarBegin, 12)); // icon column
        m_fileMenu->close();
        QTRY_VERIFY(!m_fileMenu->isVisible());

        QMenu context;
        context.addAction(QStringLiteral("&Add"));
        context.popup(QPoint(10, 10));
        QTRY_VERIFY(context.isVisible());
        menuImage = context.grab().toImage();
        QCOMPARE(menuImage.pixelColor(3, 0), colours().menuBorder); // a context menu is closed all round
    }

    void splitterInTheMainWindowIsInvisible()
    {
        QStyleOption option;
        option.rect = QRect(0, 0, 6, 40);
        option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        QVERIFY(untouched(paint(QSize(6, 40), [&](QPainter *p) { m_style->drawControl(QStyle::CE_Splitter, &option, p, m_toolBox); })));
    }

    // Given an option of another type or no widget, the element is Fusion's.
    void fallBacks_data()
    {
        QTest::addColumn<int>("kind"); // 0 primitive, 1 control, 2 complex
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("widget");
        QTest::newRow("tab shape without a main window") << 1 << int(QStyle::CE_TabBarTabShape) << "none";
        QTest::newRow("tab shape in a dialog") << 1 << int(QStyle::CE_TabBarTabShape) << "dialog tabs";
        QTest::newRow("background without a widget") << 0 << int(QStyle::PE_Widget) << "none";
        QTest::newRow("tab frame outside the main window") << 0 << int(QStyle::PE_FrameTabWidget) << "none";
        QTest::newRow("tool button of another option type") << 2 << int(QStyle::CC_ToolButton) << "tool bar button";
        QTest::newRow("tool button off a tool bar") << 2 << int(QStyle::CC_ToolButton) << "dialog button";
    }
    void fallBacks()
    {
        QFETCH(int, kind);
        QFETCH(int, element);
        QFETCH(QString, widget);
        QWidget *target = widgetNamed(widget);
        QStyleOptionToolButton button;
        QStyleOptionComplex complex;
        QStyleOptionTab tab;
        QStyleOption plain;
        QStyleOption *option = &plain;
        // Each tool button row breaks just one condition. The dialog button gets the proper option
        // but is on no tool bar, and the tool bar button gets an option of the wrong type. Both
        // options derive from QStyleOptionComplex, which the cast in draw needs.
        if (kind == 1)
            option = &tab;
        else if (kind == 2 && widget == QLatin1String("dialog button"))
            option = &button;
        else if (kind == 2)
            option = &complex;
        option->rect = QRect(0, 0, 40, 24);
        // Selection and hover are set because they would bring out the style's own colours if it
        // did not fall back.
        option->state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_MouseOver;
        const auto draw = [&](const QStyle *style) {
            return paint(QSize(40, 24), [&](QPainter *p) {
                if (kind == 0)
                    style->drawPrimitive(QStyle::PrimitiveElement(element), option, p, target);
                else if (kind == 1)
                    style->drawControl(QStyle::ControlElement(element), option, p, target);
                else
                    style->drawComplexControl(QStyle::ComplexControl(element), static_cast<QStyleOptionComplex *>(option), p, target);
            });
        };
        QCOMPARE(draw(m_style), draw(m_fusion));
    }
};

KELVOR_TEST(TestWindowsModernStyle)

} // namespace WindowsModernStyleTests
#include "tst_windowsmodernstyle.moc"
