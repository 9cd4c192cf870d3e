#pragma once
#include <QString>

/** The display names of the local database campaigns. Each database holds its campaign's
 *  name; the settings store keeps a copy under "LocalDatabases/Names" (entry n names
 *  database number n, the file "n.db"; entries without a database are empty texts, so the
 *  numbering never shifts), for a database that cannot be read. */
class LocalDatabaseNames
{
public:
    /** The name of the campaign in database n, as the database holds it; the name in the
     *  settings store when the database cannot be read; empty when neither is known. */
    static QString nameOf(unsigned int p_number);
    /** Names database n, padding the list with empty names up to it. */
    static void setName(unsigned int p_number, const QString &p_name);
    /** Blanks the name of database n (a deleted database); the other numbers keep theirs. */
    static void forget(unsigned int p_number);
};
