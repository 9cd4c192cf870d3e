#pragma once
#include "campaign/campaign.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUuid>

namespace KelvorTest {

/** A private campaign server for a test: the real kelvorserver program (its path in
 *  KELVOR_SERVER_PROGRAM) on a free port of 127.0.0.1, in a temporary folder, with a
 *  self-signed certificate made for it by the openssl tool. Campaigns are placed in its
 *  data folder before it starts. stop() ends it with SIGTERM; the destructor kills a server
 *  still running. Every failure is kept in errorText(): a test that needs the server fails
 *  when it cannot start. */
class CampaignServer
{
public:
    CampaignServer()
    {
        m_ok = m_dir.isValid() && QDir().mkpath(dataFolder() + QStringLiteral("/campaigns"))
               && makeCertificate(m_dir.filePath(QStringLiteral("cert.pem")),
                                  m_dir.filePath(QStringLiteral("key.pem")));
    }

    ~CampaignServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    CampaignServer(const CampaignServer &) = delete;
    CampaignServer &operator=(const CampaignServer &) = delete;

    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }
    QString certificatePath() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString keyPath() const { return m_dir.filePath(QStringLiteral("key.pem")); }
    quint16 port() const { return m_port; }
    QString errorText() const { return m_error; }
    /** The SHA-256 digest of the server's certificate (DER), as clients pin it. */
    QByteArray fingerprint() const
    {
        QFile file(certificatePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QList<QSslCertificate> chain = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        return chain.isEmpty() ? QByteArray() : chain.first().digest(QCryptographicHash::Sha256);
    }

    /** Saves the campaign into the data folder as <file> and lists it in the index
     *  database; the server opens it when it starts. */
    bool addCampaign(KELVOR::Campaign &p_campaign, const QString &p_file)
    {
        const QString path = dataFolder() + QStringLiteral("/campaigns/") + p_file;
        if (!m_ok || !p_campaign.saveData(path))
            return fail(QStringLiteral("cannot save the campaign at %1").arg(path));
        const QString connection = QUuid::createUuid().toString();
        bool listed = false;
        {
            QSqlDatabase index = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            index.setDatabaseName(dataFolder() + QStringLiteral("/database.db"));
            QSqlQuery query(index);
            listed = index.open() && query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TCampaigns (Name TEXT)"))
                     && query.prepare(QStringLiteral("INSERT INTO TCampaigns VALUES(:path)"));
            query.bindValue(QStringLiteral(":path"), path);
            listed = listed && query.exec();
            index.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return listed || fail(QStringLiteral("cannot list the campaign in the index"));
    }

    /** Starts the server and waits for its "started on port" line. */
    bool start()
    {
        const QString program = QString::fromLocal8Bit(qgetenv("KELVOR_SERVER_PROGRAM"));
        if (!m_ok)
            return false;
        if (program.isEmpty())
            return fail(QStringLiteral("KELVOR_SERVER_PROGRAM is not set"));
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, {QStringLiteral("--certificate"), certificatePath(), QStringLiteral("--key"),
                                  keyPath(), QStringLiteral("--data"), dataFolder(), QStringLiteral("--port"),
                                  QStringLiteral("0"), QStringLiteral("--address"), QStringLiteral("127.0.0.1")});
        const QRegularExpression started(QStringLiteral("The server was started on port (\\d+)\\."));
        while (m_process.waitForReadyRead(10000) || m_process.canReadLine()) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(m_process.readLine());
                m_output += line;
                const QRegularExpressionMatch match = started.match(line);
                if (match.hasMatch()) {
                    m_port = quint16(match.captured(1).toUInt());
                    return true;
                }
            }
        }
        return fail(QStringLiteral("the server did not start: %1 %2").arg(m_output, m_process.readAllStandardError()));
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }

    /** SIGTERM, then the server's exit status (-1 when it did not end in time or crashed). */
    int stop()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(30000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

private:
    bool fail(const QString &p_text)
    {
        m_error = p_text;
        m_ok = false;
        return false;
    }

    bool makeCertificate(const QString &p_certificate, const QString &p_key)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), p_key, QStringLiteral("-out"),
                       p_certificate, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        openssl.closeWriteChannel();
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return fail(QStringLiteral("openssl could not make a certificate: %1")
                            .arg(QString::fromLocal8Bit(openssl.readAllStandardError())));
        return true;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    QString m_error;
    quint16 m_port = 0;
    bool m_ok = false;
};

} // namespace KelvorTest
