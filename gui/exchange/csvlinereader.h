#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

/** Reads the CSV files the import grid takes: a file's bytes become text lines, and a line
 *  becomes its fields.
 *
 *  Fields are separated by commas or semicolons (both, even mixed in one line) outside
 *  quotation marks. A quotation mark toggles the quoted state and is dropped, except:
 *  after a backslash, where the pair reaches the field unchanged; and, inside quotes, two
 *  marks in a row, which are one literal mark (the core's CSV writer doubles quotes, so an
 *  export imports back whole). Nothing is trimmed; an empty last field is dropped. A field
 *  that the core's writer made formula-safe loses the apostrophe it put in front
 *  (`CSVWriter::fromFormulaSafe`), so that an export reads back to the same texts. */
class CSVLineReader
{
public:
    /** The largest file the import reads: its text, lines and fields take several times
     *  its size in memory. */
    static constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;

    /** The fields of one line, in order; empty for an empty line or a line of quotes. */
    static QStringList fields(const QString &p_line);

    /** The lines of a file's content, without their line ends (CR LF or LF); a final line
     *  end makes no empty line after it. The text is decoded by its byte-order mark when it
     *  starts with one, otherwise with the local 8-bit encoding. */
    static QStringList lines(const QByteArray &p_content);
};
