#include "storage/sqlprefetch.h"

#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"

namespace KELVOR {

SqlPrefetch::SqlPrefetch(CampaignDatabase *p_database) : m_database(p_database)
{
    if (!m_database)
        return;
    m_previous = m_database->m_prefetch;
    m_database->m_prefetch = this;
}

SqlPrefetch::~SqlPrefetch()
{
    if (m_database)
        m_database->m_prefetch = m_previous;
}

SqlPrefetch *SqlPrefetch::of(const CampaignDatabase *p_database)
{
    return p_database ? p_database->m_prefetch : nullptr;
}

const SqlPrefetch::Rows *SqlPrefetch::rows(const QString &p_table, const QString &p_statement,
                                           int p_width)
{
    const auto found = m_tables.constFind(p_table);
    if (found != m_tables.constEnd())
        return found->has_value() ? &found->value() : nullptr;

    std::optional<Rows> &entry = m_tables[p_table];
    SqlStatement select(m_database, p_statement);
    if (!select.exec())
        return nullptr;
    Rows rows;
    rows.m_width = p_width;
    qsizetype count = 0;
    quint32 previousKey = 0;
    while (select.next()) {
        for (int column = 0; column < p_width; ++column)
            rows.m_values.push_back(select.value(column));
        const quint32 key = select.value(0).toUInt();
        Rows::Range &range = rows.m_ranges[key];
        // Rows of one key stand together; a key met again further on keeps its first run.
        if (range.count == 0) {
            range.first = count;
            range.count = 1;
        } else if (key == previousKey && range.first + range.count == count) {
            ++range.count;
        }
        previousKey = key;
        ++count;
    }
    entry = std::move(rows);
    return &entry.value();
}

void SqlPrefetch::clear()
{
    m_tables.clear();
}

} // namespace KELVOR
