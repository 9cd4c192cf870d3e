/*
 * Turns a PEM certificate file and a PEM key file into a TLS server configuration, or into one
 * sentence saying why they cannot serve. load() goes from reading the files to the key's kind and
 * strength, then to the pair together and its dates, and the first check that fails ends it
 * through fail(). Both files are parsed twice, by OpenSSL for the checks and by Qt for the
 * configuration. The result counts as valid as long as no error sentence is stored, and OpenSSL's
 * error queue is emptied on success and failure alike.
 */
#include "network/servercredentials.h"

#include <QFile>
#include <QLocale>
#include <QSslCertificate>
#include <QSslCipher>
#include <QSslKey>
#include <QSslSocket>
#include <algorithm>
#include <iterator>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace KELVOR {

namespace {

// One deleter for all the OpenSSL types used here: the pointer's type picks the matching free
// function, so every early return in load() releases what it holds.
struct OpenSslFree
{
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(SSL_CTX *p) const { SSL_CTX_free(p); }
};
template <typename T>
using OpenSslPtr = std::unique_ptr<T, OpenSslFree>;

/** Nobody is there to type a passphrase: reading an encrypted key asks this, which only
 *  notes that it was asked. Without it OpenSSL would prompt on the terminal. */
int noPassphrase(char *, int, int, void *p_asked)
{
    *static_cast<bool *>(p_asked) = true;
    // A negative length makes the reading fail, so the key comes back null; the flag alone tells
    // this from a file without a key.
    return -1;
}

// The BIO reads the bytes in place, without a copy: p_bytes must outlive it and stay unchanged
// meanwhile.
OpenSslPtr<BIO> memoryOf(const QByteArray &p_bytes)
{
    return OpenSslPtr<BIO>(BIO_new_mem_buf(p_bytes.constData(), int(p_bytes.size())));
}

bool readFile(const QString &p_path, QByteArray &p_bytes)
{
    QFile file(p_path);
    if (p_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    p_bytes = file.readAll();
    // readAll() returns what it got even when reading broke off, so the error is asked for
    // afterwards. An empty file passes here and fails when it is parsed.
    return file.error() == QFileDevice::NoError;
}

// The day is taken in UTC, as in momentText(): half past midnight on the 2nd, two hours ahead of
// UTC, gives the 1st.
QString dayText(const QDateTime &p_moment)
{
    return QLocale().toString(p_moment.toUTC().date(), QLocale::LongFormat);
}

/** The curves of EC keys that TLS clients offer (their supported groups and signature
 *  schemes): the NIST curves. Others, such as brainpool or secp256k1, make every
 *  handshake fail. */
bool clientsOfferCurve(const QByteArray &p_group)
{
    // These are OpenSSL's names, as curveOf() returns them, compared exactly. An empty name
    // matches none, so a curve that cannot be named is refused.
    static const char *const offered[] = {"prime256v1", "secp384r1", "secp521r1"};
    return std::any_of(std::begin(offered), std::end(offered),
                       [&](const char *p_name) { return p_group == p_name; });
}

/** The name of the curve of an EC key, empty when OpenSSL does not tell it. */
QByteArray curveOf(EVP_PKEY *p_key)
{
    char name[80] = {};
    size_t length = 0;
    if (EVP_PKEY_get_group_name(p_key, name, sizeof(name), &length) != 1)
        return {};
    return QByteArray(name, qsizetype(length));
}

} // namespace

// Serves twice in load(), joined as OpenSSL's cipher list and as a filter on Qt's ciphers. Both
// kinds are needed: an RSA key can use only the RSA suites and an EC key only the ECDSA ones.
QStringList ServerCredentials::tls12Suites()
{
    return {QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"), QStringLiteral("ECDHE-RSA-AES256-GCM-SHA384"),
            QStringLiteral("ECDHE-ECDSA-CHACHA20-POLY1305"), QStringLiteral("ECDHE-RSA-CHACHA20-POLY1305"),
            QStringLiteral("ECDHE-ECDSA-AES128-GCM-SHA256"), QStringLiteral("ECDHE-RSA-AES128-GCM-SHA256")};
}

QString ServerCredentials::momentText(const QDateTime &p_moment)
{
    const QDateTime utc = p_moment.toUTC();
    return tr("%1, %2 UTC").arg(QLocale().toString(utc.date(), QLocale::LongFormat),
                                QLocale().toString(utc.time(), QLocale::ShortFormat));
}

// The sentence must not be empty, since isValid() looks at nothing else. A second call would
// replace the first sentence, so load() returns right after each.
bool ServerCredentials::fail(const QString &p_sentence)
{
    m_error = p_sentence;
    // Qt reads OpenSSL's error queue after its own calls: nothing of these checks may stay there.
    ERR_clear_error();
    return false;
}

ServerCredentials ServerCredentials::load(const QString &p_certificatePath, const QString &p_keyPath,
                                          const QDateTime &p_now)
{
    ServerCredentials credentials;
    QByteArray certificateBytes;
    QByteArray keyBytes;
    if (!readFile(p_certificatePath, certificateBytes)) {
        credentials.fail(tr("The certificate file \"%1\" cannot be read. Give the server's certificate (PEM) with "
                            "--certificate, in a file that the account running the server may read.")
                             .arg(p_certificatePath));
        return credentials;
    }
    // Qt takes every certificate in the file, OpenSSL only the first: the server's own must come
    // first, with any intermediate ones after it.
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateBytes, QSsl::Pem);
    const OpenSslPtr<X509> certificate(PEM_read_bio_X509(memoryOf(certificateBytes).get(), nullptr, nullptr, nullptr));
    if (chain.isEmpty() || !certificate) {
        credentials.fail(tr("The certificate file \"%1\" holds no certificate in PEM form (\"-----BEGIN "
                            "CERTIFICATE-----\"). Give the server's certificate with --certificate.")
                             .arg(p_certificatePath));
        return credentials;
    }
    if (!readFile(p_keyPath, keyBytes)) {
        credentials.fail(tr("The key file \"%1\" cannot be read. Give the certificate's private key (PEM) with --key, "
                            "in a file that the account running the server may read.")
                             .arg(p_keyPath));
        return credentials;
    }
    bool askedPassphrase = false;
    const OpenSslPtr<EVP_PKEY> key(
        PEM_read_bio_PrivateKey(memoryOf(keyBytes).get(), nullptr, noPassphrase, &askedPassphrase));
    // Asked before the test for a null key, because a protected key is null as well and would be
    // reported as no key at all.
    if (askedPassphrase) {
        credentials.fail(tr("The key file \"%1\" is protected by a passphrase, which the server cannot ask for. Remove "
                            "the passphrase (for example: openssl pkey -in \"%1\" -out key-without-passphrase.pem), "
                            "keep the new file readable by the server's account only, and give it with --key.")
                             .arg(p_keyPath));
        return credentials;
    }
    if (!key) {
        credentials.fail(tr("The key file \"%1\" holds no private key in PEM form. Give the certificate's private key "
                            "with --key.")
                             .arg(p_keyPath));
        return credentials;
    }
    QSsl::KeyAlgorithm algorithm = QSsl::Opaque;
    // Qt must be told the algorithm to parse the key further down, so it is settled here. Other
    // kinds, such as Ed25519, end in the default branch.
    switch (EVP_PKEY_get_base_id(key.get())) {
    case EVP_PKEY_RSA: algorithm = QSsl::Rsa; break;
    case EVP_PKEY_EC: algorithm = QSsl::Ec; break;
    default:
        credentials.fail(tr("The key file \"%1\" holds a kind of key that the server does not use. Make an RSA key of "
                            "at least %2 bits or an EC key, and a certificate for it.")
                             .arg(p_keyPath, QString::number(MinimumRsaBits)));
        return credentials;
    }
    // A key of 2048 bits passes, one of 1024 does not. Testing it here gives a sentence with the
    // actual size instead of the general one of the trial context.
    if (algorithm == QSsl::Rsa && EVP_PKEY_get_bits(key.get()) < MinimumRsaBits) {
        credentials.fail(tr("The key file \"%1\" holds an RSA key of %2 bits, which TLS refuses as too weak. Make an "
                            "RSA key of at least %3 bits (or an EC key) and a new certificate for it.")
                             .arg(p_keyPath, QString::number(EVP_PKEY_get_bits(key.get())),
                                  QString::number(MinimumRsaBits)));
        return credentials;
    }
    const QByteArray curve = algorithm == QSsl::Ec ? curveOf(key.get()) : QByteArray();
    if (algorithm == QSsl::Ec && !clientsOfferCurve(curve)) {
        credentials.fail(tr("The key file \"%1\" holds an EC key on the curve %2, which TLS clients do not offer: "
                            "every connection would fail. Make an EC key on P-256 (prime256v1), P-384 (secp384r1) or "
                            "P-521 (secp521r1), or an RSA key of at least %3 bits, and a new certificate for it.")
                             .arg(p_keyPath, curve.isEmpty() ? tr("of unknown name") : QString::fromLatin1(curve),
                                  QString::number(MinimumRsaBits)));
        return credentials;
    }
    // Compares the public key in the certificate with that of the key. The trial context would
    // refuse a mismatch too, but its sentence blames a weak signature or key.
    if (X509_check_private_key(certificate.get(), key.get()) != 1) {
        credentials.fail(tr("The key file \"%1\" does not belong to the certificate \"%2\". Give the key that the "
                            "certificate was made with, or make a new certificate for this key.")
                             .arg(p_keyPath, p_certificatePath));
        return credentials;
    }
    {
        // A trial context, dropped at the end of the block: OpenSSL applies its own security level
        // to the pair, which catches what was not tested above, such as a weak signature digest.
        // The certificate goes in first, so that the key is checked against it.
        const OpenSslPtr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()));
        if (!context || SSL_CTX_use_certificate(context.get(), certificate.get()) != 1
            || SSL_CTX_use_PrivateKey(context.get(), key.get()) != 1
            || SSL_CTX_set_cipher_list(context.get(), tls12Suites().join(QLatin1Char(':')).toLatin1().constData()) != 1) {
            credentials.fail(tr("TLS refuses the certificate \"%1\" with the key \"%2\" (a weak signature or key). Make "
                                "a new key (RSA of at least %3 bits, or EC) and a certificate for it signed with "
                                "SHA-256.")
                                 .arg(p_certificatePath, p_keyPath, QString::number(MinimumRsaBits)));
            return credentials;
        }
    }
    const QDateTime start = chain.constFirst().effectiveDate();
    // A certificate is valid from its very start, so a start equal to p_now passes; an expiry
    // equal to p_now, further down, counts as expired.
    if (start > p_now) {
        credentials.fail(tr("The certificate \"%1\" is not valid until %2, and clients refuse it until then. Make a "
                            "certificate for the key that is valid from today, or, when the certificate is right, set "
                            "this computer's date and time right.")
                             .arg(p_certificatePath, momentText(start)));
        return credentials;
    }
    const QDateTime expiry = chain.constFirst().expiryDate();
    if (expiry <= p_now) {
        credentials.fail(tr("The certificate \"%1\" expired on %2, and clients refuse it. Renew it (a new certificate "
                            "for the key), then start the server with the new file.")
                             .arg(p_certificatePath, dayText(expiry)));
        return credentials;
    }
    // A warning leaves the credentials valid. With 30 days, an expiry exactly 30 days ahead is
    // warned of and one 31 days ahead is not.
    if (expiry <= p_now.addDays(WarningDays))
        credentials.m_warnings << tr("Warning: the certificate \"%1\" expires on %2, and from then on clients refuse "
                                     "it. Renew it before that day.")
                                      .arg(p_certificatePath, dayText(expiry));

    // TLS 1.3 suites are taken by protocol, as they do not depend on the kind of key and are not
    // in tls12Suites(). The order stays the one Qt reports, not that of the list.
    QList<QSslCipher> ciphers;
    for (const QSslCipher &cipher : QSslConfiguration::supportedCiphers()) {
        if (cipher.protocol() == QSsl::TlsV1_3 || tls12Suites().contains(cipher.name()))
            ciphers << cipher;
    }
    // Qt parses the key anew from the same bytes and may refuse what OpenSSL read; a null key must
    // not reach the configuration.
    const QSslKey qtKey(keyBytes, algorithm, QSsl::Pem);
    if (qtKey.isNull()) {
        credentials.fail(tr("The key file \"%1\" holds no private key in PEM form. Give the certificate's private key "
                            "with --key.")
                             .arg(p_keyPath));
        return credentials;
    }
    credentials.m_configuration = QSslConfiguration::defaultConfiguration();
    // The whole chain is set, not just the first certificate, so that clients also receive the
    // intermediate ones they need to reach a root they know.
    credentials.m_configuration.setLocalCertificateChain(chain);
    credentials.m_configuration.setPrivateKey(qtKey);
    credentials.m_configuration.setProtocol(QSsl::TlsV1_2OrLater);
    credentials.m_configuration.setCiphers(ciphers);
    // Concerns the clients' certificates only: the server asks them for none. Clients still verify
    // the server's as they see fit.
    credentials.m_configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Calls that succeeded may have left entries in the queue as well, so it is emptied here as in
    // fail().
    ERR_clear_error();
    return credentials;
}

} // namespace KELVOR
