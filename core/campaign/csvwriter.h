#pragma once
#include "kelvor2_export.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace KELVOR {

/** The character between the fields of a CSV line: a comma, or (any other value) a
 *  semicolon, for locales whose decimal separator is the comma. */
enum class CSVValueSeparator { CommaSeparator = 0, SemicolonSeparator = 1 };

/** A small in-memory table of text fields that writes itself as CSV: every field quoted
 *  (inner quotes doubled), one line per table line ended by a line feed, no header, UTF-8
 *  without byte-order mark. Lines may differ in length. A text that a spreadsheet would run
 *  as a formula is written with a leading apostrophe inside its quotes (`formulaSafe`). */
class KELVOR2_EXPORT CSVWriter
{
public:
    explicit CSVWriter(const QString &p_filePath);

    QString filePath() const { return m_filePath; }
    /** An empty path is ignored. */
    void setFilePath(const QString &p_filePath);
    CSVValueSeparator separator() const { return m_separator; }
    void setSeparator(CSVValueSeparator p_separator) { m_separator = p_separator; }
    /** The reason of the last failed write; null before any. */
    QString errorString() const { return m_errorString; }

    unsigned int rowCount() const { return unsigned(m_lines.size()); }
    /** The length of the longest line; 0 for an empty table. */
    unsigned int maxColCount() const;
    void addLine(const QStringList &p_line) { m_lines.append(p_line); }
    /** A copy of the line; the row must be below rowCount(). */
    QStringList line(unsigned int p_row) const;
    /** The field, or an empty string outside the table. */
    QString itemAt(unsigned int p_row, unsigned int p_col) const;
    /** Grows the table with empty lines and null fields up to the cell, then sets it. */
    void setItem(unsigned int p_row, unsigned int p_col, const QString &p_text);
    /** False, and nothing changed, when the row is not in the table. */
    bool removeLine(unsigned int p_row);
    void clear() { m_lines.clear(); }

    /** The quoted form of one field: "" for an empty one. The text is made formula-safe
     *  first. */
    static QString processCSVString(const QString &p_text);
    /** The text as a spreadsheet reads it as text, not as a formula, also one that cuts the
     *  field at its line breaks or drops the characters it does not show: a text that
     *  begins with a tab or a carriage return, after any apostrophes, gets one more
     *  apostrophe in front; then, when the first character past the leading control
     *  characters (line breaks, tabs) and apostrophes is '=', '+', '-' or '@', an
     *  apostrophe goes right before it, unless the text is a number (a negative amount
     *  stays a number). "\n=1+1" is written "\n'=1+1". */
    static QString formulaSafe(const QString &p_text);
    /** The text that `formulaSafe` was given, from what it gave: for every text t,
     *  `fromFormulaSafe(formulaSafe(t)) == t`. */
    static QString fromFormulaSafe(const QString &p_field);
    /** Writes the table to the path, replacing the file whole or not at all. False with an
     *  unchanged error text for an empty path; false with the reason, the old file as it
     *  was, when it cannot be written. */
    bool writeToFile();

private:
    QString m_filePath;
    QString m_errorString;
    CSVValueSeparator m_separator = CSVValueSeparator::CommaSeparator;
    QList<QStringList> m_lines;
};

} // namespace KELVOR
