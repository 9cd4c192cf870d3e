/*
 * Drives the login dialog frmIdentification, on its own and through askUserLogin and askFtpLogin,
 * and checks who gets in, which messages appear and when the dialog closes. LoginWindow shows the
 * dialog and holds its fields; a test picks or types a name, submits a password through
 * LoginDriver, and compares the dialog's result with the campaign's current user or vendor.
 * ScriptedPrompt records the messages in order and runs a prepared handler on a dialog that would
 * otherwise wait for a person. Handlers and the list-or-typed setting must therefore be in place
 * before the dialog opens.
 */
#include "support/gui/dialogdriver.h"
#include "support/gui/guifixture.h"
#include "support/gui/logindriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include "foundation/frmidentification.h"
#include "shell/startup.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace LoginTests {

using KelvorTest::DialogDriver;
using KelvorTest::LoginDriver;
using KelvorTest::LoginPeople;
using KelvorTest::ScriptedPrompt;

namespace {

// These three texts are compared letter for letter with what the prompt recorded.
const QString invalidName = QStringLiteral("Invalid username.");
const QString incorrect = QStringLiteral("Incorrect password. Please try again.");
const QString limit =
    QStringLiteral("You've reached the maximum number of attempts for authentification. Login cancelled.");

/** The login dialog on screen, driven through its named widgets. */
struct LoginWindow
{
    // QVERIFY returns from the constructor when it fails. The field pointers then stay null, which
    // is why they have initial values.
    LoginWindow(KELVOR::Campaign *p_campaign, bool p_admin = false, bool p_noVendor = false,
                KELVOR::User *p_locked = nullptr)
        : dialog(p_campaign, nullptr, p_admin, p_noVendor, p_locked), login(dialog)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        type = login.typeChooser();
        list = login.userList();
        name = login.nameField();
        password = login.passwordField();
    }

    // Declared before the driver, because members are built in this order and the driver is
    // constructed from the dialog. Destruction runs the other way round.
    frmIdentification dialog;
    LoginDriver login;
    QComboBox *type = nullptr;
    QComboBox *list = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *password = nullptr;
};

// Keeps the order in which the messages came, so one comparison checks wording, number and
// sequence.
QStringList texts(const ScriptedPrompt &p_prompt)
{
    QStringList list;
    for (const ScriptedPrompt::Asked &asked : p_prompt.asked)
        list << asked.text;
    return list;
}

} // namespace

// Each test starts from an empty settings store, as tests of what a missing key does need.
class TestLogin : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestLogin() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private:
    // Stores 1 for a typed name and 0 for the list. Call it before building the dialog whose name
    // field it should govern.
    static void typeNames(bool p_typed)
    {
        QSettings().setValue(QStringLiteral("General/Username/InputType"), p_typed ? 1 : 0);
    }

private Q_SLOTS:
    // Opens dialogs in user, administrator and no-vendor mode side by side and compares the names
    // they offer.
    void theListOffersWhoMayLogIn()
    {
        LoginPeople people;
        LoginWindow window(people.campaign.get());
        QCOMPARE(window.dialog.windowTitle(), QStringLiteral("User Authentification"));
        QCOMPARE(window.login.heading(), QStringLiteral("Please enter your username and password to continue."));
        QCOMPARE(window.dialog.font().pointSize(), 10);
        QVERIFY(window.type->isVisible());
        QVERIFY(window.list->isVisible());
        // With no input type stored, the dialog falls back to the list.
        QVERIFY(!window.name->isVisible());
        QCOMPARE(window.type->itemText(0), QStringLiteral("User Login"));
        QCOMPARE(window.type->itemText(1), QStringLiteral("Vendor Login"));
        QCOMPARE(window.login.offered(), (QStringList{"ada", "uma", "una", "vic"}));
        QVERIFY(!window.list->itemIcon(0).isNull());
        // The list already has a name chosen, so the password is what remains to be entered. With
        // typed names the focus starts in the name field instead.
        QCOMPARE(QApplication::focusWidget(), window.password);

        // Vendors: only the active ones with a login name, in campaign order.
        window.type->setCurrentIndex(1);
        QCOMPARE(window.login.offered(), QStringList{"sam"});

        // The arguments after the campaign are administrator mode and no vendors: only ada remains
        // of the four users, and the type chooser is hidden.
        LoginWindow admins(people.campaign.get(), true, true);
        QCOMPARE(admins.login.offered(), QStringList{"ada"});
        QVERIFY(!admins.type->isVisible());
        QVERIFY(admins.login.heading().startsWith(QStringLiteral("<strong>Administrator Login</strong><br><br>")));

        // Without vendor login the type row is not there and the type stays "User Login".
        people.campaign->setAllowVendorLogin(false);
        LoginWindow noVendors(people.campaign.get());
        QVERIFY(!noVendors.type->isVisible());
        QCOMPARE(noVendors.login.offered(), (QStringList{"ada", "uma", "una", "vic"}));
        auto *form = noVendors.dialog.findChild<QFormLayout *>();
        // A form layout counts hidden rows too, so 2 shows that the type row is absent and not
        // merely invisible.
        QCOMPARE(form->rowCount(), 2);
    }

    void aListedUserLogsIn()
    {
        LoginPeople people;
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get());
        // The count is taken beforehand, so the test does not depend on how many lines the
        // campaign's log already has.
        const qsizetype logged = people.campaign->getLoginLogs().size();
        // Entry 1 of ada, uma, una, vic is uma.
        window.list->setCurrentIndex(1);
        QVERIFY(window.login.tryPassword(LoginPeople::password("uma")));
        QCOMPARE(window.dialog.result(), int(QDialog::Accepted));
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(people.campaign->getCurrentUser(), people.uma);
        const QStringList logs = people.campaign->getLoginLogs();
        QCOMPARE(logs.size(), logged + 1);
        QVERIFY(logs.last().startsWith(QStringLiteral("User uma has logged in the campaign on ")));
        QVERIFY(!logs.last().contains(QStringLiteral("pw-")));

        LoginWindow vendor(people.campaign.get());
        vendor.type->setCurrentIndex(1);
        QVERIFY(vendor.login.tryPassword(LoginPeople::password("sam")));
        QCOMPARE(vendor.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(people.campaign->getCurrentVendor(), people.sam);
        // The vendor's login replaces uma's: a campaign has a current user or a current vendor
        // here, and the id of the other is -1.
        QCOMPARE(people.campaign->getCurrentUserId(), -1);
    }

    // The typed text is also used to derive the password, so a refused row is refused for its
    // name, before any wrong password could matter.
    void typedNames_data()
    {
        QTest::addColumn<bool>("vendors");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("a user") << false << false << "uma" << true;
        QTest::newRow("a visitor") << false << false << "vic" << true;
        QTest::newRow("names are case-sensitive") << false << false << "UMA" << false;
        // The leading space counts as part of the name, so " uma" is a different name from "uma".
        QTest::newRow("no trimming") << false << false << " uma" << false;
        QTest::newRow("unknown name") << false << false << "bob" << false;
        QTest::newRow("empty name") << false << false << "" << false;
        // sam can log in as a vendor, as a later row shows, but the name is looked up only among
        // the chosen type.
        QTest::newRow("a vendor name among users") << false << false << "sam" << false;
        QTest::newRow("administrator mode: an administrator") << false << true << "ada" << true;
        QTest::newRow("administrator mode: a user") << false << true << "uma" << false;
        QTest::newRow("administrator mode: a visitor") << false << true << "vic" << false;
        QTest::newRow("an active vendor") << true << false << "sam" << true;
        QTest::newRow("an inactive vendor") << true << false << "ina" << false;
        QTest::newRow("empty name among vendors") << true << false << "" << false;
    }
    // Types the row's name, submits the password, and checks either a silent login or a single
    // refusal that leaves the dialog open.
    void typedNames()
    {
        QFETCH(bool, vendors);
        QFETCH(bool, admin);
        QFETCH(QString, typed);
        QFETCH(bool, loggedIn);
        typeNames(true);
        LoginPeople people;
        ScriptedPrompt prompt;
        // Administrator mode never offers vendors; vendor rows run without it.
        LoginWindow window(people.campaign.get(), admin, false);
        QVERIFY(window.name->isVisible());
        QVERIFY(!window.list->isVisible());
        QCOMPARE(QApplication::focusWidget(), window.name);
        window.type->setCurrentIndex(vendors ? 1 : 0);
        QTest::keyClicks(window.name, typed);
        // This must hold for refused rows too, so it says only that the try was made. Whether it
        // let anyone in is read from the dialog's result.
        QVERIFY(window.login.tryPassword(LoginPeople::password(typed)));
        QCOMPARE(window.dialog.result() == QDialog::Accepted, loggedIn);
        if (loggedIn) {
            QVERIFY(prompt.asked.isEmpty());
            // A row can log in a user or a vendor, so one of the two ids must be set.
            QVERIFY(people.campaign->getCurrentUserId() != -1 || people.campaign->getCurrentVendorId() != -1);
            // Everything below applies to refused names only.
            return;
        }
        QCOMPARE(texts(prompt), QStringList{invalidName});
        QCOMPARE(prompt.asked.first().title, QStringLiteral("User Authentification"));
        QVERIFY(window.dialog.isVisible());
        QCOMPARE(people.campaign->getCurrentUserId(), -1);
        QCOMPARE(people.campaign->getCurrentVendorId(), -1);
        // After an unknown name the focus goes back to the name, while after a wrong password it
        // goes to the password field.
        QCOMPARE(QApplication::focusWidget(), window.name);
    }

    // Gives una an empty login name with the matching password and submits an empty name field.
    // The refusal shows that an empty name is never matched, even where a user has one.
    void aUserWithoutLoginNameIsUnknown()
    {
        typeNames(true);
        LoginPeople people;
        people.una->setLoginInfos(QString(), LoginPeople::password(QString()), KELVOR::MD5Hashed::NotHashed);
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get());
        QVERIFY(window.login.tryPassword(LoginPeople::password(QString())));
        QCOMPARE(texts(prompt), QStringList{invalidName});
        QCOMPARE(people.campaign->getCurrentUserId(), -1);
    }

    // Counts wrong passwords up to the limit in one dialog, then shows that a new dialog starts
    // counting from zero.
    void threeWrongPasswordsEndTheLogin()
    {
        typeNames(true);
        LoginPeople people;
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get());
        QTest::keyClicks(window.name, "nobody");
        QVERIFY(window.login.tryPassword("x")); // an unknown name is no attempt
        // setText replaces "nobody", whereas key clicks would have added to it.
        window.name->setText("uma");
        QVERIFY(window.login.tryPassword("wrong"));
        // A wrong password is cleared and the name kept, so the user only has to type the password
        // again.
        QCOMPARE(window.password->text(), QString());
        QCOMPARE(QApplication::focusWidget(), window.password);
        QVERIFY(window.login.tryPassword("wrong"));
        QVERIFY(window.dialog.isVisible());
        QVERIFY(window.login.tryPassword("wrong"));
        // Four tries give four messages: the unknown name, two wrong passwords, and the limit text
        // in place of a third "incorrect".
        QCOMPARE(texts(prompt), (QStringList{invalidName, incorrect, incorrect, limit}));
        // mid(1) skips the message about the unknown name, which has a different title.
        QCOMPARE(prompt.titles().mid(1), QStringList(3, QStringLiteral("KELVOR - Authentification")));
        QCOMPARE(window.dialog.result(), int(QDialog::Rejected));
        QVERIFY(!window.dialog.isVisible());
        QCOMPARE(people.campaign->getCurrentUserId(), -1);

        typeNames(false);
        ScriptedPrompt again;
        LoginWindow second(people.campaign.get());
        second.list->setCurrentIndex(0);
        QVERIFY(second.login.tryPassword("wrong"));
        QVERIFY(second.login.tryPassword("wrong"));
        // Two refusals are still below the limit, so the third try succeeds with the right
        // password. Had the three from the first dialog counted, it would have been too late.
        QVERIFY(second.login.tryPassword(LoginPeople::password("ada")));
        QCOMPARE(second.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(people.campaign->getCurrentUser(), people.ada);
    }

    // In lock mode the dialog accepts the locked user's password alone, cannot be left, and slows
    // down repeated tries where the ordinary login would give up.
    void theScreenLockWaitsForTheLockedUser()
    {
        LoginPeople people;
        QVERIFY(people.campaign->loginUser(people.una, LoginPeople::password("una")));
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get(), false, true, people.una);
        QVERIFY(window.login.heading().startsWith(QStringLiteral("<strong>Screen Locked</strong><br><br>")));
        QCOMPARE(window.list->currentText(), QStringLiteral("una"));
        // The name is fixed to the locked user, and the cancel button is off because there is
        // nothing to go back to.
        QVERIFY(!window.list->isEnabled());
        QVERIFY(!window.name->isEnabled());
        QVERIFY(!KelvorTest::named<QPushButton>(&window.dialog, "btnCancel")->isEnabled());
        QVERIFY(!window.type->isVisible());

        // Escape and closing the window are two separate ways out of a dialog, so both are tried,
        // and neither may hide it.
        QTest::keyClick(window.password, Qt::Key_Escape);
        QVERIFY(window.dialog.isVisible());
        window.dialog.close();
        QVERIFY(window.dialog.isVisible());

        for (int attempt = 1; attempt <= 3; ++attempt) {
            // This is a valid password, but ada's. It must count as wrong, because the lock waits
            // for una.
            QVERIFY(window.login.tryPassword(LoginPeople::password("ada")));
            QVERIFY(window.dialog.isVisible());
        }
        // The third refusal repeats the ordinary text. The message about the maximum number of
        // attempts does not appear in lock mode.
        QCOMPARE(texts(prompt), QStringList(3, incorrect));
        // From the third refusal on, the next try waits: one second, then two.
        QVERIFY(!window.password->isEnabled());
        // Calling the method directly gets round the disabled field. The count staying at 3 shows
        // that a try during the wait is ignored and not merely hard to make.
        window.dialog.authentifier();
        QCOMPARE(prompt.asked.size(), 3);
        QTRY_VERIFY(window.password->isEnabled());
        QVERIFY(window.login.tryPassword("wrong"));
        QCOMPARE(texts(prompt), QStringList(4, incorrect));
        QVERIFY(!window.password->isEnabled());
        // Started only once the field is seen disabled, so it measures the second wait and not the
        // try before it.
        QElapsedTimer waited;
        waited.start();
        QTRY_VERIFY(window.password->isEnabled());
        // Longer than the first wait: the timer may fire a little early, never half a wait.
        QVERIFY2(waited.elapsed() > frmIdentification::FirstLockDelay * 3 / 2, qPrintable(QString::number(waited.elapsed())));

        QVERIFY(window.login.tryPassword(LoginPeople::password("una")));
        QCOMPARE(window.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!window.dialog.isVisible());
        QCOMPARE(people.campaign->getCurrentUser(), people.una);

        // When administrator mode and a locked user are both given, the administrator heading
        // wins.
        LoginWindow both(people.campaign.get(), true, true, people.una);
        QVERIFY(both.login.heading().startsWith(QStringLiteral("<strong>Administrator Login</strong><br><br>")));
    }

    // askUserLogin returns only after its dialog has closed, so the handler that fills the dialog
    // is set before the call.
    void askUserLoginRunsTheDialog()
    {
        LoginPeople people;
        ScriptedPrompt prompt;
        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) {
            QVERIFY(LoginDriver(p_dialog).logIn(QStringLiteral("una"), LoginPeople::password("una")));
        });
        QVERIFY(askUserLogin(nullptr, people.campaign.get(), false, false, nullptr));
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        QCOMPARE(people.campaign->getCurrentUser(), people.una);

        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) {
            QVERIFY(DialogDriver(p_dialog).press(Qt::Key_Escape));
        });
        // Cancelling returns false and leaves the campaign as it was, so una from the first login
        // is still current.
        QVERIFY(!askUserLogin(nullptr, people.campaign.get(), false, false, nullptr));
        QCOMPARE(prompt.dialogs().size(), 2);
        QCOMPARE(people.campaign->getCurrentUser(), people.una);
    }

    void nobodyToLogInOpensWithoutAsking()
    {
        ScriptedPrompt prompt;
        // This handler rejects any login dialog that appears, so a true result can only mean that
        // none was needed.
        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) { p_dialog.reject(); });
        std::unique_ptr<KELVOR::Campaign> empty = KelvorTest::fileCampaign();
        QVERIFY(askUserLogin(nullptr, empty.get(), false, false, nullptr));
        QVERIFY(prompt.dialogs().isEmpty());

        // Vendors who could log in are asked; without vendor login nobody is.
        LoginPeople vendorsOnly;
        // Removing these four leaves no user who could log in, while the vendor sam remains.
        for (KELVOR::User *user : {vendorsOnly.ada, vendorsOnly.uma, vendorsOnly.una, vendorsOnly.vic})
            QVERIFY(vendorsOnly.campaign->removeUser(user->getId(), KELVOR::TypeID::ById));
        // sam is reason enough to ask. The dialog opens, the handler rejects it, and the count
        // becomes 1.
        QVERIFY(!askUserLogin(nullptr, vendorsOnly.campaign.get(), false, false, nullptr));
        QCOMPARE(prompt.dialogs().size(), 1);
        // Excluding vendors by the argument, or switching vendor login off in the campaign, leaves
        // nobody to ask. The count therefore stays at 1 for both calls.
        QVERIFY(askUserLogin(nullptr, vendorsOnly.campaign.get(), false, true, nullptr));
        vendorsOnly.campaign->setAllowVendorLogin(false);
        QVERIFY(askUserLogin(nullptr, vendorsOnly.campaign.get(), false, false, nullptr));
        QCOMPARE(prompt.dialogs().size(), 1);
    }

    // askFtpLogin shows the two strings in the fields and writes them back only when the dialog is
    // accepted.
    void ftpCredentialsOnlyOnOK()
    {
        QString user = QStringLiteral("old");
        QString password = QStringLiteral("secret");
        ScriptedPrompt prompt;
        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) {
            LoginDriver login(p_dialog);
            QCOMPARE(p_dialog.windowTitle(), QStringLiteral("FTP Authentification"));
            QVERIFY(login.nameField()->isVisible());
            QCOMPARE(login.nameField()->text(), QStringLiteral("old"));
            QCOMPARE(login.passwordField()->text(), QStringLiteral("secret"));
            QVERIFY(login.typeName(QStringLiteral("changed")));
            QTest::keyClicks(login.passwordField(), QStringLiteral("changed"));
            // Both fields have been changed by now, so the old values after the call show that
            // cancelling discards the edits.
            QVERIFY(DialogDriver(p_dialog).cancel());
        });
        QVERIFY(!askFtpLogin(nullptr, &user, &password));
        QCOMPARE(prompt.dialogs().size(), 1);
        QCOMPARE(user, QStringLiteral("old"));
        QCOMPARE(password, QStringLiteral("secret"));

        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) {
            LoginDriver login(p_dialog);
            QVERIFY(login.typeName(QString()));
            QVERIFY(login.tryPassword(QString()));
        });
        // Empty entries are accepted and overwrite the old values, unlike in the campaign login,
        // where an empty name is refused.
        QVERIFY(askFtpLogin(nullptr, &user, &password));
        QCOMPARE(user, QString());
        QCOMPARE(password, QString());
    }

    void screenshot()
    {
        // As the program shows it: with the settings it writes at its first start.
        KelvorTest::GuiFixture firstStart;
        LoginPeople people;
        LoginWindow window(people.campaign.get());
        QVERIFY(KelvorTest::shoot(window.dialog, QStringLiteral("foundation/login")));
    }
};

KELVOR_TEST(TestLogin)

} // namespace LoginTests
#include "tst_login.moc"
