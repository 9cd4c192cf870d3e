#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "network/campaignjournal.h"
#include "network/givenids.h"
#include "network/objectrevisions.h"
#include "network/sharingprotocol.h"
#include "network/salepayments.h"
#include "network/settledchanges.h"

#include <QObject>
#include <QTimer>
#include <future>
#include <memory>

namespace KELVOR {

class AbstractDataContainer;
class Campaign;

/** One campaign file that the campaign server shares, with its journal.
 *
 *  Every change the server accepts reaches it as a record (a message as the other clients
 *  receive it, with the server's ids and positions): commit() appends the record to the
 *  journal, then applies it; sync() puts the appended records on the disk. Opening replays
 *  the journal that names the campaign file, each change at the data version it was
 *  written at. The ids the server gave (GivenIds) are journaled with the marks and new
 *  journals, so that no id is given twice, even after a restart; they are taken from any
 *  journal, even one of another state of the file. A changed campaign is saved within
 *  SaveDelay ms, off the server's thread: its bytes are taken at once and the journal is marked
 *  with their digest (CampaignJournal); once the mark is synced (syncWanted asks for it),
 *  a thread of its own writes them into place while changes go on. A failed save is
 *  reported on standard error and tried again, waiting twice as long each time up to
 *  MaxRetryDelay, until it succeeds. The journal starts anew once it outgrew the
 *  campaign, after a save that no change followed; under changes that never pause, when
 *  it grew JournalGrowth times beyond that, by a save in the server's thread.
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
    static constexpr int SaveDelay = 1000;
    static constexpr int MaxRetryDelay = 30000;
    /** A journal larger than this and than the campaign file starts anew at the next save. */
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
    /** The changes applied, by their identity: kept with the journal. */
    const SettledChanges &settledChanges() const { return m_settled; }
    SettledChanges &settledChanges() { return m_settled; }
    /** Which payment paid which sale: kept with the journal. */
    const SalePayments &salePayments() const { return m_salePayments; }
    QString name() const;
    QString path() const { return m_path; }

    /** Journals the record, then applies it. NoError; NotStored, nothing changed, when the
     *  journal does not take it; or the campaign's refusal (the record stays in the journal,
     *  where replaying it is refused the same way). */
    VAQNetworkError commit(const QByteArray &p_record);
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
    /** The timer's save: in the background, unless the journal must start anew. */
    void saveSoon();
    /** Starts writing the marked bytes once their mark is on the disk. */
    void startMarkedSave();
    /** Takes the outcome of the background save, waiting for it while it runs. */
    void finishBackgroundSave();
    /** The journal outgrew a campaign file of that size. */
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
    QTimer m_saveTimer;
    /** The bytes of the save whose mark waits for its sync. */
    QByteArray m_markedBytes;
    /** The background save under way: its error text, empty when it worked. */
    std::future<QString> m_background;
    QByteArray m_backgroundDigest;
    qint64 m_backgroundBytes = 0;
    /** The journal's size just after the mark of the background save. */
    qint64 m_markedSize = 0;
    bool m_unsaved = false;
    bool m_suspended = false;
    int m_failedSaves = 0;
};

} // namespace KELVOR
