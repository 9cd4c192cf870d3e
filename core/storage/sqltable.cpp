/*
 * Builds the SQL texts of one table from its name, key, owner column and column list. The
 * constructor collects column names and placeholders in parallel lists, joins them into the
 * statements for one row, then adds the whole-table and per-owner ones. SqlTable relies on the
 * column order set here when it binds and reads by position.
 */
#include "storage/sqltable.h"

namespace KELVOR::SqlDetail {

SqlTableText::SqlTableText(const QString &p_table, const QString &p_key, const QString &p_parent,
                           bool p_keyIsColumn, const QStringList &p_columns, bool p_singleRow)
{
    QStringList insertColumns;
    QStringList insertValues;
    QStringList assignments;
    if (p_keyIsColumn) {
        insertColumns << p_key;
        insertValues << keyPlaceholder();
    }
    for (int position = 0; position < p_columns.size(); ++position) {
        placeholders << placeholder(position);
        insertColumns << p_columns[position];
        insertValues << placeholder(position);
        // Key and owner are absent from the assignments, so an update never moves a row to another
        // id or owner.
        assignments << p_columns[position] + QLatin1Char('=') + placeholder(position);
    }
    if (!p_parent.isEmpty()) {
        insertColumns << p_parent;
        insertValues << parentPlaceholder();
    }
    // A carried key leads the list because the reader takes it from position 0.
    QStringList selected = p_columns;
    if (p_keyIsColumn)
        selected.prepend(p_key);

    const QString whereKey = p_singleRow ? QString()
                                         : QStringLiteral(" WHERE ") + p_key + QLatin1Char('=') + keyPlaceholder();
    insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                 .arg(p_table, insertColumns.join(QStringLiteral(", ")),
                      insertValues.join(QStringLiteral(", ")));
    update = QStringLiteral("UPDATE %1 SET %2").arg(p_table, assignments.join(QStringLiteral(", ")))
             + whereKey;
    select = QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), p_table)
             + whereKey;
    remove = QStringLiteral("DELETE FROM ") + p_table + whereKey;
    // With key ID, columns A and B owned through P give SELECT P, A, B FROM T ORDER BY P, ID;
    // without an owner, SELECT ID, A, B FROM T ORDER BY ID. A prefetch cursor needs this leading,
    // ascending key.
    const QString first = p_parent.isEmpty() ? p_key : p_parent;
    selectAll = QStringLiteral("SELECT %1, %2 FROM %3").arg(first, p_columns.join(QStringLiteral(", ")), p_table);
    if (p_parent.isEmpty()) {
        selectAll += QStringLiteral(" ORDER BY ") + p_key;
    } else {
        selectAll += QStringLiteral(" ORDER BY ") + p_parent + QStringLiteral(", ") + p_key;
        const QString whereParent = QStringLiteral(" WHERE ") + p_parent + QLatin1Char('=')
                                    + parentPlaceholder();
        selectChildren = QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), p_table)
                         + whereParent + QStringLiteral(" ORDER BY ") + p_key;
        removeChildren = QStringLiteral("DELETE FROM ") + p_table + whereParent;
    }
}

QString SqlTableText::placeholder(int p_position)
{
    return QStringLiteral(":c") + QString::number(p_position);
}

} // namespace KELVOR::SqlDetail
