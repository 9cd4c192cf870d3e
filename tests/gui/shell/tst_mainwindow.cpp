/*
 * Drives the main window as a whole: its menus and toolbars, what is enabled in each state,
 * shortcuts, stored geometry, opening and closing campaigns, and the welcome screen. A table of
 * expected entries runs parallel to the menus as they are walked, and helpers find actions by
 * their text and open campaigns for a user or a vendor. Tests script the answers first, then act
 * through keys, triggers or named slots, and finally compare the questions asked with the state of
 * the window. In these tests the scripted prompt is created before the window, so that it is there
 * for questions raised during construction and outlives the window. A blank page replaces the
 * window's own wherever its content does not matter.
 */
#include "support/campaigntestaccess.h"
#include "support/metatypes.h"
#include "support/personcategories.h"
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "campaign/organization.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "people/vendor.h"
#include "reports/temporaryfolder.h"
#include "shell/frmabout.h"
#include "shell/frmwelcome.h"
#include "shell/mainwindow.h"
#include "shell/recentcampaigns.h"
#include "shell/startup.h"

#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>

namespace MainWindowTests {

using KelvorTest::ScriptedPrompt;

namespace {

/** An entry of the menus in menu order, and in which states the window enables it: N no
 *  campaign, U a user logged in, V a vendor logged in. `later` marks the entries whose
 *  commands come with windows the program does not have yet: off in every state. */
struct Entry
{
    const char *menu;
    const char *text; // "-" for a separator
    const char *icon;
    const char *shortcut; // portable text, or "std:" and the standard key's name
    // Holds the letters of the states in which the entry is on: "UV" is on for a user and a vendor
    // and off without a campaign; an empty text is off throughout.
    const char *states;
    bool later;
};

// Rows are matched to the menus by position, separators and submenu titles included. An entry
// added to a menu needs its row at the same place, or each row after it is compared with the wrong
// action.
const Entry kEntries[] = {
    {"&File", "&New Campaign", "new.png", "std:New", "NUV", false},
    {"&File", "&Open Campaign", "open.png", "", "NUV", false},
    {"&File/&Open Campaign", "From a Campaign &File...", "open.png", "std:Open", "NUV", false},
    {"&File/&Open Campaign", "From &Local Database", "database48.png", "", "NUV", false},
    {"&File/&Open Campaign", "From a &MySQL Database...", "database48.png", "", "NUV", false},
    {"&File/&Open Campaign", "From a Campaign &Server...", "network.png", "", "NUV", false},
    {"&File", "&Recent Campaigns", "open_recent.png", "", "NUV", false},
    {"&File", "-", "", "", "", false},
    {"&File", "Local &Databases...", "database48.png", "", "N", false},
    {"&File", "-", "", "", "", false},
    {"&File", "C&lose Campaign", "close.png", "std:Close", "UV", false},
    {"&File", "-", "", "", "", false},
    {"&File", "&Quit", "quit.png", "Ctrl+Q", "NUV", false},
    {"&Edit", "&Add", "list-add.png", "", "U", false},
    {"&Edit/&Add", "Add &Order", "order.png", "Ctrl+Alt+O", "U", false},
    {"&Edit/&Add", "Add &Delivery", "delivery.png", "Ctrl+Alt+D", "U", false},
    {"&Edit/&Add", "Add &PLU", "plu.png", "Ctrl+Alt+P", "U", false},
    {"&Edit", "-", "", "", "", false},
    {"&Edit", "&Customers", "clients.png", "F2", "U", false},
    {"&Edit", "&Vendors", "manage_vendor.png", "F3", "U", false},
    {"&Edit", "Do&nators", "donator.png", "Shift+F3", "U", false},
    {"&Edit", "P&LUs", "plu.png", "", "U", false},
    {"&Edit", "&Products", "manage_product.png", "Shift+F4", "U", false},
    {"&Edit", "Se&rvices", "service.png", "Shift+F5", "U", false},
    {"&Edit", "&Suppliers", "supplier.png", "F5", "U", false},
    {"&Edit", "&Discounts", "discount.png", "F6", "U", false},
    {"&Edit", "P&XN Manager", "pxn.png", "F7", "", false}, // a file campaign has no web interface
    {"&Edit", "-", "", "", "", false},
    {"&Edit", "&Orders", "order.png", "F8", "U", false},
    {"&Edit", "D&eliveries", "delivery.png", "F9", "U", false},
    {"&Edit", "Pay&ments", "money.png", "F10", "U", false},
    {"&Edit", "Payment& Modes", "paymentmodes48.png", "Shift+F10", "U", false},
    {"&Edit", "Dona&tions", "money.png", "Ctrl+Shift+D", "U", false},
    {"&Edit", "Ot&her Expenses", "expense.png", "Ctrl+Shift+E", "U", false},
    {"&Edit", "-", "", "", "", false},
    {"&Edit", "Cash Ad&justments", "cashadjustment.png", "Ctrl+Shift+C", "U", false},
    {"&Edit", "Stoc&k Adjustments", "stockadjustment.png", "Ctrl+Shift+K", "U", false},
    {"&Edit", "Vendor Pa&y", "vendorpay.png", "Ctrl+Shift+V", "U", false},
    {"&Edit", "Ta&xes", "tax70.png", "Ctrl+Shift+T", "U", false},
    {"&Edit", "&Units", "units.png", "Ctrl+Shift+U", "U", false},
    {"&Edit", "-", "", "", "", false},
    {"&Edit", "POS Layout", "button.png", "", "U", false},
    {"&Campaign", "&Properties", "campaign48", "Ctrl+Shift+P", "U", false},
    {"&Campaign", "&Login Logs", "logs.png", "", "U", false},
    {"&Campaign", "&Users", "users.png", "", "U", false},
    {"&Campaign", "-", "", "", "", false},
    {"&Campaign", "Start New Campaign With &Current...", "new.png", "", "U", false},
    {"&Campaign", "Import from &Another Campaign...", "model-import.png", "", "U", false},
    {"&Campaign", "-", "", "", "", false},
    {"&Campaign", "I&mport Objects", "model-import.png", "", "U", false},
    {"&Campaign", "-", "", "", "", false},
    {"&Campaign", "E&xport Objects", "model-export.png", "", "U", false},
    {"&Campaign", "-", "", "", "", false},
    {"&Campaign", "&Operations Overview", "sales70.png", "Ctrl+Shift+O", "U", false},
    {"&Campaign", "I&nventory", "inventory.png", "Ctrl+Shift+I", "U", false},
    {"&Campaign", "&Stats", "infos.png", "Ctrl+Shift+S", "U", false},
    {"&Campaign", "Product Catalo&gue", "plu.png", "", "U", false},
    {"&Campaign", "&Export Transactions", "exporttransactions.png", "", "U", false},
    {"&Campaign", "-", "", "", "", false},
    {"&Campaign", "&Reports", "invoice.png", "Ctrl+Shift+R", "U", false},
    {"&Campaign", "C&harts", "chart.png", "Ctrl+Shift+H", "U", false},
    {"&Tools", "Unit &Converter", "units.png", "", "UV", false},
    {"&Tools", "Ba&tch Processing", "exec.png", "Ctrl+R", "U", false},
    {"&Tools", "C&alculator", "calc.png", "F11", "NUV", false},
    {"&Tools", "-", "", "", "", false},
    {"&Tools", "Close Current &Period", "close_period.png", "", "U", false},
    {"&Tools", "&Browse Old Periods", "browse_previous_periods.png", "Ctrl+B", "U", false},
    {"&Tools", "-", "", "", "", false},
    {"&Tools", "Execute ZOV &Queries", "commandprompt.png", "", "U", false},
    {"&Tools", "Report T&heme Editor", "reporttheme48.png", "", "U", false},
    {"&Tools", "Report Strin&gs Translations", "location.png", "", "U", false},
    {"&Tools", "-", "", "", "", false},
    {"&Tools", "Change M&y Password", "dialog-password.png", "", "UV", false},
    {"&Tools", "-", "", "", "", false},
    {"&Tools", "KELVOR++ &Settings", "configure.png", "", "NUV", false},
    {"&Help", "-", "", "", "", false},
    {"&Help", "&Help Contents", "help-contents.png", "std:HelpContents", "NUV", false},
    {"&Help", "-", "", "", "", false},
    {"&Help", "&About KELVOR++ ...", "about.png", "", "NUV", false},
};

/** The commands that ask for an administrator. */
const char *const kAdministratorCommands[] = {"&Properties", "&Login Logs", "&Users", "I&mport Objects",
                                              "E&xport Objects", "&Export Transactions", "Ba&tch Processing",
                                              "Close Current &Period", "Execute ZOV &Queries",
                                              "Start New Campaign With &Current...", "Import from &Another Campaign..."};

/** Every entry of the menu bar in menu order, with the menu path it is in; not the
 *  entries the window fills in from the installed reports and the recent list. */
QList<std::pair<QString, QAction *>> menuEntries(const QMainWindow &p_window)
{
    QList<std::pair<QString, QAction *>> entries;
    // A std::function, since the lambda has to call itself for submenus. A submenu's own action is
    // listed before its contents, whose path grows by its text: "&File" becomes "&File/&Open
    // Campaign".
    std::function<void(const QString &, QMenu *)> walk = [&](const QString &p_path, QMenu *p_menu) {
        for (QAction *action : p_menu->actions()) {
            entries.append({p_path, action});
            // The recent menu's title is listed, having a row in the table, but its contents are
            // not, as they depend on the settings.
            if (action->menu() && action->objectName() != QLatin1String("menuRecent"))
                walk(p_path + QLatin1Char('/') + action->text(), action->menu());
        }
    };
    for (QAction *top : p_window.menuBar()->actions()) {
        // The reports menu is left out entirely, title included, so the table has no rows for it.
        if (top->menu()->objectName() != QLatin1String("menuReports"))
            walk(top->text(), top->menu());
    }
    return entries;
}

// Finds the first action in menu order whose text matches exactly, with the ampersands that mark
// the mnemonics; null when there is none. It sees what menuEntries() lists, so nothing from the
// reports menu.
QAction *entry(const QMainWindow &p_window, const QString &p_text)
{
    for (const auto &[menu, action] : menuEntries(p_window)) {
        if (action->text() == p_text)
            return action;
    }
    return nullptr;
}

QToolBar *toolbar(const QMainWindow &p_window, const QString &p_title)
{
    for (QToolBar *bar : p_window.findChildren<QToolBar *>()) {
        if (bar->windowTitle() == p_title)
            return bar;
    }
    return nullptr;
}

// Turns the table's notation into the text a QAction's shortcuts give. "Ctrl+Q" passes through
// unchanged; "std:New" loses its first four characters, and "New" is looked up and expanded to
// every binding the platform has for it.
QString shortcutText(const char *p_shortcut)
{
    const QString text = QString::fromLatin1(p_shortcut);
    if (!text.startsWith(QLatin1String("std:")))
        return text;
    // A standard key used in the table needs its name here; an unknown name would yield no
    // bindings at all and so an empty text.
    const QMap<QString, QKeySequence::StandardKey> keys{{"New", QKeySequence::New},
                                                        {"Open", QKeySequence::Open},
                                                        {"Close", QKeySequence::Close},
                                                        {"HelpContents", QKeySequence::HelpContents}};
    return QKeySequence::listToString(QKeySequence::keyBindings(keys.value(text.mid(4))), QKeySequence::PortableText);
}

enum class Opening { None, User, Vendor };

/** A file campaign in memory, logged into by nobody (a user's state) or by a vendor. */
std::unique_ptr<KELVOR::Campaign> campaignFor(Opening p_opening, const QString &p_name = QStringLiteral("Fair"))
{
    auto campaign = KelvorTest::fileCampaign(p_name);
    if (p_opening == Opening::Vendor) {
        // The vendor is put into category 1, so that category is placed first. Each step that
        // fails returns null, and the caller then hands the window no campaign.
        if (!KelvorTest::placeCategory(*campaign, KELVOR::ObjectType::VendorCat, 1))
            return nullptr;
        KELVOR::Vendor *vendor = campaign->addVendor(QStringLiteral("Dupont"), QStringLiteral("Sam"), 1);
        if (!vendor)
            return nullptr;
        // The password is marked as plain text, and the login below uses the same plain "pw".
        vendor->setLoginInfos(QStringLiteral("sam"), QStringLiteral("pw"), KELVOR::MD5Hashed::NotHashed);
        // Vendor logins are switched on for the campaign before the vendor logs in.
        campaign->setAllowVendorLogin(true);
        if (!campaign->loginVendor(vendor, QStringLiteral("pw")))
            return nullptr;
    }
    return campaign;
}

// Brings the window into one of the three states. A campaign already shown is replaced, which lets
// a test chain several openings; the blank widget keeps the real pages out of it.
void open(MainWindow &p_window, Opening p_opening, const QString &p_name = QStringLiteral("Fair"))
{
    if (p_opening == Opening::None)
        p_window.unloadCampaign();
    else
        p_window.showCampaign(campaignFor(p_opening, p_name), std::make_unique<QWidget>());
}

} // namespace

} // namespace MainWindowTests
// The macro specializes a Qt template and has to stand at global scope, so the namespace is closed
// for it and opened again. The test tables carry Opening values, alone and in lists.
Q_DECLARE_METATYPE(MainWindowTests::Opening)
namespace MainWindowTests {

// Each test starts from an empty settings store, as tests of what a missing key does need.
class TestMainWindow : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestMainWindow() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private Q_SLOTS:
    void everyEntryInMenuOrder()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        const auto entries = menuEntries(window);
        // Checked before the loop, which indexes the table by the menu position and would read
        // past its end if the menus were longer.
        QCOMPARE(entries.size(), qsizetype(std::size(kEntries)));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry &expected = kEntries[i];
            const auto &[menu, action] = entries.at(i);
            const QString where = QStringLiteral("entry %1 of %2").arg(i).arg(menu);
            QCOMPARE(menu, QString::fromLatin1(expected.menu));
            if (QLatin1String(expected.text) == QLatin1String("-")) {
                // For a separator only the menu and the kind are compared; its other columns are
                // empty and its action need not have a name.
                QVERIFY2(action->isSeparator(), qPrintable(where));
                continue;
            }
            QCOMPARE(action->text(), QString::fromLatin1(expected.text));
            // Tests find every entry by its name.
            QVERIFY2(!action->objectName().isEmpty(), qPrintable(where));
            // A name used twice in the window would make a lookup by name ambiguous, so each must
            // be found exactly once.
            QCOMPARE(window.findChildren<QAction *>(action->objectName()).size(), qsizetype(1));
            QCOMPARE(QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText),
                     shortcutText(expected.shortcut));
            // Two icons cannot be compared directly, so both are drawn at 32 pixels and compared
            // as images. The null checks come first because two missing icons would give equal
            // empty images.
            const QIcon file(InstallPaths::iconsFolder() + QString::fromLatin1(expected.icon));
            QVERIFY2(!file.isNull() && !action->icon().isNull(), qPrintable(where + QLatin1String(" has no icon")));
            QVERIFY2(action->icon().pixmap(32).toImage() == file.pixmap(32).toImage(), qPrintable(where));
        }
        // The Help menu shows its two entries with one separator between them.
        const QList<QAction *> help = window.menuBar()->actions().constLast()->menu()->actions();
        // A QMenu does not display a separator at its start, so of the two in this menu only the
        // middle one is seen.
        QVERIFY(help.constFirst()->isSeparator());
    }

    void developersTreeHasOnlyItsKey()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        QList<QAction *> keys;
        for (QAction *action : window.actions()) {
            // The action belongs to the window itself and has no text; it is reachable by its key
            // alone and does not appear in the menu table.
            if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+Shift+2")))
                keys << action;
        }
        QCOMPARE(keys.size(), 1);
        QVERIFY(keys.constFirst()->text().isEmpty());
    }

    void toolbarsHoldTheirEntries()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        const QList<QToolBar *> bars = window.findChildren<QToolBar *>();
        QCOMPARE(bars.size(), 2);
        const auto texts = [](const QToolBar *p_bar) {
            QStringList list;
            for (const QAction *action : p_bar->actions())
                list << action->text();
            return list;
        };
        QCOMPARE(texts(toolbar(window, QStringLiteral("Actions Toolbar"))),
                 (QStringList{"Add &Order", "Add &Delivery", "&Products", "&Stats", "&Properties"}));
        QCOMPARE(texts(toolbar(window, QStringLiteral("Main Toolbar"))), (QStringList{"C&lose Campaign", "C&alculator"}));
        // Same actions as the menus, so that they share state and keys.
        QCOMPARE(toolbar(window, QStringLiteral("Main Toolbar"))->actions().constFirst(), entry(window, "C&lose Campaign"));
        for (QToolBar *bar : bars) {
            QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QCOMPARE(bar->font().pointSize(), 10);
        }
        QVERIFY(window.toolBarArea(toolbar(window, QStringLiteral("Actions Toolbar"))) == Qt::TopToolBarArea);
    }

    void enablingByState_data()
    {
        // A row is a sequence of openings and the state they must end in. The sequences of two
        // show that nothing of the earlier state remains, for example a vendor after a user must
        // get V and not the user's entries.
        QTest::addColumn<QList<Opening>>("openings");
        QTest::addColumn<QChar>("state");

        QTest::newRow("no campaign") << QList<Opening>{} << QChar('N');
        QTest::newRow("user") << QList<Opening>{Opening::User} << QChar('U');
        QTest::newRow("vendor") << QList<Opening>{Opening::Vendor} << QChar('V');
        QTest::newRow("vendor replacing a user") << QList<Opening>{Opening::User, Opening::Vendor} << QChar('V');
        QTest::newRow("user replacing a vendor") << QList<Opening>{Opening::Vendor, Opening::User} << QChar('U');
        QTest::newRow("closed after a user") << QList<Opening>{Opening::User, Opening::None} << QChar('N');
        QTest::newRow("closed after a vendor") << QList<Opening>{Opening::Vendor, Opening::None} << QChar('N');
    }

    void enablingByState()
    {
        QFETCH(QList<Opening>, openings);
        QFETCH(QChar, state);
        ScriptedPrompt prompt;
        MainWindow window;
        for (Opening opening : openings)
            open(window, opening);

        const bool user = state == QLatin1Char('U');
        // From here on open is this flag and hides the helper of the same name, so no further
        // campaign can be opened with it in this test.
        const bool open = state != QLatin1Char('N');
        QCOMPARE(window.windowTitle(), open ? QStringLiteral("Fair - KELVOR++") : QStringLiteral("KELVOR++"));
        QCOMPARE(bool(qobject_cast<frmWelcome *>(window.centralWidget())), !open);
        QCOMPARE(window.getCampaign() != nullptr, open);
        for (QAction *top : window.menuBar()->actions()) {
            // These menus are off as a whole for a vendor and without a campaign. Both the menu
            // and its title action are checked, since the two have separate enabled states.
            const bool onlyForUsers = top->text() == QLatin1String("&Edit") || top->text() == QLatin1String("&Campaign")
                                      || top->text() == QLatin1String("&Reports");
            QCOMPARE(top->menu()->isEnabled(), onlyForUsers ? user : true);
            QCOMPARE(top->isEnabled(), onlyForUsers ? user : true);
        }
        const auto entries = menuEntries(window);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry &expected = kEntries[i];
            if (entries.at(i).second->isSeparator())
                continue;
            // The state letter is looked for in the row's text: "UV" contains V but not N, so
            // Close Campaign must be on for a vendor and off without a campaign.
            const bool enabled = QString::fromLatin1(expected.states).contains(state) && !expected.later;
            QVERIFY2(entries.at(i).second->isEnabled() == enabled, expected.text);
        }
        for (const QString &title : {QStringLiteral("Actions Toolbar"), QStringLiteral("Main Toolbar")})
            QCOMPARE(toolbar(window, title)->isHidden(), !user);
        QCOMPARE(window.statusBar()->isHidden(), !open);
    }

    void vendorReachesNoAdministratorCommand()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        // Shortcuts are delivered to the active window only, so the test waits for activation
        // before it sends keys.
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A user comes first, so the administrators' commands have been on once before the vendor
        // takes over and must be turned off again.
        open(window, Opening::User);
        open(window, Opening::Vendor);

        for (const char *text : kAdministratorCommands) {
            QAction *action = entry(window, QString::fromLatin1(text));
            QVERIFY2(action && !action->isEnabled(), text);
            // A command may stay on a toolbar as long as that toolbar is hidden; a visible one
            // must not hold it.
            for (QToolBar *bar : window.findChildren<QToolBar *>())
                QVERIFY2(bar->isHidden() || !bar->actions().contains(action), text);
            // The spy listens to the action itself, so even a trigger that leads to nothing
            // visible would be noticed.
            QSignalSpy triggered(action, &QAction::triggered);
            if (!action->shortcut().isEmpty())
                QTest::keySequence(&window, action->shortcut());
            QVERIFY2(triggered.isEmpty(), text);
        }

        // The keys do reach the window: Close Campaign's closes the vendor's campaign.
        window.getCampaign()->resetModifiedState();
        // The campaign was marked unmodified just above, so closing asks nothing and no scripted
        // answer is needed. It also proves that the earlier keys were not lost for want of focus.
        QTest::keySequence(&window, QKeySequence(QKeySequence::Close));
        QVERIFY(!window.getCampaign());
    }

    void noCampaignKeysReachNothing()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAction *customers = entry(window, QStringLiteral("&Customers"));
        QAction *addOrder = entry(window, QStringLiteral("Add &Order"));
        // Looks for triggered signals instead of effects, because without a campaign there would
        // be no page on which an effect could show.
        QSignalSpy customersTriggered(customers, &QAction::triggered);
        QSignalSpy addOrderTriggered(addOrder, &QAction::triggered);
        QTest::keySequence(&window, QKeySequence(QStringLiteral("F2")));
        QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Alt+O")));
        QVERIFY(customersTriggered.isEmpty());
        QVERIFY(addOrderTriggered.isEmpty());

        // Ctrl+Q is on in every state, so the window closing shows that keys do arrive and that
        // the silence above came from disabled entries.
        QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Q")));
        QVERIFY(!window.isVisible());
    }

    void calculatorOpensWithOrWithoutCampaign()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keySequence(&window, QKeySequence(QStringLiteral("F11")));
        // The launcher keeps the calculator under its identifier. The QPointer turns null if the
        // window is destroyed, so the later checks notice a calculator that went away with a
        // campaign.
        const QPointer<QWidget> calculator = Launcher::of(&window)->keptWindow(QString::fromLatin1(LaunchId::Calculator));
        QVERIFY(calculator);
        QVERIFY(calculator->isVisible());
        QCOMPARE(calculator->windowTitle(), QStringLiteral("Calculator"));
        QVERIFY(calculator->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // The same window comes back, and it outlives the campaigns.
        open(window, Opening::User);
        entry(window, QStringLiteral("C&alculator"))->trigger();
        // Marked unmodified before the campaign is unloaded.
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
        // The launcher must still return the window opened by the first key, not a new one made by
        // the second trigger or after the campaign closed.
        QCOMPARE(Launcher::of(&window)->keptWindow(QString::fromLatin1(LaunchId::Calculator)), calculator.data());
        QVERIFY(calculator->isVisible());
    }

    void translatedShortcutChangesTheKey()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KELVOR_SHORTCUTS_QM)));
        // The shortcuts are translated while the window is being made, so the translator has to be
        // installed before the constructor and can go right after it. Customers then has Ctrl+F12,
        // while Vendors, not translated in that file, keeps F3.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        ScriptedPrompt prompt;
        MainWindow window;
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(entry(window, QStringLiteral("&Customers"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F12")));
        QCOMPARE(entry(window, QStringLiteral("&Vendors"))->shortcut(), QKeySequence(QStringLiteral("F3")));
    }

    void noNumberFormatWarningWhereAmountsReadBack_data()
    {
        // Every one of these writes amounts its own way, and each way reads back.
        QTest::addColumn<QString>("locale");
        QTest::newRow("C: ',' between groups") << "C";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("fr_FR: a narrow no-break space between groups, ',' as decimal point") << "fr_FR";
        QTest::newRow("de_DE: '.' between groups") << "de_DE";
        QTest::newRow("de_CH: an apostrophe between groups") << "de_CH";
    }

    void noNumberFormatWarningWhereAmountsReadBack()
    {
        QFETCH(QString, locale);
        // The default locale is shared by the whole process, so it is remembered here and put back
        // before the comparison, which would leave the function at once if it failed.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        ScriptedPrompt prompt;
        { MainWindow window; }
        QLocale::setDefault(before);
        QCOMPARE(prompt.titles(), QStringList());
    }

    void windowIconOfTheDay_data()
    {
        // The days lie on both sides of each boundary: 10 and 25 December belong to the festive
        // span, 9 and 26 do not. 15 November has a day number inside the span but the wrong month.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("icon");
        QTest::newRow("9 December") << QDate(2024, 12, 9) << "kelvor.png";
        QTest::newRow("10 December") << QDate(2024, 12, 10) << "kelvor_christmas.png";
        QTest::newRow("25 December") << QDate(2024, 12, 25) << "kelvor_christmas.png";
        QTest::newRow("26 December") << QDate(2024, 12, 26) << "kelvor.png";
        QTest::newRow("15 November") << QDate(2024, 11, 15) << "kelvor.png";
    }

    void windowIconOfTheDay()
    {
        QFETCH(QDate, day);
        QFETCH(QString, icon);
        QCOMPARE(MainWindow::windowIconFile(day), icon);
        QVERIFY(QFile::exists(InstallPaths::iconsFolder() + icon));
    }

    void geometry_data()
    {
        QTest::addColumn<QVariant>("pos");
        QTest::addColumn<QVariant>("size");
        QTest::addColumn<QPoint>("expectedPos");
        QTest::addColumn<QSize>("expectedSize");
        // Without a stored place the window opens at 200, 200 and 400 x 400 at least, as large
        // as its size hint asks, moved up where the 768-pixel screen needs it.
        QTest::newRow("nothing stored") << QVariant() << QVariant() << QPoint(200, 200) << QSize(400, 400);
        QTest::newRow("stored") << QVariant(QPoint(30, 40)) << QVariant(QSize(700, 500)) << QPoint(30, 40) << QSize(700, 500);
        // A text and a number convert to no valid place or size, so the window has to behave as if
        // nothing had been stored.
        QTest::newRow("values of another kind") << QVariant(QStringLiteral("abc")) << QVariant(12) << QPoint(200, 200)
                                                << QSize(400, 400);
    }

    void geometry()
    {
        QFETCH(QVariant, pos);
        QFETCH(QVariant, size);
        QFETCH(QPoint, expectedPos);
        QFETCH(QSize, expectedSize);
        // An invalid position means that nothing is written, which leaves the store without the
        // keys as at a first start.
        if (pos.isValid()) {
            QSettings settings;
            settings.setValue(QStringLiteral("Window/pos"), pos);
            settings.setValue(QStringLiteral("Window/size"), size);
        }
        ScriptedPrompt prompt;
        MainWindow window;
        // Settings are read by this call and not merely by making the window, so the values have
        // to be stored before it.
        window.loadSettings();
        // Tells the rows apart by whether the stored size is usable: 700 x 500 is, while an absent
        // value and the number 12 both give an invalid QSize and take the other branch.
        if (size.toSize().isValid()) {
            QCOMPARE(window.pos(), expectedPos);
            QCOMPARE(window.size(), expectedSize);
        } else {
            // The expected 400 x 400 is a lower bound here: with a size hint of, say, 900 x 300
            // the window would be 900 x 400.
            QCOMPARE(window.size(), expectedSize.expandedTo(window.sizeHint()));
            QCOMPARE(window.pos().x(), expectedPos.x());
            // A tall window may be moved up to fit the screen but never down, while its horizontal
            // place stays at 200.
            QVERIFY(window.pos().y() <= expectedPos.y());
            const QRect room = window.screen()->availableGeometry();
            // The window's size alone is not enough; the extra room for the frame must fit into
            // the free screen area too.
            QVERIFY(room.contains(QRect(window.pos(), window.size() + WindowGeometry::FrameRoom)));
        }

        window.resize(640, 480);
        window.move(10, 20);
        window.saveSettings();
        // A fresh QSettings object reads the values back, under the same keys loadSettings() used
        // above.
        QCOMPARE(QSettings().value(QStringLiteral("Window/pos")).toPoint(), QPoint(10, 20));
        QCOMPARE(QSettings().value(QStringLiteral("Window/size")).toSize(), QSize(640, 480));
    }

    void welcomeScreenRunsTheWindowsCommands()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        auto *welcome = qobject_cast<frmWelcome *>(window.centralWidget());
        QVERIFY(welcome);
        auto *openButton = welcome->findChild<QPushButton *>(QStringLiteral("btnOpen"));
        // The button shares the very menu of the File menu's entry, so its actions and their
        // states are the same.
        QCOMPARE(openButton->menu(), entry(window, QStringLiteral("&Open Campaign"))->menu());
        // New Campaign is a command of the program now: the welcome screen offers it.
        QVERIFY(welcome->findChild<QPushButton *>(QStringLiteral("btnNew"))->isEnabled());

        // Registered before the click, since the About dialog opens within it and has to be closed
        // for the click to return.
        prompt.onDialog<frmAbout>([](frmAbout &p_about) { p_about.close(); });
        QTest::mouseClick(welcome->findChild<QPushButton *>(QStringLiteral("btnAbout")), Qt::LeftButton);
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmAbout")});
    }

    void closingACampaign_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("boxes");

        const QStringList question{QStringLiteral("KELVOR++")};
        // Of the four answers Discard alone lets the campaign go. Dismissing the box, an empty
        // QVariant, counts like Cancel, and a save that fails must not lose the campaign either,
        // which adds a second box.
        QTest::newRow("discard closes") << QVariant(int(QMessageBox::Discard)) << false << question;
        QTest::newRow("cancel keeps") << QVariant(int(QMessageBox::Cancel)) << true << question;
        QTest::newRow("closing the box keeps") << QVariant() << true << question;
        // The campaign has no path, so its save fails.
        QTest::newRow("a failed save keeps it") << QVariant(int(QMessageBox::Save)) << true
                                                << QStringList{QStringLiteral("KELVOR++"), QStringLiteral("KELVOR++")};
    }

    void closingACampaign()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, kept);
        QFETCH(QStringList, boxes);
        ScriptedPrompt prompt;
        MainWindow window;
        open(window, Opening::User, QStringLiteral("Spring fair"));
        // The new campaign counts as modified from the start, which is what makes the window ask.
        QVERIFY(window.getCampaign()->isModified());
        // Whatever was asked while the window was set up is dropped, so that constFirst() below is
        // the question about closing.
        prompt.asked.clear();

        prompt.answer(answer);
        // Calls the slot by its name through the meta-object system, so renaming closeCampaign is
        // noticed only when the test runs.
        QMetaObject::invokeMethod(&window, "closeCampaign");

        QCOMPARE(prompt.titles(), boxes);
        const ScriptedPrompt::Asked &question = prompt.asked.constFirst();
        QCOMPARE(question.text, QStringLiteral("The campaign \"Spring fair\" has been modified.\n"
                                               "Do you want to save your changes or discard them?"));
        QCOMPARE(question.message.icon, QMessageBox::Question);
        QCOMPARE(question.message.defaultButton, -1);
        // The toolkit lays standard buttons out in the platform's order.
        QMessageBox::StandardButtons buttons;
        // The buttons are gathered into a set because their order differs between platforms; the
        // count checked afterwards makes sure none appears twice.
        for (const PromptButton &button : question.message.buttons)
            buttons |= button.standard;
        QCOMPARE(question.message.buttons.size(), 3);
        QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);

        QCOMPARE(window.getCampaign() != nullptr, kept);
        QCOMPARE(bool(qobject_cast<frmWelcome *>(window.centralWidget())), !kept);
        // A campaign that stays must remain modified, otherwise the next attempt to close it would
        // drop the changes without a question.
        if (kept)
            QVERIFY(window.getCampaign()->isModified());
        if (boxes.size() == 2) {
            const ScriptedPrompt::Asked &error = prompt.asked.constLast();
            QCOMPARE(error.message.icon, QMessageBox::Critical);
            QVERIFY(error.text.startsWith(QStringLiteral("The campaign \"Spring fair\" could not be saved")));
            // The box ends with the text of the error the campaign itself remembers, so the reason
            // shown and the one stored have to agree.
            QVERIFY(error.text.endsWith(KELVOR::getLiteralFileErrorCode(window.getCampaign()->getLastFileError())));
            QVERIFY(window.getCampaign()->getLastFileError() != KELVOR::FileErrorCode::NoError);
        }
    }

    void savingAtCloseWritesTheFile()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("fair.kvl"));
        // Unlike the campaigns of the other closing tests this one has a path, so answering Save
        // can succeed.
        std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::newCampaign_File(QStringLiteral("Fair"), path));
        // Adds something that can be recognized in the file: the campaign read back must hold one
        // customer category.
        QVERIFY(campaign->addCustomerCat(QStringLiteral("Regulars")));
        QVERIFY(campaign->isModified());
        window.showCampaign(std::move(campaign), std::make_unique<QWidget>());
        prompt.asked.clear();

        prompt.answer(QVariant(int(QMessageBox::Save)));
        QMetaObject::invokeMethod(&window, "closeCampaign");

        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("KELVOR++")});
        QVERIFY(!window.getCampaign());
        // The window's campaign is gone by now, so this object can only know what was written to
        // the file.
        const std::unique_ptr<KELVOR::Campaign> read(KELVOR::Campaign::openCampaign_File(path));
        QCOMPARE(read->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(read->getNumberOfCustomerCats(), 1u);
    }

    void closingWithoutChangesAsksNothing_data()
    {
        QTest::addColumn<KELVOR::StorageFormat>("format");
        QTest::newRow("saved file campaign") << KELVOR::StorageFormat::LocalFile;
        QTest::newRow("database campaign") << KELVOR::StorageFormat::LocalDatabase;
    }

    void closingWithoutChangesAsksNothing()
    {
        QFETCH(KELVOR::StorageFormat, format);
        ScriptedPrompt prompt;
        MainWindow window;
        bool created = false;
        std::unique_ptr<KELVOR::Campaign> campaign(
            format == KELVOR::StorageFormat::LocalFile
                ? KELVOR::Campaign::newCampaign_File(QStringLiteral("Fair"), QString())
                : new KELVOR::Campaign(QStringLiteral("Fair"), QString(), format, nullptr, QString(), &created));
        // Both kinds of campaign are marked unmodified, and closing either one must then go
        // through without a question.
        campaign->resetModifiedState();
        window.showCampaign(std::move(campaign), std::make_unique<QWidget>());
        prompt.asked.clear();

        QMetaObject::invokeMethod(&window, "closeCampaign");
        QVERIFY(prompt.asked.isEmpty());
        QVERIFY(!window.getCampaign());
    }

    void closingTheWindow_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("discard") << QVariant(int(QMessageBox::Discard)) << true;
        QTest::newRow("cancel") << QVariant(int(QMessageBox::Cancel)) << false;
        QTest::newRow("failed save") << QVariant(int(QMessageBox::Save)) << false;
    }

    void closingTheWindow()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, closed);
        // A leftover report file in the temporary folder shows whether closing cleans up. It
        // exists before the window is made, so the rows where the window stays open also show that
        // starting the window does not remove it.
        const QString leftover = KELVOR::TemporaryFolder::path() + QStringLiteral("/report.png");
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ScriptedPrompt prompt;
        MainWindow window;
        window.show();
        open(window, Opening::User);
        prompt.answer(answer);
        // Returns false when the close event is refused: after Cancel, and after Save, which fails
        // because the campaign has no path.
        QCOMPARE(window.close(), closed);

        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(QFile::exists(leftover), !closed);
        // The settings start out empty, so the key can only come from this closing. A refused one
        // stores no geometry, just as it leaves the temporary file in place.
        QCOMPARE(QSettings().contains(QStringLiteral("Window/pos")), closed);
        // Only the contents are cleared; the folder itself is still there afterwards, whether the
        // window closed or not.
        QVERIFY(QDir(KELVOR::TemporaryFolder::path()).exists());
        QFile::remove(leftover);
    }

    void openingFailures_data()
    {
        QTest::addColumn<QString>("path"); // empty: the file is asked for
        QTest::addColumn<QVariantList>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<KELVOR::FileErrorCode>("error");
        QTest::addColumn<QStringList>("recentAfter");

        const QString missing = QStringLiteral("/gone/fair.kvl");
        const QString other = QStringLiteral("/gone/other.kvl");
        const QStringList both{missing, other};
        // Opening a missing file from the recent list brings two boxes: the error, and then the
        // offer to remove the entry. That is why those rows script two answers, the second
        // deciding about recentAfter.
        const QStringList reported{QStringLiteral("Error"), QStringLiteral("Remove Item")};
        const QVariant ok(int(QMessageBox::Ok));
        QTest::newRow("missing file kept in the list")
            << missing << QVariantList{ok, int(QMessageBox::No)} << reported << KELVOR::FileErrorCode::FileNotFound << both;
        QTest::newRow("missing file removed from the list")
            << missing << QVariantList{ok, int(QMessageBox::Yes)} << reported << KELVOR::FileErrorCode::FileNotFound
            << QStringList{other};
        QTest::newRow("a file that is no campaign, not in the list: not offered for removal")
            << InstallPaths::shareFolder() + QStringLiteral("gpl.txt") << QVariantList{ok} << QStringList{"Error"}
            << KELVOR::FileErrorCode::BadFileFormat << both;
        QTest::newRow("file asked for, none chosen")
            << QString() << QVariantList{QString()} << QStringList{QStringLiteral("Open Existing Campaign")}
            << KELVOR::FileErrorCode::NoError << both;
        // A file chosen in the dialog is not offered for removal from the list.
        QTest::newRow("file asked for, missing")
            << QString() << QVariantList{missing, ok}
            << QStringList{QStringLiteral("Open Existing Campaign"), QStringLiteral("Error")}
            << KELVOR::FileErrorCode::FileNotFound << both;
    }

    void openingFailures()
    {
        QFETCH(QString, path);
        QFETCH(QVariantList, answers);
        QFETCH(QStringList, titles);
        QFETCH(KELVOR::FileErrorCode, error);
        QFETCH(QStringList, recentAfter);
        QSettings().setValue(QStringLiteral("RecentCampaigns/MaxCount"), 5);
        // Stored before the window is made, since its welcome screen fills the list while it is
        // built.
        QSettings().setValue(QStringLiteral("RecentCampaigns/List"),
                             QStringList{QStringLiteral("/gone/fair.kvl"), QStringLiteral("/gone/other.kvl")});
        ScriptedPrompt prompt;
        MainWindow window;
        auto *welcome = qobject_cast<frmWelcome *>(window.centralWidget());
        auto *list = welcome->findChild<QListWidget *>(QStringLiteral("lstRecent"));
        prompt.asked.clear();
        // Answers are scripted in the order of the questions: {missing, ok} answers the file
        // dialog with a path and then the error box with Ok.
        for (const QVariant &answer : answers)
            prompt.answer(answer);

        if (path.isEmpty()) {
            // An empty path makes the window ask for the file; the rows with a path go through the
            // welcome screen instead.
            QMetaObject::invokeMethod(&window, "openCampaign", Q_ARG(QString, QString()));
        } else {
            // Activating an entry of the welcome screen's list opens exactly its path.
            auto *item = new QListWidgetItem(frmWelcome::recentEntryText(path), list);
            // The path is kept as the item's data, apart from the text shown, so opening does not
            // depend on how an entry is worded. Constructing the item with the list as parent has
            // already inserted it.
            item->setData(Qt::UserRole, path);
            list->setCurrentItem(item);
            QTest::keyClick(list, Qt::Key_Return);
        }

        QCOMPARE(prompt.titles(), titles);
        if (error != KELVOR::FileErrorCode::NoError) {
            // The titles were found equal just above, so a position in the expected list is also
            // the position of the box among those asked.
            const ScriptedPrompt::Asked &box = prompt.asked.at(titles.indexOf(QStringLiteral("Error")));
            QCOMPARE(box.message.icon, QMessageBox::Warning);
            QCOMPARE(box.text, KELVOR::getLiteralFileErrorCode(error));
        }
        if (titles.contains(QStringLiteral("Remove Item")))
            QCOMPARE(prompt.asked.constLast().text,
                     QStringLiteral("Do you want to remove this file from the Recent Campaigns list ?"));
        QVERIFY(!window.getCampaign());
        // A failed opening leaves the same welcome screen in place, not a new one.
        QCOMPARE(window.centralWidget(), welcome);
        QCOMPARE(recentCampaigns(), recentAfter);
        QStringList listed;
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->data(Qt::UserRole).toString();
        // The list is filled again after a removal; before, it holds the entry added above.
        if (path.isEmpty() || answers.contains(QVariant(int(QMessageBox::Yes))))
            QCOMPARE(listed, recentAfter);
    }

    void openingWithAModifiedCampaignOpen_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("cancel withdraws") << QVariant(int(QMessageBox::Cancel)) << QStringList{QStringLiteral("KELVOR++")};
        // Agreeing to discard does not yet close anything: the new campaign is opened first, and
        // as that fails the old one must remain.
        QTest::newRow("discard, and the open fails")
            << QVariant(int(QMessageBox::Discard)) << QStringList{QStringLiteral("KELVOR++"), QStringLiteral("Error")};
    }

    void openingWithAModifiedCampaignOpen()
    {
        QFETCH(QVariant, answer);
        QFETCH(QStringList, titles);
        ScriptedPrompt prompt;
        MainWindow window;
        open(window, Opening::User, QStringLiteral("Spring fair"));
        // Compared after the attempt; if the campaign had been destroyed, the QPointer would have
        // become null and the check would fail.
        QPointer<KELVOR::Campaign> campaign = window.getCampaign();
        QWidget *page = window.centralWidget();
        prompt.asked.clear();
        prompt.answer(answer);

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, QStringLiteral("/gone/fair.kvl"));

        QCOMPARE(prompt.titles(), titles);
        QCOMPARE(window.getCampaign(), campaign.data());
        QCOMPARE(window.centralWidget(), page);
        // Holds for both rows: after a discard followed by a failed opening the changes are still
        // there and still count as unsaved.
        QVERIFY(campaign->isModified());
        QCOMPARE(window.windowTitle(), QStringLiteral("Spring fair - KELVOR++"));
    }

    void commandLineCampaignIsOpenedFirst()
    {
        ScriptedPrompt prompt;
        // The second argument is the campaign's path, after the program's name. The constructor
        // itself tries to open it, so the prompt must already exist to receive the error box.
        MainWindow window(nullptr, {QStringLiteral("kelvorvaq"), QStringLiteral("/gone/fair.kvl")});
        // A path that is not in the recent list is not offered for removal from it.
        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("Error")});
        QVERIFY(!window.getCampaign());
        QVERIFY(qobject_cast<frmWelcome *>(window.centralWidget()));
        QCOMPARE(window.windowTitle(), QStringLiteral("KELVOR++"));
    }

    void developersTreeOfCustomerCategories()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The tree is a window of its own, so it is looked for among the visible top-level widgets
        // and not among the main window's children.
        const auto trees = [] {
            QList<QTreeWidget *> found;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *tree = qobject_cast<QTreeWidget *>(widget); tree && tree->isVisible())
                    found << tree;
            }
            return found;
        };
        const QKeySequence key(QStringLiteral("Ctrl+Shift+2"));
        // Without a campaign there are no categories to show, and the key must open nothing.
        QTest::keySequence(&window, key);
        QVERIFY(trees().isEmpty());

        auto campaign = campaignFor(Opening::User);
        using KELVOR::ObjectType;
        auto *schools = static_cast<KELVOR::CustomerCat *>(
            KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 1, QStringLiteral("Schools")));
        KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 2, QStringLiteral("Clubs"));
        auto *primary = static_cast<KELVOR::CustomerCat *>(
            KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 3, QStringLiteral("Primary")));
        auto *yearOne = static_cast<KELVOR::CustomerCat *>(
            KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 4, QStringLiteral("Year one")));
        // Sets up Schools > Primary > Year one, with Clubs beside Schools. The three levels show
        // that the tree follows the nesting beyond the first step.
        QVERIFY(primary->setParentCat(schools) && yearOne->setParentCat(primary));
        window.showCampaign(std::move(campaign), std::make_unique<QWidget>());
        QVERIFY(window.isActiveWindow() || QTest::qWaitForWindowActive(&window));

        QTest::keySequence(&window, key);
        QCOMPARE(trees().size(), 1);
        // The tree has no parent that would delete it, so the test takes ownership.
        std::unique_ptr<QTreeWidget> tree(trees().constFirst());
        QCOMPARE(tree->parent(), nullptr);
        QCOMPARE(tree->topLevelItemCount(), 1);
        const QTreeWidgetItem *root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("All Customers"));
        QVERIFY(!root->icon(0).isNull());
        QCOMPARE(root->childCount(), 2);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("Schools"));
        QCOMPARE(root->child(1)->text(0), QStringLiteral("Clubs"));
        QCOMPARE(root->child(1)->childCount(), 0);
        // Primary must appear under Schools alone. The root has two children although there are
        // four categories, since nested ones are not listed again at the top.
        const QTreeWidgetItem *primaryItem = root->child(0)->child(0);
        QCOMPARE(root->child(0)->childCount(), 1);
        QCOMPARE(primaryItem->text(0), QStringLiteral("Primary"));
        QCOMPARE(primaryItem->childCount(), 1);
        QCOMPARE(primaryItem->child(0)->text(0), QStringLiteral("Year one"));
        QVERIFY(!primaryItem->child(0)->icon(0).isNull());
    }

    void pageGoesBeforeItsCampaign()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        auto page = std::make_unique<QWidget>();
        bool campaignAliveWhenPageWent = false;
        window.showCampaign(campaignFor(Opening::User), std::move(page));
        QPointer<KELVOR::Campaign> campaign = window.getCampaign();
        // The unique_ptr is empty after the move, so the page is reached through the window. Its
        // destroyed signal fires while the page goes, and at that moment the QPointer tells
        // whether the campaign still exists; a page may refer to its campaign until then.
        connect(window.centralWidget(), &QObject::destroyed, this, [&] { campaignAliveWhenPageWent = !campaign.isNull(); });

        // Replacing the campaign has to delete the old page first and the old campaign after it,
        // which the two checks below confirm together.
        window.showCampaign(campaignFor(Opening::User, QStringLiteral("Other")), std::make_unique<QWidget>());
        QVERIFY(campaignAliveWhenPageWent);
        QVERIFY(campaign.isNull());
        QCOMPARE(window.windowTitle(), QStringLiteral("Other - KELVOR++"));
    }

    void screenshot_data()
    {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<QString>("name");
        QTest::newRow("no campaign") << Opening::None << "mainwindow-nocampaign";
        QTest::newRow("user") << Opening::User << "mainwindow-user";
        QTest::newRow("vendor") << Opening::Vendor << "mainwindow-vendor";
    }
    void screenshot()
    {
        QFETCH(Opening, opening);
        QFETCH(QString, name);
        // As the program shows it: with the settings it writes at its first start.
        KelvorTest::GuiFixture firstStart;
        MainWindow window;
        if (opening != Opening::None) {
            auto campaign = campaignFor(opening);
            KELVOR::Organization organization;
            organization.setName(QStringLiteral("Hill School"));
            // Set before the campaign is shown, so that the window's own page is built from a
            // campaign that has its organization.
            campaign->setOrganization(&organization);
            // The window's own page: the central view, or the vendor's orders.
            window.showCampaign(std::move(campaign));
        }
        // A fixed size keeps the pictures of the three states comparable with one another.
        window.resize(900, 620);
        QVERIFY(KelvorTest::shoot(window, QStringLiteral("shell/") + name));
    }
};

KELVOR_TEST(TestMainWindow)

} // namespace MainWindowTests
#include "tst_mainwindow.moc"
