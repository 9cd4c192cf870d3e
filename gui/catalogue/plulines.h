#pragma once
#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <memory>
#include <vector>

class QTableWidget;

namespace KELVOR {
class Campaign;
class PLU;
class PLUItem;
}

/** The lines of a PLU while its editor is open: copies of the PLU's own lines that the
 *  editor adds to, changes and removes, so the PLU changes only when they are written into
 *  it on OK. Shown in the editor's item table with their costs and recommended prices. */
class PLULines
{
public:
    /** What the lines add up to, the extra costs not counted. */
    struct Totals
    {
        KELVOR::Amount costs;
        KELVOR::Amount recommendedPrice;
    };

    explicit PLULines(KELVOR::Campaign *p_campaign);
    ~PLULines();
    PLULines(const PLULines &) = delete;
    PLULines &operator=(const PLULines &) = delete;

    /** Copies of the PLU's lines, in its order, in place of the lines held. */
    void load(const KELVOR::PLU &p_plu);
    int count() const { return int(m_lines.size()); }
    /** The line of that row; null past the end. */
    const KELVOR::PLUItem *at(int p_row) const;
    void append(quint32 p_productId, const KELVOR::Quantity &p_quantity);
    void setQuantity(int p_row, const KELVOR::Quantity &p_quantity);
    void remove(int p_row);

    /** Makes the PLU's lines those held, in order: line i takes the product and quantity
     *  of held line i, lines beyond the PLU's are appended, the PLU's lines beyond the held
     *  ones are removed. */
    void writeInto(KELVOR::PLU &p_plu) const;

    /** Fills the item table (code, name, quantity in the product's unit, costs,
     *  recommended price), one row per line; returns the sums. */
    Totals show(QTableWidget *p_table) const;

private:
    KELVOR::Campaign *m_campaign;
    std::vector<std::unique_ptr<KELVOR::PLUItem>> m_lines;
};
