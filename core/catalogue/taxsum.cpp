#include "catalogue/taxsum.h"

#include "campaign/floatdecimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KELVOR {

namespace {

// Rates are held in billionths of a percent: nine places.
constexpr int NanoPlaces = 9;
constexpr float MostPercent = 1.0e9f;
// From 10^-15 of the unit to ten-thousandths of it.
constexpr qint64 SumPerCount = 100000000000;

} // namespace

qint64 TaxSum::exactRate(float p_rate)
{
    if (std::isnan(p_rate))
        return 0;
    const std::optional<FloatDecimal> rate = FloatDecimal::of(std::clamp(p_rate, -MostPercent, MostPercent));
    return rate ? rate->scaled(NanoPlaces) : 0;
}

void TaxSum::add(const Amount &p_amount, float p_rate)
{
    addAtExactRate(p_amount, exactRate(p_rate));
}

void TaxSum::addAtExactRate(const Amount &p_amount, qint64 p_exactRate)
{
    // Ten-thousandths times billionths of a percent: the part in 10^-15 of the unit.
    m_sum += __int128(p_amount.count()) * __int128(p_exactRate);
}

void TaxSum::addWhole(const Amount &p_amount)
{
    addAtExactRate(p_amount, WholeRate);
}

TaxSum &TaxSum::operator+=(const TaxSum &p_other)
{
    m_sum += p_other.m_sum;
    return *this;
}

Amount TaxSum::amount() const
{
    const __int128 count = m_sum / SumPerCount;
    if (count > std::numeric_limits<qint64>::max())
        return Amount::fromCount(std::numeric_limits<qint64>::max());
    if (count < std::numeric_limits<qint64>::min())
        return Amount::fromCount(std::numeric_limits<qint64>::min());
    return Amount::fromCount(qint64(count));
}

} // namespace KELVOR
