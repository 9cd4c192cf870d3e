/*
 * Gathers big-endian values in a memory block and hands it to the device when the next value does
 * not fit or on flush. Numbers and text get their place from room, which falls back to
 * roomAfterFlush when the block is full or the status is bad. Values left to the toolkit go
 * straight to the device, after a flush that keeps them in order. The first failure stays in the
 * status and stops further output.
 */
#include "campaign/recordwriter.h"

#include <QChar>
#include <QDate>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QTime>

#include <cstring>

namespace KELVOR {

RecordWriter::RecordWriter(QIODevice *p_device)
    : m_device(p_device), m_block(std::make_unique<char[]>(BlockSize))
{
}

// The device must still be alive and open here, or the last gathered bytes are lost.
RecordWriter::~RecordWriter()
{
    flush();
}

void RecordWriter::setStatus(QDataStream::Status p_status)
{
    if (m_status == QDataStream::Ok)
        m_status = p_status;
}

bool RecordWriter::flush()
{
    if (m_status != QDataStream::Ok)
        return false;
    // An empty block makes no device call, so a null device fails only once there are bytes to
    // hand over. A partial write counts as a failure and is not retried.
    if (m_used > 0 && (!m_device || m_device->write(m_block.get(), m_used) != m_used))
        setStatus(QDataStream::WriteFailed);
    m_used = 0;
    return m_status == QDataStream::Ok;
}

char *RecordWriter::roomAfterFlush(qsizetype p_size)
{
    // A size above BlockSize would not fit even the emptied block.
    if (!flush() || p_size > BlockSize)
        return nullptr;
    char *place = m_block.get() + m_used;
    m_used += p_size;
    return place;
}

RecordWriter &RecordWriter::operator<<(float p_value)
{
    // The campaign streams' version keeps floats in 32 bits.
    quint32 bits = 0;
    std::memcpy(&bits, &p_value, sizeof(bits));
    return *this << bits;
}

RecordWriter &RecordWriter::operator<<(double p_value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &p_value, sizeof(bits));
    return *this << bits;
}

RecordWriter &RecordWriter::operator<<(const QString &p_value)
{
    if (p_value.isNull())
        return *this << quint32(0xffffffff);
    *this << quint32(p_value.size() * 2);
    // A long text goes in pieces that fit the block.
    const char16_t *units = reinterpret_cast<const char16_t *>(p_value.utf16());
    // A piece holds at most 524288 units: a text of 600000 goes as 524288 and then 75712.
    for (qsizetype done = 0; done < p_value.size();) {
        const qsizetype piece = qMin(p_value.size() - done, BlockSize / 2);
        char *place = room(piece * 2);
        // Each piece fits an empty block, so null here means a failure that the status already
        // holds.
        if (!place)
            break;
        qToBigEndian<char16_t>(units + done, piece, place);
        done += piece;
    }
    return *this;
}

RecordWriter &RecordWriter::operator<<(QChar p_value)
{
    return *this << quint16(p_value.unicode());
}

RecordWriter &RecordWriter::operator<<(const QDate &p_value)
{
    // A 32-bit Julian day, 0 for the null date.
    return *this << quint32(p_value.isValid() ? p_value.toJulianDay() : 0);
}

RecordWriter &RecordWriter::operator<<(const QTime &p_value)
{
    // All bits set for the null time.
    return *this << quint32(p_value.isNull() ? -1 : p_value.msecsSinceStartOfDay());
}

RecordWriter &RecordWriter::operator<<(const QImage &p_value)
{
    if (p_value.isNull())
        return *this << qint32(0);
    return writeWithToolkit(p_value);
}

QDataStream &RecordWriter::toolkitStream()
{
    if (!m_stream) {
        m_stream = std::make_unique<QDataStream>(m_device);
        // Must match the version set in RecordReader::toolkitStream, or the values written here
        // would not read back.
        m_stream->setVersion(QDataStream::Qt_4_5);
    }
    return *m_stream;
}

} // namespace KELVOR
