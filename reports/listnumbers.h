#pragma once
#include "zov2_export.h"

#include <QHash>
#include <QString>

class QTextBlock;
class QTextList;

namespace KELVOR {

/** The text before each item of a document's lists ("3.", "c.", "iv."), as
 *  QTextList::itemText gives it, each list numbered in one pass: the toolkit looks the item
 *  up in its list every time, which for a list of thousands of items costs the square of
 *  their number. A list whose first item's block holds a user state counts on from that
 *  many items: a piece of a long list cut for the reading (ListPieces). */
class ZOV2_EXPORT ListNumbers
{
public:
    /** The text of the block's item; null when the block is no item of a list. */
    QString itemText(const QTextBlock &p_block);

private:
    /** By list: each of its items' block number, with the item's number counted from 1. */
    QHash<const QTextList *, QHash<int, int>> m_numbers;
};

} // namespace KELVOR
