#include "storage/safefilebeside.h"

#include "storage/safefilewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace KELVOR {

namespace {

// The end mark of a whole file stands within its last bytes.
constexpr qint64 TailSize = 1024;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

/** The permissions a new file gets: what the process's mask leaves of rw-rw-rw-. Read
 *  from the process's status, as setting the mask to learn it would race other threads. */
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint read = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(read);
            }
        }
    }
    return 0666 & ~mask;
}

/** The file that is replaced: a symbolic link's target, so that the link stays a link. */
QString replacedFile(const QString &p_path)
{
    const QFileInfo info(p_path);
    return info.isSymLink() ? info.symLinkTarget() : p_path;
}

} // namespace

const SafeFileBeside::Shape SafeFileBeside::Pdf{"%PDF-", "%%EOF"};
const SafeFileBeside::Shape SafeFileBeside::PostScript{"%!PS", "%%EOF"};

SafeFileBeside::SafeFileBeside(const QString &p_path) : m_path(p_path) {}

SafeFileBeside::~SafeFileBeside() = default;

bool SafeFileBeside::fail(const QString &p_reason)
{
    m_error = p_reason.isEmpty() ? QObject::tr("The file could not be written whole.") : p_reason;
    cancel();
    return false;
}

bool SafeFileBeside::open()
{
    m_error.clear();
    m_file = std::make_unique<QTemporaryFile>(replacedFile(m_path) + QStringLiteral(".XXXXXX"));
    if (!m_file->open())
        return fail(m_file->errorString());
    // The toolkit opens it by its name.
    m_file->close();
    return true;
}

QString SafeFileBeside::temporaryPath() const
{
    return m_file ? m_file->fileName() : QString();
}

bool SafeFileBeside::commit(const Shape &p_shape)
{
    if (!m_file)
        return fail(QObject::tr("The file is not being written."));
    const QString temporary = m_file->fileName();
    QFile written(temporary);
    if (!written.open(QIODevice::ReadOnly))
        return fail(written.errorString());
    const qint64 size = written.size();
    const QByteArray start = written.read(p_shape.start.size());
    QByteArray end;
    if (written.seek(qMax(qint64(0), size - TailSize)))
        end = written.readAll().trimmed();
    if (written.error() != QFileDevice::NoError)
        return fail(written.errorString());
    if (size < p_shape.start.size() + p_shape.end.size() || start != p_shape.start || !end.endsWith(p_shape.end))
        return fail(QObject::tr("The file could not be written whole."));
    if (::fsync(written.handle()) != 0)
        return fail(systemError());
    written.close();

    const QString target = replacedFile(m_path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    struct stat old;
    const mode_t mode = ::stat(targetName.constData(), &old) == 0 ? mode_t(old.st_mode & 07777) : newFileMode();
    if (::chmod(temporaryName.constData(), mode) != 0 || std::rename(temporaryName.constData(), targetName.constData()) != 0)
        return fail(systemError());
    m_file->setAutoRemove(false);
    m_file.reset();
    SafeFileWriter::syncFolderOf(target);
    return true;
}

void SafeFileBeside::cancel()
{
    // The temporary file removes itself.
    m_file.reset();
}

} // namespace KELVOR
