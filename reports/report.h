#pragma once
#include "zov2_export.h"
#include "reports/odtwriter.h"
#include "reports/reportinfos.h"
#include "reports/zoverrorcode.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class QPageLayout;
class QPrinter;
class QTemporaryFile;
class QVBoxLayout;

namespace KELVOR {

class Campaign;
class DocumentView;
class ZOVParser;

/** Turns one report file into a finished document for a campaign and, for a report about
 *  one object, that object's id: puts the style sheet into the page, reads the report's
 *  meta information, runs its code tags, writes the marked amount out in words and shows
 *  the result in a view of the web engine (`DocumentView`, made when the report is, which
 *  loads the engine on first use) whose JavaScript is off. The page is shown from a file in the
 *  process's private temporary folder, so that pictures of the report resolve and no size
 *  limit applies. Also merges the documents of several objects, prints, and saves as HTML,
 *  OpenDocument text, PDF or PostScript.
 *
 *  Loading returns 0, 500 (style sheet or report file unreadable; nothing changes) or 530
 *  (no report name, or a code tag failed: `lastParserError()` tells why, and the view
 *  shows the page with its code unrun). Printing and saving wait for the web engine and
 *  report failure as false, at once when the engine reports it or its renderer ends, and
 *  after the engine's time limit when it never answers; so do they where the web engine
 *  could not be loaded. `lastOutputError()` tells the user which. GUI thread only. */
class ZOV2_EXPORT Report : public QWidget
{
public:
    /** Nothing is read or shown yet. The campaign is not owned; it may be null only for a
     *  report that runs no code. */
    Report(Campaign *p_campaign, const QString &p_pictureFolder, const QString &p_styleSheet,
           unsigned int p_objectId, QWidget *p_parent = nullptr);
    ~Report() override;

    /** Generates the document of the report file, reading it and the style sheet afresh. */
    ZOVErrorCode loadReport(const QString &p_file);
    /** After `loadReport` of the same file: for a report about one object, and when the
     *  campaign holds objects of its type, generates the document of each id in turn and
     *  merges their bodies into the first, "<br /><br />" between two objects and a page
     *  break before every fourth, seventh, ... object (three to a page). Returns the code
     *  of the last generation; a failed object adds only its separator and is listed in
     *  `batchFailures()`. Otherwise, and for an empty id list, returns 0 and changes
     *  nothing. */
    ZOVErrorCode loadAllReports(const QString &p_file, const QList<int> &p_ids);

    /** An object whose document failed in `loadAllReports`, with why. */
    struct BatchFailure
    {
        int id = 0;
        ZOVErrorCode code = ReportNoError;
        /** The parser's last error for that object (what message 530 shows). */
        QString error;
    };
    /** The failures of the last `loadAllReports`, in the order of its ids. */
    const QList<BatchFailure> &batchFailures() const { return m_batchFailures; }

    ReportInfos infos() const { return m_infos; }
    /** The generated HTML (empty until a report was generated). */
    QString htmlCode() const { return m_htmlCode; }
    /** The parser's last error: what message 530 shows. */
    QString lastParserError() const;

    /** Prints what the view shows; false when the web engine reports a failure. */
    bool print(QPrinter *p_printer) const;
    /** Writes the generated HTML; false when the file cannot be written. */
    bool saveToHTML(const QString &p_file) const;
    /** Writes a report's HTML as saveToHTML does; false as well when p_progress answered
     *  that it stop, the file as it was, and why in p_error (when given; empty when
     *  stopped). Touches no widget: it may run on a thread of its own. */
    static bool saveHtml(const QString &p_html, const QString &p_file, const OdtWriter::Progress &p_progress,
                         QString *p_error = nullptr);
    /** Writes the generated HTML as OpenDocument text that shows the blocks and lines of
     *  the printed report (`OdtWriter`); false when that fails, the file as it was. */
    bool saveToODF(const QString &p_file) const;
    /** Writes a report's HTML as saveToODF does; false as well when p_progress answered
     *  that it stop, the file as it was, and why in p_error (when given; empty when
     *  stopped). Touches no widget: it may run on a thread of its own. */
    static bool saveHtmlToODF(const QString &p_html, const QString &p_file, const OdtWriter::Progress &p_progress,
                              QString *p_error = nullptr);
    /** Prints what the view shows into a PDF file; a name ending in ".ps" gets PostScript
     *  instead, made from the PDF by `pdftops`. A page of megabytes, a list of tens of
     *  thousands of rows, is written in parts side by side (PartsToPdf), each beginning a
     *  page. False when the web engine, the joining of the parts or the conversion fails. */
    bool saveToPDF(const QString &p_file) const;

    /** Why the last print, PDF or PostScript failed on the way through the web engine or
     *  the converter, in the user's words: the page could not be shown, the engine's
     *  renderer ended, the engine reported a failure, the engine's time limit passed, the
     *  conversion failed, or the file could not be made or put in place (the system's
     *  reason). Empty after a success and after a stop (cancelOutput). */
    QString lastOutputError() const { return m_outputError; }

    /** Stops the print, PDF or PostScript under way, called while it waits for the web
     *  engine: it reports failure at once, leaves no file and lastOutputCancelled() says so;
     *  the engine's work goes unused. Nothing when none is under way. */
    void cancelOutput() const;
    /** The last print, PDF or PostScript was stopped by cancelOutput(). */
    bool lastOutputCancelled() const { return m_cancelled; }

    /** How long, in milliseconds, the web engine may take to show, print or turn into PDF
     *  the page before that counts as failed. Unless set, two minutes and half a minute more
     *  for each MiB of the page: a list of tens of thousands of rows takes the engine
     *  minutes to page on a busy machine. */
    void setEngineTimeLimit(int p_milliseconds) { m_engineTimeLimit = p_milliseconds; }
    int engineTimeLimit() const;

    /** The information of a report file, read without a campaign and without running its
     *  code; an empty record with ok false when the file cannot be read, ok false also
     *  when the report has no name. */
    static ReportInfos getReportInformations(const QString &p_file, const QString &p_pictureFolder, bool &p_ok);

private:
    Campaign *m_campaign;
    unsigned int m_objectId;
    QString m_htmlCode;
    /** What the view was last given to show: the document, or the page whose code failed. */
    QString m_shown;
    QString m_styleSheet;
    QString m_pictureFolder;
    /** A child widget; null where the web engine could not be loaded. */
    DocumentView *m_view;
    QVBoxLayout *m_layout;
    ReportInfos m_infos;
    std::unique_ptr<ZOVParser> m_parser;
    QList<BatchFailure> m_batchFailures;
    /** The file the view shows, in the private temporary folder. */
    std::unique_ptr<QTemporaryFile> m_page;
    enum class PageState { Empty, Loading, Loaded, Failed };
    mutable PageState m_pageState = PageState::Empty;
    std::optional<int> m_engineTimeLimit;
    mutable QString m_outputError;
    /** The renderer ended since the web engine was last asked to do something. */
    mutable bool m_rendererEnded = false;
    /** A print or PDF that passed its time limit, or was stopped, is still under way in
     *  the engine. */
    mutable bool m_taskUnfinished = false;
    /** The wait for the engine under way, which cancelOutput() ends. */
    mutable QEventLoop *m_waiting = nullptr;
    mutable bool m_cancelled = false;

    void display(const QString &p_html);
    /** Waits until the view has loaded what it was last given; false, with the output
     *  error set, when that failed. */
    bool waitForPage() const;
    bool printToPdf(const QString &p_file) const;
    /** Writes the PDF of a long page in parts side by side (PartsToPdf) and waits for it;
     *  false, with the output error set (p_failure where the engine could not write a
     *  part), when it failed, was stopped or passed the time limit. */
    bool printInParts(const QString &p_file, const QPageLayout &p_layout, const QString &p_failure) const;
    /** Asks the view for one task whose end p_finished signals, and waits for it; false,
     *  with the output error set, when it failed or the time limit passed. */
    bool runEngineTask(void (DocumentView::*p_finished)(bool), const std::function<void()> &p_start,
                       const QString &p_failure) const;
};

} // namespace KELVOR
