#include "campaign/floatdecimal.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

namespace KELVOR {

namespace {

/** A signed run of digits with at most one point, read from p_text up to p_end or the first
 *  other character (`stop`): the digits as one number, the significant ones counted (up to
 *  one past p_most, where reading ends) and those after the point. */
struct DigitRun
{
    bool negative = false;
    qint64 digits = 0;
    int significant = 0;
    int decimals = 0;
    bool any = false;
    const char *stop = nullptr;
};

DigitRun readDigits(const char *p_text, const char *p_end, int p_most)
{
    DigitRun run;
    const char *c = p_text;
    run.negative = c < p_end && *c == '-';
    if (run.negative)
        ++c;
    bool afterPoint = false;
    for (; c < p_end && run.significant <= p_most; ++c) {
        if (*c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (*c < '0' || *c > '9')
            break;
        run.any = true;
        run.digits = run.digits * 10 + (*c - '0');
        // Leading zeros are no significant digits.
        run.significant += run.digits != 0 ? 1 : 0;
        run.decimals += afterPoint ? 1 : 0;
    }
    run.stop = c;
    return run;
}

} // namespace

std::optional<FloatDecimal> FloatDecimal::of(float p_value)
{
    if (!std::isfinite(p_value))
        return std::nullopt;
    if (p_value == 0.0f)
        return FloatDecimal(0, 0);
    // The shortest text that reads back to the same float: "9.975e+00", "-1.5e-09".
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text), p_value, std::chars_format::scientific);
    if (written.ec != std::errc())
        return std::nullopt;
    const DigitRun run = readDigits(text, written.ptr, 9);
    int exponent = 0;
    const char *e = run.stop;
    if (e < written.ptr && *e == 'e')
        std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), written.ptr, exponent);
    return FloatDecimal(run.negative ? -run.digits : run.digits, exponent - run.decimals);
}

std::optional<FloatDecimal> FloatDecimal::ofText(const char *p_text)
{
    if (!p_text)
        return std::nullopt;
    const char *end = p_text + std::strlen(p_text);
    const DigitRun run = readDigits(p_text, end, MostTextDigits);
    if (!run.any || run.stop != end || run.significant > MostTextDigits)
        return std::nullopt;
    return FloatDecimal(run.negative ? -run.digits : run.digits, -run.decimals);
}

std::optional<float> FloatDecimal::nearestFloat(const DecimalText::Number &p_number)
{
    // Read straight into a float: going through a double would round twice.
    const QByteArray text = p_number.cForm().toLatin1();
    const char *end = text.constData() + text.size();
    float value = 0.0f;
    const std::from_chars_result read = std::from_chars(text.constData(), end, value);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    const QString digits = p_number.whole + p_number.decimals;
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar p_digit) { return p_digit == u'0'; });
    if (value == 0.0f && !zero)
        return std::nullopt;
    return value;
}

qint64 FloatDecimal::scaled(int p_places) const
{
    constexpr qint64 Most = std::numeric_limits<qint64>::max();
    const bool negative = m_significand < 0;
    // At most nine digits: the magnitude stays far inside 128 bits while it is checked
    // against the 64-bit limit after each step.
    __int128 magnitude = negative ? -m_significand : m_significand;
    const int shift = m_exponent + p_places;
    if (shift >= 0) {
        for (int i = 0; i < shift && magnitude <= Most; ++i)
            magnitude *= 10;
        if (magnitude > Most)
            magnitude = Most;
    } else {
        int dropped = -shift;
        __int128 divisor = 1;
        for (; dropped > 0 && divisor <= magnitude; --dropped)
            divisor *= 10;
        // Digits still to drop make the divisor more than twice the magnitude: nothing is
        // left. Otherwise halves round away from zero.
        magnitude = dropped > 0 ? 0 : (magnitude + divisor / 2) / divisor;
    }
    return negative ? -qint64(magnitude) : qint64(magnitude);
}

DecimalText::Number FloatDecimal::number() const
{
    DecimalText::Number number;
    number.negative = m_significand < 0;
    QString digits = QString::number(number.negative ? -m_significand : m_significand);
    if (m_exponent >= 0) {
        number.whole = m_significand == 0 ? QStringLiteral("0") : digits + QString(m_exponent, QLatin1Char('0'));
        return number;
    }
    const qsizetype places = -m_exponent;
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, QLatin1Char('0')));
    number.whole = digits.left(digits.size() - places);
    number.decimals = digits.right(places);
    return number;
}

} // namespace KELVOR
