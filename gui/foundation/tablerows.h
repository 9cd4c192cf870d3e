#pragma once

class QTableView;

/** Room for the rows of a small table inside a panel (an order's lines, a customer's
 *  payments): the height that shows that many of them whole. */
namespace TableRows {

/** The rows of such a table that a panel keeps in sight at least. */
constexpr int Least = 3;

/** The height of the table showing that many rows whole under its heading, within its
 *  frame, and above a scroll bar across where p_barAcross; whatever rows it holds now, so
 *  that a panel keeps its size from one object to the next. */
int heightFor(const QTableView &p_table, int p_rows, bool p_barAcross = false);

} // namespace TableRows
