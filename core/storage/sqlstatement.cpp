/*
 * Runs one SQL text on a campaign database or a bare connection and turns failures into results
 * plus an error text. The constructor takes a kept prepared query or prepares one, bind records
 * each value as well as binding it, and exec leads through run to execute. Writes on a campaign
 * database need a transaction and admission; reads skip both. The generation number ties the query
 * to one connection: once the database has replaced that connection, the query is prepared again
 * and the recorded values are bound anew.
 */
#include "storage/sqlstatement.h"

#include "storage/campaigndatabase.h"
#include "storage/sqlerrortext.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>

#include <algorithm>

namespace KELVOR {

namespace {

bool isWrite(const QString &p_sql)
{
    // Only the opening word decides: a text that starts with WITH or a comment counts as a read,
    // and so gets no transaction of its own and no admission.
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
        m_generation = p_database->connectionGeneration();
        return;
    }
    prepareOnDatabase();
}

SqlStatement::SqlStatement(const QSqlDatabase &p_connection, const QString &sql)
{
    // m_database stays null and m_kind stays Read, so even an INSERT here runs directly, with no
    // transaction, reconnection or report to a database.
    prepare(p_connection, sql);
}

SqlStatement::~SqlStatement()
{
    // The prepared form serves the next statement of the same text on this database, as
    // long as its connection is the one the database has.
    if (m_database && m_prepared && m_generation == m_database->connectionGeneration())
        m_database->preparedStatements().giveBack(m_sql, std::move(m_query));
}

void SqlStatement::prepare(const QSqlDatabase &p_connection, const QString &sql)
{
    m_prepareError = QSqlError();
    // A closed connection leaves m_prepareError empty, which is how failUnprepared tells it from a
    // text the driver refused.
    if (!p_connection.isOpen()) {
        m_prepared = false;
        m_error = QCoreApplication::translate("QObject", "The database connection is not open");
        return;
    }
    m_query = QSqlQuery(p_connection);
    m_query.setForwardOnly(true);
    m_prepared = m_query.prepare(sql);
    if (!m_prepared) {
        m_prepareError = m_query.lastError();
        m_error = SqlErrorText::of(m_prepareError);
        return;
    }
    for (const auto &[placeholder, value] : std::as_const(m_bindings))
        m_query.bindValue(placeholder, value);
}

void SqlStatement::prepareOnDatabase()
{
    m_generation = m_database->connectionGeneration();
    prepare(m_database->connection(), m_sql);
    // Preparing runs nothing: on a new connection the statement is as good as before.
    if (!m_prepared && !m_database->inTransaction() && m_database->reconnectAfter(m_prepareError)) {
        m_generation = m_database->connectionGeneration();
        prepare(m_database->connection(), m_sql);
    }
}

SqlStatement &SqlStatement::bind(const QString &placeholder, const QVariant &value)
{
    // One entry per placeholder: binding :id to 5 and then to 8 leaves only 8 to be bound again on
    // a new connection.
    const auto bound = std::find_if(m_bindings.begin(), m_bindings.end(),
                                    [&](const auto &p_binding) { return p_binding.first == placeholder; });
    if (bound != m_bindings.end())
        bound->second = value;
    else
        m_bindings.append({placeholder, value});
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

bool SqlStatement::fail(const QSqlError &p_error)
{
    m_error = SqlErrorText::of(p_error);
    if (!m_database)
        return false;
    // The code goes with the text: it tells a key met twice, a lock or a lost connection.
    m_database->reportError(p_error);
    // The database's wording replaces the one set above, so errorText() and getLastDBError()
    // agree.
    m_error = m_database->getLastDBError();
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
    if (m_database && m_kind != Kind::Read && !m_database->inTransaction()) {
        // A write of its own is a change of its own: it moves the revision with it, and a
        // connection lost before it began is made again before anything runs.
        SqlTransaction transaction(m_database);
        if (!transaction.isActive()) {
            m_error = m_database->getLastDBError();
            return false;
        }
        return run() && transaction.commit();
    }
    return run();
}

bool SqlStatement::execute(QSqlError &p_error)
{
    if (m_query.exec())
        return true;
    p_error = m_query.lastError();
    return false;
}

bool SqlStatement::failUnprepared()
{
    // The driver's own error comes first, since it carries a code; then a closed connection; last
    // the text kept from construction, as with a null database.
    if (m_prepareError.type() != QSqlError::NoError)
        return fail(m_prepareError);
    if (m_database && !m_database->connection().isOpen())
        return fail(m_database->closedConnectionText());
    return fail(m_error);
}

// A statement prepared at generation 4 and run after a reconnection to 5 is prepared again first,
// before m_prepared is looked at, because preparing can change that flag.
bool SqlStatement::run()
{
    // Prepared on a connection the database has replaced since.
    if (m_database && m_generation != m_database->connectionGeneration())
        prepareOnDatabase();
    if (!m_prepared)
        return failUnprepared();
    const bool write = m_kind != Kind::Read;
    // Admission comes before execution, so a refused write never reaches the driver; the argument
    // is true for checked writes only.
    if (m_database && write && !m_database->admitWrite(m_kind == Kind::Write)) {
        m_error = m_database->getLastDBError();
        return false;
    }
    QSqlError error;
    if (execute(error)) {
        m_error.clear();
        return true;
    }
    // A read outside a transaction runs again on a new connection: it changes nothing.
    if (m_database && !write && !m_database->inTransaction() && m_database->reconnectAfter(error)) {
        // The old query belongs to the lost connection, so it is prepared afresh. There is one
        // retry: a second failure is reported with the newer error.
        prepareOnDatabase();
        if (!m_prepared)
            return failUnprepared();
        if (execute(error)) {
            m_error.clear();
            return true;
        }
    }
    fail(error);
    if (m_database && write)
        m_database->writeFailed();
    return false;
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
    // A driver that gives no id returns an invalid QVariant, whose conversion clears ok and so
    // yields 0.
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
