#pragma once
#include "campaign/campaignobject.h"

#include <QString>

// Two small helpers every per-type table of the program uses.
namespace ObjectAccess {

/** The object as the class its type names; the caller has checked the type. */
template <class T> const T *as(const KELVOR::CampaignObject *p_object)
{
    return static_cast<const T *>(p_object);
}

/** The full name of a related object, or an empty text when it is gone. */
inline QString fullNameOf(const KELVOR::CampaignObject *p_object)
{
    return p_object ? p_object->getFullName() : QString();
}

} // namespace ObjectAccess
