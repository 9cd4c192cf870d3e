#include "reporting/odtsave.h"

#include "reports/report.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>

// What the thread and the window share: how far the work is, whether to stop, how it ended.
struct OdtSave::Work
{
    std::atomic<int> done{0};
    std::atomic<int> steps{1};
    std::atomic<bool> stop{false};
    std::atomic<bool> saved{false};
};

OdtSave::OdtSave(const QString &p_html, const QString &p_file, QWidget *p_window)
    : QObject(p_window)
    , m_work(std::make_shared<Work>())
    , m_odtProgress(new QProgressDialog(tr("Saving the report as Open Document Text..."), tr("Cancel"), 0, 100, p_window))
    , m_ticker(new QTimer(this))
{
    m_odtProgress->setObjectName(QStringLiteral("m_odtProgress"));
    m_odtProgress->setWindowTitle(tr("Save Report"));
    m_odtProgress->setWindowModality(Qt::WindowModal);
    m_odtProgress->setAutoClose(false);
    m_odtProgress->setAutoReset(false);
    m_odtProgress->setMinimumDuration(0);
    // The dialog stays until the work has stopped: the window is not left to a second save
    // or to closing while the thread still writes.
    disconnect(m_odtProgress, &QProgressDialog::canceled, m_odtProgress, &QProgressDialog::cancel);
    connect(m_odtProgress, &QProgressDialog::canceled, this, &OdtSave::cancel);
    connect(m_odtProgress, &QDialog::rejected, this, &OdtSave::cancel);

    // The thread holds its own share of the work and its own copies of the texts.
    m_thread.reset(QThread::create([work = m_work, html = p_html, file = p_file] {
        work->saved = KELVOR::Report::saveHtmlToODF(html, file, [&work](int p_done, int p_steps) {
            work->done = p_done;
            work->steps = p_steps;
            return !work->stop.load();
        });
    }));
    connect(m_thread.get(), &QThread::finished, this, &OdtSave::end);
    connect(m_ticker, &QTimer::timeout, this, &OdtSave::showProgress);
    m_ticker->start(100);
    m_odtProgress->show();
    // The work starts once the dialog has come up: a Cancel pressed at once is never too
    // late for a short save.
    QTimer::singleShot(0, this, [this] { m_thread->start(); });
}

OdtSave::~OdtSave()
{
    m_work->stop = true;
    m_thread->wait();
    delete m_odtProgress;
}

void OdtSave::cancel()
{
    m_work->stop = true;
    m_odtProgress->setLabelText(tr("Cancelling the save..."));
    if (QPushButton *button = m_odtProgress->findChild<QPushButton *>())
        button->setEnabled(false);
    if (!m_odtProgress->isVisible() && m_thread->isRunning())
        m_odtProgress->show();
}

void OdtSave::showProgress()
{
    const int steps = std::max(1, m_work->steps.load());
    m_odtProgress->setValue(std::min(99, 100 * m_work->done.load() / steps));
}

void OdtSave::end()
{
    m_ticker->stop();
    m_odtProgress->hide();
    // A stop asked once the package was whole comes too late: the file is saved.
    const bool saved = m_work->saved.load();
    Q_EMIT finished(saved, !saved && m_work->stop.load());
}
