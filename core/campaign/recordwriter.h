#pragma once
#include "kelvor2_export.h"

#include <QDataStream>
#include <QtEndian>
#include <memory>

class QChar;
class QDate;
class QIODevice;
class QImage;
class QString;
class QTime;

namespace KELVOR {

/** Writes the records of a campaign stream to a device, value by value as the toolkit's
 *  QDataStream writes them at the version of every campaign stream (the bytes are the
 *  same), gathered in a block of its own instead of a device call per value: the records
 *  that a campaign holds by the thousand are written through it at the speed of the
 *  bytes.
 *
 *  Values of types it has no writer for (`operator<<` below, for any other type) are
 *  written by a QDataStream on the same device, after the values before them.
 *
 *  The status turns to WriteFailed at the first write the device does not take whole;
 *  nothing more is written then. `flush()` hands the gathered bytes to the device; the
 *  destructor flushes too, but only `flush()` says whether it worked. */
class KELVOR2_EXPORT RecordWriter
{
public:
    explicit RecordWriter(QIODevice *p_device);
    ~RecordWriter();
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    QDataStream::Status status() const { return m_status; }
    void setStatus(QDataStream::Status p_status);
    /** True when every value so far reached the device. */
    bool flush();

    RecordWriter &operator<<(bool p_value) { return writeNumber(qint8(p_value ? 1 : 0)); }
    RecordWriter &operator<<(qint8 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(quint8 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(qint16 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(quint16 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(qint32 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(quint32 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(qint64 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(quint64 p_value) { return writeNumber(p_value); }
    RecordWriter &operator<<(float p_value);
    RecordWriter &operator<<(double p_value);
    RecordWriter &operator<<(const QString &p_value);
    RecordWriter &operator<<(QChar p_value);
    RecordWriter &operator<<(const QDate &p_value);
    RecordWriter &operator<<(const QTime &p_value);
    /** A null picture is written here, any other by the toolkit. */
    RecordWriter &operator<<(const QImage &p_value);

    /** Writes one value with the toolkit's stream, after every value before it. */
    template <class T> RecordWriter &writeWithToolkit(const T &p_value)
    {
        if (!flush())
            return *this;
        QDataStream &out = toolkitStream();
        out << p_value;
        if (out.status() != QDataStream::Ok)
            setStatus(out.status());
        return *this;
    }

private:
    template <class T> RecordWriter &writeNumber(T p_value)
    {
        if (char *place = room(sizeof(T)))
            qToBigEndian<T>(p_value, place);
        return *this;
    }
    /** Where the next p_size bytes go; null once the status is not Ok. */
    char *room(qsizetype p_size)
    {
        if (m_used + p_size > BlockSize || m_status != QDataStream::Ok)
            return roomAfterFlush(p_size);
        char *place = m_block.get() + m_used;
        m_used += p_size;
        return place;
    }
    char *roomAfterFlush(qsizetype p_size);

    // Large enough that a campaign file goes to the device in a few writes.
    static constexpr qsizetype BlockSize = 1 << 20;
    QDataStream &toolkitStream();

    QIODevice *m_device;
    std::unique_ptr<char[]> m_block;
    qsizetype m_used = 0;
    QDataStream::Status m_status = QDataStream::Ok;
    // Made on the first value written by the toolkit.
    std::unique_ptr<QDataStream> m_stream;
};

/** Any other value: written by the toolkit's stream. */
template <class T> RecordWriter &operator<<(RecordWriter &p_out, const T &p_value)
{
    return p_out.writeWithToolkit(p_value);
}

} // namespace KELVOR
