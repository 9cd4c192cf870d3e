/*
 * Compares, writes and reads the look of a point-of-sale button as five plain values. The record
 * carries no tags or field count, so writer and reader must keep the same order.
 */
#include "catalogue/posbuttoncontent.h"

#include <QDataStream>

namespace KELVOR {

bool POSButtonContent::operator==(const POSButtonContent &p_other) const
{
    return textLine1 == p_other.textLine1 && textLine2 == p_other.textLine2
        && backgroundColor == p_other.backgroundColor && picture == p_other.picture
        && buttonStyle == p_other.buttonStyle;
}

QDataStream &operator<<(QDataStream &p_stream, const POSButtonContent &p_content)
{
    p_stream << p_content.textLine1 << p_content.textLine2 << p_content.backgroundColor
             << p_content.picture << qint32(p_content.buttonStyle);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, POSButtonContent &p_content)
{
    // Read through a qint32 so that the record's field stays 32 bits wide, matching the writer's
    // cast.
    qint32 style = 0;
    p_stream >> p_content.textLine1 >> p_content.textLine2 >> p_content.backgroundColor
        >> p_content.picture >> style;
    p_content.buttonStyle = style;
    return p_stream;
}

} // namespace KELVOR
