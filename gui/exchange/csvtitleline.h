#pragma once
#include "exchange/importcheck.h"

#include <QList>
#include <QStringList>

#include <optional>

/** Tells whether the first record of a CSV file is its line of column titles, from its
 *  fields and from the records below it. Neither a title alone nor a count alone tells: a
 *  first person may hold a word that is also a column title ("Email" as the way she wants
 *  to be reached), and a spreadsheet's title line may name only a few columns of the grid
 *  among its own ("Street", "Zip"...), or none.
 *
 *  A field names a column when it is a title of the grid's columns and the values below it
 *  do not gainsay it: the same word stands nowhere below it (a title is no value of its
 *  column), and below "Email", "Phone" and "Sex" most values are e-mail addresses, hold a
 *  digit, or are a word for a sex. A field stands apart when it holds letters above a
 *  column of numbers, or letters and no "@" above a column of e-mail addresses. The first
 *  record is the title line when
 *  - one of its fields at least names a column other than "None", and either most of its
 *    filled fields name columns or one stands apart; or
 *  - it stands apart above every column of numbers or e-mail addresses, two at least.
 *  Each of its fields then names the column its title names, gainsaid or not. */
class CSVTitleLine
{
public:
    /** The column each field of the first of p_records names (None where it names none)
     *  when that record is the title line of the others; empty when it is data. */
    static QList<ImportColumn> columnsNamedBy(const QList<QStringList> &p_records);

    /** The column a title names, in the program's language or its own, whatever the case;
     *  nothing when it names none. */
    static std::optional<ImportColumn> columnTitled(const QString &p_title);
};
