#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace KelvorTest {

/** Certificates and keys made by the openssl tool for a test, in PEM files of a folder the
 *  test owns. Each function returns an empty text on success, else what went wrong. */
namespace Certificates {

inline QString runOpenssl(const QStringList &p_arguments, const QString &p_folder = QString())
{
    QProcess openssl;
    if (!p_folder.isEmpty())
        openssl.setWorkingDirectory(p_folder);
    openssl.start(QStringLiteral("openssl"), p_arguments);
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return QStringLiteral("openssl %1 failed: %2")
            .arg(p_arguments.value(0), QString::fromLocal8Bit(openssl.readAllStandardError()));
    return {};
}

/** The options of a new key: "ec" (P-256), "ec:<curve>" (the openssl tool's name of the
 *  curve) or "rsa:<bits>". */
inline QStringList keyOptions(const QString &p_key)
{
    if (p_key == QLatin1String("ec") || p_key.startsWith(QLatin1String("ec:")))
        return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                QStringLiteral("ec_paramgen_curve:")
                    + (p_key == QLatin1String("ec") ? QStringLiteral("prime256v1") : p_key.mid(3))};
    return {QStringLiteral("-newkey"), p_key};
}

const QStringList Subject = {QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")};

/** A self-signed certificate for localhost and 127.0.0.1, valid from now for p_days, and
 *  its key without passphrase. */
inline QString selfSigned(const QString &p_certificate, const QString &p_key, int p_days,
                          const QString &p_keyKind = QStringLiteral("ec"))
{
    return runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + keyOptions(p_keyKind)
                      + QStringList{QStringLiteral("-nodes"), QStringLiteral("-keyout"), p_key, QStringLiteral("-out"),
                                    p_certificate, QStringLiteral("-days"), QString::number(p_days)}
                      + Subject);
}

/** A self-signed certificate valid from p_start to p_end (openssl's "YYYYMMDDHHMMSSZ"), and
 *  its EC key: the request is signed by the openssl tool's small CA, which takes fixed
 *  dates. */
inline QString withDates(const QString &p_certificate, const QString &p_key, const QString &p_start,
                         const QString &p_end)
{
    const QString folder = QFileInfo(p_certificate).absolutePath() + QStringLiteral("/ca-")
                           + QFileInfo(p_certificate).completeBaseName();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make %1").arg(folder);
    QFile config(folder + QStringLiteral("/ca.cnf"));
    QFile index(folder + QStringLiteral("/index.txt"));
    QFile serial(folder + QStringLiteral("/serial"));
    if (!config.open(QIODevice::WriteOnly) || !index.open(QIODevice::WriteOnly) || !serial.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write in %1").arg(folder);
    config.write("[ca]\ndefault_ca = own\n[own]\ndatabase = index.txt\nnew_certs_dir = .\ndefault_md = sha256\n"
                 "serial = serial\npolicy = any\ncopy_extensions = copy\n[any]\ncommonName = supplied\n");
    serial.write("01\n");
    config.close();
    index.close();
    serial.close();
    const QString request = folder + QStringLiteral("/request.csr");
    QString error = runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-new")} + keyOptions(QStringLiteral("ec"))
                               + QStringList{QStringLiteral("-nodes"), QStringLiteral("-keyout"), p_key,
                                             QStringLiteral("-out"), request}
                               + Subject);
    if (error.isEmpty())
        error = runOpenssl({QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"),
                            QStringLiteral("ca.cnf"), QStringLiteral("-selfsign"), QStringLiteral("-keyfile"), p_key,
                            QStringLiteral("-in"), request, QStringLiteral("-out"), p_certificate,
                            QStringLiteral("-startdate"), p_start, QStringLiteral("-enddate"), p_end,
                            QStringLiteral("-notext")},
                           folder);
    return error;
}

/** A self-signed certificate whose validity ended long ago, on 1 February 2020, and its key. */
inline QString expired(const QString &p_certificate, const QString &p_key)
{
    return withDates(p_certificate, p_key, QStringLiteral("20200101000000Z"), QStringLiteral("20200201000000Z"));
}

/** A self-signed certificate whose validity begins long after any test runs, on 1 March
 *  2049 at 12:30 UTC, and its key. */
inline QString notYetValid(const QString &p_certificate, const QString &p_key)
{
    return withDates(p_certificate, p_key, QStringLiteral("20490301123000Z"), QStringLiteral("20490401000000Z"));
}

/** The key p_key, encrypted with a passphrase, in p_encrypted. */
inline QString encryptedKey(const QString &p_key, const QString &p_encrypted)
{
    return runOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), p_key, QStringLiteral("-aes256"),
                       QStringLiteral("-passout"), QStringLiteral("pass:secret"), QStringLiteral("-out"), p_encrypted});
}

} // namespace Certificates

} // namespace KelvorTest
