#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"

namespace KELVOR {

/** Percentages of amounts added up exactly: each amount times its rate as the rate was
 *  typed (9.975 % is 9.975 %, never the 9.98 % that a factor of four decimals would make),
 *  with nothing rounded on the way. Taxes, discounts and vendor pay all take their
 *  percentages through it. `amount()` cuts the sum to ten-thousandths, toward zero;
 *  rounding that to the currency's decimals (halves away from zero) rounds the exact sum
 *  once, so an order's tax is the exact tax on its lines, rounded once. */
class KELVOR2_EXPORT TaxSum
{
public:
    /** 100 % in the unit of `exactRate`. */
    static constexpr qint64 WholeRate = 100000000000;

    /** The rate in billionths of a percent. A rate is kept as a 32-bit float, which holds
     *  9.975 only nearly: the rate is the shortest decimal that gives back that float, the
     *  one the user typed (`FloatDecimal`). Not a number gives 0; beyond a billion percent
     *  it is cut there. */
    static qint64 exactRate(float p_rate);

    /** Adds the tax on the amount at the rate in percent. */
    void add(const Amount &p_amount, float p_rate);
    /** Adds the amount at a rate in billionths of a percent (`exactRate`'s unit), for rates
     *  worked out exactly from typed ones (100 % less a discount). */
    void addAtExactRate(const Amount &p_amount, qint64 p_exactRate);
    /** Adds the whole amount (at 100 %). */
    void addWhole(const Amount &p_amount);
    TaxSum &operator+=(const TaxSum &p_other);

    /** The sum cut toward zero to ten-thousandths (held within the range of an amount). */
    Amount amount() const;

private:
    // In 10^-15 of the currency unit: a count of ten-thousandths times billionths of a
    // percent. 128 bits hold any amount times any rate.
    __int128 m_sum = 0;
};

} // namespace KELVOR
