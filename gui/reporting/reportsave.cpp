#include "reporting/reportsave.h"

#include "reports/report.h"

#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>

// What the thread and the window share: how far the work is, whether to stop, how it ended.
struct ReportSave::Work
{
    std::atomic<int> done{0};
    std::atomic<int> steps{1};
    std::atomic<bool> stop{false};
    std::atomic<bool> saved{false};
    QString failure; // written by the work before it ends, read after
};

ReportSave::ReportSave(const KELVOR::Report &p_report, Format p_format, const QString &p_file, QWidget *p_window)
    : QObject(p_window)
    , m_report(p_report)
    , m_format(p_format)
    , m_file(p_file)
    , m_work(std::make_shared<Work>())
    , m_saveProgress(new QProgressDialog(tr("Saving the report..."), tr("Cancel"), 0, 100, p_window))
    , m_ticker(new QTimer(this))
{
    m_saveProgress->setObjectName(QStringLiteral("m_saveProgress"));
    m_saveProgress->setWindowTitle(tr("Save Report"));
    m_saveProgress->setWindowModality(Qt::WindowModal);
    m_saveProgress->setAutoClose(false);
    m_saveProgress->setAutoReset(false);
    m_saveProgress->setMinimumDuration(0);
    // The dialog stays until the work has stopped: the window is not left to a second save
    // or to closing while the work still writes.
    disconnect(m_saveProgress, &QProgressDialog::canceled, m_saveProgress, &QProgressDialog::cancel);
    connect(m_saveProgress, &QProgressDialog::canceled, this, &ReportSave::cancel);
    connect(m_saveProgress, &QDialog::rejected, this, &ReportSave::cancel);

    if (m_format == Pdf || m_format == PostScript) {
        // The web engine tells no steps: the dialog shows that it works.
        m_saveProgress->setRange(0, 0);
        m_saveProgress->show();
        QTimer::singleShot(0, this, &ReportSave::runInEngine);
        return;
    }
    // The thread holds its own share of the work and its own copies of the texts.
    const bool odt = m_format == Odt;
    m_thread.reset(QThread::create([work = m_work, html = p_report.htmlCode(), file = p_file, odt] {
        const auto goOn = [&work](int p_done, int p_steps) {
            work->done = p_done;
            work->steps = p_steps;
            return !work->stop.load();
        };
        QString failure;
        work->saved = odt ? KELVOR::Report::saveHtmlToODF(html, file, goOn, &failure)
                          : KELVOR::Report::saveHtml(html, file, goOn, &failure);
        work->failure = failure;
    }));
    connect(m_thread.get(), &QThread::finished, this, &ReportSave::end);
    connect(m_ticker, &QTimer::timeout, this, &ReportSave::showProgress);
    m_ticker->start(100);
    m_saveProgress->show();
    // The work starts once the dialog has come up: a Cancel pressed at once is never too
    // late for a short save.
    QTimer::singleShot(0, this, [this] { m_thread->start(); });
}

ReportSave::~ReportSave()
{
    m_work->stop = true;
    if (m_inEngine)
        m_report.cancelOutput();
    if (m_thread)
        m_thread->wait();
    delete m_saveProgress;
}

void ReportSave::cancel()
{
    m_work->stop = true;
    if (m_inEngine)
        m_report.cancelOutput();
    m_saveProgress->setLabelText(tr("Cancelling the save..."));
    if (QPushButton *button = m_saveProgress->findChild<QPushButton *>())
        button->setEnabled(false);
    if (!m_saveProgress->isVisible() && !m_ended)
        m_saveProgress->show();
}

void ReportSave::showProgress()
{
    const int steps = std::max(1, m_work->steps.load());
    m_saveProgress->setValue(std::min(99, 100 * m_work->done.load() / steps));
}

void ReportSave::runInEngine()
{
    if (!m_work->stop) {
        // The engine makes the file in its own processes; the window's thread answers
        // meanwhile, and Cancel stops the wait and drops what the engine makes.
        m_inEngine = true;
        const QPointer<ReportSave> self(this);
        const bool saved = m_report.saveToPDF(m_file);
        // Deleted with its window while the engine worked: the engine's work is dropped.
        if (!self)
            return;
        m_inEngine = false;
        m_work->saved = saved;
        m_work->failure = m_report.lastOutputError();
        if (m_report.lastOutputCancelled())
            m_work->stop = true;
    }
    end();
}

void ReportSave::end()
{
    m_ended = true;
    m_ticker->stop();
    m_saveProgress->hide();
    // A stop asked once the file was whole comes too late: the file is saved.
    const bool saved = m_work->saved.load();
    const bool cancelled = !saved && m_work->stop.load();
    Q_EMIT finished(saved, cancelled, saved || cancelled ? QString() : m_work->failure);
}
