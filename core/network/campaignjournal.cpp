#include "network/campaignjournal.h"

#include "network/sharingprotocol.h"
#include "storage/fileaccess.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KELVOR {

namespace {

constexpr char Magic[4] = {'K', 'V', 'L', 'J'};
constexpr quint32 Format = 5;
// The format before the marks of a save.
constexpr quint32 PlainMarksFormat = 4;
// Formats without records of the data version: their changes are of 269.
constexpr quint32 UnversionedFormat = 3;
constexpr quint32 CountlessFormat = 2;
constexpr qint32 UnversionedRecords = 269;
constexpr qint64 DigestBytes = 32;
constexpr qint64 CountAt = 4 + 4 + DigestBytes;
constexpr qint64 HeaderBytes = CountAt + 8;
constexpr qint64 CountlessHeaderBytes = CountAt;
constexpr qint64 CheckBytes = 8;
constexpr qint64 RecordHeadBytes = 4 + CheckBytes;
constexpr char ChangeKind = 0;
constexpr char MarkKind = 1;
constexpr char IdsKind = 2;
constexpr char VersionKind = 3;
constexpr char SaveMarkKind = 4;
// A mark of a save: the digest, then the journal's size and changes when its bytes were taken.
constexpr qint64 SaveMarkBytes = DigestBytes + 8 + 8;
constexpr qint64 ZeroBytes = 256 * 1024;
// Pieces in which the end of a journal is read backwards, and a journal copied.
constexpr qint64 ChunkBytes = 1024 * 1024;

/** A header counting no change yet: a new journal writes its count once it wrote them. */
QByteArray header(const QByteArray &p_fileDigest)
{
    QByteArray bytes(Magic, 4);
    char number[4];
    qToBigEndian(Format, number);
    bytes.append(number, 4);
    bytes.append(p_fileDigest);
    bytes.append(8, '\0');
    return bytes;
}

QByteArray check(const QByteArray &p_body)
{
    return QCryptographicHash::hash(p_body, QCryptographicHash::Sha256).left(CheckBytes);
}

/** A record as it stands in the journal: length, check, kind and content. */
QByteArray recordBytes(char p_kind, const QByteArray &p_bytes)
{
    const QByteArray content = p_kind + p_bytes;
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(content.size()), bytes.data());
    bytes.append(check(content));
    bytes.append(content);
    return bytes;
}

/** The digests agree in three bytes out of four at least. */
bool resembles(const QByteArray &p_digest, const QByteArray &p_fileDigest)
{
    if (p_digest.size() != DigestBytes || p_fileDigest.size() != DigestBytes)
        return false;
    qint64 equal = 0;
    for (qint64 i = 0; i < DigestBytes; ++i)
        equal += p_digest.at(i) == p_fileDigest.at(i) ? 1 : 0;
    return equal * 4 >= DigestBytes * 3;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

/** Writes every byte, going on after short writes; false on the first error. */
bool writeAll(int p_fd, const char *p_data, qint64 p_size)
{
    qint64 left = p_size;
    while (left > 0) {
        const ssize_t written = ::write(p_fd, p_data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        p_data += written;
        left -= written;
    }
    return true;
}

bool writeAll(int p_fd, const QByteArray &p_bytes)
{
    return writeAll(p_fd, p_bytes.constData(), p_bytes.size());
}

/** Syncs the folder, so that a rename in it survives a crash. */
bool syncFolder(const QString &p_file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(p_file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

QByteArray versionBytes(qint32 p_version)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(p_version, bytes.data());
    return bytes;
}

/** The data version a record of the version names; 0 when it holds none. */
qint32 versionOf(const QByteArray &p_content)
{
    return p_content.size() == 4 ? qFromBigEndian<qint32>(p_content.constData()) : 0;
}

/** Records of that data version are read by this program. */
bool readable(qint32 p_version)
{
    return p_version >= FileAccess::OldestFileVersion && p_version <= CurrentDataVersion;
}

/** One record of a journal. */
struct Record
{
    char kind = 0;
    QByteArray content;
    qint64 at = 0;
    /** Where the next record begins. */
    qint64 next = 0;
    /** A record of the ids given written as a change, as journals of formats 2 and 3 did. */
    bool idsAsChange = false;
};

/** Journals before format 4 held the ids given as changes of message 900; their changes
 *  and marks are as now. */
bool unversioned(const CampaignJournal::Reading &p_reading)
{
    return p_reading.format != int(Format) && p_reading.format != int(PlainMarksFormat);
}

/** Reads the record at p_at of a journal of p_size bytes; false when no whole record is
 *  there: the end, zeros, or bytes that cannot be a record (a length beyond the journal or
 *  beyond any change, a check that fails). Only that record is read. In a journal of a
 *  format before 4, a change of message 900 is read as a record of the ids given. */
bool readRecord(QIODevice &p_journal, qint64 p_at, qint64 p_size, Record &p_record, bool p_unversioned = false)
{
    if (p_size - p_at <= RecordHeadBytes || !p_journal.seek(p_at))
        return false;
    const QByteArray head = p_journal.read(RecordHeadBytes);
    if (head.size() != RecordHeadBytes)
        return false;
    const qint64 length = qFromBigEndian<quint32>(head.constData());
    if (length < 1 || length > p_size - p_at - RecordHeadBytes || length > CampaignJournal::MaxRecordBytes)
        return false;
    const QByteArray body = p_journal.read(length);
    if (body.size() != length || check(body) != head.mid(4, CheckBytes))
        return false;
    p_record.kind = body.at(0);
    p_record.content = body.mid(1);
    p_record.at = p_at;
    p_record.next = p_at + RecordHeadBytes + length;
    static const QByteArray idsCommand = versionBytes(qint32(SharingCommand::IdsGiven));
    p_record.idsAsChange = p_unversioned && p_record.kind == ChangeKind && p_record.content.startsWith(idsCommand);
    if (p_record.idsAsChange)
        p_record.kind = IdsKind;
    return true;
}

/** Hands the whole records the reading found from p_from on, other than those of the data
 *  version, to p_visit, in order, each with the data version in force at it (p_version
 *  at p_from: where the records begin, a record of the data version, or a record after
 *  which changes are of that version); false when one of them stops reading (or p_visit
 *  refuses it). */
bool forEachRecord(QIODevice &p_journal, const CampaignJournal::Reading &p_reading, qint64 p_from, qint64 p_size,
                   const std::function<bool(const Record &, qint32)> &p_visit,
                   qint32 p_version = UnversionedRecords)
{
    Record record;
    qint32 version = p_version;
    for (qint64 at = p_from; at < p_reading.readBytes; at = record.next) {
        if (!readRecord(p_journal, at, p_size, record, unversioned(p_reading)))
            return false;
        if (record.kind == VersionKind)
            version = versionOf(record.content);
        else if (!p_visit(record, version))
            return false;
    }
    return true;
}

/** What the reading hands out of the record: every record of the ids given, and the
 *  changes from where the replay begins. */
std::optional<CampaignJournal::Entry> entryOf(const Record &p_record, qint32 p_version,
                                              const CampaignJournal::Reading &p_reading)
{
    using Kind = CampaignJournal::Entry::Kind;
    if (p_record.kind == IdsKind)
        return CampaignJournal::Entry{Kind::IdsGiven, p_record.content, p_version, p_record.at};
    if (p_record.kind == ChangeKind && p_record.at >= p_reading.replayFrom)
        return CampaignJournal::Entry{Kind::Change, p_record.content, p_version, p_record.at};
    // Only a journal naming the file tells which of its changes the file holds.
    if (p_record.kind == ChangeKind && p_reading.namesFile)
        return CampaignJournal::Entry{Kind::Held, p_record.content, p_version, p_record.at};
    return std::nullopt;
}

/** Walks the entries the reading hands out, in order, all of them; p_visit's false is
 *  noted as an entry not taken. */
void handOut(QIODevice &p_journal, CampaignJournal::Reading &p_reading, qint64 p_size,
             const CampaignJournal::EntryHandler &p_entry)
{
    if (p_reading.wholeChanges == 0 && p_reading.idsRecords == 0)
        return;
    forEachRecord(p_journal, p_reading, p_reading.recordsFrom, p_size, [&](const Record &p_record, qint32 p_version) {
        const std::optional<CampaignJournal::Entry> entry = entryOf(p_record, p_version, p_reading);
        if (entry && !p_entry(*entry))
            p_reading.untakenAt.append(p_record.at);
        return true;
    });
}

/** Writes the records kept beside the changes, leaving out empty ones. */
bool writeKept(const QList<QByteArray> &p_kept, const std::function<bool(const CampaignJournal::Entry &)> &p_write)
{
    return std::all_of(p_kept.cbegin(), p_kept.cend(), [&](const QByteArray &p_record) {
        return p_record.isEmpty()
               || p_write(CampaignJournal::Entry{CampaignJournal::Entry::Kind::IdsGiven, p_record, CurrentDataVersion, 0});
    });
}

/** The content of a mark of a save. */
QByteArray saveMarkContent(const QByteArray &p_fileDigest, const CampaignJournal::Position &p_savedAt)
{
    QByteArray content = p_fileDigest;
    char number[8];
    qToBigEndian(quint64(p_savedAt.bytes), number);
    content.append(number, 8);
    qToBigEndian(quint64(p_savedAt.changes), number);
    content.append(number, 8);
    return content;
}

/** The end of the journal's last byte that is not zero, from p_from on; read backwards. */
qint64 lastByteNotZero(QIODevice &p_journal, qint64 p_from, qint64 p_size)
{
    qint64 end = p_size;
    while (end > p_from) {
        const qint64 chunk = std::min(ChunkBytes, end - p_from);
        if (!p_journal.seek(end - chunk))
            return end;
        const QByteArray bytes = p_journal.read(chunk);
        if (bytes.size() != chunk)
            return end;
        qint64 kept = chunk;
        while (kept > 0 && bytes.at(kept - 1) == '\0')
            --kept;
        if (kept > 0)
            return end - chunk + kept;
        end -= chunk;
    }
    return end;
}

/** Copies the file into a new one of the owner alone, synced; false when that fails (no
 *  copy is left then). */
bool copyFile(const QString &p_from, const QString &p_to)
{
    const QByteArray to = QFile::encodeName(p_to);
    const int source = ::open(QFile::encodeName(p_from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    const int target = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool copied = target >= 0;
    QByteArray buffer(ChunkBytes, '\0');
    while (copied) {
        const ssize_t read = ::read(source, buffer.data(), size_t(buffer.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            copied = read == 0;
            break;
        }
        copied = writeAll(target, buffer.constData(), read);
    }
    copied = copied && ::fdatasync(target) == 0;
    ::close(source);
    if (target >= 0)
        ::close(target);
    if (!copied && target >= 0)
        ::unlink(to.constData());
    return copied && syncFolder(p_to);
}

} // namespace

CampaignJournal::CampaignJournal(const QString &p_campaignPath)
    : m_path(p_campaignPath + QStringLiteral(".journal"))
{
}

CampaignJournal::~CampaignJournal()
{
    closeFile();
}

QByteArray CampaignJournal::fileDigest(const QString &p_path)
{
    QFile file(p_path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

void CampaignJournal::closeFile()
{
    if (m_fd >= 0) {
        // The zeros ahead of the records go with a clean close (left, they end the records
        // all the same).
        if (m_allocated > m_size) {
            [[maybe_unused]] const int cut = ::ftruncate(m_fd, m_size);
        }
        ::close(m_fd);
    }
    m_fd = -1;
    m_allocated = 0;
}

void CampaignJournal::zeroAhead(qint64 p_bytes)
{
    if (m_size + p_bytes <= m_allocated)
        return;
    const QByteArray zeros(std::max(ZeroBytes, p_bytes), '\0');
    const ssize_t written = ::pwrite(m_fd, zeros.constData(), size_t(zeros.size()), m_allocated);
    // A disk that refuses them takes the records as they come, as long as it can.
    if (written > 0)
        m_allocated += written;
}

bool CampaignJournal::fail(const QString &p_what)
{
    m_error = QStringLiteral("%1 %2: %3").arg(p_what, m_path, systemError());
    m_broken = true;
    return false;
}

CampaignJournal::Reading CampaignJournal::scan(QIODevice &p_journal, const QByteArray &p_fileDigest,
                                               const EntryHandler &p_entry)
{
    Reading reading;
    const qint64 size = p_journal.size();
    reading.fileBytes = size;
    const QByteArray head = p_journal.seek(0) ? p_journal.read(HeaderBytes) : QByteArray();
    const bool magic = head.startsWith(QByteArray(Magic, 4));
    const quint32 format = head.size() >= 8 ? qFromBigEndian<quint32>(head.constData() + 4) : 0;
    const bool counting = format == Format || format == PlainMarksFormat || format == UnversionedFormat;
    Record first;
    qint64 headerBytes = 0;
    if (counting)
        headerBytes = HeaderBytes;
    else if (format == CountlessFormat)
        headerBytes = CountlessHeaderBytes;
    // Under a damaged format, the records begin where the first of them reads whole.
    else if (size >= HeaderBytes && readRecord(p_journal, HeaderBytes, size, first))
        headerBytes = HeaderBytes;
    else if (size >= CountlessHeaderBytes && readRecord(p_journal, CountlessHeaderBytes, size, first))
        headerBytes = CountlessHeaderBytes;
    else
        headerBytes = size >= HeaderBytes ? HeaderBytes : size >= CountlessHeaderBytes ? CountlessHeaderBytes : 0;
    headerBytes = std::min(headerBytes, size);
    reading.format = magic && (counting || format == CountlessFormat) ? int(format) : 0;
    const QByteArray headerDigest = size >= CountlessHeaderBytes ? head.mid(8, DigestBytes) : QByteArray();
    reading.headerDamaged = headerDigest.isEmpty() || reading.format == 0
                            || (headerDigest != p_fileDigest && resembles(headerDigest, p_fileDigest));
    if (counting && head.size() >= HeaderBytes)
        reading.counted = qint64(std::min<quint64>(qFromBigEndian<quint64>(head.constData() + CountAt),
                                                   quint64(std::numeric_limits<qint64>::max())));

    // Even under a damaged magic or a damaged byte of the digest, a digest that is nearly
    // the file's tells where the journal began: another file's would share no more than a
    // byte or two with it.
    reading.namesFile = resembles(headerDigest, p_fileDigest);
    reading.recordsFrom = headerBytes;
    reading.replayFrom = headerBytes;
    qint64 at = headerBytes;
    int changes = 0;
    int afterName = 0;
    // The count of the formats before 4 counted the ids given among the changes.
    int idsAsChanges = 0;
    qint32 version = UnversionedRecords;
    Record record;
    while (readRecord(p_journal, at, size, record, unversioned(reading))) {
        if (record.kind == VersionKind || record.kind == IdsKind)
            reading.keptBytes += record.next - record.at;
        if (record.kind == VersionKind) {
            // Changes of a version this program does not read cannot be replayed: they
            // end the records, as a damage would, and are kept with the journal's bytes.
            const qint32 named = versionOf(record.content);
            if (!readable(named)) {
                reading.unreadVersion = named;
                break;
            }
            version = named;
        } else if (record.kind == MarkKind) {
            // The file on the disk holds every change before its last mark.
            if (record.content == p_fileDigest) {
                reading.namesFile = true;
                reading.replayFrom = record.next;
                afterName = 0;
            }
        } else if (record.kind == SaveMarkKind) {
            // The file holds the changes before where the journal stood when its bytes were
            // taken; those after, before the mark too, are replayed.
            const qint64 savedBytes = record.content.size() == SaveMarkBytes
                                          ? qint64(qFromBigEndian<quint64>(record.content.constData() + DigestBytes))
                                          : -1;
            const qint64 savedChanges = savedBytes < 0 ? -1
                                                       : qint64(qFromBigEndian<quint64>(record.content.constData()
                                                                                        + DigestBytes + 8));
            if (record.content.left(DigestBytes) == p_fileDigest && savedBytes >= headerBytes
                && savedBytes <= record.at && savedChanges >= 0 && savedChanges <= changes) {
                reading.namesFile = true;
                reading.replayFrom = savedBytes;
                afterName = changes - int(savedChanges);
            }
        } else if (record.kind == ChangeKind) {
            ++changes;
            ++afterName;
        } else if (record.kind == IdsKind) {
            ++reading.idsRecords;
            idsAsChanges += record.idsAsChange ? 1 : 0;
        }
        at = record.next;
    }
    reading.readBytes = at;
    reading.recordVersion = version;
    // Past the whole records only the zeros laid ahead of them may follow.
    reading.unreadBytes = lastByteNotZero(p_journal, at, size) - at;
    if (const auto *file = qobject_cast<const QFileDevice *>(&p_journal); file && file->error() != QFileDevice::NoError)
        reading.readError = file->errorString();
    reading.wholeChanges = changes;
    reading.missing = reading.counted > changes + idsAsChanges ? reading.counted - changes - idsAsChanges : 0;
    if (reading.namesFile) {
        reading.replayed = afterName;
    } else {
        reading.leftOut = changes;
        reading.replayFrom = at;
    }
    if (p_entry)
        handOut(p_journal, reading, size, p_entry);
    return reading;
}

bool CampaignJournal::open(const QByteArray &p_fileDigest, QList<QByteArray> &p_changes)
{
    p_changes.clear();
    return open(p_fileDigest, [&p_changes](const Entry &p_entry) {
        if (p_entry.kind == Entry::Kind::Change)
            p_changes.append(p_entry.bytes);
        return true;
    });
}

bool CampaignJournal::open(const QByteArray &p_fileDigest, const EntryHandler &p_entry)
{
    closeFile();
    m_reading = Reading();
    QFile file(m_path);
    if (!file.exists())
        return start(p_fileDigest);
    if (!file.open(QIODevice::ReadOnly)) {
        m_reading.readError = file.errorString();
        return keepAside(QStringLiteral("damaged")) && start(p_fileDigest);
    }
    m_reading = scan(file, p_fileDigest, p_entry);
    if (m_reading.namesFile && !m_reading.worthKeeping() && m_reading.format == int(Format)
        && m_reading.recordVersion == CurrentDataVersion) {
        m_reading.keptInPlace = true;
        return reopen(m_reading.readBytes, m_reading.wholeChanges);
    }

    // A new journal takes its place, holding the entries taken, each change at its version;
    // the old one's bytes are kept when they hold anything a person may want back.
    QString why = QStringLiteral("unapplied");
    if (m_reading.damaged())
        why = QStringLiteral("damaged");
    else if (m_reading.leftOut > 0)
        why = QStringLiteral("unmatched");
    if (m_reading.worthKeeping() && !keepAside(why))
        return false;
    const qint64 size = file.size();
    return startWith(p_fileDigest, [&](const std::function<bool(const Entry &)> &p_write) {
        return forEachRecord(file, m_reading, m_reading.recordsFrom, size, [&](const Record &p_record, qint32 p_version) {
            const std::optional<Entry> entry = entryOf(p_record, p_version, m_reading);
            const bool untaken = std::binary_search(m_reading.untakenAt.cbegin(), m_reading.untakenAt.cend(), p_record.at);
            // What the file holds is not replayed again.
            return !entry || entry->kind == Entry::Kind::Held || untaken || p_write(*entry);
        });
    });
}

bool CampaignJournal::reopen(qint64 p_end, qint64 p_changes)
{
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC);
    if (m_fd < 0)
        return fail(QStringLiteral("Cannot open the journal"));
    // The zeros after the last whole record go; later records take their place.
    if (::ftruncate(m_fd, p_end) != 0 || ::lseek(m_fd, p_end, SEEK_SET) != p_end || ::fdatasync(m_fd) != 0)
        return fail(QStringLiteral("Cannot cut the journal"));
    m_size = p_end;
    m_keptBytes = m_reading.recordsFrom + m_reading.keptBytes;
    m_allocated = p_end;
    // The changes were read from the disk: the next sync counts them all.
    m_changes = p_changes;
    m_syncedChanges = p_changes;
    ++m_started;
    m_countWritten = m_reading.counted;
    m_broken = false;
    m_syncFailed = false;
    m_unsynced = false;
    return true;
}

bool CampaignJournal::keepAside(const QString &p_why)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString base = m_path + QLatin1Char('.') + p_why + QLatin1Char('-') + stamp;
    QString kept = base;
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = base + QStringLiteral("-%1").arg(n);
    const QByteArray journalName = QFile::encodeName(m_path);
    const QByteArray keptName = QFile::encodeName(kept);
    // A second name costs no room on a full disk and needs no read of bytes that fail to
    // read; the new journal then takes the old name (start() syncs the folder first).
    if (::link(journalName.constData(), keptName.constData()) == 0) {
        m_reading.keptAs = kept;
        return true;
    }
    if (m_reading.unreadable()) {
        if (::rename(journalName.constData(), keptName.constData()) != 0 || !syncFolder(m_path))
            return fail(QStringLiteral("Cannot keep aside the journal"));
    } else if (!copyFile(m_path, kept)) {
        return fail(QStringLiteral("Cannot keep aside the journal"));
    }
    m_reading.keptAs = kept;
    return true;
}

bool CampaignJournal::start(const QByteArray &p_fileDigest, const QList<QByteArray> &p_kept)
{
    return startWith(p_fileDigest, [&p_kept](const std::function<bool(const Entry &)> &p_write) {
        return writeKept(p_kept, p_write);
    });
}

bool CampaignJournal::startAfter(const QByteArray &p_fileDigest, const Position &p_savedAt,
                                 const QList<QByteArray> &p_kept)
{
    if (isBroken() || !holds(p_savedAt))
        return false;
    QFile journal(m_path);
    if (!journal.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read the journal"));
    Reading appended;
    appended.format = int(Format);
    appended.readBytes = m_size;
    const qint64 end = m_size;
    return startWith(p_fileDigest, [&](const std::function<bool(const Entry &)> &p_write) {
        if (!writeKept(p_kept, p_write))
            return false;
        // This journal appends at the current data version since it was opened.
        return forEachRecord(journal, appended, p_savedAt.bytes, end, [&](const Record &p_record, qint32 p_version) {
            return p_record.kind != ChangeKind
                || p_write(Entry{Entry::Kind::Change, p_record.content, p_version, p_record.at});
        }, CurrentDataVersion);
    });
}

bool CampaignJournal::startWith(const QByteArray &p_fileDigest,
                                const std::function<bool(const std::function<bool(const Entry &)> &)> &p_write)
{
    // The file the header names must be in its place for good before the old journal goes.
    if (!syncFolder(m_path))
        return fail(QStringLiteral("Cannot sync the folder of the journal"));
    const QString next = m_path + QStringLiteral(".new");
    const QByteArray nextName = QFile::encodeName(next);
    const int fd = ::open(nextName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QStringLiteral("Cannot create the journal"));
    qint64 size = 0;
    qint64 kept = 0;
    qint64 changes = 0;
    qint32 version = 0;
    const auto put = [&](char p_kind, const QByteArray &p_content) {
        const QByteArray bytes = recordBytes(p_kind, p_content);
        if (!writeAll(fd, bytes))
            return false;
        size += bytes.size();
        kept += p_kind == IdsKind || p_kind == VersionKind ? bytes.size() : 0;
        return true;
    };
    // A change follows the record of its data version.
    const auto putVersion = [&](qint32 p_version) {
        const bool same = p_version == version;
        version = p_version;
        return same || put(VersionKind, versionBytes(p_version));
    };
    const auto putEntry = [&](const Entry &p_entry) {
        if (p_entry.kind == Entry::Kind::IdsGiven)
            return put(IdsKind, p_entry.bytes);
        if (!putVersion(p_entry.version) || !put(ChangeKind, p_entry.bytes))
            return false;
        ++changes;
        return true;
    };
    // The changes go on the disk with the header that counts them.
    const auto putCount = [&] {
        char count[8];
        qToBigEndian(quint64(changes), count);
        return ::pwrite(fd, count, sizeof(count), CountAt) == qint64(sizeof(count));
    };
    const QByteArray head = header(p_fileDigest);
    const bool headed = writeAll(fd, head);
    size = head.size();
    if (!headed || !p_write(putEntry) || !putVersion(CurrentDataVersion) || !putCount() || ::fdatasync(fd) != 0
        || ::rename(nextName.constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(nextName.constData());
        errno = error;
        return fail(QStringLiteral("Cannot write the journal"));
    }
    closeFile();
    m_fd = fd;
    m_size = size;
    m_keptBytes = head.size() + kept;
    m_allocated = size;
    m_changes = changes;
    m_syncedChanges = changes;
    m_countWritten = changes;
    ++m_started;
    m_unsynced = false;
    m_broken = false;
    m_syncFailed = false;
    if (!syncFolder(m_path))
        return fail(QStringLiteral("Cannot sync the folder of the journal"));
    return true;
}

bool CampaignJournal::append(const QByteArray &p_change)
{
    if (!appendRecord(ChangeKind, p_change))
        return false;
    ++m_changes;
    return true;
}

bool CampaignJournal::appendIdsGiven(const QByteArray &p_record)
{
    return appendRecord(IdsKind, p_record);
}

bool CampaignJournal::mark(const QByteArray &p_fileDigest)
{
    return mark(p_fileDigest, position());
}

bool CampaignJournal::mark(const QByteArray &p_fileDigest, const Position &p_savedAt)
{
    return !isBroken() && holds(p_savedAt) && appendRecord(SaveMarkKind, saveMarkContent(p_fileDigest, p_savedAt));
}

bool CampaignJournal::holds(const Position &p_position)
{
    if (p_position.started == m_started && p_position.bytes >= HeaderBytes && p_position.bytes <= m_size
        && p_position.changes >= 0 && p_position.changes <= m_changes)
        return true;
    m_error = QStringLiteral("The journal %1 was started anew since the position %2").arg(m_path).arg(p_position.bytes);
    return false;
}

bool CampaignJournal::appendRecord(char p_kind, const QByteArray &p_bytes)
{
    if (isBroken())
        return false;
    const QByteArray bytes = recordBytes(p_kind, p_bytes);
    zeroAhead(bytes.size());
    if (writeAll(m_fd, bytes)) {
        m_size += bytes.size();
        m_keptBytes += p_kind == IdsKind ? bytes.size() : 0;
        m_unsynced = true;
        return true;
    }
    const int error = errno;
    // A torn record would hide every later one: cut it off when the system lets us.
    if (::ftruncate(m_fd, m_size) == 0)
        ::lseek(m_fd, m_size, SEEK_SET);
    m_allocated = m_size;
    errno = error;
    return fail(QStringLiteral("Cannot append to the journal"));
}

bool CampaignJournal::sync()
{
    if (!m_unsynced)
        return true;
    // After a failed sync the system may have dropped the pages it could not write: a
    // later sync that succeeds would not bring them back.
    if (m_fd < 0 || m_syncFailed)
        return false;
    // The header counts what the syncs before this one put on the disk: a count written
    // with the records it counts might reach the disk before them, and a crash would then
    // have it count changes that were never acknowledged.
    if (m_countWritten != m_syncedChanges) {
        char count[8];
        qToBigEndian(quint64(m_syncedChanges), count);
        if (::pwrite(m_fd, count, sizeof(count), CountAt) != qint64(sizeof(count))) {
            m_syncFailed = true;
            return fail(QStringLiteral("Cannot write the header of the journal"));
        }
        m_countWritten = m_syncedChanges;
    }
    const qint64 changes = m_changes;
    if (::fdatasync(m_fd) != 0) {
        m_syncFailed = true;
        return fail(QStringLiteral("Cannot sync the journal"));
    }
    m_syncedChanges = changes;
    m_unsynced = false;
    return true;
}

} // namespace KELVOR
