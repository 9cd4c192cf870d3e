#pragma once
#include "reporting/documentbrowser.h"

/** The Reports page: the tree of the installed reports and one tab per opened report; the
 *  Batch Report Generator button runs the selected report for many objects at once. The
 *  reports run against the page's campaign (the open one, or a closed period's). */
class frmReportViewer : public DocumentBrowser
{
    Q_OBJECT

public:
    /** The tree shows the folder (the program's reports unless given). */
    frmReportViewer(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr, const QString &p_folder = QString());

    /** Opens the report in a new tab (the main window's Reports menu calls it). */
    void openReportFile(const QString &p_file) { openFile(p_file); }

public Q_SLOTS:
    void batchPrinting();
};
