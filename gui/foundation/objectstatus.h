#pragma once
#include "campaign/enumerations.h"

#include <optional>

namespace KELVOR {
class CampaignObject;
}

/** The two statuses the tables, lists and lookups filter by, for an object of that type (a
 *  customer for Payment): whether it is active, whether it is delivered. Nothing for the
 *  types that do not have that status. */
class ObjectStatus
{
public:
    static std::optional<bool> active(KELVOR::ObjectType p_type, const KELVOR::CampaignObject *p_object);
    static std::optional<bool> delivered(KELVOR::ObjectType p_type, const KELVOR::CampaignObject *p_object);
};
