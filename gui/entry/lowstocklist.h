#pragma once
#include <QList>
#include <QStringList>

namespace KELVOR {
class Campaign;
class Quantity;
}

/** The table of the low-stock check: every active product whose actual stock is at or below
 *  its security stock, in the campaign's order of products. */
namespace LowStockList {

/** The headings of the table's four columns: number, stock, code and name (translated in
 *  the context "DialogCheckProduct"). */
QStringList headings();

/** One row per product listed: its number among those listed, its stock (`stockText`), its
 *  code and its name. Empty when no product is listed. */
QList<QStringList> rows(const KELVOR::Campaign &p_campaign);

/** The stock as the list shows it: the quantity in the default locale, grouped, without
 *  decimals when it is a whole number ("12", "1,234"), else with four ("2.5000"). */
QString stockText(const KELVOR::Quantity &p_stock);

} // namespace LowStockList
