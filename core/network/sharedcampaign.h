#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "network/campaignjournal.h"
#include "network/campaignmirror.h"
#include "network/givenids.h"
#include "network/objectrevisions.h"
#include "network/sharingprotocol.h"
#include "network/salepayments.h"
#include "network/settledchanges.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <future>
#include <memory>

namespace KELVOR {

class AbstractDataContainer;
class Campaign;
class CampaignObject;

/** One campaign file that the campaign server shares, with its journal.
 *
 *  Every change the server accepts reaches it as a record (a message as the other clients
 *  receive it, with the server's ids and positions): commit() appends the record to the
 *  journal, then applies it; sync() puts the appended records on the disk. Opening replays
 *  the journal that names the campaign file, each change at the data version it was
 *  written at. The ids the server gave (GivenIds) are journaled with the marks and new
 *  journals, so that no id is given twice, even after a restart; they are taken from any
 *  journal, even one of another state of the file.
 *
 *  The journal keeps every change durable: a changed campaign is saved once changes paused
 *  for SaveDelay ms, or at once when the records its journal gained since it started grew
 *  larger than its file, than CompactBytes and than the records it started with (the ids
 *  given and the bookkeeping, which grow with the clients the server met). Nothing of a
 *  save walks the campaign in the server's thread: a mirror (CampaignMirror), a copy of the
 *  campaign in a thread of its own that takes every change committed, writes the
 *  campaign's bytes and their digest as the campaign stood when the save was asked for;
 *  the journal is marked with the digest and where it stood then (CampaignJournal), and
 *  once the mark is synced (syncWanted asks for it), another thread writes the bytes into
 *  place while changes go on. The mirror writes the whole campaign
 *  that a login loads too (wholeCampaign). A failed save is reported on standard error and
 *  tried again, waiting twice as long each time up to MaxRetryDelay, until it succeeds.
 *  After a save, a journal that outgrew the campaign starts anew with the changes made
 *  since the save's bytes were taken. A save in the server's thread stands in when there is
 *  no mirror (its copy of the file could not be made) and when the journal grew
 *  JournalGrowth times beyond the campaign, saves having failed meanwhile.
 *
 *  A campaign file that does not open is never served and never written, nor is its
 *  journal. A damaged journal does not stop the campaign: its whole changes up to the
 *  damage are applied, its bytes kept aside, and both reported; so is a journal holding a
 *  change that cannot be applied (the others are), and the new journal holds the changes
 *  applied. Only such a journal that cannot be kept aside keeps the campaign from being
 *  served, as a new journal would take its place. */
class KELVOR2_EXPORT SharedCampaign : public QObject
{
    Q_OBJECT

public:
    /** A changed campaign is saved once changes paused that long (ms). */
    static constexpr int SaveDelay = 1000;
    static constexpr int MaxRetryDelay = 30000;
    /** A journal that gained more than this, than the campaign file and than the records
     *  it started with has the campaign saved at once, and starts anew after the save. */
    static constexpr qint64 CompactBytes = 1024 * 1024;
    static constexpr qint64 JournalGrowth = 8;

    /** Opens the campaign file and replays its journal; isOpen() tells whether it worked. */
    explicit SharedCampaign(const QString &p_path, QObject *p_parent = nullptr);
    /** Nothing is saved here: the server saves before it lets its campaigns go. */
    ~SharedCampaign() override;

    bool isOpen() const { return m_openError == FileErrorCode::NoError; }
    FileErrorCode openError() const { return m_openError; }
    /** Served to clients: open, and not held back after a change could not be stored. */
    bool isServed() const { return isOpen() && !m_suspended; }
    Campaign *campaign() const { return m_campaign.get(); }
    AbstractDataContainer &container() const;
    /** The revisions of the campaign's objects: every change applied moves its object's on. */
    const ObjectRevisions &revisions() const { return m_revisions; }
    /** The ids given to the campaign's objects, those removed since included. */
    const GivenIds &givenIds() const { return m_givenIds; }
    /** The id is set aside for a connection (ChangeRequest::HeldId): given, so that no
     *  other addition takes it; an id set aside and never used is a gap in the ids. */
    void setIdAside(ObjectType p_type, quint32 p_id) { m_givenIds.given(p_type, p_id); }
    /** The changes applied, by their identity: kept with the journal. */
    SettledChanges &settledChanges() { return m_settled; }
    /** Which payment paid which sale: kept with the journal. */
    const SalePayments &salePayments() const { return m_salePayments; }
    QString name() const;
    QString path() const { return m_path; }

    /** What the campaign's own rules make of an object a client sends: the rules the
     *  program applies where it stores, so that no client stores what a desktop would
     *  refuse. A payment names a customer of the campaign (Payment::namesCustomer); an
     *  order takes an invoice number that no other order holds (InvoiceNumber); no object
     *  takes a code, a login or an abbreviation another holds (UniqueValues). Checked
     *  against the campaign as it is when the change is handled, so that of two changes
     *  that arrive together the second meets the first. */
    struct RuleRefusal
    {
        /** None when the rules take the object. */
        RefusalReason reason = RefusalReason::None;
        /** The number the reason names (the invoice number taken); 0 when none. */
        quint32 number = 0;
        /** The text the reason names (the code or login taken); empty when none. */
        QString value;
    };
    /** p_stored is the object p_received changes, null for an addition; p_claimed holds
     *  the unique values of the objects added before it in the same change. */
    RuleRefusal refusedByRules(ObjectType p_type, const CampaignObject &p_received, const CampaignObject *p_stored,
                               const QList<UniqueValues::Value> &p_claimed = {}) const;

    /** Journals the record, then applies it. NoError; NotStored, nothing changed, when the
     *  journal does not take it; or the campaign's refusal (the record stays in the journal,
     *  where replaying it is refused the same way). */
    VAQNetworkError commit(const QByteArray &p_record);
    /** Hands p_done, here and while p_receiver lives, the message of the whole campaign
     *  (500) as it stands now: the changes committed later are not in it. The mirror writes
     *  it once it has read the file, shared by the logins that ask meanwhile
     *  (CampaignMirror::wholeCampaign); until then, and without a mirror, it is written here
     *  once for the logins that ask until a change, and the mirror takes it on. */
    void wholeCampaign(QObject *p_receiver, std::function<void(const CampaignMirror::Frame &)> p_done);
    /** Puts every committed record on the disk, saving the campaign when the journal
     *  fails. False when neither worked: the campaign is then held back (not served) until
     *  a save succeeds. */
    bool sync();
    /** Saves now, in this thread, when the campaign changed since its last save (or its
     *  journal must be started again), once the save under way ended; true when nothing
     *  is left to save. A failure is reported and tried again later. */
    bool saveNow();
    /** At a clean stop: saves (saveNow), then, once the file holds every change, starts
     *  the journal anew, holding no change (only the ids given that the file does not
     *  tell). A failure is reported; the journal then keeps its
     *  mark of the saved file. */
    void closeCleanly();

Q_SIGNALS:
    /** A save waits for the next sync(). */
    void syncWanted();

private:
    friend class CampaignMirror;

    /** The mirror's copy of the campaign: the file as it is on the disk, with those
     *  revisions and ids given; its journal is neither read nor written. */
    SharedCampaign(const QString &p_path, const ObjectRevisions &p_revisions, const GivenIds &p_givenIds);

    /** What the replay of the journal made of its entries. */
    struct Replay
    {
        /** The changes applied. */
        int applied = 0;
        /** The entries that could not be applied, and the message and data version of the
         *  first of them. */
        int failed = 0;
        qint32 firstCommand = 0;
        qint32 firstVersion = 0;
    };

    /** Applies one record, of that data version, to the campaign: NoError or the reason it
     *  was refused. A change of several parts (400) stops at the first part refused. */
    VAQNetworkError apply(const QByteArray &p_record, qint32 p_version = CurrentDataVersion);
    /** Applies each part of a change (400), then keeps its identity and its allocations. */
    VAQNetworkError applyChange(QDataStream &p_in, qint32 p_version);
    void replayJournal();
    /** Takes in a record of the ids given or of the bookkeeping; false when it does not
     *  read whole. */
    bool takeKept(const QByteArray &p_record);
    /** A change the campaign file holds already: its identity and its allocations are kept,
     *  unless it was refused when it was applied (an object it removed is still there). */
    void takeHeld(const QByteArray &p_record);
    /** The record of the bookkeeping: the changes applied and the payments of sales. */
    QByteArray bookkeepingRecord() const;
    /** The records a new journal starts with: the ids given the campaign does not tell, the
     *  bookkeeping. */
    QList<QByteArray> keptRecords() const;
    /** Logs what the journal's reading and replay found that is worth telling. */
    void reportJournal(const CampaignJournal::Reading &p_reading, const Replay &p_replay) const;
    /** The record of the ids given that the campaign as it is does not tell; empty when
     *  there is none. A new journal starts with it. */
    QByteArray idsRecord() const;
    /** Appends that record after a mark; true when there was none or it was appended. */
    bool markIds();
    void changed();
    /** Makes the mirror from the file, which holds the campaign as it is now. */
    void makeMirror();
    /** The timer's save: the mirror's, unless there is none or the journal outgrew the
     *  campaign JournalGrowth times. */
    void saveSoon();
    /** Marks the journal with the save the mirror wrote for the request of that number,
     *  unless a save in this thread took its place. */
    void marked(quint64 p_request, const CampaignMirror::Save &p_save);
    /** Starts writing the marked bytes once their mark is on the disk. */
    void startMarkedSave();
    /** Takes the outcome of the background save, waiting for it while it runs. */
    void finishBackgroundSave();
    /** What the journal gained since it started outgrew a campaign file of that size, p_factor
     *  times (and CompactBytes, and what it started with). */
    bool journalOutgrew(qint64 p_fileBytes, qint64 p_factor = 1) const;
    void saved();
    void retryLater(const QString &p_reason);

    QString m_path;
    FileErrorCode m_openError = FileErrorCode::NoError;
    std::unique_ptr<Campaign> m_campaign;
    CampaignJournal m_journal;
    ObjectRevisions m_revisions{ObjectRevisions::randomBase()};
    GivenIds m_givenIds;
    SettledChanges m_settled;
    SalePayments m_salePayments;
    /** The journal held the bookkeeping (else it starts from the campaign as it is). */
    bool m_bookkept = false;
    /** The campaign the server serves, which keeps the bookkeeping; false for the mirror's
     *  copy of it. */
    bool m_keepsBookkeeping = true;
    QTimer m_saveTimer;
    std::unique_ptr<CampaignMirror> m_mirror;
    /** The message of the whole campaign written here before the mirror had read the file,
     *  shared by the logins that come meanwhile and handed to the mirror once it has; none
     *  after a change. */
    std::weak_ptr<const QByteArray> m_ownFrame;
    /** The saves asked of the mirror; the last is the one awaited, while m_awaitingMirror. */
    quint64 m_saveRequests = 0;
    bool m_awaitingMirror = false;
    /** Where the journal stood when the bytes of the save under way were taken. */
    CampaignJournal::Position m_savedAt;
    /** The bytes of the save whose mark waits for its sync, and its record of the ids given. */
    QByteArray m_markedBytes;
    QByteArray m_markedIds;
    /** The background save under way: its error text, empty when it worked. */
    std::future<QString> m_background;
    QByteArray m_backgroundDigest;
    qint64 m_backgroundBytes = 0;
    /** The size of the campaign file on the disk. */
    qint64 m_fileBytes = 0;
    bool m_unsaved = false;
    bool m_suspended = false;
    int m_failedSaves = 0;
};

} // namespace KELVOR
