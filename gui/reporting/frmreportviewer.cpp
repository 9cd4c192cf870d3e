/*
 * Sets up a document browser for reports and adds batch generation to it. The differences from
 * other kinds of document are gathered in one Kind value: where the files are, how to read their
 * information, how to open one and what the extra button looks like. The base class receives that
 * value at construction, and the button then leads to batchPrinting() for the selected file.
 */
#include "reporting/frmreportviewer.h"

#include "foundation/kelvordialog.h"
#include "foundation/prompt.h"
#include "reporting/frmbatchprinting.h"
#include "reporting/frmreport.h"
#include "reporting/reportingpaths.h"
#include "reports/report.h"

#include <QPushButton>

namespace {

DocumentBrowser::Kind reportsKind(const QString &p_folder)
{
    DocumentBrowser::Kind kind;
    kind.title = frmReportViewer::tr("Reports");
    kind.folder = p_folder.isEmpty() ? ReportingPaths::reportsFolder() : p_folder;
    kind.read = [](const QString &p_file, bool &p_ok) {
        return KELVOR::Report::getReportInformations(p_file, ReportingPaths::pictureFolder(), p_ok);
    };
    // Passes on the null that frmReport::open() returns when a report cannot be generated; the
    // reason has been shown by then.
    kind.open = [](const QString &p_file, KELVOR::Campaign *p_campaign, unsigned int p_id) -> KELVORDialog * {
        return frmReport::open(p_file, p_campaign, p_id);
    };
    kind.buttonText = frmReportViewer::tr("Batch Report Generator");
    kind.buttonIcon = QStringLiteral("batch_report.png");
    kind.buttonName = "m_btnBatch";
    return kind;
}

} // namespace

frmReportViewer::frmReportViewer(KELVOR::Campaign *p_campaign, QWidget *p_parent, const QString &p_folder)
    : DocumentBrowser(reportsKind(p_folder), p_campaign, p_parent)
{
    connect(button(), &QPushButton::clicked, this, &frmReportViewer::batchPrinting);
}

// Does nothing without a selected file. The report's information is read from the file at each
// click, and only a report marked as multiple goes on to the batch dialog.
void frmReportViewer::batchPrinting()
{
    const QString file = currentFile();
    if (file.isEmpty())
        return;
    bool ok = false;
    KELVOR::ReportInfos infos = KELVOR::Report::getReportInformations(file, ReportingPaths::pictureFolder(), ok);
    if (!infos.multiple) {
        Prompt::ask(this, QMessageBox::Information, tr("Batch Report Generator"),
                    tr("Batch report generation only works on Multiple-type reports."), QMessageBox::Ok);
        return;
    }
    // The dialog is given the address of infos, a local variable, which works because the dialog
    // is local too and is run before the function returns.
    frmBatchPrinting dialog(file, &infos, campaign(), this);
    Prompt::execFitted(dialog);
}
