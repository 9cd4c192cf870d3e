#pragma once
#include "kelvor2_export.h"
#include "catalogue/postouch.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QString>

class QDataStream;

namespace KELVOR {

/** One page of the point-of-sale screen: a name, a colour and the touches placed on it.
 *
 *  A plain value. `positions` and `touches` run in parallel: touch i sits in cell i
 *  (x = column, y = row, from 0). A cell may hold more than one touch; the first placed
 *  one is the one found. The grid the cells lie in belongs to the layout. */
struct KELVOR2_EXPORT POSCategory
{
    QString name;
    QColor color;
    QList<QPoint> positions;
    QList<POSTouch> touches;

    /** The first touch placed in the cell, or null; points into this page. */
    const POSTouch *touchAt(const QPoint &p_cell) const;
    /** Appends the touch in the cell, whatever the cell holds already. */
    void place(const QPoint &p_cell, const POSTouch &p_touch);
    /** Removes the first touch of the cell with its position; false when the cell is empty. */
    bool removeTouchAt(const QPoint &p_cell);
    bool contains(const POSTouch &p_touch) const { return touches.contains(p_touch); }

    /** Equal when name, colour and both lists are. */
    bool operator==(const POSCategory &p_other) const = default;
};

/** Record: name (QString), color (QColor), qint32 count and the positions (QPoint), qint32
 *  count and the touch records. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const POSCategory &p_category);
/** Reads the record into the page. A negative count, or lists of different lengths, mark
 *  the stream ReadCorruptData; on any failure the page is left as it was. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, POSCategory &p_category);

} // namespace KELVOR

Q_DECLARE_METATYPE(KELVOR::POSCategory)
