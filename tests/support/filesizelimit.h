#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KelvorTest {

/** Runs p_write in a child process whose files may not grow beyond p_limit bytes, as on a
 *  disk that is full: a write past the limit fails (SIGXFSZ is ignored there, so the
 *  system call reports the error instead of the signal ending the child). Gives what
 *  p_write returned, or nothing when the child ended any other way (a crash). */
inline std::optional<bool> underFileSizeLimit(qint64 p_limit, const std::function<bool()> &p_write)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(p_limit), rlim_t(p_limit)};
        int code = 3;
        if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
            try {
                code = p_write() ? 0 : 1;
            } catch (...) {
                code = 4;
            }
        }
        // Nothing of the parent's (the application, the test) is torn down here.
        ::_exit(code);
    }
    if (child < 0)
        return std::nullopt;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

/** Runs p_write in this process with its files limited to p_limit bytes, for code that a
 *  child process cannot run (a web engine's threads, connections to servers, windows of the
 *  test): meanwhile every thread's writes past the limit fail. The soft limit and the
 *  handling of SIGXFSZ are restored after. Gives what p_write returned, or nothing when the
 *  limit could not be set. */
template <class Write> auto withinFileSizeLimit(qint64 p_limit, Write p_write) -> std::optional<decltype(p_write())>
{
    rlimit before{};
    if (::getrlimit(RLIMIT_FSIZE, &before) != 0 || (before.rlim_max != RLIM_INFINITY && rlim_t(p_limit) > before.rlim_max))
        return std::nullopt;
    rlimit limited = before;
    limited.rlim_cur = rlim_t(p_limit);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        std::signal(SIGXFSZ, handler);
        return std::nullopt;
    }
    auto result = p_write();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    return result;
}

/** The names in the folder, to see that a failed write left no temporary file. */
inline QStringList folderEntries(const QString &p_folder)
{
    return QDir(p_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

/** Writes the bytes as the whole file, the plain way (for the files a test starts from). */
inline bool writeFileBytes(const QString &p_path, const QByteArray &p_bytes)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(p_bytes) == p_bytes.size();
}

inline QByteArray bytesOf(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace KelvorTest
