#include "campaign/csvwriter.h"

#include "campaign/decimaltext.h"
#include "campaign/utilities.h"

#include <algorithm>

namespace KELVOR {

namespace {

/** Apostrophes (or none), then a character that starts a formula in a spreadsheet. A tab
 *  or a carriage return counts as one: a spreadsheet may drop it and run what follows. */
bool startsLikeFormula(QStringView p_text)
{
    qsizetype start = 0;
    while (start < p_text.size() && p_text.at(start) == u'\'')
        ++start;
    return start < p_text.size() && QStringView(u"=+-@\t\r").contains(p_text.at(start));
}

} // namespace

CSVWriter::CSVWriter(const QString &p_filePath) : m_filePath(p_filePath) {}

void CSVWriter::setFilePath(const QString &p_filePath)
{
    if (!p_filePath.isEmpty())
        m_filePath = p_filePath;
}

unsigned int CSVWriter::maxColCount() const
{
    qsizetype longest = 0;
    for (const QStringList &line : m_lines)
        longest = std::max(longest, line.size());
    return unsigned(longest);
}

QStringList CSVWriter::line(unsigned int p_row) const
{
    Q_ASSERT(p_row < rowCount());
    return m_lines.at(qsizetype(p_row));
}

QString CSVWriter::itemAt(unsigned int p_row, unsigned int p_col) const
{
    if (p_row >= rowCount() || p_col >= unsigned(m_lines.at(qsizetype(p_row)).size()))
        return QString(QStringLiteral(""));
    return m_lines.at(qsizetype(p_row)).at(qsizetype(p_col));
}

void CSVWriter::setItem(unsigned int p_row, unsigned int p_col, const QString &p_text)
{
    while (p_row >= rowCount())
        m_lines.append(QStringList());
    QStringList &line = m_lines[qsizetype(p_row)];
    while (p_col >= unsigned(line.size()))
        line.append(QString());
    line[qsizetype(p_col)] = p_text;
}

bool CSVWriter::removeLine(unsigned int p_row)
{
    if (p_row >= rowCount())
        return false;
    m_lines.removeAt(qsizetype(p_row));
    return true;
}

QString CSVWriter::formulaSafe(const QString &p_text)
{
    // The apostrophes before the formula character count too, so that the one added can
    // always be told from the text's own.
    if (!startsLikeFormula(p_text) || (!p_text.startsWith(u'\'') && DecimalText().read(p_text).ok()))
        return p_text;
    return QLatin1Char('\'') + p_text;
}

QString CSVWriter::fromFormulaSafe(const QString &p_field)
{
    return p_field.startsWith(u'\'') && startsLikeFormula(QStringView(p_field).mid(1)) ? p_field.mid(1) : p_field;
}

QString CSVWriter::processCSVString(const QString &p_text)
{
    QString quoted = formulaSafe(p_text);
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool CSVWriter::writeToFile()
{
    if (m_filePath.isEmpty())
        return false;
    const QString separator = m_separator == CSVValueSeparator::CommaSeparator
                                  ? QStringLiteral(",")
                                  : QStringLiteral(";");
    QString text;
    for (const QStringList &line : m_lines) {
        QStringList fields;
        fields.reserve(line.size());
        for (const QString &field : line)
            fields.append(processCSVString(field));
        text += fields.join(separator) + QLatin1Char('\n');
    }
    return writeTextFile(m_filePath, text, &m_errorString);
}

} // namespace KELVOR
