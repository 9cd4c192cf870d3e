#pragma once
#include "kelvor2_export.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <unordered_map>

namespace KELVOR {

class CampaignDatabase;
class SqlStatement;

/** Whole tables read by one statement each, while a campaign is loaded.
 *
 *  While an object of this class lives on a database, `SqlTable::select` and
 *  `SqlTable::selectChildren` on that database take their rows from one statement per
 *  table that reads the table in key order (the owner's id first for an item table),
 *  instead of running one statement per object: objects asked for in ascending order of
 *  their ids cost one pass over each table, and nothing is copied aside. A row asked for
 *  out of that order (one the pass has gone by) is read by a statement of its own, so the
 *  result never depends on the order of the asking. The owner writes nothing to those
 *  tables while it lives; `clear()` ends the passes once the objects that needed them are
 *  loaded. A table whose statement fails is not read ahead: the single statements run as
 *  without a prefetch and report the failure themselves. */
class KELVOR2_EXPORT SqlPrefetch
{
public:
    /** One pass over a table in key order. */
    class Cursor
    {
    public:
        enum class Seek {
            Found,   ///< the current row is the first one of the key
            Missing, ///< no row has the key
            Passed,  ///< the pass has gone by the key: read it alone
        };

        explicit Cursor(std::unique_ptr<SqlStatement> p_statement);
        ~Cursor();

        /** Moves forward to the first row whose key (first column) is `p_key`. */
        Seek seek(quint32 p_key);
        /** Value `p_column` of the current row (0 is the key). */
        QVariant value(int p_column) const;
        /** Leaves the current row behind and moves to the next one; true when that one has
         *  the same key. */
        bool nextOfSameKey();

    private:
        void advance();

        std::unique_ptr<SqlStatement> m_statement;
        bool m_atEnd = false;
        quint32 m_key = 0;
        std::optional<quint32> m_passed;
    };

    /** Starts reading ahead on the database (a null database: nothing happens). Prefetches
     *  nest like scopes; the innermost one serves. */
    explicit SqlPrefetch(CampaignDatabase *p_database);
    ~SqlPrefetch();

    SqlPrefetch(const SqlPrefetch &) = delete;
    SqlPrefetch &operator=(const SqlPrefetch &) = delete;

    /** The prefetch living on the database, or null. */
    static SqlPrefetch *of(const CampaignDatabase *p_database);

    /** The pass of `p_statement` (a SELECT of a whole table in key order, the key or owner
     *  first), started on the first call; null when the statement failed. */
    Cursor *cursor(const QString &p_statement);

    /** Ends every pass. */
    void clear();

private:
    CampaignDatabase *m_database;
    SqlPrefetch *m_previous = nullptr;
    // A null cursor marks a statement that failed.
    std::unordered_map<QString, std::unique_ptr<Cursor>> m_cursors;
};

} // namespace KELVOR
