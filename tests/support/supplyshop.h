#pragma once
#include "catalogue/deliveryitem.h"
#include "people/supplier.h"
#include "support/campaigntestaccess.h"
#include "support/deliveryseries.h"
#include "support/ordershop.h"

#include <memory>

namespace KelvorTest {

/** The order shop with two suppliers (5 and 6) to receive goods from: flour
 *  (product 100) costs 0.80, salt (101) 0.30. */
struct SupplyShop : OrderShop
{
    SupplyShop()
    {
        using KELVOR::Supplier;
        first = KELVOR::CampaignTestAccess::place(*campaign, std::make_unique<Supplier>(5, QStringLiteral("Mills"), campaign.get()));
        second = KELVOR::CampaignTestAccess::place(*campaign, std::make_unique<Supplier>(6, QStringLiteral("Salt"), campaign.get()));
    }

    /** A delivered, unpaid delivery 12 of the series from supplier 5, outside the
     *  campaign's list: 3 kg of flour at its base price, 2.5 salts at 1.9999 a unit, 0.0001
     *  kg of flour again; at the Dock on 2024-03-15 at 10:30:15.123, 4.50 of extra costs,
     *  informations "N". */
    std::unique_ptr<KELVOR::AbstractDelivery> threeLines(KELVOR::ObjectType p_series) const
    {
        using namespace KELVOR;
        auto delivery = newDelivery(p_series, 12, first, campaign.get(), QStringLiteral("N"));
        delivery->setTime(QTime(10, 30, 15, 123));
        delivery->setDate(QDate(2024, 3, 15));
        delivery->setLocation(QStringLiteral("Dock"));
        delivery->setStatus(DeliveryStatus::Delivered);
        delivery->setIsPaid(false);
        delivery->setExtraCosts(Amount(4.5));
        delivery->addItem(flour, Quantity(3));
        DeliveryItem saltLine(salt, Quantity(2.5), campaign.get());
        saltLine.addPriceOverride(Amount(1.9999));
        delivery->addItem(&saltLine);
        delivery->addItem(flour->getId(), Quantity(0.0001));
        return delivery;
    }

    KELVOR::Supplier *first = nullptr;
    KELVOR::Supplier *second = nullptr;
};

} // namespace KelvorTest
