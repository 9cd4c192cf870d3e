#include "network/piecedwriter.h"

#include <QSslSocket>
#include <algorithm>

namespace KELVOR {

PiecedWriter::PiecedWriter(QSslSocket &p_socket) : m_socket(p_socket) {}

void PiecedWriter::append(const QByteArray &p_bytes, bool p_shared)
{
    if (p_bytes.isEmpty())
        return;
    m_messages.append({p_bytes, p_shared});
    if (!p_shared)
        m_ownBytes += p_bytes.size();
}

bool PiecedWriter::isIdle() const
{
    return m_messages.isEmpty() && m_socket.bytesToWrite() == 0 && m_socket.encryptedBytesToWrite() == 0;
}

void PiecedWriter::pump()
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    // The TLS layer encrypts what it is given at once and keeps it until the system takes it:
    // a whole campaign given in one write would be held there whole, and copied as it grows.
    while (!m_messages.isEmpty() && m_socket.bytesToWrite() + m_socket.encryptedBytesToWrite() < PieceBytes) {
        const Message &first = m_messages.first();
        const QByteArray &message = first.bytes;
        const qint64 length = std::min(PieceBytes, message.size() - m_offset);
        const qint64 written = m_socket.write(message.constData() + m_offset, length);
        if (written <= 0)
            return;
        m_offset += written;
        if (!first.shared)
            m_ownBytes -= written;
        ++m_pieces;
        if (m_offset == message.size()) {
            m_lastBytes = message.size();
            m_lastPieces = m_pieces;
            m_messages.removeFirst();
            m_offset = 0;
            m_pieces = 0;
            ++m_handed;
        }
    }
}

void PiecedWriter::clear()
{
    m_messages.clear();
    m_ownBytes = 0;
    m_offset = 0;
    m_pieces = 0;
}

} // namespace KELVOR
