#pragma once
#include "foundation/kelvordialog.h"

#include <QStringList>

class QTableWidget;

namespace KELVOR {
class ReportTrad;
}

/** The translations of the report strings, one row per original string (its row header)
 *  with its translation editable in place. OK writes every row into the table and the
 *  table into its file; a file that cannot be written is told and the editor stays open.
 *  Cancel changes nothing. */
class frmTraductor : public KELVORDialog
{
    Q_OBJECT

public:
    explicit frmTraductor(QWidget *p_parent = nullptr);

public Q_SLOTS:
    void accept() override;
    /** Selects the first row whose original string, else whose translation, holds the
     *  text asked for, case ignored. */
    void findString();

private:
    void fillGrid();

    KELVOR::ReportTrad *m_strings;
    QStringList m_originals;
    QTableWidget *m_grid = nullptr;
};
