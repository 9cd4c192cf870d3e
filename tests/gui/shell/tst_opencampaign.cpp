/*
 * Drives the main window through opening campaign files and compares its state afterwards with
 * what each outcome should leave: title, status bar, recent list, backup and auto-save thread.
 * Tests write their files first, then make a ScriptedPrompt and the MainWindow, queue answers or
 * dialog handlers ahead of the call that needs them, and read back the recorded questions. Where
 * an open may fail or be refused, another campaign is opened beforehand and a Shown snapshot tells
 * whether it stayed. The settings written by prepare() are part of the expected results, so a test
 * that needs other values overrides them before it makes its window.
 */
#include "support/campaigntestaccess.h"
#include "support/gui/logindriver.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "campaign/organization.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "people/supplier.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "people/customer.h"
#include "shell/autosavethread.h"
#include "shell/frmwelcome.h"
#include "shell/mainwindow.h"
#include "shell/recentcampaigns.h"
#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace OpenCampaignTests {

using KelvorTest::LoginPeople;
using KelvorTest::LoginDriver;
using KelvorTest::ScriptedPrompt;

namespace {

// Button answers are held as plain ints in a QVariant, so that the same answer queue takes
// buttons, typed texts and chosen file paths.
const QVariant kOk(int(QMessageBox::Ok));
const QVariant kYes(int(QMessageBox::Yes));
const QVariant kNo(int(QMessageBox::No));

// A file that is missing or cannot be opened gives an empty array, just as an empty file does.
// Comparing two results therefore proves something only when one of the files is known to have
// content.
QByteArray contents(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when every byte was accepted: write() returns the count, or -1 on an error, and either
// a short count or -1 differs from the size. The QFile is destroyed on return, which flushes and
// closes it before the caller reads the path again.
bool writeBytes(const QString &p_path, const QByteArray &p_bytes)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(p_bytes) == p_bytes.size();
}

/** A campaign file without users (nobody is asked to log in), named p_name. */
QString writeCampaign(const QString &p_path, const QString &p_name = QStringLiteral("Spring fair"))
{
    auto campaign = KelvorTest::fileCampaign(p_name, p_path);
    KELVOR::Organization school;
    school.setName(QStringLiteral("Hill School"));
    campaign->setOrganization(&school);
    // The empty argument leaves the path given to fileCampaign() in use. The result is p_path on
    // success and an empty string on failure, so a caller can test the write and take the name in
    // one step.
    return campaign->saveData(QString()) ? p_path : QString();
}

/** What the window shows of its open campaign, to check later that it stayed. */
struct Shown
{
    explicit Shown(const MainWindow &p_window)
        : campaign(p_window.getCampaign()), page(p_window.centralWidget()), thread(p_window.getAutoSaveThread())
    {
    }
    /** The same campaign, page and running auto-save thread. */
    bool stayedIn(const MainWindow &p_window) const
    {
        // A null campaign or thread gives false, so a window without an open campaign does not
        // count as having stayed. The thread must also still run: with auto-save switched off in
        // the settings this check could not succeed.
        return campaign && campaign == p_window.getCampaign() && page == p_window.centralWidget() && thread
               && thread == p_window.getAutoSaveThread() && thread->isRunning();
    }

    // QPointers turn null when their object is destroyed, so a new campaign or thread allocated at
    // the old address cannot pass for the old one. The page is a plain pointer that is compared
    // but not dereferenced, hence its deletion does no harm here.
    QPointer<KELVOR::Campaign> campaign;
    QWidget *page;
    QPointer<AutoSaveThread> thread;
};

// Null when the central widget is something else, which the tests use both ways: to reach the
// widgets of the welcome screen, and to prove that an open campaign has replaced it.
frmWelcome *welcomeOf(const MainWindow &p_window)
{
    return qobject_cast<frmWelcome *>(p_window.centralWidget());
}

// Finds the entry through the first menu of the menu bar and the submenu's label, mnemonic
// included, so the lookup depends on the untranslated text. It is the first entry of that submenu;
// null means that no submenu has that label.
QAction *openFileEntry(const MainWindow &p_window)
{
    for (QAction *action : p_window.menuBar()->actions().constFirst()->menu()->actions()) {
        if (action->menu() && action->text() == QLatin1String("&Open Campaign"))
            return action->menu()->actions().constFirst();
    }
    return nullptr;
}

/** Asks the window for a campaign file the way the source names: "file dialog" (the
 *  command itself), "file menu", "open key", "welcome button". */
void askForTheFile(MainWindow &p_window, const QString &p_source)
{
    // Looked up for every source, even those that do not use it, so the label is checked each
    // time. A failed QVERIFY returns from this helper, not from the test that called it.
    QAction *entry = openFileEntry(p_window);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("From a Campaign &File..."));
    if (p_source == QLatin1String("file dialog")) {
        // The empty path is what makes the command ask for a file. Calling by name goes through
        // the meta-object, and within one thread the call is direct, so the question has been
        // answered when it returns.
        QMetaObject::invokeMethod(&p_window, "openCampaign", Q_ARG(QString, QString()));
    } else if (p_source == QLatin1String("file menu")) {
        entry->trigger();
    } else if (p_source == QLatin1String("open key")) {
        // Shortcuts are matched for the active window, so the window has to be shown and activated
        // before the key is sent; triggering the action needs neither.
        p_window.show();
        QVERIFY(QTest::qWaitForWindowActive(&p_window));
        QTest::keySequence(&p_window, QKeySequence::Open);
    } else {
        // The button pops the Open Campaign menu up; the entry is chosen in it.
        auto *button = welcomeOf(p_window)->findChild<QPushButton *>(QStringLiteral("btnOpen"));
        QMenu *menu = button->menu();
        QVERIFY(menu && menu->actions().contains(entry));
        // aboutToShow is emitted before the menu is on screen, so a key sent straight from the
        // handler would come too early. The queued call runs when control is back in an event
        // loop, with the menu up, and the single-shot connection makes the choice once.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, entry] {
            QMetaObject::invokeMethod(menu, [menu, entry] {
                menu->setActiveAction(entry);
                QTest::keyClick(menu, Qt::Key_Return);
            }, Qt::QueuedConnection);
        }, Qt::SingleShotConnection);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

// Qt Test runs the private slots as tests, and a slot that has a partner ending in _data runs once
// for each row added there. The fixture reached by gui() supplies the folder the files are written
// to.
class TestOpenCampaign : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    // Asks the fixture for empty settings; what the tests need in them is written by prepare() or
    // by the tests themselves.
    TestOpenCampaign() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private:
    // Places a name in the fixture's folder, the one in which the file dialog is expected to start
    // and whose files backupFollowsTheSetting() counts.
    QString path(const QString &p_name) { return gui().path(p_name); }

    // Backups and auto-save are on because the tests look for the ".backup" copy and for a running
    // thread. A default-constructed QSettings addresses the application's own store, so these
    // temporary objects write where the window reads.
    void prepare() override
    {
        QSettings().setValue(QStringLiteral("General/Backup/State"), true);
        QSettings().setValue(QStringLiteral("General/AutoSave/State"), true);
        QSettings().setValue(QStringLiteral("General/AutoSave/Interval"), 1);
        QSettings().setValue(QStringLiteral("RecentCampaigns/MaxCount"), 5);
    }

private Q_SLOTS:
    void opensFromEverySource_data()
    {
        // The column value selects the branch, the row name is for the test output. "command line"
        // and "recent list" are handled in the test itself; the other four go to askForTheFile().
        QTest::addColumn<QString>("source");
        QTest::newRow("command line") << "command line";
        QTest::newRow("recent list of the welcome screen") << "recent list";
        QTest::newRow("file dialog") << "file dialog";
        QTest::newRow("File > Open Campaign > From a Campaign File") << "file menu";
        QTest::newRow("the Open key") << "open key";
        QTest::newRow("the welcome screen's open button") << "welcome button";
    }

    void opensFromEverySource()
    {
        QFETCH(QString, source);
        const QString file = writeCampaign(path(QStringLiteral("fair.kvl")));
        QVERIFY(!file.isEmpty());
        // The missing file comes first on purpose. It puts fair.kvl at row 1 of the welcome list,
        // makes the dialog skip a folder that does not exist, and lets the test see fair.kvl move
        // to the front without a duplicate while the missing entry is kept.
        QSettings().setValue(QStringLiteral("RecentCampaigns/List"), QStringList{QStringLiteral("/gone/old.kvl"), file});
        ScriptedPrompt prompt;
        QStringList arguments;
        if (source == QLatin1String("command line"))
            arguments = QStringList{QStringLiteral("kelvorvaq"), file};
        // With a file among the arguments the campaign is opened inside the constructor, the first
        // argument being the program's name. For the other sources the list is empty and the
        // window begins with the welcome screen.
        MainWindow window(nullptr, arguments);
        if (source == QLatin1String("recent list")) {
            auto *list = welcomeOf(window)->findChild<QListWidget *>(QStringLiteral("lstRecent"));
            // Row 0 is the missing /gone/old.kvl, so row 1 is the campaign; Return then activates
            // the current row as a user would.
            list->setCurrentRow(1);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (arguments.isEmpty()) {
            // The path is queued before the question, since the dialog is answered while
            // askForTheFile() is still running.
            prompt.answer(file);
            askForTheFile(window, source);
            QCOMPARE(prompt.asked.constLast().kind, QStringLiteral("open"));
            QCOMPARE(prompt.asked.constLast().title, QStringLiteral("Open Existing Campaign"));
            // It starts in the folder of the last campaign whose folder is still there.
            QCOMPARE(prompt.asked.constLast().folder, gui().folder());
        }

        QCOMPARE(prompt.unanswered(), 0);
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getPathCampaign(), file);
        QVERIFY(!window.getCampaign()->isModified());
        QCOMPARE(window.windowTitle(), QStringLiteral("Spring fair - KELVOR++"));
        QVERIFY(!welcomeOf(window));
        // The seeded order was the missing file, then fair.kvl. Opening turns it round, and a
        // third entry here would mean that the file was added again instead of moved.
        QCOMPARE(recentCampaigns(), (QStringList{file, QStringLiteral("/gone/old.kvl")}));
        // The backup is byte for byte the file that was opened. That file has content, as the
        // campaign was just read from it, so two empty results cannot make this pass.
        QCOMPARE(contents(file + QStringLiteral(".backup")), contents(file));
        QVERIFY(window.getAutoSaveThread());
        QVERIFY(window.getAutoSaveThread()->isRunning());
        QVERIFY(!window.statusBar()->isHidden());
        auto *label = window.statusBar()->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("<strong>Spring fair</strong> by Hill School"));
    }

    void commandLineFileIsKeptByItsAbsolutePath()
    {
        const QString file = writeCampaign(path(QStringLiteral("fair.kvl")));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(gui().folder()));
        // The current folder belongs to the whole process, and a failing check returns early. The
        // guard restores it on every way out; it is declared before the window, so the window is
        // destroyed while the folder is still the changed one.
        const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
        ScriptedPrompt prompt;
        // Only the bare name is given, which resolves through the current folder set above. The
        // recent list must hold the full path, or the entry would stop working once the program is
        // started from elsewhere.
        MainWindow window(nullptr, {QStringLiteral("kelvorvaq"), QStringLiteral("fair.kvl")});
        QVERIFY(window.getCampaign());
        QCOMPARE(recentCampaigns().constFirst(), file);
        // Local databases are named, not placed.
        QCOMPARE(MainWindow::commandLineCampaign(QStringLiteral("12")), QStringLiteral("12"));
        QCOMPARE(MainWindow::commandLineCampaign(QStringLiteral("localdb:3")), QStringLiteral("localdb:3"));
    }

    void exampleCampaignOpensWithItsLogins_data()
    {
        // The logins the README gives for the example.
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("vendor");
        // The login also serves as the password in the test. The second column says whether it is
        // entered as a vendor, which decides which of the two current persons the campaign should
        // have.
        QTest::newRow("the administrator") << "admin" << false;
        QTest::newRow("a student vendor") << "minh" << true;
        QTest::newRow("another vendor") << "emma" << true;
    }

    void exampleCampaignOpensWithItsLogins()
    {
        QFETCH(QString, login);
        QFETCH(bool, vendor);
        const QString example = InstallPaths::examplesFolder() + QStringLiteral("Example.kvl");
        QVERIFY(QFile::exists(example));
        // The staged tree stays as built: no backup is written beside the example.
        QSettings().setValue(QStringLiteral("General/Backup/State"), false);
        // Should there be no backup, lastModified() is an invalid time, and two invalid times
        // compare equal. The later comparison thus holds for an absent file as well as for an
        // untouched one.
        const QFileInfo backup(example + QStringLiteral(".backup"));
        const QDateTime backupTime = backup.lastModified();
        ScriptedPrompt prompt;
        const QString password = login;
        // Registered before the window is made, because the login dialog comes up inside the
        // constructor. A failed check in the handler leaves only the handler; the checks on the
        // current user and vendor then show that nobody got in.
        prompt.onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
            QVERIFY(LoginDriver(p_dialog).logIn(login, password, vendor));
        });
        MainWindow window(nullptr, {QStringLiteral("kelvorvaq"), example});
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        QVERIFY(window.getCampaign());
        // Just one of the two is set: "minh" gives a current vendor and no user, "admin" a user
        // and no vendor.
        QCOMPARE(window.getCampaign()->getCurrentUser() != nullptr, !vendor);
        QCOMPARE(window.getCampaign()->getCurrentVendor() != nullptr, vendor);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral(" - KELVOR++")));
        QCOMPARE(window.statusBar()->findChild<QMenuBar *>()->actions().constFirst()->text(), login);
        // Amounts carry the campaign's currency.
        QCOMPARE(window.getCampaign()->formatCurrency(KELVOR::Amount(5.25)), QStringLiteral("$ 5.25"));
        // A new QFileInfo is made from the path because the first one caches what it has read and
        // would return the old time again.
        QCOMPARE(QFileInfo(backup.filePath()).lastModified(), backupTime);
    }

    void userOrVendorState_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("vendor");
        QTest::newRow("a user") << "uma" << false;
        QTest::newRow("a vendor") << "sam" << true;
    }

    void userOrVendorState()
    {
        QFETCH(QString, login);
        QFETCH(bool, vendor);
        const QString file = path(QStringLiteral("people.kvl"));
        {
            // The scope ends the LoginPeople that wrote the file before the window reads it, so
            // what the window shows comes from the file.
            LoginPeople people;
            QVERIFY(people.campaign->saveData(file));
        }
        ScriptedPrompt prompt;
        MainWindow window;
        prompt.onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
            QVERIFY(LoginDriver(p_dialog).logIn(login, LoginPeople::password(login), vendor));
        });
        // Here the window exists before the campaign is opened, so the handler needs to be in
        // place only by this call, not by the constructor.
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, file);
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getCurrentVendor() != nullptr, vendor);
        QCOMPARE(window.getCampaign()->getCurrentUser() != nullptr, !vendor);
        // isHidden() tells whether the bar itself was hidden. isVisible() would be false for every
        // bar, as the window is not shown in this test.
        for (QToolBar *bar : window.findChildren<QToolBar *>())
            QCOMPARE(bar->isHidden(), vendor);
        QMenu *userMenu = window.statusBar()->findChild<QMenuBar *>()->actions().constFirst()->menu();
        QCOMPARE(userMenu->title(), login);
        // A vendor sees the login name as the title of the menu but cannot open it; a user can.
        QCOMPARE(userMenu->isEnabled(), !vendor);
    }

    void backupFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::newRow("backups on: the old backup is replaced") << true;
        QTest::newRow("backups off: nothing is written") << false;
    }

    void backupFollowsTheSetting()
    {
        QFETCH(bool, backup);
        QSettings().setValue(QStringLiteral("General/Backup/State"), backup);
        const QString file = writeCampaign(path(QStringLiteral("fair.kvl")));
        const QString copy = file + QStringLiteral(".backup");
        // An older backup is put there so that both rows can tell a result: with backups on its
        // text must give way to the campaign's bytes, with backups off it must survive.
        QVERIFY(writeBytes(copy, "an older backup"));
        ScriptedPrompt prompt;
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, file);
        QVERIFY(window.getCampaign());
        QCOMPARE(contents(copy), backup ? contents(file) : QByteArray("an older backup"));
        // Only the campaign and its backup: the copy was renamed into place.
        QCOMPARE(QDir(gui().folder()).entryList(QDir::Files).size(), 2);
    }

    void openErrors_data()
    {
        // The kind is a keyword for the file to prepare or, when no keyword matches, the very text
        // handed to loadCampaign(), as with "localdb:abc".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<KELVOR::FileErrorCode>("error");
        QTest::newRow("a folder") << "folder" << KELVOR::FileErrorCode::FileNotAccessible;
        QTest::newRow("a truncated campaign file") << "truncated" << KELVOR::FileErrorCode::BadFileFormat;
        // Read as far as it goes, it would be a campaign without orders: no repair is offered.
        QTest::newRow("a campaign file whose end was zeroed") << "zeroed" << KELVOR::FileErrorCode::BadFileFormat;
        QTest::newRow("localdb: with a name that is no number") << "localdb:abc" << KELVOR::FileErrorCode::FileNotFound;
        QTest::newRow("a text file") << "text" << KELVOR::FileErrorCode::BadFileFormat;
    }

    void openErrors()
    {
        QFETCH(QString, kind);
        QFETCH(KELVOR::FileErrorCode, error);
        QString given;
        if (kind == QLatin1String("folder")) {
            given = gui().folder();
        } else if (kind == QLatin1String("truncated")) {
            const QByteArray whole = contents(writeCampaign(path(QStringLiteral("whole.kvl"))));
            given = path(QStringLiteral("cut.kvl"));
            // The first half is a real beginning, so the file is recognisable at its start and
            // breaks off later.
            QVERIFY(writeBytes(given, whole.left(whole.size() / 2)));
        } else if (kind == QLatin1String("zeroed")) {
            const QByteArray whole = contents(writeCampaign(path(QStringLiteral("whole.kvl"))));
            given = path(QStringLiteral("zeroed.kvl"));
            // The length stays that of the whole file and only the content is lost. The zeros are
            // counted by subtraction, so rounding does not matter: 1000 bytes give 333 kept and
            // 667 zeros.
            QVERIFY(writeBytes(given, whole.left(whole.size() / 3) + QByteArray(whole.size() - whole.size() / 3, '\0')));
        } else if (kind == QLatin1String("text")) {
            given = path(QStringLiteral("notes.kvl"));
            QVERIFY(writeBytes(given, "shopping list\n"));
        } else {
            given = kind;
        }
        const QString other = writeCampaign(path(QStringLiteral("open.kvl")), QStringLiteral("Open one"));
        ScriptedPrompt prompt;
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, other);
        const Shown shown(window);
        // Checks the snapshot before the failing call. Without a campaign and a running thread at
        // this point, the same check afterwards would say nothing about the error.
        QVERIFY(shown.stayedIn(window));
        // Drops what was recorded while the first campaign opened, so the titles compared below
        // belong to the failing open.
        prompt.asked.clear();
        // Ok closes the error box and Yes agrees to remove the entry. The second question depends
        // on the path being in the recent list, which is why it is added by hand before the call.
        prompt.answer(kOk).answer(kYes);
        addRecentCampaign(given);

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, given);

        QCOMPARE(prompt.titles(), (QStringList{QStringLiteral("Error"), QStringLiteral("Remove Item")}));
        QCOMPARE(prompt.asked.constFirst().text, KELVOR::getLiteralFileErrorCode(error));
        QVERIFY(shown.stayedIn(window));
        QVERIFY(!recentCampaigns().contains(given));
    }

    void firstVersionCampaign_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("converted");
        QTest::newRow("converted") << kYes << true;
        QTest::newRow("conversion refused") << kNo << false;
    }

    void firstVersionCampaign()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, converted);
        const QString old = path(QStringLiteral("old.ini"));
        // A minimal file of the old format: a version line and the campaign's name, which must
        // turn up in the window title once converted.
        QVERIFY(writeBytes(old, "[main]\nversionFichier=1.3\nnomCampagne=Old fair\n"));
        const QString other = writeCampaign(path(QStringLiteral("open.kvl")), QStringLiteral("Open one"));
        ScriptedPrompt prompt;
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, other);
        const Shown shown(window);
        prompt.asked.clear();
        prompt.answer(answer);

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, old);

        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("Open Campaign")});
        const ScriptedPrompt::Asked &question = prompt.asked.constFirst();
        QVERIFY(question.text.startsWith(QStringLiteral("You're about to open a campaign created with a previous "
                                                        "release of KELVOR.")));
        QCOMPARE(question.message.buttons.size(), 2);
        // Two views of the same outcome. Refused, the earlier campaign is still the one shown;
        // converted, it has been destroyed and its QPointer is null.
        QCOMPARE(shown.stayedIn(window), !converted);
        QCOMPARE(shown.campaign.isNull(), converted);
        QCOMPARE(window.windowTitle(), converted ? QStringLiteral("Old fair - KELVOR++") : QStringLiteral("Open one - KELVOR++"));
        // A refused conversion leaves no trace in the recent list, unlike a refused login, after
        // which the file is kept there.
        QCOMPARE(recentCampaigns().contains(old), converted);
    }

    void repairLoop_data()
    {
        QTest::addColumn<bool>("otherCategory"); // a category the repair can take
        QTest::addColumn<QVariantList>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("repaired");
        QTest::newRow("repaired at the first answer") << true << QVariantList{kYes} << 1 << true;
        QTest::newRow("left unrepaired") << true << QVariantList{kNo} << 1 << false;
        // Yes asks for the repair and Ok closes the message that it did not work, hence two
        // questions. A third would mean that the same error was offered for repair again.
        QTest::newRow("a repair that changes nothing is said so, and not asked again")
            << false << QVariantList{kYes, kOk} << 2 << false;
    }

    void repairLoop()
    {
        QFETCH(bool, otherCategory);
        QFETCH(QVariantList, answers);
        QFETCH(int, questions);
        QFETCH(bool, repaired);
        const QString file = path(QStringLiteral("broken.kvl"));
        {
            auto campaign = KelvorTest::peopleCampaign();
            KELVOR::Customer *customer = campaign->addCustomer(QStringLiteral("Lee"), QStringLiteral("Ann"), 1);
            QVERIFY(customer);
            // Both ways end in the same error text. A customer without category can be repaired
            // while the campaign still holds one; with the category taken out of the campaign
            // there is none to give.
            if (otherCategory)
                customer->setCategory(nullptr);
            else
                QVERIFY(KELVOR::CampaignTestAccess::take(*campaign, KELVOR::ObjectType::CustomerCat, 0));
            QVERIFY(campaign->saveData(file));
        }
        ScriptedPrompt prompt;
        MainWindow window;
        prompt.asked.clear();
        for (const QVariant &answer : answers)
            prompt.answer(answer);

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, file);

        // The exact count is what shows the loop ending: one question after a successful or
        // refused repair, two when the repair changed nothing.
        QCOMPARE(prompt.asked.size(), questions);
        QCOMPARE(prompt.asked.constFirst().title, QStringLiteral("Error in campaign"));
        QCOMPARE(prompt.asked.constFirst().text, QStringLiteral("An error has been detected in the campaign :\n"
                                                               "Customer Category does not exists\n\nDo you want to try repair it ?"));
        if (questions > 1) {
            const ScriptedPrompt::Asked &told = prompt.asked.constLast();
            QCOMPARE(told.title, QStringLiteral("Error in campaign"));
            QCOMPARE(told.text, QStringLiteral("This error in the campaign could not be repaired :\n"
                                               "Customer Category does not exists\n\nThe campaign opens with it."));
        }
        // The campaign opens repaired or not.
        QVERIFY(window.getCampaign());
        // The category is there only in the repaired row; in the other two the campaign opens with
        // the fault still in it.
        QCOMPARE(window.getCampaign()->getCustomer(0)->getCategory() != nullptr, repaired);
    }

    void aProductWithoutSupplierIsNoFault_data()
    {
        QTest::addColumn<quint32>("supplier");
        QTest::addColumn<QStringList>("asked");
        // Id 0 stands for "no supplier" and must pass without a question, while 99 refers to a
        // supplier that is not there and is reported.
        QTest::newRow("no supplier (id 0): nothing to repair") << 0u << QStringList{};
        QTest::newRow("a supplier the campaign does not hold")
            << 99u << QStringList{"An error has been detected in the campaign :\nSupplier does not exists\n\nDo you want to try repair it ?"};
    }

    void aProductWithoutSupplierIsNoFault()
    {
        QFETCH(quint32, supplier);
        QFETCH(QStringList, asked);
        const QString file = path(QStringLiteral("stock.kvl"));
        {
            auto campaign = KelvorTest::peopleCampaign();
            KELVOR::ProductCat *category = campaign->addProductCat(QStringLiteral("Bakery"));
            QVERIFY(category);
            // The campaign has one supplier, so id 99 is missing from a list that is not empty.
            QVERIFY(campaign->addSupplier(QStringLiteral("Millers"), KELVOR::Location()));
            QVERIFY(campaign->addProduct(QStringLiteral("Cookie"), category->getId(), supplier, KELVOR::Amount(1),
                                         KELVOR::Amount(2)));
            QVERIFY(campaign->saveData(file));
        }
        ScriptedPrompt prompt;
        MainWindow window;
        prompt.asked.clear();
        // Refuses the repair, so that the id can be compared as it was stored. In the row with id
        // 0 nothing is asked and the answer stays unused.
        prompt.answer(kNo);
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, file);
        QStringList texts;
        for (const ScriptedPrompt::Asked &question : std::as_const(prompt.asked))
            texts << question.text;
        QCOMPARE(texts, asked);
        QVERIFY(window.getCampaign());
        // The stored id comes back unchanged in both rows, 99 included, since opening alone does
        // not alter the product.
        QCOMPARE(window.getCampaign()->getProduct(0)->getIdSupplier(), supplier);
    }

    void refusedLoginLeavesTheOpenCampaign()
    {
        const QString first = writeCampaign(path(QStringLiteral("open.kvl")), QStringLiteral("Open one"));
        const QString guarded = path(QStringLiteral("people.kvl"));
        {
            LoginPeople people;
            QVERIFY(people.campaign->saveData(guarded));
        }
        ScriptedPrompt prompt;
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, first);
        const Shown shown(window);
        QVERIFY(shown.stayedIn(window));
        // Makes the open campaign modified, which brings up the question about unsaved changes
        // that Discard answers.
        shown.campaign->setReportStyle(QStringLiteral("Blue"));
        prompt.asked.clear();
        prompt.answer(int(QMessageBox::Discard));

        // Closing the dialog without logging in is the refusal.
        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) { p_dialog.close(); });
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, guarded);

        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("KELVOR++")});
        QVERIFY(shown.stayedIn(window));
        // Discard was the answer, yet the change must still be there: it may be given up only when
        // the other campaign really takes over.
        QVERIFY(shown.campaign->isModified());
        QCOMPARE(window.windowTitle(), QStringLiteral("Open one - KELVOR++"));
        // The list keeps what was opened, logged into or not.
        QCOMPARE(recentCampaigns().constFirst(), guarded);
    }

    void aSecondCampaignGetsItsOwnThread()
    {
        const QString first = writeCampaign(path(QStringLiteral("one.kvl")), QStringLiteral("One"));
        const QString second = writeCampaign(path(QStringLiteral("two.kvl")), QStringLiteral("Two"));
        ScriptedPrompt prompt;
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, first);
        QPointer<AutoSaveThread> oldThread = window.getAutoSaveThread();
        QPointer<KELVOR::Campaign> oldCampaign = window.getCampaign();
        bool threadGoneFirst = false;
        // The destroyed signal tells the order of the two deletions: when the campaign goes, the
        // thread's QPointer must already be null. The flag starts as false, so a campaign that is
        // not destroyed fails as well.
        connect(oldCampaign, &QObject::destroyed, this, [&] { threadGoneFirst = oldThread.isNull(); });

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, second);

        QVERIFY(oldCampaign.isNull());
        QVERIFY(threadGoneFirst);
        QVERIFY(window.getAutoSaveThread());
        QVERIFY(window.getAutoSaveThread()->isRunning());
        QCOMPARE(window.windowTitle(), QStringLiteral("Two - KELVOR++"));
        // One label and one user menu, showing the second campaign.
        QCOMPARE(window.statusBar()->findChildren<QMenuBar *>().size(), 1);
        QCOMPARE(window.statusBar()->findChildren<QLabel *>().size(), 1);
        QCOMPARE(window.statusBar()->findChild<QLabel *>()->text(), QStringLiteral("<strong>Two</strong> by Hill School"));
    }

    void aFailedSaveWithdraws()
    {
        // The first campaign gets a subfolder of its own, so that its folder can be removed while
        // two.kvl stays readable.
        QVERIFY(QDir(gui().folder()).mkdir(QStringLiteral("one")));
        const QString file = writeCampaign(path(QStringLiteral("one/one.kvl")), QStringLiteral("One"));
        const QString second = writeCampaign(path(QStringLiteral("two.kvl")), QStringLiteral("Two"));
        ScriptedPrompt prompt;
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, file);
        const Shown shown(window);
        shown.campaign->setReportStyle(QStringLiteral("Blue"));
        // Its folder goes: the save cannot write.
        QVERIFY(QDir(path(QStringLiteral("one"))).removeRecursively());
        prompt.asked.clear();
        // Save answers the question about the changed campaign, and Ok closes the message that
        // saving failed.
        prompt.answer(int(QMessageBox::Save)).answer(kOk);

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, second);

        // Both boxes carry the same title, so the text of the last one is checked to tell the
        // failure from the question.
        QCOMPARE(prompt.titles(), (QStringList{QStringLiteral("KELVOR++"), QStringLiteral("KELVOR++")}));
        QVERIFY(prompt.asked.constLast().text.startsWith(QStringLiteral("The campaign \"One\" could not be saved")));
        QVERIFY(shown.stayedIn(window));
        QVERIFY(shown.campaign->isModified());
        // The open was withdrawn at the failed save, before the second file reached the recent
        // list.
        QVERIFY(!recentCampaigns().contains(second));
    }
};

KELVOR_TEST(TestOpenCampaign)

} // namespace OpenCampaignTests
#include "tst_opencampaign.moc"
