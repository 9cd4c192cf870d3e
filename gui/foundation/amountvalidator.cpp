#include "foundation/amountvalidator.h"

#include "campaign/decimaltext.h"

#include <QLocale>

#include <cmath>

using KELVOR::DecimalText;

namespace {

int wholeDigits(double p_bound)
{
    return int(QString::number(std::floor(std::abs(p_bound)), 'f', 0).size());
}

bool holdsMinus(const QString &p_text)
{
    return p_text.contains(QLatin1Char('-')) || p_text.contains(QChar(0x2212))
           || p_text.contains(QLocale().negativeSign());
}

QString faultText(DecimalText::Fault p_fault, const QString &p_text)
{
    switch (p_fault) {
    case DecimalText::Fault::None:
        return QString();
    case DecimalText::Fault::Empty:
        return AmountValidator::tr("“%1” holds no digit.").arg(p_text);
    case DecimalText::Fault::NotANumber:
        return AmountValidator::tr("“%1” is not a number.").arg(p_text);
    case DecimalText::Fault::TwoDecimalMarks:
        return AmountValidator::tr("“%1” has more than one decimal mark.").arg(p_text);
    case DecimalText::Fault::MisplacedSign:
        return AmountValidator::tr("In “%1” a sign stands elsewhere than at the start.").arg(p_text);
    case DecimalText::Fault::MisplacedGroupSeparator:
        return AmountValidator::tr("In “%1” a digit group separator stands where no group of digits ends.")
            .arg(p_text);
    case DecimalText::Fault::TooLarge:
        return AmountValidator::tr("“%1” is too large.").arg(p_text);
    }
    return QString();
}

} // namespace

AmountValidator::AmountValidator(int p_decimals, double p_bottom, double p_top, QObject *p_parent)
    : QValidator(p_parent), m_decimals(p_decimals), m_bottom(p_bottom), m_top(p_top)
{
}

QValidator::State AmountValidator::validate(QString &p_input, int &p_position) const
{
    Q_UNUSED(p_position)
    QString why;
    const State state = judge(p_input, &why);
    if (state == Invalid)
        m_lastRefusal = why;
    return state;
}

QString AmountValidator::refusal(const QString &p_text) const
{
    QString why;
    return judge(p_text, &why) == Acceptable ? QString() : why;
}

QValidator::State AmountValidator::judge(const QString &p_text, QString *p_why) const
{
    QString why;
    const State state = [&] {
        if (p_text.trimmed().isEmpty()) {
            why = tr("The field holds no amount.");
            return Intermediate;
        }
        const DecimalText reader;
        const DecimalText::Reading reading = reader.read(p_text);
        if (!reading.ok()) {
            why = faultText(reading.fault, p_text);
            if (reading.fault == DecimalText::Fault::NotANumber || reading.fault == DecimalText::Fault::TooLarge)
                return Invalid;
            // Readable once more digits come: a group or a number under way.
            for (int more = 1; more <= 3; ++more) {
                const QString longer = p_text + QString(more, QLatin1Char('0'));
                if (reader.read(longer).ok())
                    return judge(longer, nullptr) == Invalid ? Invalid : Intermediate;
            }
            // Made of what numbers are made of, but misplaced: it stays as typed, so that
            // leaving the field can say why it is refused.
            return m_bottom >= 0 && holdsMinus(p_text) ? Invalid : Intermediate;
        }

        const DecimalText::Number &number = reading.number;
        const QLocale locale;
        const int shownDecimals = qMax(m_decimals, 0);
        if (m_decimals >= 0 && number.decimals.size() > m_decimals) {
            why = tr("“%1” has more than %n decimal(s).", nullptr, m_decimals).arg(p_text);
            return Invalid;
        }
        if (number.negative && m_bottom >= 0) {
            why = tr("This field takes no negative amount.");
            return Invalid;
        }
        const double value = number.toDouble();
        if (value > m_top) {
            why = tr("%1 is above the largest amount allowed here, %2.")
                      .arg(p_text, locale.toString(m_top, 'f', shownDecimals));
            return number.whole.size() > wholeDigits(m_top) ? Invalid : Intermediate;
        }
        if (value < m_bottom) {
            why = tr("%1 is below the smallest amount allowed here, %2.")
                      .arg(p_text, locale.toString(m_bottom, 'f', shownDecimals));
            return value < 0 && number.whole.size() > wholeDigits(m_bottom) ? Invalid : Intermediate;
        }
        return Acceptable;
    }();
    if (p_why)
        *p_why = why;
    return state;
}
