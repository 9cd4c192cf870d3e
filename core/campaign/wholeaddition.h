#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <memory>

namespace KELVOR {

class Campaign;
class CampaignObject;

/** A new object stored whole: while it lives, the object that the campaign's add functions
 *  make (addCustomer, addPLU, ...) is held here under the id it would take, not stored, so
 *  that its values are all set before add() hands it to the storage in one change with all
 *  of them: a lost answer of a campaign server leaves it whole or absent, never half, and a
 *  database has it in one transaction. Setting values of the held object stores nothing;
 *  the caller does not save() it.
 *
 *  One object per addition: a second add function called meanwhile gets null. An object
 *  still held when the addition goes is deleted. Additions do not nest: an inner one
 *  leaves the outer one as it was and holds nothing. */
class KELVOR2_EXPORT WholeAddition
{
public:
    explicit WholeAddition(Campaign &p_campaign);
    ~WholeAddition();
    WholeAddition(const WholeAddition &) = delete;
    WholeAddition &operator=(const WholeAddition &) = delete;

    /** The object held, not yet stored; null before an add function made one, and after
     *  add(). */
    CampaignObject *held() const { return m_object.get(); }
    /** Stores the object held in one change of the storage. True when the storage took it:
     *  the campaign owns it and the container announced it (objectAdded). False when
     *  nothing was held or the storage refused it: nothing of it is stored, the object is
     *  deleted. Later add functions of the campaign store at once again. */
    bool add();

private:
    friend class Campaign;
    /** Takes the object an add function made; false (the object still the caller's) when
     *  one is held already or this addition is not the campaign's. */
    bool hold(ObjectType p_type, std::unique_ptr<CampaignObject> &p_object);
    /** The campaign's add functions store at once again. */
    void release();

    Campaign *m_campaign;
    bool m_active = false;
    ObjectType m_type = ObjectType::TimePeriod;
    std::unique_ptr<CampaignObject> m_object;
};

} // namespace KELVOR
