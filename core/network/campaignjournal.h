#pragma once
#include "kelvor2_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace KELVOR {

/** The append log of one campaign the server shares, beside its file ("<file>.journal"):
 *  every accepted change is appended before it is applied and synced to the disk before
 *  it is answered, so that a crash loses no confirmed change.
 *
 *  The journal knows the campaign file by the SHA-256 of its bytes. Its header names the
 *  file it started from; after each save a mark names the file just written, so that
 *  only the changes after the last mark naming the file on the disk are replayed, whether
 *  or not the save's rename survived a crash. A journal that names no file like the one
 *  on the disk is stale: the file holds its changes.
 *
 *  Layout: "KVLJ", quint32 2, the 32-byte digest; then records: quint32 length, the first
 *  8 bytes of the SHA-256 of what follows, a kind byte (0 change, 1 mark), the change's
 *  bytes or the mark's digest (big-endian). Records are written over zeros laid ahead of
 *  them, so that syncing them changes no file size and waits for no other file's
 *  metadata; a length of zero ends the records (only zeros follow it), and a clean close
 *  cuts the zeros. A header whose digest differs from the file's in a damaged byte or two
 *  still names that file.
 *
 *  A journal that does not read whole (a damaged byte, a damaged header, foreign bytes, an
 *  empty or unreadable file) is never dropped: open() hands back the whole changes up to
 *  the damage, keeps the journal's bytes aside in a file of their own and starts a new one
 *  that holds those changes; reading() tells what was read, what was not and where the
 *  bytes are kept.
 *
 *  A failed write or sync makes the journal broken: it takes no record until start()
 *  made a new one. Errors are kept in errorText(). */
class KELVOR2_EXPORT CampaignJournal
{
public:
    /** What the last open() found in the journal on the disk. */
    struct Reading
    {
        /** The journal's size; -1 when there was none. */
        qint64 fileBytes = -1;
        /** The bytes read from its start: the header's place and the whole records. */
        qint64 readBytes = 0;
        /** From readBytes on, up to its last byte that is not a zero laid ahead: what a
         *  damage made unreadable. */
        qint64 unreadBytes = 0;
        /** The header is not one of a journal, its digest is nearly but not quite the
         *  file's, or the file is shorter than a header. */
        bool headerDamaged = false;
        /** The file could not be read whole: why. */
        QString readError;
        /** Changes handed back. */
        int replayed = 0;
        /** Whole changes not handed back: the journal names no file like the one on the
         *  disk (a save after them, or a damaged header). */
        int leftOut = 0;
        /** Where the old journal's bytes were kept; empty when they were not. */
        QString keptAs;

        bool unreadable() const { return !readError.isEmpty(); }
        bool damaged() const { return unreadable() || headerDamaged || unreadBytes > 0; }
    };

    explicit CampaignJournal(const QString &p_campaignPath);
    ~CampaignJournal();
    CampaignJournal(const CampaignJournal &) = delete;
    CampaignJournal &operator=(const CampaignJournal &) = delete;

    /** The SHA-256 of the file's bytes; empty when it cannot be read. */
    static QByteArray fileDigest(const QString &p_path);
    QString path() const { return m_path; }

    /** Opens the journal for the campaign file of that digest: returns, in order, the whole
     *  changes after the last header or mark naming that file, up to the first record that
     *  does not read whole, and leaves the journal ready for appending after them. Zeros
     *  laid ahead end the records. A missing journal is started anew. A journal that names
     *  no such file, or holds bytes it cannot read, is started anew with the changes
     *  returned, once its own bytes are kept aside (reading().keptAs) whenever they hold a
     *  change or a damage. False when that fails (nothing is overwritten then). */
    bool open(const QByteArray &p_fileDigest, QList<QByteArray> &p_changes);
    const Reading &reading() const { return m_reading; }
    /** Replaces the journal by one for the file of that digest holding these changes, whole
     *  on the disk (and the folder's earlier renames with it) before it takes the old one's
     *  place. */
    bool start(const QByteArray &p_fileDigest, const QList<QByteArray> &p_changes = {});
    /** Appends one change (not yet synced). On failure the journal is cut back to where it
     *  was and becomes broken. */
    bool append(const QByteArray &p_change);
    /** Appends the mark of a saved file: the changes before it are in that file. */
    bool mark(const QByteArray &p_fileDigest);
    /** Syncs the appended records to the disk; true when there was nothing to sync. Once a
     *  sync failed, no later one is trusted: false until start(). */
    bool sync();
    bool isBroken() const { return m_fd < 0 || m_broken; }
    bool hasUnsynced() const { return m_unsynced; }
    qint64 size() const { return m_size; }
    QString errorText() const { return m_error; }

private:
    bool appendRecord(char p_kind, const QByteArray &p_bytes);
    /** Takes the journal, read whole, for appending after its last record at p_end. */
    bool reopen(qint64 p_end);
    /** Keeps the journal's bytes (moves the file when they could not be read) under a free
     *  name beside it, synced; false when that fails. */
    bool keepAside(const QByteArray &p_bytes);
    /** Lays zeros ahead when fewer than p_bytes are left. */
    void zeroAhead(qint64 p_bytes);
    bool fail(const QString &p_what);
    void closeFile();

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    /** The file's end: zeros from m_size to here. */
    qint64 m_allocated = 0;
    bool m_broken = false;
    bool m_syncFailed = false;
    bool m_unsynced = false;
    QString m_error;
    Reading m_reading;
};

} // namespace KELVOR
