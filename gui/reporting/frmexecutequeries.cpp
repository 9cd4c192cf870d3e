/*
 * Runs the text of an editor as a ZOV query or full script on a worker thread and shows the result
 * in a read-only output. A run starts in executeQuery(), which sets m_busy, blocks input and
 * starts the timer that may bring up the progress dialog. It ends either in displayResult() or in
 * stopExecution(), and both pass through endRun() to undo that state. The ways of closing the
 * console stop the run first. Scripts are loaded and saved from the same editor, with the last
 * path shared between the two.
 */
#include "reporting/frmexecutequeries.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "reporting/inputblock.h"
#include "reporting/queryexecuterthread.h"
#include "reporting/reportingpaths.h"
#include "foundation/saveformats.h"
#include "reporting/sourceeditor.h"
#include "storage/safefilewriter.h"

#include <Qsci/qscilexerjavascript.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTextStream>

namespace {

// A run that ends sooner shows no progress dialog.
constexpr int ProgressDelay = 1000;

SaveFormats scriptFormats()
{
    return SaveFormats({{frmExecuteQueries::tr("ZOV Script File"), QStringLiteral(".zov")}});
}

} // namespace

frmExecuteQueries::frmExecuteQueries(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, p_campaign, p_parent)
{
    createUI();
    setMinimumSize(600, 525);
    m_scriptPath = QDir::homePath();

    m_worker = new QueryExecuterThread(p_campaign, this);
    connect(m_worker, &QueryExecuterThread::finishedExecution, this, &frmExecuteQueries::displayResult);

    // QProgressDialog starts a timer of its own when constructed and could appear with no run
    // going; the reset below stops it.
    m_progress = new QProgressDialog(tr("Executing Query ..."), tr("Cancel"), 0, 1, this);
    m_progress->setObjectName(QStringLiteral("m_progress"));
    m_progress->setWindowModality(Qt::ApplicationModal);
    // Shown by the console alone, after its delay.
    m_progress->reset();
    m_progress->hide();
    connect(m_progress, &QProgressDialog::canceled, this, &frmExecuteQueries::stopExecution);

    m_progressTimer.setSingleShot(true);
    m_progressTimer.setInterval(ProgressDelay);
    connect(&m_progressTimer, &QTimer::timeout, this, &frmExecuteQueries::showProgressDialog);
    // The query is typed first; the output is only read.
    m_editor->setFocus();
}

frmExecuteQueries::~frmExecuteQueries()
{
    // Covers a console deleted without being closed: the worker is its child and must have
    // finished before it is destroyed with it.
    if (m_busy)
        stopExecution();
}

void frmExecuteQueries::createUI()
{
    setHeaderText(tr("Execute ZOV Queries"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("commandprompt.png")));

    m_queryBox = new QGroupBox(tr("Query"));
    FormBuilder query(m_queryBox);
    m_queryOnly = query.add(new QRadioButton(tr("ZOV Query Only")), "m_queryOnly");
    m_fullScript = query.add(new QRadioButton(tr("Full ZOV (with Javascript)")), "m_fullScript");
    m_editor = query.add(new SourceEditor(new QsciLexerJavaScript, ReportingPaths::queryWordList(),
                                          SourceEditor::monoFont(9), true),
                         "m_editor", 1);
    m_btnExecute = query.button(tr("&Execute"), QStringLiteral("general48.png"), "m_btnExecute");
    m_btnClear = query.button(tr("C&lear"), QStringLiteral("clear.png"), "m_btnClear");
    m_btnOpen = query.button(tr("&Open Script"), QStringLiteral("open.png"), "m_btnOpen");
    m_btnSave = query.button(tr("&Save Script"), QStringLiteral("save.png"), "m_btnSave");

    m_outputBox = new QGroupBox(tr("Output"));
    FormBuilder output(m_outputBox);
    m_output = output.add(new QPlainTextEdit, "m_output", 1);
    m_output->setReadOnly(true);
    QPalette colours = m_output->palette();
    // Qt picks the colour group by the state of the window and widget, so setting Active alone
    // would lose the black background once another window takes the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::white);
    }
    m_output->setPalette(colours);
    m_output->setFont(SourceEditor::monoFont());

    FormBuilder form(centralWidget());
    QSplitter *splitter = form.splitter("m_splitter", Qt::Vertical, {{m_queryBox, "m_queryBox"}, {m_outputBox, "m_outputBox"}});
    // The splitter scales these to the room it has: 200 to 100 gives the query about two thirds of
    // the height.
    splitter->setSizes({200, 100});

    // Lets eventFilter() see the editor's keys before the editor handles them.
    m_editor->installEventFilter(this);
    m_queryOnly->setChecked(true);

    connect(this, &KELVORDialog::btnCloseClicked, this, &frmExecuteQueries::closeConsole);
    connect(m_btnExecute, &QPushButton::clicked, this, &frmExecuteQueries::executeQuery);
    connect(m_btnClear, &QPushButton::clicked, this, &frmExecuteQueries::clear);
    connect(m_btnOpen, &QPushButton::clicked, this, &frmExecuteQueries::load);
    connect(m_btnSave, &QPushButton::clicked, this, &frmExecuteQueries::save);
}

void frmExecuteQueries::executeQuery()
{
    // m_busy is tested first, so a second request never reaches the worker during a run. When the
    // worker declines the text, nothing has been changed yet and nothing needs undoing.
    if (m_busy || !m_worker->executeQuery(m_editor->text(), m_fullScript->isChecked()))
        return;
    m_busy = true;
    m_btnExecute->setEnabled(false);
    // Kept in a member because the block must outlast this call: it holds until endRun() resets
    // it. The progress dialog is let through so that its Cancel button can be pressed.
    m_block = std::make_unique<InputBlock>();
    m_block->letThrough(m_progress);
    // Closing the console stops the run first.
    m_block->letClose(this);
    // A run of 300 ms ends with the timer stopped and no dialog shown; one of 3 seconds shows the
    // dialog for about the last two.
    m_progressTimer.start();
}

void frmExecuteQueries::showProgressDialog()
{
    if (m_busy)
        m_progress->show();
}

void frmExecuteQueries::displayResult(const QString &p_result)
{
    // Replaces the whole output, so only the latest result is shown, and as plain text even if it
    // contains markup.
    m_output->setPlainText(p_result);
    endRun();
}

void frmExecuteQueries::stopExecution()
{
    // Closing can come through here more than once, and often with nothing running; after the
    // first call has ended the run, the others return at once.
    if (!m_busy)
        return;
    // The request has to come before the wait, which would otherwise block the window until the
    // run ended by itself.
    m_worker->stopExecution();
    // The engine stops at its next step: the wait is short, and the parser is whole for
    // the next run.
    m_worker->wait();
    endRun();
}

void frmExecuteQueries::endRun()
{
    // Stopped first, so that a run shorter than the delay cannot bring up the dialog after its
    // end.
    m_progressTimer.stop();
    m_busy = false;
    m_block.reset();
    // Hidden without its cancel, which would stop the next run.
    const QSignalBlocker quiet(m_progress);
    m_progress->reset();
    m_progress->hide();
    m_btnExecute->setEnabled(true);
}

void frmExecuteQueries::clear()
{
    m_output->clear();
    m_editor->clear();
    m_editor->setFocus();
}

void frmExecuteQueries::closeConsole()
{
    // The run is ended before the fields are emptied. Unlike reject() and closeEvent(), which add
    // only the stop, the Close button also clears the query and the output.
    stopExecution();
    clear();
    done(QDialog::Accepted);
}

void frmExecuteQueries::reject()
{
    stopExecution();
    KELVORDialog::reject();
}

void frmExecuteQueries::closeEvent(QCloseEvent *p_event)
{
    stopExecution();
    KELVORDialog::closeEvent(p_event);
}

// In query mode Return runs the query instead of breaking the line, with or without modifier keys;
// in script mode it reaches the editor as usual. The keypad's Enter is a different key code,
// Key_Enter, and is not caught.
bool frmExecuteQueries::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // Return in an open completion list takes the word offered, in either mode.
    if (p_watched == m_editor && p_event->type() == QEvent::KeyPress && m_queryOnly->isChecked()
        && static_cast<QKeyEvent *>(p_event)->key() == Qt::Key_Return && !m_editor->isListActive()) {
        // Goes through the button, which ignores the click while it is disabled during a run.
        // Returning true keeps the key from the editor, so no line break is added to the query.
        m_btnExecute->animateClick();
        return true;
    }
    return KELVORDialog::eventFilter(p_watched, p_event);
}

void frmExecuteQueries::load()
{
    const QString file = Prompt::current().openFileName(
        this, tr("Open Script"), m_scriptPath,
        tr("ZOV Script File") + QStringLiteral(" (*.zov);;") + tr("All files") + QStringLiteral(" (*.*)"));
    if (file.isEmpty())
        return;
    // Remembered before the file is opened, so the next chooser starts there even if reading
    // fails.
    m_scriptPath = file;
    QFile script(file);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Prompt::ask(this, QMessageBox::Warning, tr("Open Script"),
                    tr("An error has occured while opening the file :\n%1").arg(script.errorString()), QMessageBox::Ok);
        return;
    }
    m_editor->setText(QTextStream(&script).readAll());
}

void frmExecuteQueries::save()
{
    const QString caption = tr("Save Script As");
    const auto choice = scriptFormats().choose(this, caption, m_scriptPath);
    if (!choice)
        return;
    // Kept even when the user then declines to overwrite, so a second attempt starts from the same
    // name.
    m_scriptPath = choice->file;
    if (!SaveFormats::mayWrite(this, caption, tr("A file named %1 already exists. Are you sure you want to continue ?"),
                               *choice))
        return;
    // The old file stays whole until the new text is complete.
    QString error;
    if (!KELVOR::SafeFileWriter::writeFile(choice->file, m_editor->text().toUtf8(), &error))
        Prompt::ask(this, QMessageBox::Warning, caption, tr("An error has occured while saving the file :\n%1").arg(error),
                    QMessageBox::Ok);
}
