#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

class QLabel;
class QTabWidget;

namespace KELVOR {
class Campaign;
}

/** The campaign's figures on six tabs (General, Customers, Vendors, PLUs, Orders,
 *  Deliveries), computed when the window is made and again after every change of the
 *  campaign (any object may move a figure): at once while the window is on screen, when it
 *  is shown next while it is hidden. Closing it only hides it. */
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
    /** Computes every figure and shows it. */
    void showFigures();

    QTabWidget *m_tabs = nullptr;
    QList<QLabel *> m_labels;
    KELVOR::Campaign *m_campaign;
};
