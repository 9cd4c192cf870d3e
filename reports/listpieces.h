#pragma once
#include "zov2_export.h"

#include <QString>

namespace KELVOR {

/** A report's HTML with each long list (`ol`, `ul`) cut into lists of a few items each,
 *  one after the other, for the rich-text reading: the toolkit adds each item to its list
 *  at a cost that grows with the list, so a list of thousands of items takes the square of
 *  their number to read, where its pieces take their sum. Each piece opens as the list did,
 *  with no margin where it meets the next, so the items keep the formats the whole list
 *  gives them; the first item of each piece after the first holds, as its block's user
 *  state, the number of the list's items before it, which ListNumbers counts on. Only the
 *  items that stand straight in their list are counted; a list with other elements left
 *  open around its items is not cut. */
class ZOV2_EXPORT ListPieces
{
public:
    /** The items of a piece. */
    static constexpr int PieceItems = 100;

    /** The HTML with its long lists cut; as it stands when it has none. */
    static QString of(const QString &p_html, int p_pieceItems = PieceItems);
};

} // namespace KELVOR
