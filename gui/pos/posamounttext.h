#pragma once
#include <QString>

namespace KELVOR {
class Amount;
}

/** How the point of sale writes amounts on its pad and its checkout: whole hundredths with
 *  the locale's decimal point before the last two digits ("0.05", "12.34"), no currency. */
namespace POSAmountText {

/** Digits counting hundredths, at least three shown ("5" gives "0.05"). */
QString fromHundredths(const QString &p_digits);
/** The amount truncated toward zero to whole hundredths, with a plain minus in front of a
 *  negative one ("-0.50"). */
QString fromAmount(const KELVOR::Amount &p_amount);

} // namespace POSAmountText
