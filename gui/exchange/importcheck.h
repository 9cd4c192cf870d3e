#pragma once
#include "campaign/enumerations.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace KELVOR {
class Campaign;
}

/** What a column of the import grid holds: the entries of its selector, in order. */
enum class ImportColumn { None = 0, Code = 1, Name = 2, FirstName = 3, Sex = 4, CategoryCode = 5, Username = 6,
                          Phone = 7, Email = 8 };

/** The values of one grid row that passed its checks, by what their columns hold. */
struct ImportRow
{
    int row = 0;
    QString code;
    QString name;
    QString firstName;
    KELVOR::Sex sex = KELVOR::Sex::Unknown;
    QString categoryCode;
    /** The stored id of the category the code names; 0 without a code. */
    quint32 categoryId = 0;
    QString username;
    QString phone;
    QString email;
};

/** The checks of an import before anything is created: the column types, then every data
 *  row, against the campaign and against the rows above it (a code or login name given
 *  twice in one import is refused at its second row). Messages are the ones the user
 *  sees; rows are numbered as the grid shows them (row 1 is the first data row). */
class ImportCheck
{
    Q_DECLARE_TR_FUNCTIONS(ImportCheck)

public:
    /** The text of the cell (row, column); empty for a cell never filled. */
    using Cell = std::function<QString(int p_row, int p_column)>;

    /** p_type is Customer, Vendor or Donator; p_columns the type of each grid column;
     *  p_titles the title each column had in the file read into the grid, where it had one
     *  (messages name the columns by it). */
    ImportCheck(const KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type, const QList<ImportColumn> &p_columns,
                const QStringList &p_titles = {});

    /** The selector entries, translated, in ImportColumn order. */
    static QStringList columnTitles();
    /** The same in the program's own words, whatever the language. */
    static QStringList untranslatedColumnTitles();
    /** The words taken for each sex, ignoring case. */
    static QStringList maleWords();
    static QStringList femaleWords();
    /** A column as messages name it: its number counted from 1 at the left, and its title
     *  when it has one. */
    static QString columnName(int p_column, const QString &p_title);

    bool hasColumn(ImportColumn p_column) const { return m_columns.contains(p_column); }
    /** A repeated column type (its message names the columns), a missing name or first name
     *  column, or a column donators cannot have: its message; empty when the columns pass. */
    QString checkColumns() const;
    /** Checks the rows from 1 to p_rowCount - 1 that hold data, in order. Each checked row
     *  is appended to p_rows; the first failing row stops the walk and its messages (one
     *  per failing cell, in column order) are returned. Empty when every row passed. */
    QStringList checkRows(int p_rowCount, const std::function<bool(int)> &p_hasData, const Cell &p_cell,
                          QList<ImportRow> &p_rows) const;

private:
    /** What the rows are checked against, read in one pass over the campaign. */
    struct Taken
    {
        QSet<QString> codes;
        QSet<QString> usernames;
        QHash<QString, quint32> categories; // code -> id of the first category with it
    };
    Taken taken() const;
    /** The row's values; its messages appended to p_messages. */
    ImportRow readRow(int p_row, const Cell &p_cell, QStringList &p_messages, Taken &p_taken) const;

    const KELVOR::Campaign &m_campaign;
    KELVOR::ObjectType m_type;
    QList<ImportColumn> m_columns;
    QStringList m_titles;
    QStringList m_male;
    QStringList m_female;
};
