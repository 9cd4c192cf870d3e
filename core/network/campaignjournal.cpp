#include "network/campaignjournal.h"

#include "storage/safefilewriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KELVOR {

namespace {

constexpr char Magic[4] = {'K', 'V', 'L', 'J'};
constexpr quint32 Format = 2;
constexpr qint64 DigestBytes = 32;
constexpr qint64 HeaderBytes = 4 + 4 + DigestBytes;
constexpr qint64 CheckBytes = 8;
constexpr qint64 RecordHeadBytes = 4 + CheckBytes;
constexpr char ChangeKind = 0;
constexpr char MarkKind = 1;
constexpr qint64 ZeroBytes = 256 * 1024;

QByteArray header(const QByteArray &p_fileDigest)
{
    QByteArray bytes(Magic, 4);
    char format[4];
    qToBigEndian(Format, format);
    bytes.append(format, 4);
    bytes.append(p_fileDigest);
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
bool writeAll(int p_fd, const QByteArray &p_bytes)
{
    const char *data = p_bytes.constData();
    qint64 left = p_bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(p_fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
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

bool CampaignJournal::open(const QByteArray &p_fileDigest, QList<QByteArray> &p_changes)
{
    p_changes.clear();
    closeFile();
    m_reading = Reading();
    QFile file(m_path);
    if (!file.exists())
        return start(p_fileDigest);
    if (!file.open(QIODevice::ReadOnly)) {
        m_reading.readError = file.errorString();
        return keepAside(QByteArray()) && start(p_fileDigest);
    }
    const QByteArray bytes = file.readAll();
    const QString readError = file.error() == QFileDevice::NoError ? QString() : file.errorString();
    file.close();
    m_reading.fileBytes = bytes.size();
    const QByteArray headerDigest = bytes.size() >= HeaderBytes ? bytes.mid(8, DigestBytes) : QByteArray();
    m_reading.headerDamaged = headerDigest.isEmpty() || bytes.left(8) != header(QByteArray())
                              || (headerDigest != p_fileDigest && resembles(headerDigest, p_fileDigest));
    // Even under a damaged magic or a damaged byte of the digest, a digest that is nearly
    // the file's tells where the journal began: another file's would share no more than a
    // byte or two with it.
    bool named = resembles(headerDigest, p_fileDigest);
    qint64 at = bytes.size() >= HeaderBytes ? HeaderBytes : 0;
    int changes = 0;
    while (bytes.size() - at > RecordHeadBytes) {
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length < 1 || length > bytes.size() - at - RecordHeadBytes)
            break;
        const QByteArray record = bytes.mid(at + RecordHeadBytes, length);
        if (check(record) != bytes.mid(at + 4, CheckBytes))
            break;
        at += RecordHeadBytes + length;
        const QByteArray content = record.mid(1);
        if (record.at(0) == MarkKind) {
            // The file on the disk holds every change before its last mark.
            if (content == p_fileDigest) {
                named = true;
                p_changes.clear();
            }
        } else if (record.at(0) == ChangeKind) {
            p_changes.append(content);
            ++changes;
        }
    }
    m_reading.readBytes = at;
    // Past the whole records only the zeros laid ahead of them may follow.
    qint64 end = bytes.size();
    while (end > at && bytes.at(end - 1) == '\0')
        --end;
    m_reading.unreadBytes = end - at;
    m_reading.readError = readError;
    if (!named) {
        m_reading.leftOut = changes;
        p_changes.clear();
    }
    m_reading.replayed = int(p_changes.size());

    if (named && !m_reading.damaged())
        return reopen(at);
    if ((m_reading.damaged() || m_reading.leftOut > 0) && !keepAside(bytes))
        return false;
    return start(p_fileDigest, p_changes);
}

bool CampaignJournal::reopen(qint64 p_end)
{
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC);
    if (m_fd < 0)
        return fail(QStringLiteral("Cannot open the journal"));
    // The zeros after the last whole record go; later records take their place.
    if (::ftruncate(m_fd, p_end) != 0 || ::lseek(m_fd, p_end, SEEK_SET) != p_end || ::fdatasync(m_fd) != 0)
        return fail(QStringLiteral("Cannot cut the journal"));
    m_size = p_end;
    m_allocated = p_end;
    m_broken = false;
    m_syncFailed = false;
    m_unsynced = false;
    return true;
}

bool CampaignJournal::keepAside(const QByteArray &p_bytes)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString kept = m_path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = m_path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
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
    } else {
        QString error;
        if (!SafeFileWriter::writeFile(kept, p_bytes, &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            m_error = QStringLiteral("Cannot keep aside the journal %1: %2").arg(m_path, error);
            m_broken = true;
            return false;
        }
    }
    m_reading.keptAs = kept;
    return true;
}

bool CampaignJournal::start(const QByteArray &p_fileDigest, const QList<QByteArray> &p_changes)
{
    // The file the header names must be in its place for good before the old journal goes.
    if (!syncFolder(m_path))
        return fail(QStringLiteral("Cannot sync the folder of the journal"));
    QByteArray bytes = header(p_fileDigest);
    for (const QByteArray &change : p_changes)
        bytes.append(recordBytes(ChangeKind, change));
    const QString next = m_path + QStringLiteral(".new");
    const QByteArray nextName = QFile::encodeName(next);
    const int fd = ::open(nextName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QStringLiteral("Cannot create the journal"));
    if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0
        || ::rename(nextName.constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(nextName.constData());
        errno = error;
        return fail(QStringLiteral("Cannot write the journal"));
    }
    closeFile();
    m_fd = fd;
    m_size = bytes.size();
    m_allocated = bytes.size();
    m_unsynced = false;
    m_broken = false;
    m_syncFailed = false;
    if (!syncFolder(m_path))
        return fail(QStringLiteral("Cannot sync the folder of the journal"));
    return true;
}

bool CampaignJournal::append(const QByteArray &p_change)
{
    return appendRecord(ChangeKind, p_change);
}

bool CampaignJournal::mark(const QByteArray &p_fileDigest)
{
    return appendRecord(MarkKind, p_fileDigest);
}

bool CampaignJournal::appendRecord(char p_kind, const QByteArray &p_bytes)
{
    if (isBroken())
        return false;
    const QByteArray bytes = recordBytes(p_kind, p_bytes);
    zeroAhead(bytes.size());
    if (writeAll(m_fd, bytes)) {
        m_size += bytes.size();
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
    if (::fdatasync(m_fd) != 0) {
        m_syncFailed = true;
        return fail(QStringLiteral("Cannot sync the journal"));
    }
    m_unsynced = false;
    return true;
}

} // namespace KELVOR
