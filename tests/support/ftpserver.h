#pragma once
#include "storage/ftpclient.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QSignalSpy>
#include <QString>

namespace KelvorTest {

/** The private FTP server that the CTest fixture "ftp" starts on 127.0.0.1, from the file
 *  that KELVOR_FTP_INFO names. Without it `read` gives false and says why: an FTP test
 *  fails, it never skips. */
struct FtpServer
{
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
    QString root; ///< the local folder that the account sees as "/"

    static bool read(FtpServer &p_server, QString &p_error)
    {
        const QString path = qEnvironmentVariable("KELVOR_FTP_INFO");
        if (path.isEmpty()) {
            p_error = QStringLiteral("KELVOR_FTP_INFO is not set: run the test through ctest, whose "
                                     "fixture \"ftp\" starts the test server");
            return false;
        }
        if (!QFile::exists(path)) {
            p_error = QStringLiteral("%1 is missing: has the fixture \"ftp\" started the test server?").arg(path);
            return false;
        }
        const QSettings settings(path, QSettings::IniFormat);
        for (const char *key : {"host", "port", "user", "password", "root"}) {
            if (settings.value(QLatin1String(key)).toString().isEmpty()) {
                p_error = QStringLiteral("%1 has no %2").arg(path, QLatin1String(key));
                return false;
            }
        }
        p_server.host = settings.value(QStringLiteral("host")).toString();
        p_server.port = quint16(settings.value(QStringLiteral("port")).toUInt());
        p_server.user = settings.value(QStringLiteral("user")).toString();
        p_server.password = settings.value(QStringLiteral("password")).toString();
        p_server.root = settings.value(QStringLiteral("root")).toString();
        return true;
    }

    /** "host:port", as the web site's setting 0 names a server off port 21. */
    QString address() const { return host + u':' + QString::number(port); }

    /** A new empty folder at the top of the served tree, for one test alone (the fixture
     *  serves every test class at once); its name, empty when it could not be made. */
    QString makeFolder(const QString &p_prefix) const
    {
        static QAtomicInt counter;
        const QString name = QStringLiteral("%1-%2-%3")
                                 .arg(p_prefix)
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(counter.fetchAndAddRelaxed(1));
        return QDir(root).mkdir(name) ? name : QString();
    }
};

/** Waits until the client's queue has run (`done`); false when it did not end within the
 *  time. `p_failed` tells whether a command failed. */
inline bool waitForRun(KELVOR::FtpClient &p_client, bool &p_failed, int p_milliseconds = 30000)
{
    QSignalSpy done(&p_client, &KELVOR::FtpClient::done);
    if (!done.wait(p_milliseconds))
        return false;
    p_failed = done.first().first().toBool();
    return true;
}

/** Every file and folder under the folder, by path relative to it (folders end with "/"),
 *  with the bytes of each file. Hidden entries count too. */
inline QMap<QString, QByteArray> treeOf(const QString &p_folder)
{
    QMap<QString, QByteArray> tree;
    const QDir base(p_folder);
    QDirIterator it(p_folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString path = base.relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            tree.insert(path + u'/', QByteArray());
            continue;
        }
        QFile file(entry.filePath());
        tree.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return tree;
}

} // namespace KelvorTest
