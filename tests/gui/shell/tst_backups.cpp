/*
 * Tests of the two backup functions, the copy of a whole folder and the copy of one campaign file,
 * on real files in a temporary folder. writeBytes() lays the files out, the function under test
 * runs, and tree() or contents() reads the result back to be compared byte by byte. Where a copy
 * is refused or fails, the function has to return false and the files that were there have to stay
 * as they were.
 */
#include "support/filesizelimit.h"
#include "support/testregistry.h"

#include "shell/backups.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace BackupsTests {

namespace {

// Makes the missing folders first, since opening a file does not create them. True only when every
// byte was taken.
bool writeBytes(const QString &p_path, const QByteArray &p_bytes)
{
    QDir().mkpath(QFileInfo(p_path).path());
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(p_bytes) == p_bytes.size();
}

// Gives an empty array both for an empty file and for one that cannot be read, so the files of
// these tests all hold some bytes.
QByteArray contents(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** Every file below the folder, by relative path, with its bytes. */
QMap<QString, QByteArray> tree(const QString &p_folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(p_folder);
    // A std::function, because the lambda has to call itself by name. Paths are taken relative to
    // the root at each depth, as in "old/2.db".
    std::function<void(const QString &)> walk = [&](const QString &p_path) {
        const QDir dir(p_path);
        // Without Hidden a file such as ".hidden" would be left out; System also lists links whose
        // target is gone.
        for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            // isDir() is true for a link to a folder as well. Testing isSymLink() keeps the walk
            // inside the tree and records such a link as "link".
            if (entry.isDir() && !entry.isSymLink())
                walk(entry.filePath());
            else
                files.insert(root.relativeFilePath(entry.filePath()), entry.isSymLink() ? QByteArray("link") : contents(entry.filePath()));
        }
    };
    walk(p_folder);
    return files;
}

} // namespace

class TestBackups : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &p_relative) const { return m_dir->filePath(p_relative); }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    // The destination already holds two files: 1.db is overwritten by the source's, and gone.db
    // stays although the source has no such file.
    void copiesTheTreeAndDeletesNothing()
    {
        QVERIFY(writeBytes(path("database/1.db"), "one"));
        QVERIFY(writeBytes(path("database/.hidden"), "hidden"));
        QVERIFY(writeBytes(path("database/old/2.db"), "two"));
        QVERIFY(writeBytes(path("backup/1.db"), "an older copy"));
        QVERIFY(writeBytes(path("backup/gone.db"), "kept"));
        // Links are not followed: neither the file nor the folder outside is copied.
        QVERIFY(writeBytes(path("outside/secret"), "secret"));
        QVERIFY(QFile::link(path("outside/secret"), path("database/link.db")));
        QVERIFY(QFile::link(path("outside"), path("database/linked")));

        QVERIFY(copyFolder(path("database"), path("backup")));

        const QMap<QString, QByteArray> expected{{"1.db", "one"},
                                                 {".hidden", "hidden"},
                                                 {"old/2.db", "two"},
                                                 {"gone.db", "kept"}};
        QCOMPARE(tree(path("backup")), expected);
        // The source is unchanged: three files and the two links.
        QCOMPARE(tree(path("database")).size(), 5);
    }

    // Paths are relative to the temporary folder, except "/". The second row names the same folder
    // in other words, so comparing the bare strings would not catch it.
    void overlappingFoldersAreRefused_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::newRow("onto itself") << "data" << "data";
        QTest::newRow("onto itself through another spelling") << "data" << "data/../data/";
        QTest::newRow("into itself") << "data" << "data/backup";
        QTest::newRow("into a folder that holds it") << "data/inner" << "data";
        QTest::newRow("from the root folder") << "/" << "data/backup";
    }

    void overlappingFoldersAreRefused()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QVERIFY(writeBytes(path("data/1.db"), "one"));
        QVERIFY(writeBytes(path("data/inner/1.db"), "inner one"));
        // QTemporaryDir::filePath() gives an empty string for an absolute path, so "/" is passed
        // on as it stands.
        const auto absolute = [this](const QString &p_path) { return p_path.startsWith('/') ? p_path : path(p_path); };
        // Taken over the whole temporary folder, so a stray file on either side would show.
        const QMap<QString, QByteArray> before = tree(m_dir->path());

        QVERIFY(!copyFolder(absolute(source), absolute(destination)));
        QCOMPARE(tree(m_dir->path()), before);
    }

    // The refusal has to come before the destination folder is made.
    void aMissingSourceCopiesNothing()
    {
        QVERIFY(!copyFolder(path("nothing"), path("backup")));
        QVERIFY(!QFileInfo::exists(path("backup")));
    }

    void campaignFileBackup()
    {
        QVERIFY(writeBytes(path("fair.kvl"), "campaign"));
        QVERIFY(writeBytes(path("fair.kvl.backup"), "older"));
        QVERIFY(backupCampaignFile(path("fair.kvl")));
        QCOMPARE(contents(path("fair.kvl.backup")), QByteArray("campaign"));

        // A copy that cannot be made leaves the previous backup whole.
        QVERIFY(QFile::remove(path("fair.kvl")));
        QVERIFY(!backupCampaignFile(path("fair.kvl")));
        QCOMPARE(contents(path("fair.kvl.backup")), QByteArray("campaign"));
        // The backup is the only file left: the failed attempt leaves no partial copy beside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"fair.kvl.backup"});
    }

    // The source is 64 KiB and files are limited to 4096, so the copy breaks off on the way. The
    // old backup may only be replaced by a complete copy.
    void aFullDiskKeepsTheGoodBackup()
    {
        QVERIFY(writeBytes(path("fair.kvl"), QByteArray(64 * 1024, 'c')));
        QVERIFY(writeBytes(path("fair.kvl.backup"), "the good backup"));
        // An empty optional does not equal one that holds false, so this passes only when the
        // backup ran and reported its failure.
        QCOMPARE(KelvorTest::underFileSizeLimit(4096, [this] { return backupCampaignFile(path("fair.kvl")); }),
                 std::optional<bool>(false));
        QCOMPARE(contents(path("fair.kvl.backup")), QByteArray("the good backup"));
        QCOMPARE(KelvorTest::folderEntries(m_dir->path()), (QStringList{"fair.kvl", "fair.kvl.backup"}));
    }
};

KELVOR_TEST(TestBackups)

} // namespace BackupsTests
#include "tst_backups.moc"
