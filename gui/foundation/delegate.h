#pragma once
#include <QStyledItemDelegate>

/** The cell painter of three tables: centres every cell's text and fills a background under
 *  cells by their content, chosen by `mode` (set by the creator before the painter is
 *  handed to the view):
 *  - 1234, the orders table's status column (5): a not-delivered status;
 *  - 12345, the order form's product list: code, cost, price, and the quantity at or below 0;
 *  - 1, the inventory table: the stock columns at or below 0.
 *  Selection, focus and text are painted by the toolkit over the fill. */
class Delegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit Delegate(QObject *p_parent = nullptr);

    void paint(QPainter *p_painter, const QStyleOptionViewItem &p_option,
               const QModelIndex &p_index) const override;

    /** The fill under a cell of that column showing that text, in the given mode; an
     *  invalid colour when the cell gets none. */
    static QColor fillFor(int p_mode, int p_column, const QString &p_text);
    /** The text up to its first blank, read as amounts are read; 0 when it does not read. */
    static double cellNumber(const QString &p_text);

    int mode = 0;
};
