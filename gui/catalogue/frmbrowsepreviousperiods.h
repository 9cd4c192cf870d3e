#pragma once
#include "foundation/kelvordialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

/** The closed accounting periods, read only: their frozen financial summaries side by
 *  side (newest first) and, for the period picked in the list, its dates, its reports and
 *  its charts (the reporting area's pages, made through the launcher's page registry on the
 *  period's own campaign, in tabs of their own). The window keeps its place and size. */
class frmBrowsePreviousPeriods : public KELVORDialog
{
    Q_OBJECT

public:
    frmBrowsePreviousPeriods(KELVOR::Campaign *p_campaign, QWidget *p_parent);

public Q_SLOTS:
    void changeShownPeriod();
    void openReportsForPeriod();
    void openChartsForPeriod();
    /** The first tab ("Global View") stays; other tabs close and their window goes. */
    void closeTab(int p_idTab);

protected:
    void closeEvent(QCloseEvent *p_event) override;

private:
    void createUI();
    void fillSummary();
    /** Opens the page of that id on the chosen period's campaign in a new tab. */
    void openPeriodPage(const char *p_pageId, const char *p_icon, const QString &p_title);
    /** Whether a page of that id can be made here. */
    bool offersPage(const char *p_pageId) const;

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
