#pragma once
#include <QString>

namespace KelvorTest {

/** Makes a folder refuse new files and removals while it lives: its write permission goes.
 *  The machine's administrator (root) would write there all the same; run as root, the
 *  thread that makes the guard gives up, while it lives, the rights to pass over
 *  permissions, so that the folder's permissions hold for it as for any owner. Giving up a
 *  right is never refused, in a container as elsewhere: the test runs the same everywhere.
 *  Only the guard's own thread is held back: the code under test must write from it (a
 *  server process gets its rights taken at its start, see tests/fixtures/ftp.sh).
 *  `isReadOnly()` tells whether a file could still be made there; the folder is writable
 *  again, and the rights back, when the guard goes (on the same thread). */
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &p_folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isReadOnly() const { return m_readOnly; }

private:
    QString m_folder;
    bool m_rightsGivenUp = false;
    bool m_readOnly = false;
};

} // namespace KelvorTest
