#pragma once
#include "support/ordershop.h"

#include <initializer_list>
#include <utility>

namespace KelvorTest {

/** The order shop with two more PLUs carrying a tax of 10 %: a box sold 100.00 that costs
 *  60.00 and a bag sold 50.00 that costs 20.00, so that sales, taxes and costs of the
 *  customers' and vendors' figures read as round numbers. */
struct SalesShop : OrderShop
{
    SalesShop()
    {
        using KELVOR::Amount;
        tenPercent = campaign->addTax(QStringLiteral("Ten"), 10.0f, false);
        box = campaign->addPLU(QStringLiteral("Box"), 1, Amount(100));
        bag = campaign->addPLU(QStringLiteral("Bag"), 1, Amount(50));
        if (!tenPercent || !box || !bag)
            return;
        box->addTax(tenPercent);
        box->setExtraCosts(Amount(60));
        bag->addTax(tenPercent);
        bag->setExtraCosts(Amount(20));
    }

    bool isComplete() const { return OrderShop::isComplete() && tenPercent && box && bag; }

    /** A saved order of the campaign, of the customer and the vendor, with these
     *  quantities of PLUs. */
    KELVOR::Order *sell(const KELVOR::Customer *p_customer, const KELVOR::Vendor *p_vendor,
                        std::initializer_list<std::pair<const KELVOR::PLU *, uint>> p_lines) const
    {
        KELVOR::Order *order = campaign->addOrder();
        if (!order)
            return nullptr;
        order->setCustomer(p_customer);
        order->setVendor(p_vendor);
        for (const auto &line : p_lines)
            order->addItem(line.first, line.second);
        order->save();
        return order;
    }

    KELVOR::Tax *tenPercent = nullptr;
    KELVOR::PLU *box = nullptr;
    KELVOR::PLU *bag = nullptr;
};

} // namespace KelvorTest
