/*
 * Drives the commands of a logged-in main window and checks the user menu and campaign label in
 * its status bar, switching users, locking the screen and changing the password. Several tests
 * share one path: showLoggedIn hands a campaign to the window, a helper finds an action by its
 * text, and the test triggers it and compares the window, the campaign and the stored login.
 * Dialog handlers and answers are given to the ScriptedPrompt before the trigger, because the
 * dialogs run while the trigger is still on the stack. The people object stays alive through each
 * test, since its users are compared with the campaign's current user afterwards.
 */
#include "support/campaigntestaccess.h"
#include "support/gui/logindriver.h"
#include "support/loginpeople.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/organization.h"
#include "campaign/utilities.h"
#include "foundation/elidedlabel.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>

namespace UserCommandsTests {

using KelvorTest::LoginPeople;
using KelvorTest::LoginDriver;
using KelvorTest::ScriptedPrompt;

namespace {

/** The people's campaign "Fair", logged into by the login given (a vendor when it is one)
 *  and shown in the window without changes. The window owns the campaign now. */
std::unique_ptr<LoginPeople> showLoggedIn(MainWindow &p_window, const QString &p_login)
{
    // Returned for its users and passwords alone: the campaign is moved into the window below, so
    // callers reach it through window.getCampaign().
    auto people = std::make_unique<LoginPeople>();
    KELVOR::Organization organization;
    organization.setName(QStringLiteral("Hill School"));
    people->campaign->setOrganization(&organization);
    // A login without a user, such as "sam", takes the else branch, which logs in the vendor sam
    // whatever the name given.
    if (KELVOR::User *user = people->user(p_login))
        people->campaign->loginUser(user, LoginPeople::password(p_login));
    else
        people->campaign->loginVendor(people->sam, LoginPeople::password(p_login));
    // Clears the modified state after the setup, so that isModified() in changeMyPassword tells of
    // the password change alone.
    people->campaign->resetModifiedState();
    // A bare widget goes along with the campaign; these tests look at the menus and the status
    // bar, not at the window's middle.
    p_window.showCampaign(std::move(people->campaign), std::make_unique<QWidget>());
    return people;
}

// Searches below the status bar only, which keeps the window's main menu bar out. The user menu is
// the menu of the bar's first action, so the bar must hold at least one; without a bar the result
// is null.
QMenu *userMenu(const MainWindow &p_window)
{
    auto *bar = p_window.statusBar()->findChild<QMenuBar *>();
    return bar ? bar->actions().constFirst()->menu() : nullptr;
}

// Finds an entry of the user menu by its exact text, mnemonic sign included: "&Lock Screen"
// matches, "Lock Screen" gives null. The window must already have its user menu, as the result of
// userMenu is used unchecked.
QAction *userCommand(const MainWindow &p_window, const QString &p_text)
{
    for (QAction *action : userMenu(p_window)->actions()) {
        if (action->text() == p_text)
            return action;
    }
    return nullptr;
}

// Looks through all actions below the window, because this command is not an entry of the user
// menu. The mnemonic sits inside the word, "M&y", and is part of the comparison.
QAction *changePassword(const MainWindow &p_window)
{
    for (QAction *action : p_window.findChildren<QAction *>()) {
        if (action->text() == QLatin1String("Change M&y Password"))
            return action;
    }
    return nullptr;
}

} // namespace

// Each test starts from an empty settings store, as tests of what a missing key does need.
class TestUserCommands : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestUserCommands() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private Q_SLOTS:
    void labelAndMenu_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a user") << "uma" << true;
        QTest::newRow("a vendor: shown, disabled") << "sam" << false;
    }

    void labelAndMenu()
    {
        QFETCH(QString, login);
        QFETCH(bool, enabled);
        // Declared before the window and so destroyed after it: the prompt is in place for the
        // window's whole life.
        ScriptedPrompt prompt;
        MainWindow window;
        auto people = showLoggedIn(window, login);

        QVERIFY(!window.statusBar()->isHidden());
        auto *bar = window.statusBar()->findChild<QMenuBar *>();
        QVERIFY(bar);
        // The bar stands at the bottom of the window, so its menu has to open upwards. The
        // right-to-left direction puts the title at the right-hand end.
        QVERIFY(bar->isDefaultUp());
        QCOMPARE(bar->layoutDirection(), Qt::RightToLeft);
        QMenu *menu = userMenu(window);
        QCOMPARE(menu->title(), login);
        QCOMPARE(menu->isEnabled(), enabled);
        const QList<QAction *> entries = menu->actions();
        // The separator counts as an entry, hence four for three commands; the commands stand at
        // 0, 2 and 3.
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.at(0)->text(), QStringLiteral("&Lock Screen"));
        QVERIFY(entries.at(1)->isSeparator());
        QCOMPARE(entries.at(2)->text(), QStringLiteral("&Administrator Login"));
        QCOMPARE(entries.at(3)->text(), QStringLiteral("&Switch User"));
        // Parallel to entries: index 1 is the separator and has no icon, so the loop below leaves
        // it out.
        const char *icons[] = {"lock-screen.png", nullptr, "admin.png", "switch-user.png"};
        // QIcon has no comparison of its own, so both icons are rendered at 16 pixels and compared
        // as images.
        for (int i : {0, 2, 3})
            QCOMPARE(entries.at(i)->icon().pixmap(16).toImage(),
                     InstallPaths::icon(QString::fromLatin1(icons[i])).pixmap(16).toImage());
        auto *label = window.statusBar()->findChild<QLabel *>();
        QCOMPARE(label->text(), QStringLiteral("<strong>Fair</strong> by Hill School"));
        // With the format fixed, the label does not have to guess from its text whether it holds
        // markup.
        QCOMPARE(label->textFormat(), Qt::RichText);
        QVERIFY(changePassword(window)->isEnabled());

        // Closed: the status bar goes with the campaign.
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
        QVERIFY(window.statusBar()->isHidden());
        QVERIFY(!changePassword(window)->isEnabled());
    }

    void campaignLabelShowsTheNamesAsTyped()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        auto campaign = KelvorTest::fileCampaign(QStringLiteral("Spring <Fair> & Co"));
        KELVOR::Organization organization;
        organization.setName(QStringLiteral("Hill & <Sons>"));
        campaign->setOrganization(&organization);
        window.showCampaign(std::move(campaign), std::make_unique<QWidget>());

        auto *label = window.statusBar()->findChild<QLabel *>(QStringLiteral("campaignLabel"));
        QVERIFY(label);
        // Renders the label's markup back to plain text. A name inserted without escaping would
        // lose "<Fair>" here, because it would be read as an unknown tag.
        QTextDocument shown;
        shown.setHtml(label->text());
        QCOMPARE(shown.toPlainText(), QStringLiteral("Spring <Fair> & Co by Hill & <Sons>"));
    }

    void campaignLabelTakesTheRoomTheUserMenuLeaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        const QString longName = QStringLiteral("Maple Grove Elementary School Parent-Teacher Association Spring Bake Sale 2026");
        // Each width is tried with both names, giving six rows, so that the label is tested with
        // ample and with scarce room.
        for (const int width : {640, 1024, 1366}) {
            QTest::addRow("a short name, %d pixels wide", width) << QStringLiteral("Fair") << width;
            QTest::addRow("a long name, %d pixels wide", width) << longName << width;
        }
    }

    /** The campaign's name in the status bar is shortened only for want of room: the user's
     *  menu beside it takes the width of its title, not what the bar has left. */
    void campaignLabelTakesTheRoomTheUserMenuLeaves()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        ScriptedPrompt prompt;
        MainWindow window;
        auto people = std::make_unique<LoginPeople>();
        KELVOR::CampaignTestAccess::container(*people->campaign)->setCampaignName(name);
        people->campaign->loginUser(people->user(QStringLiteral("ada")), LoginPeople::password(QStringLiteral("ada")));
        people->campaign->resetModifiedState();
        window.showCampaign(std::move(people->campaign), std::make_unique<QWidget>());
        window.resize(width, 500);
        // Sizes are final only once the window is exposed and pending layout events are handled,
        // so everything measured below waits for both.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KelvorTest::settle();
        auto *label = window.statusBar()->findChild<ElidedLabel *>(QStringLiteral("campaignLabel"));
        auto *bar = window.statusBar()->findChild<QMenuBar *>();
        QVERIFY(label && bar);
        // A menu wider than its size hint is accepted only while the name is shown whole. With a
        // hint of 60, a bar of 300 pixels beside a shortened name fails; beside a whole name it
        // passes.
        QVERIFY2(bar->width() <= bar->sizeHint().width() || !label->isElided(),
                 qPrintable(QStringLiteral("the menu takes %1 pixels for a title of %2 while the name is shortened")
                                .arg(bar->width()).arg(bar->sizeHint().width())));
        // The user's name whole, not behind the bar's button for items that lack room.
        const QRect title = bar->actionGeometry(userMenu(window)->menuAction());
        QVERIFY2(!title.isEmpty() && bar->rect().contains(title), qPrintable(QStringLiteral("the title stands at %1,%2 %3 x %4 in a bar %5 wide")
                                                                             .arg(title.x()).arg(title.y()).arg(title.width()).arg(title.height()).arg(bar->width())));
        // Qt gives this name to the button that holds the titles a menu bar cannot fit. It may
        // exist hidden, so its visibility is what counts.
        for (const QWidget *more : bar->findChildren<QWidget *>(QStringLiteral("qt_menubar_ext_button")))
            QVERIFY(!more->isVisible());
        // The qualified call asks QLabel itself and passes by any override in ElidedLabel, which
        // gives the width of the unshortened text.
        const int whole = label->QLabel::minimumSizeHint().width();
        // Tests both directions: a name that needs 700 pixels beside a menu of 60 must be
        // shortened in a bar of 640 and must be whole in one of 1024. An exact fit is not
        // shortened.
        QCOMPARE(label->isElided(), whole + bar->sizeHint().width() > window.statusBar()->width());
    }

    void switchingUsers_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("login"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("title");
        // The title column is also the login of the user expected afterwards; in the cancelled
        // rows that is still "uma", who was logged in at the start.
        QTest::newRow("switch to another user") << "&Switch User" << "una" << "una";
        QTest::newRow("switch cancelled") << "&Switch User" << "" << "uma";
        QTest::newRow("administrator login") << "&Administrator Login" << "ada" << "ada";
        QTest::newRow("administrator login cancelled") << "&Administrator Login" << "" << "uma";
    }

    void switchingUsers()
    {
        QFETCH(QString, command);
        QFETCH(QString, login);
        QFETCH(QString, title);
        ScriptedPrompt prompt;
        MainWindow window;
        auto people = showLoggedIn(window, QStringLiteral("uma"));
        QStringList offered;
        // Starts as true so that the check below fails if the handler never ran.
        bool vendorsOffered = true;
        // The handler runs inside the trigger below, while the dialog is open. A failed QVERIFY in
        // it leaves only the lambda; the test goes on to the checks after the trigger.
        prompt.onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
            LoginDriver driver(p_dialog);
            // No vendor is offered, and administrators only in administrator mode.
            offered = driver.offered();
            vendorsOffered = driver.typeChooser()->isVisible();
            if (!login.isEmpty())
                QVERIFY(driver.logIn(login, LoginPeople::password(login)));
            else
                p_dialog.close();
        });
        userCommand(window, command)->trigger();
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        QVERIFY(!vendorsOffered);
        QVERIFY(!offered.contains(QStringLiteral("sam")));
        // The user uma must be in the list for "&Switch User" and absent for "&Administrator
        // Login"; the comparison fails on either mistake.
        QCOMPARE(offered.contains(QStringLiteral("uma")), command == QLatin1String("&Switch User"));
        QCOMPARE(userMenu(window)->title(), title);
        // Compares pointers: the campaign must hold the very user that people knows by this login,
        // not just one of the same name.
        QCOMPARE(window.getCampaign()->getCurrentUser(), people->user(title));
        QCOMPARE(window.windowTitle(), QStringLiteral("Fair - KELVOR++"));
    }

    void lockScreenWantsTheUsersPassword()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        auto people = showLoggedIn(window, QStringLiteral("una"));
        // The handler has to log in after its attempt to close, since the dialog stays open until
        // the right password is given.
        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) {
            // Closing does not unlock the screen.
            p_dialog.close();
            QVERIFY(p_dialog.isVisible());
            QVERIFY(LoginDriver(p_dialog).logIn(QStringLiteral("una"), LoginPeople::password("una")));
            QVERIFY(!p_dialog.isVisible());
        });
        userCommand(window, QStringLiteral("&Lock Screen"))->trigger();
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        // Unlocking leaves the same user logged in.
        QCOMPARE(window.getCampaign()->getCurrentUser(), people->una);
    }

    void changeMyPassword_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QVariantList>("answers"); // an invalid QVariant cancels
        QTest::addColumn<QStringList>("boxes");     // what was asked, by label or text
        QTest::addColumn<bool>("changed");

        const QString current = QStringLiteral("Enter your current password :");
        const QString newOne = QStringLiteral("Enter the new password :");
        const QString repeat = QStringLiteral("Repeat the new password :");
        const QString done = QStringLiteral("The password has been succesfully changed.");
        for (const char *login : {"uma", "sam"}) {
            const QString who = QString::fromLatin1(login);
            const QString password = LoginPeople::password(who);
            // The name lives until the row is made.
            const auto row = [&](const char *p_case) { return (who + QStringLiteral(": ") + QLatin1String(p_case)).toUtf8(); };
            // Answers and boxes pair up one to one: three passwords answer the three questions,
            // and Ok answers the closing message.
            QTest::newRow(row("changed").constData()) << who << QVariantList{password, "new secret", "new secret", int(QMessageBox::Ok)}
                                          << QStringList{current, newOne, repeat, done} << true;
            // A wrong current password ends the dialogue at once: the error follows the first
            // question and no new password is asked for.
            QTest::newRow(row("wrong current password").constData())
                << who << QVariantList{"guess", int(QMessageBox::Ok)}
                << QStringList{current, QStringLiteral("Error : Wrong password.")} << false;
            QTest::newRow(row("new passwords differ").constData())
                << who << QVariantList{password, "one", "two", int(QMessageBox::Ok)}
                << QStringList{current, newOne, repeat, QStringLiteral("Error : Passwords do not match.")} << false;
            // An empty new password is refused before the repeat is asked, so "repeat" is missing
            // from the boxes.
            QTest::newRow(row("empty new password").constData())
                << who << QVariantList{password, "", int(QMessageBox::Ok)}
                << QStringList{current, newOne, QStringLiteral("Please enter a password.")} << false;
            QTest::newRow(row("cancelled at the first question").constData()) << who << QVariantList{QVariant()} << QStringList{current}
                                                                  << false;
            // Cancelling brings no message, so the last box is the question that was cancelled.
            QTest::newRow(row("cancelled at the repeat").constData())
                << who << QVariantList{password, "new secret", QVariant()} << QStringList{current, newOne, repeat} << false;
        }
    }

    void changeMyPassword()
    {
        QFETCH(QString, login);
        QFETCH(QVariantList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(bool, changed);
        ScriptedPrompt prompt;
        MainWindow window;
        auto people = showLoggedIn(window, login);
        // Null for the vendor "sam"; the checks below then read the login of people->sam instead.
        KELVOR::User *user = people->user(login);
        // A lambda, so that the password is read afresh after the command and not remembered from
        // before it.
        const auto stored = [&] {
            return user ? user->getLoginInfos()->getPassword() : people->sam->getLoginInfos()->getPassword();
        };
        const QString before = stored();
        // Drops what was asked while the window was set up, leaving only the boxes of this command
        // to compare.
        prompt.asked.clear();
        for (const QVariant &answer : answers)
            prompt.answer(answer);

        changePassword(window)->trigger();

        QStringList asked;
        for (const ScriptedPrompt::Asked &box : std::as_const(prompt.asked)) {
            QCOMPARE(box.title, QStringLiteral("Change My Password"));
            // Questions must hide what is typed. Every other box is a message, and the errors too
            // carry the information icon.
            if (box.kind == QLatin1String("text"))
                QCOMPARE(box.echo, QLineEdit::Password);
            else
                QCOMPARE(box.message.icon, QMessageBox::Information);
            asked << box.text;
        }
        // Comparing the whole list finds a box too many as well as one missing or out of order.
        QCOMPARE(asked, boxes);
        // Stored as the digest, for users and vendors alike; the login name stays.
        QCOMPARE(stored(), changed ? KELVOR::hashMD5(QStringLiteral("new secret")) : before);
        QCOMPARE(user ? user->getLoginInfos()->getLogin() : people->sam->getLoginInfos()->getLogin(), login);
        QCOMPARE(window.getCampaign()->isModified(), changed);
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included after
// it, as the last line does.
KELVOR_TEST(TestUserCommands)

} // namespace UserCommandsTests
#include "tst_usercommands.moc"
