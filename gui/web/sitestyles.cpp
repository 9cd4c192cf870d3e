/*
 * Finds the usable styles by reading the installed styles folder anew at each call, so a style
 * added there appears without a list to maintain.
 */
#include "web/sitestyles.h"

#include "foundation/installpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QStringList SiteStyles::shipped()
{
    // The site refuses any other name (libKELVOR/pxn.php).
    static const QRegularExpression siteName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QDir folder(InstallPaths::shareFolder() + QStringLiteral("pxn/styles"));
    QStringList styles;
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // isFile() refuses a missing "style.css" and also a folder of that name.
        if (siteName.match(name).hasMatch() && QFileInfo(folder.filePath(name + QStringLiteral("/style.css"))).isFile())
            styles << name;
    }
    return styles;
}
