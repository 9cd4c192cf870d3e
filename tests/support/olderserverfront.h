#pragma once
#include "network/framereader.h"
#include "network/sharingprotocol.h"
#include "support/tlsthreadserver.h"

#include <QSslSocket>
#include <QtEndian>

#include <atomic>

namespace KelvorTest {

/** A campaign server of the version before the features, made of a real one: a TLS server
 *  on 127.0.0.1 (with the real server's certificate and key, so that clients trusting it
 *  trust this one) that passes each connection on, frame by frame, to the real server,
 *  except that its answer to 200 tells no features, its whole campaign (500) neither the
 *  largest invoice number of the closed periods nor their numbers, and that it answers no
 *  question about a change (410), as such a server does not know the message. Its sockets
 *  run in a thread of their own, since the program's client waits for its answers without
 *  an event loop. */
class OlderServerFront
{
public:
    OlderServerFront(const QString &p_certificate, const QString &p_key, quint16 p_target)
        : m_target(p_target), m_server(p_certificate, p_key, [this](QTcpSocket *p_peer) { pass(p_peer); })
    {
    }
    /** 0 when it could not listen. */
    quint16 port() const { return m_server.port(); }
    /** The questions about a change (410) that clients sent it. */
    int questionsAboutChanges() const { return m_questions; }
    /** The sessions opened through it. */
    int connections() const { return m_connections; }

private:
    void pass(QTcpSocket *p_peer)
    {
        ++m_connections;
        auto *real = new QSslSocket(p_peer);
        auto *fromPeer = new KELVOR::FrameReader;
        auto *fromReal = new KELVOR::FrameReader;
        QObject::connect(p_peer, &QObject::destroyed, [fromPeer, fromReal] {
            delete fromPeer;
            delete fromReal;
        });
        QObject::connect(real, &QSslSocket::sslErrors, real,
                         [real](const QList<QSslError> &p_errors) { real->ignoreSslErrors(p_errors); });
        const auto relay = [](QTcpSocket *p_from, KELVOR::FrameReader *p_reader, auto p_each) {
            p_reader->append(p_from->readAll());
            QByteArray body;
            while (p_reader->next(body) == KELVOR::FrameReader::Result::Frame)
                p_each(body);
        };
        QObject::connect(p_peer, &QIODevice::readyRead, real, [this, p_peer, real, fromPeer, relay] {
            if (!real->isEncrypted())
                return;
            relay(p_peer, fromPeer, [&](const QByteArray &p_body) {
                QDataStream in(p_body);
                if (KELVOR::SharingProtocol::readCommand(in) == KELVOR::SharingCommand::SettleChange) {
                    ++m_questions;
                    return;
                }
                real->write(KELVOR::SharingProtocol::withSizeField(p_body));
            });
        });
        QObject::connect(real, &QSslSocket::encrypted, p_peer, [p_peer] { Q_EMIT p_peer->readyRead(); });
        QObject::connect(real, &QIODevice::readyRead, p_peer, [p_peer, real, fromReal, relay] {
            relay(real, fromReal, [&](const QByteArray &p_body) {
                QDataStream in(p_body);
                QByteArray body = p_body;
                const KELVOR::SharingCommand command = KELVOR::SharingProtocol::readCommand(in);
                // Its features, and the whole campaign's later settings after the selling
                // switch: the largest invoice number of the closed periods, then their count
                // and numbers (the first count that fits the bytes; no number the tests give
                // a closed period equals a count that would fit before it).
                if (command == KELVOR::SharingCommand::Version)
                    body.chop(int(sizeof(quint32)));
                if (command == KELVOR::SharingCommand::WholeCampaign) {
                    for (qsizetype count = 0; 4 * count + 8 <= body.size(); ++count) {
                        const qsizetype at = body.size() - 4 * count - 4;
                        if (qFromBigEndian<qint32>(body.constData() + at) == count) {
                            body.truncate(at - 4);
                            break;
                        }
                    }
                }
                p_peer->write(KELVOR::SharingProtocol::withSizeField(body));
            });
        });
        for (QAbstractSocket *side : {static_cast<QAbstractSocket *>(p_peer), static_cast<QAbstractSocket *>(real)}) {
            QObject::connect(side, &QAbstractSocket::disconnected, p_peer, [p_peer] {
                p_peer->disconnectFromHost();
                p_peer->deleteLater();
            });
        }
        real->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_target);
    }

    quint16 m_target;
    std::atomic<int> m_questions{0};
    std::atomic<int> m_connections{0};
    /** Last: its thread hands it peers once the rest is made. */
    TlsThreadServer m_server;
};

} // namespace KelvorTest
