/*
 * Picks the campaign lookup that matches a key's type and copies out the face the found object
 * supplies, so that the page view and the current key box get the same face for a key.
 */
#include "pos/posfaces.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/postouch.h"
#include "catalogue/service.h"
#include "people/discount.h"

using namespace KELVOR;

namespace POSFaces {

bool faceOf(const Campaign &p_campaign, const POSTouch &p_touch, POSButtonContent *p_face)
{
    switch (p_touch.type) {
    case ObjectType::PLU:
        // The touch keeps a stored id, not a position in the list, hence ById.
        if (const PLU *plu = p_campaign.getPLU(p_touch.id, TypeID::ById)) {
            *p_face = plu->getPOSButton();
            return true;
        }
        return false;
    case ObjectType::Service:
        if (const Service *service = p_campaign.getService(p_touch.id, TypeID::ById)) {
            *p_face = service->getPOSButton();
            return true;
        }
        return false;
    case ObjectType::Discount:
        if (const Discount *discount = p_campaign.getDiscount(p_touch.id, TypeID::ById)) {
            *p_face = discount->getPOSButton();
            return true;
        }
        return false;
    // A key of another type gets the same answer as one whose object is gone.
    default:
        return false;
    }
}

} // namespace POSFaces
