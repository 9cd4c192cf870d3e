#pragma once
#include "kelvor2_export.h"

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <memory>

class QSaveFile;

namespace KELVOR {

/** Writes a file whole or not at all, for every file the program writes.
 *
 *  The bytes go to a temporary file beside the file at the path (through a symbolic link,
 *  beside the link's target), which replaces it only when every write succeeded, the data
 *  reached the disk (fsync) and the rename succeeded. Any failure on the way (a short
 *  write, a full disk, a file size limit, a device error, a failed sync or rename) leaves
 *  the file at the path byte for byte as it was, removes the temporary file and is reported:
 *  `commit()` returns false and `errorString()` says why. A writer destroyed without a
 *  successful commit removes its temporary file as well.
 *
 *  Use it as any write-only device (a QDataStream or QTextStream on it), then commit:
 *  \code
 *      SafeFileWriter file(path);
 *      if (!file.open())
 *          return failure(file.errorString());
 *      QDataStream out(&file);
 *      out << ...;
 *      if (!file.commit())
 *          return failure(file.errorString());
 *  \endcode
 *  Writes are gathered in large blocks; the first failed write is kept: every later write
 *  returns -1 (a stream on the device turns to WriteFailed) and `commit()` fails. A new
 *  file gets the permissions a new file gets (or those given to `open`); a file that is
 *  replaced keeps its permissions unless others are given. Not thread-safe; one writer per
 *  file at a time. A file that a toolkit call writes by its name goes through
 *  `SafeFileBeside` instead. */
class KELVOR2_EXPORT SafeFileWriter : public QIODevice
{
    Q_OBJECT

public:
    explicit SafeFileWriter(const QString &p_path, QObject *p_parent = nullptr);
    /** Removes the temporary file unless committed. */
    ~SafeFileWriter() override;

    /** The path given at construction. */
    QString fileName() const { return m_path; }

    /** Creates the temporary file; false (errorString() set) when it cannot be made, for
     *  instance in a folder that does not exist or that the user may not write. Non-empty
     *  permissions are given to the new file whether or not one existed. */
    bool open(QFileDevice::Permissions p_permissions = {});
    /** The device's open: WriteOnly (Text and Unbuffered are accepted), default
     *  permissions. */
    bool open(OpenMode p_mode) override;
    /** Writes the rest, syncs, closes and renames into place. True only when the file at
     *  the path now holds exactly the bytes written; otherwise the old file is as it was
     *  and no temporary file is left. The device is closed either way. */
    bool commit();
    /** Gives up: removes the temporary file and closes the device; the file at the path
     *  stays as it was. */
    void cancel();

    bool isSequential() const override { return true; }

    /** The whole of a small write: the bytes become the file's content or nothing changes.
     *  False with the reason in p_error (when given). */
    static bool writeFile(const QString &p_path, const QByteArray &p_bytes, QString *p_error = nullptr,
                          QFileDevice::Permissions p_permissions = {});
    /** Copies a file the same way: the destination gets every byte of the source or stays
     *  as it was. False with the reason in p_error (when given), also when the source
     *  cannot be read whole. */
    static bool copyFile(const QString &p_source, const QString &p_destination, QString *p_error = nullptr);
    /** Makes the folder entry of a file just renamed into place reach the disk too. A
     *  folder that cannot be synced (some file systems refuse) changes nothing: the file
     *  itself is whole already. */
    static void syncFolderOf(const QString &p_path);

protected:
    qint64 readData(char *p_data, qint64 p_maxSize) override;
    qint64 writeData(const char *p_data, qint64 p_size) override;

private:
    /** Hands the gathered bytes to the temporary file; false (failure kept) when not all of
     *  them were written. */
    bool flushBlock();
    /** Keeps the first failure and its reason. */
    void fail(const QString &p_reason);
    void discard();

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_block;
    bool m_failed = false;
};

} // namespace KELVOR
