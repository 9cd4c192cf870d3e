#include "exchange/csvfileread.h"

#include "exchange/csvgridfill.h"
#include "exchange/csvlinereader.h"
#include "exchange/importcheck.h"

#include "foundation/prompt.h"

#include <QFile>
#include <QProgressDialog>

#include <algorithm>
#include <optional>

namespace {

// Records read between two looks at the progress dialog: often enough for Cancel to answer
// at once, seldom enough that the events it handles cost nothing.
constexpr int RecordsPerStep = 500;

/** The column a title names, in the program's language or its own, whatever the case;
 *  nothing when it names none. */
std::optional<ImportColumn> columnTitled(const QString &p_title)
{
    const QStringList titles = ImportCheck::columnTitles();
    const QStringList ownTitles = ImportCheck::untranslatedColumnTitles();
    for (qsizetype column = 0; column < titles.size(); ++column) {
        if (p_title.compare(titles.at(column), Qt::CaseInsensitive) == 0
            || p_title.compare(ownTitles.value(column), Qt::CaseInsensitive) == 0)
            return ImportColumn(column);
    }
    return std::nullopt;
}

} // namespace

CSVFileRead::CSVFileRead(QWidget *p_parent, QString p_title) : m_parent(p_parent), m_title(std::move(p_title)) {}

QString CSVFileRead::tooLargeText()
{
    return tr("This file is too large for the import grid, which holds at most %1 rows (files up to %2 MB). "
              "Split the file and import it in parts.")
        .arg(CSVGridFill::MaxRows)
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

QList<int> CSVFileRead::columnsNamedBy(const QStringList &p_record)
{
    QList<int> columns;
    bool named = false;
    for (const QString &field : p_record) {
        const ImportColumn column = columnTitled(field.trimmed()).value_or(ImportColumn::None);
        columns << int(column);
        named = named || column != ImportColumn::None;
    }
    return named ? columns : QList<int>();
}

QString CSVFileRead::leftOutText(int p_columns) const
{
    if (m_header.isEmpty())
        return {};
    const auto holdsAField = [this](int p_column) {
        return std::any_of(m_records.cbegin(), m_records.cend(),
                           [p_column](const QStringList &p_record) { return !p_record.value(p_column).isEmpty(); });
    };
    QStringList leftOut;
    for (int column = 0; column < p_columns; ++column) {
        if (m_header.value(column) != int(ImportColumn::None))
            continue;
        // A column titled "None" is left out as asked, not told.
        const QString title = m_titles.value(column);
        if (title.isEmpty() ? holdsAField(column) : !columnTitled(title))
            leftOut << ImportCheck::columnName(column, title);
    }
    if (leftOut.isEmpty())
        return {};
    return tr("The first line of this file holds the column titles. Left out, as their title names no column of "
              "the grid or is missing: %1. To import one of them, choose what it holds at the top of its column "
              "before you press OK.")
        .arg(leftOut.join(QStringLiteral(", ")));
}

CSVFileRead::Outcome CSVFileRead::read(const QString &p_path, QProgressDialog *p_progress)
{
    m_records.clear();
    m_header.clear();
    m_titles.clear();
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
        if (m_records.isEmpty() && m_header.isEmpty()) {
            m_header = columnsNamedBy(fields);
            if (!m_header.isEmpty()) {
                for (const QString &field : std::as_const(fields))
                    m_titles << field.trimmed();
                continue;
            }
        }
        if (m_records.size() >= CSVGridFill::MaxRows) {
            m_records.clear();
            return refuse(tooLargeText());
        }
        m_records.append(fields);
    }
    return Outcome::Read;
}
