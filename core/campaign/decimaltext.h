#pragma once
#include "kelvor2_export.h"

#include <QLocale>
#include <QString>

namespace KELVOR {

/** The one rule by which amounts and quantities are read from text and written as text in
 *  a locale, so that whatever the program shows reads back to the same value.
 *
 *  Reading accepts, around optional blanks:
 *  - one sign at the start ('-', '+', U+2212 or the locale's own);
 *  - the locale's digits or ASCII digits;
 *  - digit group separators — the locale's own, a plain space, a no-break space (and, where
 *    the locale groups with a typographic apostrophe, a typed one) — only where a group
 *    ends: each is followed by a full group of digits (the sizes the locale groups by);
 *  - the locale's decimal mark; where the text has none, the mark of the other convention
 *    ('.' or ',') standing where no group ends is read as the decimal mark. A character
 *    that the locale uses for grouping reads as a group separator where a group ends:
 *    "1,234" is 1234 and "12,5" is 12.5 in English, "1.234" is 1234 and "12.5" is 12.5
 *    in German.
 *  Anything else is refused with its fault: two decimal marks (also a mark of the other
 *  convention beside the locale's own, or one character serving both as group separator
 *  and decimal mark), a sign that is not at the start, a separator where no group ends,
 *  letters, or a number beyond the 64-bit count of ten-thousandths. Decimals beyond the
 *  fourth round half away from zero into the count, exactly (no floating point). */
class KELVOR2_EXPORT DecimalText
{
public:
    enum class Fault {
        None,
        Empty,                   ///< no digit at all ("", "-", ".")
        NotANumber,              ///< a character that belongs to no number
        TwoDecimalMarks,
        MisplacedSign,
        MisplacedGroupSeparator,
        TooLarge,
    };

    /** A number as parts in ASCII digits: the sign, the whole part without leading zeros
     *  ("0" at least) and the decimals as written (possibly none). */
    struct Number
    {
        bool negative = false;
        QString whole = QStringLiteral("0");
        QString decimals;

        /** The C form: "-1234.5", "7" (no point without decimals). */
        QString cForm() const;
        double toDouble() const { return cForm().toDouble(); }
    };

    struct Reading
    {
        /** The number read; also when it is TooLarge for the count. */
        Number number;
        /** The value in ten-thousandths; 0 when the text is refused. */
        qint64 count = 0;
        Fault fault = Fault::None;

        bool ok() const { return fault == Fault::None; }
    };

    explicit DecimalText(const QLocale &p_locale = QLocale());

    Reading read(const QString &p_text) const;

    /** The number in the locale's digits, sign and decimal mark, grouped as the locale
     *  groups (unless its number options omit grouping) when p_grouped. A negative number
     *  whose digits are all zero shows no sign. */
    QString write(const Number &p_number, bool p_grouped) const;
    /** The count rounded half away from zero to p_decimals (0 to 4; more pads zeros),
     *  written grouped: "1,234.50" for 12345000 and 2 in English. */
    QString write(qint64 p_count, int p_decimals) const;

    /** The count as parts, rounded half away from zero to p_decimals (more than four pad
     *  zeros). */
    static Number fromCount(qint64 p_count, int p_decimals);

private:
    QLocale m_locale;
};

} // namespace KELVOR
