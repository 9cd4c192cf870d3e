/*
 * Decodes big-endian values from a byte array by moving one position forward through it. Numbers
 * and text rest on take, and the first failure stays in the status. Pictures that are not null,
 * and types without a reader here, go to a QDataStream over the same bytes: toolkitStream sets it
 * to the current position and leaveToolkitStream brings position and status back, so the two ways
 * of reading can alternate.
 */
#include "campaign/recordreader.h"

#include <QChar>
#include <QDate>
#include <QImage>
#include <QString>
#include <QTime>

#include <cstring>

namespace KELVOR {

// The initializers build on each other, so m_bytes, m_data, m_size and m_position must stay
// declared in this order.
RecordReader::RecordReader(const QByteArray &p_bytes, qsizetype p_start)
    : m_bytes(p_bytes),
      m_data(m_bytes.constData()),
      m_size(m_bytes.size()),
      m_position(qBound(qsizetype(0), p_start, m_size))
{
}

RecordReader::~RecordReader() = default;

void RecordReader::setStatus(QDataStream::Status p_status)
{
    if (m_status == QDataStream::Ok)
        m_status = p_status;
}

// Running past the end drops what is left: the position jumps to the end, so bytesLeft gives 0.
// After an earlier failure the position stays put.
bool RecordReader::fail()
{
    if (m_status == QDataStream::Ok) {
        m_position = m_size;
        setStatus(QDataStream::ReadPastEnd);
    }
    return false;
}

RecordReader &RecordReader::operator>>(bool &p_value)
{
    qint8 value = 0;
    *this >> value;
    p_value = value != 0;
    return *this;
}

RecordReader &RecordReader::operator>>(float &p_value)
{
    // The campaign streams' version keeps floats in 32 bits.
    quint32 bits = 0;
    *this >> bits;
    std::memcpy(&p_value, &bits, sizeof(p_value));
    return *this;
}

RecordReader &RecordReader::operator>>(double &p_value)
{
    quint64 bits = 0;
    *this >> bits;
    std::memcpy(&p_value, &bits, sizeof(p_value));
    return *this;
}

RecordReader &RecordReader::operator>>(QString &p_value)
{
    quint32 bytes = 0;
    *this >> bytes;
    if (m_status != QDataStream::Ok) {
        p_value.clear();
        return *this;
    }
    // Tested before the odd-length check, since this marker of a null text is itself odd.
    if (bytes == 0xffffffff) {
        p_value = QString();
        return *this;
    }
    if (bytes & 0x1) {
        p_value.clear();
        setStatus(QDataStream::ReadCorruptData);
        return *this;
    }
    const qsizetype start = m_position;
    // Checked before the text is resized, so a corrupt length fails here instead of in a huge
    // allocation.
    if (!take(bytes)) {
        p_value.clear();
        return *this;
    }
    if (bytes == 0) {
        p_value = QString(QLatin1StringView(""));
        return *this;
    }
    const qsizetype length = qsizetype(bytes / 2);
    p_value.resize(length);
    qFromBigEndian<char16_t>(m_data + start, length, p_value.data());
    return *this;
}

RecordReader &RecordReader::operator>>(QChar &p_value)
{
    quint16 unit = 0;
    *this >> unit;
    p_value = QChar(unit);
    return *this;
}

RecordReader &RecordReader::operator>>(QDate &p_value)
{
    // A Julian day of 0 stands for the null date.
    quint32 day = 0;
    *this >> day;
    p_value = day != 0 ? QDate::fromJulianDay(qint64(day)) : QDate();
    return *this;
}

RecordReader &RecordReader::operator>>(QTime &p_value)
{
    // Milliseconds since midnight, kept as stored: all bits set is the null time.
    quint32 milliseconds = 0;
    *this >> milliseconds;
    // A failed read leaves 0 here, which gives midnight and not the null time.
    p_value = QTime::fromMSecsSinceStartOfDay(int(milliseconds));
    return *this;
}

RecordReader &RecordReader::operator>>(QImage &p_value)
{
    if (m_status != QDataStream::Ok)
        return *this;
    // The flag is only peeked at: a nonzero one is part of what the toolkit reads, so the position
    // must still stand before it.
    if (m_size - m_position >= 4 && qFromBigEndian<qint32>(m_data + m_position) == 0) {
        m_position += 4;
        p_value = QImage();
        return *this;
    }
    return readWithToolkit(p_value);
}

QDataStream &RecordReader::toolkitStream()
{
    if (!m_stream) {
        m_buffer = std::make_unique<QBuffer>();
        // QBuffer ignores setData while it is open, so the bytes go in first.
        m_buffer->setData(m_bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_stream = std::make_unique<QDataStream>(m_buffer.get());
        m_stream->setVersion(QDataStream::Qt_4_5);
    }
    // Direct reads move m_position but not the buffer, so the buffer is sought anew for each
    // value.
    m_stream->resetStatus();
    m_buffer->seek(m_position);
    return *m_stream;
}

RecordReader &RecordReader::leaveToolkitStream()
{
    m_position = qsizetype(m_buffer->pos());
    if (m_stream->status() != QDataStream::Ok)
        setStatus(m_stream->status());
    return *this;
}

} // namespace KELVOR
