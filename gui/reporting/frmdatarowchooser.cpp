/*
 * Shows a chart's data rows in a two-column table, label and check box, and copies the boxes back
 * to the chart on OK. The position in the list of boxes is the link between the two:
 * fillDataRows() adds one box per chart row in order, and accept() uses the same index to set each
 * row's visibility. Until then the chart is only read, so Cancel has nothing to undo.
 */
#include "reporting/frmdatarowchooser.h"

#include "foundation/installpaths.h"
#include "reports/chart.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

frmDataRowChooser::frmDataRowChooser(KELVOR::Chart *p_chart, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_chart(p_chart)
{
    setHeaderText(tr("Visible Data Rows"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("chart48.png")));

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("m_table"));
    m_btnSelectAll = new QPushButton(InstallPaths::icon(QStringLiteral("select_all.png")), tr("Select All"), this);
    m_btnSelectAll->setObjectName(QStringLiteral("m_btnSelectAll"));
    m_btnUnselectAll = new QPushButton(InstallPaths::icon(QStringLiteral("clear.png")), tr("Unselect All"), this);
    m_btnUnselectAll->setObjectName(QStringLiteral("m_btnUnselectAll"));
    insertButton(m_btnSelectAll, 0);
    insertButton(m_btnUnselectAll, 1);

    m_table->setColumnCount(2);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->hide();
    setCentralWidget(m_table);
    fillDataRows();

    connect(this, &KELVORDialog::btnCancelClicked, this, &frmDataRowChooser::reject);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmDataRowChooser::accept);
    connect(m_btnSelectAll, &QPushButton::clicked, this, &frmDataRowChooser::selectAll);
    connect(m_btnUnselectAll, &QPushButton::clicked, this, &frmDataRowChooser::unselectAll);
}

void frmDataRowChooser::fillDataRows()
{
    m_table->setRowCount(int(m_chart->dataRowCount()));
    for (unsigned int i = 0; i < m_chart->dataRowCount(); ++i) {
        const KELVOR::DataRow *row = m_chart->getDataRow(i);
        auto *box = new QCheckBox;
        box->setObjectName(QStringLiteral("m_row%1").arg(i));
        // A row the chart returns as null still gets a table line, with no label and an unchecked
        // box; skipping it would shift the boxes after it onto the wrong chart rows.
        box->setChecked(row && row->isVisible());
        m_boxes << box;
        m_table->setItem(int(i), 0, new QTableWidgetItem(row ? row->label() : QString()));
        // The table takes ownership of the box, which was made without a parent; m_boxes only
        // points to it.
        m_table->setCellWidget(int(i), 1, box);
    }
    m_table->resizeColumnsToContents();
}

void frmDataRowChooser::accept()
{
    // With three rows and only the middle box cleared, the calls set row 0 visible, row 1 hidden
    // and row 2 visible.
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        m_chart->setDataRowVisible(m_boxes.at(i)->isChecked(), unsigned(i));
    m_chart->update();
    KELVORDialog::accept();
}

void frmDataRowChooser::selectAll()
{
    for (QCheckBox *box : std::as_const(m_boxes))
        box->setChecked(true);
}

void frmDataRowChooser::unselectAll()
{
    for (QCheckBox *box : std::as_const(m_boxes))
        box->setChecked(false);
}
