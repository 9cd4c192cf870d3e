#pragma once
#include "kelvor2_export.h"
#include "campaign/dbinfos.h"

#include <QString>

namespace KELVOR {

class CampaignDatabase;

/** The folder of the local campaign databases, SQLite files named by their number:
 *  database n is the file "n.db" in the folder. A number is only ever the name of a file,
 *  never a position in a list, so removing a database changes no other one's number.
 *
 *  One instance per process (`getInstance`); the folder path is empty until `setPath`. */
class KELVOR2_EXPORT LocalDBManager
{
public:
    static LocalDBManager *getInstance();
    /** Deletes the instance; the next `getInstance()` makes a new one with no folder. */
    static void deleteInstance();

    QString getPath() const { return m_path; }
    /** Keeps the folder path and creates that folder when it is missing (its parent must
     *  exist); false when it is missing afterwards. */
    bool setPath(const QString &p_path);

    /** The files of the folder (not sub-folders, not hidden files) whose names end with
     *  "db", case-sensitively; 0 when the folder is missing. */
    unsigned int getNumberOfDatabases() const;
    /** The numbers of the databases in the folder, taken from the files named "<n>.db",
     *  in increasing order. */
    QList<unsigned int> getDatabaseNumbers() const;
    /** The smallest number whose file does not exist. */
    unsigned int getFreeNumber() const;

    /** The folder path, "/", n and ".db". */
    QString getDatabaseFullPath(unsigned int p_number) const;
    /** The folder path; the name plays no part (files are named by number). */
    QString getDatabaseFullPath(const QString &p_name) const;
    /** True when a file exists at p_path; the number is not looked at. */
    bool databaseExists(unsigned int p_number, const QString &p_path) const;
    /** Connection data of database n: the file path as the database, no host, user,
     *  password or port. */
    KELVOR::DBInfos getDBInfosForDatabase(unsigned int p_number) const;
    /** The name of the campaign that database n holds (read from the file, nothing
     *  written); empty when there is no such file or it cannot be read. */
    QString getCampaignName(unsigned int p_number) const;
    /** Removes the file of database n; false when there is no such file or it cannot be
     *  removed. */
    bool removeDatabase(unsigned int p_number) const;

    /** Creates a campaign database named p_name under a free number, through the
     *  connection (closed, given the new file's data and opened again), from the schema
     *  script; the number, or -1 when the creation failed (no file is left behind then). */
    int createDatabase(const QString &p_name, const QString &p_scriptPath,
                       KELVOR::CampaignDatabase *p_database) const;

private:
    LocalDBManager() = default;

    QString m_path;
};

} // namespace KELVOR
