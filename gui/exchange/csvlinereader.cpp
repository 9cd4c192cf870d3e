#include "exchange/csvlinereader.h"

#include "campaign/csvwriter.h"

#include <QStringDecoder>

namespace {

enum class State { FieldStart, Plain, Quoted, AfterQuotes };

bool isSeparator(QChar p_char)
{
    return p_char == u',' || p_char == u';';
}

/** Reads one record of p_text from p_position on into p_fields, refusing it from p_limit
 *  characters on; p_position ends past its line end, p_lines counts the line ends read. */
CSVLineReader::Result readRecord(QStringView p_text, qsizetype &p_position, int &p_lines, QStringList &p_fields,
                                 qsizetype p_limit)
{
    p_fields.clear();
    if (p_position >= p_text.size())
        return CSVLineReader::Result::End;
    const qsizetype start = p_position;
    QString field;
    State state = State::FieldStart;
    const auto endField = [&] {
        p_fields.append(KELVOR::CSVWriter::fromFormulaSafe(field));
        field.clear();
    };
    while (p_position < p_text.size()) {
        if (p_position - start >= p_limit)
            return CSVLineReader::Result::TooLong;
        const QChar c = p_text.at(p_position++);
        if (state == State::Quoted) {
            if (c != u'"') {
                if (c == u'\n')
                    ++p_lines;
                field += c;
            } else if (p_position < p_text.size() && p_text.at(p_position) == u'"') {
                field += c;
                ++p_position;
            } else {
                state = State::AfterQuotes;
            }
            continue;
        }
        if (c == u'\n' || (c == u'\r' && (p_position == p_text.size() || p_text.at(p_position) == u'\n'))) {
            if (c == u'\r' && p_position < p_text.size())
                ++p_position;
            ++p_lines;
            break;
        }
        if (isSeparator(c)) {
            endField();
            state = State::FieldStart;
        } else if (c == u'"' && state == State::FieldStart) {
            state = State::Quoted;
        } else {
            field += c;
            if (state == State::FieldStart)
                state = State::Plain;
        }
    }
    if (!field.isEmpty())
        endField();
    return CSVLineReader::Result::Record;
}

} // namespace

std::optional<QString> CSVLineReader::decode(const QByteArray &p_content)
{
    QString text;
    if (const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(p_content)) {
        // The decoder drops the mark itself.
        QStringDecoder decoder(*encoding);
        text = decoder.decode(p_content);
    } else {
        text = QString::fromLocal8Bit(p_content);
    }
    for (const QChar c : std::as_const(text)) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return std::nullopt;
    }
    return text;
}

QStringList CSVLineReader::fields(const QString &p_line)
{
    QStringList result;
    qsizetype position = 0;
    int lines = 0;
    readRecord(p_line, position, lines, result, p_line.size() + 1);
    return result;
}

CSVLineReader::Result CSVLineReader::next(QStringList &p_fields)
{
    m_recordLine = m_line;
    return readRecord(m_text, m_position, m_line, p_fields, MaxRecordChars);
}
