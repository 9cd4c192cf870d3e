/*
 * Answers questions about a PLU category by passing them to the `Category` base with the PLU types
 * filled in. Every member figure starts from `getPLUs()`, so the count and the averages cover the
 * same PLUs; the tree questions go through the parent and child links instead.
 */
#include "catalogue/plucat.h"

#include "catalogue/plu.h"

namespace KELVOR {

PLUCat::PLUCat() = default;

PLUCat::PLUCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
               const QString &p_informations)
    : Category(p_id, p_name, p_campaign, p_informations)
{
}

PLUCat *PLUCat::getParentCat() const
{
    // The cast is unchecked: it relies on a PLU category only ever having another PLU category as
    // parent.
    return static_cast<PLUCat *>(parentCategory());
}

QList<PLUCat *> PLUCat::getDirectChilds() const
{
    return as<PLUCat>(directChildren());
}

bool PLUCat::isParentOf(const PLUCat *p_category) const
{
    return isAbove(p_category);
}

bool PLUCat::isParentOf(const PLU *p_plu) const
{
    // The null test comes first because the category id is read from the PLU.
    return p_plu && holdsCategory(p_plu->getCategoryId());
}

uint PLUCat::getNumberOfPLUs() const
{
    return uint(getPLUs().size());
}

Amount PLUCat::getAverageCosts() const
{
    return average(getPLUs(), &PLU::getCosts);
}

Amount PLUCat::getAveragePriceSold() const
{
    return average(getPLUs(), &PLU::getPriceSold);
}

Amount PLUCat::getAverageProfit() const
{
    return average(getPLUs(), &PLU::getProfit);
}

float PLUCat::getAverageProfitability() const
{
    return average(getPLUs(), &PLU::getProfitability);
}

QList<PLU *> PLUCat::getPLUs() const
{
    return membersOf<PLU>(ObjectType::PLU);
}

bool PLUCat::setParentCat(const PLUCat *p_category)
{
    return setParent(p_category);
}

} // namespace KELVOR
