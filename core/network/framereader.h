#pragma once
#include "kelvor2_export.h"

#include <QByteArray>

namespace KELVOR {

/** Cuts the bytes of a connection into the frames of the sharing protocol, in arrival
 *  order. Bytes are appended as they arrive; a frame is handed out only once it is whole.
 *  A frame announcing more than the limit (SharingProtocol::MaxFrameBytes unless set)
 *  makes the reader refuse everything after it: the connection cannot be followed any
 *  more. */
class KELVOR2_EXPORT FrameReader
{
public:
    enum class Result { Incomplete, Frame, Oversized };

    FrameReader();

    void append(const QByteArray &p_bytes);
    /** Frame: p_body holds the next frame's command and arguments, taken off the buffer.
     *  Incomplete: wait for more bytes. Oversized: the connection must be closed. */
    Result next(QByteArray &p_body);
    /** The largest frame body taken from now on; at most SharingProtocol::MaxFrameBytes. */
    void setLimit(qint64 p_bytes);
    /** Bytes received and not yet handed out. */
    qsizetype pending() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    qint64 m_limit;
    bool m_oversized = false;
};

} // namespace KELVOR
