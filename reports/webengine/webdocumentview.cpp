/*
 * Shows a report file in a web engine view, prints it or writes it to PDF, and signals the end of
 * each job. A request records its task in m_task before it calls the engine, and the engine's
 * finish signals meet in finish, which clears the task and emits the matching signal. Only one
 * task is remembered, so a new request replaces the one before.
 */
#include "webdocumentview.h"

#include "reports/pageroom.h"

#include <QPageLayout>
#include <QPrinter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

namespace KELVOR {

WebDocumentView::WebDocumentView() : m_view(new QWebEngineView(this))
{
    // Reports are documents: nothing of a page may run.
    m_view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool p_ok) { finish(Task::Loading, p_ok); });
    connect(m_view, &QWebEngineView::printFinished, this, [this](bool p_ok) { finish(Task::Printing, p_ok); });
    connect(m_view->page(), &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &, bool p_ok) { finish(Task::WritingPdf, p_ok); });
    // A renderer that ends takes with it what it was doing: that ends, failed.
    connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus p_status) {
                if (p_status == QWebEnginePage::NormalTerminationStatus)
                    return;
                // Goes out before the failed end of the task. With no task recorded, finish
                // returns at once and this is the only signal.
                Q_EMIT rendererEnded();
                finish(m_task, false);
            });
}

void WebDocumentView::finish(Task p_task, bool p_ok)
{
    if (p_task == Task::None)
        return;
    // Cleared before the signal, so that a slot may start the next task without losing its record.
    // A late end of an earlier task leaves the newer one recorded.
    if (p_task == m_task)
        m_task = Task::None;
    switch (p_task) {
    case Task::Loading:
        Q_EMIT loadFinished(p_ok);
        break;
    case Task::Printing:
        Q_EMIT printFinished(p_ok);
        break;
    case Task::WritingPdf:
        Q_EMIT pdfFinished(p_ok);
        break;
    case Task::None:
        break;
    }
}

void WebDocumentView::showFile(const QUrl &p_file)
{
    m_task = Task::Loading;
    m_view->load(p_file);
}

void WebDocumentView::print(QPrinter *p_printer)
{
    m_task = Task::Printing;
    m_view->print(p_printer);
}

void WebDocumentView::printToPdf(const QString &p_file, const QPageLayout &p_layout)
{
    m_task = Task::WritingPdf;
    m_view->page()->printToPdf(p_file, p_layout);
}

void WebDocumentView::resizeEvent(QResizeEvent *p_event)
{
    DocumentView::resizeEvent(p_event);
    // The page's scroll bar stays as wide whatever the zoom.
    constexpr qreal ScrollBar = 16;
    const qreal page = PageRoom::printedPage().paintRectPixels(96).width();
    // With a page 700 pixels wide, a view of 541 gives (541 - 16) / 700 = 0.75; one of 900 is held
    // at 1, one of 100 at 0.25.
    m_view->setZoomFactor(std::clamp((p_event->size().width() - ScrollBar) / page, 0.25, 1.0));
}

} // namespace KELVOR
