/*
 * Turns typed text into a number or a refusal, in stages: DecimalText parses it in the rule's
 * locale, then the decimals, the sign and the bounds are checked in that order. The first check
 * that fails decides the message, and each refusal ends with the sentence that tells what the
 * field takes.
 */
#include "foundation/numberrule.h"

using KELVOR::DecimalText;

NumberRule::NumberRule(int p_decimals, double p_bottom, double p_top, const QLocale &p_locale)
    : m_decimals(p_decimals), m_bottom(p_bottom), m_top(p_top), m_locale(p_locale)
{
}

QString NumberRule::takes() const
{
    if (m_decimals == 0)
        return tr("This field takes a whole number, such as 12.");
    DecimalText::Number example;
    example.whole = QStringLiteral("12");
    example.decimals = QStringLiteral("5");
    if (m_decimals < 0)
        return tr("This field takes a number, such as %1.").arg(DecimalText(m_locale).write(example, false));
    // Pads the example to the decimals kept: with 2, "5" becomes "50", so the sentence shows 12
    // and 50 around the locale's decimal mark.
    example.decimals = example.decimals.leftJustified(m_decimals, QLatin1Char('0'));
    const QString shown = DecimalText(m_locale).write(example, false);
    if (m_decimals == 1)
        return tr("This field takes a number with at most 1 decimal, such as %1.").arg(shown);
    return tr("This field takes a number with at most %1 decimals, such as %2.")
        .arg(QString::number(m_decimals), shown);
}

NumberRule::Reading NumberRule::read(const QString &p_text) const
{
    const DecimalText text(m_locale);
    const DecimalText::Reading reading = text.read(p_text);
    Reading result;
    result.number = reading.number;
    // A refusal resets the count but leaves the number as parsed, so callers must test ok() before
    // using it.
    const auto refuse = [&](const QString &p_why) {
        result.count = 0;
        result.refusal = p_why + QLatin1Char(' ') + takes();
        return result;
    };
    switch (reading.fault) {
    case DecimalText::Fault::None:
        break;
    // This fault covers both blank text and text that has characters but no digit; trimming tells
    // them apart.
    case DecimalText::Fault::Empty:
        return p_text.trimmed().isEmpty() ? refuse(tr("The field holds no number."))
                                          : refuse(tr("“%1” holds no digit.").arg(p_text));
    case DecimalText::Fault::NotANumber:
        return refuse(tr("“%1” is not a number.").arg(p_text));
    case DecimalText::Fault::TwoDecimalMarks:
        return refuse(tr("“%1” has more than one decimal mark.").arg(p_text));
    case DecimalText::Fault::MisplacedSign:
        return refuse(tr("In “%1” a sign stands elsewhere than at the start.").arg(p_text));
    case DecimalText::Fault::MisplacedGroupSeparator:
        return refuse(tr("In “%1” a digit group separator stands where no group of digits ends.").arg(p_text));
    case DecimalText::Fault::TooLarge:
        return refuse(tr("“%1” is too large.").arg(p_text));
    }

    // Must come before the sign check below, or "-0" would be refused where the lowest bound is 0.
    if (reading.count == 0)
        result.number.negative = false; // "-0" is zero
    // With 2 decimals kept, 12.345 stops here; with -1 the check is skipped.
    if (m_decimals >= 0 && result.number.decimals.size() > m_decimals) {
        if (m_decimals == 0)
            return refuse(tr("“%1” is not a whole number.").arg(p_text));
        if (m_decimals == 1)
            return refuse(tr("“%1” has more than 1 decimal.").arg(p_text));
        return refuse(tr("“%1” has more than %2 decimals.").arg(p_text, QString::number(m_decimals)));
    }
    const int shownDecimals = qMax(m_decimals, 0);
    // Gives a negative entry its own message; the lower bound check further down then serves
    // fields that allow negatives or start above zero.
    if (result.number.negative && m_bottom >= 0)
        return refuse(tr("This field takes no negative amount."));
    // Both bounds are inclusive: a value equal to either one is taken.
    const double value = result.number.toDouble();
    if (value > m_top) {
        return refuse(tr("%1 is above the largest amount allowed here, %2.")
                          .arg(p_text.trimmed(), m_locale.toString(m_top, 'f', shownDecimals)));
    }
    if (value < m_bottom) {
        return refuse(tr("%1 is below the smallest amount allowed here, %2.")
                          .arg(p_text.trimmed(), m_locale.toString(m_bottom, 'f', shownDecimals)));
    }
    result.count = reading.count;
    return result;
}
