#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace KELVOR {
class Campaign;
class Product;
}

/** The list of active products that the PLU editor and the stock adjustments dialog pick
 *  from: a table filled from the campaign, narrowed by a filter field (name or formatted
 *  id, ignoring case), and the product lookup that finds one.
 *
 *  Rows stand for products by stored id, fetched again when asked for, so a product that
 *  went since the fill gives null. The table and the field belong to the window; this
 *  helper is a child of the table. */
class ProductFilterTable : public QObject
{
    Q_OBJECT

public:
    /** Which columns the table shows: code and name, or also the cost and the price sold. */
    enum class Columns { CodeAndName, WithPrices };

    ProductFilterTable(QTableWidget *p_table, QLineEdit *p_filter, Columns p_columns, KELVOR::Campaign *p_campaign);

    /** The product of the current row; null without one, or when it has gone. */
    KELVOR::Product *currentProduct() const;
    /** The stored ids of the listed products, row by row. */
    const QList<quint32> &productIds() const { return m_ids; }
    /** Makes the first row of that product current; false when it is not listed. */
    bool select(quint32 p_productId);

public Q_SLOTS:
    /** Lists the active products whose name or formatted id contains the text. */
    void fill(const QString &p_filter = QString());
    /** The product lookup (active products only, the New button on); then the whole list
     *  again with the filter emptied, and the chosen product's row current. */
    void find(QWidget *p_parent);

private:
    QTableWidget *m_table;
    QLineEdit *m_filter;
    const Columns m_columns;
    KELVOR::Campaign *m_campaign;
    QList<quint32> m_ids;
};
