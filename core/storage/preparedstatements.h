#pragma once
#include "kelvor2_export.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <cstddef>
#include <optional>

namespace KELVOR {

/** The prepared statements of one connection, kept for the next statement of the same text:
 *  preparing costs more than running, and a campaign written or read whole runs the same few
 *  statements for every row.
 *
 *  A statement is taken out while it is in use and handed back when its user is done, so
 *  that two users of the same text at once (a select still being read while a row of the
 *  same table is read again) never share one. At most `capacity` texts are kept; the one
 *  used longest ago goes first. Everything kept belongs to the connection it was prepared
 *  on: `clear()` before that connection closes. */
class KELVOR2_EXPORT PreparedStatements
{
public:
    explicit PreparedStatements(std::size_t p_capacity = 256) : m_capacity(p_capacity) {}

    PreparedStatements(const PreparedStatements &) = delete;
    PreparedStatements &operator=(const PreparedStatements &) = delete;

    /** The statement kept for the text, taken out of the keeping; none when none is kept. */
    std::optional<QSqlQuery> take(const QString &p_sql);
    /** Keeps a prepared statement for the next user of its text; its result is released
     *  first, so a kept statement holds no lock. */
    void giveBack(const QString &p_sql, QSqlQuery p_query);
    /** Forgets every statement. */
    void clear();

    std::size_t size() const { return std::size_t(m_kept.size()); }

private:
    struct Kept
    {
        QSqlQuery query;
        quint64 lastUse = 0;
    };

    std::size_t m_capacity;
    quint64 m_uses = 0;
    QHash<QString, Kept> m_kept;
};

} // namespace KELVOR
