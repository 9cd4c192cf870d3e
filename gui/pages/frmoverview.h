#pragma once
#include "foundation/campaignpage.h"

#include <QDate>
#include <QList>
#include <QWidget>

class ElidedLabel;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace KELVOR {
class Campaign;
}

/** The campaign's income statement: "Current" over a chosen range of dates (every
 *  operation at first), beside "Expected" over all dates, which also counts what is not
 *  settled yet. Every figure is asked of the campaign at each `reloadUI()`, which the
 *  campaign's notices of operations (and of what prices them) bring about; the range is
 *  the page's only state and is never stored. */
class frmOverview : public QWidget, public CampaignPage
{
    Q_OBJECT

public:
    /** The campaign is not owned. */
    explicit frmOverview(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }

    /** What the statements show, where they show it: "Current" (22 rows), "Expected" (21). */
    QTableWidget *currentTable() const { return m_current; }
    QTableWidget *expectedTable() const { return m_expected; }

public Q_SLOTS:
    void reloadUI() override;
    /** Asks for the range (the date range window) and shows the figures of the one
     *  chosen; a cancelled choice changes nothing. */
    void selectDateRange();
    /** Shows the figures from p_start to p_end (a null date leaves its side open). */
    void setDateRange(const QDate &p_start, const QDate &p_end);

protected:
    void resizeEvent(QResizeEvent *p_event) override;

private:
    void createUI();
    /** The two statements side by side where the page holds both whole, one below the
     *  other otherwise. */
    void arrangeStatements();

    KELVOR::Campaign *m_campaign;
    QDate m_start;
    QDate m_end;
    ElidedLabel *m_title = nullptr;
    QTableWidget *m_current = nullptr;
    QTableWidget *m_expected = nullptr;
    QLabel *m_range = nullptr;
    QPushButton *m_btnRange = nullptr;
};
