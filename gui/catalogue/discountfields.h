#pragma once

namespace KELVOR {
class Discount;
}

/** Copies what a discount is made of from one discount into another: the discount editor
 *  commits its working copy so, and a copy of a discount is made so. */
namespace DiscountFields {

/** The code, description, status, button, expiration date and password (as stored: its
 *  digest) of the source, and copies of its conditions, actions and triggers in place of
 *  the target's own. The id, name and application type stay the target's. */
void copy(KELVOR::Discount &p_target, const KELVOR::Discount &p_source);

} // namespace DiscountFields
