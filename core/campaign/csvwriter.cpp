#include "campaign/csvwriter.h"

#include "campaign/decimaltext.h"
#include "campaign/utilities.h"

#include <algorithm>

namespace KELVOR {

namespace {

bool isFormulaStart(QChar p_char)
{
    return QStringView(u"=+-@").contains(p_char);
}

/** Apostrophes (or none), then a tab or a carriage return: a spreadsheet may drop that
 *  character and run what follows. */
bool startsWithBlankStart(QStringView p_text)
{
    qsizetype start = 0;
    while (start < p_text.size() && p_text.at(start) == u'\'')
        ++start;
    return start < p_text.size() && (p_text.at(start) == u'\t' || p_text.at(start) == u'\r');
}

/** Where the text's first visible character stands: past the control characters (line
 *  breaks, tabs) and apostrophes that lead it. A spreadsheet that cuts the field at a line
 *  break, or drops what it does not show, starts a cell there. */
qsizetype firstShown(QStringView p_text)
{
    qsizetype at = 0;
    while (at < p_text.size() && (p_text.at(at).unicode() < 0x20 || p_text.at(at) == u'\''))
        ++at;
    return at;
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
    QString text = p_text;
    // The apostrophes before the formula character count too, so that the one added can
    // always be told from the text's own.
    if (startsWithBlankStart(text))
        text.prepend(QLatin1Char('\''));
    // Right before the formula character, so that every cell a spreadsheet may make of the
    // field starts as text. A negative amount stays a number.
    const qsizetype at = firstShown(text);
    if (at < text.size() && isFormulaStart(text.at(at)) && (at > 0 || !DecimalText().read(text).ok()))
        text.insert(at, QLatin1Char('\''));
    return text;
}

QString CSVWriter::fromFormulaSafe(const QString &p_field)
{
    // formulaSafe, undone from its last step back.
    QString text = p_field;
    const qsizetype at = firstShown(text);
    if (at > 0 && at < text.size() && isFormulaStart(text.at(at)) && text.at(at - 1) == u'\'')
        text.remove(at - 1, 1);
    if (text.startsWith(u'\'') && startsWithBlankStart(QStringView(text).mid(1)))
        text.remove(0, 1);
    return text;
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
