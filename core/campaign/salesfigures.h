#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"

#include <QHash>
#include <QSet>

namespace KELVOR {

class Order;

/** What the campaign's orders sold, summed in one pass over the orders, so that a figure
 *  for every PLU, every tax or every vendor costs one walk of the orders in all rather than
 *  one walk each. The sums are exact: they do not depend on the order in which the orders
 *  are added. A line that returns goods (a negative quantity) counts negatively. */
class KELVOR2_EXPORT SalesFigures
{
public:
    /** Adds the order's lines and its amount with taxes. */
    void add(const Order &p_order);

    /** The rounded quantities of the lines of that PLU. */
    int soldStock(quint32 p_pluId) const { return m_soldStock.value(p_pluId); }
    /** The same over the lines of every PLU that the order's campaign held when the order
     *  was added: what each PLU of the catalogue sold, in one sum. */
    int soldStockOfCatalogue() const { return m_catalogueSoldStock; }
    /** The tax collected for the tax with that id, each line at the rate frozen on it. */
    Amount taxCollected(quint32 p_taxId) const;
    /** The amounts with taxes of the orders. */
    Amount grossSales() const { return Amount::fromCount(m_grossSales); }
    /** True when some line sells the PLU, whatever its quantity. */
    bool namesPLU(quint32 p_pluId) const { return m_soldStock.contains(p_pluId); }
    /** True when some product line sells the product, whatever its quantity. */
    bool namesProduct(quint32 p_productId) const { return m_products.contains(p_productId); }

private:
    QHash<quint32, int> m_soldStock;
    int m_catalogueSoldStock = 0;
    QHash<quint32, qint64> m_taxCollected;
    QSet<quint32> m_products;
    qint64 m_grossSales = 0;
};

} // namespace KELVOR
