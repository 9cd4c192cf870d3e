#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"

#include <QObject>

namespace KELVOR {

class Campaign;
class Customer;
class Delivery;
class Order;
class PLU;
class Vendor;

/** The answers of the statistics window: the best or worst customer, vendor, PLU, order or
 *  delivery by a measure, and averages over a list. Nothing is kept between calls: every
 *  slot reads the campaign's lists afresh (first order and delivery series only).
 *
 *  A pick returns an object of the campaign (not owned) or null for an empty list; among
 *  equal measures the one at the lower position wins. An average over an empty list is 0. */
class KELVOR2_EXPORT CampaignStats : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/customer.h")
    Q_MOC_INCLUDE("people/vendor.h")
    Q_MOC_INCLUDE("people/order.h")
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("catalogue/delivery.h")

public:
    /** Reads p_campaign, which it does not own; no parent. */
    explicit CampaignStats(Campaign *p_campaign);

public Q_SLOTS:
    KELVOR::Customer *getCustomer_Best() const;
    KELVOR::Customer *getCustomer_Worst() const;
    KELVOR::Vendor *getVendor_Best() const;
    KELVOR::Vendor *getVendor_Worst() const;
    KELVOR::PLU *getPLU_MostTimesSold() const;
    KELVOR::PLU *getPLU_LeastTimesSold() const;
    KELVOR::PLU *getPLU_MostExpensiveCosts() const;
    KELVOR::PLU *getPLU_MostExpensivePriceSold() const;
    KELVOR::PLU *getPLU_LeastExpensiveCosts() const;
    KELVOR::PLU *getPLU_LeastExpensivePriceSold() const;
    KELVOR::PLU *getPLU_MostProfit() const;
    KELVOR::PLU *getPLU_LeastProfit() const;
    KELVOR::PLU *getPLU_MostProfitable() const;
    KELVOR::PLU *getPLU_LeastProfitable() const;
    KELVOR::Order *getOrder_MostExpensive() const;
    KELVOR::Order *getOrder_LeastExpensive() const;
    KELVOR::Order *getOrder_LargestPartCount() const;
    KELVOR::Order *getOrder_SmallestPartCount() const;
    KELVOR::Order *getOrder_MostProfit() const;
    KELVOR::Order *getOrder_LeastProfit() const;
    KELVOR::Order *getOrder_MostProfitable() const;
    KELVOR::Order *getOrder_LeastProfitable() const;
    KELVOR::Delivery *getDelivery_MostExpensive() const;
    KELVOR::Delivery *getDelivery_LeastExpensive() const;
    KELVOR::Delivery *getDelivery_MostItems() const;
    KELVOR::Delivery *getDelivery_LeastItems() const;
    /** Averages of money are rounded to the nearest ten-thousandth. */
    KELVOR::Amount getAveragePLUCost() const;
    KELVOR::Amount getAveragePLUPriceSold() const;
    KELVOR::Amount getAveragePLUProfit() const;
    float getAveragePLUProfitability() const;
    KELVOR::Amount getAverageSalesVendor() const;
    KELVOR::Amount getAverageAmountCustomer() const;
    KELVOR::Amount getAverageAmountOrder() const;
    KELVOR::Amount getAverageAmountDelivery() const;
    float getAverageOrdersByCustomer() const;
    float getAverageOrdersByVendor() const;
    float getAverageDeliveriesBySupplier() const;

private:
    Campaign *m_campaign;
};

} // namespace KELVOR
