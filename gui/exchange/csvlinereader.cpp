#include "exchange/csvlinereader.h"

#include "campaign/csvwriter.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

enum class State { FieldStart, Plain, Quoted, AfterQuotes };

bool isSeparator(QChar p_char)
{
    return p_char == u',' || p_char == u';';
}

/** Whether the character at p_position (read just now) ends a line: a line feed, or a
 *  carriage return with or without a line feed after it. A carriage return and line feed
 *  move p_position past both. */
bool endsLine(QStringView p_text, QChar p_char, qsizetype &p_position)
{
    if (p_char == u'\n')
        return true;
    if (p_char != u'\r')
        return false;
    if (p_position < p_text.size() && p_text.at(p_position) == u'\n')
        ++p_position;
    return true;
}

/** Reads one record of p_text from p_position on into p_fields, refusing it from p_limit
 *  characters on; p_position ends past its line end, p_lines counts the line ends read,
 *  p_quoteLine is the line on which the last quoted field opened. */
CSVLineReader::Result readRecord(QStringView p_text, qsizetype &p_position, int &p_lines, int &p_quoteLine,
                                 QStringList &p_fields, qsizetype p_limit)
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
        if (p_position - start >= p_limit) {
            // A mark that nothing closes is told as such, not as a long line.
            if (state == State::Quoted && !p_text.mid(p_position).contains(u'"'))
                return CSVLineReader::Result::UnclosedQuote;
            return CSVLineReader::Result::TooLong;
        }
        const QChar c = p_text.at(p_position++);
        if (state == State::Quoted) {
            if (c != u'"') {
                field += c;
                if (c == u'\r' && p_position < p_text.size() && p_text.at(p_position) == u'\n')
                    field += p_text.at(p_position++);
                if (c == u'\r' || c == u'\n')
                    ++p_lines;
            } else if (p_position < p_text.size() && p_text.at(p_position) == u'"') {
                field += c;
                ++p_position;
            } else {
                state = State::AfterQuotes;
            }
            continue;
        }
        if (endsLine(p_text, c, p_position)) {
            ++p_lines;
            break;
        }
        if (isSeparator(c)) {
            endField();
            state = State::FieldStart;
        } else if (state == State::AfterQuotes) {
            return CSVLineReader::Result::TextAfterQuote;
        } else if (c == u'"' && state == State::FieldStart) {
            state = State::Quoted;
            p_quoteLine = p_lines;
        } else {
            field += c;
            if (state == State::FieldStart)
                state = State::Plain;
        }
    }
    if (!field.isEmpty())
        endField();
    return state == State::Quoted ? CSVLineReader::Result::UnclosedQuote : CSVLineReader::Result::Record;
}

} // namespace

std::optional<QString> CSVLineReader::decode(const QByteArray &p_content, Encoding *p_encoding)
{
    // Stateless: bytes cut off at the end are an error, not a sequence kept for more input.
    constexpr QStringConverter::Flags whole = QStringConverter::Flag::Stateless;
    QString text;
    Encoding read = Encoding::Unicode;
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(p_content)) {
        // The decoder drops the mark itself.
        QStringDecoder decoder(*marked, whole);
        text = decoder.decode(p_content);
        // The decoders of UTF-16 and UTF-32 put replacement characters or halves of pairs
        // where the bytes are broken, without an error: only a text that gives back the very
        // bytes it was read from, its mark written as the character it is, was read whole.
        // The UTF-8 decoder tells its errors.
        if (decoder.hasError()
            || (*marked != QStringConverter::Utf8
                && QStringEncoder(*marked).encode(QChar(QChar::ByteOrderMark) + text) != p_content))
            return std::nullopt;
    } else {
        QStringDecoder utf8(QStringConverter::Utf8, whole);
        text = utf8.decode(p_content);
        if (utf8.hasError()) {
            // Spreadsheets on Windows save their CSV files so, without a mark.
            QStringDecoder windows("windows-1252", whole);
            if (!windows.isValid())
                return std::nullopt;
            text = windows.decode(p_content);
            if (windows.hasError())
                return std::nullopt;
            read = Encoding::Windows1252;
        }
    }
    // A file saved twice by tools that each put a mark in front keeps the second mark as a
    // character: invisible, it would stand before the first name and make it another name.
    qsizetype marks = 0;
    while (marks < text.size() && text.at(marks) == QChar::ByteOrderMark)
        ++marks;
    text.remove(0, marks);
    // A lone half of a surrogate pair (UTF-16 passes it through) is no character.
    if (!text.isValidUtf16())
        return std::nullopt;
    for (const QChar c : std::as_const(text)) {
        // Of both ranges: a Windows-1252 byte that stands for no character reads as one of
        // the second.
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r')
            return std::nullopt;
    }
    if (p_encoding)
        *p_encoding = read;
    return text;
}

QStringList CSVLineReader::fields(const QString &p_line)
{
    QStringList result;
    qsizetype position = 0;
    int lines = 0;
    int quoteLine = 0;
    // A line given on its own has nothing after it that an unclosed quotation mark could
    // swallow: the mark keeps the rest of the line as its field.
    if (readRecord(p_line, position, lines, quoteLine, result, p_line.size() + 1) == Result::TextAfterQuote)
        return {};
    return result;
}

CSVLineReader::Result CSVLineReader::next(QStringList &p_fields)
{
    m_recordLine = m_line;
    return readRecord(m_text, m_position, m_line, m_quoteLine, p_fields, MaxRecordChars);
}
