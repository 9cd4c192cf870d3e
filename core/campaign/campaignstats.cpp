/*
 * Answers best, worst and average questions about a campaign by walking its object lists on each
 * call. Most slots are one-line calls into the templates at the top: a slot names the object type,
 * the list and a getter, largest and smallest choose the comparison, and pick does the walk. The
 * averages go through sumOf, which also hands back the count they divide by, except for deliveries
 * per supplier, which are first tallied in a hash. The only state of its own is the campaign
 * pointer, so the slots can be called in any order.
 */
#include "campaign/campaignstats.h"

#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/plu.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/supplier.h"
#include "people/vendor.h"

#include <QHash>
#include <functional>

namespace KELVOR {

namespace {

// The cast is unchecked, so T and p_type must name the same class: objectAt<PLU> with
// ObjectType::Order would compile and misread the object. The position must be below the list's
// count, as callers dereference the result without a null test.
template <class T> T *objectAt(const Campaign *p_campaign, ObjectType p_type, unsigned int p_position)
{
    return static_cast<T *>(p_campaign->getObject(p_type, p_position, TypeID::ByPosition));
}

// The object whose measure is better than every one before it; ties keep the earlier one.
// Each measure is taken once: measures are walks of their own.
template <class T, class Better, class Measure>
T *pick(const Campaign *p_campaign, ObjectType p_type, Measure p_measure)
{
    const unsigned int count = p_campaign->getNumberOfObjects(p_type);
    // Tested before position 0 is read, because the first object's measure seeds the search.
    if (count == 0)
        return nullptr;
    const Better better;
    unsigned int chosen = 0;
    // Starting from a real measure rather than zero keeps lists of negative profits right: for -5,
    // -2 and -9 the largest is -2. The auto makes a copy, so best can be reassigned in the loop.
    auto best = p_measure(*objectAt<T>(p_campaign, p_type, 0));
    for (unsigned int i = 1; i < count; ++i) {
        const auto measure = p_measure(*objectAt<T>(p_campaign, p_type, i));
        // The comparison is strict, which is what keeps the earlier of two equals. With
        // std::greater and the measures 3, 7, 7, position 1 beats 3, position 2 fails 7 > 7, and
        // chosen stays 1.
        if (better(measure, best)) {
            chosen = i;
            best = measure;
        }
    }
    return objectAt<T>(p_campaign, p_type, chosen);
}

template <class T, class Measure>
T *largest(const Campaign *p_campaign, ObjectType p_type, Measure p_measure)
{
    // std::greater<> without a type argument takes its operand types from the call, so one helper
    // serves money, float and integer measures.
    return pick<T, std::greater<>>(p_campaign, p_type, p_measure);
}

template <class T, class Measure>
T *smallest(const Campaign *p_campaign, ObjectType p_type, Measure p_measure)
{
    return pick<T, std::less<>>(p_campaign, p_type, p_measure);
}

// The sum of the measures over the list, and the list's count.
template <class T, class Sum, class Measure>
Sum sumOf(const Campaign *p_campaign, ObjectType p_type, Measure p_measure, unsigned int &p_count)
{
    // Sum cannot be deduced, so the caller names it, and it decides the type in which the measures
    // are added up.
    Sum sum{};
    // Written through the reference so that an average divides by the very count the loop used.
    p_count = p_campaign->getNumberOfObjects(p_type);
    for (unsigned int i = 0; i < p_count; ++i)
        sum += p_measure(*objectAt<T>(p_campaign, p_type, i));
    return sum;
}

template <class T, class Measure>
Amount averageAmount(const Campaign *p_campaign, ObjectType p_type, Measure p_measure)
{
    unsigned int count = 0;
    const Amount sum = sumOf<T, Amount>(p_campaign, p_type, p_measure, count);
    // The empty list is answered first, as the division would otherwise have a zero divisor.
    // Amounts of 4, 5 and 1 sum to 10 and give 10 / 3 = 3.3333 after rounding.
    return count == 0 ? Amount() : sum / Amount(count);
}

template <class T, class Measure>
float averageFloat(const Campaign *p_campaign, ObjectType p_type, Measure p_measure)
{
    unsigned int count = 0;
    const float sum = sumOf<T, float>(p_campaign, p_type, p_measure, count);
    return count == 0 ? 0.0f : sum / float(count);
}

// An average of counts: the unsigned sum over the number of objects.
float averageCount(quint32 p_sum, unsigned int p_count)
{
    // Dividing as integers would drop the fraction: 7 orders over 2 customers must give 3.5, not
    // 3. A double holds every quint32 exactly, which a float does not, so precision is only
    // reduced in the final result.
    return p_count == 0 ? 0.0f : float(double(p_sum) / double(p_count));
}

template <class T, class Measure>
float averageCount(const Campaign *p_campaign, ObjectType p_type, Measure p_measure)
{
    unsigned int count = 0;
    const quint32 sum = sumOf<T, quint32>(p_campaign, p_type, p_measure, count);
    // Two arguments without a template list select the plain function above, not this template
    // again.
    return averageCount(sum, count);
}

} // namespace

// The pointer is stored as it is and dereferenced by the slots without a null test, so the
// campaign must be valid for as long as they are called.
CampaignStats::CampaignStats(Campaign *p_campaign) : QObject(nullptr), m_campaign(p_campaign) {}

// The getter is passed as a member pointer and called with no further arguments. It therefore has
// to be callable without any, and a second overload of it would make the address ambiguous here
// and in the slots below.
Customer *CampaignStats::getCustomer_Best() const
{
    return largest<Customer>(m_campaign, ObjectType::Customer, std::mem_fn(&Customer::getTotalAmount));
}

Customer *CampaignStats::getCustomer_Worst() const
{
    return smallest<Customer>(m_campaign, ObjectType::Customer, std::mem_fn(&Customer::getTotalAmount));
}

Vendor *CampaignStats::getVendor_Best() const
{
    return largest<Vendor>(m_campaign, ObjectType::Vendor, std::mem_fn(&Vendor::getTotalSales));
}

Vendor *CampaignStats::getVendor_Worst() const
{
    return smallest<Vendor>(m_campaign, ObjectType::Vendor, std::mem_fn(&Vendor::getTotalSales));
}

PLU *CampaignStats::getPLU_MostTimesSold() const
{
    return largest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getSoldStock));
}

// Nothing is filtered out, so a PLU whose sold stock is 0 takes part and can be the answer.
PLU *CampaignStats::getPLU_LeastTimesSold() const
{
    return smallest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getSoldStock));
}

PLU *CampaignStats::getPLU_MostExpensiveCosts() const
{
    return largest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getCosts));
}

PLU *CampaignStats::getPLU_MostExpensivePriceSold() const
{
    return largest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getPriceSold));
}

PLU *CampaignStats::getPLU_LeastExpensiveCosts() const
{
    return smallest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getCosts));
}

PLU *CampaignStats::getPLU_LeastExpensivePriceSold() const
{
    return smallest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getPriceSold));
}

PLU *CampaignStats::getPLU_MostProfit() const
{
    return largest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getProfit));
}

PLU *CampaignStats::getPLU_LeastProfit() const
{
    return smallest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getProfit));
}

PLU *CampaignStats::getPLU_MostProfitable() const
{
    return largest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getProfitability));
}

PLU *CampaignStats::getPLU_LeastProfitable() const
{
    return smallest<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getProfitability));
}

Order *CampaignStats::getOrder_MostExpensive() const
{
    return largest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getAmount));
}

Order *CampaignStats::getOrder_LeastExpensive() const
{
    return smallest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getAmount));
}

Order *CampaignStats::getOrder_LargestPartCount() const
{
    return largest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getPartCount));
}

Order *CampaignStats::getOrder_SmallestPartCount() const
{
    return smallest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getPartCount));
}

Order *CampaignStats::getOrder_MostProfit() const
{
    return largest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getProfit));
}

Order *CampaignStats::getOrder_LeastProfit() const
{
    return smallest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getProfit));
}

Order *CampaignStats::getOrder_MostProfitable() const
{
    return largest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getProfitability));
}

Order *CampaignStats::getOrder_LeastProfitable() const
{
    return smallest<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getProfitability));
}

Delivery *CampaignStats::getDelivery_MostExpensive() const
{
    return largest<Delivery>(m_campaign, ObjectType::Delivery, std::mem_fn(&Delivery::getAmount));
}

Delivery *CampaignStats::getDelivery_LeastExpensive() const
{
    return smallest<Delivery>(m_campaign, ObjectType::Delivery, std::mem_fn(&Delivery::getAmount));
}

Delivery *CampaignStats::getDelivery_MostItems() const
{
    return largest<Delivery>(m_campaign, ObjectType::Delivery, std::mem_fn(&Delivery::getNumberOfItems));
}

Delivery *CampaignStats::getDelivery_LeastItems() const
{
    return smallest<Delivery>(m_campaign, ObjectType::Delivery, std::mem_fn(&Delivery::getNumberOfItems));
}

// Each PLU weighs the same, however often it was sold: costs of 2 and 4 average to 3 whatever the
// sold stock of either.
Amount CampaignStats::getAveragePLUCost() const
{
    return averageAmount<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getCosts));
}

Amount CampaignStats::getAveragePLUPriceSold() const
{
    return averageAmount<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getPriceSold));
}

Amount CampaignStats::getAveragePLUProfit() const
{
    return averageAmount<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getProfit));
}

// Averages the PLUs' own profitability figures, which is not the same as the profitability of
// their summed profit and costs.
float CampaignStats::getAveragePLUProfitability() const
{
    return averageFloat<PLU>(m_campaign, ObjectType::PLU, std::mem_fn(&PLU::getProfitability));
}

Amount CampaignStats::getAverageSalesVendor() const
{
    return averageAmount<Vendor>(m_campaign, ObjectType::Vendor, std::mem_fn(&Vendor::getTotalSales));
}

Amount CampaignStats::getAverageAmountCustomer() const
{
    return averageAmount<Customer>(m_campaign, ObjectType::Customer, std::mem_fn(&Customer::getTotalAmount));
}

Amount CampaignStats::getAverageAmountOrder() const
{
    return averageAmount<Order>(m_campaign, ObjectType::Order, std::mem_fn(&Order::getAmount));
}

Amount CampaignStats::getAverageAmountDelivery() const
{
    return averageAmount<Delivery>(m_campaign, ObjectType::Delivery, std::mem_fn(&Delivery::getAmount));
}

// Customers with no orders still count in the divisor: 6 orders spread over 2 of 3 customers give
// 2.0.
float CampaignStats::getAverageOrdersByCustomer() const
{
    return averageCount<Customer>(m_campaign, ObjectType::Customer, std::mem_fn(&Customer::getNumberOfOrders));
}

float CampaignStats::getAverageOrdersByVendor() const
{
    return averageCount<Vendor>(m_campaign, ObjectType::Vendor, std::mem_fn(&Vendor::getNumberOfOrders));
}

float CampaignStats::getAverageDeliveriesBySupplier() const
{
    // One walk of the deliveries serves every supplier: the sum of each supplier's count.
    QHash<quint32, quint32> deliveriesOf;
    // The hash creates a missing entry as 0, so the first delivery of a supplier brings its count
    // to 1.
    for (unsigned int i = 0; i < m_campaign->getNumberOfDeliveries(); ++i)
        ++deliveriesOf[m_campaign->getDelivery(i)->getSupplierId()];
    const unsigned int suppliers = m_campaign->getNumberOfSuppliers();
    quint32 sum = 0;
    // Goes over the suppliers rather than the hash, so deliveries whose supplier id is not in the
    // list are left out, and value() gives 0 for a supplier without deliveries. Deliveries for ids
    // 1, 1, 2 and 9 with suppliers 1, 2 and 3 sum to 3, an average of 1.0.
    for (unsigned int i = 0; i < suppliers; ++i)
        sum += deliveriesOf.value(m_campaign->getSupplier(i)->getId());
    return averageCount(sum, suppliers);
}

} // namespace KELVOR
