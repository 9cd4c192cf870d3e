#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

class QLabel;
class QTabWidget;

namespace KELVOR {
class Campaign;
}

/** The campaign's figures on six tabs (General, Customers, Vendors, PLUs, Orders,
 *  Deliveries), computed once when the window is made; later changes of the campaign do
 *  not reach it. Closing it only hides it. */
class frmStats : public KELVORDialog
{
    Q_OBJECT

public:
    /** The campaign is not owned; it must outlive the window. */
    frmStats(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The text of a tab (`StatsPages::Tab`), as its label shows it. */
    QString tabText(int p_tab) const;

private:
    void createUI();

    QTabWidget *m_tabs = nullptr;
    QList<QLabel *> m_labels;
    KELVOR::Campaign *m_campaign;
};
