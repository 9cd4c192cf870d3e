#include "campaign/objectlist.h"

#include "campaign/campaignobject.h"

#include <algorithm>

namespace KELVOR {

ObjectList::~ObjectList()
{
    clear();
}

void ObjectList::clear()
{
    if (m_observer && !m_objects.isEmpty())
        m_observer->listCleared();
    const QList<CampaignObject *> objects = std::exchange(m_objects, {});
    m_rankOf.clear();
    m_firstById.clear();
    m_idCount.clear();
    m_cacheValid = false;
    m_holes.clear();
    for (CampaignObject *object : objects)
        delete object;
}

CampaignObject *ObjectList::at(qsizetype p_position) const
{
    if (p_position < 0 || p_position >= m_objects.size())
        return nullptr;
    return m_objects.at(p_position);
}

qsizetype ObjectList::indexOf(const CampaignObject *p_object) const
{
    const auto rank = m_rankOf.constFind(p_object);
    if (rank == m_rankOf.cend())
        return -1;
    const auto rankBelow = [this](const CampaignObject *p_other, quint64 p_rank) {
        return m_rankOf.value(p_other) < p_rank;
    };
    return std::lower_bound(m_objects.cbegin(), m_objects.cend(), *rank, rankBelow)
        - m_objects.cbegin();
}

void ObjectList::append(CampaignObject *p_object)
{
    const quint32 id = p_object->getId();
    m_objects.append(p_object);
    m_rankOf.insert(p_object, m_nextRank++);
    if (++m_idCount[id] == 1)
        m_firstById.insert(id, p_object);
    if (m_cacheValid)
        m_holes.erase(id);
    if (m_observer)
        m_observer->objectAppended(p_object);
}

CampaignObject *ObjectList::takeAt(qsizetype p_position)
{
    if (p_position < 0 || p_position >= m_objects.size())
        return nullptr;
    CampaignObject *object = m_objects.takeAt(p_position);
    m_rankOf.remove(object);
    forgetId(object->getId(), object);
    if (m_observer)
        m_observer->objectTaken(object);
    return object;
}

void ObjectList::forgetId(quint32 p_id, const CampaignObject *p_object)
{
    int &count = m_idCount[p_id];
    if (--count > 0) {
        // Another object shares the id (only corrupt data does that): the first one left wins.
        if (m_firstById.value(p_id) == p_object) {
            for (CampaignObject *object : std::as_const(m_objects)) {
                if (object->getId() == p_id) {
                    m_firstById.insert(p_id, object);
                    break;
                }
            }
        }
        return;
    }
    m_idCount.remove(p_id);
    m_firstById.remove(p_id);
    if (m_cacheValid && p_id >= m_cacheStart && p_id < m_candidate)
        m_holes.insert(p_id);
}

quint32 ObjectList::nextFreeId(quint32 p_startId) const
{
    if (!m_cacheValid || m_cacheStart != p_startId) {
        m_cacheValid = true;
        m_cacheStart = p_startId;
        m_candidate = p_startId;
        m_holes.clear();
    }
    if (!m_holes.empty())
        return *m_holes.begin();
    while (m_idCount.contains(m_candidate))
        ++m_candidate;
    return m_candidate;
}

} // namespace KELVOR
