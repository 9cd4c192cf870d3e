/*
 * Shows the lines of an order in a seven-column table with two buttons below. The constructor
 * builds the widgets and sets the columns; showLines then rewrites the table from an order, asking
 * soldBy for the object and taxes behind each line. The order is read during the call and not
 * kept. Table row i is order line i, which OrderLines relies on to find the line of the current
 * row; it also connects the buttons.
 */
#include "entry/orderitemsbox.h"

#include "entry/entrytables.h"
#include "entry/ordertraits.h"

#include "foundation/formbuilder.h"
#include "foundation/programfont.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/abstractorder.h"
#include "people/discount.h"
#include "people/orderitem.h"

#include <QPushButton>
#include <QTableWidget>

using namespace KELVOR;

namespace {

/** What a line sells and the taxes that object carries now, none for a line whose taxes
 *  are off (it charges none); nothing for a line whose PLU, service or product is gone. */
std::pair<const CampaignObject *, QString> soldBy(const OrderItem &p_line)
{
    const auto taxesOf = [&p_line](const auto *p_sold) {
        return p_line.areTaxesActivated() ? p_sold->getTaxAbbreviations() : QString();
    };
    if (const PLU *plu = p_line.getPLU())
        return {plu, taxesOf(plu)};
    if (const Service *service = p_line.getService())
        return {service, taxesOf(service)};
    if (const Product *product = p_line.getProduct())
        return {product, taxesOf(product)};
    return {nullptr, QString()};
}

} // namespace

OrderItemsBox::OrderItemsBox(const OrderTraits &p_traits, Campaign *p_campaign, QWidget *p_parent)
    : QGroupBox(p_traits.text(p_traits.itemsTitle), p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("grpItems"));
    FormBuilder form(this);
    tableItems = form.add(new QTableWidget, "tableItems", 1);
    // Titles, widths and the cells written by showLines are matched by position, so a new column
    // has to be added at the same place in all three.
    EntryTables::setUp(tableItems,
                       {tr("Code"), tr("Name"), tr("Unit Price"), tr("QTY"), tr("Line Total"), tr("Taxes"), tr("Discount")},
                       {40, 160, 80, 30, 80, 30, 40});
    btnModifyItem = form.button(tr("&Modify"), QStringLiteral("modify.png"), "btnModifyItem");
    btnRemoveItem = form.button(tr("&Delete"), QStringLiteral("list-remove.png"), "btnRemoveItem");
    if (p_traits.ownFonts) {
        // The dialog's text is larger; its lists keep the program's own size.
        setFont(ProgramFont::sized(font(), ProgramFont::UsualPointSize));
    }
}

void OrderItemsBox::showLines(const AbstractOrder &p_order)
{
    const uint count = p_order.getNumberOfItems();
    // Sizing first also drops rows left from a longer order: going from 5 lines to 3 removes rows
    // 3 and 4.
    tableItems->setRowCount(int(count));
    const QFont codeFont = EntryTables::codeFont(tableItems);
    for (uint i = 0; i < count; ++i) {
        const OrderItem *line = p_order.itemAt(i);
        const auto [sold, taxes] = soldBy(*line);
        QString discount;
        // A discount wins over "OR": a discounted line whose discount can't be fetched gets an
        // empty cell, even if its price was overridden too.
        if (line->hasDiscount())
            discount = line->getDiscount() ? line->getDiscount()->getName() : QString();
        else if (line->priceIsOverrided())
            discount = tr("OR", "Abbreviation for Price Override");
        EntryTables::setRow(tableItems, int(i),
                            {sold ? sold->getFormattedId() : QString(), sold ? sold->getName() : QString(),
                             m_campaign->formatCurrency(line->getUnitAmount()), line->getFormattedQuantity(),
                             m_campaign->formatCurrency(line->getAmount()), taxes, discount},
                            codeFont);
    }
    tableItems->resizeColumnsToContents();
}
