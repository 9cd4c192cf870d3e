#include "reports/partstopdf.h"

#include "reports/documentview.h"
#include "reports/htmlparts.h"
#include "reports/report.h"
#include "reports/reportslog.h"
#include "reports/temporaryfolder.h"
#include "reports/webviews.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace KELVOR {

/** A part: its page and its PDF in the private folder, and the view that shows and writes it. */
struct PartsToPdf::Part
{
    QTemporaryFile page;
    QTemporaryFile pdf;
    std::unique_ptr<DocumentView> view;
    bool writing = false;

    explicit Part(const QString &p_folder)
        : page(p_folder + QStringLiteral("/report-part-XXXXXX.html"))
        , pdf(p_folder + QStringLiteral("/report-part-XXXXXX.pdf"))
    {
    }
};

QStringList PartsToPdf::partsOf(const QString &p_html, qsizetype p_partSize)
{
    const qsizetype least = p_partSize > 0 ? p_partSize : MinimumPart;
    if (p_html.size() < 2 * least)
        return {p_html};
    const qsizetype size = std::max(least, p_html.size() / std::max(1, QThread::idealThreadCount()) + 1);
    const HtmlParts parts(p_html, size);
    QStringList texts;
    for (qsizetype part = 0; part < parts.count(); ++part)
        texts << parts.part(part);
    return texts;
}

PartsToPdf::PartsToPdf(const QStringList &p_parts, const QString &p_file, const QPageLayout &p_layout)
    : m_parts(p_parts)
    , m_file(p_file)
    , m_layout(p_layout)
{
}

PartsToPdf::~PartsToPdf()
{
    // The engine must not lose a view whose PDF it is still making: the view goes, with
    // what it writes, once the engine is done with it.
    for (const std::unique_ptr<Part> &part : m_views) {
        if (!part->writing || !part->view)
            continue;
        DocumentView *view = part->view.release();
        view->hide();
        const QString pdf = part->pdf.fileName();
        connect(view, &DocumentView::pdfFinished, view, [view, pdf] {
            QFile::remove(pdf);
            view->deleteLater();
        });
    }
    if (m_joining && m_joining->state() != QProcess::NotRunning) {
        m_joining->kill();
        m_joining->waitForFinished(1000);
    }
}

void PartsToPdf::start()
{
    const QString folder = TemporaryFolder::path();
    for (const QString &text : m_parts) {
        auto part = std::make_unique<Part>(folder);
        if (folder.isEmpty() || !part->page.open() || !part->pdf.open())
            return end(Failure::PageNotWritten);
        part->page.close();
        part->pdf.close();
        if (!Report::saveHtml(text, part->page.fileName(), {}))
            return end(Failure::PageNotWritten);
        part->view = WebViews::documentView();
        if (!part->view)
            return end(Failure::ViewUnavailable);
        Part &held = *part;
        connect(held.view.get(), &DocumentView::loadFinished, this, [this, &held](bool p_ok) { partLoaded(held, p_ok); });
        connect(held.view.get(), &DocumentView::pdfFinished, this, [this, &held](bool p_ok) {
            held.writing = false;
            partWritten(p_ok);
        });
        connect(held.view.get(), &DocumentView::rendererEnded, this, [this] { end(Failure::RendererEnded); });
        m_views.push_back(std::move(part));
    }
    for (const std::unique_ptr<Part> &part : m_views)
        part->view->showFile(QUrl::fromLocalFile(part->page.fileName()));
}

void PartsToPdf::partLoaded(Part &p_part, bool p_ok)
{
    if (m_ended || p_part.writing)
        return;
    if (!p_ok)
        return end(Failure::NotShown);
    p_part.writing = true;
    p_part.view->printToPdf(p_part.pdf.fileName(), m_layout);
}

void PartsToPdf::partWritten(bool p_ok)
{
    if (m_ended)
        return;
    if (!p_ok)
        return end(Failure::PdfNotWritten);
    if (++m_written == int(m_views.size()))
        join();
}

void PartsToPdf::join()
{
    QStringList arguments;
    for (const std::unique_ptr<Part> &part : m_views)
        arguments << part->pdf.fileName();
    arguments << m_file;
    m_joining = std::make_unique<QProcess>();
    m_joining->setStandardInputFile(QProcess::nullDevice());
    connect(m_joining.get(), &QProcess::finished, this, [this](int p_code, QProcess::ExitStatus p_status) {
        if (p_status != QProcess::NormalExit || p_code != 0)
            qCWarning(lcReports) << "pdfunite failed:" << m_joining->readAllStandardError();
        end(p_status == QProcess::NormalExit && p_code == 0 ? Failure::None : Failure::NotJoined);
    });
    connect(m_joining.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError p_error) {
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
    m_ended = true;
    m_failure = p_failure;
    Q_EMIT finished(p_failure == Failure::None);
}

} // namespace KELVOR
