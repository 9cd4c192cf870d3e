#include "support/readonlyfolder.h"

#include <QDir>
#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KelvorTest {

namespace {

// The rights by which the administrator writes, reads and changes files whatever their
// permissions say.
constexpr quint32 OverridingRights =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

/** Takes the overriding rights out of the calling thread's effective rights, or puts them
 *  back (they stay permitted); false when the system refused. */
bool useOverridingRights(bool p_use)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
    // The calls act on the calling thread (pid 0), not on the whole process.
    if (::syscall(SYS_capget, &header, rights) != 0)
        return false;
    rights[0].effective = p_use ? rights[0].effective | (rights[0].permitted & OverridingRights)
                                : rights[0].effective & ~OverridingRights;
    return ::syscall(SYS_capset, &header, rights) == 0;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &p_folder) : m_folder(p_folder)
{
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() == 0)
        m_rightsGivenUp = useOverridingRights(false);
    QFile probe(QDir(m_folder).filePath(QStringLiteral(".probe")));
    m_readOnly = !probe.open(QIODevice::WriteOnly);
    if (!m_readOnly)
        probe.remove();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_rightsGivenUp)
        useOverridingRights(true);
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace KelvorTest
