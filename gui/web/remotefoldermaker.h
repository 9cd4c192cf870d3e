#pragma once
#include "storage/ftpclient.h"

#include <QObject>
#include <QStringList>

class FtpCommandWatch;

/** Makes a folder on the FTP server, with every folder above it that is missing, one
 *  command at a time (the client drops its queue behind a failure): each part of the path
 *  is listed, and made when the listing fails. The client's current folder does not
 *  change. Ends with `finished`: an empty text when the folder is there, otherwise the
 *  server's refusal. The client must be logged in. */
class RemoteFolderMaker : public QObject
{
    Q_OBJECT

public:
    /** p_folder: absolute, or relative to the client's current folder. */
    RemoteFolderMaker(FtpCommandWatch *p_ftp, const QString &p_folder, QObject *p_parent);

    void start();

Q_SIGNALS:
    void finished(const QString &p_error);

private:
    void step(KELVOR::FtpClient::Command p_command, bool p_error);
    void next();

    FtpCommandWatch *m_ftp;
    /** "/a", "/a/b", ... up to the folder. */
    QStringList m_paths;
    qsizetype m_at = 0;
    bool m_running = false;
};
