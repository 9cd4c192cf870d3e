#include "exchange/csvgridfill.h"

#include <QProgressDialog>
#include <QTableWidget>

namespace {

// Lines written between two looks at the progress dialog: often enough for Cancel to
// answer at once, seldom enough that the events it handles cost nothing.
constexpr qsizetype LinesPerStep = 500;

} // namespace

CSVGridFill::CSVGridFill(QTableWidget *p_grid) : m_grid(p_grid), m_rowsBefore(p_grid->rowCount()) {}

CSVGridFill::~CSVGridFill() = default;

bool CSVGridFill::isFree(int p_row) const
{
    for (int column = 0; column < 3; ++column) {
        const QTableWidgetItem *item = m_grid->item(p_row, column);
        if (item && !item->text().isEmpty())
            return false;
    }
    return true;
}

bool CSVGridFill::place(const QStringList &p_fields)
{
    if (p_fields.isEmpty())
        return false;
    int target = m_from;
    while (target < m_grid->rowCount() && !isFree(target))
        ++target;
    if (target == m_grid->rowCount())
        m_grid->insertRow(target);
    for (int column = 0; column < p_fields.size() && column < m_grid->columnCount(); ++column) {
        m_replaced.push_back(Replaced{target, column, std::unique_ptr<QTableWidgetItem>(m_grid->takeItem(target, column))});
        m_grid->setItem(target, column, new QTableWidgetItem(p_fields.at(column)));
    }
    m_from = target;
    return true;
}

bool CSVGridFill::replaceAll(const QList<QStringList> &p_records, QProgressDialog *p_progress)
{
    // What the grid holds goes aside, to come back on a cancel.
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        for (int column = 0; column < m_grid->columnCount(); ++column) {
            if (QTableWidgetItem *item = m_grid->takeItem(row, column))
                m_replaced.push_back(Replaced{row, column, std::unique_ptr<QTableWidgetItem>(item)});
        }
    }
    if (m_grid->rowCount() <= p_records.size())
        m_grid->setRowCount(int(p_records.size()) + 1);
    if (p_progress)
        p_progress->setRange(0, int(p_records.size()));
    for (qsizetype i = 0; i < p_records.size(); ++i) {
        if (p_progress && i % LinesPerStep == 0) {
            p_progress->setValue(int(i));
            if (p_progress->wasCanceled()) {
                undo();
                return false;
            }
        }
        const QStringList &fields = p_records.at(i);
        const int row = int(i) + 1;
        for (int column = 0; column < fields.size() && column < m_grid->columnCount(); ++column) {
            // A cell without an item is empty everywhere: none is made for an empty field.
            if (fields.at(column).isEmpty())
                continue;
            m_replaced.push_back(Replaced{row, column, nullptr});
            m_grid->setItem(row, column, new QTableWidgetItem(fields.at(column)));
        }
    }
    if (p_progress)
        p_progress->setValue(int(p_records.size()));
    m_from = int(p_records.size()) + 1;
    return true;
}

void CSVGridFill::undo()
{
    // Last first: a cell written twice gets back the item it had before the fill.
    for (auto replaced = m_replaced.rbegin(); replaced != m_replaced.rend(); ++replaced) {
        if (replaced->item)
            m_grid->setItem(replaced->row, replaced->column, replaced->item.release());
        else
            delete m_grid->takeItem(replaced->row, replaced->column);
    }
    m_replaced.clear();
    if (m_grid->rowCount() > m_rowsBefore)
        m_grid->setRowCount(m_rowsBefore);
    m_from = 1;
}
