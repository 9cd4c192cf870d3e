/*
 * Gives the entry dialogs' tables a common look, writes their rows and makes Return open the
 * current one. setUp applies setLook, titles and sizes the columns, then ends with fitColumns, so
 * a table filled through setRow is set up once beforehand. openOnReturn stands apart from these
 * and works on any item view through an event filter.
 */
#include "entry/entrytables.h"

#include "foundation/columnfit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include <utility>

namespace {

/** The Return key of one table (see EntryTables::openOnReturn). */
class ReturnOpens : public QObject
{
public:
    ReturnOpens(QAbstractItemView *p_table, std::function<void()> p_open)
        : QObject(p_table), m_table(p_table), m_open(std::move(p_open))
    {
        p_table->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (p_watched != m_table || p_event->type() != QEvent::KeyPress)
            return QObject::eventFilter(p_watched, p_event);
        const auto *key = static_cast<QKeyEvent *>(p_event);
        // Other keys go on to the table, so arrows still move the current row.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // A held Return opens once: its repeats are swallowed below without calling m_open again.
        if (m_table->currentIndex().isValid() && !key->isAutoRepeat())
            m_open();
        return true;
    }

private:
    QAbstractItemView *m_table;
    std::function<void()> m_open;
};

} // namespace

namespace EntryTables {

void setLook(QTableView *p_table)
{
    p_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    p_table->setSelectionMode(QAbstractItemView::SingleSelection);
    p_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p_table->verticalHeader()->hide();
    p_table->setAlternatingRowColors(true);
}

void setUp(QTableWidget *p_table, const QStringList &p_headers, const QList<int> &p_widths)
{
    setLook(p_table);
    // The columns come before the labels, which are given only to columns that exist.
    p_table->setColumnCount(int(p_headers.size()));
    p_table->setHorizontalHeaderLabels(p_headers);
    for (int column = 0; column < p_widths.size(); ++column)
        p_table->setColumnWidth(column, p_widths.at(column));
    fitColumns(p_table);
}

void fitColumns(QTableView *p_table)
{
    ColumnFit *fit = ColumnFit::withFreeColumn(p_table, 1);
    fit->askWidthForAllColumns();
    // A row's code and name say what it is: they stay in view where its figures scroll.
    fit->mayScrollAcross();
}

void setRow(QTableWidget *p_table, int p_row, const QStringList &p_cells, const QFont &p_codeFont)
{
    for (int column = 0; column < p_cells.size(); ++column) {
        auto *cell = new QTableWidgetItem(p_cells.at(column));
        if (column == 0)
            cell->setFont(p_codeFont);
        // The table takes ownership of the cell and deletes the one it replaces; the row must
        // already exist.
        p_table->setItem(p_row, column, cell);
    }
}

QFont codeFont(const QTableView *p_table)
{
    QFont font = p_table->font();
    font.setBold(true);
    return font;
}

void openOnReturn(QAbstractItemView *p_table, std::function<void()> p_open)
{
    // The table is the filter's parent and deletes it.
    new ReturnOpens(p_table, std::move(p_open));
}

} // namespace EntryTables
