#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;

/** The look the lists of the catalogue windows share, and their cells. A table cell shows
 *  its text as it is, so campaign texts need no escaping here. */
namespace CatalogueCells {

/** Whole rows selected one at a time, no editing in place, no row header, alternating row
 *  colours. */
void setUpList(QTableWidget *p_table);
/** As setUpList, with the columns titled and, where widths are given, sized: first widths
 *  that a fit (ColumnFit) widens to the values, the free column taking what is left. */
void setUpList(QTableWidget *p_table, const QStringList &p_headers, const QList<int> &p_widths = {},
               int p_free = 1);
/** A cell of plain text, not editable. */
QTableWidgetItem *text(const QString &p_text, Qt::Alignment p_alignment = Qt::AlignLeft | Qt::AlignVCenter);
/** The same in the table's font made bold: the codes of the lists. */
QTableWidgetItem *bold(const QTableWidget *p_table, const QString &p_text,
                       Qt::Alignment p_alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace CatalogueCells
