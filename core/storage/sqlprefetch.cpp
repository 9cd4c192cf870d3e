/*
 * Serves ascending lookups by key from one running SELECT per statement text. A living prefetch is
 * linked into its database, where of() finds it; cursor() opens or reuses a pass, which seek,
 * value and nextOfSameKey then walk. Nested prefetches must end in reverse order, as each puts
 * back the one it replaced.
 */
#include "storage/sqlprefetch.h"

#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"

namespace KELVOR {

SqlPrefetch::Cursor::Cursor(std::unique_ptr<SqlStatement> p_statement) : m_statement(std::move(p_statement))
{
    advance();
}

SqlPrefetch::Cursor::~Cursor() = default;

void SqlPrefetch::Cursor::advance()
{
    m_atEnd = !m_statement->next();
    if (!m_atEnd)
        m_key = m_statement->value(0).toUInt();
}

SqlPrefetch::Cursor::Seek SqlPrefetch::Cursor::seek(quint32 p_key)
{
    // m_passed is the last key left behind. With keys 3 and 7, seek(5) leaves 3 and stops at 7:
    // Missing. seek(7) is then Found, even when repeated, while seek(3) is Passed.
    if (m_passed && p_key <= *m_passed)
        return Seek::Passed;
    while (!m_atEnd && m_key < p_key) {
        m_passed = m_key;
        advance();
    }
    return !m_atEnd && m_key == p_key ? Seek::Found : Seek::Missing;
}

QVariant SqlPrefetch::Cursor::value(int p_column) const
{
    return m_statement->value(p_column);
}

bool SqlPrefetch::Cursor::nextOfSameKey()
{
    if (m_atEnd)
        return false;
    const quint32 key = m_key;
    m_passed = key;
    advance();
    return !m_atEnd && m_key == key;
}

SqlPrefetch::SqlPrefetch(CampaignDatabase *p_database) : m_database(p_database)
{
    if (!m_database)
        return;
    m_previous = m_database->m_prefetch;
    m_database->m_prefetch = this;
}

SqlPrefetch::~SqlPrefetch()
{
    clear();
    if (m_database)
        m_database->m_prefetch = m_previous;
}

SqlPrefetch *SqlPrefetch::of(const CampaignDatabase *p_database)
{
    return p_database ? p_database->m_prefetch : nullptr;
}

SqlPrefetch::Cursor *SqlPrefetch::cursor(const QString &p_statement)
{
    const auto found = m_cursors.find(p_statement);
    if (found != m_cursors.end())
        return found->second.get();
    // The null entry is made first and stays when exec fails, so the statement is not tried again
    // until clear().
    std::unique_ptr<Cursor> &entry = m_cursors[p_statement];
    auto select = std::make_unique<SqlStatement>(m_database, p_statement);
    if (select->exec())
        entry = std::make_unique<Cursor>(std::move(select));
    return entry.get();
}

void SqlPrefetch::clear()
{
    m_cursors.clear();
}

} // namespace KELVOR
