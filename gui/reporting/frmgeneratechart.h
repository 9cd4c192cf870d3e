#pragma once
#include "foundation/kelvordialog.h"
#include "reports/datarow.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace KELVOR {
class Campaign;
class Chart;
}

/** Composes a chart by hand: titles, axis labels, display type, five display options and
 *  data rows whose values come from queries of the report language. OK fills the caller's
 *  chart (a title is required; blanks count as one); Cancel leaves it as it was. The
 *  dialog never creates, shows or deletes the chart. */
class frmGenerateChart : public KELVORDialog
{
    Q_OBJECT

public:
    /** Neither the campaign nor the chart is owned. */
    frmGenerateChart(KELVOR::Campaign *p_campaign, KELVOR::Chart *p_chart, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void accept() override;
    void addData();
    void modifyData();
    void removeData();

private:
    void createUI();
    void updateDataTable();

    QGroupBox *m_general = nullptr;
    QGroupBox *m_data = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_subtitle = nullptr;
    QLineEdit *m_xLabel = nullptr;
    QLineEdit *m_yLabel = nullptr;
    QComboBox *m_type = nullptr;
    QCheckBox *m_xGrid = nullptr;
    QCheckBox *m_yGrid = nullptr;
    QCheckBox *m_dataLabels = nullptr;
    QCheckBox *m_legend = nullptr;
    QCheckBox *m_average = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QList<KELVOR::DataRow> m_rows;
    KELVOR::Chart *m_chart;
    KELVOR::Campaign *m_campaign;
};
