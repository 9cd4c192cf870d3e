/*
 * Gives tables a common read-only look and builds the cells put into them. The longer set-up calls
 * the shorter one first, then titles and sizes the columns; bold() builds on text().
 */
#include "catalogue/cataloguecells.h"

#include "foundation/columnfit.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

namespace CatalogueCells {

void setUpList(QTableWidget *p_table)
{
    p_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    p_table->setSelectionMode(QAbstractItemView::SingleSelection);
    p_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p_table->verticalHeader()->hide();
    p_table->setAlternatingRowColors(true);
}

void setUpList(QTableWidget *p_table, const QStringList &p_headers, const QList<int> &p_widths, int p_free)
{
    setUpList(p_table);
    p_table->setColumnCount(int(p_headers.size()));
    p_table->setHorizontalHeaderLabels(p_headers);
    // Surplus widths are ignored, and columns without one keep their default.
    for (int column = 0; column < p_widths.size() && column < p_headers.size(); ++column)
        p_table->setColumnWidth(column, p_widths.at(column));
    ColumnFit::withFreeColumn(p_table, p_free);
}

QTableWidgetItem *text(const QString &p_text, Qt::Alignment p_alignment)
{
    auto *item = new QTableWidgetItem(p_text);
    // The table's edit triggers are off only after setUpList(); this flag holds in any table.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(p_alignment);
    return item;
}

QTableWidgetItem *bold(const QTableWidget *p_table, const QString &p_text, Qt::Alignment p_alignment)
{
    QTableWidgetItem *item = text(p_text, p_alignment);
    // Starting from the table's font keeps its family and size.
    QFont font = p_table->font();
    font.setBold(true);
    item->setFont(font);
    return item;
}

} // namespace CatalogueCells
