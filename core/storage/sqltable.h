#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/quantity.h"
#include "campaign/utilities.h"
#include "storage/sqlprefetch.h"
#include "storage/sqlstatement.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace KELVOR {

class CampaignDatabase;

/** How a C++ value is bound to an SQL column and read back from it. Amounts and
 *  quantities go as double, single-precision numbers are widened to double, pictures go as
 *  the bytes of their stream form; everything else is what QVariant makes of it. */
template <class T>
struct SqlValue
{
    static QVariant toSql(const T &p_value) { return QVariant::fromValue(p_value); }
    static T fromSql(const QVariant &p_value) { return p_value.value<T>(); }
};

template <>
struct SqlValue<Amount>
{
    static QVariant toSql(const Amount &p_value) { return p_value.toDouble(); }
    static Amount fromSql(const QVariant &p_value) { return Amount(p_value.toDouble()); }
};

template <>
struct SqlValue<Quantity>
{
    static QVariant toSql(const Quantity &p_value) { return p_value.toDouble(); }
    static Quantity fromSql(const QVariant &p_value) { return Quantity(p_value.toDouble()); }
};

template <>
struct SqlValue<float>
{
    static QVariant toSql(float p_value) { return double(p_value); }
    static float fromSql(const QVariant &p_value) { return float(p_value.toDouble()); }
};

template <>
struct SqlValue<quint8>
{
    static QVariant toSql(quint8 p_value) { return int(p_value); }
    static quint8 fromSql(const QVariant &p_value) { return quint8(p_value.toInt()); }
};

template <>
struct SqlValue<QImage>
{
    static QVariant toSql(const QImage &p_value) { return imageToByteArray(p_value); }
    static QImage fromSql(const QVariant &p_value) { return byteArrayToImage(p_value.toByteArray()); }
};

/** One column of a table: its name as written in statements, and how a row binds it and
 *  takes it back. */
template <class Row>
struct SqlColumn
{
    QString name;
    std::function<QVariant(const Row &)> get;
    std::function<void(Row &, const QVariant &)> set;
};

namespace SqlDetail {

// The member that a path of member pointers leads to: walk(row, &A::m_b, &B::m_c) is row.m_b.m_c.
// A row given as itself or through the owning pointer a list holds it by.
template <class T>
const T &deref(const T &p_row)
{
    return p_row;
}

template <class T>
const T &deref(const std::unique_ptr<T> &p_row)
{
    return *p_row;
}

template <class Object>
Object &walk(Object &p_object)
{
    return p_object;
}

template <class Object, class Member, class... Rest>
decltype(auto) walk(Object &p_object, Member p_member, Rest... p_rest)
{
    return walk(p_object.*p_member, p_rest...);
}

/** The statement texts of one table, made once from its column names. */
struct KELVOR2_EXPORT SqlTableText
{
    /** `p_singleRow`: the table holds one row, without key, which every statement
     *  addresses (no WHERE clause). */
    SqlTableText(const QString &p_table, const QString &p_key, const QString &p_parent,
                 bool p_keyIsColumn, const QStringList &p_columns, bool p_singleRow = false);

    QString insert;
    QString update;
    QString select;
    QString remove;
    QString selectChildren;
    QString removeChildren;
    /** Every row, the key (the owner for item tables) first, then the columns, in key order
     *  (rows of one owner together, in their own key order). What a `SqlPrefetch` reads. */
    QString selectAll;
    /** The placeholders of the columns, in their order. */
    QStringList placeholders;

    /** The placeholder of the column at that position (":c0", ":c1", ...). */
    static QString placeholder(int p_position);
    static QString keyPlaceholder() { return QStringLiteral(":key"); }
    static QString parentPlaceholder() { return QStringLiteral(":parent"); }
};

} // namespace SqlDetail

/** One SQL table described once: its name, its key column, the columns that a row of type
 *  `Row` binds and reads (in the order the schema lists them), and for item and link tables
 *  the column that names the owner. Its insert, update, select and delete statements are made
 *  from that description, run on the connection of the database they are given, bind every
 *  value, and report failure by their result (the driver's text goes to the database's last
 *  error, see `SqlStatement`).
 *
 *  Two kinds of table:
 *  - keyed rows carry their own id (`keyedBy`): the key column is written on insert and read
 *    on select like any other column;
 *  - generated rows (`generated`) leave the key to the database: an insert hands back the
 *    new id, which the owner keeps.
 *  An item or link table (`ownedBy`) holds the rows of one owner each, read in key order, so
 *  that lines keep the order they were written in. A table of one row (`singleRow`) has no
 *  key: its statements address that row.
 *
 *      const SqlTable<Unit> &Unit::table() {
 *          static const SqlTable<Unit> table = SqlTable<Unit>::keyedBy(
 *              QStringLiteral("TUnit"),
 *              {SqlTable<Unit>::field("Name", &Unit::m_name), ...}, &Unit::m_id);
 *          return table;
 *      } */
template <class Row>
class SqlTable
{
public:
    using Column = SqlColumn<Row>;

    /** A column bound to the member at the end of the path (&Row::m_a, &A::m_b, ...). */
    template <class... Path>
    static Column field(const char *p_name, Path... p_path)
    {
        using Value = std::remove_cvref_t<decltype(SqlDetail::walk(std::declval<Row &>(), p_path...))>;
        return Column{QString::fromLatin1(p_name),
                      [=](const Row &p_row) {
                          return SqlValue<Value>::toSql(SqlDetail::walk(p_row, p_path...));
                      },
                      [=](Row &p_row, const QVariant &p_value) {
                          SqlDetail::walk(p_row, p_path...) = SqlValue<Value>::fromSql(p_value);
                      }};
    }

    /** A column whose member is stored through a pair of conversions (an enumeration and its
     *  number, for instance): `p_toSql(member)` is bound, `p_fromSql(column)` read back. */
    template <class Value, class Stored, class Read, class... Path>
    static Column mapped(const char *p_name, Stored (*p_toSql)(Value), Value (*p_fromSql)(Read),
                         Path... p_path)
    {
        using ReadValue = std::remove_cvref_t<Read>;
        return Column{QString::fromLatin1(p_name),
                      [=](const Row &p_row) {
                          return QVariant::fromValue(p_toSql(SqlDetail::walk(p_row, p_path...)));
                      },
                      [=](Row &p_row, const QVariant &p_value) {
                          SqlDetail::walk(p_row, p_path...) = p_fromSql(p_value.value<ReadValue>());
                      }};
    }

    /** A column read through a getter and written back through a setter of the row. */
    template <class Value, class Arg, class Class>
    static Column accessor(const char *p_name, Value (Class::*p_get)() const,
                           void (Class::*p_set)(Arg))
    {
        using Plain = std::remove_cvref_t<Value>;
        return Column{QString::fromLatin1(p_name),
                      [=](const Row &p_row) { return SqlValue<Plain>::toSql((p_row.*p_get)()); },
                      [=](Row &p_row, const QVariant &p_value) {
                          (p_row.*p_set)(SqlValue<Plain>::fromSql(p_value));
                      }};
    }

    /** A column with hand-written binding and reading. */
    static Column computed(const char *p_name, std::function<QVariant(const Row &)> p_get,
                           std::function<void(Row &, const QVariant &)> p_set)
    {
        return Column{QString::fromLatin1(p_name), std::move(p_get), std::move(p_set)};
    }

    /** Rows that carry their own id in the member at the end of `p_path`; the key column is
     *  named "ID". */
    template <class... Path>
    static SqlTable keyedBy(const QString &p_table, QList<Column> p_columns, Path... p_path)
    {
        return SqlTable(p_table, QString(), field("ID", p_path...), std::move(p_columns));
    }

    /** Rows whose "ID" the database generates. */
    static SqlTable generated(const QString &p_table, QList<Column> p_columns)
    {
        return SqlTable(p_table, QString(), std::nullopt, std::move(p_columns));
    }

    /** The table's one row, without key. */
    static SqlTable singleRow(const QString &p_table, QList<Column> p_columns)
    {
        return SqlTable(p_table, QString(), std::nullopt, std::move(p_columns), true);
    }

    /** Rows whose "ID" the database generates, each owned by the row whose id is in the
     *  column `p_parentColumn` (an order's lines, a product's taxes). */
    static SqlTable ownedBy(const QString &p_table, const QString &p_parentColumn,
                            QList<Column> p_columns)
    {
        return SqlTable(p_table, p_parentColumn, std::nullopt, std::move(p_columns));
    }

    QString tableName() const { return m_table; }
    /** The text of the insert statement, placeholders and all: what a log may name. */
    QString insertStatement() const { return m_text.insert; }

    /** Inserts the row. Generated keys: the new id goes to `*p_newId` when asked for, and an
     *  insert that yields no id fails. Owned rows name their owner `p_parentId`. */
    bool insert(CampaignDatabase *p_database, const Row &p_row, quint32 *p_newId = nullptr,
                quint32 p_parentId = 0) const
    {
        SqlStatement insert(p_database, m_text.insert);
        bindColumns(insert, p_row, m_key.has_value());
        if (!m_parent.isEmpty())
            insert.bind(SqlDetail::SqlTableText::parentPlaceholder(), p_parentId);
        if (!insert.exec())
            return false;
        if (!m_key && p_newId) {
            *p_newId = insert.lastInsertId();
            return *p_newId != 0;
        }
        return true;
    }

    /** Writes every column but the key into the row with that id. A missing row changes
     *  nothing and is no failure. */
    bool update(CampaignDatabase *p_database, const Row &p_row, quint32 p_id) const
    {
        SqlStatement update(p_database, m_text.update);
        bindColumns(update, p_row, false);
        return update.bind(SqlDetail::SqlTableText::keyPlaceholder(), p_id).exec();
    }

    /** Reads the row with that id into `p_row`; false, `p_row` unchanged, when the statement
     *  fails or there is no such row. */
    bool select(CampaignDatabase *p_database, quint32 p_id, Row &p_row) const
    {
        if (SqlPrefetch::Cursor *cursor = prefetched(p_database)) {
            switch (cursor->seek(p_id)) {
            case SqlPrefetch::Cursor::Seek::Found:
                // The key opens every prefetched row; a generated table's select leaves it out.
                readColumns(wholeTableRow(cursor, m_key ? 0 : 1), p_row);
                return true;
            case SqlPrefetch::Cursor::Seek::Missing:
                return false;
            case SqlPrefetch::Cursor::Seek::Passed:
                break;
            }
        }
        SqlStatement select(p_database, m_text.select);
        if (!select.bind(SqlDetail::SqlTableText::keyPlaceholder(), p_id).exec() || !select.next())
            return false;
        readColumns(select, p_row);
        return true;
    }

    /** Reads every row of the table in key order, each into the row that `p_newRow()`
     *  hands out. False when the statement fails; the rows read before stay with the
     *  caller. */
    bool selectEach(CampaignDatabase *p_database, const std::function<Row &()> &p_newRow) const
    {
        SqlStatement select(p_database, m_text.selectAll);
        if (!select.exec())
            return false;
        while (select.next())
            readColumns(wholeTableRow(&select, m_key ? 0 : 1), p_newRow());
        return true;
    }

    /** A table of one row: reads it into `p_row`; false, `p_row` unchanged, when the
     *  statement fails or the table is empty. */
    bool selectSingle(CampaignDatabase *p_database, Row &p_row) const
    {
        SqlStatement select(p_database, m_text.select);
        if (!select.exec() || !select.next())
            return false;
        readColumns(select, p_row);
        return true;
    }

    /** A table of one row: writes every column into it. */
    bool updateSingle(CampaignDatabase *p_database, const Row &p_row) const
    {
        SqlStatement update(p_database, m_text.update);
        bindColumns(update, p_row, false);
        return update.exec();
    }

    bool remove(CampaignDatabase *p_database, quint32 p_id) const
    {
        SqlStatement remove(p_database, m_text.remove);
        return remove.bind(SqlDetail::SqlTableText::keyPlaceholder(), p_id).exec();
    }

    /** Reads the rows of one owner in key order: each is read into the row that `p_newRow()`
     *  hands out. False when the statement fails; the rows read before stay with the caller. */
    bool selectChildren(CampaignDatabase *p_database, quint32 p_parentId,
                        const std::function<Row &()> &p_newRow) const
    {
        if (SqlPrefetch::Cursor *cursor = prefetched(p_database)) {
            switch (cursor->seek(p_parentId)) {
            case SqlPrefetch::Cursor::Seek::Found:
                do
                    readColumns(wholeTableRow(cursor, 1), p_newRow());
                while (cursor->nextOfSameKey());
                return true;
            case SqlPrefetch::Cursor::Seek::Missing:
                return true;
            case SqlPrefetch::Cursor::Seek::Passed:
                break;
            }
        }
        SqlStatement select(p_database, m_text.selectChildren);
        if (!select.bind(SqlDetail::SqlTableText::parentPlaceholder(), p_parentId).exec())
            return false;
        while (select.next())
            readColumns(select, p_newRow());
        return true;
    }

    /** Deletes every row of one owner. */
    bool removeChildren(CampaignDatabase *p_database, quint32 p_parentId) const
    {
        SqlStatement remove(p_database, m_text.removeChildren);
        return remove.bind(SqlDetail::SqlTableText::parentPlaceholder(), p_parentId).exec();
    }

    /** Inserts the rows of one owner in their order (values or owning pointers); false at
     *  the first failure. */
    template <class Range>
    bool insertChildren(CampaignDatabase *p_database, quint32 p_parentId, const Range &p_rows) const
    {
        for (const auto &row : p_rows) {
            if (!insert(p_database, SqlDetail::deref(row), nullptr, p_parentId))
                return false;
        }
        return true;
    }

    /** Deletes the owner's rows, then writes the given ones; the caller holds the
     *  transaction that makes the two one change. */
    template <class Range>
    bool replaceChildren(CampaignDatabase *p_database, quint32 p_parentId, const Range &p_rows) const
    {
        return removeChildren(p_database, p_parentId) && insertChildren(p_database, p_parentId, p_rows);
    }

private:
    SqlTable(const QString &p_table, const QString &p_parent, std::optional<Column> p_key,
             QList<Column> p_columns, bool p_singleRow = false)
        : m_table(p_table),
          m_parent(p_parent),
          m_key(std::move(p_key)),
          m_columns(std::move(p_columns)),
          m_text(p_table, QStringLiteral("ID"), p_parent, m_key.has_value(), names(m_columns), p_singleRow)
    {
    }

    static QStringList names(const QList<Column> &p_columns)
    {
        QStringList names;
        for (const Column &column : p_columns)
            names << column.name;
        return names;
    }

    // The key, when written, binds the first placeholder and the columns follow it, as in
    // the statement texts.
    void bindColumns(SqlStatement &p_statement, const Row &p_row, bool p_withKey) const
    {
        if (p_withKey)
            p_statement.bind(SqlDetail::SqlTableText::keyPlaceholder(), m_key->get(p_row));
        for (int position = 0; position < m_columns.size(); ++position)
            p_statement.bind(m_text.placeholders[position], m_columns[position].get(p_row));
    }

    // The current row of a whole-table read (a pass of a prefetch, or a statement), seen as
    // a statement's current row that starts at the key.
    template <class Source>
    struct WholeTableRow
    {
        const Source *source;
        int skipped;
        QVariant value(int p_column) const { return source->value(p_column + skipped); }
    };
    template <class Source>
    static WholeTableRow<Source> wholeTableRow(const Source *p_source, int p_skipped)
    {
        return WholeTableRow<Source>{p_source, p_skipped};
    }

    /** The pass over the whole table of the database's prefetch; null without a prefetch
     *  or when the table could not be read ahead. */
    SqlPrefetch::Cursor *prefetched(CampaignDatabase *p_database) const
    {
        SqlPrefetch *prefetch = SqlPrefetch::of(p_database);
        return prefetch ? prefetch->cursor(m_text.selectAll) : nullptr;
    }

    template <class Values>
    void readColumns(const Values &p_values, Row &p_row) const
    {
        int position = 0;
        if (m_key)
            m_key->set(p_row, p_values.value(position++));
        for (const Column &column : m_columns)
            column.set(p_row, p_values.value(position++));
    }

    QString m_table;
    QString m_parent;
    std::optional<Column> m_key;
    QList<Column> m_columns;
    SqlDetail::SqlTableText m_text;
};

/** Runs `p_read` on a copy of `p_object` and keeps the copy only when every read
 *  succeeded, so that a load that fails half-way leaves the object as it was. */
template <class T, class Read>
bool readAllOrNothing(T &p_object, Read p_read)
{
    T read(p_object);
    if (!p_read(read))
        return false;
    p_object = read;
    return true;
}

} // namespace KELVOR
