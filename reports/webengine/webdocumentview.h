#pragma once
#include "reports/documentview.h"

class QWebEngineView;

namespace KELVOR {

/** A report page in the web engine: its scripts off, no address on the network reached. */
class WebDocumentView : public DocumentView
{
    Q_OBJECT

public:
    WebDocumentView();

    void showFile(const QUrl &p_file) override;
    void print(QPrinter *p_printer) override;
    void printToPdf(const QString &p_file, const QPageLayout &p_layout) override;

protected:
    /** A view narrower than the printed page shows the page whole, made smaller: the
     *  document's tables are measured for the page (PageRoom), and lose none of it. */
    void resizeEvent(QResizeEvent *p_event) override;

private:
    /** What the engine was last asked to do, which a renderer that ends fails. */
    enum class Task { None, Loading, Printing, WritingPdf };

    void finish(Task p_task, bool p_ok);

    QWebEngineView *m_view;
    Task m_task = Task::None;
};

} // namespace KELVOR
