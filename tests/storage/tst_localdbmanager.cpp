/*
 * Exercises the manager of numbered local databases on real files in temporary folders. Each test
 * takes the shared instance, points it at its own folder with setPath(), then compares what the
 * manager answers with the files that lie there. cleanup() destroys the instance after every test,
 * so a path set by one never reaches the next. Most checks need only empty files, since counting
 * and numbering go by file names; the test of the campaign name makes a real database.
 */
#include "storage/localdbmanager.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace LocalDBManagerTests {

using KELVOR::LocalDBManager;

namespace {

// Opening for writing creates the file, or empties one that exists, and the destructor closes it.
// The result is false when the parent folder is missing.
bool touch(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class TestLocalDBManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each test function and after each data row, also when one fails, so
    // every getInstance() at the start of a test gives a manager without a path.
    void cleanup() { LocalDBManager::deleteInstance(); }

    void countsFilesEndingInDb_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<unsigned int>("count");
        // The folder old.db matches by name but is no file, so only 0.db and 1.db count. The u
        // suffix matters: the value must have the column's exact type, unsigned int.
        QTest::newRow("databases, notes and a folder named like one")
            << QStringList{"0.db", "1.db", "notes.txt"} << QStringList{"old.db"} << 2u;
        // No dot is needed before the ending: olddb and 7.db count, X.DB does not, which gives 2.
        QTest::newRow("any name ending in db, case counts")
            << QStringList{"olddb", "X.DB", "7.db"} << QStringList{} << 2u;
        QTest::newRow("empty folder") << QStringList{} << QStringList{} << 0u;
    }
    void countsFilesEndingInDb()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(unsigned int, count);
        QTemporaryDir folder;
        for (const QString &file : files)
            QVERIFY(touch(folder.filePath(file)));
        for (const QString &sub : folders)
            QVERIFY(QDir(folder.path()).mkdir(sub));
        LocalDBManager *manager = LocalDBManager::getInstance();
        QVERIFY(manager->setPath(folder.path()));
        QCOMPARE(manager->getNumberOfDatabases(), count);
    }

    void pathsAndInstance()
    {
        LocalDBManager *manager = LocalDBManager::getInstance();
        QCOMPARE(LocalDBManager::getInstance(), manager);
        // Without a path the folder part is empty, so the full path is just the slash and the file
        // name, and the count is 0.
        QCOMPARE(manager->getDatabaseFullPath(3), QStringLiteral("/3.db"));
        QCOMPARE(manager->getNumberOfDatabases(), 0u);

        QTemporaryDir parent;
        const QString path = parent.filePath(QStringLiteral("databases"));
        // The folder does not exist yet: setPath() creates it.
        QVERIFY(manager->setPath(path));
        QVERIFY(QDir(path).exists());
        QCOMPARE(manager->getDatabaseFullPath(3), path + QStringLiteral("/3.db"));
        QCOMPARE(manager->getDBInfosForDatabase(3).getDatabase(), path + QStringLiteral("/3.db"));
        QVERIFY(manager->getDBInfosForDatabase(3).getHost().isEmpty());
        QVERIFY(!manager->databaseExists(7, QString()));
        QVERIFY(touch(manager->getDatabaseFullPath(1)));
        // The path decides here, not the number: there is no 7.db, yet the answer is true because
        // 1.db exists.
        QVERIFY(manager->databaseExists(7, manager->getDatabaseFullPath(1)));
        // Only the last level of a path is created; with its parent missing too, setPath() fails.
        QVERIFY(!manager->setPath(parent.filePath(QStringLiteral("missing/deeper"))));

        // From here on the manager pointer dangles, so the new instance is fetched again.
        LocalDBManager::deleteInstance();
        QVERIFY(LocalDBManager::getInstance()->getPath().isEmpty());
    }

    // Numbers are file names: removing a database in the middle changes no other one, and a
    // new database takes a number no file has.
    void removingKeepsTheOtherNumbers()
    {
        QTemporaryDir folder;
        LocalDBManager *manager = LocalDBManager::getInstance();
        QVERIFY(manager->setPath(folder.path()));
        for (unsigned int n = 0; n < 3; ++n)
            QVERIFY(touch(manager->getDatabaseFullPath(n)));

        QVERIFY(manager->removeDatabase(1));
        QVERIFY(!manager->removeDatabase(1));
        QVERIFY(!manager->removeDatabase(9));
        QCOMPARE(manager->getNumberOfDatabases(), 2u);
        QCOMPARE(manager->getDatabaseNumbers(), (QList<unsigned int>{0, 2}));
        QVERIFY(QFile::exists(manager->getDatabaseFullPath(2)));

        // With 0 and 2 in use the gap at 1 is given out first. Once 1.db exists too, the numbers 0
        // to 2 are taken and the next is 3.
        const unsigned int free = manager->getFreeNumber();
        QVERIFY(!QFile::exists(manager->getDatabaseFullPath(free)));
        QCOMPARE(free, 1u);
        QVERIFY(touch(manager->getDatabaseFullPath(free)));
        QCOMPARE(manager->getFreeNumber(), 3u);
    }

    // The name comes from the file itself, which is read and never made nor written.
    void campaignNameReadFromItsFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // "campaign": a campaign database; "none": no file
        QTest::addColumn<QString>("name");
        QTest::newRow("a campaign database") << QByteArray("campaign") << QStringLiteral("Lite Fair");
        QTest::newRow("no such file") << QByteArray("none") << QString();
        QTest::newRow("an empty file") << QByteArray() << QString();
        QTest::newRow("a file of another kind") << QByteArray("notes of the fair") << QString();
    }
    void campaignNameReadFromItsFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        LocalDBManager *manager = LocalDBManager::getInstance();
        QVERIFY(manager->setPath(folder.path()));
        const QString path = manager->getDatabaseFullPath(0);
        if (content == "campaign") {
            bool ok = false;
            // The campaign is given no path: it goes to the folder set on the manager, as number 0
            // because the folder is empty. It is destroyed at the end of this block, before the
            // bytes of its file are compared.
            const std::unique_ptr<KELVOR::Campaign> made(KELVOR::Campaign::newCampaign_LocalDB(
                QStringLiteral("Lite Fair"), KelvorTest::TestDatabase::schemaScript(KELVOR::StorageFormat::LocalDatabase),
                &ok));
            QVERIFY(ok);
        } else if (content != "none") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        // The marker keeps a missing file apart from an empty one, so the comparison after the
        // read also shows when a file was created by it.
        const auto bytes = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
        };
        const QByteArray before = bytes();
        QTEST(manager->getCampaignName(0), "name");
        QCOMPARE(bytes(), before);
    }
};

KELVOR_TEST(TestLocalDBManager)

} // namespace LocalDBManagerTests
#include "tst_localdbmanager.moc"
