#pragma once
#include "kelvor2_export.h"

#include <QString>

#include <memory>
#include <unordered_set>
#include <utility>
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
 *  another try. Objects the campaign refused to add never joined its lists.
 *
 *  On a shared campaign a window also names the revision of each object its entries
 *  started from (Campaign::getRevision when it loaded them): while the watch lives the
 *  changes of that object build on it, so that the server refuses them when another
 *  user's change came first (changedMeanwhile()) instead of undoing it unseen. */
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
    /** The same, the changes of the object building on p_startedFrom. */
    void keep(const CampaignObject &p_object, quint64 p_startedFrom);
    /** Keeps a copy of the object and its place before it is removed, by a write whose
     *  storage undoes it whole when any part is refused (one database transaction, or a
     *  campaign file, which stores nothing before it is saved): takeBack() puts the object
     *  back in its place when it is gone. */
    void keepBeforeRemoval(const CampaignObject &p_object);
    /** Changes of the object (a removal too) build on p_startedFrom while the watch lives. */
    void startedFrom(const CampaignObject &p_object, quint64 p_startedFrom);

    /** True when the storage refused a change since the watch began. */
    bool refused() const;
    /** The storage's text of the last refusal. */
    QString refusal() const;
    /** Refused because an object changed in the storage since the revision the change
     *  started from: the campaign now shows the stored state. */
    bool changedMeanwhile() const;
    /** Refused because the storage holds what another program stored since the campaign
     *  was opened: the campaign no longer shows the storage as it is. */
    bool staleCampaign() const;
    /** Refused here only: sent, and its answer never came (a campaign server whose
     *  connection was lost meanwhile). The storage may hold it; the campaign learns what became of it
     *  once the storage is back (Campaign::settlementOf of inDoubtChange()). */
    bool inDoubt() const;
    quint64 inDoubtChange() const;

    /** Gives every kept object that is still in the campaign the state it had when kept,
     *  with its class's own assignment (which keeps the campaign's figures and indexes in
     *  step), announces the types changed and sums the campaign's totals again. An object
     *  whose storage sent a newer state meanwhile (its revision moved on) keeps that one.
     *  An object kept before its removal that is gone comes back in its place. The copies
     *  are then dropped. */
    void takeBack();

private:
    struct Kept;

    Campaign &m_campaign;
    quint64 m_refusedAtStart;
    std::vector<Kept> m_kept;
    /** The type and id of every kept object (`keyOf`): a batch keeps tens of thousands. */
    std::unordered_set<quint64> m_keptKeys;
    /** The objects whose changes build on a revision: type and id. */
    std::vector<std::pair<int, quint32>> m_bases;
};

} // namespace KELVOR
