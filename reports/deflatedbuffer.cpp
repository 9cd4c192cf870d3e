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
    return m_stream->zlib.total_out;
}

bool DeflatedBuffer::finish()
{
    const bool done = isOpen() && deflated(Z_FINISH);
    close();
    return done;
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
    do {
        const qsizetype at = m_into.size();
        const qsizetype room = qsizetype(deflateBound(&zlib, zlib.avail_in)) + 64;
        m_into.resize(at + room);
        zlib.next_out = reinterpret_cast<Bytef *>(m_into.data() + at);
        zlib.avail_out = uInt(room);
        result = deflate(&zlib, p_flush);
        m_into.resize(at + room - qsizetype(zlib.avail_out));
    } while (result == Z_OK && (zlib.avail_in > 0 || (p_flush == Z_FINISH && result != Z_STREAM_END)));
    m_pending.clear();
    m_ready = p_flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    return m_ready;
}

bool DeflatedBuffer::inflateInto(const QByteArray &p_deflated, QIODevice &p_device)
{
    z_stream zlib{};
    if (inflateInit2(&zlib, -MAX_WBITS) != Z_OK)
        return false;
    zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p_deflated.constData()));
    zlib.avail_in = uInt(p_deflated.size());
    QByteArray chunk(Chunk, Qt::Uninitialized);
    int result = Z_OK;
    bool written = true;
    while (result == Z_OK && written) {
        zlib.next_out = reinterpret_cast<Bytef *>(chunk.data());
        zlib.avail_out = uInt(chunk.size());
        result = inflate(&zlib, Z_NO_FLUSH);
        const qint64 size = chunk.size() - qint64(zlib.avail_out);
        written = (result == Z_OK || result == Z_STREAM_END) && p_device.write(chunk.constData(), size) == size;
    }
    inflateEnd(&zlib);
    return written && result == Z_STREAM_END;
}

} // namespace KELVOR
