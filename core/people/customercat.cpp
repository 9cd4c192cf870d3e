/*
 * Gives the generic person category its customer types: tree and member lookups come from
 * PersonCategory and are narrowed to CustomerCat and Customer here. The totals walk the member
 * list and add up a getter of each customer, so they profit from the sums each customer caches.
 */
#include "people/customercat.h"

#include "campaign/campaign.h"
#include "campaign/objectselection.h"
#include "people/customer.h"

namespace KELVOR {

CustomerCat::CustomerCat() = default;

CustomerCat::CustomerCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                         const QString &p_informations)
    : PersonCategory(p_id, p_name, p_campaign, p_informations)
{
}

CustomerCat *CustomerCat::getParentCat() const
{
    return static_cast<CustomerCat *>(parentCategory());
}

QList<CustomerCat *> CustomerCat::getDirectChilds() const
{
    return as<CustomerCat>(directChildren());
}

bool CustomerCat::isParentOf(const Customer *p_customer) const
{
    // The null test comes first because the customer's category id is read right after it.
    return p_customer && holdsCategory(p_customer->getCategoryId());
}

QList<Customer *> CustomerCat::getCustomers() const
{
    return membersOf<Customer>(ObjectType::Customer);
}

uint CustomerCat::getNumberOfCustomers() const
{
    // Builds the whole member list just to count it, so callers that also need the list should
    // take its size.
    return uint(getCustomers().size());
}

Amount CustomerCat::getTotalAmount() const
{
    return sumAmounts(getCustomers(), &Customer::getTotalAmount);
}

Amount CustomerCat::getTotalTaxes() const
{
    return sumAmounts(getCustomers(), &Customer::getTotalTaxes);
}

Amount CustomerCat::getTotalAmountWithTaxes() const
{
    return sumAmounts(getCustomers(), &Customer::getTotalAmountWithTaxes);
}

} // namespace KELVOR
