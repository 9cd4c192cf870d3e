/*
 * Walks the path from the top as a chain of single commands: next() lists a folder, and step()
 * takes the answer and either moves on or makes that folder first. For "/" there is nothing to
 * walk, so `finished` is emitted from within start(): connect to it beforehand.
 */
#include "web/remotefoldermaker.h"

#include "web/ftpcommandwatch.h"

#include <QDir>

using KELVOR::FtpClient;

RemoteFolderMaker::RemoteFolderMaker(FtpCommandWatch *p_ftp, const QString &p_folder, QObject *p_parent)
    : QObject(p_parent), m_ftp(p_ftp)
{
    // With "/home" as current folder, "a//b" becomes "/home/a/b", walked as "/home", "/home/a",
    // "/home/a/b".
    const QString absolute = QDir::cleanPath(p_folder.startsWith(u'/') ? p_folder
                                                                        : m_ftp->client()->currentFolder() + u'/' + p_folder);
    QString path;
    for (const QString &part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        m_paths << path;
    }
    connect(m_ftp, &FtpCommandWatch::commandFinished, this, &RemoteFolderMaker::step);
}

void RemoteFolderMaker::start()
{
    m_running = true;
    m_at = 0;
    next();
}

void RemoteFolderMaker::next()
{
    if (m_at >= m_paths.size()) {
        m_running = false;
        Q_EMIT finished(QString());
        return;
    }
    m_ftp->client()->list(m_paths.at(m_at));
}

void RemoteFolderMaker::step(FtpClient::Command p_command, bool p_error)
{
    // The watch also reports commands that others queued; outside a run they are ignored.
    if (!m_running)
        return;
    if (p_command == FtpClient::Command::List) {
        // A folder that cannot be listed is missing: it is made.
        if (p_error) {
            // m_at stays put, as the answer to mkdir concerns the same folder.
            m_ftp->client()->mkdir(m_paths.at(m_at));
            return;
        }
        ++m_at;
        next();
        return;
    }
    if (p_command != FtpClient::Command::Mkdir)
        return;
    if (p_error) {
        m_running = false;
        Q_EMIT finished(m_ftp->client()->errorString());
        return;
    }
    ++m_at;
    next();
}
