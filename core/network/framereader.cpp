/*
 * Gathers bytes in one buffer and cuts frames off its front, each led by a two-byte big-endian
 * length, or by a mark and a four-byte length. One append() can complete several frames, so next()
 * is called until it stops returning Frame.
 */
#include "network/framereader.h"

#include "network/sharingprotocol.h"

#include <QtEndian>

namespace KELVOR {

FrameReader::FrameReader() : m_limit(SharingProtocol::MaxFrameBytes) {}

void FrameReader::setLimit(qint64 p_bytes)
{
    m_limit = qMin(p_bytes, SharingProtocol::MaxFrameBytes);
}

void FrameReader::append(const QByteArray &p_bytes)
{
    if (!m_oversized)
        m_buffer.append(p_bytes);
}

FrameReader::Result FrameReader::next(QByteArray &p_body)
{
    if (m_oversized)
        return Result::Oversized;
    if (m_buffer.size() < 2)
        return Result::Incomplete;
    const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData());
    qint64 length = qFromBigEndian<quint16>(bytes);
    qsizetype header = 2;
    if (length == SharingProtocol::LongFrameMark) {
        if (m_buffer.size() < 6)
            return Result::Incomplete;
        length = qFromBigEndian<quint32>(bytes + 2);
        header = 6;
    }
    // Checked before the body arrives, so an excessive length is never waited for; the flag is
    // never reset, and append() then stores nothing.
    if (length > m_limit) {
        m_oversized = true;
        m_buffer.clear();
        return Result::Oversized;
    }
    // Nothing has been consumed, so a later call reads the header again.
    if (m_buffer.size() - header < length)
        return Result::Incomplete;
    p_body = m_buffer.mid(header, qsizetype(length));
    m_buffer.remove(0, header + qsizetype(length));
    return Result::Frame;
}

} // namespace KELVOR
