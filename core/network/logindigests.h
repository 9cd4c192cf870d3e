#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

class QDataStream;

namespace KELVOR {

class CampaignObject;

/** Keeps password digests on the server. Customers, vendors and users carry a login whose
 *  password text is a digest; they leave the server with that text empty, and a change
 *  that arrives with it empty keeps the stored one. */
class KELVOR2_EXPORT LoginDigests
{
public:
    /** True for the types whose objects carry a login. */
    static bool carried(ObjectType p_type);
    /** Writes the object as writeObjectToStream does, its password text empty. */
    static void writeBlanked(QDataStream &p_stream, ObjectType p_type, const CampaignObject *p_object);
    /** Gives p_received the stored password text when its own is empty. */
    static void keepStored(ObjectType p_type, CampaignObject *p_received, const CampaignObject *p_stored);
};

} // namespace KELVOR
