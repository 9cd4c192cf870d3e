#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/** Reads the CSV files the import grid takes, as the core's CSV writer writes them (RFC
 *  4180): a file's bytes become text, the text becomes records, and a record becomes its
 *  fields.
 *
 *  Fields are separated by commas or semicolons (both, even mixed in one record). A field
 *  that begins with a quotation mark is quoted: up to its closing mark it holds separators,
 *  line breaks and doubled marks (one literal mark each), and its closing mark is followed
 *  by a separator or a line end. Elsewhere a quotation mark, like a backslash, is an
 *  ordinary character. A record ends at a line end outside quotes: a line feed, a carriage
 *  return and line feed, or a carriage return alone (as older systems write). A quotation
 *  mark that nothing closes would take every record after it into one field: the text is
 *  refused there (`UnclosedQuote`, on the line where the mark opens). So is text after a
 *  closing mark (`TextAfterQuote`): it shows a mark left open that the next field's
 *  opening mark closed, which would join two records and shift every field after it.
 *  Nothing is trimmed; an empty last field is dropped. A field that the core's writer made
 *  formula-safe loses the apostrophe it put in front (`CSVWriter::fromFormulaSafe`), so
 *  that an export reads back to the same texts.
 *
 *  Records are read one at a time, each at most MaxRecordChars long, so that a file that
 *  is no table is refused after a few of its characters, whatever its size. The reader
 *  works on bytes (`decode`, then `next`): a fuzz target can run it on anything. */
class CSVLineReader
{
public:
    /** The largest file the import reads: its text, records and fields take several times
     *  its size in memory. */
    static constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;
    /** The longest record, in characters: a row of the grid, ten fields about one person,
     *  never comes near it. */
    static constexpr qsizetype MaxRecordChars = 64 * 1024;

    enum class Result {
        Record, ///< the fields of the next record
        End,    ///< no record left
        TooLong, ///< the record goes on beyond MaxRecordChars: reading stops here
        UnclosedQuote, ///< a quoted field opens on `quoteLine()` and is never closed: reading
                       ///< stops here
        TextAfterQuote ///< the quoted field that opens on `quoteLine()` is followed on
                       ///< `stopLine()` by text other than a separator or a line end:
                       ///< reading stops here
    };

    /** How a file's bytes were read. */
    enum class Encoding {
        Unicode,    ///< by its byte-order mark, or as UTF-8 when it has none
        Windows1252 ///< not UTF-8: read as a spreadsheet on Windows writes (Western European)
    };

    /** The text of a file's content: decoded by its byte-order mark when it starts with one,
     *  otherwise as UTF-8, or as Windows-1252 when it is not valid UTF-8 (what spreadsheets
     *  on Windows save); p_encoding, when given, tells which. Every byte-order mark at its
     *  start goes (tools that each add one leave two or three). Nothing when it is not text:
     *  it holds a control character other than a tab or a line end (a NUL, an escape, a
     *  Windows-1252 byte that stands for no character...), bytes that its byte-order mark's
     *  encoding does not read (a cut or broken sequence, half of a UTF-16 surrogate pair),
     *  or a UTF-8 sequence cut off at its end when it has no mark and is no Windows-1252. */
    static std::optional<QString> decode(const QByteArray &p_content, Encoding *p_encoding = nullptr);

    /** The fields of one line (a record without its line end), in order; empty for an empty
     *  line, a line of quotes, or a line with text after a closing quotation mark (refused
     *  as a file would be). A quotation mark not closed on the line keeps the rest of it as
     *  its field. */
    static QStringList fields(const QString &p_line);

    /** Reads the records of the text, which must outlive the reader. */
    explicit CSVLineReader(const QString &p_text) : m_text(p_text) {}

    /** The fields of the next record (empty for an empty line), or the end, or a record
     *  too long to be one. */
    Result next(QStringList &p_fields);
    /** Characters read so far. */
    qsizetype position() const { return m_position; }
    /** The line of the text (from 1) on which the last record read began. */
    int recordLine() const { return m_recordLine; }
    /** The line of the text (from 1) on which the last quoted field read opened: after
     *  `UnclosedQuote`, where the mark that nothing closes stands. */
    int quoteLine() const { return m_quoteLine; }
    /** The line of the text (from 1) on which reading stands: after `TextAfterQuote`, the
     *  line of the text that follows the closing mark. */
    int stopLine() const { return m_line; }

private:
    const QString &m_text;
    qsizetype m_position = 0;
    int m_line = 1;
    int m_recordLine = 1;
    int m_quoteLine = 1;
};
