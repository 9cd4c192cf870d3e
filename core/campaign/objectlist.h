#pragma once
#include "kelvor2_export.h"

#include <QHash>
#include <QList>
#include <limits>
#include <set>

namespace KELVOR {

class CampaignObject;

/** The objects of one ObjectType in list order, owned, with an index by id kept in step
 *  with the list. Positions are those of TypeID::ByPosition; a lookup by id finds the
 *  first object in list order with that id, as a walk from position 0 would. */
class KELVOR2_EXPORT ObjectList
{
public:
    ObjectList() = default;
    ObjectList(const ObjectList &) = delete;
    ObjectList &operator=(const ObjectList &) = delete;
    /** Deletes every object still held, first to last. */
    ~ObjectList();

    int size() const { return int(m_objects.size()); }
    /** The object at the position, or null when the position is outside the list. */
    CampaignObject *at(qsizetype p_position) const;
    /** Position of this very object, or -1. */
    qsizetype indexOf(const CampaignObject *p_object) const { return m_objects.indexOf(p_object); }
    /** The first object in list order with that id, or null. */
    CampaignObject *findById(quint32 p_id) const { return m_firstById.value(p_id, nullptr); }
    const QList<CampaignObject *> &objects() const { return m_objects; }

    /** Deletes every object, first to last, and empties the list. */
    void clear();

    /** Appends and takes ownership. */
    void append(CampaignObject *p_object);
    /** Removes the object at the position and hands it to the caller; null when out of range. */
    CampaignObject *takeAt(qsizetype p_position);

    /** The smallest id from p_startId to p_lastId that no object of the list uses; 0 (never
     *  an id) when every one is used. A start of 0 counts from 1. Amortised constant time:
     *  the run of used ids above the start is walked once, and ids freed below it are kept
     *  in a sorted set. */
    quint32 nextFreeId(quint32 p_startId,
                       quint32 p_lastId = std::numeric_limits<quint32>::max()) const;

private:
    void forgetId(quint32 p_id, const CampaignObject *p_object);

    QList<CampaignObject *> m_objects;
    QHash<quint32, CampaignObject *> m_firstById;
    QHash<quint32, int> m_idCount;

    // Free-id cache: every id in [m_cacheStart, m_candidate) is used except those in m_holes.
    // The candidate is wider than an id, so that it can stand past the last one.
    mutable bool m_cacheValid = false;
    mutable quint32 m_cacheStart = 0;
    mutable quint64 m_candidate = 0;
    mutable std::set<quint32> m_holes;
};

} // namespace KELVOR
