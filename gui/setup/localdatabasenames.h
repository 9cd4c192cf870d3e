#pragma once
#include <QString>

/** The display names of the local database campaigns, kept in the settings store under
 *  "LocalDatabases/Names": entry n names database number n (the file "n.db"). Entries
 *  without a database are empty texts, so the numbering never shifts. */
class LocalDatabaseNames
{
public:
    /** The name of database n; empty when none is stored. */
    static QString nameOf(unsigned int p_number);
    /** Names database n, padding the list with empty names up to it. */
    static void setName(unsigned int p_number, const QString &p_name);
    /** Blanks the name of database n (a deleted database); the other numbers keep theirs. */
    static void forget(unsigned int p_number);
};
