#pragma once
#include "kelvor2_export.h"

#include <QByteArray>
#include <QList>

class QSslSocket;

namespace KELVOR {

/** The bytes that go to one TLS socket, handed to it in pieces of at most PieceBytes, the
 *  next once the socket holds less than a piece, encrypted or not. The socket and the TLS
 *  layer under it then never hold more than about two pieces, however large a message: a
 *  whole campaign of tens of MB costs a connection no copy of it in each layer, and the
 *  encryption of each piece stays cheap. The messages queued share their bytes with their
 *  sender until their last piece is handed over; then the writer lets them go.
 *
 *  Lives in the socket's thread; pump() runs after append() and whenever the socket wrote
 *  bytes (its bytesWritten and encryptedBytesWritten). A socket that is not connected takes
 *  nothing: what is queued waits, and clear() drops it. The writer counts what it holds
 *  for this socket alone (ownBytes()), so that its owner can bound it: a message shared with
 *  other sockets (a whole campaign) costs the connection nothing of its own. */
class KELVOR2_EXPORT PiecedWriter
{
public:
    /** Below the C library's threshold (128 KiB) from which each allocation is mapped
     *  afresh: a piece, and what the TLS layer makes of it, then take memory the thread used
     *  before. Pieces of 256 KiB cost a login some three times the CPU, most of it in first
     *  touches of new pages. */
    static constexpr qint64 PieceBytes = 64 * 1024;

    explicit PiecedWriter(QSslSocket &p_socket);

    /** Queues the message; pump() hands it over. p_shared: its bytes are held for other
     *  sockets as well. */
    void append(const QByteArray &p_bytes, bool p_shared = false);
    /** Hands the socket the next pieces while it holds less than a piece. */
    void pump();
    /** Drops what is queued. */
    void clear();

    /** The bytes not yet handed to the socket of the messages queued for it alone. */
    qint64 ownBytes() const { return m_ownBytes; }
    /** Nothing is queued, and the socket holds nothing to write. */
    bool isIdle() const;

    /** The messages wholly handed to the socket since the writer was made. */
    quint64 messagesHanded() const { return m_handed; }
    /** The size of the last message wholly handed over, and the pieces it took. */
    qint64 lastMessageBytes() const { return m_lastBytes; }
    int lastMessagePieces() const { return m_lastPieces; }

private:
    QSslSocket &m_socket;
    struct Message
    {
        QByteArray bytes;
        bool shared = false;
    };
    QList<Message> m_messages;
    qint64 m_ownBytes = 0;
    /** What of the first message was handed over already, and in how many pieces. */
    qint64 m_offset = 0;
    int m_pieces = 0;
    quint64 m_handed = 0;
    qint64 m_lastBytes = 0;
    int m_lastPieces = 0;
};

} // namespace KELVOR
