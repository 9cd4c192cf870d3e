/*
 * Overwrites one discount's content with another's, field by field, then list by list. The
 * target's lists are emptied before the source's entries are added, so the two must be different
 * objects: copying a discount onto itself would lose its lists.
 */
#include "catalogue/discountfields.h"

#include "people/discount.h"

namespace DiscountFields {

void copy(KELVOR::Discount &p_target, const KELVOR::Discount &p_source)
{
    p_target.setSpecificID(p_source.getSpecificID());
    p_target.setInformations(p_source.getInformations());
    p_target.setStatus(p_source.isActive());
    p_target.setPOSButton(p_source.getPOSButton());
    p_target.setExpirationDate(p_source.getExpirationDate());
    p_target.copyPasswordFrom(p_source);
    // Removing at index 0 until none is left needs no index that shifts.
    while (p_target.getNumberOfConditions() != 0)
        p_target.removeCondition(0);
    while (p_target.getNumberOfActions() != 0)
        p_target.removeAction(0);
    while (p_target.getNumberOfTriggers() != 0)
        p_target.removeTrigger(0);
    for (uint i = 0; i < p_source.getNumberOfConditions(); ++i)
        p_target.addCondition(p_source.getCondition(i));
    for (uint i = 0; i < p_source.getNumberOfActions(); ++i)
        p_target.addAction(p_source.getAction(i));
    for (uint i = 0; i < p_source.getNumberOfTriggers(); ++i)
        p_target.addTrigger(p_source.getTrigger(i));
}

} // namespace DiscountFields
