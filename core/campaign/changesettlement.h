#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QString>

namespace KELVOR {

/** What became of a change whose answer the storage never gave (a campaign server whose
 *  connection was lost after the change was sent): the program learns it once the
 *  connection is back, and the campaign then shows what the storage holds. */
struct ChangeSettlement
{
    /** One object or setting the change was about. */
    struct Part
    {
        enum class Kind { Added, Modified, Removed, Setting };
        Kind kind = Kind::Added;
        ObjectType type = ObjectType::Customer;
        /** The object's id: for an addition stored, the one the storage gave. */
        quint32 id = 0;
        /** The object's name (its full name) when the change was made. */
        QString name;
    };

    /** The change's number: Campaign::lastChangeInDoubt() gave it when the change was
     *  refused for want of an answer. */
    quint64 number = 0;
    /** False when the storage could not tell whether it holds the change (a server that no
     *  longer remembers it, or one too old to be asked): `stored` is then false, and the
     *  program must say that it does not know, never that the change is not stored. */
    bool known = true;
    bool stored = false;
    /** Why it is not stored, in the storage's words; why it is not known, when not known. */
    QString refusal;
    QList<Part> parts;
};

} // namespace KELVOR
