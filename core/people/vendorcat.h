#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "people/personcategory.h"

#include <QList>

namespace KELVOR {

class Vendor;

/** A category of vendors (ObjectType VendorCat), in a tree of vendor categories.
 *
 *  Its figures count its direct members only, the vendors whose own category id is this
 *  category's (members of the categories below are left out), and walk the campaign's
 *  vendors on every call. In a database campaign the category is a TVendorCat row. */
class KELVOR2_EXPORT VendorCat : public PersonCategory
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/vendor.h")

public:
    /** Id 0, no campaign, active, no parent. */
    VendorCat();
    /** Active, no parent, empty specific ID. */
    VendorCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
              const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::VendorCat; }

public Q_SLOTS:
    /** The campaign's vendor category with the parent id; null at top level or when the
     *  campaign has none with that id. */
    KELVOR::VendorCat *getParentCat() const;
    /** The vendor categories whose parent is this one, in list order. */
    QList<KELVOR::VendorCat *> getDirectChilds() const;
    /** True when the category lies below this one at any depth; false for null. */
    bool isParentOf(const KELVOR::VendorCat *p_category) const { return isAbove(p_category); }
    /** True when the vendor is filed in this category or in one below it; false for null. */
    bool isParentOf(const KELVOR::Vendor *p_vendor) const;
    /** Makes the category the parent, or none for null; refuses (false, nothing changed)
     *  this category and any category below it. */
    bool setParentCat(const KELVOR::VendorCat *p_category) { return setParent(p_category); }
    uint getNumberOfVendors() const;
    /** Sum of the direct members' sales (before taxes). */
    KELVOR::Amount getTotalSales() const;
    /** Sum of the direct members' costs. */
    KELVOR::Amount getTotalCosts() const;
    /** Sum of the direct members' profits (gross sales minus costs). */
    KELVOR::Amount getTotalProfits() const;
    /** Sum of the direct members' numbers of orders. */
    uint getNumberOfOrders() const;
    /** The direct members in the campaign's vendor order. */
    QList<KELVOR::Vendor *> getVendors() const;
};

} // namespace KELVOR
