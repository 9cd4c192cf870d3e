#pragma once
#include "exchange/csvgridfill.h"
#include "exchange/csvlinereader.h"
#include "exchange/importcheck.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

class QProgressDialog;
class QWidget;

/** Reads a CSV file for the import grid, whole, before anything of the grid changes: the
 *  file must open, be no larger than the reader takes (`CSVLineReader::MaxFileBytes`), be
 *  text, have no record longer than the reader's bound, no quotation mark that is never
 *  closed, no text after the closing mark of a quoted field, and no more records or filled
 *  fields than the grid holds (`CSVGridFill::MaxRows`, `CSVGridFill::MaxCells`). A refusal
 *  is told in an information box, naming the line where it can be, and nothing is kept.
 *  A first record that reads as a line of column titles (`CSVTitleLine`) is kept apart,
 *  not taken as data. The grid takes the file's columns, up to `CSVGridFill::MaxColumns`;
 *  what the import then leaves out is named to the user. With a progress dialog, reading
 *  moves it along and its Cancel ends the reading. */
class CSVFileRead
{
    Q_DECLARE_TR_FUNCTIONS(CSVFileRead)

public:
    enum class Outcome { Read, Refused, Cancelled };

    /** p_parent and p_title: where and under which title refusals are told. */
    CSVFileRead(QWidget *p_parent, QString p_title);

    Outcome read(const QString &p_path, QProgressDialog *p_progress);

    /** The data records that hold a field, in file order, each to its last filled field. */
    const QList<QStringList> &records() const { return m_records; }
    /** The column each field of the title line names (None for a field that names none),
     *  in order; empty when the file began with data. */
    const QList<ImportColumn> &header() const { return m_header; }
    /** The fields of the title line, trimmed; empty when the file began with data. */
    const QStringList &titles() const { return m_titles; }
    /** The file's columns, to the last one that holds a field or a title, at most
     *  `CSVGridFill::MaxColumns`: the columns the grid takes. */
    int columns() const { return std::min(m_columns, CSVGridFill::MaxColumns); }
    /** What the user is told after the count of rows read: whether the first line was taken
     *  as the column titles or as a row, and every column of the file that holds a field
     *  and that the import leaves out, by number and title: the columns p_types (what each
     *  grid column holds once the file is in the grid) sets to None, but for those titled
     *  "None", and those beyond the widest grid. */
    QString toldText(const QList<ImportColumn> &p_types) const;
    /** How the file's bytes were read: the caller tells the user when they were not
     *  Unicode, so that a name read wrongly is seen before it is stored. */
    CSVLineReader::Encoding encoding() const { return m_encoding; }

    /** The text of the refusal of a file too large for the grid. */
    static QString tooLargeText();
    /** The text of the refusal of a quoted field that opens on line p_opens and is followed
     *  by text on line p_closes. */
    static QString textAfterQuoteText(int p_opens, int p_closes);

private:
    Outcome refuse(const QString &p_text) const;
    /** Sets the title line apart when the first record is one; refuses a file whose data
     *  the grid cannot hold, p_cells being the filled fields of every record. */
    Outcome takeTitleLine(qint64 p_cells);
    /** The columns named as messages name them: a column titled as one of the grid's by its
     *  title, a run of the others by its ends where it holds no titles or TitledRun columns
     *  or more, the others one by one. */
    QString columnsText(const QList<int> &p_columns) const;
    /** The titled columns a message names one by one at most, in a run. */
    static constexpr int TitledRun = 6;
    /** The columns from p_first to p_last (counted from 0), named by their ends. */
    static QString runText(int p_first, int p_last);

    QWidget *m_parent;
    QString m_title;

    QList<QStringList> m_records;
    QList<ImportColumn> m_header;
    QStringList m_titles;
    CSVLineReader::Encoding m_encoding = CSVLineReader::Encoding::Unicode;
    /** Columns to the last one holding a field or a title, however many. */
    int m_columns = 0;
    /** The columns of the grid that hold a field or a title. */
    QList<bool> m_filled;
};
