#pragma once
#include "campaign/campaign.h"
#include "support/certificates.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace KelvorTest {

/** A private campaign server for a test: the real kelvorserver program (its path in
 *  KELVOR_SERVER_PROGRAM) on a free port of 127.0.0.1, in a temporary folder, with a
 *  self-signed certificate made for it by the openssl tool. Campaigns are placed in its
 *  data folder before it starts. stop() ends it with SIGTERM, kill() with SIGKILL; start()
 *  may follow either, on the same data folder (on a new port, or on the port given). The destructor kills a
 *  server still running. Its standard output and error go to files of the temporary
 *  folder, so that a busy server never waits for the test to read them. Every failure is
 *  kept in errorText(): a test that needs the server fails when it cannot start. */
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

    /** The largest file the server may write (RLIMIT_FSIZE) from its next start; 0 for
     *  none. A running server's limit changes with setRunningFileSizeLimit(). */
    void setFileSizeLimit(qint64 p_bytes) { m_fileSizeLimit = p_bytes; }
#ifdef KELVOR_SYNC_FAULT_LIBRARY
    /** From the next start, the server's syncs fail while the file p_switch exists: those
     *  of files whose path ends with its content, or every one when it is empty. */
    void setSyncFault(const QString &p_switch)
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELVOR_SYNC_FAULT_LIBRARY));
        m_environment.insert(QStringLiteral("KELVOR_SYNC_FAULT_SWITCH"), p_switch);
    }
#endif
    /** From the next start, the server's environment holds that variable (a logging rule). */
    /** The milliseconds a connection may take no bytes before the server closes it, from
     *  the next start on (the server's default when 0). */
    void setStallTimeout(int p_milliseconds) { m_stallTimeout = p_milliseconds; }
    /** The milliseconds a connection may stay without logging in, and the longest gap the
     *  server puts between a guesser's logins, from the next start on (the server's
     *  defaults when 0). */
    void setLoginLimits(int p_loginTimeout, int p_loginDelay)
    {
        m_loginTimeout = p_loginTimeout;
        m_loginDelay = p_loginDelay;
    }
    void setEnvironmentVariable(const QString &p_name, const QString &p_value)
    {
        m_environment.insert(p_name, p_value);
    }
    /** Changes the limit of the running server; false when the system refused. */
    bool setRunningFileSizeLimit(qint64 p_bytes)
    {
        const rlimit limit = fileSizeLimit(p_bytes);
        return isRunning() && ::prlimit(pid_t(m_process.processId()), RLIMIT_FSIZE, &limit, nullptr) == 0;
    }

    /** Starts the server and waits for the "started on port" line of this start: on a
     *  free port, or on p_port (the one of an earlier start, where clients find it again).
     *  A free port is chosen below the system's range of ports for outgoing connections:
     *  the server killed and started again on it finds it free, where a port of that range
     *  may have become the local port of any connection meanwhile. */
    bool start(quint16 p_port = 0)
    {
        const QString program = QString::fromLocal8Bit(qgetenv("KELVOR_SERVER_PROGRAM"));
        if (!m_ok)
            return false;
        if (program.isEmpty())
            return fail(QStringLiteral("KELVOR_SERVER_PROGRAM is not set"));
        // Another test's server may take the port chosen before this one listens on it.
        const int attempts = p_port == 0 ? 8 : 1;
        QString ended;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const quint16 port = p_port != 0 ? p_port : quietPort();
            if (port == 0)
                return fail(QStringLiteral("no free port below the range of outgoing connections"));
            if (startOn(program, port, ended))
                return true;
        }
        return fail(QStringLiteral("the server did not start: %1").arg(ended));
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    /** All the server wrote on its standard output and error so far, every start. */
    QByteArray output() const { return readFile(outputPath()); }
    QString errorOutput() const { return QString::fromLocal8Bit(readFile(errorPath())); }

    /** SIGSTOP, then SIGCONT: a server that stays connected and answers nothing, as one
     *  behind a cut network does, then one that answers again. */
    bool pause() { return isRunning() && ::kill(pid_t(m_process.processId()), SIGSTOP) == 0; }
    bool resume() { return isRunning() && ::kill(pid_t(m_process.processId()), SIGCONT) == 0; }

    /** SIGKILL: the server ends at once, saving nothing. */
    bool kill()
    {
        m_process.kill();
        return m_process.waitForFinished(10000);
    }

    /** A line of the server's /proc status ("VmRSS" in KiB, "Threads"); -1 when unknown. */
    qint64 status(const QString &p_field) const
    {
        const QByteArray bytes = readFile(QStringLiteral("/proc/%1/status").arg(pid()));
        for (const QByteArray &line : bytes.split('\n')) {
            if (line.startsWith(p_field.toLatin1() + ':'))
                return line.mid(p_field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    /** Starts the server's peak memory (VmHWM) anew from its present size; false when the
     *  system does not let it. */
    bool resetPeakMemory() const
    {
        QFile file(QStringLiteral("/proc/%1/clear_refs").arg(pid()));
        return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
    }

    /** The bytes the server wrote so far, to its files and its connections (the kernel's
     *  count of its writes); -1 when unknown. */
    qint64 writtenBytes() const
    {
        for (const QByteArray &line : readFile(QStringLiteral("/proc/%1/io").arg(pid())).split('\n')) {
            if (line.startsWith("wchar:"))
                return line.mid(6).trimmed().toLongLong();
        }
        return -1;
    }

    /** SIGTERM, then the server's exit status (-1 when it did not end in time or crashed). */
    int stop()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(30000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

private:
    QString outputPath() const { return m_dir.filePath(QStringLiteral("server.out")); }
    QString errorPath() const { return m_dir.filePath(QStringLiteral("server.err")); }
    static QByteArray readFile(const QString &p_path)
    {
        QFile file(p_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /** A soft limit under the present hard one, which an unprivileged process may raise
     *  again. */
    static rlimit fileSizeLimit(qint64 p_bytes)
    {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = p_bytes > 0 ? std::min(rlim_t(p_bytes), limit.rlim_max) : limit.rlim_max;
        return limit;
    }

    /** One start on that port; false, with what the server wrote, when it ended or did
     *  not tell that it started. */
    bool startOn(const QString &p_program, quint16 p_port, QString &p_ended)
    {
        const qint64 from = QFileInfo(outputPath()).size();
        const qint64 errorFrom = QFileInfo(errorPath()).size();
        m_process.setStandardOutputFile(outputPath(), QIODevice::Append);
        m_process.setStandardErrorFile(errorPath(), QIODevice::Append);
        m_process.setProcessEnvironment(m_environment);
        const qint64 limitBytes = m_fileSizeLimit;
        m_process.setChildProcessModifier([limitBytes] {
            if (limitBytes > 0) {
                const rlimit limit = fileSizeLimit(limitBytes);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
        QStringList arguments{QStringLiteral("--certificate"), certificatePath(), QStringLiteral("--key"),
                              keyPath(), QStringLiteral("--data"), dataFolder(), QStringLiteral("--port"),
                              QString::number(p_port), QStringLiteral("--address"), QStringLiteral("127.0.0.1")};
        if (m_stallTimeout > 0)
            arguments << QStringLiteral("--stall-timeout") << QString::number(m_stallTimeout);
        if (m_loginTimeout > 0)
            arguments << QStringLiteral("--login-timeout") << QString::number(m_loginTimeout);
        if (m_loginDelay > 0)
            arguments << QStringLiteral("--login-delay") << QString::number(m_loginDelay);
        m_process.start(p_program, arguments);
        const QRegularExpression started(QStringLiteral("The server was started on port (\\d+)\\."));
        QDeadlineTimer deadline(20000);
        // The line lands in a file: no signal tells of it.
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            const QRegularExpressionMatch match = started.match(QString::fromLocal8Bit(output().mid(from)));
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return true;
            }
            m_process.waitForFinished(20);
        }
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        p_ended = QString::fromLocal8Bit(output().mid(from)) + QString::fromLocal8Bit(readFile(errorPath()).mid(errorFrom));
        return false;
    }

    /** A port of 127.0.0.1 free now, below the first port the system gives outgoing
     *  connections; 0 when none is found. */
    static quint16 quietPort()
    {
        quint16 below = 32768;
        QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
        if (range.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> bounds = range.readAll().simplified().split(' ');
            below = quint16(std::clamp(bounds.value(0).toInt(), 2048, 65535));
        }
        constexpr quint16 Lowest = 10000;
        for (int tries = 0; tries < 64; ++tries) {
            const quint16 port = quint16(Lowest + QRandomGenerator::global()->bounded(below - Lowest));
            QTcpServer probe;
            if (probe.listen(QHostAddress::LocalHost, port))
                return port;
        }
        return 0;
    }

    bool fail(const QString &p_text)
    {
        m_error = p_text;
        m_ok = false;
        return false;
    }

    bool makeCertificate(const QString &p_certificate, const QString &p_key)
    {
        // Long enough that the server does not warn of its end.
        const QString error = Certificates::selfSigned(p_certificate, p_key, 90);
        return error.isEmpty() || fail(QStringLiteral("openssl could not make a certificate: %1").arg(error));
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    qint64 m_fileSizeLimit = 0;
    int m_stallTimeout = 0;
    int m_loginTimeout = 0;
    int m_loginDelay = 0;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    quint16 m_port = 0;
    bool m_ok = false;
};

} // namespace KelvorTest
