#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QtGlobal>

namespace KELVOR {

class CampaignDatabase;
class CampaignObject;

/** The SQL rows of the campaign hub's own persistent classes (units, currencies and the
 *  four kinds of categories) as the storage layer describes them. Those classes write and
 *  read their rows through this interface, so that the hub knows nothing of the storage
 *  layer, which implements it. Each operation runs on the given database and reports its
 *  success; the object must be of the type the rows were asked for. */
class KELVOR2_EXPORT ObjectRows
{
public:
    virtual ~ObjectRows() = default;

    virtual bool insert(CampaignDatabase *p_database, const CampaignObject &p_object) const = 0;
    /** Writes every column of the row with the object's id; a missing row is no failure. */
    virtual bool update(CampaignDatabase *p_database, const CampaignObject &p_object) const = 0;
    /** Fills the object from the row with that id; false, the object unchanged, when
     *  there is none or the statement fails. */
    virtual bool select(CampaignDatabase *p_database, quint32 p_id, CampaignObject &p_object) const = 0;
    virtual bool remove(CampaignDatabase *p_database, quint32 p_id) const = 0;

    /** The rows of that type; null for a type whose class keeps its rows itself. */
    static const ObjectRows *of(ObjectType p_type);
};

} // namespace KELVOR
