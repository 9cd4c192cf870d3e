/*
 * Keeps one page of touches as two parallel lists and streams it. Placing and removing change both
 * lists together, and the reader rejects a record whose lists differ in length, so index i means
 * the same touch in both.
 */
#include "catalogue/poscategory.h"

#include "campaign/countedlist.h"

#include <QDataStream>

namespace KELVOR {

const POSTouch *POSCategory::touchAt(const QPoint &p_cell) const
{
    // `indexOf` searches from the front, which is what makes the first placed touch win.
    const qsizetype index = positions.indexOf(p_cell);
    return index < 0 ? nullptr : &touches.at(index);
}

void POSCategory::place(const QPoint &p_cell, const POSTouch &p_touch)
{
    positions.append(p_cell);
    touches.append(p_touch);
}

bool POSCategory::removeTouchAt(const QPoint &p_cell)
{
    const qsizetype index = positions.indexOf(p_cell);
    if (index < 0)
        return false;
    // With cells (0,0), (1,0), (0,0), removing (0,0) drops index 0 from both lists; the later
    // touch in that cell is then the one found, at index 1.
    positions.removeAt(index);
    touches.removeAt(index);
    return true;
}

QDataStream &operator<<(QDataStream &p_stream, const POSCategory &p_category)
{
    p_stream << p_category.name << p_category.color << qint32(p_category.positions.size());
    for (const QPoint &position : p_category.positions)
        p_stream << position;
    p_stream << qint32(p_category.touches.size());
    for (const POSTouch &touch : p_category.touches)
        p_stream << touch;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, POSCategory &p_category)
{
    // Filled apart from `p_category`, which is assigned only once the whole record has proved
    // good.
    POSCategory read;
    p_stream >> read.name >> read.color;
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    const bool complete = readCountedList(p_stream, read.positions)
        && readCountedList(p_stream, read.touches);
    if (!complete)
        return p_stream;
    // Every lookup pairs a position with the touch at the same index.
    if (read.positions.size() != read.touches.size()) {
        p_stream.setStatus(QDataStream::ReadCorruptData);
        return p_stream;
    }
    p_category = read;
    return p_stream;
}

} // namespace KELVOR
