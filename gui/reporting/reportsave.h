#pragma once
#include <QObject>
#include <QString>

#include <memory>

class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

/** Saves a report's HTML as OpenDocument text on a thread of its own, while a progress
 *  dialog of the window shows how far it is: the program answers meanwhile, and the
 *  dialog's Cancel stops the work and leaves the file as it was (the file is replaced only
 *  by a whole package). Made as a child of the window; deleted with it while it runs, it
 *  stops the work and waits for its end. */
class OdtSave : public QObject
{
    Q_OBJECT

public:
    OdtSave(const QString &p_html, const QString &p_file, QWidget *p_window);
    ~OdtSave() override;

Q_SIGNALS:
    /** The work ended: the file is saved, or it is as it was, stopped by the user or
     *  failed. */
    void finished(bool p_saved, bool p_cancelled);

private:
    struct Work;
    void cancel();
    void showProgress();
    void end();

    std::shared_ptr<Work> m_work;
    std::unique_ptr<QThread> m_thread;
    QProgressDialog *m_odtProgress;
    QTimer *m_ticker;
};
