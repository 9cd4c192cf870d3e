#include "campaign/objectlist.h"

#include "campaign/campaignobject.h"

namespace KELVOR {

ObjectList::~ObjectList()
{
    clear();
}

void ObjectList::clear()
{
    const QList<CampaignObject *> objects = std::exchange(m_objects, {});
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

void ObjectList::append(CampaignObject *p_object)
{
    const quint32 id = p_object->getId();
    m_objects.append(p_object);
    if (++m_idCount[id] == 1)
        m_firstById.insert(id, p_object);
    if (m_cacheValid)
        m_holes.erase(id);
}

CampaignObject *ObjectList::takeAt(qsizetype p_position)
{
    if (p_position < 0 || p_position >= m_objects.size())
        return nullptr;
    CampaignObject *object = m_objects.takeAt(p_position);
    forgetId(object->getId(), object);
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
    if (m_cacheValid && p_id >= m_cacheStart && quint64(p_id) < m_candidate)
        m_holes.insert(p_id);
}

quint32 ObjectList::nextFreeId(quint32 p_startId, quint32 p_lastId) const
{
    p_startId = qMax(p_startId, quint32(1));
    if (!m_cacheValid || m_cacheStart != p_startId) {
        m_cacheValid = true;
        m_cacheStart = p_startId;
        m_candidate = p_startId;
        m_holes.clear();
    }
    if (!m_holes.empty())
        return *m_holes.begin() <= p_lastId ? *m_holes.begin() : 0;
    while (m_candidate <= p_lastId && m_idCount.contains(quint32(m_candidate)))
        ++m_candidate;
    return m_candidate <= p_lastId ? quint32(m_candidate) : 0;
}

} // namespace KELVOR
