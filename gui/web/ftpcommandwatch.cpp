/*
 * Ties FTP results to the commands they belong to. follow() attaches to a client and lets go of
 * the previous one; m_started maps the id of a started command to its kind until its end takes it
 * out.
 */
#include "web/ftpcommandwatch.h"

#include "storage/webinterface.h"

using KELVOR::FtpClient;

FtpCommandWatch::FtpCommandWatch(KELVOR::WebInterface *p_web, QObject *p_parent) : QObject(p_parent), m_web(p_web)
{
    connect(m_web, &KELVOR::WebInterface::ftpChanged, this, &FtpCommandWatch::follow);
    // The signal tells only of later changes, so the present client is taken up here.
    follow(m_web->getFtp());
}

bool FtpCommandWatch::isLoggedIn() const
{
    return m_client && !m_client->currentFolder().isEmpty();
}

void FtpCommandWatch::restart()
{
    // The old client reports its aborted command to nobody.
    if (m_client)
        m_client->disconnect(this);
    m_client = nullptr;
    m_web->disconnectFTP();
}

void FtpCommandWatch::follow(FtpClient *p_client)
{
    // Connecting twice to one client would deliver its results twice.
    if (m_client == p_client)
        return;
    if (m_client)
        m_client->disconnect(this);
    m_started.clear();
    m_client = p_client;
    if (!m_client)
        return;
    connect(m_client, &FtpClient::commandStarted, this, [this](int p_id) { m_started.insert(p_id, m_client->currentCommand()); });
    connect(m_client, &FtpClient::commandFinished, this,
            [this](int p_id, bool p_error) { emit commandFinished(m_started.take(p_id), p_error); });
    connect(m_client, &FtpClient::listInfo, this, &FtpCommandWatch::listInfo);
    connect(m_client, &FtpClient::done, this, &FtpCommandWatch::runDone);
}
