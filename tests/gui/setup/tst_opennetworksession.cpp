#include "support/campaignserver.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/logindriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/servedwindow.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/sharedcustomers.h"
#include "support/testregistry.h"

#include "editing/frmobjectmodif.h"
#include "foundation/frmidentification.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "setup/frmopennetwork.h"
#include "setup/trustedservers.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/storagewatch.h"
#include "network/connectionkeeper.h"
#include "people/customer.h"
#include "people/user.h"
#include "people/vendor.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

namespace OpenNetworkSessionTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Password = QStringLiteral("secret");
using CampaignPtr = std::unique_ptr<Campaign>;

/** The label the main window shows while the connection is lost; null when none. */
QLabel *connectionState(const MainWindow &p_window)
{
    return p_window.statusBar()->findChild<QLabel *>(QStringLiteral("connectionState"));
}

bool asked(const ScriptedPrompt &p_prompt, const QString &p_title, qsizetype p_from = 0)
{
    return p_prompt.titles().mid(p_from).contains(p_title);
}

/** Gives the user, or else the vendor, of that login a new password, as an administrator's
 *  client does. */
bool setPassword(Campaign &p_campaign, const QString &p_login, const QString &p_password)
{
    const auto renew = [&](auto *p_person) {
        StorageWatch watch(p_campaign);
        watch.keep(*p_person);
        p_person->setLoginInfos(p_login, p_password, MD5Hashed::NotHashed);
        p_person->save();
        return !watch.refused();
    };
    for (unsigned int i = 0; i < p_campaign.getNumberOfUsers(); ++i) {
        if (User *user = p_campaign.getUser(i); user->getLoginInfos()->getLogin() == p_login)
            return renew(user);
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfVendors(); ++i) {
        if (Vendor *vendor = p_campaign.getVendor(i); vendor->getLoginInfos()->getLogin() == p_login)
            return renew(vendor);
    }
    return false;
}

} // namespace

/** A campaign of the campaign server opened in the program as a person does (File > Open
 *  Campaign > From a Campaign Server, the server's list, a login), beside a second real
 *  client: what the person is told when the server goes and comes back, and when both
 *  change one customer. Runs the real server program. */
class TestOpenNetworkSession : public GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<CampaignServer> m_server;
    quint32 m_baker = 0;

    CampaignPtr openClient()
    {
        return CampaignPtr(
            Campaign::openCampaign_Network(Host, QStringLiteral("Fair"), m_server->port(), QStringLiteral("bob"), Password));
    }

    /** Opens the served campaign in the window through its menu entry and dialog, as ann or
     *  as the person of that login. */
    bool openInWindow(MainWindow &p_window, const QString &p_login = QStringLiteral("ann"))
    {
        return openServedInWindow(gui().prompt(), p_window, m_server->port(), QStringLiteral("Fair"), p_login, Password);
    }

    /** Runs the customer editor on Baker, modally, driven by p_drive. */
    template <class Drive> void editBaker(MainWindow &p_window, Drive p_drive)
    {
        bool ran = false;
        gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_editor) {
            p_drive(p_editor);
            ran = true;
        });
        LaunchArgs args{{{"mode", "modify"}, {"id", m_baker}}, {}, QDialog::Rejected};
        p_window.launcher()->launch(QString::fromLatin1(LaunchId::CustomerEditor), p_window.getCampaign(), &p_window,
                                    &args);
        QVERIFY(ran);
    }

    static void pressOK(frmObjectModif &p_editor)
    {
        QTest::mouseClick(usable<QPushButton>(named<QWidget>(&p_editor, "m_editor"), "btnOK"), Qt::LeftButton);
    }

protected:
    void prepare() override
    {
        m_server = std::make_unique<CampaignServer>();
        CampaignPtr fair = peopleCampaign();
        // Users whose password digests the server keeps and never sends.
        QVERIFY(addLoginUser(*fair, QStringLiteral("ann"), Password, TypeUser::Admin));
        QVERIFY(addLoginUser(*fair, QStringLiteral("bob"), Password, TypeUser::Admin));
        Customer *baker = fair->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), 1);
        QVERIFY(baker);
        // A vendor who records the sales of the stall.
        fair->setAllowVendorLogin(true);
        Vendor *val = fair->addVendor(QStringLiteral("Vale"), QStringLiteral("Val"), 1);
        QVERIFY(val);
        val->setLoginInfos(QStringLiteral("val"), Password, MD5Hashed::NotHashed);
        m_baker = baker->getId();
        QVERIFY2(m_server->addCampaign(*fair, QStringLiteral("fair.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        TrustedServers::trust(m_server->fingerprint());
    }
    void tidy() override { m_server.reset(); }

private Q_SLOTS:
    void openingAsksNoRepair()
    {
        MainWindow window;
        QVERIFY(openInWindow(window));
        // The session receives no password digests: that is no damage to repair.
        QVERIFY2(!asked(gui().prompt(), QStringLiteral("Error in campaign")), qPrintable(gui().prompt().titles().join('|')));
        QCOMPARE(window.getCampaign()->getCurrentUser()->getLoginInfos()->getLogin(), QStringLiteral("ann"));
        QVERIFY(!connectionState(window));
    }

    void aServerLostDuringAnEdit()
    {
        MainWindow window;
        window.show();
        QVERIFY(openInWindow(window));
        Campaign &campaign = *window.getCampaign();
        CampaignPtr bob = openClient();
        QVERIFY2(bob->getLastFileError() == FileErrorCode::NoError, qPrintable(bob->getLastNetworkError()));
        const quint16 port = m_server->port();
        const QStringList before = customerRows(campaign);

        editBaker(window, [&](frmObjectModif &p_editor) {
            auto *infos = named<QTextEdit>(&p_editor, "textEdit1");
            infos->setPlainText(QStringLiteral("Pays on Fridays"));

            // The server goes while the person edits: the window says so at once, told by the
            // closed connection, not by the heartbeat that gives a silent server up.
            const qsizetype lostAt = gui().prompt().asked.size();
            QVERIFY(m_server->kill());
            QTRY_VERIFY(connectionState(window) && asked(gui().prompt(), QStringLiteral("Connection Lost"), lostAt));
            const QString lostText = gui().prompt().asked.at(gui().prompt().titles().indexOf(QStringLiteral("Connection Lost"), lostAt)).text;
            QVERIFY2(!lostText.contains(QStringLiteral("has not answered for")), qPrintable(lostText));
            QVERIFY(connectionState(window)->isVisible());

            // The change is refused visibly; the window keeps what was typed.
            const qsizetype refusedAt = gui().prompt().asked.size();
            pressOK(p_editor);
            const QList<ScriptedPrompt::Asked> told = gui().prompt().asked.mid(refusedAt);
            QVERIFY(std::any_of(told.begin(), told.end(), [](const ScriptedPrompt::Asked &p_box) {
                return p_box.text.contains(QStringLiteral("connection to the campaign server is lost"));
            }));
            QVERIFY(p_editor.isVisible());
            QCOMPARE(infos->toPlainText(), QStringLiteral("Pays on Fridays"));
            QCOMPARE(customerRows(campaign), before);

            // The server comes back: the window says so, and the same entries are stored.
            const qsizetype backAt = gui().prompt().asked.size();
            QVERIFY2(m_server->start(port), qPrintable(m_server->errorText()));
            QTRY_VERIFY_WITH_TIMEOUT(!connectionState(window) && asked(gui().prompt(), QStringLiteral("Connection Back"), backAt),
                                     40000);
            QVERIFY(campaign.isConnected());
            pressOK(p_editor);
            QVERIFY2(!p_editor.isVisible(), qPrintable(gui().prompt().titles().join('|')));
        });

        // Nothing shown as stored that the server lacks: both sides hold the same.
        QVERIFY(customerRows(campaign).join('|').contains(QStringLiteral("Pays on Fridays")));
        CampaignPtr fresh = openClient();
        QVERIFY2(fresh->getLastFileError() == FileErrorCode::NoError, qPrintable(fresh->getLastNetworkError()));
        QCOMPARE(customerRows(*fresh), customerRows(campaign));
        QTRY_COMPARE_WITH_TIMEOUT(customerRows(*bob), customerRows(campaign), 40000);
    }

    // The server goes just as a change is stored: the change was sent and its answer never
    // came, so the server may hold it. One message tells that and the campaign read-only
    // until the server is back, with no second box over it; once it is back, the program
    // asks the server and says that the change is not stored (the server never received it).
    void aChangeRefusedAsTheServerGoes()
    {
        MainWindow window;
        window.show();
        QVERIFY(openInWindow(window));
        Campaign &campaign = *window.getCampaign();
        const QStringList before = customerRows(campaign);
        const quint16 port = m_server->port();
        editBaker(window, [&](frmObjectModif &p_editor) {
            auto *infos = named<QTextEdit>(&p_editor, "textEdit1");
            infos->setPlainText(QStringLiteral("Pays on Fridays"));
            const qsizetype from = gui().prompt().asked.size();
            // Gone before the program has run its event loop: the change meets the loss.
            QVERIFY(m_server->kill());
            pressOK(p_editor);
            QTRY_VERIFY(connectionState(window));
            QVERIFY(!campaign.isConnected());
            const QList<ScriptedPrompt::Asked> told = gui().prompt().asked.mid(from);
            QStringList titles;
            for (const ScriptedPrompt::Asked &box : told)
                titles << box.title;
            QVERIFY2(told.size() == 1, qPrintable(titles.join(QLatin1Char('|'))));
            for (const char *part : {"the connection was lost before its answer came", "may have stored it",
                                     "What you entered is still here", "read-only until it is back",
                                     "connects again by itself", "tells you whether it is stored"})
                QVERIFY2(told.first().text.contains(QLatin1String(part)), qPrintable(told.first().text));
            QVERIFY2(!told.first().text.contains(QLatin1String("Nothing of it was kept")), qPrintable(told.first().text));
            QVERIFY(p_editor.isVisible());
            QCOMPARE(infos->toPlainText(), QStringLiteral("Pays on Fridays"));
            QCOMPARE(customerRows(campaign), before);

            // Back: the main window says so, and the editor what became of its change, the
            // customer named as the user knows her.
            const qsizetype backAt = gui().prompt().asked.size();
            QVERIFY2(m_server->start(port), qPrintable(m_server->errorText()));
            QTRY_VERIFY_WITH_TIMEOUT(gui().prompt().asked.size() >= backAt + 2, 40000);
            QCOMPARE(gui().prompt().titles().mid(backAt),
                     (QStringList{QStringLiteral("Connection Back"), QStringLiteral("Modify Customer")}));
            const QString back = gui().prompt().asked.at(backAt).text;
            QVERIFY2(!back.contains(QStringLiteral("Baker")), qPrintable(back));
            const QString settled = gui().prompt().asked.at(backAt + 1).text;
            QVERIFY2(settled.contains(QStringLiteral("the change of the customer Baker, Bea) is not stored")),
                     qPrintable(settled));
            QVERIFY2(settled.contains(QStringLiteral("OK stores it")), qPrintable(settled));
            QCOMPARE(customerRows(campaign), before);
            // Stored once by the next OK.
            pressOK(p_editor);
            QVERIFY(!p_editor.isVisible());
            QVERIFY(customerRows(campaign).join('|').contains(QStringLiteral("Pays on Fridays")));
        });
    }

    // While the server is away, a command that changes the campaign is refused in a box that
    // names what stops it: the campaign is read-only, no right is missing.
    void aCommandWhileReadOnly()
    {
        MainWindow window;
        window.show();
        QVERIFY(openInWindow(window));
        QVERIFY(m_server->kill());
        QTRY_VERIFY(connectionState(window));
        const qsizetype from = gui().prompt().asked.size();
        LaunchArgs args{{{"mode", "modify"}, {"id", m_baker}}, {}, QDialog::Rejected};
        QCOMPARE(window.launcher()->launch(QString::fromLatin1(LaunchId::CustomerEditor), window.getCampaign(), &window,
                                           &args),
                 Launcher::Outcome::Refused);
        const QList<ScriptedPrompt::Asked> told = gui().prompt().asked.mid(from);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().title, QStringLiteral("Read-Only Campaign"));
        QCOMPARE(told.first().text, QStringLiteral("The connection to the campaign server is lost: the campaign is "
                                                   "read-only until it is back."));
    }

    void closingWithChangesTheServerLacks()
    {
        MainWindow window;
        window.show();
        QVERIFY(openInWindow(window));
        QVERIFY(m_server->kill());
        QTRY_VERIFY(connectionState(window));
        QVERIFY(!modifyCustomer(*window.getCampaign(), m_baker, [](Customer &p_customer) {
            p_customer.setInformations(QStringLiteral("never stored"));
        }));
        QCOMPARE(window.getCampaign()->getUnsentChanges(), 1u);
        const qsizetype closeAt = gui().prompt().asked.size();
        gui().prompt().answer(QMessageBox::No);
        QVERIFY(!window.close());
        QCOMPARE(gui().prompt().titles().mid(closeAt), QStringList{QStringLiteral("Changes Not Stored")});
        gui().prompt().answer(QMessageBox::Yes);
        QVERIFY(window.close());
    }

    void aLoginRefusedOnTheServersReturn_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("log in again with the new password") << "Log In Again";
        QTest::newRow("close the campaign") << "Close Campaign";
        QTest::newRow("stay read-only") << "Stay Read-Only";
    }
    void aLoginRefusedOnTheServersReturn()
    {
        QFETCH(QString, choice);
        MainWindow window;
        window.show();
        QVERIFY(openInWindow(window));
        const quint16 port = m_server->port();
        QVERIFY(m_server->kill());
        QTRY_VERIFY(connectionState(window));

        // While Ann is away, Bob gives her a new password. Nothing here runs the event loop,
        // so Ann's first attempt to connect again comes after it.
        QVERIFY2(m_server->start(port), qPrintable(m_server->errorText()));
        CampaignPtr bob = openClient();
        QVERIFY2(bob->getLastFileError() == FileErrorCode::NoError, qPrintable(bob->getLastNetworkError()));
        QVERIFY(setPassword(*bob, QStringLiteral("ann"), QStringLiteral("renewed")));

        const qsizetype from = gui().prompt().asked.size();
        gui().prompt().answer(choice);
        bool loggedIn = false;
        gui().prompt().onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
            loggedIn = LoginDriver(p_dialog).logIn(QStringLiteral("ann"), QStringLiteral("renewed"));
        });
        QTRY_VERIFY_WITH_TIMEOUT(asked(gui().prompt(), QStringLiteral("Login Refused"), from), KelvorTest::LoadedMachineWait);
        const ScriptedPrompt::Asked told = gui().prompt().asked.at(gui().prompt().titles().indexOf(QStringLiteral("Login Refused"), from));
        QVERIFY2(told.text.contains(QStringLiteral("refused the login of ann")), qPrintable(told.text));

        if (choice == QLatin1String("Close Campaign")) {
            QTRY_VERIFY(!window.getCampaign());
            return;
        }
        if (choice == QLatin1String("Stay Read-Only")) {
            QVERIFY(connectionState(window)->text().contains(QStringLiteral("refused the login")));
            // A refused login is not tried again, even once it would be accepted: the person
            // is told once, and chooses when to log in.
            QVERIFY(setPassword(*bob, QStringLiteral("ann"), Password));
            QTest::qWait(4 * ConnectionKeeper::FirstDelayMs);
            QCOMPARE(gui().prompt().titles().mid(from), QStringList{QStringLiteral("Login Refused")});
            QVERIFY(!window.getCampaign()->isConnected());
            QVERIFY(connectionState(window));
            return;
        }
        // Logged in with the new password, the session is back and stores again.
        QTRY_VERIFY_WITH_TIMEOUT(asked(gui().prompt(), QStringLiteral("Connection Back"), from), KelvorTest::LoadedMachineWait);
        QVERIFY(loggedIn);
        QVERIFY(!connectionState(window));
        Campaign &campaign = *window.getCampaign();
        QVERIFY(campaign.isConnected() && campaign.checkPermissions(TypeUser::Admin));
        QVERIFY(modifyCustomer(campaign, m_baker,
                               [](Customer &p_customer) { p_customer.setInformations(QStringLiteral("after the login")); }));
        QTRY_COMPARE(customerRows(*bob), customerRows(campaign));
        QCOMPARE(gui().prompt().titles().mid(from).count(QStringLiteral("Login Refused")), 1);
    }

    // A vendor's password is changed while the server is away: its Log In Again is a
    // vendor's login, and the vendor's session comes back.
    void aVendorLogsInAgainAsAVendor()
    {
        MainWindow window;
        window.show();
        QVERIFY(openInWindow(window, QStringLiteral("val")));
        QVERIFY(window.getCampaign()->getCurrentVendor());
        const quint16 port = m_server->port();
        QVERIFY(m_server->kill());
        QTRY_VERIFY(connectionState(window));
        QVERIFY2(m_server->start(port), qPrintable(m_server->errorText()));
        CampaignPtr bob = openClient();
        QVERIFY2(bob->getLastFileError() == FileErrorCode::NoError, qPrintable(bob->getLastNetworkError()));
        QVERIFY(setPassword(*bob, QStringLiteral("val"), QStringLiteral("renewed")));

        const qsizetype from = gui().prompt().asked.size();
        gui().prompt().answer(QStringLiteral("Log In Again"));
        QStringList offered;
        bool vendorChosen = false;
        bool loggedIn = false;
        gui().prompt().onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
            LoginDriver login(p_dialog);
            offered = login.offered();
            vendorChosen = login.typeChooser()->isVisible() && login.typeChooser()->currentIndex() == 1
                           && login.userList()->currentText() == QLatin1String("val");
            loggedIn = login.tryPassword(QStringLiteral("renewed"));
        });
        QTRY_VERIFY_WITH_TIMEOUT(asked(gui().prompt(), QStringLiteral("Login Refused"), from), KelvorTest::LoadedMachineWait);
        QTRY_VERIFY_WITH_TIMEOUT(asked(gui().prompt(), QStringLiteral("Connection Back"), from), KelvorTest::LoadedMachineWait);
        QCOMPARE(offered, QStringList{QStringLiteral("val")});
        QVERIFY(vendorChosen);
        QVERIFY(loggedIn);
        Campaign &campaign = *window.getCampaign();
        QVERIFY(campaign.isConnected());
        QVERIFY(campaign.getCurrentVendor());
        QCOMPARE(campaign.getCurrentVendor()->getLoginInfos()->getLogin(), QStringLiteral("val"));
        QVERIFY(!connectionState(window));
    }

    void thePageOffersNoChangeWhileReadOnly()
    {
        MainWindow window;
        window.show();
        QVERIFY(openInWindow(window));
        // The controls of the window's pages that add, modify or delete.
        QList<QWidget *> controls;
        for (const char *name : {"m_btnAdd", "m_btnCopy", "m_btnModify", "m_btnDelete", "m_newGroup"}) {
            for (QWidget *control : window.findChildren<QWidget *>(QLatin1String(name)))
                controls << control;
        }
        QVERIFY(controls.size() >= 3);
        const auto enabled = [&] {
            return std::count_if(controls.begin(), controls.end(), [](const QWidget *p_control) { return p_control->isEnabled(); });
        };
        QCOMPARE(enabled(), controls.size());
        const quint16 port = m_server->port();
        QVERIFY(m_server->kill());
        QTRY_VERIFY(connectionState(window));
        QTRY_COMPARE(enabled(), 0);
        QVERIFY2(m_server->start(port), qPrintable(m_server->errorText()));
        QTRY_VERIFY_WITH_TIMEOUT(!connectionState(window), 40000);
        QTRY_COMPARE(enabled(), controls.size());
    }

    void twoUsersChangeOneCustomer_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("stored");
        QTest::newRow("reload shows the other user's values") << QStringList{"Reload"} << "Baker Beatrix ";
        QTest::newRow("overwrite stores the entries over them") << QStringList{"Overwrite"} << "Baker Bea Pays on Fridays";
        // Cancel chose nothing: the next OK asks again, whatever it then chooses.
        QTest::newRow("cancel, then OK asks again: overwrite")
            << QStringList{"Cancel", "Overwrite"} << "Baker Bea Pays on Fridays";
        QTest::newRow("cancel, then OK asks again: cancel") << QStringList{"Cancel", "Cancel"} << "Baker Beatrix ";
    }
    void twoUsersChangeOneCustomer()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, stored);
        stored.prepend(QString::number(m_baker) + QLatin1Char(' '));
        MainWindow window;
        QVERIFY(openInWindow(window));
        Campaign &campaign = *window.getCampaign();
        CampaignPtr bob = openClient();
        QVERIFY2(bob->getLastFileError() == FileErrorCode::NoError, qPrintable(bob->getLastNetworkError()));

        editBaker(window, [&](frmObjectModif &p_editor) {
            named<QTextEdit>(&p_editor, "textEdit1")->setPlainText(QStringLiteral("Pays on Fridays"));
            // Bob renames her while Ann edits.
            QVERIFY(modifyCustomer(*bob, m_baker,
                                   [](Customer &p_customer) { p_customer.setFirstName(QStringLiteral("Beatrix")); }));
            for (const QString &choice : choices) {
                const qsizetype from = gui().prompt().asked.size();
                gui().prompt().answer(choice);
                pressOK(p_editor);
                const QList<ScriptedPrompt::Asked> told = gui().prompt().asked.mid(from);
                QCOMPARE(told.size(), 1);
                QCOMPARE(told.first().title, QStringLiteral("Changed Meanwhile"));
                QVERIFY2(told.first().text.contains(QStringLiteral("Stored now:\nBeatrix Baker")), qPrintable(told.first().text));
                if (choice == QLatin1String("Reload")) {
                    QVERIFY(p_editor.isVisible());
                    QCOMPARE(named<QLineEdit>(&p_editor, "lineEdit2")->text(), QStringLiteral("Beatrix"));
                    QCOMPARE(named<QTextEdit>(&p_editor, "textEdit1")->toPlainText(), QString());
                } else if (choice == QLatin1String("Cancel")) {
                    QVERIFY(p_editor.isVisible());
                    QCOMPARE(named<QLineEdit>(&p_editor, "lineEdit2")->text(), QStringLiteral("Bea"));
                    QCOMPARE(named<QTextEdit>(&p_editor, "textEdit1")->toPlainText(), QStringLiteral("Pays on Fridays"));
                } else {
                    QVERIFY(!p_editor.isVisible());
                }
            }
        });

        QCOMPARE(customerRows(campaign), QStringList{stored});
        CampaignPtr fresh = openClient();
        QCOMPARE(customerRows(*fresh), QStringList{stored});
        QTRY_COMPARE(customerRows(*bob), QStringList{stored});
    }

    void screenshot()
    {
        MainWindow window;
        window.resize(900, 560);
        QVERIFY(openInWindow(window));
        QVERIFY(m_server->kill());
        QTRY_VERIFY(connectionState(window));
        QVERIFY(shoot(window, QStringLiteral("setup/connectionlost")));
    }
};

KELVOR_TEST(TestOpenNetworkSession)

} // namespace OpenNetworkSessionTests
#include "tst_opennetworksession.moc"
