#include "gui/editing/editordriver.h"
#include "support/databasecampaign.h"
#include "support/gui/opendbdriver.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/logindriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/testregistry.h"

#include "editing/frmobjectmodif.h"
#include "foundation/frmidentification.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/campaignmodel.h"
#include "foundation/kelvortable.h"
#include "foundation/pageids.h"
#include "foundation/storecheck.h"
#include "setup/frmopendb.h"
#include "shell/centralview.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/user.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QStatusBar>

namespace DatabaseProgramsTests {

using namespace KELVOR;
using KelvorTest::EditorDriver;
using KelvorTest::named;

namespace {

using CampaignPtr = std::unique_ptr<Campaign>;

QStringList namesOf(const Campaign &p_campaign, ObjectType p_type)
{
    QStringList names;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i)
        names << p_campaign.getObject(p_type, i, TypeID::ByPosition)->getName();
    return names;
}

} // namespace

/** One MariaDB campaign, two programs on it: the window's (its campaign opened from From a
 *  MySQL Database) and another client of the same database. What the window's user is told
 *  when the other program changed the database, and the first user of a campaign. */
class TestDatabasePrograms : public KelvorTest::GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<KelvorTest::DatabaseCampaign> m_made;
    DBInfos m_infos;

    void prepare() override
    {
        m_made = std::make_unique<KelvorTest::DatabaseCampaign>(QStringLiteral("mariadb"));
        QVERIFY2(m_made->isReady(), qPrintable(m_made->errorText()));
        m_infos = *m_made->campaign->getDBInformations();
    }
    void tidy() override { m_made.reset(); }

    /** The other program: a campaign of its own on the same database. */
    CampaignPtr otherProgram() const { return CampaignPtr(Campaign::openCampaign_MySQLDB(m_infos)); }

    /** Opens the campaign in the window through File > Open Campaign > From a MySQL Database. */
    bool openInWindow(MainWindow &p_window)
    {
        gui().prompt().onDialog<frmOpenDB>([this](frmOpenDB &p_dialog) {
            QVERIFY(KelvorTest::openMySQLDialog(p_dialog, m_infos));
        });
        named<QAction>(&p_window, "actOpenMySQL")->trigger();
        return p_window.getCampaign() && p_window.getCampaign()->getStorageFormat() == StorageFormat::MySQLDatabase;
    }

    /** Runs the object editor of the launch id in add mode, filled with the assignments and
     *  confirmed; false when it did not open. */
    bool add(MainWindow &p_window, const char *p_editor, const QStringList &p_fields)
    {
        bool ran = false;
        gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_form) {
            ran = true;
            EditorDriver(p_form).set(p_fields);
            QTest::mouseClick(KelvorTest::usable<QPushButton>(p_form.editor(), "btnAdd"), Qt::LeftButton);
        });
        LaunchArgs args{{{"mode", "add"}}, {}, QDialog::Rejected};
        p_window.launcher()->launch(QString::fromLatin1(p_editor), p_window.getCampaign(), &p_window, &args);
        return ran;
    }

private Q_SLOTS:
    // The other program adds a category and a customer; the window, which read the database
    // before, adds a category of its own: refused in words, and the campaign opens again.
    void aChangeMeetingAnotherProgramsIsToldAndTheCampaignOpensAgain()
    {
        MainWindow window;
        QVERIFY(openInWindow(window));
        const QPointer<Campaign> before = window.getCampaign();
        CampaignPtr other = otherProgram();
        QVERIFY2(other->getLastFileError() == FileErrorCode::NoError, qPrintable(other->getLastDBError()));
        CustomerCat *members = other->addCustomerCat(QStringLiteral("Members"));
        QVERIFY(members);
        QVERIFY(other->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), members));

        gui().prompt().asked.clear();
        gui().prompt().answer(QStringLiteral("Open Again"));
        QVERIFY(add(window, LaunchId::CustomerCatEditor, {"lineEdit1=Friends"}));
        QCOMPARE(gui().prompt().asked.size(), 1);
        const KelvorTest::ScriptedPrompt::Asked told = gui().prompt().asked.first();
        QCOMPARE(told.text, StoreCheck::staleCampaignText());
        QVERIFY2(!told.text.contains(QStringLiteral("Duplicate")) && !told.text.contains(QStringLiteral("QMYSQL")),
                 qPrintable(told.text));
        QCOMPARE(told.message.buttons.size(), 2);
        QCOMPARE(told.message.buttons.first().text, QStringLiteral("Open Again"));

        // Opened again, the window shows what the database holds, and takes changes.
        // The campaign read before is gone with its windows.
        QTRY_VERIFY(!before && window.getCampaign());
        Campaign &campaign = *window.getCampaign();
        QCOMPARE(namesOf(campaign, ObjectType::CustomerCat).count(QStringLiteral("Members")), 1);
        QCOMPARE(namesOf(campaign, ObjectType::Customer), QStringList{QStringLiteral("Baker")});
        gui().prompt().asked.clear();
        QVERIFY(add(window, LaunchId::CustomerCatEditor, {"lineEdit1=Friends"}));
        QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().titles().join('|')));
        QCOMPARE(namesOf(*otherProgram(), ObjectType::CustomerCat).count(QStringLiteral("Friends")), 1);
    }

    // Opened again, the window comes back on the tab and the page the user was on.
    void openedAgainTheWindowStaysOnItsPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<int>("row");
        QTest::newRow("Files > Customers") << 0 << "filesList" << "filesStack" << 1;
        QTest::newRow("Operations > Payments") << 1 << "operationsList" << "operationsStack" << 3;
    }
    void openedAgainTheWindowStaysOnItsPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QString, stack);
        QFETCH(int, row);
        MainWindow window;
        QVERIFY(openInWindow(window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The view's own tabs, not those of a page.
        const auto tabs = [&window] {
            return window.centralView()->findChild<QTabWidget *>(QStringLiteral("tabWidget"), Qt::FindDirectChildrenOnly);
        };
        QVERIFY(tabs());
        tabs()->setCurrentIndex(tab);
        auto *pages = named<QListWidget>(window.centralView(), list.toLatin1().constData());
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualItemRect(pages->item(row)).center());
        QCOMPARE(pages->currentRow(), row);

        const QPointer<Campaign> before = window.getCampaign();
        QVERIFY(otherProgram()->addCustomerCat(QStringLiteral("Members")));
        gui().prompt().answer(QStringLiteral("Open Again"));
        QVERIFY(add(window, LaunchId::CustomerCatEditor, {"lineEdit1=Friends"}));
        QTRY_VERIFY(!before && window.getCampaign());

        QWidget *view = window.centralView();
        QVERIFY(tabs());
        QCOMPARE(tabs()->currentIndex(), tab);
        QCOMPARE(named<QListWidget>(view, list.toLatin1().constData())->currentRow(), row);
        QCOMPARE(named<QStackedWidget>(view, stack.toLatin1().constData())->currentIndex(), row);
    }

    // Declined, the window stays as it was and keeps refusing such a change in words.
    void declinedTheCampaignStaysOpen()
    {
        MainWindow window;
        QVERIFY(openInWindow(window));
        const QPointer<Campaign> before = window.getCampaign();
        CampaignPtr other = otherProgram();
        QVERIFY(other->addCustomerCat(QStringLiteral("Members")));
        gui().prompt().answer(QStringLiteral("Not Now"));
        QVERIFY(add(window, LaunchId::CustomerCatEditor, {"lineEdit1=Friends"}));
        QCOMPARE(gui().prompt().asked.last().text, StoreCheck::staleCampaignText());
        QTest::qWait(0);
        QVERIFY(before);
        QCOMPARE(window.getCampaign(), before.data());
        QCOMPARE(namesOf(*otherProgram(), ObjectType::CustomerCat).count(QStringLiteral("Friends")), 0);
    }

    // Opened while the campaign had no users; the other program adds an administrator: the
    // window's next command asks for a login, which the campaign opened again takes.
    void usersAddedByAnotherProgramAskForALogin()
    {
        MainWindow window;
        QVERIFY(openInWindow(window));
        CampaignPtr other = otherProgram();
        QVERIFY(KelvorTest::addLoginUser(*other, QStringLiteral("tom"), QStringLiteral("pw-tom"), TypeUser::Admin));

        gui().prompt().asked.clear();
        gui().prompt().answer(QStringLiteral("Open Again"));
        bool loggedIn = false;
        gui().prompt().onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
            loggedIn = KelvorTest::LoginDriver(p_dialog).logIn(QStringLiteral("tom"), QStringLiteral("pw-tom"));
        });
        QVERIFY(!add(window, LaunchId::CustomerCatEditor, {"lineEdit1=Friends"}));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Permissions")});
        QVERIFY2(gui().prompt().asked.first().text.contains(QStringLiteral("another program gave it users")),
                 qPrintable(gui().prompt().asked.first().text));
        QTRY_VERIFY(loggedIn);
        QVERIFY(window.getCampaign()->getCurrentUser());
        QCOMPARE(window.getCampaign()->getCurrentUser()->getLoginInfos()->getLogin(), QStringLiteral("tom"));
        QCOMPARE(window.statusBar()->findChild<QMenuBar *>()->actions().constFirst()->text(), QStringLiteral("tom"));
        QVERIFY(add(window, LaunchId::CustomerCatEditor, {"lineEdit1=Friends"}));
        QCOMPARE(namesOf(*otherProgram(), ObjectType::CustomerCat).count(QStringLiteral("Friends")), 1);
    }

    // The window read customer Baker; another program then changes or removes Baker. The
    // window's change or removal of Baker is refused in words (not the driver's), the editor
    // keeps what was typed, and the database keeps the other program's change whole.
    void aChangeOfWhatAnotherProgramChangedIsRefused_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::addColumn<bool>("removedHere");
        QTest::newRow("edited by the other program, then edited here") << false << false;
        QTest::newRow("removed by the other program, then edited here") << true << false;
        QTest::newRow("edited by the other program, then removed here") << false << true;
    }
    void aChangeOfWhatAnotherProgramChangedIsRefused()
    {
        QFETCH(bool, removed);
        QFETCH(bool, removedHere);
        CustomerCat *members = m_made->campaign->addCustomerCat(QStringLiteral("Members"));
        QVERIFY(members);
        const Customer *baker = m_made->campaign->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), members);
        QVERIFY(baker);
        const quint32 id = baker->getId();
        MainWindow window;
        QVERIFY(openInWindow(window));
        CampaignPtr other = otherProgram();
        if (removed) {
            QVERIFY(other->removeCustomer(id, TypeID::ById));
        } else {
            Customer *theirs = other->getCustomer(id, TypeID::ById);
            theirs->setInformations(QStringLiteral("Theirs"));
            QVERIFY(theirs->save());
        }

        gui().prompt().asked.clear();
        if (removedHere) {
            // Files > Customers, Baker chosen, Delete, and Yes to its question.
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.centralView()->showFilesWindow(1);
            QWidget *page = window.centralView()->page(QString::fromLatin1(PageId::Customers));
            QVERIFY(page);
            auto *table = named<KELVORTable>(page, "m_table");
            QVERIFY(KelvorTest::TableDriver(*table).click(
                table->model()->rowOf(window.getCampaign()->getCustomer(id, TypeID::ById))));
            gui().prompt().answer(QMessageBox::Yes).answer(QStringLiteral("Not Now"));
            QTest::mouseClick(KelvorTest::usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
            QCOMPARE(gui().prompt().asked.size(), 2);
            QVERIFY(window.getCampaign()->getCustomer(id, TypeID::ById));
        } else {
            gui().prompt().answer(QStringLiteral("Not Now"));
            bool refused = false;
            gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_form) {
                named<QTextEdit>(&p_form, "textEdit1")->setPlainText(QStringLiteral("Mine"));
                QTest::mouseClick(KelvorTest::usable<QPushButton>(p_form.editor(), "btnOK"), Qt::LeftButton);
                QVERIFY(p_form.isVisible());
                QCOMPARE(named<QTextEdit>(&p_form, "textEdit1")->toPlainText(), QStringLiteral("Mine"));
                refused = true;
                p_form.reject();
            });
            LaunchArgs args{{{"mode", "modify"}, {"id", id}}, {}, QDialog::Rejected};
            window.launcher()->launch(QString::fromLatin1(LaunchId::CustomerEditor), window.getCampaign(), &window, &args);
            QVERIFY(refused);
            QCOMPARE(gui().prompt().asked.size(), 1);
        }
        QCOMPARE(gui().prompt().asked.last().text, StoreCheck::staleCampaignText());
        QCOMPARE(gui().prompt().asked.last().message.buttons.first().text, QStringLiteral("Open Again"));
        // The window shows Baker as it read it, and the database holds the other's change.
        QCOMPARE(window.getCampaign()->getCustomer(id, TypeID::ById)->getInformations(), QString());
        const CampaignPtr reread = otherProgram();
        const Customer *stored = reread->getCustomer(id, TypeID::ById);
        QCOMPARE(stored == nullptr, removed);
        if (stored)
            QCOMPARE(stored->getInformations(), QStringLiteral("Theirs"));
    }

    // The campaign's maker adds its first user, an administrator: logged in as that user,
    // told so, and the next command passes.
    void theFirstUserLogsItsMakerIn()
    {
        MainWindow window;
        QVERIFY(openInWindow(window));
        gui().prompt().asked.clear();
        QVERIFY(add(window, LaunchId::UserEditor,
                    {"lineEdit1=Reed", "lineEdit2=Ada", "lineEdit3=ada", "lineEdit4=pw", "lineEdit5=pw",
                     QStringLiteral("choice1=#%1").arg(int(TypeUser::Admin))}));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("First User")});
        QVERIFY2(gui().prompt().asked.first().text.contains(QStringLiteral("You are now logged in as ada.")),
                 qPrintable(gui().prompt().asked.first().text));
        Campaign &campaign = *window.getCampaign();
        QVERIFY(campaign.getCurrentUser());
        QCOMPARE(campaign.getCurrentUser()->getLoginInfos()->getLogin(), QStringLiteral("ada"));
        QCOMPARE(window.statusBar()->findChild<QMenuBar *>()->actions().constFirst()->text(), QStringLiteral("ada"));

        gui().prompt().asked.clear();
        QVERIFY(add(window, LaunchId::CustomerCatEditor, {"lineEdit1=Friends"}));
        QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().titles().join('|')));
        CampaignPtr reopened = otherProgram();
        QCOMPARE(namesOf(*reopened, ObjectType::User), QStringList{QStringLiteral("Reed")});
        QCOMPARE(namesOf(*reopened, ObjectType::CustomerCat).count(QStringLiteral("Friends")), 1);
        QVERIFY(reopened->loginUser(reopened->getUser(0), QStringLiteral("pw")));
    }
};

KELVOR_TEST(TestDatabasePrograms, mariadb)

} // namespace DatabaseProgramsTests
#include "tst_databaseprograms.moc"
