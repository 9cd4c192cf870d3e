#pragma once
#include <QList>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QFont;
class QTableView;
class QTableWidget;

/** The look every list of the order and delivery windows shares. */
namespace EntryTables {

/** Whole rows selected one at a time, no editing in place, no row header, alternating row
 *  colours. */
void setLook(QTableView *p_table);
/** Codes and figures whole, the name (the second column) taking what the list's pane
 *  leaves; on a screen too narrow for every column, the figures after the name scroll. */
void fitColumns(QTableView *p_table);
/** The look, and the columns titled and, where widths are given, sized and fitted. */
void setUp(QTableWidget *p_table, const QStringList &p_headers, const QList<int> &p_widths = {});
/** Writes a row: the first cell (the code) in p_codeFont, the others in the table's font.
 *  Campaign texts are shown as they are (a table cell is plain text). */
void setRow(QTableWidget *p_table, int p_row, const QStringList &p_cells, const QFont &p_codeFont);
/** The table's font in bold, the font of the code cells. */
QFont codeFont(const QTableView *p_table);
/** Return or keypad Enter on the table does what a double click on its current row does
 *  (p_open), and nothing without a current row; either way the key goes no further, so a
 *  list never presses its window's OK. */
void openOnReturn(QAbstractItemView *p_table, std::function<void()> p_open);

} // namespace EntryTables
