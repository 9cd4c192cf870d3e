/*
 * Works out what a vendor earns under one pay scheme and stores the scheme in a data stream. Each
 * component combines a rate held here with a figure, mostly one read from the campaign at the time
 * of the call, and is rounded to the currency before `getTotalPay` adds it. Components that need
 * the campaign give zero while the scheme is unbound. Loading takes two steps in a fixed order:
 * `operator>>` restores the whole scheme from floats, then `readExactAmounts` replaces the six
 * amounts with their exact values.
 */
#include "people/pay.h"

#include "campaign/campaign.h"
#include "campaign/operationfigures.h"
#include "catalogue/taxsum.h"
#include "people/order.h"
#include "people/vendor.h"

#include <QDataStream>

namespace KELVOR {

namespace {

// A percentage of a figure, at the rate as typed and cut to a ten-thousandth once.
Amount percentOf(const Amount &p_figure, float p_percentage)
{
    // For example 7.5 % of 19.99 is 1.49925, cut here to 1.4992; the caller's rounding to two
    // decimals then makes it 1.50.
    TaxSum part;
    part.add(p_figure, p_percentage);
    return part.amount();
}

// A count of goods pays whole units of the amount; a count that returns bring below zero
// pays nothing.
Amount paidCount(int p_count, const Amount &p_amount)
{
    // The clamp has to come before the cast: -3 turned straight into unsigned would be
    // 4,294,967,293 units. With 5 sold and 2 returned at 0.40 the count is 3 and the pay 1.20.
    return p_amount * Amount(unsigned(p_count > 0 ? p_count : 0));
}

} // namespace

Pay::Pay() = default;

// The campaign is kept as a plain pointer and not owned, so it must outlive the scheme and its
// copies, or be replaced by a new binding.
Pay::Pay(const Vendor *p_vendor, Campaign *p_campaign)
    : m_vendorId(p_vendor ? qint32(p_vendor->getId()) : -1), m_campaign(p_campaign)
{
}

Pay::Pay(const Pay &p_other) = default;

Pay Pay::boundTo(const Vendor *p_vendor, Campaign *p_campaign) const
{
    // Going through the constructor keeps the rule for a null vendor (-1) in one place.
    const Pay binding(p_vendor, p_campaign);
    Pay bound(*this);
    bound.m_vendorId = binding.m_vendorId;
    bound.m_campaign = binding.m_campaign;
    return bound;
}

// Assignment takes over the other scheme's vendor and campaign too; use `boundTo` to copy the
// values under another binding.
Pay &Pay::operator=(const Pay &p_other) = default;

Pay::~Pay() = default;

const Vendor *Pay::boundVendor() const
{
    // The test comes first because -1 cast to quint32 would be looked up as the id 4,294,967,295.
    if (!isBoundInCampaign())
        return nullptr;
    return m_campaign->getVendor(quint32(m_vendorId), TypeID::ById);
}

Amount Pay::toCurrency(const Amount &p_amount) const
{
    return Campaign::roundToCurrency(m_campaign, p_amount);
}

Amount Pay::getTotalAmount_HourlySalary() const
{
    // The hours become an Amount first, so they count to four decimals: a third of an hour is
    // 0.3333, and at 30.00 gives 9.999, rounded to 10.00.
    return toCurrency(m_hourlyRate * Amount(m_numberOfHours));
}

Amount Pay::getTotalAmount_OwnGrossSales() const
{
    const Vendor *vendor = boundVendor();
    return vendor ? toCurrency(percentOf(vendor->getTotalSales(), m_ownGrossSalesPercentage)) : Amount();
}

Amount Pay::getTotalAmount_OwnProfits() const
{
    const Vendor *vendor = boundVendor();
    // Profits below zero are not clamped, unlike the counts in `paidCount`, so a loss can lower
    // the total pay.
    return vendor ? toCurrency(percentOf(vendor->getTotalProfits(), m_ownProfitsPercentage)) : Amount();
}

Amount Pay::getTotalAmount_AllGrossSales() const
{
    // The figure does not depend on the vendor, yet a scheme with no vendor id gets nothing. The
    // vendor is not looked up, so the id alone is enough.
    if (!isBoundInCampaign())
        return Amount();
    // The campaign's gross sales with taxes over all dates, summed once for every vendor.
    return toCurrency(percentOf(m_campaign->getOperationFigures().grossSales(), m_allGrossSalesPercentage));
}

Amount Pay::getTotalAmount_EachOwnPLU() const
{
    if (!isBoundInCampaign())
        return Amount();
    // Signed: a PLU returned in a later order takes back what its sale paid.
    return toCurrency(paidCount(m_campaign->getOperationFigures().netPLUsOfVendor(quint32(m_vendorId)),
                                m_amountOnEachOwnPLU));
}

Amount Pay::getTotalAmount_EachOwnOrder() const
{
    if (!isBoundInCampaign())
        return Amount();
    // Counted on the walk that gives the vendor's other figures, so that the pay of every
    // vendor costs no index of the orders by vendor.
    const int orders = m_campaign->getOperationFigures().ordersOfVendor(quint32(m_vendorId));
    // The cast relies on a count of zero or more; there is no clamp here as in `paidCount`.
    return toCurrency(unsigned(orders) * m_amountOnEachOwnOrder);
}

Amount Pay::getTotalAmount_EachPLU() const
{
    if (!isBoundInCampaign())
        return Amount();
    return toCurrency(paidCount(m_campaign->getOperationFigures().soldStockOfCatalogue(), m_amountOnEachPLU));
}

Amount Pay::getTotalAmount_EachOrder() const
{
    if (!isBoundInCampaign())
        return Amount();
    return toCurrency(m_campaign->getNumberOfOrders() * m_amountOnEachOrder);
}

Amount Pay::getTotalPay() const
{
    // Adding components already rounded can differ from rounding the sum: 1.004 and 1.004 give
    // 1.00 + 1.00 = 2.00, while 2.008 would give 2.01. The tests compare with zero and not with
    // "greater than", so negative rates still count.
    const Amount zero;
    Amount total;
    if (m_baseSalary != zero)
        total += toCurrency(m_baseSalary);
    if (m_hourlyRate != zero && m_numberOfHours != 0.0f)
        total += getTotalAmount_HourlySalary();
    if (m_ownGrossSalesPercentage != 0.0f)
        total += getTotalAmount_OwnGrossSales();
    if (m_ownProfitsPercentage != 0.0f)
        total += getTotalAmount_OwnProfits();
    if (m_allGrossSalesPercentage != 0.0f)
        total += getTotalAmount_AllGrossSales();
    if (m_amountOnEachOwnPLU != zero)
        total += getTotalAmount_EachOwnPLU();
    if (m_amountOnEachOwnOrder != zero)
        total += getTotalAmount_EachOwnOrder();
    if (m_amountOnEachPLU != zero)
        total += getTotalAmount_EachPLU();
    if (m_amountOnEachOrder != zero)
        total += getTotalAmount_EachOrder();
    return total;
}

void Pay::writeExactAmounts(QDataStream &p_stream) const
{
    // This order has to match `readExactAmounts`; the fields carry no tags to tell them apart.
    p_stream << m_hourlyRate << m_baseSalary << m_amountOnEachOwnPLU << m_amountOnEachOwnOrder
             << m_amountOnEachPLU << m_amountOnEachOrder;
}

// Call it after `operator>>`, which sets the same six amounts from floats and would otherwise
// overwrite the exact ones.
void Pay::readExactAmounts(QDataStream &p_stream)
{
    Amount hourlyRate = m_hourlyRate;
    Amount baseSalary = m_baseSalary;
    Amount eachOwnPLU = m_amountOnEachOwnPLU;
    Amount eachOwnOrder = m_amountOnEachOwnOrder;
    Amount eachPLU = m_amountOnEachPLU;
    Amount eachOrder = m_amountOnEachOrder;
    p_stream >> hourlyRate >> baseSalary >> eachOwnPLU >> eachOwnOrder >> eachPLU >> eachOrder;
    // The locals take the values first, so a failed read changes none of the members. A stream
    // that had already failed on entry ends here too.
    if (p_stream.status() != QDataStream::Ok)
        return;
    m_hourlyRate = hourlyRate;
    m_baseSalary = baseSalary;
    m_amountOnEachOwnPLU = eachOwnPLU;
    m_amountOnEachOwnOrder = eachOwnOrder;
    m_amountOnEachPLU = eachPLU;
    m_amountOnEachOrder = eachOrder;
}

QDataStream &operator<<(QDataStream &p_stream, const Pay &p_pay)
{
    // The percentages, the hours and the vendor id are written here alone; the exact record
    // repeats just the amounts.
    p_stream << p_pay.getHourlyRate().toFloat() << p_pay.getBaseSalary().toFloat()
             << p_pay.getOwnGrossSalesPercentage() << p_pay.getOwnProfitsPercentage()
             << p_pay.getAllGrossSalesPercentage() << p_pay.getAmountOnEachOwnPLU().toFloat()
             << p_pay.getAmountOnEachOwnOrder().toFloat() << p_pay.getAmountOnEachPLU().toFloat()
             << p_pay.getAmountOnEachOrder().toFloat() << p_pay.getNumberOfHours()
             << p_pay.getVendorId();
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Pay &p_pay)
{
    float hourlyRate = 0.0f;
    float baseSalary = 0.0f;
    float ownGrossSales = 0.0f;
    float ownProfits = 0.0f;
    float allGrossSales = 0.0f;
    float eachOwnPLU = 0.0f;
    float eachOwnOrder = 0.0f;
    float eachPLU = 0.0f;
    float eachOrder = 0.0f;
    float hours = 0.0f;
    qint32 vendorId = -1;
    p_stream >> hourlyRate >> baseSalary >> ownGrossSales >> ownProfits >> allGrossSales
        >> eachOwnPLU >> eachOwnOrder >> eachPLU >> eachOrder >> hours >> vendorId;
    // Nothing has been assigned yet, so a record cut short leaves the scheme whole, with its
    // former values.
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    // The nearest float to 131,072.01 is 131,072.015625, which comes back as 131,072.0156 and
    // rounds to 131,072.02, a cent too much until the exact amounts are read.
    p_pay.m_hourlyRate = Amount(hourlyRate);
    p_pay.m_baseSalary = Amount(baseSalary);
    p_pay.m_ownGrossSalesPercentage = ownGrossSales;
    p_pay.m_ownProfitsPercentage = ownProfits;
    p_pay.m_allGrossSalesPercentage = allGrossSales;
    p_pay.m_amountOnEachOwnPLU = Amount(eachOwnPLU);
    p_pay.m_amountOnEachOwnOrder = Amount(eachOwnOrder);
    p_pay.m_amountOnEachPLU = Amount(eachPLU);
    p_pay.m_amountOnEachOrder = Amount(eachOrder);
    p_pay.m_numberOfHours = hours;
    // The id alone does not bind the scheme: `isBoundInCampaign` stays false until the campaign is
    // set as well.
    p_pay.m_vendorId = vendorId;
    return p_stream;
}

} // namespace KELVOR
