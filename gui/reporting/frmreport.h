#pragma once
#include "foundation/kelvordialog.h"
#include "reporting/campaignprinter.h"

class ReportSave;
class QPushButton;
class QScrollArea;

namespace KELVOR {
class Campaign;
class Report;
}

/** One generated report (an invoice, a list, a batch of documents merged), printed or
 *  saved as PDF, OpenDocument text, HTML or PostScript. A window closed is deleted, with
 *  its report. Reports print on the campaign's printer, which keeps the settings chosen in
 *  the print dialog for the next print. */
class frmReport : public KELVORDialog
{
    Q_OBJECT

public:
    /** Generates the report file for the object at position p_id of the report's type
     *  (reports about the campaign ignore it), under the wait cursor. When it cannot be
     *  generated, or the web engine cannot start here, shows why and returns null: no
     *  window is left. The window is not shown: the caller shows it (maximized) or places
     *  it in a tab. */
    static frmReport *open(const QString &p_file, KELVOR::Campaign *p_campaign, unsigned int p_id,
                           QWidget *p_parent = nullptr);
    /** Whether a report can be shown here: when the web engine cannot start (see
     *  KELVOR::WebEngineStart) or its library cannot be loaded (KELVOR::WebViews, which
     *  loads it on the first call), tells why in a warning with that title and returns
     *  false, and the program goes on without it. */
    static bool webEngineStarts(QWidget *p_parent, const QString &p_title);
    /** The message of a failed print or save, followed, on a line of its own, by what the
     *  report says went wrong in the web engine, when it says something. */
    static QString withReason(const QString &p_failure, const KELVOR::Report &p_report);
    /** The message followed, on a line of its own, by the reason, when there is one. */
    static QString withReason(const QString &p_failure, const QString &p_reason);
    /** Around a report already generated, which the window takes over. It prints on the
     *  campaign's printer, or on a printer of its own when there is no campaign. */
    frmReport(KELVOR::Report *p_report, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~frmReport() override;

    KELVOR::Report *report() const { return m_report; }

public Q_SLOTS:
    /** Prints after the print dialog; a failed print is told. */
    void print();
    /** Saves in the format the user picks, under a progress dialog that can be cancelled
     *  (`ReportSave`): the save goes on after the slot has returned. A failed save is told
     *  with its reason, never a success nor a save cancelled. */
    void saveAs();

private:
    void setupUi();

    QScrollArea *m_scrollArea = nullptr;
    QPushButton *m_btnSaveAs = nullptr;
    QPushButton *m_btnPrint = nullptr;
    /** The save running, if one runs. */
    ReportSave *m_reportSave = nullptr;
    KELVOR::Report *m_report;
    KELVOR::Campaign *m_campaign;
    CampaignPrinter m_printer;
};
