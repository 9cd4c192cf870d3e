#pragma once
#include "kelvor2_export.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <optional>

class QSslSocket;

namespace KELVOR {

/** Judges a connection by what its peer takes: the bytes the system took from the socket,
 *  less those it still holds unacknowledged by the peer. That count grows while the peer
 *  reads, at any rate, however much the system buffers for the connection; what the system
 *  takes from the socket grows only once the peer emptied much of those buffers.
 *
 *  Where the system does not tell what it holds unacknowledged, the socket's send buffer is
 *  made small (SmallSendBuffer), so that what the system takes follows what the peer reads.
 *  Lives in the socket's thread. */
class KELVOR2_EXPORT PeerProgress
{
public:
    static constexpr int SmallSendBuffer = 64 * 1024;

    /** p_stallTimeout: the milliseconds the peer may take nothing while bytes wait for it. */
    PeerProgress(QSslSocket &p_socket, int p_stallTimeout);

    /** The system took that many bytes from the socket (its encryptedBytesWritten). */
    void systemTook(qint64 p_bytes) { m_systemTook += p_bytes; }
    /** The bytes the peer took since the socket was made. */
    qint64 taken() const;
    /** Bytes wait for the peer: p_queued (the sender's own queue), or the system's. */
    bool waiting(bool p_queued) const;
    /** Starts the stall clock anew from what the peer took now. */
    void restart();
    /** Looks again at what the peer took: true once bytes waited for it and it took none of
     *  them for the stall timeout. */
    bool stalled(bool p_queued);
    /** How often stalled() should be asked: often enough that a stall is told soon after
     *  the stall timeout. */
    int checkInterval() const;

    /** The bytes the system holds for that socket that its peer has not acknowledged;
     *  empty where the system does not tell. */
    static std::optional<qint64> unacknowledged(qintptr p_descriptor);
    /** Makes the socket's close reset the connection: the system then drops at once what it
     *  holds for a peer that took nothing, rather than keep offering it for minutes. */
    static void resetOnClose(qintptr p_descriptor);

private:
    QSslSocket &m_socket;
    const int m_stallTimeout;
    const bool m_systemTells;
    qint64 m_systemTook = 0;
    qint64 m_lastTaken = 0;
    QElapsedTimer m_since;
};

} // namespace KELVOR
