#pragma once
#include "kelvor2_export.h"
#include "people/abstractorder.h"

namespace KELVOR {

/** The second, separate series of orders (ObjectType Order2): the order model of
 *  `AbstractOrder`, shared with `Order`, without an invoice number, kept by database
 *  campaigns only, in the tables TOrder2, TOrder2Item and TOrder2ItemTaxRates. Campaign
 *  files and the sharing protocol carry none, and no figure of another class (products,
 *  PLUs, services, taxes, customers, vendors, the campaign's totals) counts them. Its ids,
 *  list positions and formatted ids are its own.
 *
 *  Every operation of the order that changes its lines or its discount clears the cached
 *  figures (a line changed in place through `itemAt` does not: `recalculateAmounts()`
 *  then). PLU, service and product lines are all sold: repair removes only the lines that
 *  fail a line check. */
class KELVOR2_EXPORT Order2 : public AbstractOrder
{
    Q_OBJECT

public:
    /** Id 0, no campaign, dated now: the form the readers fill. Otherwise as below. */
    Order2();
    /** Empty name, today's date, the time now, not delivered, no customer, no vendor, no
     *  discount, no lines, an empty delivery address, caches 0. */
    Order2(unsigned int p_id, Campaign *p_campaign, const QString &p_informations = QString());
    Order2(const Order2 &p_other) = default;
    Order2 &operator=(const Order2 &p_other) = default;

    ObjectType getObjectType() const override { return ObjectType::Order2; }

    /** Equal when id, informations, customer id, vendor id, time, date and location are;
     *  name, status, address, discount, lines and caches are not compared. */
    bool operator==(const Order2 &p_other) const { return sameHeading(p_other); }

protected:
    /** Clears the cached figures. */
    void linesChanged() const override;
    bool applyDiscount(const Discount &p_discount, const QString &p_password) override;
    const SqlTable<OrderItem> &itemRows() const override;
    const SqlTable<OrderItemTaxRate> &rateRows() const override;
    bool insertRow(CampaignDatabase *p_database) override;
    bool updateRow(CampaignDatabase *p_database) const override;
    bool removeRow(CampaignDatabase *p_database) const override;
    bool selectRow(CampaignDatabase *p_database, uint p_id) override;
};

} // namespace KELVOR
