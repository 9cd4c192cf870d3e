#pragma once
#include "kelvor2_export.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace KELVOR {

/** One SQL statement on the default connection (the campaign database's): prepared at
 *  construction with named placeholders, values bound, run, rows read. Every value that
 *  comes from data goes through `bind`; the statement text is a constant of the program.
 *
 *      SqlStatement statement(QStringLiteral("SELECT Name FROM TUnit WHERE ID=:id"));
 *      if (!statement.bind(QStringLiteral(":id"), id).exec() || !statement.next())
 *          return false;
 *      const QString name = statement.value(0).toString();
 *
 *  Failures show only in the results (`exec()` false, `next()` false, `lastInsertId()` 0);
 *  `errorText()` gives the driver's text of the last failure. Nothing is logged, so no
 *  bound value (a password digest, for instance) ever reaches the debug output.
 *  A statement may be run again with new bindings (the same prepared form is reused). */
class KELVOR2_EXPORT SqlStatement
{
public:
    /** Prepares `sql` on the default connection. A statement that cannot be prepared
     *  (no open connection, a syntax error the driver sees at once) fails on `exec()`. */
    explicit SqlStatement(const QString &sql);

    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    /** Binds `value` to the named placeholder (":name"); returns the statement so that
     *  bindings chain. Amounts and quantities are bound as double. */
    SqlStatement &bind(const QString &placeholder, const QVariant &value);

    /** Runs the statement with the current bindings; true on success. */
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
    QSqlQuery m_query;
    bool m_prepared = false;
};

} // namespace KELVOR
