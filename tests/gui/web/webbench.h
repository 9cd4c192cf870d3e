#pragma once
#include "campaign/campaign.h"
#include "storage/ftpclient.h"
#include "storage/webinterface.h"
#include "support/databasecampaign.h"
#include "support/ftpserver.h"
#include "support/sqlrows.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace KelvorTest {

/** A MariaDB campaign (fixture "mariadb") with its web interface switched on and, when
 *  asked, set up for a new empty folder on the FTP server of the fixture "ftp". */
struct WebBench
{
    DatabaseCampaign database{QStringLiteral("mariadb")};
    FtpServer server;
    QString remote; ///< the site's folder below the served root, without a leading "/"
    QString error;

    /** True when the campaign's web interface is on and, with p_site, set up for the site's
     *  folder; `error` says why not. */
    bool prepare(bool p_site)
    {
        if (!database.isReady()) {
            error = database.errorText();
            return false;
        }
        if (!FtpServer::read(server, error))
            return false;
        if (!p_site)
            return true;
        remote = server.makeFolder(QStringLiteral("site"));
        if (remote.isEmpty() || !campaign()->setPXNState(true) || !web()) {
            error = QStringLiteral("the web interface could not be switched on");
            return false;
        }
        if (!web()->setupPXN(server.address(), QStringLiteral("/") + remote, server.user, QString(), QUrl(), QStringLiteral("127.0.0.1"))) {
            error = campaign()->getLastDBError();
            return false;
        }
        return true;
    }

    KELVOR::Campaign *campaign() const { return database.campaign.get(); }
    KELVOR::WebInterface *web() const { return campaign()->getWebInterface(); }
    /** The local folder the server shows as the site's folder. */
    QString remotePath(const QString &p_name = QString()) const
    {
        const QString folder = server.root + QStringLiteral("/") + remote;
        return p_name.isEmpty() ? folder : folder + QStringLiteral("/") + p_name;
    }

    /** Writes a file into the site's folder on the server's side. */
    bool putOnServer(const QString &p_name, const QByteArray &p_bytes) const
    {
        QDir().mkpath(QFileInfo(remotePath(p_name)).path());
        QFile file(remotePath(p_name));
        return file.open(QIODevice::WriteOnly) && file.write(p_bytes) == p_bytes.size();
    }

    QByteArray serverFile(const QString &p_name) const
    {
        QFile file(remotePath(p_name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

/** The texts of one column of the table, row by row. */
inline QStringList column(const QTableView &p_table, int p_column)
{
    QStringList texts;
    for (int row = 0; row < p_table.model()->rowCount(); ++row)
        texts << p_table.model()->index(row, p_column).data().toString();
    return texts;
}

/** The page's site browser runs the web engine, which refuses to run as root inside its
 *  sandbox: the tests of the web windows run it without. */
inline void runWebEngineWithoutSandbox()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

/** Runs p_act, then waits until the FTP client of the campaign's web interface (whichever
 *  it is once p_act has run) has worked off its queue; false when there is none or it did
 *  not within the time. */
template <class Act> bool runFtp(const KELVOR::Campaign *p_campaign, Act p_act, int p_milliseconds = 30000)
{
    p_act();
    KELVOR::WebInterface *web = p_campaign->getWebInterface();
    if (!web)
        return false;
    QSignalSpy done(web->getFtp(), &KELVOR::FtpClient::done);
    return done.wait(p_milliseconds);
}

} // namespace KelvorTest
