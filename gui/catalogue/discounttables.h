#pragma once

class QTableWidget;

namespace KELVOR {
class Campaign;
class Discount;
}

/** The lists of a discount's conditions, actions and triggers as the discount windows show
 *  them, one row per element in the discount's order; money in the campaign's currency. */
namespace DiscountTables {

/** "Type", "Name", "Min", "Max". */
void fillConditions(QTableWidget *p_table, const KELVOR::Discount &p_discount, const KELVOR::Campaign &p_campaign);
/** "Type", "Name", "Value" (percentages with two decimals). */
void fillActions(QTableWidget *p_table, const KELVOR::Discount &p_discount, const KELVOR::Campaign &p_campaign);
/** "Name", "QTY", "Disc. Type", "Disc. Value" (percentages with one decimal). */
void fillTriggers(QTableWidget *p_table, const KELVOR::Discount &p_discount, const KELVOR::Campaign &p_campaign);

} // namespace DiscountTables
