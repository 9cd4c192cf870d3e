#include "network/campaignmirror.h"

#include "network/campaignpayload.h"
#include "network/serverconsole.h"
#include "network/sharedcampaign.h"
#include "storage/fileaccess.h"

#include <QCryptographicHash>
#include <QPointer>
#include <chrono>

namespace KELVOR {

CampaignMirror::CampaignMirror(const QString &p_path, const ObjectRevisions &p_revisions, const GivenIds &p_givenIds)
    : m_worker(std::make_unique<QObject>()), m_loaded(m_opened.get_future().share())
{
    m_thread.setObjectName(QStringLiteral("campaign mirror"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    post([this, p_path, p_revisions, p_givenIds] {
        // The copy's objects belong to this thread.
        m_copy.reset(new SharedCampaign(p_path, p_revisions, p_givenIds));
        const bool opened = m_copy->isOpen();
        if (!opened) {
            serverError(SharedCampaign::tr("Impossible to copy the campaign %1 for its saves : %2. It is saved in "
                                           "the server's thread.")
                            .arg(p_path, getLiteralFileErrorCode(m_copy->openError())));
            m_copy.reset();
        }
        m_opened.set_value(opened);
    });
}

CampaignMirror::~CampaignMirror()
{
    post([this] {
        m_copy.reset();
        m_thread.quit();
    });
    m_thread.wait();
}

void CampaignMirror::post(std::function<void()> p_task)
{
    QMetaObject::invokeMethod(m_worker.get(), std::move(p_task), Qt::QueuedConnection);
}

void CampaignMirror::reply(std::function<void()> p_task)
{
    QMetaObject::invokeMethod(&m_replies, std::move(p_task), Qt::QueuedConnection);
}

void CampaignMirror::take(const QByteArray &p_record)
{
    // The copy refuses what the campaign refused, the same way.
    post([this, p_record] {
        m_wholeCampaign.reset();
        if (m_copy)
            m_copy->apply(p_record);
    });
}

void CampaignMirror::save(std::function<void(const Save &)> p_done)
{
    post([this, p_done] {
        Save save;
        if (m_copy)
            save.bytes = FileAccess::campaignBytes(&m_copy->container());
        if (!save.bytes.isEmpty()) {
            save.digest = QCryptographicHash::hash(save.bytes, QCryptographicHash::Sha256);
            save.idsGiven = m_copy->idsRecord();
        }
        reply([p_done, save] { p_done(save); });
    });
}

void CampaignMirror::wholeCampaign(QObject *p_receiver, std::function<void(const Frame &)> p_done)
{
    post([this, receiver = QPointer<QObject>(p_receiver), p_done] {
        // Logins that come together, before any change, share one: twenty logins of a
        // large campaign hold it once, not twenty times.
        Frame frame = m_wholeCampaign.lock();
        if (!frame && m_copy) {
            frame = std::make_shared<const QByteArray>(
                CampaignPayload::wholeCampaignFrame(m_copy->container(), m_copy->revisions()));
            m_wholeCampaign = frame;
        }
        // The receiver is looked at in its own thread only.
        reply([receiver, p_done, frame] {
            if (receiver)
                p_done(frame);
        });
    });
}

void CampaignMirror::adopt(const Frame &p_frame)
{
    // Behind any change taken before: a change taken after drops it as any other.
    post([this, p_frame] {
        if (!m_wholeCampaign.lock())
            m_wholeCampaign = p_frame;
    });
}

bool CampaignMirror::waitLoaded() const
{
    return m_loaded.get();
}

bool CampaignMirror::isLoaded() const
{
    return m_loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready && m_loaded.get();
}

} // namespace KELVOR
