/*
 * Runs an FtpClient against a live server and compares two views of the result: what the client
 * signals and reports, and what lies in the served tree on disk afterwards. Calls on the client
 * queue commands and return ids that count up from 1; waitForRun then lets the queue run and tells
 * whether it failed. The server's address, account and root are read once into m_server, and
 * makeFolder gives a case its own folder there. A failed command ends the run, so several cases
 * queue another command behind it and check that it left no trace.
 */
#include "storage/ftpclient.h"
#include "support/ftpserver.h"
#include "support/readonlyfolder.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace FtpClientTests {

using namespace KELVOR;
using KelvorTest::FtpServer;
using KelvorTest::treeOf;
using KelvorTest::waitForRun;

/** The FTP client against the private server of the fixture "ftp" on 127.0.0.1. Each case
 *  works in a folder of its own at the top of the served tree. */
class TestFtpClient : public QObject
{
    Q_OBJECT

    FtpServer m_server;

    // Queues the connection and the login to the fixture's server, and a cd to the folder.
    void logIn(FtpClient &p_client, const QString &p_folder)
    {
        // Three commands, so on a fresh client they take the ids 1, 2 and 3, and the next command
        // queued gets 4.
        p_client.connectToHost(m_server.host, m_server.port);
        p_client.login(m_server.user, m_server.password);
        p_client.cd(QLatin1Char('/') + p_folder);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(FtpServer::read(m_server, error), qPrintable(error));
    }

    void commandsChangeTheServer()
    {
        const QString folder = m_server.makeFolder(QStringLiteral("commands"));
        QVERIFY(!folder.isEmpty());
        const QString local = m_server.root + u'/' + folder;
        // The length is given because the data holds a zero byte: read as a C string it would end
        // after 21 of the 29 bytes. The line ending and the byte 0xff would show a transfer that
        // treats the data as text.
        const QByteArray bytes("<?php echo 'ok'; ?>\r\n\0binary\xff", 29);

        FtpClient client;
        QSignalSpy finished(&client, &FtpClient::commandFinished);
        QList<FtpClient::Entry> listed;
        connect(&client, &FtpClient::listInfo, this, [&](const FtpClient::Entry &p_entry) { listed << p_entry; });
        QBuffer fetched;
        fetched.open(QIODevice::WriteOnly);

        logIn(client, folder);
        client.mkdir(QStringLiteral("pages"));
        client.cd(QStringLiteral("pages"));
        client.put(bytes, QStringLiteral("index.php"));
        // The listing and the download need the name index.php, so they come before the rename.
        // The new name is relative to the current folder as well: pages/index.php becomes home.php
        // one level up.
        const int list = client.list();
        client.get(QStringLiteral("index.php"), &fetched);
        client.rename(QStringLiteral("index.php"), QStringLiteral("../home.php"));
        const int last = client.cd(QStringLiteral(".."));
        // Starts at the value the check rejects, so a wait that left it unset could not pass.
        bool failed = true;
        QVERIFY(waitForRun(client, failed));
        QVERIFY2(!failed, qPrintable(client.errorString()));

        // Ids have no gaps, so the last id is also the number of commands: three from logIn and
        // seven here make 10. The loop then wants the signals in queue order, each without
        // failure.
        QCOMPARE(finished.size(), last);
        for (int i = 0; i < finished.size(); ++i)
            QCOMPARE(finished.at(i), (QList<QVariant>{i + 1, false}));
        QVERIFY(list > 0);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().name, QStringLiteral("index.php"));
        QCOMPARE(listed.first().size, qint64(bytes.size()));
        QVERIFY(!listed.first().isDir);
        QVERIFY(!listed.first().owner.isEmpty() && !listed.first().group.isEmpty());
        QCOMPARE(fetched.data(), bytes);
        QCOMPARE(client.currentFolder(), QLatin1Char('/') + folder);
        // In treeOf's map a folder is a key with a slash at its end and an empty value, a file a
        // key with its bytes; keys are relative to the folder given.
        QCOMPARE(treeOf(local), (QMap<QString, QByteArray>{{QStringLiteral("home.php"), bytes},
                                                           {QStringLiteral("pages/"), QByteArray()}}));

        // Connection, login and current folder last from the first run, so these relative names
        // still mean the case's folder. After close the client has no current folder.
        client.remove(QStringLiteral("home.php"));
        client.rmdir(QStringLiteral("pages"));
        client.close();
        QVERIFY(waitForRun(client, failed));
        QVERIFY2(!failed, qPrintable(client.errorString()));
        QVERIFY(treeOf(local).isEmpty());
        QVERIFY(client.currentFolder().isEmpty());
    }

    // A refusal says why in the server's words and names what it was about.
    void failedCommandEndsTheRun_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<FtpClient::Error>("error");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("about"); // below the case's folder; "-" for nothing
        QTest::newRow("cd to a missing folder")
            << QStringLiteral("cd") << FtpClient::Error::UnknownError << QStringLiteral("No such file or directory.")
            << QStringLiteral("missing");
        QTest::newRow("folder made twice") << QStringLiteral("mkdir") << FtpClient::Error::UnknownError
                                           << QStringLiteral("File exists.") << QStringLiteral("made");
        QTest::newRow("wrong password") << QStringLiteral("login") << FtpClient::Error::LoginRefused
                                        << QStringLiteral("Authentication failed.") << QStringLiteral("-");
        QTest::newRow("no login") << QStringLiteral("no login") << FtpClient::Error::NotConnected
                                  << QStringLiteral("Not connected") << QStringLiteral("-");
    }
    void failedCommandEndsTheRun()
    {
        QFETCH(QString, command);
        QFETCH(FtpClient::Error, error);
        QFETCH(QString, says);
        QFETCH(QString, about);
        const QString folder = m_server.makeFolder(QStringLiteral("failure"));
        QVERIFY(!folder.isEmpty());
        QVERIFY(QDir(m_server.root).mkpath(folder + QStringLiteral("/made")));

        FtpClient client;
        QSignalSpy finished(&client, &FtpClient::commandFinished);
        if (command == QLatin1String("login")) {
            client.connectToHost(m_server.host, m_server.port);
            client.login(m_server.user, QStringLiteral("not the password"));
        } else if (command != QLatin1String("no login")) {
            logIn(client, folder);
        }
        // The id that has to fail: 4 for cd and mkdir, which follow the three commands of logIn; 2
        // for the login, already queued above after connectToHost; 1 for the cd on a client that
        // was never connected.
        const int failing = command == QLatin1String("cd")      ? client.cd(QStringLiteral("missing"))
                            : command == QLatin1String("mkdir") ? client.mkdir(QStringLiteral("made"))
                            : command == QLatin1String("login") ? 2
                                                                : client.cd(QLatin1Char('/') + folder);
        // The path starts at the root, because in two rows no cd to the case's folder came first;
        // the file would still appear where the check below looks.
        client.put(QByteArray("late"), QStringLiteral("/") + folder + QStringLiteral("/late.txt"));
        bool failed = false;
        QVERIFY(waitForRun(client, failed));

        QVERIFY(failed);
        QCOMPARE(client.error(), error);
        QCOMPARE(finished.last(), (QList<QVariant>{failing, true}));
        QVERIFY(!client.hasPendingCommands());
        QVERIFY(!QFile::exists(m_server.root + u'/' + folder + QStringLiteral("/late.txt")));
        QVERIFY(!client.errorString().contains(m_server.password));
        QCOMPARE(client.errorString(), says);
        // The commands were given a bare name, yet the path reported is absolute, such as
        // /folder/missing.
        QCOMPARE(client.errorPath(), about == QLatin1String("-") ? QString() : u'/' + folder + u'/' + about);
    }

    void mkpathKeepsWhatIsThereAndMakesTheRest_data()
    {
        QTest::addColumn<QString>("before"); // folders on the server, "|" between them
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("refused"); // the folder named by the failure; empty when none
        QTest::newRow("a missing folder and the one above it are made") << QString() << QStringLiteral("new/deeper")
                                                                        << QString();
        // A plain mkdir on an existing folder fails with "File exists.", so mkpath has to get past
        // such a folder without ending the run.
        QTest::newRow("a folder that is there is kept with its files")
            << QStringLiteral("made") << QStringLiteral("made") << QString();
        QTest::newRow("below a folder that is there") << QStringLiteral("made") << QStringLiteral("made/sub/deeper")
                                                      << QString();
        QTest::newRow("refused inside a read-only folder")
            << QStringLiteral("locked") << QStringLiteral("locked/sub/deeper") << QStringLiteral("locked/sub");
    }
    void mkpathKeepsWhatIsThereAndMakesTheRest()
    {
        QFETCH(QString, before);
        QFETCH(QString, folder);
        QFETCH(QString, refused);
        const QString top = m_server.makeFolder(QStringLiteral("mkpath"));
        QVERIFY(!top.isEmpty());
        const QString local = m_server.root + u'/' + top;
        QMap<QString, QByteArray> expected;
        // Without SkipEmptyParts an empty row would still give one empty name. The file put into
        // each folder shows later that the folder was kept and not made anew.
        for (const QString &name : before.split(u'|', Qt::SkipEmptyParts)) {
            QVERIFY(QDir(local).mkpath(name));
            QFile kept(local + u'/' + name + QStringLiteral("/kept.txt"));
            QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
            expected.insert(name + u'/', QByteArray());
            expected.insert(name + QStringLiteral("/kept.txt"), QByteArray("kept"));
        }
        // Declared outside the if so that the lock lasts for the whole run, and taken only after
        // kept.txt is written. A folder that could still be written to would give the server
        // nothing to refuse.
        std::unique_ptr<KelvorTest::ReadOnlyFolder> locked;
        if (!refused.isEmpty()) {
            locked = std::make_unique<KelvorTest::ReadOnlyFolder>(local + QStringLiteral("/locked"));
            QVERIFY(locked->isReadOnly());
        }

        FtpClient client;
        logIn(client, top);
        client.mkpath(folder);
        // A made folder leaves the current folder as it was: the file goes beside it.
        client.put(QByteArray("late"), QStringLiteral("late.txt"));
        bool failed = !refused.isEmpty();
        QVERIFY(waitForRun(client, failed));

        if (!refused.isEmpty()) {
            QVERIFY(failed);
            QCOMPARE(client.error(), FtpClient::Error::UnknownError);
            QCOMPARE(client.errorString(), QStringLiteral("Permission denied."));
            QCOMPARE(client.errorPath(), u'/' + top + u'/' + refused);
            QCOMPARE(treeOf(local), expected);
            return;
        }
        QVERIFY2(!failed, qPrintable(client.errorString()));
        QString path;
        // Adds each level of the path: new/deeper gives the keys new/ and new/deeper/. A level
        // that was there before has the same key, so inserting it again changes nothing.
        for (const QString &name : folder.split(u'/')) {
            path += name + u'/';
            expected.insert(path, QByteArray());
        }
        expected.insert(QStringLiteral("late.txt"), QByteArray("late"));
        QCOMPARE(treeOf(local), expected);
        QCOMPARE(client.currentFolder(), u'/' + top);
    }

    void nothingListensOnThePort()
    {
        // A port that was free a moment ago, on loopback: nothing answers there.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(probe >= 0);
        // The port stays 0, which asks the kernel for a free one; getsockname then tells which it
        // chose. The socket is bound but never listens.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        const bool bound = ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
                           && ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0;
        ::close(probe);
        // Checked after the close, since a failing QVERIFY returns at once and would leave the
        // socket open.
        QVERIFY(bound);
        const quint16 port = ntohs(address.sin_port);

        FtpClient client;
        client.connectToHost(QStringLiteral("127.0.0.1"), port);
        client.login(m_server.user, m_server.password);
        bool failed = false;
        QVERIFY(waitForRun(client, failed));
        QVERIFY(failed);
        QCOMPARE(client.error(), FtpClient::Error::ConnectionRefused);
    }

    // A line break would end the command and start one of the caller's choice.
    void lineBreaksAreRefused_data()
    {
        // The command picks the call and the text becomes one of its arguments. The rows use a
        // carriage return, a line feed and both together; what follows the break is a delete
        // command for the file that the test creates.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("user name") << QStringLiteral("login") << QStringLiteral("kelvor\r\nDELE victim.txt");
        QTest::newRow("password") << QStringLiteral("login") << QStringLiteral("x\nDELE victim.txt");
        QTest::newRow("file name") << QStringLiteral("put") << QStringLiteral("a.txt\r\nDELE victim.txt");
        QTest::newRow("folder") << QStringLiteral("mkdir") << QStringLiteral("b\nDELE victim.txt");
        QTest::newRow("new name") << QStringLiteral("rename") << QStringLiteral("c\rDELE victim.txt");
        QTest::newRow("host") << QStringLiteral("host") << QStringLiteral("127.0.0.1\r\nDELE victim.txt");
    }
    void lineBreaksAreRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        const QString folder = m_server.makeFolder(QStringLiteral("names"));
        QVERIFY(!folder.isEmpty());
        const QString victim = m_server.root + u'/' + folder + QStringLiteral("/victim.txt");
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep") == 4);
        file.close();

        FtpClient client;
        if (command == QLatin1String("host")) {
            client.connectToHost(text, m_server.port);
        } else {
            client.connectToHost(m_server.host, m_server.port);
            // Both login rows share one command, so the start of the text decides which argument
            // it replaces: the user name if it begins with kelvor, otherwise the password. The
            // other argument is the real one.
            const bool asUser = text.startsWith(QLatin1String("kelvor"));
            if (command == QLatin1String("login"))
                client.login(asUser ? text : m_server.user, asUser ? m_server.password : text);
            else
                logIn(client, folder);
        }
        if (command == QLatin1String("put"))
            client.put(QByteArray("x"), text);
        else if (command == QLatin1String("mkdir"))
            client.mkdir(text);
        else if (command == QLatin1String("rename"))
            client.rename(QStringLiteral("victim.txt"), text);
        client.cd(QLatin1Char('/') + folder);
        bool failed = false;
        QVERIFY(waitForRun(client, failed));

        QVERIFY(failed);
        // The server's refusals in failedCommandEndsTheRun give other codes; InvalidName is for
        // the text itself. The tree still holds just victim.txt with its four bytes, so nothing
        // was deleted, renamed or made.
        QCOMPARE(client.error(), FtpClient::Error::InvalidName);
        QCOMPARE(treeOf(m_server.root + u'/' + folder),
                 (QMap<QString, QByteArray>{{QStringLiteral("victim.txt"), QByteArray("keep")}}));
    }

    void abortDropsTheQueue()
    {
        const QString folder = m_server.makeFolder(QStringLiteral("abort"));
        QVERIFY(!folder.isEmpty());
        FtpClient client;
        QSignalSpy finished(&client, &FtpClient::commandFinished);
        logIn(client, folder);
        client.put(QByteArray("x"), QStringLiteral("a.txt"));
        // Stopped while the login runs.
        connect(&client, &FtpClient::commandStarted, &client, [&client](int p_id) {
            if (p_id == 2)
                client.abort();
        });
        bool failed = false;
        QVERIFY(waitForRun(client, failed));
        QVERIFY(failed);
        QCOMPARE(client.error(), FtpClient::Error::Aborted);
        // Queued were connect 1, login 2, cd 3 and put 4. Connect finished well and login reports
        // the failure; the two dropped commands send no signal.
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished.last(), (QList<QVariant>{2, true}));
        QVERIFY(treeOf(m_server.root + u'/' + folder).isEmpty());
    }
};

KELVOR_TEST(TestFtpClient, ftp)

} // namespace FtpClientTests
#include "tst_ftpclient.moc"
