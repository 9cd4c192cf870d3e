#pragma once
#include "kelvor2_export.h"
#include "campaign/flathash.h"

#include <QList>
#include <functional>
#include <limits>
#include <vector>

namespace KELVOR {

class CampaignObject;

/** The objects of one ObjectType in list order, owned, with an index by id kept in step
 *  with the list. Positions are those of TypeID::ByPosition; a lookup by id finds the
 *  first object in list order with that id, as a walk from position 0 would, and the
 *  position of an object is found without walking the list. */
class KELVOR2_EXPORT ObjectList
{
public:
    /** Told of every object that joins or leaves the list, after the list changed. */
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void objectAppended(CampaignObject *p_object) = 0;
        /** The object is no longer in the list and not yet deleted. */
        virtual void objectTaken(CampaignObject *p_object) = 0;
        /** Every object leaves the list at once: it is about to be deleted, or has been
         *  handed out whole (`takeAll`). */
        virtual void listCleared() = 0;
        /** About p_count objects are about to be appended at once (a reader's list). */
        virtual void objectsComing(qsizetype p_count) { Q_UNUSED(p_count); }
    };

    ObjectList() = default;
    ObjectList(const ObjectList &) = delete;
    ObjectList &operator=(const ObjectList &) = delete;
    /** Deletes every object still held, first to last. */
    ~ObjectList();

    int size() const { return int(qsizetype(m_slots.size()) - m_gapSize); }
    /** The object at the position, or null when the position is outside the list. */
    CampaignObject *at(qsizetype p_position) const;
    /** Position of this very object, or -1; a binary search, not a walk. The object is
     *  found through its id, which must be the one it had when it joined. */
    qsizetype indexOf(const CampaignObject *p_object) const;
    /** True when this very object is in the list. */
    bool contains(const CampaignObject *p_object) const { return rankOf(p_object) != nullptr; }
    /** The first object in list order with that id, or null. */
    CampaignObject *findById(quint32 p_id) const
    {
        const IdHolders *holders = m_byId.find(p_id);
        return holders ? holders->first : nullptr;
    }
    /** The objects in list order. */
    QList<CampaignObject *> objects() const;
    /** True when each object's id is above that of the object before it, as when objects
     *  are appended in id order: a table sorted by id then shows the list as it is. False
     *  also when unknown (an object appended with an id below the last one appended, even
     *  if that one left since). Asking touches no object. */
    bool idsAscend() const { return m_idsAscend; }

    /** Deletes every object, first to last, and empties the list. */
    void clear();

    /** Appends and takes ownership. */
    void append(CampaignObject *p_object);
    /** Makes room for p_count more objects, so that appending them allocates nothing. */
    void reserve(qsizetype p_count);
    /** Removes the object at the position and hands it to the caller; null when out of
     *  range. Only the objects between this position and the last one appended or removed
     *  move, so removals that sweep the list cost in proportion to it. */
    CampaignObject *takeAt(qsizetype p_position);
    /** Empties the list and hands every object to the caller, in list order: the indexes
     *  are dropped at once and the observers told once (`listCleared`), so moving a whole
     *  list costs one pass. */
    QList<CampaignObject *> takeAll();
    /** Moves every object of p_source onto this list, in their order, and leaves p_source
     *  empty; this list must be empty, else false and nothing moves. The indexes move with
     *  the objects instead of being built again, so that moving a whole list costs one
     *  pass over it and allocates nothing. p_source's observers are told once
     *  (`listCleared`); p_joining runs on each object before this list's observers are told
     *  of it (`objectsComing`, then `objectAppended` for each, first to last). */
    bool takeOver(ObjectList &p_source, const std::function<void(CampaignObject &)> &p_joining);

    /** Adds an observer, while the list is empty; observers are told in the order they
     *  were added and must outlive the list's objects. */
    void addObserver(Observer *p_observer) { m_observers.push_back(p_observer); }

    /** The smallest id from p_startId to p_lastId that no object of the list uses; 0 (never
     *  an id) when every one is used. A start of 0 counts from 1. Amortised constant time:
     *  the run of used ids above the start is walked once, and ids freed below it are kept
     *  in a heap. */
    quint32 nextFreeId(quint32 p_startId,
                       quint32 p_lastId = std::numeric_limits<quint32>::max()) const;

private:
    void forgetId(quint32 p_id, const CampaignObject *p_object);
    /** Moves the gap so that it starts at that position of the list. */
    void moveGapTo(qsizetype p_position);

    // Every object gets a rank when it is appended; ranks grow along the list, so the
    // position of an object is found by a binary search on the ranks.
    struct Slot
    {
        CampaignObject *object;
        quint64 rank;
    };
    /** The slot of the object at that position of the list. */
    const Slot &slotAt(qsizetype p_position) const;
    /** Drops the holes at the top of the heap that objects use again. */
    void dropUsedHoles() const;
    /** Enters the objects appended since the last search into the ranks by object. */
    void rankNewcomers() const;
    /** The rank of this very object, or null when the list does not hold it. */
    const quint64 *rankOf(const CampaignObject *p_object) const;

    // The objects in list order, with a gap of m_gapSize unused slots at m_gapStart where
    // the last removal or append took place.
    std::vector<Slot> m_slots;
    qsizetype m_gapStart = 0;
    qsizetype m_gapSize = 0;
    // The rank of each object, for the searches of an object that is not the first holder
    // of its id (only corrupt data has such); the first holders are found through the id
    // table. The last m_unranked objects of the list (appended since the last such search)
    // are entered at the next one, so that the table is mostly never built.
    mutable FlatHash<const CampaignObject *, quint64> m_rankOf;
    mutable qsizetype m_unranked = 0;
    quint64 m_nextRank = 0;
    std::vector<Observer *> m_observers;
    // Whether ids ascend along the list, judged at each append against the last id appended.
    quint32 m_lastAppendedId = 0;
    bool m_idsAscend = true;
    // Per id, the first object in list order, its rank and how many objects hold the id
    // (more than one only in corrupt data); one table, so that a change of the list looks
    // it up once.
    struct IdHolders
    {
        CampaignObject *first = nullptr;
        quint64 rank = 0;
        int count = 0;
    };
    FlatHash<quint32, IdHolders> m_byId;

    // Free-id cache: every id in [m_cacheStart, m_candidate) is used except those in m_holes.
    // The candidate is wider than an id, so that it can stand past the last one. The holes
    // are a heap, smallest first, in one array; an id used again stays in it until it comes
    // to the top, where the search drops it, so that a removal allocates nothing.
    mutable bool m_cacheValid = false;
    mutable quint32 m_cacheStart = 0;
    mutable quint64 m_candidate = 0;
    mutable std::vector<quint32> m_holes;
};

} // namespace KELVOR
