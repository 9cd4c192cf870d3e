/*
 * Streams a touch button as two signed 32-bit numbers, type then id, and reads them back in that
 * order.
 */
#include "catalogue/postouch.h"

#include <QDataStream>

namespace KELVOR {

QDataStream &operator<<(QDataStream &p_stream, const POSTouch &p_touch)
{
    p_stream << qint32(objectTypeToInt(p_touch.type)) << qint32(p_touch.id);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, POSTouch &p_touch)
{
    qint32 type = 0;
    qint32 id = 0;
    p_stream >> type >> id;
    // A failed read leaves the caller's touch unchanged.
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    p_touch.type = intToObjectType(quint32(type));
    p_touch.id = quint32(id);
    return p_stream;
}

} // namespace KELVOR
