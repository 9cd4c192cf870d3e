#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace KELVOR {
class Chart;
}

/** The data rows of a chart, in the chart's order, each with a box checked when it is
 *  drawn; OK draws exactly the checked rows. Select All and Unselect All change only the
 *  boxes. */
class frmDataRowChooser : public KELVORDialog
{
    Q_OBJECT

public:
    /** The chart is not owned. */
    frmDataRowChooser(KELVOR::Chart *p_chart, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void accept() override;
    void selectAll();
    void unselectAll();

private:
    void fillDataRows();

    QTableWidget *m_table = nullptr;
    QList<QCheckBox *> m_boxes;
    QPushButton *m_btnSelectAll = nullptr;
    QPushButton *m_btnUnselectAll = nullptr;
    KELVOR::Chart *m_chart;
};
