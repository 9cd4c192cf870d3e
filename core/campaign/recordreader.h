#pragma once
#include "kelvor2_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QtEndian>
#include <memory>

class QChar;
class QDate;
class QImage;
class QString;
class QTime;

namespace KELVOR {

/** Reads the records of a campaign stream from bytes held in memory, value by value as the
 *  toolkit's QDataStream reads them at the version of every campaign stream (big-endian,
 *  32-bit floats, dates as 32-bit Julian days), without a device call per value: the
 *  records that a campaign holds by the thousand (orders and their lines, payments,
 *  people) are read through it at the speed of the bytes.
 *
 *  Values of types it has no reader for (`operator>>` below, for any other type) are read
 *  by a QDataStream over the same bytes, from the same place, so a record class may keep
 *  its QDataStream reader only.
 *
 *  The status follows QDataStream's: a value that runs past the end reads as zero and sets
 *  ReadPastEnd; a reader sets ReadCorruptData on what cannot be true. Once the status is
 *  not Ok, every value reads as zero and nothing more is consumed. */
class KELVOR2_EXPORT RecordReader
{
public:
    /** Reads p_bytes (kept, not copied) from p_start on. */
    explicit RecordReader(const QByteArray &p_bytes, qsizetype p_start = 0);
    ~RecordReader();
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;

    QDataStream::Status status() const { return m_status; }
    /** Keeps the first failure, as QDataStream does. */
    void setStatus(QDataStream::Status p_status);
    /** The bytes not read yet. */
    qint64 bytesLeft() const { return m_size - m_position; }
    bool atEnd() const { return m_position >= m_size; }
    /** The place of the next value in the bytes. */
    qsizetype position() const { return m_position; }

    RecordReader &operator>>(bool &p_value);
    RecordReader &operator>>(qint8 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(quint8 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(qint16 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(quint16 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(qint32 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(quint32 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(qint64 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(quint64 &p_value) { return readNumber(p_value); }
    RecordReader &operator>>(float &p_value);
    RecordReader &operator>>(double &p_value);
    RecordReader &operator>>(QString &p_value);
    RecordReader &operator>>(QChar &p_value);
    RecordReader &operator>>(QDate &p_value);
    RecordReader &operator>>(QTime &p_value);
    /** A picture: the flag of a null one is read here, a picture by the toolkit. */
    RecordReader &operator>>(QImage &p_value);

    /** Reads one value with the toolkit's stream, from the place of the next value. */
    template <class T> RecordReader &readWithToolkit(T &p_value)
    {
        if (m_status != QDataStream::Ok)
            return *this;
        QDataStream &in = toolkitStream();
        in >> p_value;
        return leaveToolkitStream();
    }

private:
    template <class T> RecordReader &readNumber(T &p_value)
    {
        if (!take(sizeof(T))) {
            p_value = 0;
            return *this;
        }
        p_value = qFromBigEndian<T>(m_data + m_position - qsizetype(sizeof(T)));
        return *this;
    }
    /** Moves past p_size bytes; false (ReadPastEnd, nothing moved) when they are not there
     *  or the status is not Ok. */
    bool take(qint64 p_size)
    {
        if (m_status == QDataStream::Ok && p_size <= m_size - m_position) {
            m_position += qsizetype(p_size);
            return true;
        }
        return fail();
    }
    /** The end of a failed take: past the end, or a failure before. */
    bool fail();
    QDataStream &toolkitStream();
    RecordReader &leaveToolkitStream();

    QByteArray m_bytes;
    const char *m_data;
    qsizetype m_size;
    qsizetype m_position;
    QDataStream::Status m_status = QDataStream::Ok;
    // Made on the first value read by the toolkit.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QDataStream> m_stream;
};

/** Any other value: read by the toolkit's stream. */
template <class T> RecordReader &operator>>(RecordReader &p_in, T &p_value)
{
    return p_in.readWithToolkit(p_value);
}

/** The bytes left to read, for the checks of list counts. */
inline qint64 bytesLeftIn(const RecordReader &p_in)
{
    return p_in.bytesLeft();
}
inline qint64 bytesLeftIn(const QDataStream &p_in)
{
    return p_in.device() ? p_in.device()->bytesAvailable() : 0;
}

} // namespace KELVOR
