#pragma once
#include "kelvor2_export.h"
#include "campaign/quantity.h"

#include <QString>

namespace KELVOR {

class Campaign;
class Unit;

/** A quantity converted from one unit to another of the same type, or why it could not be.
 *
 *  The conversion is exact: the quantity times the start unit's factor, divided by the end
 *  unit's, each factor taken as the decimal it stands for
 *  (`Unit::getConversionFactorDecimal`), and the result rounded once, halves away from
 *  zero, to the quantity's ten-thousandths: 1,000,000 lb are 453,592.37 kg. A result
 *  beyond what a quantity holds, or a quantity that is not 0 and would become 0, is
 *  refused: it is never given as 0 with success. */
class KELVOR2_EXPORT UnitConversion
{
public:
    enum class Fault {
        None,
        NoUnit,    ///< a unit or the campaign is missing
        OtherType, ///< the units measure different things (mass and volume)
        NoFactor,  ///< a unit's factor is 0, negative, infinite or not a number
        TooLarge,  ///< beyond the largest quantity
        TooSmall,  ///< not 0, but less than half a ten-thousandth of the end unit
    };

    /** Converts the quantity from `p_start` to `p_end`; the same unit gives the quantity back
     *  whatever its factor. */
    static UnitConversion convert(const Quantity &p_quantity, const Unit *p_start, const Unit *p_end,
                                  const Campaign *p_campaign);

    bool ok() const { return m_fault == Fault::None; }
    Fault fault() const { return m_fault; }
    /** True when the quantity rather than the units is at fault: too large or too small to
     *  be counted in the end unit. */
    bool quantityAtFault() const { return m_fault == Fault::TooLarge || m_fault == Fault::TooSmall; }
    /** The converted quantity; 0 when the conversion was refused. */
    Quantity quantity() const { return m_quantity; }
    /** Why the conversion was refused, in words naming the units; empty when it was not. */
    QString faultText() const;

private:
    UnitConversion(Fault p_fault, const Unit *p_start, const Unit *p_end);
    UnitConversion(const Quantity &p_quantity);

    Fault m_fault = Fault::None;
    Quantity m_quantity;
    QString m_start;
    QString m_end;
};

} // namespace KELVOR
