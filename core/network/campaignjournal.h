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
 *  metadata; a length of zero ends the records, and a clean close cuts the zeros.
 *
 *  A failed write or sync makes the journal broken: it takes no record until start()
 *  made a new one. Errors are kept in errorText(). */
class KELVOR2_EXPORT CampaignJournal
{
public:
    explicit CampaignJournal(const QString &p_campaignPath);
    ~CampaignJournal();
    CampaignJournal(const CampaignJournal &) = delete;
    CampaignJournal &operator=(const CampaignJournal &) = delete;

    /** The SHA-256 of the file's bytes; empty when it cannot be read. */
    static QByteArray fileDigest(const QString &p_path);
    QString path() const { return m_path; }

    /** Opens the journal for the campaign file of that digest: returns, in order, the whole
     *  changes after the last header or mark naming that file (a torn or corrupt record ends
     *  them: its append was never confirmed) and cuts the journal after the last whole
     *  record, ready for appending. A missing or stale journal is started anew. False when
     *  that fails. */
    bool open(const QByteArray &p_fileDigest, QList<QByteArray> &p_changes);
    /** Replaces the journal by an empty one for the file of that digest, whole on the disk
     *  (and the folder's earlier renames with it) before it takes the old one's place. */
    bool start(const QByteArray &p_fileDigest);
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
};

} // namespace KELVOR
