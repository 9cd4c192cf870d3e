/*
 * Fills three tables from one discount, with a row for each condition, action or trigger. Each
 * function sets the row count, turns the values into text and passes the texts to setRow(), which
 * makes the cells. Columns are not created here, so the caller sets them up first. Actions and
 * triggers share one way of writing a reduction, differing in the least number of decimals.
 */
#include "catalogue/discounttables.h"

#include "catalogue/cataloguecells.h"

#include "campaign/campaign.h"
#include "campaign/floatdecimal.h"
#include "campaign/utilities.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "people/discount.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <algorithm>

using namespace KELVOR;

namespace {

QString notApplicable()
{
    // The first argument is the translation context and the third only tells translators the
    // meaning; without a translation the cell shows NA.
    return QCoreApplication::translate("frmDiscount", "NA", "Non Applicable");
}

/** The name of the first object the element names: PLU, PLU category, product, product
 *  category, service; "NA" when it names none. */
template <class Element> QString targetName(const Element &p_element)
{
    // The order decides: the first pointer that is not null gives the name, even if a later one is
    // set too.
    const CampaignObject *targets[] = {p_element.getPLU(), p_element.getPLUCat(), p_element.getProduct(),
                                       p_element.getProductCat(), p_element.getService()};
    for (const CampaignObject *target : targets) {
        if (target)
            return target->getName();
    }
    return notApplicable();
}

/** The value of a reduction: a percentage with at least that many decimals and every one
 *  it was typed with (up to four: 12.345 % is applied as typed, so it shows so), or money. */
QString reductionText(DiscountType p_type, float p_percentage, const Amount &p_fixed, const Amount &p_override,
                      unsigned int p_decimals, const Campaign &p_campaign)
{
    if (p_type == DiscountType::Percentage) {
        const std::optional<FloatDecimal> typed = FloatDecimal::of(p_percentage);
        // The negative exponent is the number of decimals: 12.345 has exponent -3 and so three. A
        // whole number, or a value with no decimal form, counts as none.
        const unsigned int typedDecimals = typed && typed->exponent() < 0 ? unsigned(-typed->exponent()) : 0u;
        // With a minimum of 2, the three decimals of 12.345 stay, while 12.5 has one and is raised
        // to two. The minimum must not exceed 4, or the bounds of the clamp would cross; the
        // callers pass 2 and 1.
        return formatPercentage(p_percentage, std::clamp(typedDecimals, p_decimals, 4u));
    }
    // Every type other than a percentage or a fixed rebate shows the override price.
    return p_campaign.formatCurrency(p_type == DiscountType::FixedRebate ? p_fixed : p_override);
}

// The row must already exist, which is why the callers set the row count first. The table owns the
// new items and deletes those they replace, so a table can be filled again.
void setRow(QTableWidget *p_table, int p_row, const QStringList &p_cells)
{
    for (int column = 0; column < p_cells.size(); ++column)
        p_table->setItem(p_row, column, CatalogueCells::text(p_cells.at(column)));
}

} // namespace

namespace DiscountTables {

void fillConditions(QTableWidget *p_table, const Discount &p_discount, const Campaign &p_campaign)
{
    p_table->setRowCount(int(p_discount.getNumberOfConditions()));
    for (uint i = 0; i < p_discount.getNumberOfConditions(); ++i) {
        const DiscountCondition &condition = *p_discount.getCondition(i);
        const DiscountConditionType type = condition.getType();
        QString minimum;
        QString maximum;
        // The limits are money for a required amount and whole numbers for PLUs, PLU categories
        // and services. Remaining types keep their decimals, as a quantity such as 1.5 would be
        // lost by rounding.
        if (type == DiscountConditionType::RequiredAmount) {
            minimum = p_campaign.formatCurrency(condition.getMinAmount());
            maximum = p_campaign.formatCurrency(condition.getMaxAmount());
        } else if (type == DiscountConditionType::RequiredPLU || type == DiscountConditionType::RequiredPLUCategory
                   || type == DiscountConditionType::RequiredService) {
            minimum = QString::number(condition.getMinQuantity().roundToInt());
            maximum = QString::number(condition.getMaxQuantity().roundToInt());
        } else {
            minimum = condition.getMinQuantity().toString();
            maximum = condition.getMaxQuantity().toString();
        }
        setRow(p_table, int(i), {getLiteralDiscountConditionType(type), targetName(condition), minimum, maximum});
    }
}

void fillActions(QTableWidget *p_table, const Discount &p_discount, const Campaign &p_campaign)
{
    p_table->setRowCount(int(p_discount.getNumberOfActions()));
    for (uint i = 0; i < p_discount.getNumberOfActions(); ++i) {
        const DiscountAction &action = *p_discount.getAction(i);
        setRow(p_table, int(i),
               {getLiteralDiscountType(action.getDiscountType()), targetName(action),
                reductionText(action.getDiscountType(), action.getPercentage(), action.getFixedAmount(),
                              action.getPriceOverride(), 2, p_campaign)});
    }
}

void fillTriggers(QTableWidget *p_table, const Discount &p_discount, const Campaign &p_campaign)
{
    p_table->setRowCount(int(p_discount.getNumberOfTriggers()));
    for (uint i = 0; i < p_discount.getNumberOfTriggers(); ++i) {
        const DiscountTrigger &trigger = *p_discount.getTrigger(i);
        // Looks for a PLU, then a product, then a service. With none the name cell stays empty,
        // unlike targetName(), which writes NA.
        const CampaignObject *target = trigger.getPLU();
        if (!target)
            target = trigger.getProduct();
        if (!target)
            target = trigger.getService();
        // Goes by the product id, not by the object found above: a trigger with a product id shows
        // its quantity with decimals, the others a rounded number.
        const QString quantity = trigger.getProductId() != 0 ? trigger.getQuantity().toString()
                                                             : QString::number(trigger.getQuantity().roundToInt());
        // A trigger without a discount of its own shows NA for both type and value, so its stored
        // amounts are not mistaken for a reduction.
        const bool own = trigger.hasDiscount();
        setRow(p_table, int(i),
               {target ? target->getName() : QString(), quantity,
                own ? getLiteralDiscountType(trigger.getDiscountType()) : notApplicable(),
                own ? reductionText(trigger.getDiscountType(), trigger.getPercentage(), trigger.getFixedAmount(),
                                    trigger.getPriceOverride(), 1, p_campaign)
                    : notApplicable()});
    }
}

} // namespace DiscountTables
