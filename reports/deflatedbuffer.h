#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

namespace KELVOR {

/** A device that deflates what is written to it onto the end of a byte array, as a ZIP
 *  entry holds it (raw deflate data), a chunk at a time, counting the CRC and the size of
 *  what it was given: a large text is never held whole beside its deflated bytes. */
class DeflatedBuffer : public QIODevice
{
public:
    /** Deflates onto the end of p_into, which must outlive the device. */
    explicit DeflatedBuffer(QByteArray &p_into);
    ~DeflatedBuffer() override;

    /** Deflates what is left and ends the deflated data; false when it could not be
     *  deflated. Nothing more can be written then. */
    bool finish();
    quint32 crc() const { return m_crc; }
    /** The bytes written, and their size once deflated. */
    quint64 written() const { return m_written; }
    quint64 deflated() const;

    /** Inflates raw deflate data (as finish() leaves it) into the device a chunk at a time;
     *  false when it does not inflate or the device takes not all of it. */
    static bool inflateInto(const QByteArray &p_deflated, QIODevice &p_device);

protected:
    qint64 readData(char *p_data, qint64 p_size) override;
    qint64 writeData(const char *p_data, qint64 p_size) override;

private:
    bool deflated(int p_flush);

    struct Stream;
    QByteArray &m_into;
    QByteArray m_pending;
    std::unique_ptr<Stream> m_stream;
    bool m_ready = false;
    quint32 m_crc = 0;
    quint64 m_written = 0;
};

} // namespace KELVOR
