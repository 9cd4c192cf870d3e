/*
 * Runs the campaign server as a child process and holds its output, exit code and TLS handshakes
 * to expected values, and checks what a client reports of a certificate outside its validity.
 * initTestCase makes the PEM pairs that the refusal and validity tests pick by file name; the
 * other tests write a pair to the paths of their CampaignServer before starting it. Trusted
 * fingerprints are static state of NetworkCampaignClient, so they are set before each use of that
 * client and emptied at the end. Expected dates are written with QLocale, so the sentences follow
 * the locale of the run.
 */
#include "campaign/campaign.h"
#include "network/networkcampaignclient.h"
#include "support/campaignserver.h"
#include "support/certificates.h"
#include "support/testregistry.h"
#include "support/tlsthreadserver.h"

#include <QLocale>
#include <QProcess>
#include <QSslCipher>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

namespace ServerCertificateTests {

using namespace KELVOR;
namespace Certificates = KelvorTest::Certificates;

namespace {

// Serves both as the server's --address and as the clients' target, so both ends meet on the IPv4
// loopback without a name lookup.
const QString Host = QStringLiteral("127.0.0.1");

// Must match the client's error to the letter, since it is compared whole. Its date is the expiry
// that initTestCase checks in expired.pem.
QString expiredSentence()
{
    return QStringLiteral("The server's certificate expired on %1. The administrator of the campaign server must "
                          "renew it.")
        .arg(QLocale().toString(QDate(2020, 2, 1), QLocale::LongFormat));
}

/** When the certificate of Certificates::notYetValid begins. */
QString laterStart()
{
    // The literal UTC belongs to the value: 1 March 2049, 12:30 is the moment in UTC, not in the
    // zone of the machine.
    return QStringLiteral("%1, %2 UTC")
        .arg(QLocale().toString(QDate(2049, 3, 1), QLocale::LongFormat),
             QLocale().toString(QTime(12, 30), QLocale::ShortFormat));
}

// Takes its moment from laterStart(), as does the row on the server's own refusal, so client and
// server are held to the same way of writing it.
QString notYetValidSentence()
{
    return QStringLiteral("The server's certificate is not valid until %1. When this computer's date and time are "
                          "right, the administrator of the campaign server must give it a certificate that is valid "
                          "now; otherwise set them right.")
        .arg(laterStart());
}

// Gives a null certificate when the file cannot be opened or holds no PEM certificate; its dates
// are then invalid, and a comparison with a real date fails.
QSslCertificate certificateOf(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? QSslCertificate(&file, QSsl::Pem) : QSslCertificate();
}

/** The program's client, trusting the server's certificate, gets its campaign list. */
bool ownClientConnects(const KelvorTest::CampaignServer &p_server)
{
    // The certificate is self-signed, so no authority vouches for it and its fingerprint has to be
    // trusted before the call. The setting outlives this function.
    NetworkCampaignClient::setTrustedCertificates({p_server.fingerprint()});
    bool ok = false;
    QString error;
    NetworkCampaignClient::getServerCampaignList(Host, p_server.port(), ok, error);
    // The caller only sees false, so the reason goes to the test log here.
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

} // namespace

/** The campaign server starts only with a certificate and key that clients can use, and
 *  says which file is wrong and what to do otherwise; it speaks TLS 1.3 and the TLS 1.2
 *  suites with forward secrecy and an authenticated cipher only; a client refused a
 *  certificate that expired or is not valid yet says when it is valid. Runs the real
 *  server program. */
class TestServerCertificate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // Only builds the path and does not look whether the file exists; the row with missing-key.pem
    // relies on that.
    QString file(const QString &p_name) const { return m_files.filePath(p_name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // A braced list is evaluated from left to right, so good-key.pem exists by the time
        // encryptedKey reads it. The whole list is built before the first check; an empty string
        // means that the files were made, any other is the error to show.
        for (const QString &made :
             {Certificates::selfSigned(file(QStringLiteral("good.pem")), file(QStringLiteral("good-key.pem")), 90),
              Certificates::selfSigned(file(QStringLiteral("other.pem")), file(QStringLiteral("other-key.pem")), 90),
              Certificates::selfSigned(file(QStringLiteral("weak.pem")), file(QStringLiteral("weak-key.pem")), 90,
                                       QStringLiteral("rsa:1024")),
              Certificates::encryptedKey(file(QStringLiteral("good-key.pem")), file(QStringLiteral("locked-key.pem"))),
              Certificates::selfSigned(file(QStringLiteral("brainpool.pem")), file(QStringLiteral("brainpool-key.pem")),
                                       90, QStringLiteral("ec:brainpoolP256r1")),
              Certificates::selfSigned(file(QStringLiteral("k1.pem")), file(QStringLiteral("k1-key.pem")), 90,
                                       QStringLiteral("ec:secp256k1")),
              Certificates::expired(file(QStringLiteral("expired.pem")), file(QStringLiteral("expired-key.pem"))),
              Certificates::notYetValid(file(QStringLiteral("later.pem")), file(QStringLiteral("later-key.pem")))})
            QVERIFY2(made.isEmpty(), qPrintable(made));
        // Ties the generated files to the dates written into the expected sentences. Converting to
        // UTC first keeps the day from shifting with the machine's time zone.
        QCOMPARE(certificateOf(file(QStringLiteral("expired.pem"))).expiryDate().toUTC().date(), QDate(2020, 2, 1));
        QCOMPARE(certificateOf(file(QStringLiteral("later.pem"))).effectiveDate().toUTC(),
                 QDateTime(QDate(2049, 3, 1), QTime(12, 30), Qt::UTC));
    }

    // "named" is the file that the message must quote, "told" a fragment of its text. A %1 left in
    // "told" is filled by the test with the certificate's path; the rows on dates have theirs
    // filled already.
    void aPairNoClientCouldUseStopsTheStart_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("told");
        // Each file is usable with its own partner; only the pairing is wrong. The message must
        // therefore name both, the key as the file at fault and the certificate through %1.
        QTest::newRow("a key of another certificate")
            << "good.pem" << "other-key.pem" << "other-key.pem"
            << "does not belong to the certificate \"%1\". Give the key that the certificate was made with, or make a "
               "new certificate for this key.";
        QTest::newRow("an RSA key of 1024 bits")
            << "weak.pem" << "weak-key.pem" << "weak-key.pem"
            << "holds an RSA key of 1024 bits, which TLS refuses as too weak. Make an RSA key of at least 2048 bits";
        QTest::newRow("a key with a passphrase")
            << "good.pem" << "locked-key.pem" << "locked-key.pem"
            << "is protected by a passphrase, which the server cannot ask for. Remove the passphrase";
        QTest::newRow("an expired certificate")
            << "expired.pem" << "expired-key.pem" << "expired.pem"
            << QStringLiteral("expired on %1, and clients refuse it. Renew it")
                   .arg(QLocale().toString(QDate(2020, 2, 1), QLocale::LongFormat));
        QTest::newRow("a certificate not valid yet")
            << "later.pem" << "later-key.pem" << "later.pem"
            << QStringLiteral("is not valid until %1, and clients refuse it until then. Make a certificate for the key "
                              "that is valid from today")
                   .arg(laterStart());
        QTest::newRow("an EC key on brainpool P-256")
            << "brainpool.pem" << "brainpool-key.pem" << "brainpool-key.pem"
            << "holds an EC key on the curve brainpoolP256r1, which TLS clients do not offer: every connection would "
               "fail. Make an EC key on P-256 (prime256v1), P-384 (secp384r1) or P-521 (secp521r1)";
        QTest::newRow("an EC key on secp256k1")
            << "k1.pem" << "k1-key.pem" << "k1-key.pem"
            << "holds an EC key on the curve secp256k1, which TLS clients do not offer";
        // Both options get the same path, so the quoted name cannot tell which role failed; the
        // text about a missing certificate does.
        QTest::newRow("a key where the certificate belongs")
            << "good-key.pem" << "good-key.pem" << "good-key.pem"
            << "holds no certificate in PEM form";
        QTest::newRow("a key file that is not there")
            << "good.pem" << "missing-key.pem" << "missing-key.pem" << "cannot be read";
    }
    void aPairNoClientCouldUseStopsTheStart()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, key);
        QFETCH(QString, named);
        QFETCH(QString, told);
        // A fresh, empty data folder for each row, so that no earlier data plays a part in the
        // refusal.
        QTemporaryDir data;
        QProcess server;
        // Port 0 lets the system choose a free port, so a busy one cannot be the cause of the
        // exit. The environment variable must hold the server's path; without it nothing starts
        // and the wait below fails.
        server.start(QString::fromLocal8Bit(qgetenv("KELVOR_SERVER_PROGRAM")),
                     {QStringLiteral("--certificate"), file(certificate), QStringLiteral("--key"), file(key),
                      QStringLiteral("--data"), data.path(), QStringLiteral("--address"), Host,
                      QStringLiteral("--port"), QStringLiteral("0")});
        // A server that took the pair and is still running after a minute fails here.
        QVERIFY(server.waitForFinished(60000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 1);
        const QString output = QString::fromLocal8Bit(server.readAllStandardOutput());
        QVERIFY2(output.startsWith(QStringLiteral("Impossible to start the server : ")), qPrintable(output));
        // The quotes belong to the search, so the path must appear whole and not as part of a
        // longer one.
        QVERIFY2(output.contains(QStringLiteral("\"%1\"").arg(file(named))), qPrintable(output));
        // replace() edits in place, hence the copy. Unlike arg(), it leaves a text without %1
        // alone and logs no warning. In the first row the fragment ends up quoting the full path
        // of good.pem.
        QVERIFY2(output.contains(QString(told).replace(QStringLiteral("%1"), file(certificate))), qPrintable(output));
        QVERIFY(!output.contains(QStringLiteral("Clients can now connect")));
    }

    void aCertificateThatEndsSoonIsWarnedOf_data()
    {
        // The two rows lie on either side of the point where the warning begins; they do not fix
        // the exact day.
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("warned");
        QTest::newRow("ends in two days") << 2 << true;
        QTest::newRow("ends in ninety days") << 90 << false;
    }
    void aCertificateThatEndsSoonIsWarnedOf()
    {
        QFETCH(int, days);
        QFETCH(bool, warned);
        KelvorTest::CampaignServer server;
        // The pair has to be at the helper's paths before start(), since the server reads it as it
        // starts.
        const QString made = Certificates::selfSigned(server.certificatePath(), server.keyPath(), days);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        // The day is read from the certificate itself, as today plus "days" could be one off
        // around midnight UTC.
        const QString warning =
            QStringLiteral("Warning: the certificate \"%1\" expires on %2, and from then on clients refuse it. Renew it "
                           "before that day.")
                .arg(server.certificatePath(),
                     QLocale().toString(certificateOf(server.certificatePath()).expiryDate().toUTC().date(),
                                        QLocale::LongFormat));
        // One comparison serves both rows: the sentence must be there for 2 days and absent for
        // 90.
        QCOMPARE(server.errorOutput().contains(warning), warned);
        // It serves all the same.
        QVERIFY(ownClientConnects(server));
        QCOMPARE(server.stop(), 0);
    }

    // Trusting it by its fingerprint does not help a certificate outside its validity: only
    // a certificate valid now does (or, for a client whose clock is behind, setting it
    // right). The real server refuses to start with either, so a plain TLS server stands
    // for one whose clock differs from the client's.
    void aClientSaysWhenTheCertificateIsValid_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("told");
        // Each certificate comes once trusted and once not, with the same sentence expected: trust
        // must not change what the user is told.
        QTest::newRow("expired, trusted by its fingerprint") << "expired" << true << expiredSentence();
        QTest::newRow("expired, vouched for by nothing") << "expired" << false << expiredSentence();
        QTest::newRow("not valid yet, trusted by its fingerprint") << "later" << true << notYetValidSentence();
        QTest::newRow("not valid yet, vouched for by nothing") << "later" << false << notYetValidSentence();
    }
    void aClientSaysWhenTheCertificateIsValid()
    {
        QFETCH(QString, certificate);
        QFETCH(bool, trusted);
        QFETCH(QString, told);
        // The column holds a base name: "later" stands for later.pem and later-key.pem.
        const QString path = file(certificate + QStringLiteral(".pem"));
        KelvorTest::TlsThreadServer server(path, file(certificate + QStringLiteral("-key.pem")));
        QVERIFY(server.port());
        // A fingerprint is the raw SHA-256 digest, not hexadecimal text. The empty list matters as
        // well, as it clears what an earlier row or test trusted.
        NetworkCampaignClient::setTrustedCertificates(
            trusted ? QList<QByteArray>{certificateOf(path).digest(QCryptographicHash::Sha256)} : QList<QByteArray>{});
        // "ok" and "unvouched" start with the opposite of what is expected, so the checks below
        // pass only if the call really sets them.
        bool ok = true;
        QString error;
        QByteArray unvouched = "not asked";
        QVERIFY(NetworkCampaignClient::getServerCampaignList(Host, server.port(), ok, error, &unvouched).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(error, told);
        QVERIFY(unvouched.isEmpty());
        // Opening a campaign takes another way to the same refusal. A failed opening still returns
        // an object, owned here, which carries the errors read below.
        const std::unique_ptr<Campaign> opened(
            Campaign::openCampaign_Network(Host, QStringLiteral("Fair"), server.port(), QString(), QString()));
        QCOMPARE(opened->getLastFileError(), FileErrorCode::NetworkError);
        QCOMPARE(opened->getLastNetworkError(), told);
    }

    void onlyForwardSecretAuthenticatedSuites_data()
    {
        // An empty "cipher" leaves the suite to the handshake, as the TLS 1.3 rows do. "protocol"
        // is an int that the test casts back to QSsl::SslProtocol.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("cipher");
        QTest::addColumn<bool>("accepted");
        const int tls12 = int(QSsl::TlsV1_2);
        // The suites without an ephemeral key exchange take an RSA certificate.
        QTest::newRow("RSA, TLS 1.2, AES128-SHA: no forward secrecy, CBC with SHA-1")
            << "rsa:2048" << tls12 << "AES128-SHA" << false;
        // The conditions are tried apart: this suite is authenticated but lacks an ephemeral
        // exchange, the next has the exchange but uses CBC, and the one after meets both and is
        // accepted.
        QTest::newRow("RSA, TLS 1.2, AES128-GCM-SHA256: no forward secrecy")
            << "rsa:2048" << tls12 << "AES128-GCM-SHA256" << false;
        QTest::newRow("RSA, TLS 1.2, ECDHE-RSA-AES128-SHA: CBC with SHA-1")
            << "rsa:2048" << tls12 << "ECDHE-RSA-AES128-SHA" << false;
        QTest::newRow("RSA, TLS 1.2, ECDHE-RSA-AES128-GCM-SHA256") << "rsa:2048" << tls12 << "ECDHE-RSA-AES128-GCM-SHA256" << true;
        QTest::newRow("RSA, TLS 1.3") << "rsa:2048" << int(QSsl::TlsV1_3) << "" << true;
        QTest::newRow("EC, TLS 1.2, ECDHE-ECDSA-AES128-SHA: CBC with SHA-1")
            << "ec" << tls12 << "ECDHE-ECDSA-AES128-SHA" << false;
        // SHA-384 in place of SHA-1 does not help: the suite is still CBC.
        QTest::newRow("EC, TLS 1.2, ECDHE-ECDSA-AES256-SHA384: CBC") << "ec" << tls12 << "ECDHE-ECDSA-AES256-SHA384" << false;
        QTest::newRow("EC, TLS 1.2, ECDHE-ECDSA-AES128-GCM-SHA256") << "ec" << tls12 << "ECDHE-ECDSA-AES128-GCM-SHA256" << true;
        QTest::newRow("EC, TLS 1.2, ECDHE-ECDSA-CHACHA20-POLY1305") << "ec" << tls12 << "ECDHE-ECDSA-CHACHA20-POLY1305" << true;
        QTest::newRow("EC, TLS 1.3") << "ec" << int(QSsl::TlsV1_3) << "" << true;
        // The other curves that clients offer serve as P-256 does.
        QTest::newRow("EC on P-384, TLS 1.2, ECDHE-ECDSA-AES256-GCM-SHA384")
            << "ec:secp384r1" << tls12 << "ECDHE-ECDSA-AES256-GCM-SHA384" << true;
        QTest::newRow("EC on P-521, TLS 1.3") << "ec:secp521r1" << int(QSsl::TlsV1_3) << "" << true;
    }
    void onlyForwardSecretAuthenticatedSuites()
    {
        QFETCH(QString, key);
        QFETCH(int, protocol);
        QFETCH(QString, cipher);
        QFETCH(bool, accepted);
        KelvorTest::CampaignServer server;
        const QString made = Certificates::selfSigned(server.certificatePath(), server.keyPath(), 90, key);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Pins the client to exactly one version. Were TLS 1.3 allowed too, a handshake could
        // succeed through it and hide the refusal of a TLS 1.2 suite.
        tls.setProtocol(QSsl::SslProtocol(protocol));
        // The self-signed certificate would otherwise fail verification and make the accepted rows
        // look refused.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        if (!cipher.isEmpty()) {
            const QSslCipher offered(cipher);
            // A name that the local TLS library does not know gives a null cipher. Stopping here
            // keeps that from passing as a refusal by the server.
            QVERIFY2(!offered.isNull(), qPrintable(cipher));
            tls.setCiphers({offered});
        }
        QSslSocket socket;
        socket.setSslConfiguration(tls);
        socket.connectToHostEncrypted(Host, server.port());
        // Any failure or a timeout gives false, which is what the refused rows expect; the
        // accepted rows go on to check what was agreed.
        QCOMPARE(socket.waitForEncrypted(KELVOR::NetworkCampaignClient::TIMEOUT), accepted);
        if (accepted) {
            QCOMPARE(int(socket.sessionProtocol()), protocol);
            if (!cipher.isEmpty())
                QCOMPARE(socket.sessionCipher().name(), cipher);
        }
        // Drops the connection at once, whether or not the handshake succeeded, before the next
        // client connects and the server is stopped.
        socket.abort();
        // The program's own client is not among those refused.
        QVERIFY(ownClientConnects(server));
        QCOMPARE(server.stop(), 0);
    }

    // The trusted list belongs to the whole process, so a fingerprint left in it would still be
    // trusted by tests that run later.
    void cleanupTestCase() { NetworkCampaignClient::setTrustedCertificates({}); }
};

KELVOR_TEST(TestServerCertificate)

} // namespace ServerCertificateTests
#include "tst_servercertificate.moc"
