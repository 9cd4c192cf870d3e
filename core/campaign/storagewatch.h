#pragma once
#include "kelvor2_export.h"

#include <QString>

#include <memory>
#include <vector>

namespace KELVOR {

class Campaign;
class CampaignObject;

/** What became of the changes made to a campaign while the watch lived: whether its storage
 *  refused any (a database statement that failed, a change the campaign server did not
 *  accept; see Campaign::getRefusedChanges), with the storage's own text, and a way back
 *  for the objects changed in place meanwhile.
 *
 *  A window makes one around what it stores when the user confirms, keeps each object
 *  before it writes into it, and after a refusal takes them back: the campaign in memory
 *  then holds what its storage holds, while the window still has the user's entries for
 *  another try. Objects the campaign refused to add never joined its lists. */
class KELVOR2_EXPORT StorageWatch
{
public:
    explicit StorageWatch(Campaign &p_campaign);
    ~StorageWatch();
    StorageWatch(const StorageWatch &) = delete;
    StorageWatch &operator=(const StorageWatch &) = delete;

    /** Keeps a copy of the object as it is now; a second keep of the same object changes
     *  nothing, so the first state is the one taken back. */
    void keep(const CampaignObject &p_object);

    /** True when the storage refused a change since the watch began. */
    bool refused() const;
    /** The storage's text of the last refusal. */
    QString refusal() const;

    /** Gives every kept object that is still in the campaign the state it had when kept,
     *  with its class's own assignment (which keeps the campaign's figures and indexes in
     *  step), announces the types changed and sums the campaign's totals again. The copies
     *  are then dropped. */
    void takeBack();

private:
    struct Kept;

    Campaign &m_campaign;
    quint64 m_refusedAtStart;
    std::vector<Kept> m_kept;
};

} // namespace KELVOR
