#pragma once
#include <QFile>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <atomic>
#include <functional>

namespace KelvorTest {

/** A TLS server on 127.0.0.1 that presents the certificate and EC key of the files given,
 *  on a thread of its own, since the program's client waits without an event loop. Each
 *  peer that sends bytes gets the answer of p_answer (nothing when it is empty); or each
 *  peer is handed to p_serve, in the server's thread, as it connects. */
class TlsThreadServer : public QThread
{
public:
    using Answer = std::function<QByteArray(const QByteArray &)>;
    using Serve = std::function<void(QTcpSocket *)>;

    TlsThreadServer(const QString &p_certificate, const QString &p_key, Answer p_answer = {})
        : TlsThreadServer(p_certificate, p_key, Serve([answer = std::move(p_answer)](QTcpSocket *p_peer) {
              QObject::connect(p_peer, &QTcpSocket::readyRead, p_peer, [answer, p_peer] {
                  const QByteArray received = p_peer->readAll();
                  if (answer)
                      p_peer->write(answer(received));
              });
          }))
    {
    }
    TlsThreadServer(const QString &p_certificate, const QString &p_key, Serve p_serve)
        : m_certificate(p_certificate), m_key(p_key), m_serve(std::move(p_serve))
    {
        start();
        m_ready.acquire();
    }
    ~TlsThreadServer() override
    {
        quit();
        wait();
    }
    /** 0 when the server could not listen. */
    quint16 port() const { return m_port; }

protected:
    void run() override
    {
        QSslServer server;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        QFile certificate(m_certificate);
        QFile key(m_key);
        if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            tls.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
            tls.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
        }
        server.setSslConfiguration(tls);
        if (server.listen(QHostAddress::LocalHost))
            m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
            while (QTcpSocket *peer = server.nextPendingConnection())
                m_serve(peer);
        });
        m_ready.release();
        exec();
    }

private:
    QString m_certificate;
    QString m_key;
    Serve m_serve;
    std::atomic<quint16> m_port{0};
    QSemaphore m_ready;
};

} // namespace KelvorTest
