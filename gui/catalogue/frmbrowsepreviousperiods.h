#pragma once
#include "foundation/kelvordialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

/** The closed accounting periods, read only: their frozen financial summaries side by
 *  side (newest first) and, for the period picked in the list, its dates. The window keeps
 *  its place and size. */
class frmBrowsePreviousPeriods : public KELVORDialog
{
    Q_OBJECT

public:
    frmBrowsePreviousPeriods(KELVOR::Campaign *p_campaign, QWidget *p_parent);

public Q_SLOTS:
    void changeShownPeriod();
    /** The first tab ("Global View") stays; other tabs close and their window goes. */
    void closeTab(int p_idTab);

protected:
    void closeEvent(QCloseEvent *p_event) override;

private:
    void createUI();
    void fillSummary();

    KELVOR::Campaign *m_campaign;
    QTabWidget *m_tabs = nullptr;
    QTableWidget *m_summary = nullptr;
    QGroupBox *m_infoBox = nullptr;
    QComboBox *m_periods = nullptr;
    QLabel *m_startDate = nullptr;
    QLabel *m_endDate = nullptr;
    QPushButton *m_btnReports = nullptr;
    QPushButton *m_btnCharts = nullptr;
};
