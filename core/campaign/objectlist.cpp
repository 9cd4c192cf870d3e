/*
 * Keeps owned objects in an array of slots with a movable gap, each slot stamped with a rank that
 * grows along the list, beside a table from id to first holder. append and takeAt bring slots and
 * tables up to date before they tell the observers. indexOf goes from the object's id to its rank
 * and then searches the slots by rank. nextFreeId combines a rising candidate with a heap of freed
 * ids that forgetId fills. All of this relies on an object keeping its id while it is in the list.
 */
#include "campaign/objectlist.h"

#include "campaign/campaignobject.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace KELVOR {

ObjectList::~ObjectList()
{
    clear();
}

void ObjectList::clear()
{
    // takeAll has emptied the list before the first delete, so a destructor that looks into this
    // list finds no half-deleted neighbours.
    for (CampaignObject *object : takeAll())
        delete object;
}

QList<CampaignObject *> ObjectList::takeAll()
{
    // Observers are told while the slots are still filled and the objects alive; an empty list
    // tells nobody.
    if (size() > 0) {
        for (Observer *observer : m_observers)
            observer->listCleared();
    }
    // Has to come before the slots and the gap are reset, since it reads through both.
    const QList<CampaignObject *> held = objects();
    m_slots.clear();
    m_gapStart = 0;
    m_gapSize = 0;
    m_rankOf.clear();
    m_unranked = 0;
    m_byId.clear();
    m_cacheValid = false;
    m_holes.clear();
    m_lastAppendedId = 0;
    m_idsAscend = true;
    return held;
}

bool ObjectList::takeOver(ObjectList &p_source, const std::function<void(CampaignObject &)> &p_joining)
{
    // A list that already holds objects is refused because its ranks and id table could not simply
    // be replaced by those of the source.
    if (&p_source == this || size() > 0)
        return false;
    if (p_source.size() > 0) {
        for (Observer *observer : p_source.m_observers)
            observer->listCleared();
    }
    m_slots = std::exchange(p_source.m_slots, {});
    m_gapStart = std::exchange(p_source.m_gapStart, 0);
    m_gapSize = std::exchange(p_source.m_gapSize, 0);
    m_rankOf = std::exchange(p_source.m_rankOf, {});
    m_unranked = std::exchange(p_source.m_unranked, 0);
    m_byId = std::exchange(p_source.m_byId, {});
    m_lastAppendedId = std::exchange(p_source.m_lastAppendedId, 0);
    m_idsAscend = std::exchange(p_source.m_idsAscend, true);
    // The ranks that came along stay below every rank given from now on.
    m_nextRank = std::max(m_nextRank, p_source.m_nextRank);
    // The free ids are looked for afresh on both sides.
    for (ObjectList *list : {this, &p_source}) {
        list->m_cacheValid = false;
        list->m_holes.clear();
    }
    const qsizetype count = size();
    if (count == 0)
        return true;
    for (Observer *observer : m_observers)
        observer->objectsComing(count);
    // The whole list is already in place when the first object is announced. p_joining may be
    // empty, and must leave the ids alone, since the id table came over ready built.
    for (qsizetype position = 0; position < count; ++position) {
        CampaignObject *object = slotAt(position).object;
        if (p_joining)
            p_joining(*object);
        for (Observer *observer : m_observers)
            observer->objectAppended(object);
    }
    return true;
}

QList<CampaignObject *> ObjectList::objects() const
{
    QList<CampaignObject *> list;
    list.reserve(size());
    for (qsizetype position = 0; position < size(); ++position)
        list.append(slotAt(position).object);
    return list;
}

const ObjectList::Slot &ObjectList::slotAt(qsizetype p_position) const
{
    // With a gap of 3 slots at 2, position 1 is slot 1 and position 2 is slot 5. The position is
    // not checked here.
    return m_slots[std::size_t(p_position < m_gapStart ? p_position : p_position + m_gapSize)];
}

CampaignObject *ObjectList::at(qsizetype p_position) const
{
    if (p_position < 0 || p_position >= size())
        return nullptr;
    return slotAt(p_position).object;
}

void ObjectList::rankNewcomers() const
{
    if (m_unranked == 0)
        return;
    m_rankOf.reserve(size());
    // Appends go to the end, so the unranked objects are the last ones: with 10 objects and 3
    // unranked, positions 7 to 9.
    for (qsizetype position = size() - m_unranked; position < size(); ++position) {
        const Slot &slot = slotAt(position);
        m_rankOf[slot.object] = slot.rank;
    }
    m_unranked = 0;
}

const quint64 *ObjectList::rankOf(const CampaignObject *p_object) const
{
    if (!p_object)
        return nullptr;
    const IdHolders *holders = m_byId.find(p_object->getId());
    if (!holders)
        return nullptr;
    if (holders->first == p_object)
        return &holders->rank;
    // The id's only holder is another object, for instance when a copy with the same id is asked
    // about.
    if (holders->count == 1)
        return nullptr;
    rankNewcomers();
    return m_rankOf.find(p_object);
}

qsizetype ObjectList::indexOf(const CampaignObject *p_object) const
{
    const quint64 *rank = rankOf(p_object);
    if (!rank)
        return -1;
    // Removals and appends tend to follow one another along the list (a selection removed
    // top to bottom), so the search gallops out from the gap, where the last one took place:
    // it then touches a few slots next to each other instead of cold ones all over the list.
    const qsizetype count = size();
    if (count == 0)
        return -1;
    // After an append the gap starts behind the last object, so the pivot is held to a valid
    // position.
    const qsizetype pivot = std::min(m_gapStart, count - 1);
    qsizetype low = 0;
    qsizetype high = count;
    qsizetype step = 1;
    if (slotAt(pivot).rank < *rank) {
        // Every position below low ranks lower.
        low = pivot + 1;
        // Example with pivot 0 and the object at 6 of 10: positions 1 and 3 rank lower, 7 does
        // not, which leaves 4 to 7 for the binary search.
        while (low + step - 1 < count && slotAt(low + step - 1).rank < *rank) {
            low += step;
            step *= 2;
        }
        high = std::min(count, low + step - 1);
    } else {
        // Every position from high on ranks as high or higher.
        high = pivot;
        while (high - step >= 0 && slotAt(high - step).rank >= *rank) {
            high -= step;
            step *= 2;
        }
        // The last probe, at high - step, ranked lower or fell before the list, so the search
        // starts one position after it.
        low = std::max<qsizetype>(0, high - step + 1);
    }
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (slotAt(middle).rank < *rank)
            low = middle + 1;
        else
            high = middle;
    }
    // The rank belongs to an object of the list, so the first slot not ranking lower is its own.
    return low;
}

void ObjectList::moveGapTo(qsizetype p_position)
{
    const auto first = m_slots.begin();
    // The ranges may overlap, hence the copy from the back when the gap moves down: a gap of 2
    // moving from 5 to 3 shifts slots 3 and 4 to 5 and 6. Without a gap only the mark moves.
    if (m_gapSize > 0 && p_position < m_gapStart)
        std::move_backward(first + p_position, first + m_gapStart, first + m_gapStart + m_gapSize);
    else if (m_gapSize > 0 && p_position > m_gapStart)
        std::move(first + m_gapStart + m_gapSize, first + p_position + m_gapSize, first + m_gapStart);
    m_gapStart = p_position;
}

void ObjectList::append(CampaignObject *p_object)
{
    const quint32 id = p_object->getId();
    // Ids 3, 7, 5 turn this false, as does a repeated id, and a later 9 does not restore it; only
    // an emptied list starts afresh.
    m_idsAscend = size() == 0 || (m_idsAscend && id > m_lastAppendedId);
    m_lastAppendedId = id;
    moveGapTo(size());
    const Slot slot{p_object, m_nextRank++};
    if (m_gapSize > 0) {
        m_slots[std::size_t(m_gapStart)] = slot;
        --m_gapSize;
    } else {
        m_slots.push_back(slot);
    }
    ++m_gapStart;
    ++m_unranked;
    IdHolders &holders = m_byId[id];
    // A later object with the same id only raises the count, so findById keeps giving the
    // earliest.
    if (++holders.count == 1) {
        holders.first = p_object;
        holders.rank = slot.rank;
    }
    for (Observer *observer : m_observers)
        observer->objectAppended(p_object);
}

void ObjectList::reserve(qsizetype p_count)
{
    const qsizetype total = size() + p_count;
    m_slots.reserve(std::size_t(total + m_gapSize));
    m_byId.reserve(total);
    for (Observer *observer : m_observers)
        observer->objectsComing(p_count);
}

CampaignObject *ObjectList::takeAt(qsizetype p_position)
{
    if (p_position < 0 || p_position >= size())
        return nullptr;
    // An object among the newcomers was never ranked.
    if (p_position >= size() - m_unranked)
        --m_unranked;
    moveGapTo(p_position);
    // The object sits just behind the gap, so widening the gap by one removes it without moving
    // anything else.
    CampaignObject *object = m_slots[std::size_t(p_position + m_gapSize)].object;
    ++m_gapSize;
    m_rankOf.remove(object);
    // Runs after the gap has swallowed the slot, so that a search for the id's next holder cannot
    // meet the leaving object.
    forgetId(object->getId(), object);
    for (Observer *observer : m_observers)
        observer->objectTaken(object);
    return object;
}

void ObjectList::forgetId(quint32 p_id, const CampaignObject *p_object)
{
    IdHolders *found = m_byId.find(p_id);
    if (!found)
        return;
    if (--found->count > 0) {
        // Another object shares the id (only corrupt data does that): the first one left wins.
        if (found->first == p_object) {
            for (qsizetype position = 0; position < size(); ++position) {
                const Slot &slot = slotAt(position);
                if (slot.object->getId() == p_id) {
                    found->first = slot.object;
                    found->rank = slot.rank;
                    break;
                }
            }
        }
        return;
    }
    m_byId.remove(p_id);
    // The candidate does not move back, so an id freed below it must be remembered: with start 1
    // and candidate 6, freeing 3 makes 3 the next answer. Ids from the candidate up are found by
    // the walk itself.
    if (m_cacheValid && p_id >= m_cacheStart && quint64(p_id) < m_candidate) {
        // Ids freed and used again many times while a smaller one stays free would pile
        // up below it: past a bound the heap keeps only the free ones.
        if (m_holes.size() > 2 * std::size_t(size()) + 64) {
            std::erase_if(m_holes, [this](quint32 p_hole) { return m_byId.contains(p_hole); });
            std::make_heap(m_holes.begin(), m_holes.end(), std::greater<>());
        }
        m_holes.push_back(p_id);
        std::push_heap(m_holes.begin(), m_holes.end(), std::greater<>());
    }
}

void ObjectList::dropUsedHoles() const
{
    // Only the top has to be free for the answer to be right; used ids deeper in the heap wait
    // their turn.
    while (!m_holes.empty() && m_byId.contains(m_holes.front())) {
        std::pop_heap(m_holes.begin(), m_holes.end(), std::greater<>());
        m_holes.pop_back();
    }
}

quint32 ObjectList::nextFreeId(quint32 p_startId, quint32 p_lastId) const
{
    p_startId = qMax(p_startId, quint32(1));
    // The cache serves one start at a time, so a call with another start walks the used ids again.
    if (!m_cacheValid || m_cacheStart != p_startId) {
        m_cacheValid = true;
        m_cacheStart = p_startId;
        m_candidate = p_startId;
        m_holes.clear();
    }
    dropUsedHoles();
    // Holes lie below the candidate, so the smallest one is the smallest free id; if it is past
    // p_lastId, so are the others. It stays in the heap, and is offered again until an object uses
    // it.
    if (!m_holes.empty())
        return m_holes.front() <= p_lastId ? m_holes.front() : 0;
    // With ids 1, 2 and 4 used this stops at 3, and at 5 once 3 is taken. The 64-bit candidate can
    // pass the largest quint32, which ends the loop instead of wrapping to 0.
    while (m_candidate <= p_lastId && m_byId.contains(quint32(m_candidate)))
        ++m_candidate;
    return m_candidate <= p_lastId ? quint32(m_candidate) : 0;
}

} // namespace KELVOR
