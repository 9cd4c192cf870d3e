#include "reports/deflatedbuffer.h"

#include <zlib.h>

namespace KELVOR {

namespace {

// What is gathered before it is deflated: a write of XML is a few bytes.
constexpr qsizetype Chunk = 256 * 1024;

} // namespace

struct DeflatedBuffer::Stream
{
    z_stream zlib{};
};

DeflatedBuffer::DeflatedBuffer(QByteArray &p_into)
    : m_into(p_into)
    , m_start(p_into.size())
    , m_stream(std::make_unique<Stream>())
    , m_crc(quint32(crc32(0L, Z_NULL, 0)))
{
    // Negative window bits: raw deflate data, without the zlib header a ZIP entry lacks. The
    // fastest level: the content is XML, which even it shrinks about twentyfold.
    m_ready = deflateInit2(&m_stream->zlib, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    open(QIODevice::WriteOnly);
}

DeflatedBuffer::~DeflatedBuffer()
{
    deflateEnd(&m_stream->zlib);
}

quint64 DeflatedBuffer::deflated() const
{
    return quint64(m_into.size() - m_start);
}

bool DeflatedBuffer::finish(Ending p_ending)
{
    const bool done = isOpen() && deflated(p_ending == Ending::Last ? Z_FINISH : Z_SYNC_FLUSH);
    close();
    return done;
}

bool DeflatedBuffer::append(const Piece &p_piece)
{
    // What was written ends at a byte's bound for the piece to follow, and the stream starts
    // again after it: what is written next must not refer back into data it did not make.
    if (!isOpen() || !deflated(Z_SYNC_FLUSH))
        return false;
    if (deflateReset(&m_stream->zlib) != Z_OK) {
        m_ready = false;
        return false;
    }
    m_into += p_piece.bytes;
    m_crc = quint32(crc32_combine(m_crc, p_piece.crc, z_off_t(p_piece.size)));
    m_written += p_piece.size;
    return true;
}

qint64 DeflatedBuffer::readData(char *, qint64)
{
    return -1;
}

qint64 DeflatedBuffer::writeData(const char *p_data, qint64 p_size)
{
    if (!m_ready)
        return -1;
    m_crc = quint32(crc32(m_crc, reinterpret_cast<const Bytef *>(p_data), uInt(p_size)));
    m_written += quint64(p_size);
    m_pending.append(p_data, qsizetype(p_size));
    if (m_pending.size() >= Chunk && !deflated(Z_NO_FLUSH))
        return -1;
    return p_size;
}

bool DeflatedBuffer::deflated(int p_flush)
{
    if (!m_ready)
        return false;
    z_stream &zlib = m_stream->zlib;
    zlib.next_in = reinterpret_cast<Bytef *>(m_pending.data());
    zlib.avail_in = uInt(m_pending.size());
    int result = Z_OK;
    // A flush is done once the output has room left over; the end once the stream ends.
    const auto more = [&zlib, &result, p_flush] {
        if (result != Z_OK)
            return false;
        if (p_flush == Z_FINISH)
            return true;
        return zlib.avail_in > 0 || (p_flush != Z_NO_FLUSH && zlib.avail_out == 0);
    };
    do {
        const qsizetype at = m_into.size();
        const qsizetype room = qsizetype(deflateBound(&zlib, zlib.avail_in)) + 64;
        m_into.resize(at + room);
        zlib.next_out = reinterpret_cast<Bytef *>(m_into.data() + at);
        zlib.avail_out = uInt(room);
        result = deflate(&zlib, p_flush);
        m_into.resize(at + room - qsizetype(zlib.avail_out));
    } while (more());
    m_pending.resize(0); // its room kept for the next chunk
    m_ready = p_flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    return m_ready;
}

} // namespace KELVOR
