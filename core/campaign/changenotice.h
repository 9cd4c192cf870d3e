#pragma once
#include "campaign/enumerations.h"

#include <QObject>

namespace KELVOR {

/** Gives the change signal a notice names (Modified, Added, Removed, Currency, CustomIDs)
 *  on a sender that has them all: the campaign, or a storage's container. */
template <class Sender, class Notice> void announceNotice(Sender &p_sender, Notice p_notice, ObjectType p_type)
{
    switch (p_notice) {
    case Notice::Modified:
        Q_EMIT p_sender.objectModified(p_type);
        break;
    case Notice::Added:
        Q_EMIT p_sender.objectAdded(p_type);
        break;
    case Notice::Removed:
        Q_EMIT p_sender.objectRemoved(p_type);
        break;
    case Notice::Currency:
        Q_EMIT p_sender.currencyChanged();
        break;
    case Notice::CustomIDs:
        Q_EMIT p_sender.customIDsChanged();
        break;
    }
}

} // namespace KELVOR
