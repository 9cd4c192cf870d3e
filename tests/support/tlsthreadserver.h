#pragma once
#include <QFile>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <functional>

namespace KelvorTest {

/** Makes the server present the certificate and EC key of the files given and listen on
 *  127.0.0.1; false when it cannot listen. */
inline bool listenWithTls(QSslServer &p_server, const QString &p_certificate, const QString &p_key)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QFile certificate(p_certificate);
    QFile key(p_key);
    if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
        tls.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
        tls.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
    }
    p_server.setSslConfiguration(tls);
    return p_server.listen(QHostAddress::LocalHost);
}

/** A TLS server on 127.0.0.1 that presents the certificate and EC key of the files given,
 *  on a thread of its own, since the program's client waits without an event loop. Each
 *  peer that sends bytes gets the answer of p_answer (nothing when it is empty). */
class TlsThreadServer : public QThread
{
public:
    using Answer = std::function<QByteArray(const QByteArray &)>;

    TlsThreadServer(const QString &p_certificate, const QString &p_key, Answer p_answer = {})
        : m_certificate(p_certificate), m_key(p_key), m_answer(std::move(p_answer))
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
        if (listenWithTls(server, m_certificate, m_key))
            m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
            QTcpSocket *peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                const QByteArray received = peer->readAll();
                if (m_answer)
                    peer->write(m_answer(received));
            });
        });
        m_ready.release();
        exec();
    }

private:
    QString m_certificate;
    QString m_key;
    Answer m_answer;
    quint16 m_port = 0;
    QSemaphore m_ready;
};

} // namespace KelvorTest
