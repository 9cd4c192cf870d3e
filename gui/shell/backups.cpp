/*
 * Copies single files and whole folder trees through KELVOR::SafeFileWriter, logging each file
 * that fails with its name and the writer's reason. A folder copy works level by level: it
 * compares the resolved paths, makes the destination folder, descends into the subfolders and
 * copies its own files last. The result of a folder copy speaks for the folder alone, as failures
 * further down are only logged.
 */
#include "shell/backups.h"

#include "foundation/logging.h"
#include "storage/safefilewriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool within(const QString &p_folder, const QString &p_parent)
{
    // The slash is added before the prefix test so that a sibling does not pass for a child:
    // "/data/ab" starts with "/data/a" but not with "/data/a/".
    return p_folder == p_parent || p_folder.startsWith(p_parent.endsWith(QLatin1Char('/')) ? p_parent
                                                                                          : p_parent + QLatin1Char('/'));
}

/** The folder's path with links resolved, also when it does not exist yet: the nearest
 *  existing parent resolved, the rest appended. */
QString resolvedFolder(const QString &p_folder)
{
    QString existing = QDir::cleanPath(QFileInfo(p_folder).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        // Missing names are put in front while walking up: for /data/new/sub with only /data
        // existing, rest becomes "sub", then "new/sub".
        rest = info.fileName() + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        const QString parent = info.path();
        // A root is its own parent, so a root that does not exist ends the walk here instead of
        // looping for ever.
        if (parent == existing)
            break;
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath(rest.isEmpty() ? canonical : canonical + QLatin1Char('/') + rest);
}

} // namespace

bool copyFileInPlace(const QString &p_source, const QString &p_destination)
{
    QString reason;
    if (KELVOR::SafeFileWriter::copyFile(p_source, p_destination, &reason))
        return true;
    qCWarning(lcShell) << "backup copy not made:" << QFileInfo(p_destination).fileName() << reason;
    return false;
}

bool backupCampaignFile(const QString &p_path)
{
    return copyFileInPlace(p_path, p_path + QStringLiteral(".backup"));
}

bool copyFolder(const QString &p_source, const QString &p_destination)
{
    const QDir source(p_source);
    if (!source.exists())
        return false;
    const QString from = resolvedFolder(p_source);
    const QString to = resolvedFolder(p_destination);
    // Tested before mkpath: a destination made inside the source would be listed as one of its
    // subfolders and copied into itself.
    if (within(from, to) || within(to, from)) {
        qCWarning(lcShell) << "folder copy refused: the folders overlap";
        return false;
    }
    if (!QDir().mkpath(p_destination))
        return false;
    const QDir::Filters common = QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden;
    for (const QString &name : source.entryList(QDir::Dirs | common)) {
        copyFolder(source.filePath(name), p_destination + QDir::separator() + name);
    }
    for (const QString &name : source.entryList(QDir::Files | common))
        copyFileInPlace(source.filePath(name), p_destination + QDir::separator() + name);
    return true;
}
