/*
 * Generates a report from its file, shows it in a scrollable window and sends it to a printer or a
 * file. The static open() is the usual way in: it checks the web engine, loads the report and
 * builds the window only when both succeed. Printing runs to its end inside print(), while
 * saveAs() starts a ReportSave object and returns, the rest happening when that object signals its
 * end. Failures of both pass through withReason(), which adds the cause when one is known.
 */
#include "reporting/frmreport.h"

#include "campaign/campaign.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/safeprinting.h"
#include "foundation/settingkeys.h"
#include "foundation/waitcursor.h"
#include "reporting/reportsave.h"
#include "reporting/reportingpaths.h"
#include "foundation/saveformats.h"
#include "reports/report.h"
#include "reports/webenginestart.h"
#include "reports/webviews.h"

#include <QPushButton>
#include <QScrollArea>

using KELVOR::Report;

namespace {

/** In the order of ReportSave's formats. */
SaveFormats reportFormats()
{
    return SaveFormats({{frmReport::tr("PDF"), QStringLiteral(".pdf")},
                        {frmReport::tr("Open Document Text"), QStringLiteral(".odt")},
                        {frmReport::tr("HTML"), QStringLiteral(".html")},
                        {frmReport::tr("PostScript"), QStringLiteral(".ps")}});
}

} // namespace

// Reads the report's last output error at the time of the call, so it belongs right after the
// output that failed.
QString frmReport::withReason(const QString &p_failure, const Report &p_report)
{
    return withReason(p_failure, p_report.lastOutputError());
}

// With an empty reason the message comes back as it is, without a trailing line break.
QString frmReport::withReason(const QString &p_failure, const QString &p_reason)
{
    return p_reason.isEmpty() ? p_failure : p_failure + QLatin1Char('\n') + p_reason;
}

// Asks two questions in turn and keeps the first refusal: the library is tried only when the
// engine has no objection of its own. An empty text means that nothing stands in the way.
bool frmReport::webEngineStarts(QWidget *p_parent, const QString &p_title)
{
    QString refusal = KELVOR::WebEngineStart::refusal();
    // The engine's library is loaded here, the first time a report is shown.
    if (refusal.isEmpty())
        refusal = KELVOR::WebViews::unavailable();
    if (refusal.isEmpty())
        return true;
    qCWarning(lcReporting) << "the web engine cannot start here: no report is shown";
    Prompt::ask(p_parent, QMessageBox::Warning, p_title, refusal, QMessageBox::Ok);
    return false;
}

// The engine is checked before the Report is made, so a refusal costs no loading. The caller must
// handle a null result.
frmReport *frmReport::open(const QString &p_file, KELVOR::Campaign *p_campaign, unsigned int p_id, QWidget *p_parent)
{
    if (!webEngineStarts(p_parent, tr("Report")))
        return nullptr;
    // The unique_ptr holds the report until loading has succeeded; the early return after a failed
    // load deletes it.
    auto report = std::make_unique<Report>(p_campaign, ReportingPaths::pictureFolder(),
                                           ReportingPaths::styleSheetOf(p_campaign), p_id);
    KELVOR::ZOVErrorCode code;
    {
        // The inner block ends the wait cursor before a message can open, so the user does not
        // face a question under a busy pointer.
        WaitCursor wait;
        code = report->loadReport(p_file);
    }
    if (code != KELVOR::ReportNoError) {
        qCInfo(lcReporting) << "report not generated, code" << int(code);
        Prompt::ask(p_parent, QMessageBox::Information, tr("Report"),
                    tr("Impossible to display the report : \n%1")
                        .arg(KELVOR::getLiteralZOVErrorCode(code, KELVOR::XMLError(), report->lastParserError())),
                    QMessageBox::Ok);
        return nullptr;
    }
    // Ownership leaves the unique_ptr here and passes to the window, which puts the report in its
    // scroll area.
    auto *window = new frmReport(report.release(), p_campaign, p_parent);
    return window;
}

frmReport::frmReport(Report *p_report, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_report(p_report), m_campaign(p_campaign), m_printer(p_campaign)
{
    // Closing the window deletes it, so a pointer obtained from open() must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(640, 480);
    setupUi();
}

frmReport::~frmReport() = default;

void frmReport::setupUi()
{
    hideHeader();
    m_btnSaveAs = new QPushButton(InstallPaths::icon(QStringLiteral("save-as.png")), tr("&Save As"), this);
    m_btnSaveAs->setObjectName(QStringLiteral("m_btnSaveAs"));
    m_btnPrint = new QPushButton(InstallPaths::icon(QStringLiteral("print.png")), tr("&Print"), this);
    m_btnPrint->setObjectName(QStringLiteral("m_btnPrint"));
    insertButton(m_btnSaveAs, 0);
    insertButton(m_btnPrint, 1);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("m_scrollArea"));
    // QScrollArea takes ownership of its widget, so the report is deleted along with the window
    // and needs no delete in the destructor.
    m_scrollArea->setWidget(m_report);
    m_scrollArea->setWidgetResizable(true);
    setCentralWidget(m_scrollArea);
    setWindowTitle(m_report->infos().name);

    connect(this, &KELVORDialog::btnCloseClicked, this, &frmReport::close);
    connect(m_btnPrint, &QPushButton::clicked, this, &frmReport::print);
    connect(m_btnSaveAs, &QPushButton::clicked, this, &frmReport::saveAs);
}

// Returns without printing or a message when the printer's ask() gives false. The result is kept
// in a variable so that the wait cursor is gone before a failure is told.
void frmReport::print()
{
    if (!m_printer.ask(this, tr("Print Report")))
        return;
    bool printed;
    {
        WaitCursor wait;
        printed = SafePrinting::print(m_printer.printer(), [this](QPrinter *p_printer) { return m_report->print(p_printer); });
    }
    if (!printed)
        Prompt::ask(this, QMessageBox::Information, tr("Print Report"),
                    withReason(tr("Error : impossible to print the report."), *m_report), QMessageBox::Ok);
}

void frmReport::saveAs()
{
    const QString caption = tr("Save Report");
    const auto choice = reportFormats().ask(this, caption, SettingKeys::ReportPath.value(),
                                            tr("%1 already exists.\nDo you want to overwrite it ?"));
    if (!choice)
        return;
    // The button stays off until the save ends, so a second save cannot start and replace
    // m_reportSave while the first is running.
    m_btnSaveAs->setEnabled(false);
    m_reportSave = new ReportSave(*m_report, ReportSave::Format(choice->format), choice->file, this);
    m_reportSave->setObjectName(QStringLiteral("m_reportSave"));
    connect(m_reportSave, &ReportSave::finished, this, [this](bool p_saved, bool p_cancelled, const QString &p_failure) {
        // The object is still emitting its signal here, so it is deleted later, from the event
        // loop, rather than at once. Clearing the pointer and enabling the button come before the
        // message, which leaves the window ready for another save.
        m_reportSave->deleteLater();
        m_reportSave = nullptr;
        m_btnSaveAs->setEnabled(true);
        if (!p_saved && !p_cancelled)
            Prompt::ask(this, QMessageBox::Information, tr("Save Report"),
                        withReason(tr("Error : impossible to save the report."), p_failure), QMessageBox::Ok);
    });
}
