#pragma once
#include "kelvor2_export.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <deque>
#include <optional>

namespace KELVOR {

class CampaignDatabase;

/** Whole tables read ahead, one statement per table, while a campaign is loaded.
 *
 *  While an object of this class lives on a database, `SqlTable::select` and
 *  `SqlTable::selectChildren` on that database take their rows from tables read here on
 *  first use, instead of running one statement per object: the objects' own
 *  `loadFromDatabase` operations then cost one statement per table. The rows are a
 *  snapshot; the owner writes nothing to those tables while it lives, and `clear()` gives
 *  the memory back once the objects that needed a table are loaded. A table whose statement
 *  fails is not read ahead: the single statements run as without a prefetch and report the
 *  failure themselves. */
class KELVOR2_EXPORT SqlPrefetch
{
public:
    /** The rows of one table, each a run of values in the order of the statement that read
     *  them; the first value of a row (its id, or its owner's id for an item table) finds
     *  it. Rows of one owner stand together, in the order the statement gave them. */
    class Rows
    {
    public:
        /** First row and number of rows whose first value is p_key; count 0 when none. */
        struct Range
        {
            qsizetype first = 0;
            qsizetype count = 0;
        };
        Range find(quint32 p_key) const { return m_ranges.value(p_key); }
        /** Value `p_column` (below `width()`) of a row of `find`. */
        const QVariant &value(qsizetype p_row, int p_column) const { return m_values[size_t(p_row * m_width + p_column)]; }
        int width() const { return m_width; }

    private:
        friend class SqlPrefetch;
        int m_width = 0;
        // Grows without moving what it holds: a large table is read without copies.
        std::deque<QVariant> m_values;
        QHash<quint32, Range> m_ranges;
    };

    /** Starts reading ahead on the database (a null database: nothing happens). Prefetches
     *  nest like scopes; the innermost one serves. */
    explicit SqlPrefetch(CampaignDatabase *p_database);
    ~SqlPrefetch();

    SqlPrefetch(const SqlPrefetch &) = delete;
    SqlPrefetch &operator=(const SqlPrefetch &) = delete;

    /** The prefetch living on the database, or null. */
    static SqlPrefetch *of(const CampaignDatabase *p_database);

    /** The rows that `p_statement` (a SELECT of `p_width` columns, the key or owner first)
     *  reads from the table, read on the first call for the table; null when the statement
     *  failed. */
    const Rows *rows(const QString &p_table, const QString &p_statement, int p_width);

    /** Forgets every table read so far. */
    void clear();

private:
    CampaignDatabase *m_database;
    SqlPrefetch *m_previous = nullptr;
    // An empty optional marks a table whose statement failed.
    QHash<QString, std::optional<Rows>> m_tables;
};

} // namespace KELVOR
