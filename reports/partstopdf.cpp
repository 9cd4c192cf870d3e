/*
 * Turns one long HTML page into one PDF by way of numbered files in a temporary folder. A worker
 * thread cuts and saves the page, then a queued call brings the work back to the object's own
 * thread, where a view per part loads its file and prints it. The parts may finish in any order; a
 * counter starts the external join once the last PDF is in. Failures and success alike leave
 * through `end`, which lets the first outcome stand, and the callbacks that come later check
 * `m_ended` before they do more.
 */
#include "reports/partstopdf.h"

#include "reports/documentview.h"
#include "reports/htmlparts.h"
#include "reports/report.h"
#include "reports/reportslog.h"
#include "reports/temporaryfolder.h"
#include "reports/webviews.h"

#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace KELVOR {

QStringList PartsToPdf::partsOf(const QString &p_html, qsizetype p_partSize)
{
    // Zero or a negative size asks for the default. With a size of 1,000, a page of 1,999
    // characters stays whole and one of 2,000 goes on to be cut.
    const qsizetype least = p_partSize > 0 ? p_partSize : MinimumPart;
    if (p_html.size() < 2 * least)
        return {p_html};
    // The larger of the least size and an even share for each processor. On 8 processors
    // 16,000,000 characters give 2,000,001 a part, while 4,000,000 give a share of only 500,001,
    // so MinimumPart (1,048,576) holds. The added 1 rounds the share up, so that the remainder of
    // the division does not make one part more than there are processors.
    const qsizetype size = std::max(least, p_html.size() / std::max(1, QThread::idealThreadCount()) + 1);
    const HtmlParts parts(p_html, size);
    QStringList texts;
    for (qsizetype part = 0; part < parts.count(); ++part)
        texts << parts.part(part);
    return texts;
}

PartsToPdf::PartsToPdf(const QString &p_html, qsizetype p_partSize, const QString &p_file, const QPageLayout &p_layout)
    : m_html(p_html)
    , m_partSize(p_partSize)
    , m_file(p_file)
    , m_layout(p_layout)
{
}

PartsToPdf::~PartsToPdf()
{
    // The thread's function reads m_html and m_folder through `this`, so it must be over before
    // the members go. The caller is held up until the cutting is done.
    if (m_cutting)
        m_cutting->wait();
    // The engine must not lose a view whose PDF it is still making: the view goes once the
    // engine is done with it (its file has gone with the folder).
    for (const std::unique_ptr<Part> &part : m_parts) {
        if (!part->writing || !part->view)
            continue;
        // Releasing the view takes it out of m_parts, which would otherwise delete it with this
        // object.
        DocumentView *view = part->view.release();
        view->hide();
        // The view is the connection's context as well as its sender, so the connection outlives
        // this object.
        connect(view, &DocumentView::pdfFinished, view, &QObject::deleteLater);
    }
    if (m_joining && m_joining->state() != QProcess::NotRunning) {
        m_joining->kill();
        m_joining->waitForFinished(1000);
    }
}

// Page and PDF of a part share its number, counted from 0: part 2 is read from part-2.html and
// written to part-2.pdf.
QString PartsToPdf::partFile(int p_part, const char *p_suffix) const
{
    return m_folder->filePath(QStringLiteral("part-%1.").arg(p_part) + QLatin1String(p_suffix));
}

// Early failures are signalled from inside this call, so whoever waits for `finished` must be
// connected before calling it. The folder has to exist before the thread starts, as the thread
// writes into it.
void PartsToPdf::start()
{
    const QString folder = TemporaryFolder::path();
    m_folder = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/report-parts-XXXXXX"));
    if (folder.isEmpty() || !m_folder->isValid())
        return end(Failure::PageNotWritten);
    if (!WebViews::unavailable().isEmpty())
        return end(Failure::ViewUnavailable);
    // A page of megabytes takes a while to cut and write: the window answers meanwhile.
    const QPointer<PartsToPdf> self(this);
    m_cutting.reset(QThread::create([this, self] {
        const QStringList parts = partsOf(m_html, m_partSize);
        int written = 0;
        while (written < parts.size() && Report::saveHtml(parts.at(written), partFile(written, "html"), {}))
            ++written;
        // One unsaved part spoils the whole file, so a partial count becomes -1: if the third of 5
        // parts fails, `written` stops at 2 and -1 is passed on.
        const int count = written == parts.size() ? written : -1;
        QMetaObject::invokeMethod(this, [this, self, count] {
            if (self)
                partsWritten(count);
        }, Qt::QueuedConnection);
    }));
    m_cutting->start();
}

void PartsToPdf::partsWritten(int p_count)
{
    // The queued call can arrive just before the thread has quite ended; this waits out that
    // moment.
    m_cutting->wait();
    if (m_ended)
        return;
    if (p_count < 0)
        return end(Failure::PageNotWritten);
    for (int number = 0; number < p_count; ++number) {
        auto part = std::make_unique<Part>();
        part->view = WebViews::documentView();
        if (!part->view)
            return end(Failure::ViewUnavailable);
        // The callbacks keep this reference. It stays good while m_parts grows, because the vector
        // moves the pointers and not the parts themselves.
        Part &held = *part;
        connect(held.view.get(), &DocumentView::loadFinished, this,
                [this, &held, number](bool p_ok) { partLoaded(held, number, p_ok); });
        connect(held.view.get(), &DocumentView::pdfFinished, this, [this, &held](bool p_ok) {
            // Cleared before the outcome is looked at, even when the work has already ended, since
            // the destructor goes by it to tell which views are still busy.
            held.writing = false;
            partWritten(p_ok);
        });
        connect(held.view.get(), &DocumentView::rendererEnded, this, [this] { end(Failure::RendererEnded); });
        m_parts.push_back(std::move(part));
    }
    // Loading starts in a second loop, once m_parts is complete: partWritten compares its count
    // with the size of m_parts, and would join too early if parts were still being added.
    for (int number = 0; number < p_count; ++number)
        m_parts.at(std::size_t(number))->view->showFile(QUrl::fromLocalFile(partFile(number, "html")));
}

void PartsToPdf::partLoaded(Part &p_part, int p_number, bool p_ok)
{
    // A load that ends after a failure starts no print, nor does a second load signal while the
    // part is being printed.
    if (m_ended || p_part.writing)
        return;
    if (!p_ok)
        return end(Failure::NotShown);
    p_part.writing = true;
    p_part.view->printToPdf(partFile(p_number, "pdf"), m_layout);
}

void PartsToPdf::partWritten(bool p_ok)
{
    if (m_ended)
        return;
    if (!p_ok)
        return end(Failure::PdfNotWritten);
    // Only successful parts are counted. With 3 parts, the third success makes the count equal and
    // starts the join.
    if (++m_written == int(m_parts.size()))
        join();
}

void PartsToPdf::join()
{
    QStringList arguments;
    // The order follows the part numbers, not the order in which the PDFs were finished. pdfunite
    // takes its last argument as the file to write: part-0.pdf, part-1.pdf, then m_file.
    for (int number = 0; number < int(m_parts.size()); ++number)
        arguments << partFile(number, "pdf");
    arguments << m_file;
    m_joining = std::make_unique<QProcess>();
    m_joining->setStandardInputFile(QProcess::nullDevice());
    connect(m_joining.get(), &QProcess::finished, this, [this](int p_code, QProcess::ExitStatus p_status) {
        const bool joined = p_status == QProcess::NormalExit && p_code == 0;
        if (!joined)
            qCWarning(lcReports) << "pdfunite failed:" << m_joining->readAllStandardError();
        end(joined ? Failure::None : Failure::NotJoined);
    });
    connect(m_joining.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError p_error) {
        // Other errors, such as a crash, are followed by `finished` and are dealt with there. A
        // program that fails to start never sends that signal, so it has to be reported here.
        if (p_error != QProcess::FailedToStart)
            return;
        qCWarning(lcReports) << "pdfunite did not run:" << m_joining->errorString();
        end(Failure::NotJoined);
    });
    m_joining->start(QStringLiteral("pdfunite"), arguments);
}

void PartsToPdf::end(Failure p_failure)
{
    if (m_ended)
        return;
    // Both fields are set before the signal goes out, so a receiver can read `failure()` at once
    // and a further call returns without a second signal.
    m_ended = true;
    m_failure = p_failure;
    Q_EMIT finished(p_failure == Failure::None);
}

} // namespace KELVOR
