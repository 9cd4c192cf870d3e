/*
 * Uploads small sites and the shipped one through WebInterface to a real FTP server, then reads
 * the server's folder from disk and compares it with the expected tree. makeSite gives a test its
 * own database, settings and remote folder. The usual order is connectFTP, then uploadFiles, which
 * queues the commands, then waitForRun, which lets them finish and tells whether one failed. The
 * tests also cover the text of the generated constants file, uploads that are cut, refused or
 * incomplete, and when the FTP password is stored.
 */
#include "campaign/dbinfos.h"
#include "campaign/enumerations.h"
#include "storage/campaigndatabase.h"
#include "storage/ftpclient.h"
#include "storage/webinterface.h"
#include "support/ftpserver.h"
#include "support/sharefolder.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace WebsiteUploadTests {

using namespace KELVOR;
using KelvorTest::FtpServer;
using KelvorTest::TestDatabase;
using KelvorTest::treeOf;
using KelvorTest::waitForRun;

namespace {

using Tree = QMap<QString, QByteArray>;

/** Writes the files of the tree (folders end with "/") under the folder. */
bool writeTree(const QString &p_folder, const Tree &p_tree)
{
    for (auto it = p_tree.cbegin(); it != p_tree.cend(); ++it) {
        // A key is a path relative to the folder: "styles/empty/" makes an empty folder, and
        // "styles/default/style.css" makes a file along with the folders above it.
        const QString path = p_folder + u'/' + it.key();
        if (it.key().endsWith(u'/')) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        // The result can be ignored, because without the folder the open below fails and the
        // function returns false.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // WriteOnly empties a file that exists, so a test can also use this function to replace a
        // file already on the server. Comparing the size catches a write that was cut short.
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

/** Makes the file unreadable. Root reads a file whatever its mode: the file then becomes
 *  a link to a kernel setting that nobody may read. */
bool makeUnreadable(const QString &p_path)
{
    // An empty set of permissions takes away every read, write and execute bit.
    QFile::setPermissions(p_path, QFileDevice::Permissions());
    QFile check(p_path);
    // Trying to open the file is the real check, as the mode alone does not show whether this user
    // can still read it.
    if (!check.open(QIODevice::ReadOnly))
        return true;
    check.close();
    // The file has to go first, since link() does not replace an existing name. The last open goes
    // through the new link and confirms that reading now fails; otherwise the caller gets false.
    return QFile::remove(p_path) && QFile::link(QStringLiteral("/proc/sys/vm/drop_caches"), p_path)
        && !check.open(QIODevice::ReadOnly);
}

// A small site: pages, a library folder with a stale constants file, an empty folder, a
// constants file deeper down and a hidden file, neither of which is sent.
const Tree LOCAL_SITE = {
    {QStringLiteral("index.php"), QByteArray("<?php require 'libKELVOR/pxn.php'; ?>\n")},
    {QStringLiteral("About.php"), QByteArray("about\n")},
    {QStringLiteral("libKELVOR/pxn.php"), QByteArray("<?php // library\n")},
    {QStringLiteral("libKELVOR/db_constants.php"), QByteArray("<?php define('DB_PASS', 'old'); ?>")},
    {QStringLiteral("styles/default/style.css"), QByteArray("body { margin: 0; }\n")},
    {QStringLiteral("styles/default/db_constants.php"), QByteArray("stale")},
    {QStringLiteral("styles/empty/"), QByteArray()},
    {QStringLiteral(".htpasswd"), QByteArray("secret")},
};

} // namespace

/** Publishing the web site: the constants file, and the upload onto the private FTP server
 *  of the fixture "ftp" on 127.0.0.1. The settings live in an SQLite campaign database. */
class TestWebsiteUpload : public QObject
{
    Q_OBJECT

    FtpServer m_server;

    // The order of the members matters. They are destroyed from last to first, so `web` goes
    // before the `database` whose pointer it was given.
    struct Site
    {
        std::unique_ptr<TestDatabase> database;
        std::unique_ptr<WebInterface> web;
        QString remote; // the site's folder, below the served root
    };

    // A database whose settings name the fixture's server and a new folder on it; the FTP
    // password is kept in the settings when given.
    bool makeSite(Site &p_site, const QString &p_storedPassword = QString())
    {
        p_site.database = TestDatabase::create(StorageFormat::LocalDatabase);
        // Each site gets a new folder on the shared server, so the files of one test never show up
        // in the tree of another.
        p_site.remote = m_server.makeFolder(QStringLiteral("site"));
        if (!p_site.database->isReady() || p_site.remote.isEmpty())
            return false;
        p_site.web = std::make_unique<WebInterface>(p_site.database->database(), nullptr);
        // The stored path starts with a slash and is seen from the server's root, whereas
        // remotePath gives the same folder on the local disk. An empty p_storedPassword leaves the
        // password setting empty.
        return p_site.web->setupPXN(m_server.address(), QLatin1Char('/') + p_site.remote, m_server.user, p_storedPassword,
                                    QUrl(QStringLiteral("http://localhost/")), QStringLiteral("127.0.0.1"));
    }

    // The served root is a local folder, so tests can inspect or change the remote site as
    // ordinary files without going through FTP.
    QString remotePath(const Site &p_site) const { return m_server.root + u'/' + p_site.remote; }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // When a check fails in initTestCase, Qt Test skips the tests of the class, so none of
        // them runs without the server's address and login.
        QVERIFY2(FtpServer::read(m_server, error), qPrintable(error));
    }

    void constantsAreEscapedLiterals_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("plain") << QStringLiteral("s3cret") << QByteArray("\"s3cret\"");
        QTest::newRow("double quote") << QStringLiteral("a\"b") << QByteArray("\"a\\\"b\"");
        // PHP replaces variables inside double quotes, so each $ needs a backslash. The braces
        // have no meaning without it and stay as they are.
        QTest::newRow("variable") << QStringLiteral("$x{$y}") << QByteArray("\"\\$x{\\$y}\"");
        QTest::newRow("backslash at the end") << QStringLiteral("a\\") << QByteArray("\"a\\\\\"");
        // Only the quote needs escaping. Once it no longer ends the string, the rest, including
        // ?>, is text inside a PHP literal.
        QTest::newRow("closing tag and code") << QStringLiteral("\"); system('id'); ?>")
                                              << QByteArray("\"\\\"); system('id'); ?>\"");
        // The line break turns into the escapes \r and \n, which keeps each define on one line, as
        // the count of seven lines below requires.
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << QByteArray("\"a\\r\\nb\"");
        QTest::newRow("accents") << QStringLiteral("fête") << QByteArray("\"f\xc3\xaate\"");
    }
    void constantsAreEscapedLiterals()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, literal);
        const auto database = TestDatabase::create(StorageFormat::LocalDatabase);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // Name, user, password and port come from the campaign database's DBInfos, but the host
        // comes from the MySQLHost setting. The user has a quote in it, to show that the other
        // values are escaped too.
        DBInfos infos;
        infos.setDatabase(QStringLiteral("fair_2024"));
        infos.setUser(QStringLiteral("web\"user"));
        infos.setPassword(password);
        infos.setPort(3307);
        database->database()->setDBInformations(infos);
        WebInterface web(database->database(), nullptr);
        QVERIFY(web.setProperty(PXNProperty::MySQLHost, QStringLiteral("db.example.org")));

        const QByteArray expected = "<?php\n"
                                    "define(\"DB_HOST\", \"db.example.org\");\n"
                                    "define(\"DB_BASE\", \"fair_2024\");\n"
                                    "define(\"DB_USER\", \"web\\\"user\");\n"
                                    "define(\"DB_PASS\", " + literal + ");\n"
                                    "define(\"DB_PORT\", \"3307\");\n"
                                    "?>";
        QCOMPARE(web.getConstantsFile(), expected);
        // Seven parts mean the opening tag, five defines and the closing tag. A line break after
        // ?> would give an eighth, empty part, and PHP could send such extra text to the browser.
        QCOMPARE(web.getConstantsFile().split('\n').size(), 7);
    }

    void siteIsMirrored()
    {
        Site site;
        QVERIFY2(makeSite(site), qPrintable(site.database->database()->getLastDBError()));
        QTemporaryDir local;
        QVERIFY(writeTree(local.path(), LOCAL_SITE));

        // The password is given for this session only: the settings keep none.
        site.web->connectFTP(QString(), m_server.password);
        FileErrorCode error = FileErrorCode::NoError;
        // A true result means that the files were read and the commands queued. Whether the
        // transfer worked is known only after waitForRun, which is why `failed` starts as true and
        // has to be cleared.
        QVERIFY(site.web->uploadFiles(local.path(), &error));
        QCOMPARE(error, FileErrorCode::NoError);
        bool failed = true;
        QVERIFY(waitForRun(*site.web->getFtp(), failed));
        QVERIFY2(!failed, qPrintable(site.web->getFtp()->errorString()));

        // The expected tree drops the hidden file and the deeper constants file, and the stale one
        // in libKELVOR gives way to the generated text. The folders are added because treeOf lists
        // each folder with a slash at the end, while LOCAL_SITE names only the empty one.
        Tree expected = LOCAL_SITE;
        expected.remove(QStringLiteral(".htpasswd"));
        expected.remove(QStringLiteral("styles/default/db_constants.php"));
        expected.insert(QStringLiteral("libKELVOR/"), QByteArray());
        expected.insert(QStringLiteral("libKELVOR/db_constants.php"), site.web->getConstantsFile());
        expected.insert(QStringLiteral("styles/"), QByteArray());
        expected.insert(QStringLiteral("styles/default/"), QByteArray());
        QCOMPARE(treeOf(remotePath(site)), expected);
        QCOMPARE(site.web->getProperty(PXNProperty::FtpPassword), QString());

        // A second upload goes into the folders that are there and sends every file again.
        QVERIFY(writeTree(remotePath(site), {{QStringLiteral("styles/default/style.css"), QByteArray("old")}}));
        QVERIFY(site.web->uploadFiles(local.path(), &error));
        QVERIFY(waitForRun(*site.web->getFtp(), failed));
        QVERIFY2(!failed, qPrintable(site.web->getFtp()->errorString()));
        QCOMPARE(treeOf(remotePath(site)), expected);
    }

    // Publishing again, over a whole site or over one whose upload stopped half-way, leaves
    // the shipped site on the server with the constants of the database as it is now.
    void publishingAgainSendsTheWholeSite_data()
    {
        QTest::addColumn<int>("cutAtFile"); // the first upload stops as this file starts; 0: it runs whole
        QTest::addColumn<QString>("cutFile"); // that file, in the shipped site's order
        QTest::addColumn<int>("entriesSent"); // files and folders on the server when it stopped
        QTest::newRow("over a whole site") << 0 << QString() << 0;
        // The upload is stopped as its first file starts, so the server's folder is still empty.
        QTest::newRow("over an upload stopped in its first file") << 1 << QStringLiteral("about.php") << 0;
        // Two files have been sent when the third one starts, and the folder made for it is the
        // third entry.
        QTest::newRow("over an upload stopped inside a folder it made")
            << 3 << QStringLiteral("libKELVOR/pxn.php") << 3;
    }
    void publishingAgainSendsTheWholeSite()
    {
        QFETCH(int, cutAtFile);
        QFETCH(QString, cutFile);
        QFETCH(int, entriesSent);
        Site site;
        QVERIFY2(makeSite(site), qPrintable(site.database->database()->getLastDBError()));
        const QString shipped = KelvorTest::shareFolder() + QStringLiteral("/pxn");
        const Tree shippedSite = treeOf(shipped);
        // The rest of the test relies on both facts: the library folder is shipped, and the
        // constants file is not, so any found on the server was generated.
        QVERIFY(shippedSite.contains(QStringLiteral("libKELVOR/pxn.php")));
        QVERIFY(!shippedSite.contains(QStringLiteral("libKELVOR/db_constants.php")));
        DBInfos infos;
        infos.setDatabase(QStringLiteral("fair_2024"));
        infos.setUser(QStringLiteral("fair"));
        infos.setPassword(QStringLiteral("first password"));
        infos.setPort(3306);
        site.database->database()->setDBInformations(infos);

        site.web->connectFTP(QString(), m_server.password);
        int filesStarted = 0;
        FtpClient *client = site.web->getFtp();
        // Only Put commands are counted, since the && skips the increment for others. The count is
        // 1 at the first file, so a cutAtFile of 0 never matches and that upload runs to its end.
        connect(client, &FtpClient::commandStarted, this, [&] {
            if (client->currentCommand() == FtpClient::Command::Put && ++filesStarted == cutAtFile)
                client->abort();
        });
        QVERIFY(site.web->uploadFiles(shipped, nullptr));
        bool failed = false;
        QVERIFY(waitForRun(*client, failed));
        // The lambda refers to local variables of this function, and the second upload must not be
        // counted or cut, so the connection ends here.
        client->disconnect(this);
        if (cutAtFile == 0) {
            QVERIFY2(!failed, qPrintable(client->errorString()));
            Tree first = shippedSite;
            first.insert(QStringLiteral("libKELVOR/db_constants.php"), site.web->getConstantsFile());
            QCOMPARE(treeOf(remotePath(site)), first);
        } else {
            QVERIFY(failed);
            QCOMPARE(client->error(), FtpClient::Error::Aborted);
            QCOMPARE(treeOf(remotePath(site)).size(), entriesSent);
            // A transfer cut half-way leaves the start of its file behind.
            QVERIFY(writeTree(remotePath(site), {{cutFile, shippedSite.value(cutFile).left(3)}}));
        }

        // The password and the host both change between the uploads. Constants left from the first
        // upload, or built from remembered values, would fail the last two checks.
        infos.setPassword(QStringLiteral("second password"));
        site.database->database()->setDBInformations(infos);
        QVERIFY(site.web->setProperty(PXNProperty::MySQLHost, QStringLiteral("db2.example.org")));
        // The first client may have been stopped by abort(), so the second upload starts from a
        // new connection.
        site.web->disconnectFTP();
        site.web->connectFTP(QString(), m_server.password);
        QVERIFY(site.web->uploadFiles(shipped, nullptr));
        QVERIFY(waitForRun(*site.web->getFtp(), failed));
        QVERIFY2(!failed, qPrintable(site.web->getFtp()->errorString()));

        Tree published = treeOf(remotePath(site));
        // take() removes the constants file from the tree as it returns it, so what is left can be
        // compared directly with the shipped site, which has no such file.
        const QByteArray constants = published.take(QStringLiteral("libKELVOR/db_constants.php"));
        QCOMPARE(published, shippedSite);
        QCOMPARE(constants, site.web->getConstantsFile());
        // These two checks look for the new values themselves. Comparing with getConstantsFile()
        // alone would also pass if both texts were out of date.
        QVERIFY2(constants.contains("define(\"DB_PASS\", \"second password\");"), constants.constData());
        QVERIFY2(constants.contains("define(\"DB_HOST\", \"db2.example.org\");"), constants.constData());
    }

    void unreadableFileIsReported()
    {
        Site site;
        QVERIFY2(makeSite(site), qPrintable(site.database->database()->getLastDBError()));
        QTemporaryDir local;
        // The unreadable file sits between two readable ones, so the test shows that the upload
        // goes on after it. The empty libKELVOR folder is the place for the constants file.
        QVERIFY(writeTree(local.path(), {{QStringLiteral("a.php"), QByteArray("a")},
                                         {QStringLiteral("b.php"), QByteArray("b")},
                                         {QStringLiteral("c.php"), QByteArray("c")},
                                         {QStringLiteral("libKELVOR/"), QByteArray()}}));
        QVERIFY(makeUnreadable(local.filePath(QStringLiteral("b.php"))));

        site.web->connectFTP(QString(), m_server.password);
        FileErrorCode error = FileErrorCode::NoError;
        // False here does not mean that nothing was sent. The other files are queued all the same
        // and their transfer succeeds, so a caller has to wait for the run even after this result.
        QVERIFY(!site.web->uploadFiles(local.path(), &error));
        QCOMPARE(error, FileErrorCode::FileNotAccessible);
        bool failed = true;
        QVERIFY(waitForRun(*site.web->getFtp(), failed));
        QVERIFY2(!failed, qPrintable(site.web->getFtp()->errorString()));

        QCOMPARE(treeOf(remotePath(site)), (Tree{{QStringLiteral("a.php"), QByteArray("a")},
                                                 {QStringLiteral("c.php"), QByteArray("c")},
                                                 {QStringLiteral("libKELVOR/"), QByteArray()},
                                                 {QStringLiteral("libKELVOR/db_constants.php"),
                                                  site.web->getConstantsFile()}}));
    }

    void wrongPasswordEndsTheRun()
    {
        Site site;
        QVERIFY2(makeSite(site), qPrintable(site.database->database()->getLastDBError()));
        QTemporaryDir local;
        QVERIFY(writeTree(local.path(), LOCAL_SITE));
        // The spy is set on the client before connectFTP, so that it also counts the first
        // command.
        QSignalSpy finished(site.web->getFtp(), &FtpClient::commandFinished);

        site.web->connectFTP(m_server.user, QStringLiteral("not the password"));
        // The upload is accepted because the refused login is not known yet; it shows only when
        // the queue runs.
        QVERIFY(site.web->uploadFiles(local.path(), nullptr));
        bool failed = false;
        QVERIFY(waitForRun(*site.web->getFtp(), failed));

        QVERIFY(failed);
        QCOMPARE(site.web->getFtp()->error(), FtpClient::Error::LoginRefused);
        // Two commands report their end although the upload had queued more. After the refused
        // login the others are dropped, so nothing is pending and the remote folder stays empty.
        QCOMPARE(finished.size(), 2);
        QVERIFY(!site.web->getFtp()->hasPendingCommands());
        QVERIFY(treeOf(remotePath(site)).isEmpty());
    }

    // The password goes into the settings only when the user chose to keep one there.
    void passwordIsStoredOnlyWhenKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("kept") << QStringLiteral("an old password");
        QTest::newRow("not kept") << QString();
    }
    void passwordIsStoredOnlyWhenKept()
    {
        QFETCH(QString, stored);
        Site site;
        QVERIFY2(makeSite(site, stored), qPrintable(site.database->database()->getLastDBError()));
        site.web->connectFTP(m_server.user, m_server.password);
        bool failed = true;
        QVERIFY(waitForRun(*site.web->getFtp(), failed));
        QVERIFY2(!failed, qPrintable(site.web->getFtp()->errorString()));
        const WebInterface reopened(site.database->database(), nullptr);
        // A kept "an old password" is replaced by the one just used to connect, while an empty
        // setting stays empty. The new object reads this from the database.
        QCOMPARE(reopened.getProperty(PXNProperty::FtpPassword), stored.isEmpty() ? QString() : m_server.password);

        // A new connection uses a new client, announced, with the same user and password.
        FtpClient *old = site.web->getFtp();
        QSignalSpy changed(site.web.get(), &WebInterface::ftpChanged);
        // A QPointer turns null when its object is destroyed, which lets the end of the test check
        // this without touching a deleted client.
        QPointer<FtpClient> oldGuard(old);
        site.web->reConnectFTP();
        QCOMPARE(changed.size(), 1);
        QVERIFY(site.web->getFtp() != old);
        // The signal carries the new client as its argument, so a receiver can switch over to it
        // without calling getFtp().
        QCOMPARE(changed.first().first().value<FtpClient *>(), site.web->getFtp());
        QVERIFY(waitForRun(*site.web->getFtp(), failed));
        QVERIFY2(!failed, qPrintable(site.web->getFtp()->errorString()));
        // An object given to deleteLater() is destroyed only when its DeferredDelete event is
        // handled. Sending those events now makes the check below independent of the event loop's
        // timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(oldGuard.isNull());
    }
};

// The name ftp is the fixture whose server initTestCase reads.
KELVOR_TEST(TestWebsiteUpload, ftp)

} // namespace WebsiteUploadTests
#include "tst_websiteupload.moc"
