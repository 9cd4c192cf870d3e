// Preloaded into a server under test (LD_PRELOAD): stands for a disk that cannot write
// back. While the file named by KELVOR_SYNC_FAULT_SWITCH exists, fsync and fdatasync of
// every file whose path ends with the switch file's content (every file when it is empty)
// fail with EIO, as they do when the disk refuses the pages.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool syncFails(int p_fd)
{
    const char *switchPath = std::getenv("KELVOR_SYNC_FAULT_SWITCH");
    if (!switchPath)
        return false;
    const int switchFd = ::open(switchPath, O_RDONLY | O_CLOEXEC);
    if (switchFd < 0)
        return false;
    char suffix[PATH_MAX] = {};
    const ssize_t suffixLength = ::read(switchFd, suffix, sizeof(suffix) - 1);
    ::close(switchFd);
    if (suffixLength <= 0)
        return true;
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", p_fd);
    char path[PATH_MAX] = {};
    const ssize_t pathLength = ::readlink(link, path, sizeof(path) - 1);
    return pathLength >= suffixLength && std::memcmp(path + pathLength - suffixLength, suffix, size_t(suffixLength)) == 0;
}

template <class Function> Function next(const char *p_name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, p_name));
}

} // namespace

extern "C" int fsync(int p_fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    if (syncFails(p_fd)) {
        errno = EIO;
        return -1;
    }
    return real(p_fd);
}

extern "C" int fdatasync(int p_fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    if (syncFails(p_fd)) {
        errno = EIO;
        return -1;
    }
    return real(p_fd);
}
