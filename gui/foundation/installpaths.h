#pragma once
#include <QIcon>
#include <QString>

/** The folders of an installation, found from the folder that holds the program: bin/ beside
 *  share/, lib/ and database/. Every folder is given with a trailing slash. */
class InstallPaths
{
public:
    /** The program's folder (the toolkit's application folder). */
    static QString programFolder();
    /** share/: icons, translations, reports, help, examples, the licence. */
    static QString shareFolder();
    static QString iconsFolder();
    static QString translationsFolder();
    static QString examplesFolder();
    /** lib/plugins/: added to the toolkit's library search path at start. */
    static QString pluginsFolder();
    /** database/: the local campaign databases. */
    static QString databaseFolder();

    /** The icon of that file in the icons folder; a missing file gives a null icon. */
    static QIcon icon(const QString &p_file);

    /** Where the program writes data it keeps (databases, backups, translation tables): the
     *  preferred folder when the user may write there (made when missing), otherwise the
     *  folder of that name in the user's data location (made too). Empty when neither can
     *  be made. */
    static QString writableFolder(const QString &p_preferred, const QString &p_name);
};
