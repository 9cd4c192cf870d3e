#pragma once
#include "campaign/enumerations.h"

#include <QObject>

namespace KELVOR {

/** What a notice of a change says: an object of a type modified, added or removed, the
 *  currency or the custom ids changed (the type then says nothing). */
enum class ChangeNotice { Modified, Added, Removed, Currency, CustomIDs };

/** Gives the change signal a notice names on a sender that has them all: the campaign, or
 *  a storage's container. */
template <class Sender> void announceNotice(Sender &p_sender, ChangeNotice p_notice, ObjectType p_type)
{
    switch (p_notice) {
    case ChangeNotice::Modified:
        Q_EMIT p_sender.objectModified(p_type);
        break;
    case ChangeNotice::Added:
        Q_EMIT p_sender.objectAdded(p_type);
        break;
    case ChangeNotice::Removed:
        Q_EMIT p_sender.objectRemoved(p_type);
        break;
    case ChangeNotice::Currency:
        Q_EMIT p_sender.currencyChanged();
        break;
    case ChangeNotice::CustomIDs:
        Q_EMIT p_sender.customIDsChanged();
        break;
    }
}

} // namespace KELVOR
