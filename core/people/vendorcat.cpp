/*
 * Layers vendor-typed answers over the generic category tree of PersonCategory; the count, the
 * sums and the orders all start from getVendors(), so a change to its selection changes every
 * figure alike.
 */
#include "people/vendorcat.h"

#include "campaign/campaign.h"
#include "campaign/objectselection.h"
#include "people/vendor.h"

namespace KELVOR {

VendorCat::VendorCat() = default;

VendorCat::VendorCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                     const QString &p_informations)
    : PersonCategory(p_id, p_name, p_campaign, p_informations)
{
}

VendorCat *VendorCat::getParentCat() const
{
    // The cast is unchecked: it holds only while a vendor category's parent is itself a VendorCat.
    // Null stays null.
    return static_cast<VendorCat *>(parentCategory());
}

QList<VendorCat *> VendorCat::getDirectChilds() const
{
    return as<VendorCat>(directChildren());
}

bool VendorCat::isParentOf(const Vendor *p_vendor) const
{
    // The null test must come first, as the category id is read through the pointer.
    return p_vendor && holdsCategory(p_vendor->getCategoryId());
}

QList<Vendor *> VendorCat::getVendors() const
{
    return membersOf<Vendor>(ObjectType::Vendor);
}

uint VendorCat::getNumberOfVendors() const
{
    return uint(getVendors().size());
}

Amount VendorCat::getTotalSales() const
{
    return sumAmounts(getVendors(), &Vendor::getTotalSales);
}

Amount VendorCat::getTotalCosts() const
{
    return sumAmounts(getVendors(), &Vendor::getTotalCosts);
}

Amount VendorCat::getTotalProfits() const
{
    return sumAmounts(getVendors(), &Vendor::getTotalProfits);
}

uint VendorCat::getNumberOfOrders() const
{
    // Starts at 0, the result for a category without vendors; members with 2 and 3 orders give 5.
    uint orders = 0;
    for (const Vendor *vendor : getVendors())
        orders += vendor->getNumberOfOrders();
    return orders;
}

} // namespace KELVOR
