/*
 * Binds the shared order model to a second series of orders with SQL tables of its own. The
 * overrides only pick the tables, the discount entry point and the reaction to changed lines; the
 * rest is left to the base class.
 */
#include "people/order2.h"

#include "people/discount.h"
#include "storage/campaigntables.h"

namespace KELVOR {

Order2::Order2() : Order2(0, nullptr) {}

Order2::Order2(unsigned int p_id, Campaign *p_campaign, const QString &p_informations)
    : AbstractOrder(p_id, p_campaign, p_informations)
{
}

void Order2::linesChanged() const
{
    // Drops the cached sums at once, so the next figure read is computed from the changed lines.
    recalculateAmounts();
}

bool Order2::applyDiscount(const Discount &p_discount, const QString &p_password)
{
    return p_discount.applyToOrder2(this, p_password);
}

const SqlTable<OrderItem> &Order2::itemRows() const
{
    return CampaignTables::order2Items();
}

const SqlTable<OrderItemTaxRate> &Order2::rateRows() const
{
    return CampaignTables::order2ItemTaxRates();
}

bool Order2::insertRow(CampaignDatabase *p_database)
{
    return CampaignTables::orders2().insert(p_database, *this);
}

bool Order2::updateRow(CampaignDatabase *p_database) const
{
    return CampaignTables::orders2().update(p_database, *this, m_id);
}

bool Order2::removeRow(CampaignDatabase *p_database) const
{
    return CampaignTables::orders2().remove(p_database, m_id);
}

bool Order2::selectRow(CampaignDatabase *p_database, uint p_id)
{
    return readAllOrNothing(*this, [&](Order2 &p_read) {
        // The address is selected only once the order's row has been read into p_read; either
        // failure makes the whole read fail.
        return CampaignTables::orders2().select(p_database, p_id, p_read) && p_read.selectAddress(p_database);
    });
}

} // namespace KELVOR
