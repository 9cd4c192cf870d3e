#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace KelvorTest {

/** The value's stream record at the stream version of every campaign stream. */
template <class T> QByteArray streamRecord(const T &p_value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_5);
    out << p_value;
    return bytes;
}

/** Reads p_value's record from p_bytes as a reader of data version p_version does (the
 *  version set on the value first); the bytes left unread, or -1 when the stream failed. */
template <class T> qint64 readRecordAt(const QByteArray &p_bytes, qint32 p_version, T &p_value)
{
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    p_value.setDataVersion(p_version);
    in >> p_value;
    return in.status() == QDataStream::Ok ? in.device()->bytesAvailable() : -1;
}

/** Golden bytes are written as spaced hex; fromHex skips the spaces. */
inline QByteArray hex(const char *p_text)
{
    return QByteArray::fromHex(p_text);
}

} // namespace KelvorTest
