/*
 * Drives the login dialogs through their widgets with simulated typing and checks who ends up
 * logged in, which messages appear and where the focus goes. LoginPeople supplies a campaign with
 * known users and vendors, LoginWindow shows the dialog over it and finds its fields, and a
 * ScriptedPrompt holds the messages asked meanwhile, in order. The later tests call the functions
 * that run a dialog modally, where a ModalWatch set up beforehand acts from inside the blocked
 * call. Whether names are typed or picked is a stored setting, which has to be written before the
 * dialog is built.
 */
#include "support/loginpeople.h"
#include "support/modalwatch.h"
#include "support/scriptedprompt.h"
#include "support/settingssandbox.h"
#include "support/testregistry.h"

#include "foundation/frmidentification.h"
#include "shell/startup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using KelvorTest::LoginPeople;
using KelvorTest::ScriptedPrompt;
using KelvorTest::SettingsSandbox;

namespace {

// These texts are compared whole, so a change of wording in the dialog has to be repeated here.
const QString invalidName = QStringLiteral("Invalid username.");
const QString incorrect = QStringLiteral("Incorrect password. Please try again.");
const QString limit =
    QStringLiteral("You've reached the maximum number of attempts for authentification. Login cancelled.");

/** The login dialog on screen, driven through its own widgets. */
struct LoginWindow
{
    LoginWindow(KELVOR::Campaign *p_campaign, bool p_admin = false, bool p_noVendor = false,
                KELVOR::User *p_locked = nullptr)
        : dialog(p_campaign, nullptr, p_admin, p_noVendor, p_locked)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The two combo boxes are told apart by their first entry: the one that starts with "User
        // Login" chooses the type, and the other lists the names.
        for (QComboBox *box : dialog.findChildren<QComboBox *>())
            (box->itemText(0) == QLatin1String("User Login") ? type : list) = box;
        for (QLineEdit *field : dialog.findChildren<QLineEdit *>()) {
            // An editable combo box has a line edit of its own, which must not be taken for the
            // name field.
            if (field->parent() == list)
                continue;
            (field->echoMode() == QLineEdit::Password ? password : name) = field;
        }
    }

    // Keeps the order on screen, so comparing the result checks the order as well as the names.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }
    // The text has to include the ampersand of the shortcut, as in "&Cancel". The result is null
    // if no button matches.
    QPushButton *button(const QString &p_text) const
    {
        for (QPushButton *candidate : dialog.findChildren<QPushButton *>()) {
            if (candidate->text() == p_text)
                return candidate;
        }
        return nullptr;
    }
    /** Types the password and presses Return in its field, as a person does. */
    void tryPassword(const QString &p_password)
    {
        // The field may still hold the last attempt, and keyClicks() adds to what is there.
        password->clear();
        QTest::keyClicks(password, p_password);
        QTest::keyClick(password, Qt::Key_Return);
    }
    // Returns the whole label text, including a bold title set before the request. Callers that
    // look for a mode therefore test how the text starts.
    QString heading() const
    {
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->text().contains(QStringLiteral("Please enter")))
                return label->text();
        }
        return QString();
    }

    // Owns the widgets that the pointers below refer to. The constructor looks them up once, after
    // the dialog is complete.
    frmIdentification dialog;
    QComboBox *type = nullptr;
    QComboBox *list = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *password = nullptr;
};

QStringList texts(const ScriptedPrompt &p_prompt)
{
    QStringList list;
    for (const ScriptedPrompt::Asked &asked : p_prompt.asked)
        list << asked.text;
    return list;
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSandbox> m_sandbox;

    // Stores 1 for a typed name and 0 for the list.
    static void typeNames(bool p_typed)
    {
        QSettings().setValue(QStringLiteral("General/Username/InputType"), p_typed ? 1 : 0);
    }

private Q_SLOTS:
    void initTestCase() { setApplicationIdentity(); }
    // Qt Test calls init and cleanup around each data row too, so every row of typedNames() starts
    // with a sandbox of its own.
    void init() { m_sandbox = std::make_unique<SettingsSandbox>(); }
    void cleanup() { m_sandbox.reset(); }

    void theListOffersWhoMayLogIn()
    {
        LoginPeople people;
        LoginWindow window(people.campaign.get());
        QCOMPARE(window.dialog.windowTitle(), QStringLiteral("User Authentification"));
        QCOMPARE(window.heading(), QStringLiteral("Please enter your username and password to continue."));
        QCOMPARE(window.dialog.font().pointSize(), 10);
        QVERIFY(window.type->isVisible());
        QVERIFY(window.list->isVisible());
        QVERIFY(!window.name->isVisible());
        QCOMPARE(window.type->itemText(0), QStringLiteral("User Login"));
        QCOMPARE(window.type->itemText(1), QStringLiteral("Vendor Login"));
        QCOMPARE(window.listed(), (QStringList{"ada", "uma", "una", "vic"}));
        QVERIFY(!window.list->itemIcon(0).isNull());
        // A name is already chosen in the list, so the password is what remains to be typed. With
        // typed names the focus starts in the name field instead.
        QCOMPARE(QApplication::focusWidget(), window.password);

        // Vendors: only the active ones with a login name, in campaign order.
        window.type->setCurrentIndex(1);
        QCOMPARE(window.listed(), QStringList{"sam"});

        LoginWindow admins(people.campaign.get(), true, true);
        QCOMPARE(admins.listed(), QStringList{"ada"});
        QVERIFY(!admins.type->isVisible());
        QVERIFY(admins.heading().startsWith(QStringLiteral("<strong>Administrator Login</strong><br><br>")));

        // Without vendor login the type row is not there and the type stays "User Login".
        people.campaign->setAllowVendorLogin(false);
        LoginWindow noVendors(people.campaign.get());
        QVERIFY(!noVendors.type->isVisible());
        QCOMPARE(noVendors.listed(), (QStringList{"ada", "uma", "una", "vic"}));
        auto *form = noVendors.dialog.findChild<QFormLayout *>();
        QCOMPARE(form->rowCount(), 2);
    }

    void aListedUserLogsIn()
    {
        LoginPeople people;
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get());
        // The count is taken first, so that the test holds whatever the log already contains.
        const qsizetype logged = people.campaign->getLoginLogs().size();
        // The list reads ada, uma, una, vic, so index 1 is uma.
        window.list->setCurrentIndex(1);
        window.tryPassword(LoginPeople::password("uma"));
        QCOMPARE(window.dialog.result(), int(QDialog::Accepted));
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(people.campaign->getCurrentUser(), people.uma);
        const QStringList logs = people.campaign->getLoginLogs();
        QCOMPARE(logs.size(), logged + 1);
        QVERIFY(logs.last().startsWith(QStringLiteral("User uma has logged in the campaign on ")));
        QVERIFY(!logs.last().contains(QStringLiteral("pw-")));

        LoginWindow vendor(people.campaign.get());
        vendor.type->setCurrentIndex(1);
        vendor.tryPassword(LoginPeople::password("sam"));
        QCOMPARE(vendor.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(people.campaign->getCurrentVendor(), people.sam);
        // The same campaign still had uma as its current user from the first dialog. Logging in as
        // a vendor has to clear that.
        QCOMPARE(people.campaign->getCurrentUserId(), -1);
    }

    void typedNames_data()
    {
        QTest::addColumn<bool>("vendors");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("a user") << false << false << "uma" << true;
        QTest::newRow("a visitor") << false << false << "vic" << true;
        QTest::newRow("names are case-sensitive") << false << false << "UMA" << false;
        QTest::newRow("no trimming") << false << false << " uma" << false;
        QTest::newRow("unknown name") << false << false << "bob" << false;
        QTest::newRow("empty name") << false << false << "" << false;
        QTest::newRow("a vendor name among users") << false << false << "sam" << false;
        QTest::newRow("administrator mode: an administrator") << false << true << "ada" << true;
        QTest::newRow("administrator mode: a user") << false << true << "uma" << false;
        QTest::newRow("administrator mode: a visitor") << false << true << "vic" << false;
        QTest::newRow("an active vendor") << true << false << "sam" << true;
        QTest::newRow("an inactive vendor") << true << false << "ina" << false;
        QTest::newRow("empty name among vendors") << true << false << "" << false;
    }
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
        // The password is derived from the typed text, so a refused row fails because of its name
        // and not because of a wrong password.
        window.tryPassword(LoginPeople::password(typed));
        QCOMPARE(window.dialog.result() == QDialog::Accepted, loggedIn);
        if (loggedIn) {
            QVERIFY(prompt.asked.isEmpty());
            QVERIFY(people.campaign->getCurrentUserId() != -1 || people.campaign->getCurrentVendorId() != -1);
            return;
        }
        // One message and no more: an unknown name ends the attempt before the password is judged.
        // The dialog stays open with the focus on the name, ready to be corrected.
        QCOMPARE(texts(prompt), QStringList{invalidName});
        QCOMPARE(prompt.asked.first().title, QStringLiteral("User Authentification"));
        QVERIFY(window.dialog.isVisible());
        QCOMPARE(people.campaign->getCurrentUserId(), -1);
        QCOMPARE(people.campaign->getCurrentVendorId(), -1);
        QCOMPARE(QApplication::focusWidget(), window.name);
    }

    void aUserWithoutLoginNameIsUnknown()
    {
        typeNames(true);
        LoginPeople people;
        // The user now has no login name but a password that matches what is typed below. An empty
        // name field must still not find this user.
        people.una->setLoginInfos(QString(), LoginPeople::password(QString()), KELVOR::MD5Hashed::NotHashed);
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get());
        window.tryPassword(LoginPeople::password(QString()));
        QCOMPARE(texts(prompt), QStringList{invalidName});
        QCOMPARE(people.campaign->getCurrentUserId(), -1);
    }

    void threeWrongPasswordsEndTheLogin()
    {
        typeNames(true);
        LoginPeople people;
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get());
        QTest::keyClicks(window.name, "nobody");
        window.tryPassword("x"); // an unknown name is no attempt
        window.name->setText("uma");
        window.tryPassword("wrong");
        // After a refusal the password field is emptied and keeps the focus, so the next try can
        // be typed at once.
        QCOMPARE(window.password->text(), QString());
        QCOMPARE(QApplication::focusWidget(), window.password);
        window.tryPassword("wrong");
        QVERIFY(window.dialog.isVisible());
        window.tryPassword("wrong");
        // The third wrong password brings the limit message in place of another refusal. The
        // unknown name at the start has not used up a try, or the limit would have come one step
        // sooner.
        QCOMPARE(texts(prompt), (QStringList{invalidName, incorrect, incorrect, limit}));
        QCOMPARE(prompt.titles().mid(1), QStringList(3, QStringLiteral("KELVOR - Authentification")));
        QCOMPARE(window.dialog.result(), int(QDialog::Rejected));
        QVERIFY(!window.dialog.isVisible());
        QCOMPARE(people.campaign->getCurrentUserId(), -1);

        typeNames(false);
        ScriptedPrompt again;
        // A new dialog counts from zero. Two wrong passwords leave the third try open, and the
        // right one is still accepted there.
        LoginWindow second(people.campaign.get());
        second.list->setCurrentIndex(0);
        second.tryPassword("wrong");
        second.tryPassword("wrong");
        second.tryPassword(LoginPeople::password("ada"));
        QCOMPARE(second.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(people.campaign->getCurrentUser(), people.ada);
    }

    void theScreenLockWaitsForTheLockedUser()
    {
        LoginPeople people;
        // The lock applies to someone already at work, so una is logged in before the dialog
        // opens.
        QVERIFY(people.campaign->loginUser(people.una, LoginPeople::password("una")));
        ScriptedPrompt prompt;
        LoginWindow window(people.campaign.get(), false, true, people.una);
        QVERIFY(window.heading().startsWith(QStringLiteral("<strong>Screen Locked</strong><br><br>")));
        QCOMPARE(window.list->currentText(), QStringLiteral("una"));
        QVERIFY(!window.list->isEnabled());
        QVERIFY(!window.name->isEnabled());
        QVERIFY(!window.button("&Cancel")->isEnabled());
        QVERIFY(!window.type->isVisible());

        // Neither Escape nor closing the window may dismiss the lock, since either would give
        // access without a password.
        QTest::keyClick(window.password, Qt::Key_Escape);
        QVERIFY(window.dialog.isVisible());
        window.dialog.close();
        QVERIFY(window.dialog.isVisible());

        for (int attempt = 1; attempt <= 3; ++attempt) {
            // This password belongs to another user and must not unlock una's session. Three
            // refusals do not end the dialog here as they do in an ordinary login.
            window.tryPassword(LoginPeople::password("ada"));
            QVERIFY(window.dialog.isVisible());
        }
        QCOMPARE(texts(prompt), QStringList(3, incorrect));
        // From the third refusal on, the next try waits: one second, then two.
        QVERIFY(!window.password->isEnabled());
        // The field is disabled, but the slot can still be called directly. During the wait it
        // must do nothing, so the number of messages stays at 3.
        window.dialog.authentifier();
        QCOMPARE(prompt.asked.size(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(window.password->isEnabled(), 3000);
        window.tryPassword("wrong");
        QCOMPARE(texts(prompt), QStringList(4, incorrect));
        // Waits a little longer than the first delay. With one second that is 1200 ms, when the
        // second delay of two seconds is still running, so a field that is still disabled shows
        // that the delay has grown.
        QTest::qWait(frmIdentification::FirstLockDelay + 200);
        QVERIFY(!window.password->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(window.password->isEnabled(), 3000);

        window.tryPassword(LoginPeople::password("una"));
        QCOMPARE(window.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!window.dialog.isVisible());
        QCOMPARE(people.campaign->getCurrentUser(), people.una);

        // When administrator mode and a locked user are both given, the administrator heading
        // wins.
        LoginWindow both(people.campaign.get(), true, true, people.una);
        QVERIFY(both.heading().startsWith(QStringLiteral("<strong>Administrator Login</strong><br><br>")));
    }

    void askUserLoginRunsTheDialog()
    {
        LoginPeople people;
        KelvorTest::ModalWatch watch([](QWidget *p_modal) {
            auto *dialog = qobject_cast<frmIdentification *>(p_modal);
            QVERIFY(dialog);
            for (QComboBox *box : dialog->findChildren<QComboBox *>()) {
                // The name list is recognised by its first entry, ada. Index 2 in it is una, whose
                // password is typed below.
                if (box->itemText(0) == QLatin1String("ada"))
                    box->setCurrentIndex(2);
            }
            for (QLineEdit *field : dialog->findChildren<QLineEdit *>()) {
                if (field->echoMode() == QLineEdit::Password)
                    QTest::keyClicks(field, LoginPeople::password("una"));
            }
            dialog->authentifier();
        });
        QVERIFY(askUserLogin(nullptr, people.campaign.get(), false, false, nullptr));
        // askUserLogin() also returns true when there is nobody to ask, so the result alone does
        // not prove that a dialog was shown.
        QVERIFY(watch.ran());
        QCOMPARE(people.campaign->getCurrentUser(), people.una);

        KelvorTest::ModalWatch cancel([](QWidget *p_modal) { QTest::keyClick(p_modal, Qt::Key_Escape); });
        QVERIFY(!askUserLogin(nullptr, people.campaign.get(), false, false, nullptr));
        QVERIFY(cancel.ran());
        // A cancelled login leaves the user from the first dialog in place.
        QCOMPARE(people.campaign->getCurrentUser(), people.una);
    }

    void nobodyToLogInOpensWithoutAsking()
    {
        // A campaign with nobody who could log in opens at once, and the function returns true.
        std::unique_ptr<KELVOR::Campaign> empty = KelvorTest::fileCampaign();
        QVERIFY(askUserLogin(nullptr, empty.get(), false, false, nullptr));

        // Vendors who could log in are asked; without vendor login nobody is.
        LoginPeople vendorsOnly;
        // With the four users gone, the vendors are the only ones left who could log in.
        for (KELVOR::User *user : {vendorsOnly.ada, vendorsOnly.uma, vendorsOnly.una, vendorsOnly.vic})
            QVERIFY(vendorsOnly.campaign->removeUser(user->getId(), KELVOR::TypeID::ById));
        KelvorTest::ModalWatch watch([](QWidget *p_modal) { qobject_cast<QDialog *>(p_modal)->reject(); });
        QVERIFY(!askUserLogin(nullptr, vendorsOnly.campaign.get(), false, false, nullptr));
        QVERIFY(watch.ran());
        // The same campaign now opens without a dialog, because the call rules vendors out. The
        // last check gets the same result through the campaign's own setting.
        QVERIFY(askUserLogin(nullptr, vendorsOnly.campaign.get(), false, true, nullptr));
        vendorsOnly.campaign->setAllowVendorLogin(false);
        QVERIFY(askUserLogin(nullptr, vendorsOnly.campaign.get(), false, false, nullptr));
    }

    void ftpCredentialsOnlyOnOK()
    {
        QString user = QStringLiteral("old");
        QString password = QStringLiteral("secret");
        KelvorTest::ModalWatch cancel([](QWidget *p_modal) {
            QCOMPARE(p_modal->windowTitle(), QStringLiteral("FTP Authentification"));
            QStringList shown;
            for (QLineEdit *field : p_modal->findChildren<QLineEdit *>()) {
                // Hidden fields are left out of the comparison but are changed all the same.
                if (field->isVisible())
                    shown << field->text();
                field->setText(QStringLiteral("changed"));
            }
            QCOMPARE(shown, (QStringList{"old", "secret"}));
            // The button is picked by its place among the children, so a new button created ahead
            // of it would shift the index. The false result below confirms that it cancels, and
            // both strings must then be as they were.
            qobject_cast<KELVORDialog *>(p_modal)->findChildren<QPushButton *>().at(1)->click();
        });
        QVERIFY(!askFtpLogin(nullptr, &user, &password));
        QVERIFY(cancel.ran());
        QCOMPARE(user, QStringLiteral("old"));
        QCOMPARE(password, QStringLiteral("secret"));

        KelvorTest::ModalWatch ok([](QWidget *p_modal) {
            // Empty fields are a valid answer: Return accepts them, and both strings come back
            // empty instead of keeping their old values.
            for (QLineEdit *field : p_modal->findChildren<QLineEdit *>())
                field->clear();
            QTest::keyClick(p_modal->focusWidget(), Qt::Key_Return);
        });
        QVERIFY(askFtpLogin(nullptr, &user, &password));
        QVERIFY(ok.ran());
        QCOMPARE(user, QString());
        QCOMPARE(password, QString());
    }
};

KELVOR_TEST(TestLogin)
#include "tst_login.moc"
