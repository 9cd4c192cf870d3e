#pragma once
#include "network/framereader.h"
#include "network/sharingprotocol.h"

#include <QHostAddress>
#include <QPair>
#include <QSslSocket>

namespace KelvorTest {

/** A connection that speaks the sharing protocol frame by frame, as a foreign or faulty
 *  client would. It trusts any certificate: it stands for the peer, not for our client. */
class RawSharingClient
{
public:
    /** p_from: the local address to connect from (another address of the loopback
     *  network stands for another machine); any when null. */
    bool connectTo(quint16 p_port, const QHostAddress &p_from = QHostAddress())
    {
        QObject::connect(&m_socket, &QSslSocket::sslErrors, &m_socket,
                         [this](const QList<QSslError> &p_errors) { m_socket.ignoreSslErrors(p_errors); });
        if (!p_from.isNull() && !m_socket.bind(p_from))
            return false;
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), p_port);
        return m_socket.waitForEncrypted(10000);
    }
    void send(const QByteArray &p_bytes)
    {
        m_socket.write(p_bytes);
        m_socket.flush();
    }
    /** The next frame's body within p_wait ms; empty when none came. */
    QByteArray next(int p_wait = 10000)
    {
        QByteArray body;
        while (m_reader.next(body) != KELVOR::FrameReader::Result::Frame) {
            if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead(p_wait))
                return {};
            m_reader.append(m_socket.readAll());
        }
        return body;
    }
    /** The command of a frame body and its first qint32 argument, if any. */
    static QPair<KELVOR::SharingCommand, qint32> answerOf(const QByteArray &p_body)
    {
        QDataStream in(p_body);
        const KELVOR::SharingCommand command = KELVOR::SharingProtocol::readCommand(in);
        qint32 code = 0;
        in >> code;
        return {p_body.isEmpty() ? KELVOR::SharingCommand(0) : command, code};
    }
    /** An error answer (110) whole: its code, the reason that may trail it, the number
     *  that may trail the reason (0 when absent) and the text that may trail the number. */
    struct Refusal
    {
        qint32 code = 0;
        qint32 reason = 0;
        quint32 number = 0;
        /** The text that may trail the number (the code or login taken). */
        QString value;
    };
    /** The error answer of a frame body; a code of 0 for any other frame. */
    static Refusal refusalOf(const QByteArray &p_body)
    {
        Refusal refusal;
        QDataStream in(p_body);
        if (p_body.isEmpty() || KELVOR::SharingProtocol::readCommand(in) != KELVOR::SharingCommand::Error)
            return refusal;
        in >> refusal.code;
        if (!in.atEnd())
            in >> refusal.reason;
        if (!in.atEnd())
            in >> refusal.number;
        if (!in.atEnd())
            in >> refusal.value;
        return refusal;
    }
    /** Sends a frame and reads the answer's command and its qint32 argument, if any. */
    QPair<KELVOR::SharingCommand, qint32> ask(const QByteArray &p_frame)
    {
        send(p_frame);
        return answerOf(next());
    }
    /** The server closed the connection, within p_wait ms. */
    bool waitForDisconnected(int p_wait = 10000)
    {
        return m_socket.state() == QAbstractSocket::UnconnectedState || m_socket.waitForDisconnected(p_wait);
    }
    QSslSocket &socket() { return m_socket; }

private:
    QSslSocket m_socket;
    KELVOR::FrameReader m_reader;
};

} // namespace KelvorTest
