#pragma once
#include "foundation/kelvordialog.h"
#include "reporting/campaignprinter.h"

class QComboBox;
class QLabel;
class QListView;
class QPushButton;

#include <memory>

namespace KELVOR {
class Campaign;
class Report;
struct ReportInfos;
}

/** Runs one report about one object for many objects of its type at once and delivers the
 *  merged document: saved to a PDF, OpenDocument text or HTML file, printed, or shown in a
 *  report window. The list holds every object of the report's type in the campaign's order,
 *  each by its stored id, all selected at first; selecting or unselecting all is one
 *  range, whatever the number of objects. The reports are made for the objects selected,
 *  at the positions they hold when OK is pressed; those another user removed meanwhile
 *  are named in a count and left out. A document that fails for an object is named in a
 *  message; "Generated %1 reports." is said only when all were. */
class frmBatchPrinting : public KELVORDialog
{
    Q_OBJECT

public:
    enum Destination { SaveToDisk = 0, Print = 1, Screen = 2 };

    /** The information is the caller's and must outlive the dialog; the campaign is not
     *  owned. The report window of the Screen destination belongs to the parent (the page
     *  of the campaign), so that it never outlives the campaign. */
    frmBatchPrinting(const QString &p_file, KELVOR::ReportInfos *p_infos, KELVOR::Campaign *p_campaign,
                     QWidget *p_parent = nullptr);

public Q_SLOTS:
    void generateReports();
    void selectAll();
    void unselectAll();

private:
    void setupUi();
    void fillObjectList();
    /** The selected rows, in ascending order. */
    QList<int> selectedRows() const;
    /** The positions the rows' objects hold in the campaign now, in the rows' order;
     *  p_gone counts those no longer in it. */
    QList<int> positionsOf(const QList<int> &p_rows, int *p_gone) const;
    /** Delivers the merged document; false, after telling why, when that failed. */
    bool deliver(std::unique_ptr<KELVOR::Report> &p_report, Destination p_destination, const QString &p_file,
                 int p_format);
    /** Tells the objects whose document failed; false when none did. */
    bool tellFailures(const KELVOR::Report &p_report);

    QLabel *m_instructions = nullptr;
    QLabel *m_type = nullptr;
    QComboBox *m_destination = nullptr;
    QListView *m_objects = nullptr;
    QPushButton *m_btnSelectAll = nullptr;
    QPushButton *m_btnUnselectAll = nullptr;
    QString m_file;
    KELVOR::ReportInfos *m_infos;
    KELVOR::Campaign *m_campaign;
    CampaignPrinter m_printer;
};
