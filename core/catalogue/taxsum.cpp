#include "catalogue/taxsum.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace KELVOR {

namespace {

constexpr qint64 NanoPerPercent = 1000000000;
constexpr float MostPercent = 1.0e9f;
// From 10^-15 of the unit to ten-thousandths of it.
constexpr qint64 SumPerCount = 100000000000;

} // namespace

qint64 TaxSum::exactRate(float p_rate)
{
    if (std::isnan(p_rate))
        return 0;
    const float rate = std::clamp(p_rate, -MostPercent, MostPercent);
    // The shortest text that reads back to the same float: the decimal it was made from.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), rate, std::chars_format::fixed);
    if (written.ec != std::errc())
        return qint64(std::llround(double(rate) * double(NanoPerPercent)));
    const char *digit = text;
    const bool negative = *digit == '-';
    if (negative)
        ++digit;
    qint64 whole = 0;
    for (; digit < written.ptr && *digit != '.'; ++digit)
        whole = whole * 10 + (*digit - '0');
    qint64 fraction = 0;
    qint64 place = NanoPerPercent;
    bool roundUp = false;
    if (digit < written.ptr)
        ++digit;
    for (; digit < written.ptr; ++digit) {
        if (place > 1) {
            place /= 10;
            fraction += (*digit - '0') * place;
        } else {
            // A float this small or this precise has more places than billionths: the first
            // one past them rounds, halves away from zero.
            roundUp = *digit >= '5';
            break;
        }
    }
    const qint64 nano = whole * NanoPerPercent + fraction + (roundUp ? 1 : 0);
    return negative ? -nano : nano;
}

void TaxSum::add(const Amount &p_amount, float p_rate)
{
    // Ten-thousandths times billionths of a percent: the tax in 10^-15 of the unit.
    m_sum += __int128(p_amount.count()) * __int128(exactRate(p_rate));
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
