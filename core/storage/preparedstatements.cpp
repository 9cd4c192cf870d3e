/*
 * Keeps prepared queries by their text: take() moves one out, giveBack() returns it stamped from a
 * growing counter, and the lowest stamp is dropped first.
 */
#include "storage/preparedstatements.h"

#include <algorithm>

namespace KELVOR {

std::optional<QSqlQuery> PreparedStatements::take(const QString &p_sql)
{
    const auto found = m_kept.find(p_sql);
    if (found == m_kept.end())
        return std::nullopt;
    std::optional<QSqlQuery> query(std::move(found->query));
    m_kept.erase(found);
    return query;
}

void PreparedStatements::giveBack(const QString &p_sql, QSqlQuery p_query)
{
    // Past this check, a full hash has at least one entry to drop.
    if (m_capacity == 0)
        return;
    p_query.finish();
    // When two users return the same text, the first one back stays.
    if (m_kept.contains(p_sql))
        return;
    if (std::size_t(m_kept.size()) >= m_capacity) {
        const auto oldest = std::min_element(m_kept.begin(), m_kept.end(), [](const Kept &p_a, const Kept &p_b) {
            return p_a.lastUse < p_b.lastUse;
        });
        m_kept.erase(oldest);
    }
    m_kept.insert(p_sql, Kept{std::move(p_query), ++m_uses});
}

void PreparedStatements::clear()
{
    m_kept.clear();
}

} // namespace KELVOR
