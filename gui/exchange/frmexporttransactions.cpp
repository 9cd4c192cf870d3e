/*
 * Gathers an account name, an optional date range and a save location, then hands them to the
 * campaign, which does the export. createUI builds the form and connects its buttons.
 * selectDateRange and browsePath each run a further dialog and leave the answer in members, and
 * accept checks the two text fields before it passes everything on. The file type has no field of
 * its own: it is set together with the path in browsePath. The dialog ends as accepted only after
 * an export that returned no error.
 */
#include "exchange/frmexporttransactions.h"

#include "exchange/browserow.h"

#include "foundation/formbuilder.h"
#include "foundation/frmdaterange.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/saveformats.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

frmExportTransactions::frmExportTransactions(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmExportTransactions"));
    createUI();
    setMinimumSize(410, 345);
}

void frmExportTransactions::createUI()
{
    setHeaderText(tr("Export Transactions"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("exporttransactions.png")).pixmap(48, 48));

    FormBuilder form(centralWidget());
    auto *description = form.add(
        new QLabel(tr("This dialog allows you to export the current campaign's transactions (payments, expenses, "
                      "donations, etc.) to an external file (QIF or CSV formats are supported). To continue, please "
                      "fill the required fields and click on <i>OK</i>.")),
        "m_description");
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignJustify);
    form.spacing(10);
    m_accountName = form.field<QLineEdit>(tr("&Account Name :"), "m_accountName");
    auto *rangeRow = form.field<QWidget>(tr("Date Range :"), "m_rangeRow");
    auto *rangeLayout = new QHBoxLayout(rangeRow);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    m_range = new QLabel(rangeRow);
    m_range->setObjectName(QStringLiteral("m_range"));
    m_range->setTextFormat(Qt::PlainText);
    // font() gives read-only access, so a copy is made bold and set back; the label keeps its
    // other font properties.
    QFont bold = m_range->font();
    bold.setBold(true);
    m_range->setFont(bold);
    m_range->setMinimumWidth(100);
    m_selectRange = new QPushButton(InstallPaths::icon(QStringLiteral("daterange.png")), tr("Select &Range"), rangeRow);
    m_selectRange->setObjectName(QStringLiteral("m_selectRange"));
    rangeLayout->addWidget(m_range);
    rangeLayout->addStretch(1);
    rangeLayout->addWidget(m_selectRange);
    // The row owns the path field and its button; the dialog keeps pointers to both for the checks
    // in accept and for the connections below, so they must be fetched before those.
    const BrowseRow *pathRow = form.field<BrowseRow>(tr("Save location :"), "m_pathRow");
    m_path = pathRow->path();
    m_browse = pathRow->browse();
    form.spacing(10);
    form.stretch();

    m_accountName->setToolTip(tr("The account name in which the transactions belong."));
    m_range->setToolTip(tr("The date range of the transactions to export. By default, all the transactions are exported."));
    m_path->setToolTip(tr("The location of the file to which the transactions will be exported."));
    // Both dates are still null here, so the caption starts as "No limits". The window is not
    // visible yet, so no widening takes place.
    updateRangeLabel();

    connect(this, &KELVORDialog::btnCancelClicked, this, &QDialog::reject);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmExportTransactions::accept);
    connect(m_browse, &QPushButton::clicked, this, &frmExportTransactions::browsePath);
    connect(m_selectRange, &QPushButton::clicked, this, &frmExportTransactions::selectDateRange);
}

// An invalid (null) date means that side of the range is open.
QString frmExportTransactions::rangeCaption(const QDate &p_start, const QDate &p_end)
{
    const QLocale locale;
    const QString start = locale.toString(p_start, QLocale::ShortFormat);
    const QString end = locale.toString(p_end, QLocale::ShortFormat);
    // The full range must be tested first: the test for a start alone would also hold for it and
    // would drop the end date.
    if (p_start.isValid() && p_end.isValid())
        return tr("From %1 to %2").arg(start, end);
    if (p_start.isValid())
        return tr("%1 to ...").arg(start);
    if (p_end.isValid())
        return tr("... to %1").arg(end);
    return tr("No limits");
}

void frmExportTransactions::updateRangeLabel()
{
    m_range->setText(rangeCaption(m_startDate, m_endDate));
    // The window's least size is fixed, so its form does not widen it by itself: a longer
    // caption ("From ... to ...") widens the window by what the caption lacks.
    const int lacking = m_range->minimumSizeHint().width() - m_range->width();
    // Before the window is shown its layout has not settled, so the label's width means nothing
    // yet. A label 120 wide that needs 180 lacks 60, and a window 410 wide becomes 470. A shorter
    // caption gives a negative number, and the window keeps its width.
    if (isVisible() && lacking > 0)
        resize(width() + lacking, height());
}

void frmExportTransactions::selectDateRange()
{
    // The chooser gets the addresses of the member dates, so the choice comes back through them
    // and not through a return value. After a cancel the caption is left as it was, which relies
    // on the dates being unchanged then.
    frmDateRange chooser(&m_startDate, &m_endDate, m_campaign, this);
    if (Prompt::execFitted(chooser) == QDialog::Accepted)
        updateRangeLabel();
}

void frmExportTransactions::browsePath()
{
    // The order matters: the position in this list is what chosen->format is compared with below.
    const SaveFormats formats({{tr("Quicken Interchange Format"), QStringLiteral(".qif")}, {tr("CSV"), QStringLiteral(".csv")}});
    const auto chosen = formats.ask(this, windowTitle(), QDir::homePath(),
                                    tr("A file named %1 already exists. Are you sure you want to continue ?"));
    // Without a choice the earlier path and file type both stay, so they still belong together.
    if (!chosen)
        return;
    m_path->setText(chosen->file);
    // Position 0 is QIF and 1 is CSV. A format added or moved in the list above needs this line
    // changed too.
    m_fileType = chosen->format == 1 ? KELVOR::Campaign::CSVFile : KELVOR::Campaign::QIFFile;
}

void frmExportTransactions::accept()
{
    // The first empty field stops the export: its message is shown, the focus goes to where the
    // user can fill it, and the dialog stays open.
    if (m_path->text().isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(),
                    tr("Please select the location of the file to which the transactions will be saved."),
                    QMessageBox::Ok);
        m_browse->setFocus();
        return;
    }
    if (m_accountName->text().isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(),
                    tr("Please enter the account name in which the transactions belong."), QMessageBox::Ok);
        m_accountName->setFocus();
        return;
    }
    // Null dates are passed on as they are and stand for an open side of the range.
    const KELVOR::FileErrorCode result =
        m_campaign->exportTransactions(m_path->text(), m_fileType, m_accountName->text(), m_startDate, m_endDate);
    // The dialog stays open with its input kept, so the user can choose another location and press
    // OK again.
    if (result != KELVOR::FileErrorCode::NoError) {
        Prompt::ask(this, QMessageBox::Warning, windowTitle(), KELVOR::getLiteralFileErrorCode(result),
                    QMessageBox::Ok);
        return;
    }
    Prompt::ask(this, QMessageBox::Information, windowTitle(),
                tr("The transactions have been succesfully exported to\n%1.").arg(m_path->text()), QMessageBox::Ok);
    // Calling accept() here would run this override again and export a second time, so the dialog
    // is closed through done().
    QDialog::done(QDialog::Accepted);
}
