#pragma once

namespace KELVOR {
class Campaign;
class POSButtonContent;
struct POSTouch;
} // namespace KELVOR

namespace POSFaces {

/** The face of the key's PLU, service or discount, found by its stored id; false (the face
 *  untouched) when the campaign no longer holds the object or the key is of another type. */
bool faceOf(const KELVOR::Campaign &p_campaign, const KELVOR::POSTouch &p_touch, KELVOR::POSButtonContent *p_face);

} // namespace POSFaces
