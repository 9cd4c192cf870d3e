#pragma once
#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "storage/campaigndatabase.h"

#include <QDir>
#include <QProcess>
#include <QString>

namespace KelvorTest {

/** Takes the storage of a database campaign away under it and brings it back, as a person
 *  meets it: a SQLite file that turns read-only (the campaign's own connection may only
 *  read), a MariaDB server that goes away (stopped, its data kept) and comes back (started
 *  again on the same data and port; the campaign connects to it again by itself).
 *
 *  The MariaDB server is the private one of the CTest fixture "mariadb_outage", never the
 *  server other tests share: `useOutageServer()` points the test databases at it, and the
 *  fixture script halts and resumes it. */
class StorageOutage
{
public:
    explicit StorageOutage(KELVOR::Campaign &p_campaign) : m_campaign(p_campaign) {}

    /** Makes the MariaDB test databases of this process live on the outage fixture's
     *  server; false, with the reason, outside ctest. */
    static bool useOutageServer(QString &p_error)
    {
        const QString folder = qEnvironmentVariable("KELVOR_MARIADB_OUTAGE_DIR");
        if (folder.isEmpty() || qEnvironmentVariable("KELVOR_MARIADB_SCRIPT").isEmpty()) {
            p_error = QStringLiteral("KELVOR_MARIADB_OUTAGE_DIR is not set: run the test through ctest");
            return false;
        }
        qputenv("KELVOR_MARIADB_INFO", QDir(folder).filePath(QStringLiteral("connection.ini")).toLocal8Bit());
        return true;
    }

    /** From now on every write of the campaign is refused. */
    bool begin(QString &p_error) { return sqlite() ? pragma(true, p_error) : script(QStringLiteral("halt"), p_error); }

    /** Writes go through again. */
    bool end(QString &p_error)
    {
        return sqlite() ? pragma(false, p_error) : script(QStringLiteral("resume"), p_error);
    }

    /** Starts stopping the MariaDB server and starting it again on the same data and port,
     *  in the background: the process ends, with exit code 0, once the server is back. */
    static void restartInBackground(QProcess &p_process)
    {
        p_process.start(QStringLiteral("bash"),
                        {QStringLiteral("-c"), QStringLiteral("bash \"$0\" halt \"$1\" && bash \"$0\" resume \"$1\""),
                         qEnvironmentVariable("KELVOR_MARIADB_SCRIPT"), qEnvironmentVariable("KELVOR_MARIADB_OUTAGE_DIR")});
        p_process.closeWriteChannel();
    }

private:
    bool sqlite() const { return m_campaign.getStorageFormat() == KELVOR::StorageFormat::LocalDatabase; }

    bool pragma(bool p_readOnly, QString &p_error)
    {
        KELVOR::CampaignDatabase *database = m_campaign.getDatabase();
        if (database->executeQuery(p_readOnly ? QStringLiteral("PRAGMA query_only = ON")
                                              : QStringLiteral("PRAGMA query_only = OFF")))
            return true;
        p_error = database->getLastDBError();
        return false;
    }

    static bool script(const QString &p_action, QString &p_error)
    {
        QProcess run;
        run.start(QStringLiteral("bash"), {qEnvironmentVariable("KELVOR_MARIADB_SCRIPT"), p_action,
                                           qEnvironmentVariable("KELVOR_MARIADB_OUTAGE_DIR")});
        run.closeWriteChannel();
        if (run.waitForFinished(120000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
            return true;
        p_error = QStringLiteral("mariadb.sh %1 failed: %2").arg(p_action, QString::fromLocal8Bit(run.readAllStandardError()));
        return false;
    }

    KELVOR::Campaign &m_campaign;
};

} // namespace KelvorTest
