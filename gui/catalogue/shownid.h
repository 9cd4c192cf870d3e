#pragma once
#include "campaign/enumerations.h"

#include <QtGlobal>

namespace KELVOR {
class Campaign;
}

/** The id a window shows for an object it makes (a PLU, a discount) until the campaign
 *  gives the object its own: one past the id of the type's last object, or the type's start
 *  id when there is none. */
quint32 shownIdOfNew(const KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type);
