#pragma once
#include "kelvor2_export.h"
#include "campaign/dataversion.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QIODevice;

namespace KELVOR {

/** The append log of one campaign the server shares, beside its file ("<file>.journal"):
 *  every accepted change is appended before it is applied and synced to the disk before
 *  it is answered, so that a crash loses no confirmed change.
 *
 *  The journal knows the campaign file by the SHA-256 of its bytes. Its header names the
 *  file it started from; after each save a mark names the file just written, so that
 *  only the changes after the last mark naming the file on the disk are replayed, whether
 *  or not the save's rename survived a crash. A journal that names no file like the one
 *  on the disk was written for another state of the file (the file was replaced or edited
 *  since): its changes are not replayed, and it is kept aside.
 *
 *  Changes are the sharing protocol's records, which a data version reads (the vendor's
 *  record, for one, grew at 270): a record of the data version says the version of the
 *  changes after it, up to the next one, so that a change is always read at the version it
 *  was written at, whichever program replays it. The records of the ids given (GivenIds)
 *  are no changes: they are counted apart and always handed out, wherever they stand and
 *  whatever file the journal names (a server never gives an id twice), and a new journal
 *  that takes the place of this one holds them again.
 *
 *  A save's bytes are taken while changes go on, and its mark is appended once they are
 *  digested: the mark names where the journal stood when the bytes were taken (its size and
 *  the changes it held then), and only the changes from there on are replayed.
 *
 *  Layout: "KVLJ", quint32 5, the 32-byte digest, quint64 the number of changes the journal
 *  holds that a sync before the last one put on the disk (so acknowledged); then records:
 *  quint32 length, the first 8 bytes of the SHA-256 of what follows, a kind byte (0
 *  change, 1 mark, 2 ids given, 3 data version, 4 mark of a save), the change's bytes, the
 *  mark's digest, the ids' record, the qint32 data version, or the save's digest followed
 *  by the quint64 size of the journal and the quint64 count of its changes when its bytes
 *  were taken (big-endian). A mark (1) names a file that holds every change before it;
 *  format 5 writes marks of a save (4) only. Changes before the first record of the data
 *  version are of 269. The last data version of a new journal is the writer's, at which
 *  later changes are appended; a journal whose last one is another is started anew when it
 *  is opened. The count is written in place before each sync; fewer
 *  whole changes than it counts are acknowledged changes that were cut off. Records are
 *  written over zeros laid ahead of them, so that syncing them changes no file size and
 *  waits for no other file's metadata; a length of zero ends the records (only zeros
 *  follow it), and a clean close cuts the zeros. A header whose digest differs from the file's in a damaged byte or two still
 *  names that file. Journals of formats 2 (no count) and 3 hold changes of data version
 *  269 and their ids given as changes (of message 900), which their count includes; they
 *  are read as such. Journals of format 4 are those of format 5 without marks of a save.
 *  A journal of an older format is replaced by one of format 5 that holds its changes at
 *  their data version.
 *
 *  The journal is read as a stream, one record at a time: its size costs time, not
 *  memory, and a record longer than any change a client may send ends the records, as does
 *  a data version this program does not read. A journal that does not read whole (a
 *  damaged byte, a damaged header, foreign bytes, an empty or unreadable file, changes cut
 *  off) is never dropped: open() hands out the whole changes up to the damage, keeps the
 *  journal's bytes aside in a file of their own ("<journal>.damaged-<date>-<time>";
 *  "<journal>.unmatched-..." for a whole journal of another state of the file;
 *  "<journal>.unapplied-..." for one holding changes the campaign could not take) and
 *  starts a new one that holds the changes taken; reading() tells what was read, what was
 *  not and where the bytes are kept.
 *
 *  A failed write or sync makes the journal broken: it takes no record until start()
 *  made a new one. Errors are kept in errorText(). */
class KELVOR2_EXPORT CampaignJournal
{
public:
    /** What the last open() (or a scan()) found in a journal. */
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
        /** The header or a mark names the campaign file as it is. */
        bool namesFile = false;
        /** The whole changes the journal holds, handed out or not (the ids given aside). */
        int wholeChanges = 0;
        /** The whole records of the ids given it holds, all handed out. */
        int idsRecords = 0;
        /** Their bytes, with those of the bookkeeping's records and of the data versions:
         *  what the journal keeps beside the changes and the marks. */
        qint64 keptBytes = 0;
        /** Changes handed out. */
        int replayed = 0;
        /** Whole changes not handed out: the journal names no file like the one on the
         *  disk (a save after them, a file replaced or edited, or a damaged header). */
        int leftOut = 0;
        /** Acknowledged changes the header counts beyond the whole ones the journal holds:
         *  its end was cut off. */
        qint64 missing = 0;
        /** The acknowledged changes the header counts; -1 for a journal of format 2. */
        qint64 counted = -1;
        /** The format of the header (2 to 5); 0 when it could not be read. */
        int format = 0;
        /** The data version of the changes at the end of the records: the one later
         *  changes are appended at when the journal is taken as it is. */
        qint32 recordVersion = 0;
        /** A data version this program does not read, which ended the records (0: none). */
        qint32 unreadVersion = 0;
        /** Where the records begin, after the header. */
        qint64 recordsFrom = 0;
        /** Where the changes handed out begin: after the header or the mark that names the
         *  file. */
        qint64 replayFrom = 0;
        /** Where the records handed out and not taken (the handler refused them) begin:
         *  the new journal holds the others. */
        QList<qint64> untakenAt;
        /** Where the old journal's bytes were kept; empty when they were not. */
        QString keptAs;
        /** The journal was taken as it is, every record of it in place (no new journal
         *  took its place). */
        bool keptInPlace = false;

        bool unreadable() const { return !readError.isEmpty(); }
        bool damaged() const { return unreadable() || headerDamaged || unreadBytes > 0 || missing > 0; }
        /** Whole, but of another state of the campaign file: changes were left out. */
        bool unmatched() const { return !damaged() && leftOut > 0; }
        /** The journal's bytes hold what the campaign did not take: they are kept aside. */
        bool worthKeeping() const { return damaged() || leftOut > 0 || !untakenAt.isEmpty(); }
    };

    /** What the journal hands out: a change, with the data version of its records; a
     *  change the campaign file holds already (before the mark that names it: only the
     *  server's bookkeeping takes it in);
     *  or a record the server keeps beside the changes (the ids given, the bookkeeping). */
    struct Entry
    {
        enum class Kind { Change, IdsGiven, Held };
        Kind kind = Kind::Change;
        QByteArray bytes;
        qint32 version = CurrentDataVersion;
        /** Where its record begins in the journal. */
        qint64 at = 0;
    };
    /** Receives the entries of a journal in order: true when the campaign took it (a
     *  change the campaign's rules refuse as they did when it was sent counts as taken),
     *  false when it could not be applied. */
    using EntryHandler = std::function<bool(const Entry &)>;

    /** Where the journal stands: its size, and the changes it holds. */
    struct Position
    {
        qint64 bytes = 0;
        qint64 changes = 0;
        /** Which journal it is of: each open() and new journal starts another. */
        quint64 started = 0;
    };

    /** A record may hold a change as large as the largest frame a client may send. */
    static constexpr qint64 MaxRecordBytes = 256LL * 1024 * 1024 + 1;

    explicit CampaignJournal(const QString &p_campaignPath);
    ~CampaignJournal();
    CampaignJournal(const CampaignJournal &) = delete;
    CampaignJournal &operator=(const CampaignJournal &) = delete;

    /** The SHA-256 of the file's bytes; empty when it cannot be read. */
    static QByteArray fileDigest(const QString &p_path);
    QString path() const { return m_path; }

    /** Reads a journal's bytes for the campaign file of that digest, as a stream (the
     *  device must be open and seekable; nothing beyond one record is held): p_entry,
     *  when given, receives in order the records of the ids given, the changes the file
     *  holds (Held: before the last header or mark naming that file, or before where the
     *  journal stood when that mark's save took its bytes) and the whole changes after
     *  them, up to the first record that does not read whole; the reading notes where it
     *  refused one. What open() reads a journal with; a fuzz target can run it on any bytes
     *  (a QBuffer). */
    static Reading scan(QIODevice &p_journal, const QByteArray &p_fileDigest, const EntryHandler &p_entry = {});

    /** Opens the journal for the campaign file of that digest: hands p_entry, in order,
     *  the records of the ids given and the whole changes the last header or mark naming
     *  that file leaves out of it, up to the first record that does not read whole, and
     *  leaves the journal ready for appending after them. Zeros laid ahead end the records.
     *  A missing journal is started anew. A journal that names no such file, holds bytes it
     *  cannot read, records of an older data version or entries the handler refused, or of
     *  a format before 5, is started anew with the entries taken (each change at its data
     *  version), once its own bytes are kept aside (reading().keptAs) whenever they hold a
     *  change not taken or a damage. False when that fails (nothing is overwritten then; the entries
     *  are handed out all the same). */
    bool open(const QByteArray &p_fileDigest, const EntryHandler &p_entry);
    /** The same, the changes collected into p_changes (the ids given and the versions
     *  aside), every one taken. */
    bool open(const QByteArray &p_fileDigest, QList<QByteArray> &p_changes);
    const Reading &reading() const { return m_reading; }
    /** Replaces the journal by one for the file of that digest holding no change, and the
     *  records kept beside the changes that are given (the ids given, the bookkeeping;
     *  empty ones are left out), whole on the disk (and the folder's earlier renames with
     *  it) before it takes the old one's place. A clean stop starts one once the file holds
     *  every change. */
    bool start(const QByteArray &p_fileDigest, const QList<QByteArray> &p_kept = {});
    /** The same, for a file saved from the campaign as it stood when the journal was at
     *  p_savedAt: the new journal holds, after the records kept, the changes appended
     *  since, each at its data version. */
    bool startAfter(const QByteArray &p_fileDigest, const Position &p_savedAt, const QList<QByteArray> &p_kept);
    /** Appends one change at the current data version (not yet synced). On failure the
     *  journal is cut back to where it was and becomes broken. */
    bool append(const QByteArray &p_change);
    /** Appends the mark of a file saved now: the changes before it are in that file. */
    bool mark(const QByteArray &p_fileDigest);
    /** Appends the mark of a file saved from the campaign as it stood when the journal was
     *  at p_savedAt (a position() of this journal, since it started): the changes appended
     *  since are not in that file. */
    bool mark(const QByteArray &p_fileDigest, const Position &p_savedAt);
    /** Appends a record kept beside the changes (the ids given, GivenIds::record; the
     *  server's bookkeeping), which is no change. */
    bool appendIdsGiven(const QByteArray &p_record);
    /** Writes the count of the changes synced so far into the header, then syncs the
     *  appended records to the disk; true when there was nothing to sync. Once a sync
     *  failed, no later one is trusted: false until start(). */
    bool sync();
    bool isBroken() const { return m_fd < 0 || m_broken; }
    bool hasUnsynced() const { return m_unsynced; }
    qint64 size() const { return m_size; }
    /** The bytes of its header and of the records kept beside the changes (the ids given,
     *  the bookkeeping, the data versions): what a new journal would start with again. */
    qint64 keptBytes() const { return m_keptBytes; }
    /** The bytes of its other records: what its changes, and the marks of the saves
     *  between them, made it grow since it started. */
    qint64 grownBytes() const { return m_size - m_keptBytes; }
    Position position() const { return {m_size, m_changes, m_started}; }
    QString errorText() const { return m_error; }

private:
    bool appendRecord(char p_kind, const QByteArray &p_bytes);
    /** The position is one of this journal, since it started; otherwise errorText() says
     *  so (the journal is not broken by it). */
    bool holds(const Position &p_position);
    /** Takes the journal, read whole, for appending after its last record at p_end; it
     *  holds p_changes changes. */
    bool reopen(qint64 p_end, qint64 p_changes);
    /** Writes a new journal for the file of that digest, holding the entries handed to
     *  p_write (each call of its argument appends one, a change after the record of its
     *  data version), its records ending at the current data version, whole on the disk
     *  before it takes the old one's place. */
    bool startWith(const QByteArray &p_fileDigest,
                   const std::function<bool(const std::function<bool(const Entry &)> &)> &p_write);
    /** Keeps the journal's bytes (moves the file when they could not be read) under a free
     *  name beside it, synced, named after why; false when that fails. */
    bool keepAside(const QString &p_why);
    /** Lays zeros ahead when fewer than p_bytes are left. */
    void zeroAhead(qint64 p_bytes);
    bool fail(const QString &p_what);
    void closeFile();

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_keptBytes = 0;
    /** The file's end: zeros from m_size to here. */
    qint64 m_allocated = 0;
    /** Changes the journal holds, and those of them that a sync put on the disk. */
    qint64 m_changes = 0;
    qint64 m_syncedChanges = 0;
    /** The count the header holds on the disk. */
    qint64 m_countWritten = 0;
    quint64 m_started = 0;
    bool m_broken = false;
    bool m_syncFailed = false;
    bool m_unsynced = false;
    QString m_error;
    Reading m_reading;
};

} // namespace KELVOR
