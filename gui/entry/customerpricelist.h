#pragma once
#include "campaign/amount.h"

#include <QString>
#include <optional>

/** The unit prices a product's information text gives its customers: entries "code=price"
 *  separated by semicolons ("C0012=15;C0020=14"), blanks, tabs and line breaks ignored
 *  anywhere. The code is compared exactly with the customer's; the price is a whole number
 *  of currency units. Entries that do not read (no price, a price that is not a whole
 *  number from 1 to the price field's limit, empty parts) are skipped; of several entries
 *  for one customer the last counts. An entry with an empty code ("=12") serves a line
 *  opened without a customer. */
namespace CustomerPriceList {

/** The highest price an entry may give: the unit price field's limit. */
inline constexpr quint32 HighestPrice = 1000000;

/** The price the text gives that customer; none when no entry does. */
std::optional<KELVOR::Amount> priceFor(const QString &p_information, const QString &p_customerCode);

} // namespace CustomerPriceList
