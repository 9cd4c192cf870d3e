#include "foundation/campaignfollower.h"

#include "campaign/campaign.h"

#include <QEvent>
#include <QWidget>

#include <utility>

using KELVOR::Campaign;
using KELVOR::ObjectType;

namespace {

quint32 bitOf(ObjectType p_type)
{
    const int type = KELVOR::objectTypeToInt(p_type);
    return type >= 0 && type < KELVOR::NumberOfObjectTypes ? quint32(1) << type : 0;
}

} // namespace

CampaignFollower::CampaignFollower(Campaign *p_campaign, QWidget *p_view, const QList<ObjectType> &p_shown,
                                   Refresh p_refresh)
    : QObject(p_view), m_view(p_view), m_refresh(std::move(p_refresh))
{
    setObjectName(QStringLiteral("campaignFollower"));
    for (ObjectType type : p_shown)
        m_shown |= bitOf(type);
    connect(p_campaign, &Campaign::objectAdded, this, &CampaignFollower::notice);
    connect(p_campaign, &Campaign::objectRemoved, this, &CampaignFollower::notice);
    connect(p_campaign, &Campaign::objectModified, this, &CampaignFollower::notice);
    connect(p_campaign, &Campaign::currencyChanged, this, &CampaignFollower::refresh);
    connect(p_campaign, &Campaign::customIDsChanged, this, &CampaignFollower::refresh);
    m_view->installEventFilter(this);
}

QList<ObjectType> CampaignFollower::everyType()
{
    QList<ObjectType> types;
    for (int type = 0; type < KELVOR::NumberOfObjectTypes; ++type)
        types << KELVOR::intToObjectType(unsigned(type));
    return types;
}

CampaignFollower *CampaignFollower::of(const QWidget *p_view)
{
    return p_view ? p_view->findChild<CampaignFollower *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CampaignFollower::follows(ObjectType p_type) const
{
    return (m_shown & bitOf(p_type)) != 0;
}

void CampaignFollower::notice(ObjectType p_type)
{
    if (follows(p_type))
        refresh();
}

void CampaignFollower::refresh()
{
    // Notices come one by one while a window stores a change, and some before the change
    // is whole (an object added, then its fields set and the totals recalculated): the view
    // is read once, after the change, when the program waits for the person again; a view
    // off screen, when it is shown next.
    if (std::exchange(m_pending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pending && m_view->isVisible())
                refreshNow();
        },
        Qt::QueuedConnection);
}

void CampaignFollower::refreshNow()
{
    m_pending = false;
    m_refresh();
}

bool CampaignFollower::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (p_watched == m_view && p_event->type() == QEvent::Show && m_pending)
        refreshNow();
    return QObject::eventFilter(p_watched, p_event);
}
