#pragma once
#include <QObject>
#include <QString>

#include <memory>

class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace KELVOR {
class Report;
}

/** The one way a window saves a generated report, whatever its format: off the window's
 *  thread (OpenDocument text and HTML on a thread of their own, PDF and PostScript made by
 *  the web engine while the window's thread only waits for it), under a progress dialog of
 *  the window whose Cancel stops the work. The file is written beside its place and put
 *  there only when whole: a save stopped or failed leaves no file, and a file that stood
 *  there as it was; a failure is told with its reason. Made as a child of the window;
 *  deleted with it while it runs, it stops the work and waits for its end. The report must
 *  outlive it. */
class ReportSave : public QObject
{
    Q_OBJECT

public:
    /** In the order the save dialogs offer them. */
    enum Format { Pdf, Odt, Html, PostScript };

    ReportSave(const KELVOR::Report &p_report, Format p_format, const QString &p_file, QWidget *p_window);
    ~ReportSave() override;

Q_SIGNALS:
    /** The work ended: the file is saved, or it is as it was, stopped by the user or failed
     *  (p_failure tells why, in the user's words). */
    void finished(bool p_saved, bool p_cancelled, const QString &p_failure);

private:
    struct Work;
    void cancel();
    void showProgress();
    void runInEngine();
    void end();

    const KELVOR::Report &m_report;
    const Format m_format;
    const QString m_file;
    std::shared_ptr<Work> m_work;
    std::unique_ptr<QThread> m_thread;
    QProgressDialog *m_saveProgress;
    QTimer *m_ticker;
    bool m_inEngine = false;
    bool m_ended = false;
};
