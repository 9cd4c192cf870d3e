#pragma once
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/enumerations.h"

#include <QList>

// The walks that an object's figures make over one list of its campaign: which objects of
// a type belong to it, and what they add up to.
namespace KELVOR {

/** The campaign's objects of type p_type (all of class T) for which p_belongs holds, in
 *  list order; empty without campaign. The campaign keeps them. */
template <class T, class Belongs>
QList<T *> selectObjects(const Campaign *p_campaign, ObjectType p_type, Belongs p_belongs)
{
    QList<T *> selected;
    if (!p_campaign)
        return selected;
    const unsigned int count = p_campaign->getNumberOfObjects(p_type);
    for (unsigned int i = 0; i < count; ++i) {
        T *object = static_cast<T *>(p_campaign->getObject(p_type, i, TypeID::ByPosition));
        if (p_belongs(*object))
            selected.append(object);
    }
    return selected;
}

/** Sum of p_figure (a member of T or of a base of T) over the objects, from 0. */
template <class T, class Owner>
Amount sumAmounts(const QList<T *> &p_objects, Amount (Owner::*p_figure)() const)
{
    Amount sum;
    for (const T *object : p_objects)
        sum += (object->*p_figure)();
    return sum;
}

} // namespace KELVOR
