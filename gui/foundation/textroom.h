#pragma once
#include <QStringList>

#include <QList>

class QGroupBox;
class QLabel;
class QTableWidget;

/** The room a widget keeps for the widest of the texts it may come to show (the title that
 *  names the product chosen, the name of the giver chosen), so that showing another moves
 *  nothing beside it. Each is measured in the widget's own font and style, the widest text
 *  put in for a moment and the one shown put back. */
namespace TextRoom {

/** The label's least width: its width showing the widest of the texts, at most p_most. */
void reserve(QLabel &p_label, const QStringList &p_texts, int p_most);
/** The box's least width: its least width titled with the widest of the titles, at most
 *  p_most. */
void reserve(QGroupBox &p_box, const QStringList &p_titles, int p_most);
/** The first widths of the table's columns named: each as wide as the widest of the
 *  rows' cells in it (rows as they would be listed, cell by cell), at least as it is. The
 *  table's rows are left empty. */
void reserve(QTableWidget &p_table, const QList<QStringList> &p_rows, const QList<int> &p_columns);

} // namespace TextRoom
