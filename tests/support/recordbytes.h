#pragma once
#include <QByteArray>
#include <QDataStream>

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

/** Golden bytes are written as spaced hex; fromHex skips the spaces. */
inline QByteArray hex(const char *p_text)
{
    return QByteArray::fromHex(p_text);
}

} // namespace KelvorTest
