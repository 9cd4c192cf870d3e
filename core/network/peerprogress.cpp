/*
 * Works out how much a peer has read by subtracting what the system still holds from what it took
 * off the socket, and times how long that figure stands still. The owner reports bytes through
 * systemTook() and polls stalled(), which restarts the clock at each sign of progress.
 */
#include "network/peerprogress.h"

#include <QSslSocket>
#include <algorithm>

#if defined(Q_OS_LINUX)
#include <linux/sockios.h>
#include <sys/ioctl.h>
#endif
#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#endif

namespace KELVOR {

std::optional<qint64> PeerProgress::unacknowledged(qintptr p_descriptor)
{
    if (p_descriptor < 0)
        return std::nullopt;
#if defined(Q_OS_LINUX)
    // TCP: the bytes written and not yet acknowledged by the peer, sent or not.
    int bytes = 0;
    if (::ioctl(int(p_descriptor), SIOCOUTQ, &bytes) == 0)
        return qint64(bytes);
#elif defined(Q_OS_DARWIN)
    int bytes = 0;
    socklen_t length = sizeof(bytes);
    if (::getsockopt(int(p_descriptor), SOL_SOCKET, SO_NWRITE, &bytes, &length) == 0)
        return qint64(bytes);
#endif
    // A failed query ends here too; taken() and waiting() then count nothing as held.
    return std::nullopt;
}

void PeerProgress::resetOnClose(qintptr p_descriptor)
{
#if defined(Q_OS_UNIX)
    // Lingering switched on with a time of zero makes close discard unsent data.
    const linger reset{1, 0};
    if (p_descriptor >= 0)
        ::setsockopt(int(p_descriptor), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
#else
    Q_UNUSED(p_descriptor);
#endif
}

PeerProgress::PeerProgress(QSslSocket &p_socket, int p_stallTimeout)
    : m_socket(p_socket), m_stallTimeout(p_stallTimeout),
      m_systemTells(unacknowledged(p_socket.socketDescriptor()).has_value())
{
    // Decided once, from the descriptor the socket has at construction.
    if (!m_systemTells)
        m_socket.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SmallSendBuffer);
    m_since.start();
}

qint64 PeerProgress::taken() const
{
    return m_systemTook - unacknowledged(m_socket.socketDescriptor()).value_or(0);
}

bool PeerProgress::waiting(bool p_queued) const
{
    return p_queued || unacknowledged(m_socket.socketDescriptor()).value_or(0) > 0;
}

void PeerProgress::restart()
{
    m_lastTaken = taken();
    m_since.restart();
}

bool PeerProgress::stalled(bool p_queued)
{
    const qint64 now = taken();
    // With nothing waiting the clock restarts as well, so an idle connection does not count as
    // stalled.
    if (now != m_lastTaken || !waiting(p_queued)) {
        m_lastTaken = now;
        m_since.restart();
        return false;
    }
    return m_since.elapsed() >= m_stallTimeout;
}

int PeerProgress::checkInterval() const
{
    // A timeout of 4000 gives 500; 40 is raised to 10, and 30000 is capped at 1000.
    return std::clamp(m_stallTimeout / 8, 10, 1000);
}

} // namespace KELVOR
