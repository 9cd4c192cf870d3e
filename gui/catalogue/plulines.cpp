/*
 * Works on clones of a PLU's lines, so an edit that is given up leaves the PLU alone. Loading
 * replaces the held lines, the row operations change only them, and writing back reshapes the PLU
 * to match. Showing rebuilds the table and the sums from the held lines, so it has to run again
 * after each change. A row number is an index into the held lines, and those after a removed row
 * move down by one.
 */
#include "catalogue/plulines.h"

#include "catalogue/cataloguecells.h"

#include "foundation/logging.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"

#include <QTableWidget>

using namespace KELVOR;

PLULines::PLULines(Campaign *p_campaign) : m_campaign(p_campaign) {}

PLULines::~PLULines() = default;

void PLULines::load(const PLU &p_plu)
{
    m_lines.clear();
    for (uint i = 0; i < p_plu.getNumberOfItems(); ++i) {
        // A null item is skipped, so held rows stay without gaps and can be numbered differently
        // from the PLU's items.
        if (const PLUItem *item = p_plu.getItem(i))
            m_lines.push_back(item->clone());
    }
}

const PLUItem *PLULines::at(int p_row) const
{
    // The sign is tested before the cast: -1, a table's answer for no current row, would become a
    // huge index.
    return p_row >= 0 && p_row < count() ? m_lines[size_t(p_row)].get() : nullptr;
}

void PLULines::append(quint32 p_productId, const Quantity &p_quantity)
{
    m_lines.push_back(std::make_unique<PLUItem>(p_productId, p_quantity, m_campaign));
}

void PLULines::setQuantity(int p_row, const Quantity &p_quantity)
{
    if (p_row >= 0 && p_row < count())
        m_lines[size_t(p_row)]->setQuantity(p_quantity);
}

void PLULines::remove(int p_row)
{
    if (p_row >= 0 && p_row < count())
        m_lines.erase(m_lines.begin() + p_row);
}

void PLULines::writeInto(PLU &p_plu) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (PLUItem *line = p_plu.getItem(uint(i))) {
            line->setProduct(m_lines[i]->getProductId());
            line->setQuantity(m_lines[i]->getQuantity());
        } else {
            p_plu.addItem(m_lines[i].get());
        }
    }
    // Surplus lines go from the end, so the indexes just written do not shift.
    while (p_plu.getNumberOfItems() > m_lines.size())
        p_plu.removeItem(p_plu.getNumberOfItems() - 1);
}

PLULines::Totals PLULines::show(QTableWidget *p_table) const
{
    Totals totals;
    p_table->setRowCount(count());
    for (int row = 0; row < count(); ++row) {
        const PLUItem &line = *m_lines[size_t(row)];
        const Product *product = line.getProduct();
        const Unit *unit = line.getUnit();
        p_table->setItem(row, 0, CatalogueCells::bold(p_table, product ? product->getFormattedId() : QString()));
        p_table->setItem(row, 1, CatalogueCells::text(product ? product->getName() : QString()));
        p_table->setItem(row, 2, CatalogueCells::text(unit ? unit->formatQuantity(line.getQuantity())
                                                           : line.getQuantity().toString()));
        p_table->setItem(row, 3, CatalogueCells::text(m_campaign->formatCurrency(line.getCosts())));
        p_table->setItem(row, 4, CatalogueCells::text(m_campaign->formatCurrency(line.getRecommendedPrice())));
        qCDebug(lcStock) << "PLU line quantity" << line.getQuantity().toDouble();
        totals.costs += line.getCosts();
        totals.recommendedPrice += line.getRecommendedPrice();
    }
    p_table->resizeColumnsToContents();
    return totals;
}
