#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QMetaType>

class QDataStream;

namespace KELVOR {

/** One button of the point-of-sale screen: the object it sells (a PLU or a service) or,
 *  on the discount screen, applies (a discount), by type and stored id. A plain value; a
 *  new one names PLU 0, which no PLU has. */
struct KELVOR2_EXPORT POSTouch
{
    ObjectType type = ObjectType::PLU;
    quint32 id = 0;

    /** Equal when type and id are. */
    bool operator==(const POSTouch &p_other) const = default;
};

/** Record: qint32 type (`objectTypeToInt`), qint32 id. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const POSTouch &p_touch);
/** Reads the two numbers; the type passes through `intToObjectType` unchanged. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, POSTouch &p_touch);

} // namespace KELVOR

Q_DECLARE_METATYPE(KELVOR::POSTouch)
