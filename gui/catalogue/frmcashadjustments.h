#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

class QPushButton;
class QTableWidget;

/** The campaign's cash adjustments: listed, added and modified through the adjustment
 *  editor, and removed. Rows stand for adjustments by stored id, fetched again when acted
 *  on; the list follows the campaign's notices of cash adjustments and keeps the current
 *  one. The caller checks the right to manage cash adjustments. */
class frmCashAdjustments : public KELVORDialog
{
    Q_OBJECT

public:
    frmCashAdjustments(KELVOR::Campaign *p_campaign, QWidget *p_parent);

public Q_SLOTS:
    void updateAdjustments();
    void addAdjustment();
    void modifyAdjustment();
    void deleteAdjustment();
    void findObject();
    void help();

private:
    void createUI();
    /** The stored id of the current row's adjustment; 0 without a current row. */
    quint32 currentId() const;

    KELVOR::Campaign *m_campaign;
    QList<quint32> m_adjustmentIds;

    QTableWidget *m_table = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnHelp = nullptr;
};
