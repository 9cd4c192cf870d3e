#pragma once
#include "kelvor2_export.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <utility>

namespace KELVOR {

class CampaignDatabase;

/** One SQL statement on the connection of one campaign database: prepared at construction
 *  with named placeholders, values bound, run, rows read. Every value that comes from data
 *  goes through `bind`; the statement text is a constant of the program.
 *
 *      SqlStatement statement(database, QStringLiteral("SELECT Name FROM TUnit WHERE ID=:id"));
 *      if (!statement.bind(QStringLiteral(":id"), id).exec() || !statement.next())
 *          return false;
 *      const QString name = statement.value(0).toString();
 *
 *  Failures show in the results (`exec()` false, `next()` false, `lastInsertId()` 0) and in
 *  `errorText()`; a statement made on a `CampaignDatabase` also hands the driver's text of a
 *  failure to it, where `CampaignDatabase::getLastDBError()` (and so the campaign's last
 *  database error) reports it. Nothing is logged, so no bound value (a password digest, for
 *  instance) ever reaches the debug output. A statement may be run again with new bindings
 *  (the same prepared form is reused), and a statement of a campaign database starts from
 *  the prepared form an earlier statement of the same text left (`PreparedStatements`):
 *  bind every placeholder before each run. */
class KELVOR2_EXPORT SqlStatement
{
public:
    /** Prepares `sql` on the database's connection. Without a database, or when the
     *  connection is not open or the driver refuses the text at once, `exec()` fails. */
    SqlStatement(CampaignDatabase *p_database, const QString &sql);
    /** Prepares `sql` on a connection that belongs to no campaign database; failures are
     *  reported by `errorText()` only. */
    SqlStatement(const QSqlDatabase &p_connection, const QString &sql);

    /** A statement of a campaign database hands its prepared form back to the database. */
    ~SqlStatement();

    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    /** Binds `value` to the named placeholder (":name"); returns the statement so that
     *  bindings chain. Amounts and quantities are bound as double. */
    SqlStatement &bind(const QString &placeholder, const QVariant &value);

    /** A write (INSERT, UPDATE, DELETE) that changes nothing another program's changes
     *  could meet (a line appended to the login log): it neither checks nor moves the
     *  campaign's revision (see `CampaignDatabase::claimRevision`). Returns the statement. */
    SqlStatement &uncheckedWrite();

    /** Runs the statement with the current bindings; true on success. A write on a campaign
     *  database runs in a transaction (its own when no guard holds one), which on a
     *  database that watches its revision claims the next revision: it fails, changing
     *  nothing, when another program changed the campaign since it was read, or when an
     *  earlier write of the same transaction failed.
     *
     *  A MySQL server that dropped the connection since the last statement (restarted, or
     *  the connection idle past its wait_timeout) costs nothing outside a transaction: the
     *  connection is made again and the statement runs on it; a write's own transaction
     *  begins on the new connection. Inside a transaction the loss fails the statement,
     *  told in words (the server undid the transaction). */
    bool exec();

    /** Moves to the next row of a SELECT; false past the last row or after a failure. */
    bool next();

    /** Column `column` (0-based, in the SELECT order) of the current row; an invalid
     *  QVariant when there is no current row. */
    QVariant value(int column) const;

    /** Row id that the last successful INSERT generated; 0 when there is none (row ids
     *  are never 0, so 0 means failure to the callers). */
    unsigned int lastInsertId() const;

    /** Rows changed by the last successful INSERT, UPDATE or DELETE; -1 when unknown. */
    int numRowsAffected() const;

    /** The driver's text of the last failure (prepare or run); empty after a success. */
    QString errorText() const;

private:
    void prepare(const QSqlDatabase &p_connection, const QString &sql);
    /** Prepares on the database's connection as it is now, the bindings made so far bound
     *  again; outside a transaction, a connection that the server dropped is made again
     *  first. */
    void prepareOnDatabase();
    bool fail(const QString &p_error);
    /** Reports a failure of the driver to the database, which words it; false. */
    bool fail(const QSqlError &p_error);
    /** Reports why the statement is not prepared; false. */
    bool failUnprepared();
    /** Runs the prepared query, the write admitted first. */
    bool run();
    /** Runs the prepared query once; false with the driver's error. */
    bool execute(QSqlError &p_error);

    enum class Kind { Read, Write, UncheckedWrite };

    CampaignDatabase *m_database = nullptr;
    QString m_sql;
    QSqlQuery m_query;
    bool m_prepared = false;
    /** Why the statement could not be prepared, when the driver said. */
    QSqlError m_prepareError;
    /** The database's connection the statement was prepared on (`connectionGeneration`). */
    quint64 m_generation = 0;
    /** What was bound, to bind again when the statement prepares on a new connection. */
    QList<std::pair<QString, QVariant>> m_bindings;
    Kind m_kind = Kind::Read;
    QString m_error;
};

} // namespace KELVOR
