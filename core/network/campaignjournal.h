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
 *  The journal names the campaign file it applies to by the SHA-256 of that file's bytes:
 *  a journal written before the file's last save names another file and is stale (its
 *  changes are in the file). Layout: "KVLJ", quint32 1, the 32-byte digest; then records:
 *  quint32 length, the first 8 bytes of the body's SHA-256, the body (big-endian).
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

    /** Opens the journal for the campaign file of that digest. When it names that file, its
     *  whole records are returned in order (a torn or corrupt one ends them: its append was
     *  never confirmed) and the journal is cut after them, ready for appending. Otherwise
     *  (missing or stale) a new journal is started. False when neither works. */
    bool open(const QByteArray &p_fileDigest, QList<QByteArray> &p_records);
    /** Replaces the journal by an empty one for the file of that digest, whole on the disk
     *  before it takes the old one's place. */
    bool start(const QByteArray &p_fileDigest);
    /** Appends one record (not yet synced). On failure the journal is cut back to where it
     *  was and becomes broken. */
    bool append(const QByteArray &p_body);
    /** Syncs the appended records to the disk; true when there was nothing to sync. */
    bool sync();
    bool isBroken() const { return m_fd < 0 || m_broken; }
    bool hasUnsynced() const { return m_unsynced; }
    QString errorText() const { return m_error; }

private:
    bool fail(const QString &p_what);
    void closeFile();

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    bool m_broken = false;
    bool m_unsynced = false;
    QString m_error;
};

} // namespace KELVOR
