#pragma once
#include <QStringList>

namespace KELVOR {
class Campaign;
class Quantity;
}

/** The text of the low-stock check: every active product whose actual stock is at or below
 *  its security stock, in the campaign's order of products. */
namespace LowStockList {

/** The header, a rule of 82 minus signs, then one line per product listed: its number among
 *  those listed, "-", a tab, the stock, a tab, the code, a tab, the name. Empty when no
 *  product is listed. */
QStringList lines(const KELVOR::Campaign &p_campaign);

/** The stock as the list shows it: the quantity in the default locale, grouped, without
 *  decimals when it is a whole number ("12", "1,234"), else with four ("2.5000"). */
QString stockText(const KELVOR::Quantity &p_stock);

} // namespace LowStockList
