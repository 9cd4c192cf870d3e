#pragma once
#include "foundation/kelvordialog.h"

class QPushButton;
class QTableWidget;

namespace KELVOR {
class Discount;
}

/** The triggers of one discount (the discount editor's working copy): lists them, adds one
 *  built by frmAddDiscountTrigger and removes the current one, on that discount directly. */
class frmDiscountTriggers : public KELVORDialog
{
    Q_OBJECT

public:
    /** The discount is not owned and must outlive the dialog. */
    frmDiscountTriggers(KELVOR::Discount *p_discount, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void addTrigger();
    void removeTrigger();

private:
    void reloadTriggers();

    KELVOR::Discount *m_discount;
    KELVOR::Campaign *m_campaign;
    QTableWidget *m_triggers = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
};
