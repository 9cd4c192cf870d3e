#pragma once
#include "zov2_export.h"

#include <QWidget>

class QPageLayout;
class QPrinter;
class QUrl;

namespace KELVOR {

/** Where a generated report is shown, printed and turned into PDF: a view of the web engine,
 *  made by `WebViews` from the library that holds the engine, so that the program loads the
 *  engine only when a report is first shown. The page's own scripts never run, and a page
 *  reaches no address on the network.
 *
 *  Each operation ends with its signal: a load with `loadFinished`, a print with
 *  `printFinished`, a PDF with `pdfFinished`, each telling success. When the engine's
 *  process that lays out the page ends before (it crashed or was killed), `rendererEnded`
 *  comes first, then the operation under way ends with its signal and false. */
class ZOV2_EXPORT DocumentView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /** Shows the page of a local file. */
    virtual void showFile(const QUrl &p_file) = 0;
    /** Prints the page shown on the printer. */
    virtual void print(QPrinter *p_printer) = 0;
    /** Writes the page shown as a PDF file in that page layout. */
    virtual void printToPdf(const QString &p_file, const QPageLayout &p_layout) = 0;

Q_SIGNALS:
    void loadFinished(bool p_ok);
    void printFinished(bool p_ok);
    void pdfFinished(bool p_ok);
    /** The engine's process that lays out the page ended abnormally. */
    void rendererEnded();
};

} // namespace KELVOR
