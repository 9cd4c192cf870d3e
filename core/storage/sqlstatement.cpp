#include "storage/sqlstatement.h"

#include <QSqlError>

namespace KELVOR {

SqlStatement::SqlStatement(const QString &sql)
{
    m_query.setForwardOnly(true);
    m_prepared = m_query.prepare(sql);
}

SqlStatement &SqlStatement::bind(const QString &placeholder, const QVariant &value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

bool SqlStatement::exec()
{
    return m_prepared && m_query.exec();
}

bool SqlStatement::next()
{
    return m_query.isActive() && m_query.next();
}

QVariant SqlStatement::value(int column) const
{
    if (!m_query.isValid())
        return QVariant();
    return m_query.value(column);
}

unsigned int SqlStatement::lastInsertId() const
{
    if (!m_query.isActive())
        return 0;
    bool ok = false;
    const qulonglong id = m_query.lastInsertId().toULongLong(&ok);
    return ok ? static_cast<unsigned int>(id) : 0;
}

int SqlStatement::numRowsAffected() const
{
    return m_query.isActive() ? m_query.numRowsAffected() : -1;
}

QString SqlStatement::errorText() const
{
    return m_query.lastError().text();
}

} // namespace KELVOR
