#pragma once
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class QProgressDialog;
class QWidget;

/** Reads a CSV file for the import grid, whole, before anything of the grid changes: the
 *  file must open, be no larger than the reader takes (`CSVLineReader::MaxFileBytes`), be
 *  text, have no record longer than the reader's bound, no quotation mark that is never
 *  closed, and no more records than the grid holds (`CSVGridFill::MaxRows`). A refusal is told in an information box and nothing is
 *  kept. A first record whose fields are all column titles (the import grid's selector
 *  entries, "Code", "Name"...) names the columns: it is kept apart, not taken as data.
 *  With a progress dialog, reading moves it along and its Cancel ends the reading. */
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

    /** The text of the refusal of a file too large for the grid. */
    static QString tooLargeText();
    /** The columns a record names when every field of it is empty or a column title, one
     *  of them at least; nothing when it holds any other text. */
    static QList<int> columnsNamedBy(const QStringList &p_record);

private:
    Outcome refuse(const QString &p_text) const;

    QWidget *m_parent;
    QString m_title;
    QList<QStringList> m_records;
    QList<int> m_header;
};
