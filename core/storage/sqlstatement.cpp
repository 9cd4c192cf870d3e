#include "storage/sqlstatement.h"

#include "storage/campaigndatabase.h"
#include "storage/sqlerrortext.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>

namespace KELVOR {

namespace {

bool isWrite(const QString &p_sql)
{
    static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return write.match(p_sql).hasMatch();
}

} // namespace

SqlStatement::SqlStatement(CampaignDatabase *p_database, const QString &sql)
    : m_database(p_database), m_kind(isWrite(sql) ? Kind::Write : Kind::Read)
{
    if (!p_database) {
        m_error = QCoreApplication::translate("QObject", "The campaign has no database");
        return;
    }
    m_sql = sql;
    if (std::optional<QSqlQuery> kept = p_database->preparedStatements().take(sql)) {
        m_query = std::move(*kept);
        m_prepared = true;
        return;
    }
    prepare(p_database->connection(), sql);
}

SqlStatement::SqlStatement(const QSqlDatabase &p_connection, const QString &sql)
{
    prepare(p_connection, sql);
}

SqlStatement::~SqlStatement()
{
    // The prepared form serves the next statement of the same text on this database.
    if (m_database && m_prepared)
        m_database->preparedStatements().giveBack(m_sql, std::move(m_query));
}

void SqlStatement::prepare(const QSqlDatabase &p_connection, const QString &sql)
{
    if (!p_connection.isOpen()) {
        m_error = QCoreApplication::translate("QObject", "The database connection is not open");
        return;
    }
    m_query = QSqlQuery(p_connection);
    m_query.setForwardOnly(true);
    m_prepared = m_query.prepare(sql);
    if (!m_prepared)
        m_error = SqlErrorText::of(m_query.lastError());
}

SqlStatement &SqlStatement::bind(const QString &placeholder, const QVariant &value)
{
    if (m_prepared)
        m_query.bindValue(placeholder, value);
    return *this;
}

bool SqlStatement::fail(const QString &p_error)
{
    m_error = p_error;
    if (m_database)
        m_database->reportError(p_error);
    return false;
}

SqlStatement &SqlStatement::uncheckedWrite()
{
    if (m_kind == Kind::Write)
        m_kind = Kind::UncheckedWrite;
    return *this;
}

bool SqlStatement::exec()
{
    if (!m_prepared)
        return fail(m_error);
    if (m_database && m_kind == Kind::Write && m_database->watchesRevision() && !m_database->inTransaction()) {
        // A write of its own is a change of its own: it moves the revision with it.
        SqlTransaction transaction(m_database);
        return run() && transaction.commit();
    }
    return run();
}

bool SqlStatement::run()
{
    const bool write = m_kind != Kind::Read;
    if (m_database && write && !m_database->admitWrite(m_kind == Kind::Write)) {
        m_error = m_database->getLastDBError();
        return false;
    }
    if (!m_query.exec()) {
        const QSqlError error = m_query.lastError();
        m_error = SqlErrorText::of(error);
        // The code goes with the text: it tells a key met twice from other failures.
        if (m_database) {
            m_database->reportError(error);
            if (write)
                m_database->writeFailed();
        }
        return false;
    }
    m_error.clear();
    return true;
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
    return m_error;
}

} // namespace KELVOR
