#pragma once
#include "kelvor2_export.h"

#include <QString>

namespace KELVOR {

class Campaign;

/** The rule that an invoice number is given once, which the order dialog applies when the
 *  user presses OK and the campaign server applies to every order it stores, so that two
 *  order editors whose OKs land together cannot both keep a number. */
class KELVOR2_EXPORT InvoiceNumber
{
public:
    /** Whether an order that holds p_kept now (0 for a new order) may take p_number: 0 (no
     *  invoice number) may be shared by any number of orders, an order keeps its own, and
     *  any other number must be one that no order holds, those of the closed periods
     *  included (Campaign::isExisted). */
    static bool isFree(const Campaign &p_campaign, quint32 p_number, quint32 p_kept);
    /** The sentence that refuses p_number, given already; without the number when it is 0
     *  (not known). */
    static QString takenText(quint32 p_number);
};

} // namespace KELVOR
