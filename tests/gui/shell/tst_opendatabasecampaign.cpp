/*
 * Opens database campaigns through the main window's commands and loadCampaign(), and checks the
 * questions asked, the campaign shown and the reference kept in the recent list. prepare() gives
 * LocalDBManager a folder of the test's own before a database is made, so numbering starts at 0
 * and creation order decides the number. Campaigns are created or damaged through objects that are
 * gone again before the window opens the same database. Dialog handlers and answers must be in
 * place before the command is triggered, because the dialogs run inside that call; the MySQL tests
 * need a database server as well.
 */
#include "support/gui/opendbdriver.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/logindriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/mysqlclient.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "campaign/enumerations.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/settingkeys.h"
#include "people/user.h"
#include "setup/frmnouvellecampagne.h"
#include "setup/frmopendb.h"
#include "shell/mainwindow.h"
#include "shell/recentcampaigns.h"
#include "shell/startup.h"
#include "storage/campaigndatabase.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "storage/localdbmanager.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QWizard>
#include <QMenuBar>
#include <QStatusBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace OpenDatabaseCampaignTests {

using KelvorTest::DialogDriver;
using KelvorTest::named;
using KelvorTest::ScriptedPrompt;
using KelvorTest::TestDatabase;

namespace {

const QVariant kOk(int(QMessageBox::Ok));
const QVariant kNo(int(QMessageBox::No));

/** The backup copy of local database 0 that opening a local database makes. */
QString backupOfFirstDatabase()
{
    // The path lies beside the program's folder, outside the fixture's own. The file would
    // therefore outlast a test, and prepare() and tidy() both remove it.
    return InstallPaths::programFolder() + QStringLiteral("../backup/0.db");
}

/** Runs the main window's command of that name as its menu entry does. */
bool trigger(MainWindow &p_window, const char *p_command)
{
    // Looks the action up by object name. An unknown or disabled action gives false, since
    // trigger() on a disabled action would silently do nothing. True means that the command ran,
    // not that a campaign was opened; callers check that themselves.
    auto *action = p_window.findChild<QAction *>(QLatin1String(p_command));
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace

// Opening the campaigns that live in databases: local SQLite databases by their number, and
// MySQL campaigns through their link files, whose password the user gives.
class TestOpenDatabaseCampaign : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestOpenDatabaseCampaign() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private:
    QString path(const QString &p_name) { return gui().path(p_name); }

    /** A local database campaign, number 0 of the local database folder. */
    bool makeLocalDatabase()
    {
        bool ok = false;
        // The returned object belongs to the unique_ptr and is destroyed on return, so the window
        // later opens the database from its file. The number is 0 only while the folder holds no
        // other database.
        const std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::newCampaign_LocalDB(
            QStringLiteral("Spring fair"), TestDatabase::schemaScript(KELVOR::StorageFormat::LocalDatabase), &ok));
        return ok;
    }

    /** Local databases 0 "Spring fair" and 1 "Autumn fair", under those names in the
     *  settings as the new-campaign wizard leaves them. */
    bool makeTwoFairs()
    {
        // The order of the names decides the numbers: "Spring fair" becomes database 0 and "Autumn
        // fair" database 1.
        for (const char *name : {"Spring fair", "Autumn fair"}) {
            bool ok = false;
            const std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::newCampaign_LocalDB(
                QLatin1String(name), TestDatabase::schemaScript(KELVOR::StorageFormat::LocalDatabase), &ok));
            if (!ok)
                return false;
        }
        // The list is read by position, the index being the database number, so it must keep the
        // order of creation above.
        SettingKeys::LocalDatabaseNames.setValue({QStringLiteral("Spring fair"), QStringLiteral("Autumn fair")});
        return true;
    }

    void prepare() override
    {
        QSettings().setValue(QStringLiteral("General/Backup/State"), true);
        QSettings().setValue(QStringLiteral("RecentCampaigns/MaxCount"), 5);
        // Has to come before a database is created or listed; the manager is a shared instance,
        // and the tests and the window both use the folder set here.
        KELVOR::LocalDBManager::getInstance()->setPath(path(QStringLiteral("database")));
        // A copy left from an earlier run would let localDatabaseOpensByItsNumber() find a backup
        // that its own opening did not make.
        QFile::remove(backupOfFirstDatabase());
    }
    void tidy() override
    {
        // The shared manager is dropped together with its path, so that the next test does not go
        // on with a folder belonging to this one.
        KELVOR::LocalDBManager::deleteInstance();
        QFile::remove(backupOfFirstDatabase());
    }

private Q_SLOTS:
    void localDatabaseOpensByItsNumber_data()
    {
        // Two spellings of the same database; both must open number 0.
        QTest::addColumn<QString>("given");
        QTest::newRow("a number") << QStringLiteral("0");
        QTest::newRow("the localdb: prefix") << QStringLiteral("localdb:0");
    }

    void localDatabaseOpensByItsNumber()
    {
        QFETCH(QString, given);
        QVERIFY(makeLocalDatabase());
        ScriptedPrompt prompt;
        MainWindow window;
        // What the window asks when it is made is no part of the opening.
        prompt.asked.clear();

        // The format passed is LocalFile although the campaign is a database. The reference itself
        // decides, as the check on getStorageFormat() below shows.
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, given);

        // On failure the titles of the unexpected questions are printed, which tells what the
        // window wanted to know.
        QVERIFY2(prompt.asked.isEmpty(), qPrintable(prompt.titles().join(QLatin1Char(','))));
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getStorageFormat(), KELVOR::StorageFormat::LocalDatabase);
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Spring fair"));
        // The reference is kept as it was given: "0" stays "0" and is not rewritten to
        // "localdb:0".
        QCOMPARE(recentCampaigns().value(0), given);
        // The folder of local databases is copied beside the program's; no ".backup" file.
        QVERIFY(QFileInfo::exists(backupOfFirstDatabase()));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("database/0.db.backup"))));
    }

    // The user menu on a campaign whose every change is stored at once: the new password
    // is in the database as its digest, with nothing left to save.
    void changeMyPasswordOnALocalDatabase()
    {
        {
            // The user is added in a scope of its own, so the object that wrote the database is
            // gone before the window opens it and asks for the login.
            bool ok = false;
            const std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::newCampaign_LocalDB(
                QStringLiteral("Spring fair"), TestDatabase::schemaScript(KELVOR::StorageFormat::LocalDatabase), &ok));
            QVERIFY(ok);
            KELVOR::LoginInfos login;
            login.setLogin(QStringLiteral("ada"));
            login.setPassword(QStringLiteral("pw-ada"));
            QVERIFY(campaign->addUser(QStringLiteral("ADA"), QStringLiteral("First"), login, KELVOR::TypeUser::Admin));
        }
        ScriptedPrompt prompt;
        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) {
            QVERIFY(KelvorTest::LoginDriver(p_dialog).logIn(QStringLiteral("ada"), QStringLiteral("pw-ada")));
        });
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, QStringLiteral("0"));
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        QVERIFY(window.getCampaign() && window.getCampaign()->getCurrentUser());
        QCOMPARE(window.statusBar()->findChild<QMenuBar *>()->actions().constFirst()->text(), QStringLiteral("ada"));
        prompt.asked.clear();
        // Four answers in the order of the questions: the present password, the new one, the new
        // one repeated, and Ok for the closing message.
        prompt.answer(QStringLiteral("pw-ada")).answer(QStringLiteral("new secret")).answer(QStringLiteral("new secret")).answer(kOk);

        QAction *change = nullptr;
        // The action is found by its label, mnemonic included. Finding none leaves the pointer
        // null, which the check after the loop reports before trigger() is reached.
        for (QAction *action : window.findChildren<QAction *>()) {
            if (action->text() == QLatin1String("Change M&y Password"))
                change = action;
        }
        QVERIFY(change && change->isEnabled());
        change->trigger();

        QCOMPARE(prompt.asked.size(), 4);
        QCOMPARE(prompt.asked.constLast().text, QStringLiteral("The password has been succesfully changed."));
        // Nothing is left to save, because the change went to the database when it was made.
        QVERIFY(!window.getCampaign()->isModified());
        // Unloaded first, so that the check below reads the database through a new campaign and
        // not the objects the window held.
        window.unloadCampaign();
        const std::unique_ptr<KELVOR::Campaign> reopened(KELVOR::Campaign::openCampaign_LocalDB(0, QString()));
        QCOMPARE(reopened->getLastFileError(), KELVOR::FileErrorCode::NoError);
        // The stored value is the MD5 digest of the new password, not its text. The login at the
        // start was typed as plain text all the same.
        QCOMPARE(reopened->getUser(0)->getLoginInfos()->getPassword(), KELVOR::hashMD5(QStringLiteral("new secret")));
    }

    // New Campaign runs the wizard; the local database it made opens at once, and its
    // administrator logs in.
    void newCampaignOpensWhatTheWizardMade()
    {
        ScriptedPrompt prompt;
        // Walks the wizard while its dialog is open. next() validates the current page, so the
        // fields of a page must be filled in before moving on; four calls lead to the page with
        // the Finish button.
        prompt.onDialog<frmNouvelleCampagne>([](frmNouvelleCampagne &p_wizard) {
            // A field that is not found is skipped without a word. The test then fails later, at
            // the campaign's name or at the login.
            const auto type = [&p_wizard](const char *p_field, const QString &p_text) {
                if (auto *field = named<QLineEdit>(&p_wizard, p_field))
                    field->setText(p_text);
            };
            p_wizard.next();
            type("m_campaignName", QStringLiteral("Book Fair"));
            p_wizard.next();
            type("m_organisation", QStringLiteral("Library Friends"));
            p_wizard.next();
            type("m_adminName", QStringLiteral("Reed"));
            type("m_adminFirstName", QStringLiteral("Ada"));
            type("m_password", QStringLiteral("pw"));
            type("m_retypePassword", QStringLiteral("pw"));
            p_wizard.next();
            p_wizard.button(QWizard::FinishButton)->click();
        });
        prompt.onDialog<frmIdentification>([](frmIdentification &p_dialog) {
            // The login is built from the names typed into the wizard: first name "Ada" and name
            // "Reed" give "ada.reed".
            QVERIFY(KelvorTest::LoginDriver(p_dialog).logIn(QStringLiteral("ada.reed"), QStringLiteral("pw")));
        });
        MainWindow window;
        prompt.asked.clear();
        // Answers the one message box expected, titled "New Campaign".
        prompt.answer(kOk);

        QVERIFY(trigger(window, "actNewCampaign"));

        // The order matters: the wizard comes first, then the login for the database it has made.
        QCOMPARE(prompt.dialogs(), (QStringList{QStringLiteral("frmNouvelleCampagne"), QStringLiteral("frmIdentification")}));
        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("New Campaign")});
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getStorageFormat(), KELVOR::StorageFormat::LocalDatabase);
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Book Fair"));
        QVERIFY(window.getCampaign()->getCurrentUser());
        // The new database is the first in the empty folder, hence number 0, and it is listed with
        // the "localdb:" prefix.
        QCOMPARE(recentCampaigns().value(0), QStringLiteral("localdb:0"));
    }

    // From Local Database lists the databases by their names; the chosen one opens and the
    // recent list keeps its number.
    void fromLocalDatabaseOpensTheChosenOne()
    {
        QVERIFY(makeTwoFairs());
        // The dialog's buttons are as high as the first start makes them (none when missing).
        SettingKeys::ButtonHeight.setValue(25);
        ScriptedPrompt prompt;
        // Runs while the dialog is open, inside the triggered command. A failed check here ends
        // the handler only; the campaign's name checked afterwards shows whether the choice took
        // effect.
        prompt.onDialog<frmOpenDB>([](frmOpenDB &p_dialog) {
            auto *list = named<QListWidget>(&p_dialog, "m_databases");
            QCOMPARE(list->count(), 2);
            // Row 1 is database 1, "Autumn fair". Choosing the second row shows that the selection
            // counts and not just the first entry.
            list->setCurrentRow(1);
            QVERIFY(DialogDriver(p_dialog).ok());
        });
        MainWindow window;

        QVERIFY(trigger(window, "actOpenLocalDB"));

        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Autumn fair"));
        QCOMPARE(recentCampaigns().value(0), QStringLiteral("localdb:1"));
    }

    // Each entry of From Local Database names the campaign its database holds, whatever the
    // settings keep (nothing, or the name of a database that went before); the settings
    // name a database that cannot be read.
    void fromLocalDatabaseListsTheNamesTheDatabasesHold()
    {
        // Creates databases 0 and 1. Their names differ on purpose from those written to the
        // settings further down.
        for (const char *name : {"Lite Fair", "Spring fair"}) {
            bool ok = false;
            const std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::newCampaign_LocalDB(
                QLatin1String(name), TestDatabase::schemaScript(KELVOR::StorageFormat::LocalDatabase), &ok));
            QVERIFY(ok);
        }
        // Database 2 is no database at all.
        QFile broken(KELVOR::LocalDBManager::getInstance()->getDatabaseFullPath(2));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a database") > 0);
        // Closing flushes the text to the disk, so the file has its content when the dialog looks
        // at it.
        broken.close();
        // One case for each position: no name for 0, an outdated name for 1, and for 2 a name that
        // is the only source left.
        SettingKeys::LocalDatabaseNames.setValue({QString(), QStringLiteral("Old fair"), QStringLiteral("Autumn fair")});
        ScriptedPrompt prompt;
        QStringList listed;
        // The texts are copied out while the dialog exists, since its list is gone when they are
        // compared.
        prompt.onDialog<frmOpenDB>([&listed](frmOpenDB &p_dialog) {
            auto *list = named<QListWidget>(&p_dialog, "m_databases");
            for (int row = 0; row < list->count(); ++row)
                listed << list->item(row)->text();
            list->setCurrentRow(0);
            QVERIFY(DialogDriver(p_dialog).ok());
        });
        MainWindow window;

        QVERIFY(trigger(window, "actOpenLocalDB"));

        // Databases 0 and 1 answer for themselves, so "Old fair" does not appear; only the
        // unreadable number 2 takes its name from the settings.
        QCOMPARE(listed, (QStringList{"0 - Lite Fair", "1 - Spring fair", "2 - Autumn fair"}));
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Lite Fair"));
    }

    // The welcome screen and File > Recent Campaigns name each local database campaign and
    // say where it is stored; behind the text the entry keeps the reference that opens it.
    void recentListsNameLocalDatabases()
    {
        QVERIFY(makeTwoFairs());
        ScriptedPrompt prompt;
        MainWindow window;
        // Opening 0 and then 1 leaves 1 at the front of the recent list, the order that the checks
        // below count on.
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, QStringLiteral("localdb:0"));
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, QStringLiteral("localdb:1"));
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Autumn fair"));
        // Closing the campaign brings the welcome screen back as the central widget, where the
        // list is looked up afterwards.
        window.unloadCampaign();
        QCOMPARE(recentCampaigns().mid(0, 2), (QStringList{QStringLiteral("localdb:1"), QStringLiteral("localdb:0")}));

        const QString folder = path(QStringLiteral("database"));
        // The expected text is the campaign's name followed by the file in brackets, so the entry
        // for "localdb:1" ends in "/1.db)".
        const QStringList shown = {QStringLiteral("Autumn fair (%1/1.db)").arg(folder),
                                   QStringLiteral("Spring fair (%1/0.db)").arg(folder)};
        auto *list = named<QListWidget>(window.centralWidget(), "lstRecent");
        QStringList listed;
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        QCOMPARE(listed.mid(0, 2), shown);
        auto *recent = window.findChild<QMenu *>(QStringLiteral("menuRecent"));
        QVERIFY(recent);
        // The signal stands in for opening the menu, so that its entries are brought up to date
        // without showing it.
        Q_EMIT recent->aboutToShow();
        QStringList entries;
        for (const QAction *action : recent->actions())
            entries << action->text();
        QCOMPARE(entries.mid(0, 2), shown);

        // A name gone from the store: the database tells it.
        SettingKeys::LocalDatabaseNames.setValue({QStringLiteral("Spring fair")});
        Q_EMIT recent->aboutToShow();
        QCOMPARE(recent->actions().constFirst()->text(), shown.first());

        // Row 1 is "localdb:0". That "Spring fair" opens proves that the entry leads to its
        // reference and not to the text it shows.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Spring fair"));
        // Opening "localdb:0" moved it to the front, so entry 1 is now "localdb:1". aboutToShow is
        // not emitted again here, so the menu must already follow the new order for "Autumn fair"
        // to open.
        recent->actions().at(1)->trigger();
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Autumn fair"));
        QVERIFY2(prompt.asked.isEmpty(), qPrintable(prompt.titles().join(QLatin1Char(','))));
    }

    // From a MySQL Database opens the campaign of the record typed into its dialog; a
    // database that holds no campaign is told in words, with the way to make one.
    void fromMySQLOpensTheTypedRecord_data()
    {
        // "campaign" creates tables and campaign, "tables" runs the schema script alone, and
        // "empty" leaves the new database as it is.
        QTest::addColumn<QString>("content");
        QTest::newRow("a campaign") << "campaign";
        QTest::newRow("an empty database") << "empty";
        QTest::newRow("the tables without a campaign") << "tables";
    }
    void fromMySQLOpensTheTypedRecord()
    {
        QFETCH(QString, content);
        auto server = TestDatabase::create(QStringLiteral("mariadb"), TestDatabase::Content::Unopened);
        QVERIFY2(server->isReady(), qPrintable(server->errorText()));
        KELVOR::DBInfos infos = server->infos();
        if (content == QLatin1String("campaign")) {
            bool ok = false;
            // The path of the link file is empty: this campaign is to be reached by the typed
            // record and not through a file.
            const std::unique_ptr<KELVOR::Campaign> created(KELVOR::Campaign::newCampaign_MySQLDB(
                QStringLiteral("Harvest fair"), QString(), &infos,
                TestDatabase::schemaScript(KELVOR::StorageFormat::MySQLDatabase), &ok));
            QVERIFY(ok);
        } else if (content == QLatin1String("tables")) {
            const QString error =
                KelvorTest::runMySQLScript(infos, TestDatabase::schemaScript(KELVOR::StorageFormat::MySQLDatabase));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        SettingKeys::ButtonHeight.setValue(25);
        ScriptedPrompt prompt;
        // Enters the connection data of the test server into the dialog; the captured record must
        // outlive the triggered command, which it does as a local of the test.
        prompt.onDialog<frmOpenDB>([&infos](frmOpenDB &p_dialog) {
            QVERIFY(KelvorTest::openMySQLDialog(p_dialog, infos));
        });
        MainWindow window;
        prompt.asked.clear();
        // Meant for the error box of the two rows without a campaign. In the row with one it stays
        // unused, and the check on an empty record confirms that nothing was asked.
        prompt.answer(kOk);

        QVERIFY(trigger(window, "actOpenMySQL"));

        if (content != QLatin1String("campaign")) {
            QCOMPARE(prompt.titles(), QStringList{QStringLiteral("Error")});
            const QString shown = prompt.asked.constFirst().text;
            // The message must carry four things: the general error, the name of the database, the
            // script that creates the tables, and the pointer to the README.
            QVERIFY2(shown.startsWith(KELVOR::getLiteralFileErrorCode(KELVOR::FileErrorCode::DatabaseDoesNotExist))
                         && shown.contains(QStringLiteral("The database \"%1\" holds no campaign.").arg(infos.getDatabase()))
                         && shown.contains(QStringLiteral("share/mysql_250.sql"))
                         && shown.contains(QStringLiteral("README")),
                     qPrintable(shown));
            QVERIFY(!window.getCampaign());
            // The rows without a campaign end here; what follows holds for the opened one.
            return;
        }
        QVERIFY2(prompt.asked.isEmpty(), qPrintable(prompt.titles().join(QLatin1Char(','))));
        QVERIFY(window.getCampaign());
        QCOMPARE(window.getCampaign()->getStorageFormat(), KELVOR::StorageFormat::MySQLDatabase);
        QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Harvest fair"));
    }

    void missingLocalDatabaseIsReported()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        // What the window asks when it is made is no part of the opening.
        prompt.asked.clear();
        // Ok closes the error and No declines to remove the entry, so both questions come up even
        // though nothing is removed.
        prompt.answer(kOk).answer(kNo);
        // In the recent list, so that it is offered for removal.
        addRecentCampaign(QStringLiteral("localdb:7"));

        // The test's folder holds no databases, so number 7 is well formed but refers to nothing.
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, QStringLiteral("localdb:7"));

        QCOMPARE(prompt.titles(), (QStringList{QStringLiteral("Error"), QStringLiteral("Remove Item")}));
        QCOMPARE(prompt.asked.constFirst().text,
                 KELVOR::getLiteralFileErrorCode(KELVOR::FileErrorCode::DatabaseDoesNotExist));
        QVERIFY(!window.getCampaign());
    }

    // A database whose rows cannot be read is not opened: the error names what could not be
    // read.
    void unreadableDatabaseIsReportedWithItsCause()
    {
        QVERIFY(makeLocalDatabase());
        {
            const std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::openCampaign_LocalDB(0, QString()));
            // The file remains a valid SQLite database and can be opened; only the currency row
            // that the campaign needs is gone. That separates this case from a missing or damaged
            // file.
            QVERIFY(campaign->getDatabase()->executeQuery(QStringLiteral("DELETE FROM TCurrency")));
        }
        ScriptedPrompt prompt;
        MainWindow window;
        prompt.asked.clear();
        prompt.answer(kOk);

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, QStringLiteral("0"));

        // One box only: the reference was not put into the recent list, so its removal is not
        // offered, unlike in missingLocalDatabaseIsReported().
        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("Error")});
        const QString shown = prompt.asked.constFirst().text;
        // The general text comes first and the cause after it, so the message is checked by its
        // beginning and by the word "currency".
        QVERIFY2(shown.startsWith(KELVOR::getLiteralFileErrorCode(KELVOR::FileErrorCode::DatabaseNotAccessible))
                     && shown.contains(QStringLiteral("currency")),
                 qPrintable(shown));
        QVERIFY(!window.getCampaign());
    }

    // The database turns read-only under the open campaign: a setting that cannot be
    // written is named in the status bar and in a warning with the database's words.
    void failedSettingWriteIsShown()
    {
        QVERIFY(makeLocalDatabase());
        ScriptedPrompt prompt;
        MainWindow window;
        window.loadCampaign(KELVOR::StorageFormat::LocalFile, QStringLiteral("0"));
        QVERIFY(window.getCampaign());
        QVERIFY(window.getCampaign()->getDatabase()->executeQuery(QStringLiteral("PRAGMA query_only = ON")));
        prompt.asked.clear();
        prompt.answer(kOk);

        // Setting the style writes it to the database at once, so the failure shows up during this
        // call and not at a later save.
        window.getCampaign()->setReportStyle(QStringLiteral("green.css"));

        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("Error")});
        const QString warning = prompt.asked.constFirst().text;
        // Two parts are looked for: the name of the setting, and "readonly" from SQLite's own
        // message.
        QVERIFY2(warning.contains(QStringLiteral("report style")) && warning.contains(QStringLiteral("readonly")),
                 qPrintable(warning));
        QVERIFY2(window.statusBar()->currentMessage().contains(QStringLiteral("report style")),
                 qPrintable(window.statusBar()->currentMessage()));
        // The campaign in memory keeps the new value although the database did not take it.
        QCOMPARE(window.getCampaign()->getReportStyle(), QStringLiteral("green.css"));
    }

    void linkFileAsksForThePassword_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("titles");
        // This is the title of the password question, which comes first in all four rows.
        const QString password = QStringLiteral("Open Campaign");
        QTest::newRow("the account's password") << "right" << true << QStringList{password};
        // The link was opened before (it is in the recent list): a failure offers to forget it.
        QTest::newRow("a wrong password") << "wrong" << false
                                          << QStringList{password, QStringLiteral("Error"), QStringLiteral("Remove Item")};
        // Cancelling is not an error: the password question is the only one, and removal of the
        // entry is not offered.
        QTest::newRow("the password question cancelled") << "cancel" << false << QStringList{password};
        QTest::newRow("the database server down") << "down" << false
                                                  << QStringList{password, QStringLiteral("Error"), QStringLiteral("Remove Item")};
    }

    void linkFileAsksForThePassword()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opened);
        QFETCH(QStringList, titles);
        auto server = TestDatabase::create(QStringLiteral("mariadb"), TestDatabase::Content::Unopened);
        QVERIFY2(server->isReady(), qPrintable(server->errorText()));
        KELVOR::DBInfos infos = server->infos();
        const QString link = path(QStringLiteral("fair.kvl"));
        if (kind == QLatin1String("down")) {
            // A link to a port where no server listens.
            infos.setPort(1);
            KELVOR::FileErrorCode code = KELVOR::FileErrorCode::NoError;
            KELVOR::FileDataContainer container(QString(), nullptr, &code);
            KELVOR::CampaignDatabase unreachable(infos, KELVOR::StorageFormat::MySQLDatabase);
            // A return value of 0 means that the file was written.
            QCOMPARE(KELVOR::FileAccess::saveDBFile(link, &container, &unreachable), 0);
        } else {
            bool ok = false;
            // Creates the campaign on the server and, because a path is given, the link file to it
            // as well.
            const std::unique_ptr<KELVOR::Campaign> created(KELVOR::Campaign::newCampaign_MySQLDB(
                QStringLiteral("Spring fair"), link, &infos,
                TestDatabase::schemaScript(KELVOR::StorageFormat::MySQLDatabase), &ok));
            QVERIFY(ok);
        }
        ScriptedPrompt prompt;
        MainWindow window;
        // What the window asks when it is made is no part of the opening.
        prompt.asked.clear();
        // An invalid QVariant stands for the cancelled question. The "down" row also gets "wrong",
        // which makes no difference as no server is there to judge it.
        if (kind == QLatin1String("right"))
            prompt.answer(infos.getPassword());
        else if (kind == QLatin1String("cancel"))
            prompt.answer(QVariant());
        else
            prompt.answer(QStringLiteral("wrong"));
        // Queued for every row, though used only where an error is shown: Ok closes it and No
        // keeps the entry in the list.
        prompt.answer(kOk).answer(kNo);
        // Needed for the "Remove Item" question, which is asked about entries of the recent list.
        addRecentCampaign(link);

        window.loadCampaign(KELVOR::StorageFormat::LocalFile, link);

        QCOMPARE(prompt.titles(), titles);
        QCOMPARE(prompt.asked.constFirst().kind, QStringLiteral("text"));
        // The typed password is masked in the question.
        QCOMPARE(prompt.asked.constFirst().echo, QLineEdit::Password);
        QCOMPARE(bool(window.getCampaign()), opened);
        // The server's own words follow the error.
        if (titles.size() > 1)
            QVERIFY2(prompt.asked.at(1).text.startsWith(
                         KELVOR::getLiteralFileErrorCode(KELVOR::FileErrorCode::DatabaseNotAccessible) + QLatin1Char('\n')),
                     qPrintable(prompt.asked.at(1).text));
        if (opened) {
            QCOMPARE(window.getCampaign()->getStorageFormat(), KELVOR::StorageFormat::MySQLDatabase);
            QCOMPARE(window.getCampaign()->getCampaignName(), QStringLiteral("Spring fair"));
            QCOMPARE(recentCampaigns().value(0), link);
            // The link file's backup holds no password either.
            KELVOR::DBInfos backup;
            // Loading the copy must succeed first; otherwise the empty password of the fresh
            // record would prove nothing.
            QCOMPARE(KELVOR::FileAccess::loadDBFile(link + QStringLiteral(".backup"), backup), 0);
            QVERIFY(backup.getPassword().isEmpty());
        }
    }
};

// The second argument names the same server that two of the tests request from
// TestDatabase::create().
KELVOR_TEST(TestOpenDatabaseCampaign, mariadb)

} // namespace OpenDatabaseCampaignTests
#include "tst_opendatabasecampaign.moc"
