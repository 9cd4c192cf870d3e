#pragma once
#include <QPointer>
#include <QThread>
#include <chrono>
#include <memory>

class QTimer;

namespace KELVOR {
class Campaign;
}

/** Saves a modified campaign file at the period of General/AutoSave/Interval (minutes) while
 *  General/AutoSave/State is on. The thread only runs the timer: each tick reaches
 *  `autoSave()` on the GUI thread, which saves and reports through `showMessage` ("Campaign
 *  saved", the save error, or an empty text when nothing was saved). A campaign of another
 *  storage format gets no timer.
 *
 *  The campaign is not owned. Destroying the thread quits and waits for it; a tick that
 *  arrives after the campaign went does nothing. */
class AutoSaveThread : public QThread
{
    Q_OBJECT

public:
    explicit AutoSaveThread(KELVOR::Campaign *p_campaign);
    /** Stops the thread and waits for it. */
    ~AutoSaveThread() override;

    /** Makes the timer again from the settings, in the thread that runs it; callable from
     *  the GUI thread after the options changed. */
    void applySettings();

    /** The length of one unit of the interval: a minute, shorter in tests. */
    static void setUnit(std::chrono::milliseconds p_unit);
    static std::chrono::milliseconds unit();

Q_SIGNALS:
    void showMessage(QString p_message);
    /** On the GUI thread, each time the thread has made its timer again from the settings:
     *  the period in milliseconds, 0 when there is no timer. */
    void periodApplied(qint64 p_milliseconds);

public Q_SLOTS:
    void autoSave();

protected:
    void run() override;

private:
    /** Runs in the auto-save thread only. */
    void remakeTimer();

    /** Read on the GUI thread only. */
    QPointer<KELVOR::Campaign> m_campaign;
    const bool m_fileCampaign;
    /** Lives in the auto-save thread: what is posted to it runs there. */
    std::unique_ptr<QObject> m_threadContext;
    /** Made, changed and released only in the auto-save thread. */
    std::unique_ptr<QTimer> m_timer;
};
