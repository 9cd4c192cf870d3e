#pragma once
#include "kelvor2_export.h"

#include <QtGlobal>

namespace KELVOR {

class Amount;
class OrderItem;
class Quantity;

/** What a campaign stores of its amounts and quantities: counts of ten-thousandths within
 *  ±MaxCount, a thousand billion units. A record, a row or an entry beyond it is refused
 *  where it comes in (the readers of amount and order line records, the check of an order,
 *  the item form), so that the sums of stored figures stay exact; a sum that may still go
 *  beyond (a figure of many objects) is held at the 64-bit limit, never wrapped. */
class KELVOR2_EXPORT StoredRange
{
public:
    /** Nine hundred thousand counts of this size still add up within 64 bits. */
    static constexpr qint64 MaxCount = 10'000'000'000'000'000;

    static bool holds(const Amount &p_amount);
    static bool holds(const Quantity &p_quantity);
    /** The line's quantity, unit and override amounts, its amount and its tax at every
     *  frozen rate are held. */
    static bool holds(const OrderItem &p_line);

    /** The sum of two counts; beyond the 64-bit count it is held at the nearest limit. */
    static qint64 sum(qint64 p_first, qint64 p_second);
    /** The difference, held the same way. */
    static qint64 difference(qint64 p_first, qint64 p_second);
};

} // namespace KELVOR
