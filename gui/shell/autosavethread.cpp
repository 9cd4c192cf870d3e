#include "shell/autosavethread.h"

#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "foundation/settingkeys.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <atomic>

namespace {

std::atomic<std::chrono::milliseconds::rep> g_unit{std::chrono::milliseconds(std::chrono::minutes(1)).count()};

} // namespace

AutoSaveThread::AutoSaveThread(KELVOR::Campaign *p_campaign)
    : m_campaign(p_campaign),
      m_fileCampaign(p_campaign && p_campaign->getStorageFormat() == KELVOR::StorageFormat::LocalFile),
      m_threadContext(std::make_unique<QObject>())
{
    m_threadContext->moveToThread(this);
}

AutoSaveThread::~AutoSaveThread()
{
    quit();
    wait();
}

void AutoSaveThread::setUnit(std::chrono::milliseconds p_unit)
{
    g_unit = p_unit.count();
}

std::chrono::milliseconds AutoSaveThread::unit()
{
    return std::chrono::milliseconds(g_unit.load());
}

void AutoSaveThread::run()
{
    remakeTimer();
    exec();
    // The timer belongs to this thread: it is stopped and released here.
    m_timer.reset();
}

void AutoSaveThread::applySettings()
{
    // Posted before the event loop runs, it runs once the loop starts.
    QMetaObject::invokeMethod(m_threadContext.get(), [this] { remakeTimer(); }, Qt::QueuedConnection);
}

void AutoSaveThread::remakeTimer()
{
    m_timer.reset();
    const auto announce = qScopeGuard([this] {
        const qint64 period = m_timer ? m_timer->interval() : 0;
        QMetaObject::invokeMethod(this, [this, period] { Q_EMIT periodApplied(period); }, Qt::QueuedConnection);
    });
    // Only the settings are read here: the campaign is touched on the GUI thread alone.
    if (!m_fileCampaign)
        return;
    if (!SettingKeys::AutoSaveState.value())
        return;
    int interval = SettingKeys::AutoSaveInterval.value();
    // A value edited outside the program below one minute falls back to the default.
    if (interval < 1)
        interval = 1;
    m_timer = std::make_unique<QTimer>();
    // This object lives in the GUI thread, so each tick is queued there.
    connect(m_timer.get(), &QTimer::timeout, this, &AutoSaveThread::autoSave);
    m_timer->start(std::chrono::milliseconds(interval * unit()));
}

void AutoSaveThread::autoSave()
{
    KELVOR::Campaign *campaign = m_campaign.data();
    if (!campaign)
        return;
    QString message;
    if (campaign->getStorageFormat() == KELVOR::StorageFormat::LocalFile && campaign->isModified()) {
        message = campaign->saveData(QString())
                      ? tr("Campaign saved")
                      : tr("An error occured while saving the campaign : %1")
                            .arg(KELVOR::getLiteralFileErrorCode(campaign->getLastFileError()));
    }
    Q_EMIT showMessage(message);
}
