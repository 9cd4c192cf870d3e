#pragma once
#include "campaign/flathash.h"
#include "campaign/objectlist.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace KELVOR {

/** The filed object a list hands out as a campaign object. Declared only: it is defined
 *  where T is complete, since a compiler may make a filing's overrides wherever the filing
 *  is named, with T only declared there. */
template <class T> T *filedObject(CampaignObject *p_object);

/** The objects of one container list filed under ids they carry (an order under its
 *  customer's and its vendor's id, a payment under its customer's), each file in list
 *  order. It observes the list, so every object that joins or leaves the campaign,
 *  whichever back-end moves it, is filed or unfiled.
 *
 *  An object is filed under the ids it had when it joined the list (or was last refiled);
 *  whoever changes them on an object of the list calls `refile`. Objects that join are noted
 *  with those ids in arrival order and shelved at the first question asked of the filing,
 *  so that reading a campaign does not build shelves nobody may look at. */
template <class T, std::size_t Keys>
class ObjectFiling : public ObjectList::Observer
{
public:
    /** The id an object is filed under, for one of the keys. */
    using KeyOf = quint32 (*)(const T &);
    using Ids = std::array<quint32, Keys>;

    explicit ObjectFiling(const std::array<KeyOf, Keys> &p_keys) : m_keys(p_keys) {}
    ObjectFiling(const ObjectFiling &) = delete;
    ObjectFiling &operator=(const ObjectFiling &) = delete;

    /** Becomes an observer of the container's list of T, while it is empty. */
    void observe(ObjectList &p_list) { p_list.addObserver(this); }

    /** The objects filed under that id of the key, in list order. */
    QList<T *> filed(std::size_t p_key, quint32 p_id) const
    {
        shelveArrivals();
        QList<T *> objects;
        const Shelf *found = m_shelves[p_key].find(p_id);
        if (!found)
            return objects;
        objects.reserve(qsizetype(found->size()));
        for (const auto &entry : *found)
            objects.append(entry.second);
        return objects;
    }

    /** How many objects are filed under that id of the key. */
    qsizetype count(std::size_t p_key, quint32 p_id) const
    {
        shelveArrivals();
        const Shelf *found = m_shelves[p_key].find(p_id);
        return found ? qsizetype(found->size()) : 0;
    }

    /** Files an object of the list under its current ids and gives the ids it was filed
     *  under; false, nothing changed, for an object the list does not hold. */
    bool refile(const T *p_object, Ids &p_former)
    {
        shelveArrivals();
        Filing *found = m_filings.find(p_object);
        if (!found)
            return false;
        Filing &filing = *found;
        p_former = filing.ids;
        for (std::size_t key = 0; key < Keys; ++key) {
            const quint32 id = m_keys[key](*p_object);
            if (id == filing.ids[key])
                continue;
            unshelve(m_shelves[key], filing.ids[key], filing.rank);
            filing.ids[key] = id;
            shelve(m_shelves[key], id, filing.rank, const_cast<T *>(p_object));
        }
        return true;
    }

    void objectAppended(CampaignObject *p_object) override
    {
        T *object = filedObject<T>(p_object);
        Arrival arrival{object, {}};
        for (std::size_t key = 0; key < Keys; ++key)
            arrival.ids[key] = m_keys[key](*object);
        m_arrivals.push_back(arrival);
    }

    void objectsComing(qsizetype p_count) override
    {
        m_arrivals.reserve(m_arrivals.size() + std::size_t(p_count));
    }

    void objectTaken(CampaignObject *p_object) override
    {
        shelveArrivals();
        const T *object = filedObject<T>(p_object);
        const Filing *found = m_filings.find(object);
        if (!found)
            return;
        const Filing filing = *found;
        m_filings.remove(object);
        for (std::size_t key = 0; key < Keys; ++key)
            unshelve(m_shelves[key], filing.ids[key], filing.rank);
    }

    void listCleared() override
    {
        m_arrivals.clear();
        m_filings.clear();
        for (auto &shelves : m_shelves)
            shelves.clear();
    }

private:
    struct Filing
    {
        quint64 rank;
        Ids ids;
    };
    // An object that joined the list and is not shelved yet, with its ids then.
    struct Arrival
    {
        T *object;
        Ids ids;
    };
    // The objects under one id with the ranks they were filed with, ordered by rank: the
    // ranks grow as objects are appended, so their order is the list's.
    using Shelf = std::vector<std::pair<quint64, T *>>;
    using Shelves = FlatHash<quint32, Shelf>;
    static constexpr std::size_t MinimumShelf = 8;

    static bool rankBelow(const std::pair<quint64, T *> &p_entry, quint64 p_rank)
    {
        return p_entry.first < p_rank;
    }

    static void shelve(Shelves &p_shelves, quint32 p_id, quint64 p_rank, T *p_object)
    {
        Shelf &shelf = p_shelves[p_id];
        // A shelf grows in a few larger steps rather than one small allocation after another.
        if (shelf.size() == shelf.capacity())
            shelf.reserve(std::max<std::size_t>(MinimumShelf, 2 * shelf.size()));
        // Appended objects have the highest rank and go last, with no search; only a
        // refiled one lands inside the shelf.
        if (shelf.empty() || shelf.back().first < p_rank)
            shelf.emplace_back(p_rank, p_object);
        else
            shelf.insert(std::lower_bound(shelf.begin(), shelf.end(), p_rank, rankBelow),
                         std::make_pair(p_rank, p_object));
    }

    static void unshelve(Shelves &p_shelves, quint32 p_id, quint64 p_rank)
    {
        Shelf *found = p_shelves.find(p_id);
        if (!found)
            return;
        Shelf &shelf = *found;
        const auto entry = std::lower_bound(shelf.begin(), shelf.end(), p_rank, rankBelow);
        if (entry != shelf.end() && entry->first == p_rank)
            shelf.erase(entry);
        if (shelf.empty())
            p_shelves.remove(p_id);
    }

    /** Shelves the objects that joined since the last question, in the order they came. */
    void shelveArrivals() const
    {
        if (m_arrivals.empty())
            return;
        m_filings.reserve(m_filings.size() + qsizetype(m_arrivals.size()));
        for (const Arrival &arrival : m_arrivals) {
            const Filing filing{m_nextRank++, arrival.ids};
            for (std::size_t key = 0; key < Keys; ++key)
                shelve(m_shelves[key], filing.ids[key], filing.rank, arrival.object);
            m_filings[arrival.object] = filing;
        }
        m_arrivals.clear();
        m_arrivals.shrink_to_fit();
    }

    std::array<KeyOf, Keys> m_keys;
    // The shelves are built from the arrivals when a question needs them.
    mutable std::vector<Arrival> m_arrivals;
    mutable FlatHash<const T *, Filing> m_filings;
    mutable std::array<Shelves, Keys> m_shelves;
    mutable quint64 m_nextRank = 0;
};

} // namespace KELVOR
