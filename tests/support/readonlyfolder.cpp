#include "support/readonlyfolder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace KelvorTest {

ReadOnlyFolder::ReadOnlyFolder(const QString &p_folder) : m_folder(p_folder)
{
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() == 0)
        m_immutable = setImmutable(true);
    QFile probe(QDir(m_folder).filePath(QStringLiteral(".probe")));
    m_readOnly = !probe.open(QIODevice::WriteOnly);
    if (!m_readOnly)
        probe.remove();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_immutable)
        setImmutable(false);
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyFolder::setImmutable(bool p_on) const
{
    const int descriptor = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = p_on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(descriptor);
    return done;
}

} // namespace KelvorTest
