#pragma once
#include <QString>
#include <QStringList>
#include <source_location>

class QWidget;

namespace KelvorTest {

/** Drives an object table (KELVORTable) through its named parts: the view table, the
 *  category tree catTree, the filter bar filterWidget with filterEdit and
 *  statusFilter. Rows are read from the view's model, in the order shown. Each action
 *  fails the test at the caller's line, and returns false, when a part it needs is missing,
 *  hidden or disabled, or the row or category is not there. */
class TableDriver
{
public:
    using Where = std::source_location;

    explicit TableDriver(QWidget &p_table) : m_table(p_table) {}

    int rowCount() const;
    /** The texts of a column, row by row. */
    QStringList column(int p_column) const;
    /** The row whose cell in that column shows exactly the text; -1 when none. */
    int rowOf(const QString &p_text, int p_column = 1) const;

    /** Clicks the row (its first visible cell), which makes it current. */
    bool click(int p_row, Where p_where = Where::current());
    /** Double-clicks the row. */
    bool doubleClick(int p_row, Where p_where = Where::current());
    /** Presses and releases the key over the view (Return modifies, Delete deletes). */
    bool press(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers = {}, Where p_where = Where::current());
    /** Types the text into the emptied filter field (the filter bar must be shown). */
    bool filter(const QString &p_text, Where p_where = Where::current());
    /** Chooses that entry of the status filter (the filter bar must be shown). */
    bool status(int p_entry, Where p_where = Where::current());
    /** Makes the category of that name current in the shown category tree. */
    bool category(const QString &p_name, Where p_where = Where::current());

private:
    QWidget &m_table;
};

} // namespace KelvorTest
