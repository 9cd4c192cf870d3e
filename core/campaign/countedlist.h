#pragma once
#include <QDataStream>
#include <QList>

namespace KELVOR {

/** Reads the stream form of a counted list: a qint32 count, then that many entries, each
 *  read by `p_readOne(index)`. Entries are read one by one while the stream stays Ok,
 *  never reserved from the count, so a corrupt count ends at the end of the data instead
 *  of in an allocation. A negative count reads nothing and marks the stream
 *  ReadCorruptData. True when the stream is Ok afterwards. */
template <class ReadOne>
bool readCountedList(QDataStream &p_stream, ReadOne p_readOne)
{
    qint32 count = 0;
    p_stream >> count;
    if (p_stream.status() != QDataStream::Ok)
        return false;
    if (count < 0) {
        p_stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    for (qint32 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i)
        p_readOne(i);
    return p_stream.status() == QDataStream::Ok;
}

/** The same for a list of records that have stream operators: each entry read is
 *  appended to `p_list`, the last one even when the stream failed inside it. */
template <class T>
bool readCountedList(QDataStream &p_stream, QList<T> &p_list)
{
    return readCountedList(p_stream, [&](qint32) {
        T entry;
        p_stream >> entry;
        p_list.append(entry);
    });
}

} // namespace KELVOR
