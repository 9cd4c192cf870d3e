#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <unordered_map>

class QDataStream;

namespace KELVOR {

/** The revision of every object of a shared campaign: a number the server moves on each
 *  time it stores a change of the object, so that a client can name the state its change
 *  started from and the server can refuse a change of an object that changed since.
 *
 *  A server counts from a random base at each start: a revision a client kept from before
 *  a restart matches none given after it, so a change begun before the restart is taken
 *  for a change of an object changed since, never for one of the same state. Objects not
 *  changed since the base carry the base itself; only the others take room. Revisions are
 *  compared for equality only. */
class KELVOR2_EXPORT ObjectRevisions
{
public:
    /** No object changed since p_base. */
    explicit ObjectRevisions(quint64 p_base = 0);

    /** A base no earlier start of the server is likely to have used. */
    static quint64 randomBase();

    quint64 base() const { return m_base; }
    quint64 of(ObjectType p_type, quint32 p_id) const;
    /** The object changed, or joined the campaign: it takes a revision given to no object
     *  before, which is returned. */
    quint64 advance(ObjectType p_type, quint32 p_id);
    /** The revision the server gave the object. */
    void set(ObjectType p_type, quint32 p_id, quint64 p_revision);
    /** The object left the campaign. */
    void forget(ObjectType p_type, quint32 p_id);

    /** The table as the whole campaign carries it after its object lists: the base, then a
     *  count and, for each object whose revision is not the base, its qint32 type, quint32
     *  id and quint64 revision. */
    void write(QDataStream &p_stream) const;
    /** Reads such a table in place of this one; false, this one unchanged, when it does not
     *  read whole. */
    bool read(QDataStream &p_stream);

private:
    static quint64 key(ObjectType p_type, quint32 p_id);
    static quint64 key(qint32 p_type, quint32 p_id);

    quint64 m_base;
    /** The last revision given; revisions grow from the base. */
    quint64 m_last;
    std::unordered_map<quint64, quint64> m_changed;
};

} // namespace KELVOR
