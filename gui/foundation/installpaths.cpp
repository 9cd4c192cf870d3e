#include "foundation/installpaths.h"

#include "foundation/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

QString besideProgram(const QString &p_relative)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + p_relative)
           + QLatin1Char('/');
}

bool usableFolder(const QString &p_folder)
{
    return QDir().mkpath(p_folder) && QFileInfo(p_folder).isWritable();
}

} // namespace

QString InstallPaths::programFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString InstallPaths::shareFolder() { return besideProgram(QStringLiteral("share")); }
QString InstallPaths::iconsFolder() { return besideProgram(QStringLiteral("share/Icons")); }
QString InstallPaths::translationsFolder() { return besideProgram(QStringLiteral("share/Translations")); }
QString InstallPaths::examplesFolder() { return besideProgram(QStringLiteral("share/Examples")); }
QString InstallPaths::pluginsFolder() { return besideProgram(QStringLiteral("lib/plugins")); }
QString InstallPaths::databaseFolder() { return besideProgram(QStringLiteral("database")); }

QIcon InstallPaths::icon(const QString &p_file)
{
    // Making an icon from a file decodes every image the file holds, and pages and dialogs
    // ask for the same few icons each time they open: each file is read once and the icon
    // shared (the toolkit shares an icon's images between its copies). The icons are files
    // of the installation, which do not change while the program runs. The cache is
    // emptied when the application object goes, before the toolkit's image support does.
    static QHash<QString, QIcon> icons;
    if (const auto found = icons.constFind(p_file); found != icons.constEnd())
        return *found;
    if (icons.isEmpty())
        qAddPostRoutine([] { icons.clear(); });
    return *icons.insert(p_file, QIcon(iconsFolder() + p_file));
}

QString InstallPaths::writableFolder(const QString &p_preferred, const QString &p_name)
{
    if (usableFolder(p_preferred))
        return QDir::cleanPath(p_preferred) + QLatin1Char('/');
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             + QLatin1Char('/') + p_name;
    if (usableFolder(fallback)) {
        qCInfo(lcFoundation) << "install folder not writable; the user's data location holds" << p_name;
        return QDir::cleanPath(fallback) + QLatin1Char('/');
    }
    qCWarning(lcFoundation) << "no writable folder for" << p_name;
    return QString();
}
