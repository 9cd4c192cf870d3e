#pragma once
#include "exchange/frmbatchimport.h"
#include "exchange/importcheck.h"

#include "support/gui/widgetfinder.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace KelvorTest {

/** Fills the import grid by the names of its widgets, as a person does. */
class ImportDriver
{
public:
    explicit ImportDriver(frmBatchImport &p_dialog) : m_dialog(p_dialog) {}

    QTableWidget *grid() const { return named<QTableWidget>(&m_dialog, "m_grid"); }
    QComboBox *column(int p_column) const
    {
        return named<QComboBox>(&m_dialog, QStringLiteral("m_columnType%1").arg(p_column).toLatin1().constData());
    }
    void setColumns(const QList<ImportColumn> &p_columns) const
    {
        for (int column = 0; column < 10; ++column)
            this->column(column)->setCurrentIndex(int(p_columns.value(column, ImportColumn::None)));
    }
    void setType(int p_index) const { named<QComboBox>(&m_dialog, "m_objectType")->setCurrentIndex(p_index); }
    /** Writes the row's cells from column 0 on, as typing does. */
    void setRow(int p_row, const QStringList &p_cells) const
    {
        for (int column = 0; column < p_cells.size(); ++column) {
            grid()->setCurrentCell(p_row, column);
            grid()->setItem(p_row, column, new QTableWidgetItem(p_cells.at(column)));
        }
    }
    QString cell(int p_row, int p_column) const
    {
        const QTableWidgetItem *item = grid()->item(p_row, p_column);
        return item ? item->text() : QString();
    }
    void ok() const { QTest::mouseClick(usable<QPushButton>(&m_dialog, "btnOK"), Qt::LeftButton); }

private:
    frmBatchImport &m_dialog;
};

} // namespace KelvorTest
