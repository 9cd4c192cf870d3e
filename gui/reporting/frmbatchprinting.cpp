/*
 * Turns a selection in a list of objects into one merged report and delivers it. OK starts
 * generateReports, which checks the selection, asks for the destination, translates rows into
 * present positions, loads the report and passes it to tellFailures and then to deliver. The rows,
 * the stored ids behind them and the positions in the campaign are three different numberings, and
 * only positionsOf crosses from the first to the last. Where a step is refused, cancelled or fails
 * outright, the dialog stays open with its selection.
 */
#include "reporting/frmbatchprinting.h"

#include "reporting/batchobjectsmodel.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/objecttypes.h"
#include "foundation/prompt.h"
#include "foundation/reporttitle.h"
#include "foundation/safeprinting.h"
#include "foundation/settingkeys.h"
#include "foundation/waitcursor.h"
#include "reporting/frmreport.h"
#include "reporting/reportingpaths.h"
#include "reporting/reportsave.h"
#include "foundation/saveformats.h"
#include "reports/report.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

#include <algorithm>

using KELVOR::Report;

namespace {


// A box this long lists the failed objects; the rest are counted.
constexpr int ListedFailures = 10;

/** In the order of ReportSave's formats. */
SaveFormats batchFormats()
{
    // The place of an entry here becomes the format number that deliver casts to
    // ReportSave::Format, so an entry added or moved must match that enumeration.
    return SaveFormats({{frmBatchPrinting::tr("PDF"), QStringLiteral(".pdf")},
                        {frmBatchPrinting::tr("Open Document Text"), QStringLiteral(".odt")},
                        {frmBatchPrinting::tr("HTML"), QStringLiteral(".html")}});
}

} // namespace

frmBatchPrinting::frmBatchPrinting(const QString &p_file, KELVOR::ReportInfos *p_infos, KELVOR::Campaign *p_campaign,
                                   QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent)
    , m_file(p_file)
    , m_infos(p_infos)
    , m_campaign(p_campaign)
    , m_printer(p_campaign)
{
    setupUi();
    setFixedSize(400, 440);
}

void frmBatchPrinting::setupUi()
{
    setHeaderText(tr("Batch Report Generator"));
    // The report in the title: two series have reports of one name.
    setWindowTitle(headerText() + QStringLiteral(" - ") + ReportTitle::of(*m_infos));
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("batch_report.png")));

    FormBuilder form(centralWidget());
    m_instructions = form.add(new QLabel(tr("Please select the objects for which the reports will be generated and click on OK.")),
                              "m_instructions");
    m_instructions->setWordWrap(true);
    m_type = form.field<QLabel>(tr("Type :"), "m_type");
    QFont bold = m_type->font();
    bold.setWeight(QFont::Bold);
    m_type->setFont(bold);
    m_destination = form.field<QComboBox>(tr("Destination :"), "m_destination");
    // The entries stand in the order of Destination, because generateReports casts the current
    // index to it: index 1, "Print", becomes Print.
    m_destination->addItem(InstallPaths::icon(QStringLiteral("save.png")), tr("Save to disk"));
    m_destination->addItem(InstallPaths::icon(QStringLiteral("print.png")), tr("Print"));
    m_destination->addItem(InstallPaths::icon(QStringLiteral("display.png")), tr("Screen"));
    m_objects = form.field<QListView>(tr("Content :"), "m_objects");
    m_objects->setSelectionMode(QAbstractItemView::MultiSelection);
    // Rows of one height: the view lays out 50,000 of them without asking each one.
    m_objects->setUniformItemSizes(true);
    m_btnSelectAll = form.button(tr("Select All"), QStringLiteral("select_all.png"), "m_btnSelectAll");
    m_btnUnselectAll = form.button(tr("Unselect All"), QStringLiteral("clear.png"), "m_btnUnselectAll");

    // The list gets its model here, which has to come before selectAll: without a model there is
    // nothing to select.
    fillObjectList();
    selectAll();

    connect(m_btnSelectAll, &QPushButton::clicked, this, &frmBatchPrinting::selectAll);
    connect(m_btnUnselectAll, &QPushButton::clicked, this, &frmBatchPrinting::unselectAll);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmBatchPrinting::generateReports);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmBatchPrinting::reject);
}

void frmBatchPrinting::fillObjectList()
{
    // A type without a plural text is one no batch is run for: the type label stays blank and the
    // model is made without rows.
    const char *plural = ObjectTypes::of(m_infos->objectType).pluralText;
    m_type->setText(plural ? QCoreApplication::translate("ObjectTypes", plural) : QString());
    // Row i shows the object at position i: its number in the report.
    m_objects->setModel(new BatchObjectsModel(m_infos->objectType, plural != nullptr, m_campaign, m_objects));
}

void frmBatchPrinting::selectAll()
{
    m_objects->selectAll();
}

void frmBatchPrinting::unselectAll()
{
    m_objects->clearSelection();
}

// Collects rows from the ranges of the selection instead of from single indexes, so that a list
// selected as a whole is one range to visit. The ranges 5 to 7 and 0 to 2 first give 5, 6, 7, 0,
// 1, 2 and after sorting 0, 1, 2, 5, 6, 7.
QList<int> frmBatchPrinting::selectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange &range : m_objects->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    }
    // Ranges come in no promised order of rows, and the merged document follows the order of this
    // list. The sort is also what lets unique find duplicates, since it compares neighbours only.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Looks each row's stored id up again and takes the position the object has now. If rows 0, 1 and
// 2 hold the ids 11, 12 and 13 and the object 12 has been removed, the result is the positions 0
// and 1, with p_gone at 1. The result can therefore be shorter than p_rows, and its indexes no
// longer match the rows.
QList<int> frmBatchPrinting::positionsOf(const QList<int> &p_rows, int *p_gone) const
{
    // The rows hold stored ids: another user's removal since the list was made moves the
    // positions, never the objects chosen.
    const auto *model = static_cast<const BatchObjectsModel *>(m_objects->model());
    QList<int> positions;
    *p_gone = 0;
    for (const int row : p_rows) {
        const KELVOR::CampaignObject *object =
            m_campaign->getObject(m_infos->objectType, model->storedId(row), KELVOR::TypeID::ById);
        if (object)
            positions << int(object->getInternalId());
        else
            ++*p_gone;
    }
    return positions;
}

// Asks everything that can be refused first, and only then does the long work. Each early return
// leaves the dialog open, so the user can correct the choice and press OK again.
void frmBatchPrinting::generateReports()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("You need to select at least one report."),
                    QMessageBox::Ok);
        m_objects->setFocus();
        return;
    }

    // Every destination goes through the web engine.
    if (!frmReport::webEngineStarts(this, windowTitle()))
        return;
    const auto destination = Destination(m_destination->currentIndex());
    // Filled for SaveToDisk only. The other destinations pass it on to deliver as it is, and
    // deliver does not read the file or the format for them.
    SaveFormats::Choice target;
    if (destination == SaveToDisk) {
        const auto choice = batchFormats().ask(this, tr("Select Destination File"), SettingKeys::ReportPath.value(),
                                               tr("%1 already exists.\nDo you want to overwrite it ?"));
        // No choice means that no file was settled on, so nothing is generated.
        if (!choice)
            return;
        target = *choice;
    } else if (destination == Print && !m_printer.ask(this, tr("Print Reports"))) {
        return;
    }

    int gone = 0;
    // Worked out after the destination and print dialogs, so that a removal made known while they
    // were open is counted too.
    const QList<int> ids = positionsOf(rows, &gone);
    if (gone > 0)
        Prompt::ask(this, QMessageBox::Information, windowTitle(),
                    tr("%n of the objects selected left the campaign since the list was shown (another user removed "
                       "them): no report is made for them.",
                       nullptr, gone),
                    QMessageBox::Ok);
    // Everything selected has gone, which the message above has already said.
    if (ids.isEmpty())
        return;

    // Owned here until deliver, which gives it away for Screen and otherwise leaves it to be freed
    // at the end of this method.
    auto report = std::make_unique<Report>(m_campaign, ReportingPaths::pictureFolder(),
                                           ReportingPaths::styleSheetOf(m_campaign), 0);
    {
        WaitCursor wait;
        // This first load is made for the report's information; the documents themselves come from
        // loadAllReports. Of the error codes only an inaccessible file stops the run here. After
        // any other code the batch goes on if the report is still about one object, and the
        // failures of single objects are told afterwards.
        const KELVOR::ZOVErrorCode code = report->loadReport(m_file);
        // The first generation reads the report's information; a report that is no
        // longer about one object cannot run as a batch.
        if (code == KELVOR::ReportFileNotAccessible || !report->infos().multiple) {
            Prompt::ask(this, QMessageBox::Information, windowTitle(),
                        frmReport::tr("Impossible to display the report : \n%1")
                            .arg(KELVOR::getLiteralZOVErrorCode(code, KELVOR::XMLError(), report->lastParserError())),
                        QMessageBox::Ok);
            return;
        }
        report->loadAllReports(m_file, ids);
    }
    // Must come before deliver: for Screen that call releases the report, and the pointer is null
    // afterwards.
    const bool failed = tellFailures(*report);
    // False covers a cancelled save as well as a failure. Whatever had to be said has been said by
    // then, and the dialog stays open for another try.
    if (!deliver(report, destination, target.file, target.format))
        return;
    // The number counts the objects the report was made for, without those that had gone: with 10
    // selected and 2 gone it says 8. For Screen the window that opens is answer enough.
    if (!failed && destination != Screen)
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Generated %1 reports.").arg(ids.size()),
                    QMessageBox::Ok);
    done(QDialog::Accepted);
}

// For Screen p_report is null on return, as the window has taken the report; for the other
// destinations the caller still owns it.
bool frmBatchPrinting::deliver(std::unique_ptr<Report> &p_report, Destination p_destination, const QString &p_file,
                               int p_format)
{
    if (p_destination == Screen) {
        // The window takes the report over and prints on the campaign's printer. It belongs
        // to the page that opened the generator, so it goes when the page's campaign goes.
        auto *window = new frmReport(p_report.release(), m_campaign, parentWidget());
        window->showMaximized();
        window->raise();
        window->activateWindow();
        return true;
    }
    if (p_destination == Print) {
        // Set inside the block below, which ends the wait cursor before a message can appear.
        bool printed;
        {
            WaitCursor wait;
            printed = SafePrinting::print(m_printer.printer(), [&](QPrinter *p_printer) { return p_report->print(p_printer); });
        }
        if (!printed)
            Prompt::ask(this, QMessageBox::Information, windowTitle(),
                        frmReport::withReason(frmReport::tr("Error : impossible to print the report."), *p_report),
                        QMessageBox::Ok);
        return printed;
    }
    // Saved as a report window saves, the generator waiting for the end.
    bool saved = false;
    bool cancelled = false;
    QString failure;
    // A local event loop holds this method, and with it the report and the three results above, in
    // place until the save has finished. Events are still handled meanwhile, so the window stays
    // alive.
    QEventLoop waiting;
    auto *save = new ReportSave(*p_report, ReportSave::Format(p_format), p_file, this);
    // The lambda writes to locals by reference. With the loop as the context of the connection, it
    // cannot be called once the loop has gone.
    connect(save, &ReportSave::finished, &waiting, [&](bool p_saved, bool p_cancelled, const QString &p_failure) {
        saved = p_saved;
        cancelled = p_cancelled;
        failure = p_failure;
        waiting.quit();
    });
    waiting.exec();
    save->deleteLater();
    // A save the user cancelled returns false like a failed one, but without a message.
    if (!saved && !cancelled)
        Prompt::ask(this, QMessageBox::Information, windowTitle(),
                    frmReport::withReason(frmReport::tr("Error : impossible to save the report."), failure), QMessageBox::Ok);
    return saved;
}

// Builds one message for all failures, one line per object with its name and the error. With 13
// failures it lists 10 lines and closes with one that counts the other 3.
bool frmBatchPrinting::tellFailures(const Report &p_report)
{
    const QList<Report::BatchFailure> &failures = p_report.batchFailures();
    if (failures.isEmpty())
        return false;
    qCInfo(lcReporting) << "batch reports failed:" << failures.size();
    QStringList lines;
    for (const Report::BatchFailure &failure : failures.mid(0, ListedFailures)) {
        // The id of a failure is one of the positions given to loadAllReports, not a stored id,
        // hence the lookup by position. If no object is found there, the bare number stands in for
        // the name.
        const KELVOR::CampaignObject *object =
            m_campaign->getObject(m_infos->objectType, unsigned(failure.id), KELVOR::TypeID::ByPosition);
        lines << (object ? object->getFullName() : QString::number(failure.id)) + QStringLiteral(" : ")
                     + KELVOR::getLiteralZOVErrorCode(failure.code, KELVOR::XMLError(), failure.error);
    }
    if (failures.size() > ListedFailures)
        lines << tr("... and %n more.", nullptr, int(failures.size() - ListedFailures));
    Prompt::ask(this, QMessageBox::Information, windowTitle(),
                frmReport::tr("Impossible to display the report : \n%1").arg(lines.join(QLatin1Char('\n'))),
                QMessageBox::Ok);
    return true;
}
