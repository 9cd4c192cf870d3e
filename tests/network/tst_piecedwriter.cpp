#include "network/piecedwriter.h"
#include "support/certificates.h"
#include "support/testregistry.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace PiecedWriterTests {

using namespace KELVOR;

namespace {

/** Bytes that tell their place: a piece out of order or lost changes them. */
QByteArray message(qsizetype p_size, char p_tag)
{
    QByteArray bytes(p_size, Qt::Uninitialized);
    for (qsizetype i = 0; i < p_size; ++i)
        bytes[i] = char(p_tag + (i / 1021) % 7);
    return bytes;
}

} // namespace

/** A server's end of a TLS connection writing through a PiecedWriter to a client of the same
 *  process, which reads whatever arrives. */
class TestPiecedWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QSslConfiguration m_tls;

private Q_SLOTS:
    void initTestCase()
    {
        const QString certificate = m_folder.filePath(QStringLiteral("cert.pem"));
        const QString key = m_folder.filePath(QStringLiteral("key.pem"));
        const QString made = KelvorTest::Certificates::selfSigned(certificate, key, 30);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QFile certificateFile(certificate);
        QFile keyFile(key);
        QVERIFY(certificateFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        m_tls = QSslConfiguration::defaultConfiguration();
        m_tls.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
        m_tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
    }

    void messagesArriveWholeInOrderThroughASocketThatHoldsAtMostTwoPieces_data()
    {
        QTest::addColumn<QList<qsizetype>>("sizes");
        const qsizetype piece = PiecedWriter::PieceBytes;
        QTest::newRow("a campaign of many pieces, then an answer behind it") << QList<qsizetype>{64 * piece + 321, 17};
        QTest::newRow("answers before a campaign and after it") << QList<qsizetype>{30, 9 * piece, 12};
        QTest::newRow("a message of exactly one piece, then one a byte longer") << QList<qsizetype>{piece, piece + 1};
        QTest::newRow("two campaigns in a row") << QList<qsizetype>{20 * piece + 5, 20 * piece + 7};
        QTest::newRow("small messages only") << QList<qsizetype>{12, 40, 7, 1000};
    }

    // Whatever the size of a message, the socket is handed a piece at a time: it never holds
    // a whole campaign, encrypted or not, and the peer receives every byte in order.
    void messagesArriveWholeInOrderThroughASocketThatHoldsAtMostTwoPieces()
    {
        QFETCH(QList<qsizetype>, sizes);
        QSslServer server;
        server.setSslConfiguration(m_tls);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QSslSocket client;
        connect(&client, &QSslSocket::sslErrors, &client,
                [&client](const QList<QSslError> &p_errors) { client.ignoreSslErrors(p_errors); });
        QByteArray received;
        connect(&client, &QSslSocket::readyRead, &client, [&] { received += client.readAll(); });
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
        QTRY_VERIFY(server.hasPendingConnections());
        auto *peer = qobject_cast<QSslSocket *>(server.nextPendingConnection());
        QVERIFY(peer);
        QTRY_VERIFY(client.isEncrypted() && peer->isEncrypted());

        PiecedWriter writer(*peer);
        qint64 mostHeld = 0;
        QList<int> pieces;
        const auto pump = [&] {
            const quint64 before = writer.messagesHanded();
            writer.pump();
            mostHeld = std::max(mostHeld, peer->bytesToWrite() + peer->encryptedBytesToWrite());
            if (writer.messagesHanded() != before)
                pieces.append(writer.lastMessagePieces());
        };
        connect(peer, &QSslSocket::bytesWritten, peer, pump);
        connect(peer, &QSslSocket::encryptedBytesWritten, peer, pump);
        QByteArray sent;
        for (qsizetype n = 0; n < sizes.size(); ++n) {
            const QByteArray bytes = message(sizes[n], char('a' + n));
            sent += bytes;
            writer.append(bytes);
        }
        pump();

        QTRY_COMPARE(received.size(), sent.size());
        QVERIFY(received == sent);
        QCOMPARE(writer.messagesHanded(), quint64(sizes.size()));
        // Full pieces, but for the end of the message.
        QCOMPARE(pieces.last(), int((sizes.last() + PiecedWriter::PieceBytes - 1) / PiecedWriter::PieceBytes));
        // A piece waiting to be encrypted beside one the system has not taken yet, with the
        // few bytes the TLS records add.
        QVERIFY2(mostHeld <= 2 * PiecedWriter::PieceBytes + 4096, qPrintable(QString::number(mostHeld)));
    }
};

KELVOR_TEST(TestPiecedWriter)

} // namespace PiecedWriterTests
#include "tst_piecedwriter.moc"
