/*
 * Maps campaign numbers to SQLite files in one folder, and creates, reads and removes those files.
 * A number becomes a path, the path becomes connection data, and a CampaignDatabase opens that.
 * The folder path is the only state and is built into the database paths, so setPath() comes
 * before the other calls. Nothing is cached: the folder is looked at again on each query, so files
 * added or removed by other means show up in the next answer.
 */
#include "storage/localdbmanager.h"

#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace KELVOR {

namespace {

// The static lives in a function, so it is built at the first call and does not depend on the
// start-up order of other files.
std::unique_ptr<LocalDBManager> &instance()
{
    static std::unique_ptr<LocalDBManager> s_instance;
    return s_instance;
}

} // namespace

LocalDBManager *LocalDBManager::getInstance()
{
    if (!instance())
        instance().reset(new LocalDBManager());
    return instance().get();
}

// Pointers handed out earlier by getInstance() dangle after this call.
void LocalDBManager::deleteInstance()
{
    instance().reset();
}

bool LocalDBManager::setPath(const QString &p_path)
{
    // Kept before the folder is checked, so the new path stays in force even when the result is
    // false.
    m_path = p_path;
    if (!QFileInfo(p_path).isDir())
        QDir().mkdir(p_path);
    return QFileInfo(p_path).isDir();
}

unsigned int LocalDBManager::getNumberOfDatabases() const
{
    // QDir takes an empty path for the working directory, whose files would be counted otherwise.
    if (m_path.isEmpty())
        return 0;
    const QStringList files = QDir(m_path).entryList(QDir::Files);
    return unsigned(std::count_if(files.cbegin(), files.cend(), [](const QString &p_name) {
        return p_name.endsWith(QLatin1String("db"), Qt::CaseSensitive);
    }));
}

QList<unsigned int> LocalDBManager::getDatabaseNumbers() const
{
    QList<unsigned int> numbers;
    if (m_path.isEmpty())
        return numbers;
    const QStringList files = QDir(m_path).entryList({QStringLiteral("*.db")}, QDir::Files);
    for (const QString &file : files) {
        // Drops the three characters of ".db": "12.db" gives "12".
        const QString stem = file.chopped(3);
        bool ok = false;
        const unsigned int number = stem.toUInt(&ok);
        // Only the plain decimal form is a number's name ("007.db" is not database 7).
        if (ok && QString::number(number) == stem)
            numbers << number;
    }
    // The folder lists by name, which puts "10.db" before "2.db"; the numeric sort gives 2, 10.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

unsigned int LocalDBManager::getFreeNumber() const
{
    // Gaps are filled first: with 0.db, 1.db and 3.db present the result is 2. A folder with such
    // a name takes its number too.
    unsigned int number = 0;
    while (QFileInfo::exists(getDatabaseFullPath(number)))
        ++number;
    return number;
}

QString LocalDBManager::getDatabaseFullPath(unsigned int p_number) const
{
    return m_path + QLatin1Char('/') + QString::number(p_number) + QStringLiteral(".db");
}

QString LocalDBManager::getDatabaseFullPath(const QString &p_name) const
{
    Q_UNUSED(p_name);
    return m_path;
}

bool LocalDBManager::databaseExists(unsigned int p_number, const QString &p_path) const
{
    Q_UNUSED(p_number);
    return !p_path.isEmpty() && QFileInfo(p_path).isFile();
}

DBInfos LocalDBManager::getDBInfosForDatabase(unsigned int p_number) const
{
    DBInfos infos;
    infos.setHost(QString());
    infos.setUser(QString());
    infos.setPassword(QString());
    infos.setPort(0);
    infos.setDatabase(getDatabaseFullPath(p_number));
    return infos;
}

QString LocalDBManager::getCampaignName(unsigned int p_number) const
{
    const DBInfos infos = getDBInfosForDatabase(p_number);
    // SQLite would make an empty file in the place of a missing one.
    if (!QFileInfo(infos.getDatabase()).isFile())
        return QString();
    CampaignDatabase database(infos, StorageFormat::LocalDatabase);
    if (!database.createConnexion())
        return QString();
    // Declared after the database it points to, so it is destroyed before it.
    SqlStatement select(&database, QStringLiteral("SELECT Name FROM TCampaign"));
    // Only the first row counts. A failed query, an empty table and a null name all give an empty
    // string.
    return select.exec() && select.next() ? select.value(0).toString() : QString();
}

bool LocalDBManager::removeDatabase(unsigned int p_number) const
{
    const QString path = getDatabaseFullPath(p_number);
    return databaseExists(p_number, path) && QFile::remove(path);
}

int LocalDBManager::createDatabase(const QString &p_name, const QString &p_scriptPath,
                                   CampaignDatabase *p_database) const
{
    if (!p_database)
        return -1;
    const unsigned int number = getFreeNumber();
    const DBInfos infos = getDBInfosForDatabase(number);
    // The caller's connection may still be open on another campaign, so it is closed before it is
    // given the new file.
    p_database->closeConnexion();
    p_database->setDBInformations(infos);
    if (p_database->createConnexion() && p_database->createDatabase(p_name, p_scriptPath))
        return int(number);
    // The connection made the file: a failed creation leaves no database under the number.
    p_database->closeConnexion();
    QFile::remove(infos.getDatabase());
    // The caller's object keeps the connection data of the removed file; its earlier data is not
    // put back.
    return -1;
}

} // namespace KELVOR
