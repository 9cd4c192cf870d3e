/*
 * Keeps a sparse table of object revisions, keyed by type and id packed into one integer, and
 * streams it in binary form. An object without an entry reads as the base. Advancing draws on one
 * counter shared by the whole table, whereas setting stores a number given from outside and leaves
 * that counter alone.
 */
#include "network/objectrevisions.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>

namespace KELVOR {

namespace {

// A type, an id and a revision.
constexpr qint64 EntryBytes = 16;

} // namespace

ObjectRevisions::ObjectRevisions(quint64 p_base) : m_base(p_base), m_last(p_base) {}

quint64 ObjectRevisions::randomBase()
{
    // The low half counts the changes of one run; the high half tells runs apart.
    return QRandomGenerator::system()->generate64() & ~quint64(0xFFFFFFFF);
}

quint64 ObjectRevisions::key(ObjectType p_type, quint32 p_id)
{
    return key(objectTypeToInt(p_type), p_id);
}

quint64 ObjectRevisions::key(qint32 p_type, quint32 p_id)
{
    // Type 2 with id 5 gives 0x0000000200000005; write() splits the key at the same bit.
    return (quint64(quint32(p_type)) << 32) | p_id;
}

quint64 ObjectRevisions::of(ObjectType p_type, quint32 p_id) const
{
    const auto found = m_changed.find(key(p_type, p_id));
    return found == m_changed.end() ? m_base : found->second;
}

quint64 ObjectRevisions::advance(ObjectType p_type, quint32 p_id)
{
    // Incremented before use, so the first number given is base + 1 and differs from that of
    // untouched objects.
    m_changed[key(p_type, p_id)] = ++m_last;
    return m_last;
}

void ObjectRevisions::set(ObjectType p_type, quint32 p_id, quint64 p_revision)
{
    m_changed[key(p_type, p_id)] = p_revision;
}

void ObjectRevisions::forget(ObjectType p_type, quint32 p_id)
{
    // The object reads as the base again, but m_last does not step back.
    m_changed.erase(key(p_type, p_id));
}

void ObjectRevisions::write(QDataStream &p_stream) const
{
    p_stream << m_base << qint32(m_changed.size());
    for (const auto &[entry, revision] : m_changed)
        p_stream << qint32(entry >> 32) << quint32(entry & 0xFFFFFFFF) << revision;
}

bool ObjectRevisions::read(QDataStream &p_stream)
{
    quint64 base = 0;
    qint32 count = 0;
    p_stream >> base >> count;
    // Checked before the reserve below, so a wrong count cannot demand huge memory: 1000 entries
    // need 16000 bytes already available on the device.
    if (p_stream.status() != QDataStream::Ok || count < 0
        || qint64(count) * EntryBytes > p_stream.device()->bytesAvailable())
        return false;
    std::unordered_map<quint64, quint64> changed;
    changed.reserve(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        qint32 type = 0;
        quint32 id = 0;
        quint64 revision = 0;
        p_stream >> type >> id >> revision;
        changed[key(type, id)] = revision;
    }
    if (p_stream.status() != QDataStream::Ok)
        return false;
    m_base = base;
    m_last = base;
    m_changed = std::move(changed);
    return true;
}

} // namespace KELVOR
