#pragma once
#include <QString>

namespace KelvorTest {

/** Makes a folder refuse new files and removals while it lives: its write permission goes,
 *  and, since the machine's administrator writes there all the same, the folder is also
 *  marked immutable where the file system allows it. `isReadOnly()` tells whether a file
 *  could still be made there; the folder is writable again when the guard goes. */
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &p_folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isReadOnly() const { return m_readOnly; }

private:
    bool setImmutable(bool p_on) const;

    QString m_folder;
    bool m_immutable = false;
    bool m_readOnly = false;
};

} // namespace KelvorTest
