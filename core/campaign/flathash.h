#pragma once
#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace KELVOR {

/** A hash table of ids or pointers in one contiguous array, with open addressing: a lookup
 *  touches one or two cache lines and an entry costs no allocation of its own. The indexes
 *  of the object lists use it in place of node-based tables.
 *
 *  Ids are spread in groups of sixteen consecutive ones, which lie side by side, so that
 *  lists filled in id order are indexed in memory order. A pointer or reference to a value
 *  holds until the next change of the table. */
template <class Key, class Value>
class FlatHash
{
    static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>);

public:
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    /** The value of the key, or null. */
    Value *find(Key p_key) { return const_cast<Value *>(std::as_const(*this).find(p_key)); }
    const Value *find(Key p_key) const
    {
        if (m_size == 0)
            return nullptr;
        const std::size_t mask = m_entries.size() - 1;
        for (std::size_t index = homeOf(p_key);; index = (index + 1) & mask) {
            const Entry &entry = m_entries[index];
            if (!entry.used)
                return nullptr;
            if (entry.key == p_key)
                return &entry.value;
        }
    }
    bool contains(Key p_key) const { return find(p_key) != nullptr; }

    /** The value of the key, entered default-made when the key was missing. */
    Value &operator[](Key p_key)
    {
        // At most three quarters full, so that searches stay short.
        if (std::size_t(m_size + 1) * 4 > m_entries.size() * 3)
            rehash(std::max(SmallestCapacity, 2 * m_entries.size()));
        const std::size_t mask = m_entries.size() - 1;
        for (std::size_t index = homeOf(p_key);; index = (index + 1) & mask) {
            Entry &entry = m_entries[index];
            if (!entry.used) {
                entry.key = p_key;
                entry.used = true;
                ++m_size;
                return entry.value;
            }
            if (entry.key == p_key)
                return entry.value;
        }
    }

    /** Drops the key; false when it was missing. */
    bool remove(Key p_key)
    {
        if (m_size == 0)
            return false;
        const std::size_t mask = m_entries.size() - 1;
        std::size_t hole = homeOf(p_key);
        for (;; hole = (hole + 1) & mask) {
            if (!m_entries[hole].used)
                return false;
            if (m_entries[hole].key == p_key)
                break;
        }
        // The entries after the freed one whose search passes through it move back into
        // it, so that no search stops short at the hole.
        for (std::size_t index = (hole + 1) & mask; m_entries[index].used; index = (index + 1) & mask) {
            // The entry may fill the hole unless its home lies in (hole, index].
            const std::size_t home = homeOf(m_entries[index].key);
            if (((index - home) & mask) >= ((index - hole) & mask)) {
                m_entries[hole] = std::move(m_entries[index]);
                hole = index;
            }
        }
        m_entries[hole] = Entry{};
        --m_size;
        return true;
    }

    /** Makes room for p_count keys in all, so that entering them does not grow the table. */
    void reserve(qsizetype p_count)
    {
        const std::size_t wanted = std::bit_ceil(std::size_t(std::max<qsizetype>(p_count, 1)) * 4 / 3 + 1);
        if (wanted > m_entries.size())
            rehash(std::max(SmallestCapacity, wanted));
    }
    void clear()
    {
        std::vector<Entry>().swap(m_entries);
        m_size = 0;
        m_homeBits = 0;
    }

private:
    struct Entry
    {
        Key key{};
        bool used = false;
        Value value{};
    };
    // Consecutive ids that lie side by side; pointers have no such neighbours.
    static constexpr int GroupBits = std::is_pointer_v<Key> ? 0 : 4;
    // Room for two groups at least, so that the hash always has a bit to give.
    static constexpr std::size_t SmallestCapacity = std::max<std::size_t>(16, std::size_t(2) << GroupBits);

    /** Where the search for the key starts. */
    std::size_t homeOf(Key p_key) const
    {
        quint64 bits;
        if constexpr (std::is_pointer_v<Key>)
            bits = quint64(quintptr(p_key)) >> 3; // objects are aligned
        else
            bits = quint64(std::make_unsigned_t<Key>(p_key));
        // Fibonacci hashing of the group spreads every pattern of keys; inside its group a
        // key keeps its place.
        const quint64 group = ((bits >> GroupBits) * 0x9E3779B97F4A7C15ull) >> (64 - m_homeBits);
        return std::size_t(group << GroupBits) | std::size_t(bits & ((1u << GroupBits) - 1));
    }

    /** Rebuilds the table with p_capacity entries, a power of two. */
    void rehash(std::size_t p_capacity)
    {
        std::vector<Entry> former(p_capacity);
        former.swap(m_entries);
        m_homeBits = std::countr_zero(p_capacity) - GroupBits;
        m_size = 0;
        for (Entry &entry : former) {
            if (entry.used)
                (*this)[entry.key] = std::move(entry.value);
        }
    }

    std::vector<Entry> m_entries;
    qsizetype m_size = 0;
    // The table has 1 << (m_homeBits + GroupBits) entries.
    int m_homeBits = 0;
};

} // namespace KELVOR
