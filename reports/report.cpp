#include "reports/report.h"

#include "campaign/campaign.h"
#include "reports/documentview.h"
#include "reports/odtwriter.h"
#include "reports/pageroom.h"
#include "reports/partstopdf.h"
#include "reports/postscript.h"
#include "reports/reportgenerator.h"
#include "reports/reportslog.h"
#include "reports/temporaryfolder.h"
#include "reports/webviews.h"
#include "reports/zovparser.h"
#include "storage/safefilebeside.h"
#include "storage/safefilewriter.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace KELVOR {

namespace {

// How long the web engine may take to show, print or write the PDF of a page, unless the
// report is given a limit: a base, and more for each MiB of the page, since the engine's
// time grows with the rows it lays out and pages.
constexpr qint64 EngineBaseTimeLimit = 120000;
constexpr qint64 EngineTimePerMiB = 30000;

const QString BodyStart = QStringLiteral("<body>");
const QString BodyEnd = QStringLiteral("</body>");

/** Runs the event loop until the web engine reports the end of what it was asked to do,
 *  or the time limit passes. */
class EngineWait
{
public:
    void finished(bool p_ok)
    {
        m_done = true;
        m_ok = p_ok;
        m_loop.quit();
    }

    bool wait(int p_limit)
    {
        if (!m_done) {
            QTimer::singleShot(p_limit, &m_loop, [this] {
                m_timedOut = true;
                m_loop.quit();
            });
            m_loop.exec();
        }
        return m_done && m_ok;
    }

    /** The limit passed before the engine answered. */
    bool timedOut() const { return !m_done && m_timedOut; }
    /** The engine answered, well or not. */
    bool answered() const { return m_done; }

    QEventLoop *loop() { return &m_loop; }

private:
    QEventLoop m_loop;
    bool m_done = false;
    bool m_ok = false;
    bool m_timedOut = false;
};

QString timeLimitPassed(int p_limit)
{
    return QObject::tr("The web engine did not finish within its time limit of %1 s.").arg((p_limit + 999) / 1000);
}

QString notShownText()
{
    return QObject::tr("The web engine could not show the report.");
}

QString rendererEndedText()
{
    return QObject::tr("The web engine's renderer ended before it had finished.");
}

/** The text between the page's first "<body>" and its first "</body>". */
QString body(const QString &p_page)
{
    const qsizetype start = p_page.indexOf(BodyStart);
    const qsizetype end = p_page.indexOf(BodyEnd);
    if (start < 0 || end < 0 || end < start + BodyStart.size())
        return QString();
    return p_page.mid(start + BodyStart.size(), end - start - BodyStart.size());
}

} // namespace

Report::Report(Campaign *p_campaign, const QString &p_pictureFolder, const QString &p_styleSheet,
               unsigned int p_objectId, QWidget *p_parent)
    : QWidget(p_parent)
    , m_campaign(p_campaign)
    , m_objectId(p_objectId)
    , m_styleSheet(p_styleSheet)
    , m_pictureFolder(p_pictureFolder)
    , m_view(WebViews::documentView().release())
    , m_layout(new QVBoxLayout(this))
    , m_parser(std::make_unique<ZOVParser>(p_campaign, p_pictureFolder))
{
    if (!m_view)
        return;
    m_layout->addWidget(m_view);
    connect(m_view, &DocumentView::loadFinished, this,
            [this](bool p_ok) { m_pageState = p_ok ? PageState::Loaded : PageState::Failed; });
    connect(m_view, &DocumentView::rendererEnded, this, [this] { m_rendererEnded = true; });
    for (auto finished : {&DocumentView::printFinished, &DocumentView::pdfFinished})
        connect(m_view, finished, this, [this] { m_taskUnfinished = false; });
}

Report::~Report()
{
    // The engine must not lose the view of a print or PDF it is still making: the view
    // goes when the engine is done with it.
    if (m_view && m_taskUnfinished) {
        m_view->hide();
        m_view->setParent(nullptr);
        for (auto finished : {&DocumentView::printFinished, &DocumentView::pdfFinished})
            connect(m_view, finished, m_view, &QObject::deleteLater);
    }
}

ZOVErrorCode Report::loadReport(const QString &p_file)
{
    ReportGenerator generator(*m_parser, m_styleSheet);
    const ZOVErrorCode code = generator.generate(p_file, m_objectId);
    if (code == ReportFileNotAccessible)
        return code;
    m_infos = generator.infos();
    // A report without a name keeps the document it had.
    if (generator.codeRan())
        m_htmlCode = generator.html();
    if (code == ReportCodeError)
        display(generator.raw());
    if (code != ReportNoError)
        return code;
    display(m_htmlCode);
    setWindowIcon(QPixmap::fromImage(m_infos.icon));
    return ReportNoError;
}

ZOVErrorCode Report::loadAllReports(const QString &p_file, const QList<int> &p_ids)
{
    m_batchFailures.clear();
    if (!m_infos.multiple || !m_campaign || p_ids.isEmpty()
        || m_campaign->getNumberOfObjects(m_infos.objectType) == 0)
        return ReportNoError;

    // The merged document is written once, front to back: the first page up to its
    // "</body>", the later bodies in turn, then the rest of the first page.
    ZOVErrorCode code = ReportNoError;
    QString merged;
    QString closing;
    for (qsizetype j = 0; j < p_ids.size(); ++j) {
        // Each object gets a parser of its own, as a report of its own would.
        ZOVParser parser(m_campaign, m_pictureFolder);
        ReportGenerator generator(parser, m_styleSheet);
        code = generator.generate(p_file, unsigned(p_ids.at(j)));
        if (code != ReportNoError)
            m_batchFailures.append({p_ids.at(j), code, parser.lastError()});
        const QString page = code == ReportNoError ? generator.html() : QString();
        if (j == 0) {
            const qsizetype end = page.indexOf(BodyEnd);
            merged = end < 0 ? page : page.left(end);
            closing = end < 0 ? QString() : page.mid(end);
            continue;
        }
        merged += QStringLiteral("<br /><br />");
        if (j % 3 == 0)
            merged += QStringLiteral("<div class='breakPageHere'></div>");
        merged += body(page);
    }
    merged += closing;
    m_htmlCode = merged;
    display(m_htmlCode);
    return code;
}

QString Report::lastParserError() const
{
    return m_parser->lastError();
}

void Report::display(const QString &p_html)
{
    m_shown = p_html;
    const QString folder = TemporaryFolder::path();
    m_page = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/report-XXXXXX.html"));
    if (folder.isEmpty() || !m_page->open()) {
        qCWarning(lcReports) << "report page not written:" << m_page->errorString();
        m_pageState = PageState::Failed;
        return;
    }
    // The temporary file names the page and removes it at the end; the page itself is
    // written whole or the report shows none.
    m_page->close();
    SafeFileWriter page(m_page->fileName());
    bool written = page.open();
    if (written) {
        QTextStream out(&page);
        // The mark tells the web engine the encoding of a page that declares none.
        out.setGenerateByteOrderMark(true);
        out << p_html;
        out.flush();
        written = out.status() == QTextStream::Ok && page.commit();
    }
    if (!written) {
        qCWarning(lcReports) << "report page not written:" << page.errorString();
        m_pageState = PageState::Failed;
        return;
    }
    if (!m_view) {
        m_pageState = PageState::Failed;
        return;
    }
    m_pageState = PageState::Loading;
    m_rendererEnded = false;
    m_view->showFile(QUrl::fromLocalFile(m_page->fileName()));
}

int Report::engineTimeLimit() const
{
    if (m_engineTimeLimit)
        return *m_engineTimeLimit;
    const qint64 page = m_page ? QFileInfo(m_page->fileName()).size() : 0;
    return int(std::min<qint64>(EngineBaseTimeLimit + page / (1 << 20) * EngineTimePerMiB, INT_MAX));
}

bool Report::waitForPage() const
{
    // A renderer that ended took the page with it: the page is shown again first.
    if (m_rendererEnded && m_view && m_page && m_pageState != PageState::Empty) {
        m_rendererEnded = false;
        m_pageState = PageState::Loading;
        m_view->showFile(QUrl::fromLocalFile(m_page->fileName()));
    }
    if (m_pageState == PageState::Loading) {
        EngineWait wait;
        connect(m_view, &DocumentView::loadFinished, wait.loop(), [&wait](bool p_ok) { wait.finished(p_ok); });
        const int limit = engineTimeLimit();
        m_waiting = wait.loop();
        wait.wait(limit);
        m_waiting = nullptr;
        if (m_cancelled)
            return false;
        if (wait.timedOut()) {
            m_outputError = timeLimitPassed(limit);
            return false;
        }
    }
    if (m_pageState == PageState::Loaded)
        return true;
    m_outputError = m_rendererEnded ? rendererEndedText() : notShownText();
    return false;
}

bool Report::runEngineTask(void (DocumentView::*p_finished)(bool), const std::function<void()> &p_start,
                           const QString &p_failure) const
{
    if (!m_view) {
        m_outputError = WebViews::unavailable();
        return false;
    }
    if (m_taskUnfinished) {
        m_outputError = QObject::tr("The web engine is still making the last print or PDF.");
        return false;
    }
    if (!waitForPage())
        return false;
    if (m_cancelled)
        return false;
    EngineWait wait;
    connect(m_view, p_finished, wait.loop(), [&wait](bool p_ok) { wait.finished(p_ok); });
    const int limit = engineTimeLimit();
    p_start();
    m_waiting = wait.loop();
    const bool done = wait.wait(limit);
    m_waiting = nullptr;
    if (done && !m_cancelled)
        return true;
    m_taskUnfinished = !wait.answered();
    if (!m_cancelled)
        m_outputError = wait.timedOut() ? timeLimitPassed(limit) : m_rendererEnded ? rendererEndedText() : p_failure;
    return false;
}

void Report::cancelOutput() const
{
    if (!m_waiting)
        return;
    m_cancelled = true;
    m_waiting->quit();
}

bool Report::print(QPrinter *p_printer) const
{
    m_outputError.clear();
    m_cancelled = false;
    return runEngineTask(&DocumentView::printFinished, [this, p_printer] { m_view->print(p_printer); },
                         QObject::tr("The web engine could not print the report."));
}

bool Report::saveToHTML(const QString &p_file) const
{
    return saveHtml(m_htmlCode, p_file, {});
}

bool Report::saveHtml(const QString &p_html, const QString &p_file, const OdtWriter::Progress &p_progress, QString *p_error)
{
    SafeFileWriter file(p_file);
    const auto failed = [&file, p_error] {
        if (p_error)
            *p_error = file.errorString();
        return false;
    };
    if (!file.open())
        return failed();
    QTextStream out(&file);
    out.setGenerateByteOrderMark(true);
    out << p_html;
    out.flush();
    if (out.status() != QTextStream::Ok)
        return failed();
    // A stop asked while it was written leaves the file as it was.
    if (p_progress && !p_progress(1, 1)) {
        file.cancel();
        return false;
    }
    return file.commit() || failed();
}

bool Report::saveToODF(const QString &p_file) const
{
    return saveHtmlToODF(m_htmlCode, p_file, {});
}

bool Report::saveHtmlToODF(const QString &p_html, const QString &p_file, const OdtWriter::Progress &p_progress,
                           QString *p_error)
{
    bool stopped = false;
    const QByteArray package = OdtWriter::fromHtml(p_html, [&](int p_done, int p_steps) {
        stopped = p_progress && !p_progress(p_done, p_steps);
        return !stopped;
    });
    if (package.isEmpty()) {
        if (p_error && !stopped)
            *p_error = QObject::tr("The OpenDocument text could not be made.");
        return false;
    }
    return SafeFileWriter::writeFile(p_file, package, p_error);
}

bool Report::saveToPDF(const QString &p_file) const
{
    m_outputError.clear();
    m_cancelled = false;
    // The engine and the converter write where they are told: beside the file, which the
    // result replaces only when it is whole.
    SafeFileBeside file(p_file);
    const auto failed = [this, &file] {
        if (m_outputError.isEmpty() && !m_cancelled)
            m_outputError = file.errorString();
        return false;
    };
    if (!file.open())
        return failed();
    if (!p_file.endsWith(QLatin1String(".ps"), Qt::CaseInsensitive))
        return (printToPdf(file.temporaryPath()) && file.commit(SafeFileBeside::Pdf)) || failed();
    // The PDF that the converter reads stays in the private folder.
    const QString folder = TemporaryFolder::path();
    QTemporaryFile pdf(folder + QStringLiteral("/report-XXXXXX.pdf"));
    if (folder.isEmpty() || !pdf.open())
        return false;
    pdf.close();
    if (!printToPdf(pdf.fileName()))
        return false;
    if (!PostScript::fromPdf(pdf.fileName(), file.temporaryPath())) {
        m_outputError = QObject::tr("The PDF could not be turned into PostScript.");
        return false;
    }
    return file.commit(SafeFileBeside::PostScript) || failed();
}

bool Report::printToPdf(const QString &p_file) const
{
    // The page its tables were measured for.
    const QPageLayout layout = PageRoom::printedPage();
    const QString failure = QObject::tr("The web engine could not write the PDF.");
    // The engine lays a page out and writes it on one processor, about a millisecond for
    // each row of a list: a long one is written in parts side by side.
    if (m_view && PartsToPdf::worthParts(m_shown))
        return printInParts(p_file, layout, failure);
    const bool made = runEngineTask(&DocumentView::pdfFinished, [this, &p_file, &layout] { m_view->printToPdf(p_file, layout); },
                                    failure);
    // A PDF that nobody waits for any more (stopped, or past its time limit) goes once the
    // engine has made it.
    if (!made && m_taskUnfinished && m_view)
        connect(m_view, &DocumentView::pdfFinished, m_view, [p_file] { QFile::remove(p_file); }, Qt::SingleShotConnection);
    return made;
}

bool Report::printInParts(const QString &p_file, const QPageLayout &p_layout, const QString &p_failure) const
{
    PartsToPdf pdf(m_shown, 0, p_file, p_layout);
    EngineWait wait;
    connect(&pdf, &PartsToPdf::finished, wait.loop(), [&wait](bool p_ok) { wait.finished(p_ok); });
    const int limit = engineTimeLimit();
    pdf.start();
    m_waiting = wait.loop();
    const bool done = wait.wait(limit);
    m_waiting = nullptr;
    if (done && !m_cancelled)
        return true;
    if (m_cancelled)
        return false;
    switch (wait.timedOut() ? PartsToPdf::Failure::None : pdf.failure()) {
    case PartsToPdf::Failure::None:
        m_outputError = timeLimitPassed(limit);
        break;
    case PartsToPdf::Failure::ViewUnavailable:
        m_outputError = WebViews::unavailable();
        break;
    case PartsToPdf::Failure::PageNotWritten:
        m_outputError = QObject::tr("The report's page could not be written in the temporary folder.");
        break;
    case PartsToPdf::Failure::NotShown:
        m_outputError = notShownText();
        break;
    case PartsToPdf::Failure::RendererEnded:
        m_outputError = rendererEndedText();
        break;
    case PartsToPdf::Failure::PdfNotWritten:
        m_outputError = p_failure;
        break;
    case PartsToPdf::Failure::NotJoined:
        m_outputError = QObject::tr("The parts of the PDF could not be joined (pdfunite).");
        break;
    }
    return false;
}

ReportInfos Report::getReportInformations(const QString &p_file, const QString &p_pictureFolder, bool &p_ok)
{
    return ReportGenerator::informationOf(p_file, p_pictureFolder, p_ok);
}

} // namespace KELVOR
