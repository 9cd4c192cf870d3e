#pragma once
#include "kelvor2_export.h"
#include "campaign/decimaltext.h"

#include <QtGlobal>

#include <optional>

namespace KELVOR {

/** The decimal that a 32-bit float stands for: the shortest decimal that reads back to the
 *  same float, which is the one the user typed (9.975 is kept as a float that holds 9.975
 *  only nearly; its decimal is 9.975 again). Rates, percentages and unit factors are stored
 *  as floats; figures worked out from them start from this decimal, never from the float's
 *  binary value and never from a factor rounded to four places.
 *
 *  The value is `significand` × 10^`exponent`; the significand has at most nine digits
 *  (`ofText`: at most `MostTextDigits`). */
class KELVOR2_EXPORT FloatDecimal
{
public:
    /** The decimal of the float; none for infinity and not-a-number. Zero gives 0 × 10^0. */
    static std::optional<FloatDecimal> of(float p_value);
    /** The most significant digits of a decimal given as text: few enough that exact
     *  arithmetic on a quantity's count and two of them stays inside 128 bits. */
    static constexpr int MostTextDigits = 12;
    /** The decimal written in C form ("0.45359237", "-12", "28.316846592"), when it has at
     *  most `MostTextDigits` significant digits: a factor defined by more digits than a
     *  float keeps (a pound is 0.45359237 kg; the float's own decimal is 0.45359236). None
     *  for any other text. */
    static std::optional<FloatDecimal> ofText(const char *p_text);
    /** The float that stores the number: the nearest one, so that the decimal of a float,
     *  written and read back, gives that float again. None when the number lies beyond the
     *  float's range, or is so small that the float would hold 0 in its place. */
    static std::optional<float> nearestFloat(const DecimalText::Number &p_number);

    /** The value in units of 10^-p_places, rounded half away from zero; a value beyond the
     *  64-bit range is held at its limit. */
    qint64 scaled(int p_places) const;

    /** The decimal as parts, every digit kept, to be written by `DecimalText` (1e-06 is
     *  whole "0", decimals "000001"). */
    DecimalText::Number number() const;

    qint64 significand() const { return m_significand; }
    int exponent() const { return m_exponent; }

private:
    FloatDecimal(qint64 p_significand, int p_exponent) : m_significand(p_significand), m_exponent(p_exponent) {}

    qint64 m_significand = 0;
    int m_exponent = 0;
};

} // namespace KELVOR
