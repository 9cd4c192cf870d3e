#pragma once
#include "campaign/recordreader.h"

#include <QDataStream>
#include <QList>

namespace KELVOR {

/** Reads the count that stands before a list in a record, from either record stream: a
 *  qint32, or the toolkit's quint32 with Count = quint32. A count that is negative (as a signed number), or larger
 *  than the bytes left could hold at p_entryBytes (at least one) per entry, is corrupt
 *  data: the stream is marked ReadCorruptData and the result is false, so that no record
 *  reads a broken list as a short or empty one. True, the count in p_count, otherwise. */
template <class Count = qint32, class In>
bool readListCount(In &p_stream, qint64 &p_count, qint64 p_entryBytes = 1)
{
    Count count = 0;
    p_stream >> count;
    if (p_stream.status() != QDataStream::Ok)
        return false;
    if (qint32(count) < 0 || qint64(count) * p_entryBytes > bytesLeftIn(p_stream)) {
        p_stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    p_count = qint64(count);
    return true;
}

/** Reads the stream form of a counted list: a qint32 count (`readListCount`), then that
 *  many entries, each read by `p_readOne(index)` while the stream stays Ok. True when the
 *  stream is Ok afterwards. */
template <class ReadOne>
bool readCountedList(QDataStream &p_stream, ReadOne p_readOne)
{
    qint64 count = 0;
    if (!readListCount(p_stream, count))
        return false;
    for (qint32 i = 0; i < qint32(count) && p_stream.status() == QDataStream::Ok; ++i)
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
