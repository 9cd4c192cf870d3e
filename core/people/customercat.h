#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "people/personcategory.h"

#include <QList>

namespace KELVOR {

class Customer;

/** A category of customers (ObjectType CustomerCat), in a tree of customer categories.
 *
 *  Its figures count its direct members only, the customers whose own category id is this
 *  category's (members of the categories below are left out), and walk the campaign's
 *  customers on every call. In a database campaign the category is a TCustomerCat row. */
class KELVOR2_EXPORT CustomerCat : public PersonCategory
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/customer.h")

public:
    /** Id 0, no campaign, active, no parent. */
    CustomerCat();
    /** Active, no parent, empty specific ID. */
    CustomerCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::CustomerCat; }

public Q_SLOTS:
    /** The campaign's customer category with the parent id; null at top level or when the
     *  campaign has none with that id. */
    KELVOR::CustomerCat *getParentCat() const;
    /** The customer categories whose parent is this one, in list order. */
    QList<KELVOR::CustomerCat *> getDirectChilds() const;
    /** True when the category lies below this one at any depth; false for null. */
    bool isParentOf(const KELVOR::CustomerCat *p_category) const { return isAbove(p_category); }
    /** True when the customer is filed in this category or in one below it; false for null. */
    bool isParentOf(const KELVOR::Customer *p_customer) const;
    /** Makes the category the parent, or none for null; refuses (false, nothing changed)
     *  this category and any category below it. */
    bool setParentCat(const KELVOR::CustomerCat *p_category) { return setParent(p_category); }
    uint getNumberOfCustomers() const;
    /** Sum of the direct members' total amounts (before taxes). */
    KELVOR::Amount getTotalAmount() const;
    /** Sum of the direct members' total taxes. */
    KELVOR::Amount getTotalTaxes() const;
    /** Sum of the direct members' amounts with taxes. */
    KELVOR::Amount getTotalAmountWithTaxes() const;
    /** The direct members in the campaign's customer order. */
    QList<KELVOR::Customer *> getCustomers() const;
};

} // namespace KELVOR
