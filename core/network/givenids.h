#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QByteArray>
#include <array>

class QDataStream;

namespace KELVOR {

class AbstractDataContainer;

/** The highest id a campaign server gave to an object of each type of a shared campaign,
 *  so that it never gives an id twice: an id stays given once its object is removed, and a
 *  change that names it is refused instead of reaching another object.
 *
 *  The campaign file tells the ids of the objects it holds, the journal those the server
 *  gave since (its additions). What neither can tell, ids given to objects removed since,
 *  the journal carries in a record of its own (record()), written after each mark and at
 *  the start of each new journal: the ids given outlive a restart of the server. */
class KELVOR2_EXPORT GivenIds
{
public:
    /** The ids of the objects the container holds count as given (built-in units aside). */
    void follow(const AbstractDataContainer &p_container);
    /** The id was given to an object of the type. */
    void given(ObjectType p_type, quint32 p_id);
    /** The id was given to an object of the type, which may have left since. */
    bool wasGiven(ObjectType p_type, quint32 p_id) const;
    /** The id of the next object of the type: above every id given, from the type's start
     *  id on; 0 when none is left (user-defined units stay below the built-in ones). */
    quint32 next(const AbstractDataContainer &p_container, ObjectType p_type) const;

    /** The journal's record (SharingCommand::IdsGiven) of the marks above the ids of the
     *  objects the container holds; empty when there is none. */
    QByteArray record(const AbstractDataContainer &p_container) const;
    /** Takes in the marks of such a record, read after its campaign name; false, nothing
     *  taken, when it does not read whole. */
    bool read(QDataStream &p_in);

private:
    std::array<quint32, NumberOfObjectTypes> m_highest{};
};

} // namespace KELVOR
