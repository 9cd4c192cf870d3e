/*
 * Tells whether an amount, a quantity or a whole order line fits the range a campaign stores, and
 * adds or subtracts counts without wrapping. The checks of single values come down to one
 * comparison of the integer count, and the check of a line builds on them.
 */
#include "campaign/storedrange.h"

#include "campaign/amount.h"
#include "campaign/quantity.h"
#include "people/orderitem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KELVOR {

namespace {

bool heldCount(qint64 p_count)
{
    return p_count >= -StoredRange::MaxCount && p_count <= StoredRange::MaxCount;
}

qint64 limitOfSign(bool p_negative)
{
    return p_negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

} // namespace

bool StoredRange::holds(const Amount &p_amount)
{
    return heldCount(p_amount.count());
}

bool StoredRange::holds(const Quantity &p_quantity)
{
    return heldCount(p_quantity.count());
}

bool StoredRange::holds(const OrderItem &p_line)
{
    // A product beyond the count is held at its limit, beyond the range: it is refused too.
    const Amount amount = p_line.getAmount();
    if (!holds(p_line.getQuantity()) || !holds(p_line.getUnitAmount()) || !holds(p_line.getOverrideAmount())
        || !holds(amount))
        return false;
    const double limit = double(MaxCount);
    const auto &rates = p_line.getTaxRates();
    return std::all_of(rates.cbegin(), rates.cend(), [&](const auto &p_rate) {
        // Worked out in double because the product can pass 64 bits: a count of 10^16 at a rate of
        // 2000 is 2 × 10^19 before the division, above the limit of about 9.2 × 10^18.
        const double tax = double(amount.count()) * double(p_rate.second) / 100.0;
        return std::isfinite(tax) && tax >= -limit && tax <= limit;
    });
}

qint64 StoredRange::sum(qint64 p_first, qint64 p_second)
{
    qint64 sum = 0;
    // Beyond the count both had the sign the sum went to.
    return __builtin_add_overflow(p_first, p_second, &sum) ? limitOfSign(p_first < 0) : sum;
}

qint64 StoredRange::difference(qint64 p_first, qint64 p_second)
{
    qint64 difference = 0;
    // A difference can only overflow towards the sign of its first operand: the 64-bit minimum
    // less 1 is held at the minimum.
    return __builtin_sub_overflow(p_first, p_second, &difference) ? limitOfSign(p_first < 0) : difference;
}

} // namespace KELVOR
