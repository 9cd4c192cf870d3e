#pragma once
#include "kelvor2_export.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryFile;

namespace KELVOR {

/** The safe writer's way for files that a toolkit call writes itself, by name (a PDF by
 *  the web engine or a printer, PostScript by a converter).
 *
 *  `open()` makes an empty temporary file beside the file at the path (beside a symbolic
 *  link's target); the toolkit writes it at `temporaryPath()`. `commit()` checks that it
 *  is whole for its kind, syncs it to the disk and renames it over the file at the path,
 *  which keeps its permissions (a new file gets those of a new file). Any failure (the
 *  folder takes no file, the toolkit wrote nothing or stopped short, a full disk, a failed
 *  sync or rename) leaves the file at the path as it was, removes the temporary file and
 *  is reported: false, with the reason in `errorString()`. A writer destroyed without a
 *  successful commit removes its temporary file as well.
 *  \code
 *      SafeFileBeside file(path);
 *      if (!file.open() || !printTo(file.temporaryPath()) || !file.commit(SafeFileBeside::Pdf))
 *          return failure(file.errorString());
 *  \endcode */
class KELVOR2_EXPORT SafeFileBeside
{
public:
    /** How a whole file of a kind begins and ends (line ends after the end mark aside). */
    struct Shape
    {
        QByteArray start;
        QByteArray end;
    };
    static const Shape Pdf;
    static const Shape PostScript;

    explicit SafeFileBeside(const QString &p_path);
    ~SafeFileBeside();
    SafeFileBeside(const SafeFileBeside &) = delete;
    SafeFileBeside &operator=(const SafeFileBeside &) = delete;

    /** Makes the temporary file; false when the folder does not take it. */
    bool open();
    /** Where the toolkit writes; empty unless open. */
    QString temporaryPath() const;
    /** Puts the temporary file in place when it has the shape; see the class. */
    bool commit(const Shape &p_shape);
    /** Removes the temporary file; the file at the path stays as it was. */
    void cancel();
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &p_reason);

    QString m_path;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_error;
};

} // namespace KELVOR
