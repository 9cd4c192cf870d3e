/*
 * Lets the user compose a chart in a form and hands the result to a chart object supplied by the
 * caller. Data rows live in m_rows while the dialog is open, and the table is a read-only picture
 * of that list, row i showing entry i. Adding, modifying and removing change the list first and
 * then redraw the table, so the two stay aligned. The chart itself is touched in accept() only,
 * once a title is there, which is why leaving by Cancel needs no undo.
 */
#include "reporting/frmgeneratechart.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "reporting/frmdatarow.h"
#include "reports/chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using KELVOR::Chart;

// Both pointers are kept as given and used later, the campaign by the row editor and the chart by
// accept(), so both must stay alive as long as the dialog is in use.
frmGenerateChart::frmGenerateChart(KELVOR::Campaign *p_campaign, Chart *p_chart, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_chart(p_chart), m_campaign(p_campaign)
{
    createUI();
}

// Builds the two groups side by side, then fills and connects the widgets. The lambdas run on
// members of this dialog, so the setup lines after the form rely on the widgets they have
// assigned.
void frmGenerateChart::createUI()
{
    setHeaderText(tr("Chart Generator"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("chart48.png")));

    FormBuilder form(centralWidget());
    form.beside([this](FormBuilder &p_strip) {
        m_general = p_strip.group(tr("General"), "m_general", [this](FormBuilder &p_box) {
            m_title = p_box.field<QLineEdit>(tr("Title :"), "m_title");
            m_subtitle = p_box.field<QLineEdit>(tr("Subitle :"), "m_subtitle");
            m_xLabel = p_box.field<QLineEdit>(tr("X Label :"), "m_xLabel");
            m_yLabel = p_box.field<QLineEdit>(tr("Y Label :"), "m_yLabel");
            m_type = p_box.field<QComboBox>(tr("Type :"), "m_type");
            m_xGrid = p_box.add(new QCheckBox(tr("Show X Grid")), "m_xGrid");
            m_yGrid = p_box.add(new QCheckBox(tr("Show Y Grid")), "m_yGrid");
            m_dataLabels = p_box.add(new QCheckBox(tr("Show Data Labels")), "m_dataLabels");
            m_legend = p_box.add(new QCheckBox(tr("Show Legend")), "m_legend");
            m_average = p_box.add(new QCheckBox(tr("Show Average")), "m_average");
        });
        m_data = p_strip.group(tr("Data"), "m_data", [this](FormBuilder &p_box) {
            m_table = p_box.add(new QTableWidget(0, 2), "m_table", 1);
            m_btnAdd = p_box.button(tr("&Add"), QStringLiteral("list-add.png"), "m_btnAdd");
            m_btnModify = p_box.button(tr("&Modify"), QStringLiteral("modify.png"), "m_btnModify");
            m_btnRemove = p_box.button(tr("&Remove"), QStringLiteral("list-remove.png"), "m_btnRemove");
        });
    });
    // In the order of Chart::DisplayType.
    m_type->addItems({tr("Column Display"), tr("Row Display"), tr("Pie Display"), tr("Area Display"),
                      tr("Line Display"), tr("Dots Display")});
    m_table->setHorizontalHeaderLabels({tr("Label"), tr("Value")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place: a change typed into a cell would never reach m_rows. With
    // single row selection, the current row is the one index that modifyData() and removeData()
    // need.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(this, &KELVORDialog::btnOKClicked, this, &frmGenerateChart::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmGenerateChart::reject);
    connect(m_btnAdd, &QPushButton::clicked, this, &frmGenerateChart::addData);
    connect(m_btnModify, &QPushButton::clicked, this, &frmGenerateChart::modifyData);
    connect(m_btnRemove, &QPushButton::clicked, this, &frmGenerateChart::removeData);
    // A double click gives the cell's row and column, which the slot does not take; modifyData()
    // asks the table for its current row instead, so the button and the double click share one
    // path.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &frmGenerateChart::modifyData);
}

// Redraws the whole table from m_rows. Setting the row count first drops surplus rows after a
// removal and makes room after an addition; setItem() then replaces the old items, which the table
// deletes itself.
void frmGenerateChart::updateDataTable()
{
    m_table->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        m_table->setItem(i, 0, new QTableWidgetItem(m_rows.at(i).label()));
        // Six significant digits are for display only: 1234567 appears as 1.23457e+06, while the
        // row in m_rows keeps its full value and is what the chart receives.
        m_table->setItem(i, 1, new QTableWidgetItem(QString::number(m_rows.at(i).value(), 'g', 6)));
    }
}

// The editor works on a local row, which joins the list only when the editor is accepted, so a
// cancelled entry leaves no trace.
void frmGenerateChart::addData()
{
    KELVOR::DataRow row;
    frmDataRow editor(m_campaign, &row, this);
    if (Prompt::execFitted(editor) != QDialog::Accepted)
        return;
    m_rows.append(row);
    updateDataTable();
}

// Edits a copy of the current row and puts it back at the same index on acceptance, so a cancelled
// edit changes nothing and the order of the rows is kept.
void frmGenerateChart::modifyData()
{
    const int index = m_table->currentRow();
    // The current row is -1 when the table has none, for instance while it is empty; the index is
    // checked before the list is read.
    if (index < 0 || index >= m_rows.size())
        return;
    KELVOR::DataRow row = m_rows.at(index);
    frmDataRow editor(m_campaign, &row, this);
    if (Prompt::execFitted(editor) != QDialog::Accepted)
        return;
    m_rows[index] = row;
    updateDataTable();
}

void frmGenerateChart::removeData()
{
    if (m_table->currentRow() < 0)
        return;
    if (Prompt::ask(this, QMessageBox::Question, tr("Remove Data"), tr("Are you sure you want to remove this data row ?"),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The row is read again after the question has been answered, and checked against the list, so
    // the removal uses the table's state at that moment.
    const int index = m_table->currentRow();
    if (index >= 0 && index < m_rows.size())
        m_rows.removeAt(index);
    updateDataTable();
}

// Checks the title, copies every field to the chart, then closes. A missing title returns before
// the first setter, so the chart is still untouched and the dialog stays open with the title field
// focused.
void frmGenerateChart::accept()
{
    if (m_title->text().isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Please enter a title."), QMessageBox::Ok);
        m_title->setFocus();
        return;
    }
    m_chart->setTitle(m_title->text());
    m_chart->setSubtitle(m_subtitle->text());
    m_chart->setXLabel(m_xLabel->text());
    m_chart->setYLabel(m_yLabel->text());
    m_chart->setXGridVisible(m_xGrid->isChecked());
    m_chart->setYGridVisible(m_yGrid->isChecked());
    m_chart->setDataLabelsVisible(m_dataLabels->isChecked());
    m_chart->setLegendVisible(m_legend->isChecked());
    m_chart->setAverageVisible(m_average->isChecked());
    // Set last, so the chart's own reaction to its type (labels swapped for rows, the
    // legend of a pie) acts on what the user entered.
    const int type = m_type->currentIndex();
    // The combo index is used directly as the display type, so index 2, Pie Display, must be the
    // third type. An index outside the list, such as -1 for no selection, falls back to columns.
    m_chart->setDisplayType(type >= 0 && type <= int(Chart::DotsDisplay) ? Chart::DisplayType(type)
                                                                          : Chart::ColumnDisplay);
    // Each row is copied to a new object, so the chart's rows are separate from m_rows, which goes
    // away with the dialog. They are added in the order of the table.
    for (const KELVOR::DataRow &row : std::as_const(m_rows))
        m_chart->addDataRow(new KELVOR::DataRow(row));
    done(QDialog::Accepted);
}
