/*
 * Supplies the two fault kinds for a bad parent: absent first, circular second.
 */
#include "people/personcategory.h"

namespace KELVOR {

Category::ParentFaults PersonCategory::parentFaults() const
{
    return {CampaignException::MissingObject, CampaignException::InvalidData};
}

} // namespace KELVOR
