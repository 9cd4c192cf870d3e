/*
 * Checks how a database campaign is chosen and managed: the open dialog in its local and its MySQL
 * form, the widget for connection data, and the manager that exports and deletes local databases.
 * A local database is a file named by its number in the fixture's folder, while its display name
 * stands apart in a settings list indexed by that number, so tests that depend on names fill in
 * both. Dialogs are shown after the databases exist, and prompts are answered from a queue filled
 * before the click. Results are checked in the files and settings as well as in the dialogs.
 */
#include "support/gui/dialogdriver.h"
#include "localdatabasefixture.h"
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/readonlyfolder.h"
#include "support/testregistry.h"

#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/settingkeys.h"
#include "setup/dbinfoswidget.h"
#include "setup/frmlocaldb.h"
#include "setup/frmopendb.h"
#include "setup/localdatabaselist.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "campaign/logininfos.h"
#include "storage/localdbmanager.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace OpenDatabaseTests {


using namespace KelvorTest;
using KELVOR::Campaign;
using KELVOR::LocalDBManager;

namespace {

/** A local database campaign of that name, with one customer category per letter. */
unsigned int makeDatabase(const QString &p_name, int p_categories)
{
    bool ok = false;
    // The campaign object ends with this function, so the tests open the database anew.
    std::unique_ptr<Campaign> campaign(
        Campaign::newCampaign_LocalDB(p_name, InstallPaths::shareFolder() + QStringLiteral("sqlite_260.sql"), &ok));
    for (int i = 0; i < p_categories; ++i)
        campaign->addCustomerCat(QStringLiteral("Category %1").arg(i));
    // The number is taken from the file name: "2.db" gives 2.
    return QFileInfo(campaign->getDBInformations()->getDatabase()).completeBaseName().toUInt();
}

// Creates an empty file, or empties an existing one; false if it cannot be opened for writing.
bool touch(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

/** Choosing a database campaign: the local databases by number, and the connection data
 *  of a MySQL campaign; the local database manager's export and deletion. */
class TestOpenDatabase : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalDatabaseFixture> m_fixture;

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<LocalDatabaseFixture>();
        QVERIFY(m_fixture->ready());
    }
    void cleanup() { m_fixture.reset(); }

    // Fills the folder with databases and with entries that only look like them, then checks the
    // list, the refusal without a choice, and the number handed back.
    void localDatabasesByNumber()
    {
        QCOMPARE(makeDatabase(QStringLiteral("zero"), 0), 0u);
        QCOMPARE(makeDatabase(QStringLiteral("one"), 0), 1u);
        QCOMPARE(makeDatabase(QStringLiteral("two"), 3), 2u);
        const QDir folder(m_fixture->folder.path());
        // Leaves a gap at 1 and brings in a number with two digits. Sorted as text, 10 would come
        // before 2; the list must give 0, 2, 10.
        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("1.db")), folder.filePath(QStringLiteral("10.db"))));
        // Three entries that must not be listed: another extension, a name that goes on after
        // ".db", and a folder whose name ends in ".db".
        QVERIFY(touch(folder.filePath(QStringLiteral("notes.txt"))));
        QVERIFY(touch(folder.filePath(QStringLiteral("old.db.bak"))));
        QVERIFY(folder.mkdir(QStringLiteral("x.db")));

        int chosen = -1;
        // The type of the first argument selects the form: a pointer to int asks for a local
        // database, a pointer to DBInfos for MySQL connection data.
        frmOpenDB dialog(&chosen, nullptr);
        QVERIFY(m_fixture->show(dialog));
        auto *list = named<LocalDatabaseList>(&dialog, "m_databases");
        QCOMPARE(list->numbers(), (QList<unsigned int>{0, 2, 10}));

        // The cursor starts in the list, which makes its first entry current; with none
        // current, OK asks for one.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), list);
        list->setCurrentRow(-1);
        m_fixture->prompt().answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(m_fixture->prompt().asked.value(0).text, QStringLiteral("You need to select a DB Campaign to open."));
        // A refused OK must leave the caller's variable as it was.
        QCOMPARE(chosen, -1);

        // Row 1 is the second entry of 0, 2, 10, so the result must be 2. A dialog that returned
        // the row would give 1.
        list->setCurrentRow(1);
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(chosen, 2);
        QCOMPARE(dialog.answer().value(QStringLiteral("number")).toInt(), 2);
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_LocalDB(unsigned(chosen), dialog.m_selectedName));
        QCOMPARE(campaign->getCampaignName(), QStringLiteral("two"));
        // Of the three databases only "two" was made with three categories, so the count confirms
        // that the right file was opened.
        QCOMPARE(campaign->getNumberOfCustomerCats(), 3u);
    }

    // Three rows leave out one field each and name the message expected for it; the last shows
    // that a missing password is no reason to refuse.
    void mysqlFieldsChecked_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::newRow("no host") << "" << "db" << "me" << "Please enter the host name.";
        QTest::newRow("no database") << "server" << "" << "me" << "Please enter the database name.";
        QTest::newRow("no user") << "server" << "db" << "" << "Please enter a username.";
        QTest::newRow("empty password is fine") << "server" << "db" << "me" << "";
    }

    void mysqlFieldsChecked()
    {
        QFETCH(QString, host);
        QFETCH(QString, message);
        KELVOR::DBInfos infos;
        frmOpenDB dialog(&infos, nullptr);
        QVERIFY(m_fixture->show(dialog));
        named<QComboBox>(&dialog, "m_host")->setEditText(host);
        QFETCH(QString, database);
        named<QLineEdit>(&dialog, "m_database")->setText(database);
        QFETCH(QString, user);
        named<QLineEdit>(&dialog, "m_username")->setText(user);
        // Meant for the rows that are refused, where a message has to be closed.
        m_fixture->prompt().answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).ok());
        if (!message.isEmpty()) {
            // Exactly one message: the password is empty in these rows too and must not bring up a
            // second one.
            QCOMPARE(m_fixture->prompt().asked.size(), 1);
            QCOMPARE(m_fixture->prompt().asked.first().text, message);
            QVERIFY(dialog.isVisible());
            // The caller's record is filled only on acceptance, so after a refusal it still has no
            // host.
            QVERIFY(infos.getHost().isEmpty());
            return;
        }
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(infos.getHost(), QStringLiteral("server"));
        QCOMPARE(infos.getPassword(), QString());
        // The port was never touched, so it is the usual MySQL port.
        QCOMPARE(infos.getPort(), 3306);
    }

    // Checks that a host typed once is remembered for the next widget, and that the port field
    // counts only while its button is checked.
    void hostHistoryAndPort()
    {
        {
            // The inner block destroys this widget before the setting is read, and the second
            // widget then starts from the stored hosts.
            DBInfosWidget widget;
            auto *host = named<QComboBox>(&widget, "m_host");
            QCOMPARE(host->count(), 1);
            host->setEditText(QStringLiteral("db.example"));
            auto *change = named<QPushButton>(&widget, "m_changePort");
            auto *port = named<QSpinBox>(&widget, "m_port");
            QVERIFY(!port->isEnabled());
            change->setChecked(true);
            port->setValue(3307);
            QCOMPARE(widget.getDBInfos().getPort(), 3307);
            // Unchecking the button goes back to the standard port, although 3307 had been
            // entered.
            change->setChecked(false);
            QCOMPARE(widget.getDBInfos().getPort(), 3306);
        }
        // The latest host comes first, ahead of the one that was there at the start.
        QCOMPARE(SettingKeys::PreviousHosts.value(), (QStringList{"db.example", "localhost"}));
        KELVOR::DBInfos record;
        record.setHost(QStringLiteral("localhost"));
        record.setPort(3310);
        // Built from a record, the widget puts that record's host on top, even though it was
        // second in the history, and keeps its unusual port 3310.
        DBInfosWidget widget(record);
        auto *host = named<QComboBox>(&widget, "m_host");
        QCOMPARE(host->itemText(0), QStringLiteral("localhost"));
        QCOMPARE(host->itemText(1), QStringLiteral("db.example"));
        QCOMPARE(widget.getDBInfos().getPort(), 3310);
    }

    // Exports database 1 to a file, then deletes it, and checks that the other two keep their
    // numbers and names.
    void managerSavesAndDeletes()
    {
        // The category counts 1, 2 and 0 differ, so the exported file shows which database it came
        // from.
        makeDatabase(QStringLiteral("zero"), 1);
        makeDatabase(QStringLiteral("one"), 2);
        makeDatabase(QStringLiteral("two"), 0);
        SettingKeys::LocalDatabaseNames.setValue({QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two")});
        const QString file = m_fixture->folder.filePath(QStringLiteral("out/one"));
        // The folder has to exist before the export; the file name is given without an extension,
        // and ".kvl" is added to it.
        QVERIFY(QDir().mkpath(m_fixture->folder.filePath(QStringLiteral("out"))));

        frmLocalDB manager;
        QVERIFY(m_fixture->show(manager));
        auto *list = named<LocalDatabaseList>(&manager, "m_databases");
        list->setCurrentRow(1);
        m_fixture->prompt().answer(file).answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(manager).click("m_saveToFile"));
        std::unique_ptr<Campaign> saved(Campaign::openCampaign_File(file + QStringLiteral(".kvl")));
        QCOMPARE(saved->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(saved->getNumberOfCustomerCats(), 2u);

        // Yes confirms the deletion, Ok closes the message after it.
        m_fixture->prompt().answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(manager).click("m_delete"));
        QCOMPARE(LocalDBManager::getInstance()->getDatabaseNumbers(), (QList<unsigned int>{0, 2}));
        QCOMPARE(list->numbers(), (QList<unsigned int>{0, 2}));
        // The name is blanked, not removed. The list is indexed by database number, so taking the
        // entry out would move "two" from position 2 to 1 and give database 2 no name.
        QCOMPARE(SettingKeys::LocalDatabaseNames.value(), (QStringList{"zero", "", "two"}));
    }

    // A database with an administrator asks for a login before it is deleted, and a login that is
    // called off must leave the file in place.
    void managerAsksAdministratorsFirst()
    {
        const unsigned int number = makeDatabase(QStringLiteral("guarded"), 0);
        {
            // The campaign lives only in this block, so it is closed before the manager works on
            // the same file.
            std::unique_ptr<Campaign> campaign(Campaign::openCampaign_LocalDB(number, QString()));
            KELVOR::LoginInfos login;
            login.setLogin(QStringLiteral("boss"));
            login.setPassword(QStringLiteral("pw"));
            QVERIFY(campaign->addUser(QStringLiteral("B"), QStringLiteral("Boss"), login, KELVOR::TypeUser::Admin));
        }
        frmLocalDB manager;
        QVERIFY(m_fixture->show(manager));
        named<LocalDatabaseList>(&manager, "m_databases")->setCurrentRow(0);
        // The login is refused (its dialog closes without a login): nothing is deleted.
        m_fixture->prompt().onDialog<frmIdentification>([](frmIdentification &p_login) { p_login.reject(); });
        QVERIFY(DialogDriver(manager).click("m_delete"));
        QVERIFY(QFile::exists(LocalDBManager::getInstance()->getDatabaseFullPath(number)));
        // No question or message either: the login comes before the question whether to delete.
        QCOMPARE(m_fixture->prompt().titles(), QStringList());
    }

    // A name is shown as it was typed, markup and all.
    void namesAreShownAsWritten()
    {
        makeDatabase(QStringLiteral("<b>Bold</b> fair"), 0);
        SettingKeys::LocalDatabaseNames.setValue({QStringLiteral("<b>Bold</b> fair")});
        frmLocalDB manager;
        QVERIFY(m_fixture->show(manager));
        named<LocalDatabaseList>(&manager, "m_databases")->setCurrentRow(0);
        // Answering No keeps the database, as the last check confirms.
        m_fixture->prompt().answer(QMessageBox::No);
        QVERIFY(DialogDriver(manager).click("m_delete"));
        const QString question = m_fixture->prompt().asked.value(0).text;
        // The question is shown as rich text, so "<b>" has to reach it as "&lt;b&gt;"; unescaped,
        // it would turn the name bold and vanish from view. On failure the whole question is
        // printed.
        QVERIFY2(question.contains(QStringLiteral("&lt;b&gt;Bold&lt;/b&gt; fair")), qPrintable(question));
        QVERIFY(QFile::exists(LocalDBManager::getInstance()->getDatabaseFullPath(0)));
    }

    // A deletion that the file system refuses must be reported, and the database must stay.
    void readOnlyFolderKeepsTheDatabase()
    {
        makeDatabase(QStringLiteral("kept"), 0);
        frmLocalDB manager;
        QVERIFY(m_fixture->show(manager));
        named<LocalDatabaseList>(&manager, "m_databases")->setCurrentRow(0);
        m_fixture->prompt().answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        {
            // Deleting a file on Unix-like systems needs write access to its folder, not to the
            // file itself. The protection is checked before the click, since without it the
            // deletion would simply succeed, and it is limited to this block so that it covers
            // nothing but the click.
            const ReadOnlyFolder readOnly(m_fixture->folder.path());
            QVERIFY(readOnly.isReadOnly());
            QVERIFY(DialogDriver(manager).click("m_delete"));
        }
        // Entry 0 is the question whether to delete; entry 1 is the message about the failure.
        QCOMPARE(m_fixture->prompt().asked.value(1).title, QStringLiteral("Delete Database"));
        QVERIFY(m_fixture->prompt().asked.value(1).text.contains(QStringLiteral("permissions")));
        QVERIFY(QFile::exists(LocalDBManager::getInstance()->getDatabaseFullPath(0)));
    }

    void screenshots()
    {
        makeDatabase(QStringLiteral("Bake Sale"), 0);
        // The names come from the settings, so the list needs this entry to show "Bake Sale" in
        // the pictures.
        SettingKeys::LocalDatabaseNames.setValue({QStringLiteral("Bake Sale")});
        int chosen = -1;
        frmOpenDB local(&chosen, nullptr);
        QVERIFY(shoot(local, QStringLiteral("setup/opendb-local")));
        KELVOR::DBInfos infos;
        frmOpenDB mysql(&infos, nullptr);
        QVERIFY(shoot(mysql, QStringLiteral("setup/opendb-mysql")));
        frmLocalDB manager;
        QVERIFY(shoot(manager, QStringLiteral("setup/localdatabases")));
    }
};

// The .moc below has to stay in this file, because the class with Q_OBJECT is declared here and
// not in a header.
KELVOR_TEST(TestOpenDatabase)

} // namespace OpenDatabaseTests
#include "tst_opendatabase.moc"
