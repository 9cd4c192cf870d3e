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
 *  the line where it can be, and nothing is kept. A first record whose fields are all
 *  column titles (the import grid's selector entries, "Code", "Name"...) names the columns:
 *  it is kept apart, not taken as data. With a progress dialog, reading moves it along and
 *  its Cancel ends the reading. */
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
    /** The column of each field of the header record (an `ImportColumn`), in order; empty
     *  when the file began with data. */
    const QList<int> &header() const { return m_header; }
    /** How the file's bytes were read: the caller tells the user when they were not
     *  Unicode, so that a name read wrongly is seen before it is stored. */
    CSVLineReader::Encoding encoding() const { return m_encoding; }

    /** The text of the refusal of a file too large for the grid. */
    static QString tooLargeText();
    /** The text of the refusal of a quoted field that opens on line p_opens and is followed
     *  by text on line p_closes. */
    static QString textAfterQuoteText(int p_opens, int p_closes);
    /** The columns a record names when every field of it is empty or a column title, one
     *  of them at least; nothing when it holds any other text. */
    static QList<int> columnsNamedBy(const QStringList &p_record);

private:
    Outcome refuse(const QString &p_text) const;

    QWidget *m_parent;
    QString m_title;
    QList<QStringList> m_records;
    QList<int> m_header;
    CSVLineReader::Encoding m_encoding = CSVLineReader::Encoding::Unicode;
};
