/*
 * Gathers written bytes into blocks, passes them to a QSaveFile's temporary file and swaps that
 * into place at commit. QIODevice::write() ends in writeData(), which fills m_block and has
 * flushBlock() empty it. A failure in either sets m_failed through fail(), after which writes are
 * refused and commit() discards. m_file exists from a successful open() until commit() or
 * discard(). The static writeFile() and copyFile() run this same sequence on a local writer.
 */
#include "storage/safefilewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace KELVOR {

namespace {

// Large enough that a campaign file goes out in a few system calls, small enough to stay
// out of the way of the data being written.
constexpr qsizetype BlockSize = 1 << 20;

QString systemError(int p_errno)
{
    return QString::fromLocal8Bit(std::strerror(p_errno));
}

} // namespace

void SafeFileWriter::syncFolderOf(const QString &p_path)
{
    // The canonical path follows symbolic links, so the synced folder is the one that holds the
    // real file. It is empty for a missing file, hence the call after the rename.
    const QString folder = QFileInfo(QFileInfo(p_path).canonicalFilePath()).absolutePath();
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

SafeFileWriter::SafeFileWriter(const QString &p_path, QObject *p_parent)
    : QIODevice(p_parent), m_path(p_path)
{
}

SafeFileWriter::~SafeFileWriter()
{
    discard();
}

bool SafeFileWriter::open(QFileDevice::Permissions p_permissions)
{
    if (isOpen()) {
        setErrorString(QObject::tr("The file is already being written."));
        return false;
    }
    // Cleared here so that a writer can be opened again after a commit, a failure or a cancel.
    m_failed = false;
    m_block.clear();
    // Unbuffered: every write reaches the file at once and reports its own outcome.
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setErrorString(m_file->errorString());
        m_file.reset();
        return false;
    }
    // Empty permissions skip this step and leave the ones QSaveFile chose when it opened.
    if (p_permissions && !m_file->setPermissions(p_permissions)) {
        setErrorString(m_file->errorString());
        discard();
        return false;
    }
    // The device itself opens last, so isOpen() stays false when the temporary file could not be
    // set up.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool SafeFileWriter::open(OpenMode p_mode)
{
    // ReadWrite contains the ReadOnly bit, so it is refused here as well.
    if ((p_mode & QIODevice::ReadOnly) || (p_mode & QIODevice::Append) || !(p_mode & QIODevice::WriteOnly)) {
        setErrorString(QObject::tr("The file can only be written from its start."));
        return false;
    }
    return open(QFileDevice::Permissions());
}

qint64 SafeFileWriter::readData(char *, qint64)
{
    return -1;
}

qint64 SafeFileWriter::writeData(const char *p_data, qint64 p_size)
{
    // Accepting bytes after a failed write would leave a gap in the content.
    if (m_failed || !m_file)
        return -1;
    if (m_block.capacity() < BlockSize)
        m_block.reserve(BlockSize);
    // With 1,000,000 bytes gathered, a write of 100,000 would pass the 1,048,576 limit, so the
    // block goes out first and the new bytes start an empty one. A block filled exactly to the
    // limit waits.
    if (m_block.size() + p_size > BlockSize && !flushBlock())
        return -1;
    // The block is empty here, since gathered bytes plus a write this large pass the limit and
    // were flushed above. Writing directly therefore keeps the byte order.
    if (p_size >= BlockSize) {
        const qint64 written = m_file->write(p_data, p_size);
        if (written != p_size) {
            fail(written < 0 ? m_file->errorString() : systemError(errno));
            return -1;
        }
        return p_size;
    }
    m_block.append(p_data, qsizetype(p_size));
    return p_size;
}

bool SafeFileWriter::flushBlock()
{
    if (m_block.isEmpty())
        return true;
    const qint64 size = m_block.size();
    // Successful calls do not reset errno, so an old value could pass for the reason of a short
    // write.
    errno = 0;
    const qint64 written = m_file->write(m_block.constData(), size);
    const int error = errno;
    // The block keeps its room for the next bytes.
    m_block.resize(0);
    if (written == size)
        return true;
    // A short write reports nothing through the file: the system's last error says why.
    fail(written < 0 || error == 0 ? m_file->errorString() : systemError(error));
    return false;
}

void SafeFileWriter::fail(const QString &p_reason)
{
    // The first reason is the cause; later failures may only follow from it.
    if (m_failed)
        return;
    m_failed = true;
    setErrorString(p_reason.isEmpty() ? QObject::tr("The file could not be written whole.") : p_reason);
}

bool SafeFileWriter::commit()
{
    if (!isOpen() || !m_file) {
        setErrorString(QObject::tr("The file is not being written."));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content. A failed flush has already set m_failed, so only the sync reports here.
    if (!m_failed && flushBlock() && ::fsync(m_file->handle()) != 0)
        fail(systemError(errno));
    if (m_failed) {
        discard();
        return false;
    }
    // Closes, renames into place, or removes the temporary file when the rename fails.
    if (!m_file->commit()) {
        fail(m_file->errorString());
        discard();
        return false;
    }
    m_file.reset();
    QIODevice::close();
    syncFolderOf(m_path);
    return true;
}

void SafeFileWriter::cancel()
{
    discard();
}

void SafeFileWriter::discard()
{
    // The save file removes its temporary file when it goes without a commit.
    m_file.reset();
    // A fresh array gives the block's memory back, which resize(0) would keep.
    m_block = QByteArray();
    if (isOpen())
        QIODevice::close();
}

bool SafeFileWriter::writeFile(const QString &p_path, const QByteArray &p_bytes, QString *p_error,
                               QFileDevice::Permissions p_permissions)
{
    SafeFileWriter file(p_path);
    // Each step runs only if the one before succeeded; otherwise the destructor removes the
    // temporary file.
    const bool written = file.open(p_permissions) && file.write(p_bytes) == p_bytes.size() && file.commit();
    if (!written && p_error)
        *p_error = file.errorString();
    return written;
}

bool SafeFileWriter::copyFile(const QString &p_source, const QString &p_destination, QString *p_error)
{
    QFile source(p_source);
    SafeFileWriter destination(p_destination);
    const auto failed = [&](const QString &p_reason) {
        destination.cancel();
        if (p_error)
            *p_error = p_reason;
        return false;
    };
    // Opened before the destination, so an unreadable source creates no temporary file.
    if (!source.open(QIODevice::ReadOnly))
        return failed(source.errorString());
    if (!destination.open())
        return failed(destination.errorString());
    QByteArray block;
    while (!(block = source.read(BlockSize)).isEmpty()) {
        if (destination.write(block) != block.size())
            return failed(destination.errorString());
    }
    // read() returns an empty block both at the end and on an error. This tells them apart before
    // the commit, so a partly read source never replaces the destination.
    if (source.error() != QFileDevice::NoError || !source.atEnd())
        return failed(source.errorString());
    if (!destination.commit())
        return failed(destination.errorString());
    return true;
}

} // namespace KELVOR
