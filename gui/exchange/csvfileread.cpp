#include "exchange/csvfileread.h"

#include "exchange/csvtitleline.h"

#include "foundation/prompt.h"

#include <QFile>
#include <QProgressDialog>

#include <algorithm>

namespace {

// Records read between two looks at the progress dialog: often enough for Cancel to answer
// at once, seldom enough that the events it handles cost nothing.
constexpr int RecordsPerStep = 500;

/** The fields of a record that the grid would hold: filled, and in its columns. */
qint64 filledFields(const QStringList &p_record)
{
    const auto end = p_record.cbegin() + std::min<qsizetype>(p_record.size(), CSVGridFill::MaxColumns);
    return std::count_if(p_record.cbegin(), end, [](const QString &p_field) { return !p_field.isEmpty(); });
}

/** The record's fields up to its last filled one, in a list sized to them. */
QStringList usedFields(const QStringList &p_record)
{
    auto end = p_record.cend();
    while (end != p_record.cbegin() && (end - 1)->isEmpty())
        --end;
    return QStringList(p_record.cbegin(), end);
}

} // namespace

CSVFileRead::CSVFileRead(QWidget *p_parent, QString p_title) : m_parent(p_parent), m_title(std::move(p_title)) {}

QString CSVFileRead::tooLargeText()
{
    return tr("This file is too large for the import grid, which holds at most %1 rows and %2 filled cells (files "
              "up to %3 MB). Split the file and import it in parts.")
        .arg(CSVGridFill::MaxRows)
        .arg(CSVGridFill::MaxCells)
        .arg(CSVLineReader::MaxFileBytes / (1024 * 1024));
}

QString CSVFileRead::textAfterQuoteText(int p_opens, int p_closes)
{
    const QString told =
        p_opens == p_closes
            ? tr("The quoted field on line %1 of this file is followed by text after its closing quotation mark.")
                  .arg(p_opens)
            : tr("The quoted field that opens on line %1 of this file closes on line %2 and is followed by text "
                 "there: its closing quotation mark is probably missing.")
                  .arg(p_opens)
                  .arg(p_closes);
    return told + QLatin1Char(' ')
        + tr("A quoted field ends with a quotation mark followed by a separator or the end of the line; a quotation "
             "mark inside it is written twice. Correct the file and import it again. Nothing was imported.");
}

CSVFileRead::Outcome CSVFileRead::refuse(const QString &p_text) const
{
    Prompt::ask(m_parent, QMessageBox::Warning, m_title, p_text, QMessageBox::Ok);
    return Outcome::Refused;
}

QString CSVFileRead::runText(int p_first, int p_last)
{
    return tr("columns %1 to %2").arg(p_first + 1).arg(p_last + 1);
}

QString CSVFileRead::columnsText(const QList<int> &p_columns) const
{
    // A column whose title names a column of the grid is named by it; a run of the others by
    // its ends where it holds no titles, or more than a reader takes in one by one: a wide
    // file leaves out hundreds.
    const auto known = [this](int p_column) { return CSVTitleLine::columnTitled(m_titles.value(p_column)).has_value(); };
    QStringList names;
    for (qsizetype i = 0; i < p_columns.size(); ++i) {
        const int column = p_columns.at(i);
        qsizetype last = i;
        bool titled = !m_titles.value(column).isEmpty();
        while (!known(column) && last + 1 < p_columns.size() && p_columns.at(last + 1) == p_columns.at(last) + 1
               && !known(p_columns.at(last + 1))) {
            ++last;
            titled = titled || !m_titles.value(p_columns.at(last)).isEmpty();
        }
        if (last - i + 1 >= TitledRun || (last > i && !titled)) {
            names << runText(column, p_columns.at(last));
            i = last;
        } else {
            names << ImportCheck::columnName(column, m_titles.value(column));
        }
    }
    return names.join(QStringLiteral(", "));
}

QString CSVFileRead::toldText(const QList<ImportColumn> &p_types) const
{
    if (m_records.isEmpty() && m_header.isEmpty())
        return {};
    QStringList told{m_header.isEmpty()
                         ? tr("The first line of this file was taken as a row, not as column titles: the columns hold "
                              "what is chosen at their top.")
                         : tr("The first line of this file was taken as the column titles, not as a row: they set what "
                              "each column holds.")};
    QList<int> none;
    for (int column = 0; column < columns(); ++column) {
        // A column titled "None" is left out as asked, not told.
        if (m_filled.at(column) && p_types.value(column, ImportColumn::None) == ImportColumn::None
            && CSVTitleLine::columnTitled(m_titles.value(column)) != ImportColumn::None)
            none << column;
    }
    if (!none.isEmpty())
        told << (m_header.isEmpty() ? tr("Left out, as \"%1\" is chosen at their top: %2.")
                                          .arg(ImportCheck::columnTitles().constFirst(), columnsText(none))
                                    : tr("Left out, as their title names no column of the grid or is missing: %1.")
                                          .arg(columnsText(none)))
                    + QLatin1Char(' ')
                    + tr("To import one of them, choose what it holds at the top of its column before you press OK.");
    if (m_columns > columns()) {
        // In runs: a record of many short fields may have thousands.
        QList<int> beyond;
        for (int column = columns(); column < m_columns; ++column)
            beyond << column;
        told << tr("Left out, as the grid takes at most %1 columns: %2.").arg(columns()).arg(columnsText(beyond));
    }
    return told.join(QStringLiteral("\n\n"));
}

CSVFileRead::Outcome CSVFileRead::takeTitleLine(qint64 p_cells)
{
    m_header = CSVTitleLine::columnsNamedBy(m_records);
    if (!m_header.isEmpty()) {
        for (const QString &field : m_records.constFirst())
            m_titles << field.trimmed();
        p_cells -= filledFields(m_records.constFirst());
        m_records.removeFirst();
    }
    if (m_records.size() > CSVGridFill::MaxRows || p_cells > CSVGridFill::MaxCells) {
        m_records.clear();
        m_header.clear();
        m_titles.clear();
        return refuse(tooLargeText());
    }
    return Outcome::Read;
}

CSVFileRead::Outcome CSVFileRead::read(const QString &p_path, QProgressDialog *p_progress)
{
    m_records.clear();
    m_header.clear();
    m_titles.clear();
    m_columns = 0;
    m_filled.fill(false, CSVGridFill::MaxColumns);
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::ask(m_parent, QMessageBox::Information, m_title,
                    tr("Error : unable to open the file : \n%1").arg(file.errorString()), QMessageBox::Ok);
        return Outcome::Refused;
    }
    // Refused before it is read: its bytes alone would take more memory than the grid may.
    if (file.size() > CSVLineReader::MaxFileBytes)
        return refuse(tooLargeText());
    m_encoding = CSVLineReader::Encoding::Unicode;
    const std::optional<QString> text = CSVLineReader::decode(file.readAll(), &m_encoding);
    if (file.error() != QFileDevice::NoError)
        return refuse(tr("Error : unable to read the file : \n%1").arg(file.errorString()));
    if (!text)
        return refuse(tr("This file is not a text file: it holds characters that no CSV file holds. Nothing was "
                         "imported."));

    if (p_progress)
        p_progress->setRange(0, int(text->size()));
    CSVLineReader reader(*text);
    QStringList fields;
    qint64 cells = 0; // the filled fields of every record that the grid would hold
    qint64 firstCells = 0;
    for (int read = 0;; ++read) {
        if (p_progress && read % RecordsPerStep == 0) {
            p_progress->setValue(int(reader.position()));
            if (p_progress->wasCanceled()) {
                m_records.clear();
                return Outcome::Cancelled;
            }
        }
        const CSVLineReader::Result result = reader.next(fields);
        if (result == CSVLineReader::Result::End)
            break;
        if (result == CSVLineReader::Result::TooLong) {
            m_records.clear();
            return refuse(tr("Line %1 of this file is longer than %2 characters, or a quotation mark opened there is "
                             "never closed: it is no table of people. Nothing was imported.")
                              .arg(reader.recordLine())
                              .arg(CSVLineReader::MaxRecordChars));
        }
        if (result == CSVLineReader::Result::UnclosedQuote) {
            m_records.clear();
            return refuse(tr("Line %1 of this file opens a quotation mark that is never closed: the lines after it "
                             "would all be read into one field. Close the quotation mark and import the file again. "
                             "Nothing was imported.")
                              .arg(reader.quoteLine()));
        }
        if (result == CSVLineReader::Result::TextAfterQuote) {
            m_records.clear();
            return refuse(textAfterQuoteText(reader.quoteLine(), reader.stopLine()));
        }
        if (fields.isEmpty())
            continue;
        // Until the records below tell whether the first is the title line, it counts as
        // one more record.
        const qint64 filled = filledFields(fields);
        firstCells = m_records.isEmpty() ? filled : firstCells;
        cells += filled;
        if (m_records.size() > CSVGridFill::MaxRows || cells - firstCells > CSVGridFill::MaxCells) {
            m_records.clear();
            return refuse(tooLargeText());
        }
        // A spreadsheet writes out every column of its used range, thousands of empty fields
        // on each line: those after the last filled one are not kept, and the record kept is
        // a list of its own, not one that holds room for every field the line had.
        const QStringList used = usedFields(fields);
        m_columns = std::max(m_columns, int(used.size()));
        for (qsizetype column = 0; column < used.size() && column < CSVGridFill::MaxColumns; ++column)
            m_filled[column] = m_filled.at(column) || !used.at(column).isEmpty();
        m_records.append(used);
    }
    return takeTitleLine(cells);
}
