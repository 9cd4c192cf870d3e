#pragma once
#include "campaign/enumerations.h"
#include "campaign/storagewatch.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <vector>

class BatchOutcome;
class QWidget;

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** One confirmation of a window that stores what the user entered, watched over the
 *  campaign's storage (`KELVOR::StorageWatch`), whatever the storage is. While it lives the
 *  program shows the wait cursor (a store may wait for a database that another program is
 *  writing; a box asked meanwhile shows the usual one). A write the storage refused
 *  (a database that is read-only, locked or gone; a change the campaign server did not
 *  accept) is told in a warning under the window's title, with the storage's own text, and
 *  the objects the window wrote into take back what they held. The window then stays open
 *  with everything the user entered, so that nothing typed is lost and the user can try
 *  again. A write refused because another program changed the database since the campaign
 *  was opened is told in words instead of the driver's, with the offer to open the
 *  campaign again (`Launcher::askReopen`). A write refused because the connection to the
 *  campaign server was lost meanwhile is told with the loss in one message, which the
 *  main window then does not repeat (`Launcher::tellConnectionLossTold`); so is a change
 *  sent whose answer the loss cut off, which the server may hold: the window then holds it
 *  (`ChangeInDoubt`), stores nothing more until the server told what became of it, and
 *  tells that once the connection is back.
 *
 *      StoreCheck check(*m_campaign, this, windowTitle());
 *      check.keep(stored);
 *      ... write into stored, save ...
 *      if (check.refused())
 *          return; // told; the window keeps its entries
 *      accept(); */
class StoreCheck
{
    Q_DECLARE_TR_FUNCTIONS(StoreCheck)

public:
    StoreCheck(KELVOR::Campaign &p_campaign, QWidget *p_window, QString p_title);
    ~StoreCheck();
    StoreCheck(const StoreCheck &) = delete;
    StoreCheck &operator=(const StoreCheck &) = delete;

    /** The object is about to be written into: a refusal gives it back its state of now.
     *  A null object is ignored. */
    void keep(const KELVOR::CampaignObject *p_object);
    /** The same for entries that started from the object at the revision the window holds
     *  in p_startedFrom (the campaign's getRevision when it loaded them): on a shared
     *  campaign the server refuses the change when another user's change came first. The
     *  user is then shown the stored state, and p_startedFrom takes its revision: a next
     *  try stores the entries over it. p_startedFrom must outlive the check. */
    void keep(const KELVOR::CampaignObject *p_object, quint64 &p_startedFrom);
    /** The object is about to be removed by a write that its storage undoes whole when any
     *  part is refused (one database transaction; a campaign file): a refusal puts it back
     *  in its place. A null object is ignored. */
    void keepBeforeRemoval(const KELVOR::CampaignObject *p_object);

    /** A removal (or a change) of the object builds on the revision the user decided on:
     *  the server refuses it when another user's change came first. A null object is
     *  ignored. */
    void startedFrom(const KELVOR::CampaignObject *p_object, quint64 p_startedFrom);

    /** The write removes objects: a change of it in doubt is told as a removal, the window
     *  having no entries to keep for another try. */
    void removes() { m_removes = true; }
    /** The window keeps nothing of what was entered once it stored (a page's copy): a change
     *  of it in doubt is told without a word of entries kept. */
    void keepsNoEntries() { m_keepsEntries = false; }

    /** A window that settles a change refused because the object changed meanwhile by
     *  itself (it shows the stored values and offers to load them or to store over them)
     *  asks for no warning of it here. */
    void settleConflictsInWindow() { m_conflictsInWindow = true; }
    /** What the warning of a change refused because the object changed meanwhile shows of
     *  the object kept last with a revision, as stored now (its values, one a line): a
     *  window that keeps several stops at the first refused. Without it the warning shows
     *  none. */
    void showStoredWith(std::function<QString(const KELVOR::CampaignObject &)> p_describe)
    {
        m_describe = std::move(p_describe);
    }

    /** For a window that stores many objects in one action: a refusal is told in the
     *  outcome's sentence (the object refused, what was stored and what not), with the
     *  storage's text as its reason. The outcome must outlive the check; the window marks
     *  in it what it stored and where it stopped before it asks refused(). */
    void tellAsBatch(const BatchOutcome *p_outcome) { m_batch = p_outcome; }

    /** True when the storage refused a write since the check began: the user has been told
     *  (once, however often this is asked) and the kept objects were taken back. */
    bool refused();
    /** The same question, with nothing told nor taken back yet: a window that stores in
     *  steps stops at the first refused one, and asks refused() once the write is over. */
    bool storageRefused() const { return m_watch.refused(); }
    /** Gives the kept objects their state back (the removed their place) though the
     *  storage refused nothing: for a write that stopped for a reason of its own and
     *  whose storage undid it whole (a database transaction rolled back; a campaign file,
     *  which stores nothing before it is saved). Nothing is told. */
    void takeBack() { m_watch.takeBack(); }
    /** Refused because an object changed in the storage meanwhile (another user's change
     *  came first): the campaign shows the stored state. */
    bool changedMeanwhile() const { return m_watch.changedMeanwhile(); }

    /** For a step the campaign refused (an add that gave nothing): tells the storage's
     *  refusal when the storage refused it, otherwise p_text in the same warning box.
     *  Always false, for `return check.fail(...)`. */
    bool fail(const QString &p_text);

    /** The warning that names the storage's refusal. */
    static QString refusalText(const QString &p_storageText);
    /** The warning of a change sent whose answer the loss of the connection cut off: the
     *  server may hold it, and the program tells once it knows. A window's entries stay for
     *  the case it is not stored; a removal (p_removal) and a window that keeps none
     *  (!p_entriesKept) say nothing of them. */
    static QString inDoubtText(bool p_removal = false, bool p_entriesKept = true);
    /** The warning of a change refused because another user changed the object first,
     *  with its stored values when there are some to show. */
    static QString changedMeanwhileText(const QString &p_stored = QString());
    /** The same as the reason of one object of a batch refused (`tellAsBatch`). */
    static QString changedMeanwhileReason(const QString &p_stored = QString());
    /** The warning of a change refused because another program changed the database. */
    static QString staleCampaignText();
    /** Warns under `p_title` with staleCampaignText(), offering to open the campaign again
     *  (`Launcher::askReopen`, when the window has a launcher). For a change told outside a
     *  check (a removal watched by a `KELVOR::StorageWatch`). */
    static void offerReopen(KELVOR::Campaign &p_campaign, QWidget *p_window, const QString &p_title);
    /** The warning of a change refused because the connection to the campaign server was
     *  lost while it was stored: the refusal and the read-only campaign, in one message. */
    static QString connectionLostText(const QString &p_storageText);

private:
    /** The stored values of the last object kept with a revision, as m_describe gives them. */
    QString storedValues() const;
    void warn(const QString &p_text) const;
    /** The warning of staleCampaignText(), with the choice to open the campaign again. */
    void offerReopen() const;

    struct StartedFrom
    {
        KELVOR::ObjectType type;
        quint32 id;
        quint64 *revision;
    };

    KELVOR::Campaign &m_campaign;
    KELVOR::StorageWatch m_watch;
    std::vector<StartedFrom> m_startedFrom;
    QWidget *m_window;
    QString m_title;
    /** Whether a shared campaign was connected to its server when the check began. */
    bool m_connected = true;
    bool m_told = false;
    bool m_conflictsInWindow = false;
    const BatchOutcome *m_batch = nullptr;
    bool m_removes = false;
    bool m_keepsEntries = true;
    std::function<QString(const KELVOR::CampaignObject &)> m_describe;
};
