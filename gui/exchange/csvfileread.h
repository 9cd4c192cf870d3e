#pragma once
#include "exchange/csvlinereader.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class QProgressDialog;
class QWidget;

/** Reads a CSV file for the import grid, whole, before anything of the grid changes: the
 *  file must open, be no larger than the reader takes (`CSVLineReader::MaxFileBytes`), be
 *  text, have no record longer than the reader's bound, no quotation mark that is never
 *  closed, no text after the closing mark of a quoted field, and no more records than the
 *  grid holds (`CSVGridFill::MaxRows`). A refusal is told in an information box, naming
 *  the line where it can be, and nothing is kept. A first record whose fields name columns
 *  of the grid (the import grid's selector entries, "Code", "Name"... other than "None") is
 *  the title line, even when some of its fields name none (a spreadsheet's extra column): it
 *  is kept apart, not taken as data. With a progress dialog, reading moves it along and its
 *  Cancel ends the reading. */
class CSVFileRead
{
    Q_DECLARE_TR_FUNCTIONS(CSVFileRead)

public:
    enum class Outcome { Read, Refused, Cancelled };

    /** p_parent and p_title: where and under which title refusals are told. */
    CSVFileRead(QWidget *p_parent, QString p_title);

    Outcome read(const QString &p_path, QProgressDialog *p_progress);

    /** The data records that hold a field, in file order. */
    const QList<QStringList> &records() const { return m_records; }
    /** The column of each field of the title line (an `ImportColumn`, None for a field that
     *  names none), in order; empty when the file began with data. */
    const QList<int> &header() const { return m_header; }
    /** The fields of the title line, trimmed; empty when the file began with data. */
    const QStringList &titles() const { return m_titles; }
    /** What the title line left out of the first p_columns columns, told after the count of
     *  rows read: the columns whose title names none and those without a title that hold
     *  a field, by number and title. Empty when it left out none, or the file had no title
     *  line. */
    QString leftOutText(int p_columns) const;
    /** How the file's bytes were read: the caller tells the user when they were not
     *  Unicode, so that a name read wrongly is seen before it is stored. */
    CSVLineReader::Encoding encoding() const { return m_encoding; }

    /** The text of the refusal of a file too large for the grid. */
    static QString tooLargeText();
    /** The text of the refusal of a quoted field that opens on line p_opens and is followed
     *  by text on line p_closes. */
    static QString textAfterQuoteText(int p_opens, int p_closes);
    /** The column each field of a record names (None for an empty field or a text that is
     *  no column title) when one field at least names a column other than None; nothing
     *  when none does: the record is data. */
    static QList<int> columnsNamedBy(const QStringList &p_record);

private:
    Outcome refuse(const QString &p_text) const;

    QWidget *m_parent;
    QString m_title;
    QList<QStringList> m_records;
    QList<int> m_header;
    QStringList m_titles;
    CSVLineReader::Encoding m_encoding = CSVLineReader::Encoding::Unicode;
};
