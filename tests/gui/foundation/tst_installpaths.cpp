/*
 * Checks where the program looks for its installed files and where it writes when the install
 * folder cannot be written. XDG_DATA_HOME points to a temporary folder from before the first test
 * until after the last, so the fallback to the user's data lands there and not in the real home.
 */
#include "support/testregistry.h"

#include "foundation/installpaths.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace InstallPathsTests {

class TestInstallPaths : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataHome;
    QByteArray m_previousDataHome;

private Q_SLOTS:
    void initTestCase()
    {
        setApplicationIdentity();
        // An unset variable reads as an empty array, and cleanupTestCase() then leaves it set but
        // empty, which the XDG specification treats like unset.
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    }

    void cleanupTestCase() { qputenv("XDG_DATA_HOME", m_previousDataHome); }

    void foldersLieBesideTheProgram()
    {
        const QDir top(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        // The folders end in a slash because file names are appended to them directly, as in the
        // checks below.
        QCOMPARE(InstallPaths::iconsFolder(), top.absoluteFilePath(QStringLiteral("share/Icons")) + QLatin1Char('/'));
        QCOMPARE(InstallPaths::pluginsFolder(), top.absoluteFilePath(QStringLiteral("lib/plugins")) + QLatin1Char('/'));
        QCOMPARE(InstallPaths::databaseFolder(), top.absoluteFilePath(QStringLiteral("database")) + QLatin1Char('/'));
        // The tests run from the staged tree, where share/ holds the program's data.
        QVERIFY(QFile::exists(InstallPaths::iconsFolder() + QStringLiteral("kelvor.png")));
        QVERIFY(QFile::exists(InstallPaths::translationsFolder() + QStringLiteral("welcome_en.html")));
        QVERIFY(!InstallPaths::icon(QStringLiteral("about.png")).isNull());
        // An icon made from a missing file need not be null itself, so its pixmap is what gets
        // checked.
        QVERIFY(InstallPaths::icon(QStringLiteral("no-such-icon.png")).pixmap(16).isNull());
    }

    void writableFolderIsUsedAsItIs()
    {
        QTemporaryDir install;
        const QString preferred = install.path() + QStringLiteral("/database/");
        // The folder does not exist yet: the call has to create it and return the path unchanged.
        QCOMPARE(InstallPaths::writableFolder(preferred, QStringLiteral("database")), preferred);
        QVERIFY(QDir(preferred).exists());
    }

    void unwritableFolderGivesWayToTheUsersData()
    {
        // A folder under a plain file can never be made, whoever runs the test.
        QTemporaryDir install;
        QFile blocker(install.filePath(QStringLiteral("share")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // The second argument names the folder below the user's data, here Translations.
        const QString folder = InstallPaths::writableFolder(install.path() + QStringLiteral("/share/Translations/"),
                                                            QStringLiteral("Translations"));
        QCOMPARE(folder, m_dataHome.path() + QStringLiteral("/KELVORTech/VAQ/Translations/"));
        QVERIFY(QDir(folder).exists());
    }
};

KELVOR_TEST(TestInstallPaths)

} // namespace InstallPathsTests
#include "tst_installpaths.moc"
