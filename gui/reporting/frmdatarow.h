#pragma once
#include "foundation/kelvordialog.h"

class QLineEdit;

namespace KELVOR {
class Campaign;
class DataRow;
}

/** Edits one data row of a custom chart: a label and a query of the report language whose
 *  value, evaluated against the campaign when OK is pressed, becomes the row's value. The
 *  query field shows the row's value as the shortest text that reads back to it, so OK
 *  without a change keeps the value exactly. The row is written only when accepted. */
class frmDataRow : public KELVORDialog
{
    Q_OBJECT

public:
    /** Neither the campaign nor the row is owned. */
    frmDataRow(KELVOR::Campaign *p_campaign, KELVOR::DataRow *p_row, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void accept() override;

private:
    /** Tells the refusal and puts the focus on the field; the editor stays open. */
    void refuse(const QString &p_text, QWidget *p_field);

    QLineEdit *m_label = nullptr;
    QLineEdit *m_query = nullptr;
    KELVOR::DataRow *m_row;
    KELVOR::Campaign *m_campaign;
};
