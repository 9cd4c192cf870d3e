#pragma once
#include "storage/ftpclient.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace KELVOR {
class WebInterface;
}

/** Follows the FTP client of a web interface (a new one after each restart) and says which
 *  command each result is about: the client forgets a command before it reports its end,
 *  so the watch notes each command as it starts. It connects once to each client, so that
 *  every result reaches its window once however often the window connects. */
class FtpCommandWatch : public QObject
{
    Q_OBJECT

public:
    FtpCommandWatch(KELVOR::WebInterface *p_web, QObject *p_parent);

    KELVOR::FtpClient *client() const { return m_client; }
    /** Whether the client is logged in. */
    bool isLoggedIn() const;
    /** Drops the client's commands and connection, silently, and follows the new client the
     *  web interface makes. */
    void restart();

Q_SIGNALS:
    void commandFinished(KELVOR::FtpClient::Command p_command, bool p_error);
    void listInfo(const KELVOR::FtpClient::Entry &p_entry);
    /** The queue has run empty; p_error: a command of the run failed. */
    void runDone(bool p_error);

private:
    void follow(KELVOR::FtpClient *p_client);

    KELVOR::WebInterface *m_web;
    QPointer<KELVOR::FtpClient> m_client;
    QHash<int, KELVOR::FtpClient::Command> m_started;
};
