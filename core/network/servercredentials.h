#pragma once
#include "kelvor2_export.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSslConfiguration>
#include <QStringList>

namespace KELVOR {

/** The campaign server's certificate and private key, read from their PEM files and checked
 *  before the server listens, so that a pair no client could ever use stops the start
 *  instead of failing every handshake later: the key must be readable without a
 *  passphrase, be an RSA key of at least MinimumRsaBits or an EC key on a curve that TLS
 *  clients offer (P-256, P-384, P-521), belong to the certificate, and make a TLS context
 *  with it; the certificate must be valid now (neither expired nor valid only from a
 *  later moment).
 *
 *  The TLS it offers is TLS 1.3 and the TLS 1.2 suites with an ephemeral elliptic-curve key
 *  exchange and an authenticated cipher (AES-GCM, ChaCha20-Poly1305): none without forward
 *  secrecy, none with CBC. */
class KELVOR2_EXPORT ServerCredentials
{
    Q_DECLARE_TR_FUNCTIONS(KELVOR::ServerCredentials)

public:
    static constexpr int MinimumRsaBits = 2048;
    /** A certificate that ends within this many days is warned of at start. */
    static constexpr int WarningDays = 30;

    /** Reads and checks the pair as of p_now. On failure isValid() is false and error() is
     *  one sentence that names the file at fault and what to do about it. */
    static ServerCredentials load(const QString &p_certificatePath, const QString &p_keyPath,
                                  const QDateTime &p_now = QDateTime::currentDateTimeUtc());

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    /** What the administrator must see to although the pair is usable: a certificate that
     *  ends within WarningDays. */
    QStringList warnings() const { return m_warnings; }
    /** The server side of TLS with this certificate and key; meaningful when valid. */
    QSslConfiguration configuration() const { return m_configuration; }

    /** A moment of a certificate's validity for the user: the day and the time, in UTC
     *  (a certificate not valid yet often is so for hours only). */
    static QString momentText(const QDateTime &p_moment);

    /** The TLS 1.2 suites the server accepts, by their OpenSSL names. */
    static QStringList tls12Suites();

private:
    ServerCredentials() = default;
    bool fail(const QString &p_sentence);

    QString m_error;
    QStringList m_warnings;
    QSslConfiguration m_configuration;
};

} // namespace KELVOR
