#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

namespace KELVOR {

/** A device that deflates what is written to it onto the end of a byte array, as a ZIP
 *  entry holds it (raw deflate data), a chunk at a time, counting the CRC and the size of
 *  what it was given: a large text is never held whole beside its deflated bytes. Data
 *  deflated apart (a Piece) joins it as it is, never inflated and deflated again. */
class DeflatedBuffer : public QIODevice
{
public:
    /** How finish() ends the deflated data: as the end of it, or as a piece that more raw
     *  deflate data follows (at a byte's bound, with no last block). */
    enum class Ending { Last, Piece };

    /** Raw deflate data ended as a piece, with the CRC and the size of what it holds. */
    struct Piece
    {
        QByteArray bytes;
        quint32 crc = 0;
        quint64 size = 0;
    };

    /** Deflates onto the end of p_into, which must outlive the device. */
    explicit DeflatedBuffer(QByteArray &p_into);
    ~DeflatedBuffer() override;

    /** Deflates what is left and ends the deflated data as p_ending says; false when it
     *  could not be deflated. Nothing more can be written then. */
    bool finish(Ending p_ending = Ending::Last);
    quint32 crc() const { return m_crc; }
    /** The bytes written, and their size once deflated. */
    quint64 written() const { return m_written; }
    quint64 deflated() const;

    /** Adds the piece after what was written so far, as if what it holds had been written:
     *  its deflated bytes are taken as they are. False when what was written could not be
     *  deflated. */
    bool append(const Piece &p_piece);

protected:
    qint64 readData(char *p_data, qint64 p_size) override;
    qint64 writeData(const char *p_data, qint64 p_size) override;

private:
    bool deflated(int p_flush);

    struct Stream;
    QByteArray &m_into;
    const qsizetype m_start; // where the deflated data starts in m_into
    QByteArray m_pending;
    std::unique_ptr<Stream> m_stream;
    bool m_ready = false;
    quint32 m_crc = 0;
    quint64 m_written = 0;
};

} // namespace KELVOR
