/*
 * Folds orders one at a time into running totals that the class's inline getters read back. add()
 * takes the order's amount with taxes once, then walks its lines to fill the hashes by PLU id and
 * tax id and the set of product ids. Money is summed as integer counts and becomes an Amount again
 * only when it is read.
 */
#include "campaign/salesfigures.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/tax.h"
#include "people/order.h"
#include "people/orderitem.h"

#include <algorithm>

namespace KELVOR {

void SalesFigures::add(const Order &p_order)
{
    const Campaign *campaign = p_order.getCampaign();
    m_grossSales += p_order.getAmountWithTaxes().count();
    for (uint i = 0; i < p_order.getNumberOfItems(); ++i) {
        const OrderItem *item = p_order.getItem(i);
        if (item->isPLU()) {
            const int quantity = item->getQuantity().roundToInt();
            // A PLU not met before starts at 0, and its key stays even if the sum is 0, which is
            // what namesPLU() relies on.
            m_soldStock[item->getPLUId()] += quantity;
            if (campaign && campaign->getPLU(item->getPLUId(), TypeID::ById))
                m_catalogueSoldStock += quantity;
        }
        if (item->isProduct())
            m_products.insert(item->getProductId());
        // A line counts each of its taxes once, as the order's tax amount of a tax does.
        const OrderItem::TaxRates &rates = item->getTaxRates();
        for (auto rate = rates.cbegin(); rate != rates.cend(); ++rate) {
            const quint32 taxId = rate->first;
            const auto sameTax = [taxId](const auto &p_entry) { return p_entry.first == taxId; };
            // With rates for taxes 1, 2 and 1, the third entry finds tax 1 before it and is
            // skipped.
            if (std::any_of(rates.cbegin(), rate, sameTax))
                continue;
            if (const Tax *tax = campaign ? campaign->getTax(taxId, TypeID::ById) : nullptr)
                m_taxCollected[taxId] += item->getTaxAmount(tax).count();
        }
    }
}

Amount SalesFigures::taxCollected(quint32 p_taxId) const
{
    return Amount::fromCount(m_taxCollected.value(p_taxId));
}

} // namespace KELVOR
