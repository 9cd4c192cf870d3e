#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QString>
#include <optional>

namespace KELVOR {

class Campaign;

/** The number a window shows for a new object before storing it (an order or a delivery of
 *  either series, a till's sale), which is the id it is stored under: the id the campaign's
 *  add operations give (Campaign::getNextObjectId) where this program gives the ids; none on
 *  a served campaign, whose server gives an id only as it stores the object, never one it
 *  gave before and whatever the other clients add meanwhile, so that what this client holds
 *  cannot tell it. */
class KELVOR2_EXPORT NextNumber
{
public:
    /** None where it cannot be known before storing, or when no id is left. */
    static std::optional<quint32> of(const Campaign &p_campaign, ObjectType p_type);
    /** That number in the campaign's custom id form; empty when there is none. */
    static QString text(const Campaign &p_campaign, ObjectType p_type);
};

} // namespace KELVOR
