/*
 * Converts a quantity between two units of one type with integer arithmetic, or records why it
 * cannot. convert() checks the units and campaign, the ids, the types and the factors in that
 * order, then scales a 128-bit fraction by the difference of the decimal exponents and rounds it
 * to a count. The result carries either the quantity or a fault with the units' names, from which
 * faultText() makes a translated sentence.
 */
#include "campaign/unitconversion.h"

#include "campaign/floatdecimal.h"
#include "campaign/unit.h"

#include <QCoreApplication>

#include <limits>
#include <optional>

namespace KELVOR {

namespace {

constexpr qint64 MostCount = std::numeric_limits<qint64>::max();

/** The factor as its decimal, when it can convert anything: finite and above 0. */
std::optional<FloatDecimal> usableFactor(const Unit &p_unit)
{
    const std::optional<FloatDecimal> factor = p_unit.getConversionFactorDecimal();
    if (!factor || factor->significand() <= 0)
        return std::nullopt;
    return factor;
}

QString unitName(const Unit *p_unit)
{
    if (!p_unit)
        return QString();
    return p_unit->getAbbreviation().isEmpty() ? p_unit->getName() : p_unit->getAbbreviation();
}

} // namespace

UnitConversion::UnitConversion(Fault p_fault, const Unit *p_start, const Unit *p_end)
    : m_fault(p_fault), m_start(unitName(p_start)), m_end(unitName(p_end))
{
}

UnitConversion::UnitConversion(const Quantity &p_quantity) : m_quantity(p_quantity) {}

UnitConversion UnitConversion::convert(const Quantity &p_quantity, const Unit *p_start, const Unit *p_end,
                                       const Campaign *p_campaign)
{
    if (!p_start || !p_end || !p_campaign)
        return UnitConversion(Fault::NoUnit, p_start, p_end);
    // This comes before the factors are looked at, so a unit without a usable factor still
    // converts to itself.
    if (p_start->getId() == p_end->getId())
        return UnitConversion(p_quantity);
    if (p_start->getType() != p_end->getType())
        return UnitConversion(Fault::OtherType, p_start, p_end);
    const std::optional<FloatDecimal> from = usableFactor(*p_start);
    const std::optional<FloatDecimal> to = usableFactor(*p_end);
    // The unit at fault is passed as the start because the text for this fault names only that
    // one. When neither factor is usable, the start unit is named.
    if (!from || !to)
        return UnitConversion(Fault::NoFactor, from ? p_end : p_start, nullptr);

    // count × from ÷ to, in integers: the significands have at most twelve digits (below
    // 2^40), so the numerator starts below 2^103 and the checks below keep it, and the
    // denominator, inside 128 bits.
    const bool negative = p_quantity.count() < 0;
    __int128 numerator = __int128(p_quantity.count()) * from->significand();
    // Scaling and rounding work on the magnitude and the sign returns at the end, so halves round
    // away from zero on both sides. In 128 bits even the lowest 64-bit count can be negated.
    if (negative)
        numerator = -numerator;
    __int128 denominator = to->significand();
    // Past this the quotient is beyond any count, whatever digits are still to come.
    const __int128 beyond = (__int128(MostCount) + 1) * denominator * 2;
    // For 5,000,000 mg to kg the count is 50,000,000,000. With factors 1 × 10^-6 and 1 × 10^0 the
    // shift is -6, the denominator becomes 10^6 and the count 50,000, which is 5 kg.
    const int shift = from->exponent() - to->exponent();
    for (int i = 0; i < shift; ++i) {
        // Tested before each multiplication: the bound is below 2^104, so one more factor of ten
        // stays inside 128 bits.
        if (numerator > beyond)
            return UnitConversion(Fault::TooLarge, p_start, p_end);
        numerator *= 10;
    }
    // Past this the quotient is below half a ten-thousandth, whatever digits are to come.
    const __int128 below = (numerator + 1) * 2;
    // At most one of the two loops runs, as the shift has one sign. Stopping early gives a count
    // of 0, which is reported as too small unless the quantity itself was 0.
    for (int i = 0; i < -shift && denominator <= below; ++i)
        denominator *= 10;
    __int128 count = numerator / denominator;
    // Rounds to the nearest count, halves upwards: 5 ÷ 2 gives 2 with remainder 1, twice the
    // remainder reaches 2, and the count becomes 3.
    if ((numerator % denominator) * 2 >= denominator)
        ++count;
    // Tested after rounding, which can carry the count past the limit, and before the cast to 64
    // bits.
    if (count > MostCount)
        return UnitConversion(Fault::TooLarge, p_start, p_end);
    if (count == 0 && numerator != 0)
        return UnitConversion(Fault::TooSmall, p_start, p_end);
    return UnitConversion(Quantity::fromCount(negative ? -qint64(count) : qint64(count)));
}

QString UnitConversion::faultText() const
{
    switch (m_fault) {
    case Fault::None:
        return QString();
    case Fault::NoUnit:
        return QCoreApplication::translate("UnitConversion", "Choose a unit to convert from and one to convert to.");
    // Both names go in with a single arg() call, so a unit name that itself contains %2 is not
    // replaced in turn.
    case Fault::OtherType:
        return QCoreApplication::translate("UnitConversion",
                                           "A quantity in %1 cannot be counted in %2: they measure different things.")
            .arg(m_start, m_end);
    case Fault::NoFactor:
        return QCoreApplication::translate("UnitConversion",
                                           "The unit %1 has no conversion factor above 0: set one in Manage Units.")
            .arg(m_start);
    case Fault::TooLarge:
        return QCoreApplication::translate("UnitConversion",
                                           "This quantity of %1 is too large to be counted in %2.")
            .arg(m_start, m_end);
    case Fault::TooSmall:
        return QCoreApplication::translate("UnitConversion",
                                           "This quantity of %1 is less than 0.0001 %2: it cannot be counted in %2.")
            .arg(m_start, m_end);
    }
    return QString();
}

} // namespace KELVOR
