#include "campaign/decimaltext.h"

#include <QList>

#include <algorithm>
#include <array>
#include <limits>

namespace KELVOR {

namespace {

constexpr int kScaleDigits = 4;
constexpr std::array<qint64, 5> kPowers{1, 10, 100, 1000, 10000};

char32_t firstCodePoint(const QString &p_text, char32_t p_fallback)
{
    const QList<uint> points = p_text.toUcs4();
    return points.size() == 1 ? char32_t(points.constFirst()) : p_fallback;
}

// Right-to-left and left-to-right marks that some locales put around a sign.
bool isDirectionMark(char32_t p_point)
{
    return p_point == 0x061C || p_point == 0x200E || p_point == 0x200F;
}

/** The characters of a text, direction marks dropped, blanks around it trimmed. */
QList<char32_t> codePoints(const QString &p_text)
{
    QList<char32_t> points;
    for (const uint point : p_text.trimmed().toUcs4())
        if (!isDirectionMark(point))
            points.append(point);
    return points;
}

/** The sizes of the last group and of the groups before it, as the locale writes them
 *  ("12,34,567" groups by 3 then 2); 3 and 3 for a locale that writes no groups. */
std::pair<int, int> groupSizes(const QLocale &p_locale)
{
    QLocale grouping = p_locale;
    grouping.setNumberOptions(p_locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString sample = grouping.toString(qlonglong(1234567890123));
    QList<int> runs{0};
    for (const uint point : sample.toUcs4()) {
        if (QChar::isDigit(char32_t(point)))
            ++runs.last();
        else
            runs.append(0);
    }
    if (runs.size() < 2)
        return {3, 3};
    const int primary = runs.at(runs.size() - 1);
    const int secondary = runs.size() > 2 ? runs.at(runs.size() - 2) : primary;
    return {primary, secondary};
}

/** How each character of a number reads in a locale. */
class Characters
{
public:
    // Every other character is a digit ('0' to '9' after mapping) or refused.
    enum Role : char { Digit = 'n', Decimal = 'd', Other = 'o', Group = 'g', Both = 'b', Sign = 's', Foreign = 'x' };

    explicit Characters(const QLocale &p_locale)
        : m_zero(firstCodePoint(p_locale.zeroDigit(), U'0'))
        , m_decimal(firstCodePoint(p_locale.decimalPoint(), U'.'))
        , m_other(m_decimal == U'.' ? U',' : U'.')
        , m_group(firstCodePoint(p_locale.groupSeparator(), U','))
    {
        for (const char32_t sign : codePoints(p_locale.negativeSign() + p_locale.positiveSign()))
            m_signs.append(sign);
        m_signs << U'-' << U'+' << U'\u2212';
        m_minus << U'-' << U'\u2212';
        for (const char32_t sign : codePoints(p_locale.negativeSign()))
            m_minus.append(sign);
    }

    Role role(char32_t p_point) const
    {
        if (digit(p_point) >= 0)
            return Digit;
        if (p_point == m_decimal)
            return Decimal;
        const bool group = p_point == m_group || p_point == U' ' || p_point == U'\u00A0' || p_point == U'\u202F'
                           || (m_group == U'\u2019' && p_point == U'\'');
        if (p_point == m_other)
            return group ? Both : Other;
        if (group)
            return Group;
        return m_signs.contains(p_point) ? Sign : Foreign;
    }
    int digit(char32_t p_point) const
    {
        if (p_point >= U'0' && p_point <= U'9')
            return int(p_point - U'0');
        if (p_point >= m_zero && p_point <= m_zero + 9)
            return int(p_point - m_zero);
        return -1;
    }
    bool isMinus(char32_t p_point) const { return m_minus.contains(p_point); }

private:
    char32_t m_zero;
    char32_t m_decimal;
    char32_t m_other;
    char32_t m_group;
    QList<char32_t> m_signs;
    QList<char32_t> m_minus;
};

bool isSeparator(char p_role)
{
    return p_role == Characters::Group || p_role == Characters::Both;
}

/** Where the decimal mark stands in the roles (-1: none), or the fault of the marks.
 *  p_digits: the digits in their places (a blank for every other character); p_primary:
 *  the size of the locale's last digit group. */
std::pair<qsizetype, DecimalText::Fault> decimalMark(const QByteArray &p_roles, const QString &p_digits, int p_primary)
{
    using Fault = DecimalText::Fault;
    const qsizetype own = p_roles.count(char(Characters::Decimal));
    const qsizetype other = p_roles.count(char(Characters::Other));
    if (own > 1 || other > 1 || (own == 1 && other == 1))
        return {-1, Fault::TwoDecimalMarks};
    if (own == 1)
        return {p_roles.indexOf(char(Characters::Decimal)), Fault::None};
    if (other == 1)
        return {p_roles.indexOf(char(Characters::Other)), Fault::None};
    // A character that both groups and marks decimals groups where a group ends after it
    // and a number stands before it ("0,001" is no thousand); otherwise the last one marks
    // the decimals, and then it may serve nowhere else.
    const qsizetype last = p_roles.lastIndexOf(char(Characters::Both));
    if (last < 0)
        return {-1, Fault::None};
    const QByteArray after = p_roles.mid(last + 1);
    const QString before = QString(p_digits.left(last)).remove(QLatin1Char(' ')).remove(QLatin1Char('0'));
    if (after.contains(char(Characters::Group)) || (after.size() == p_primary && !before.isEmpty()))
        return {-1, Fault::None};
    if (p_roles.count(char(Characters::Both)) > 1)
        return {-1, Fault::TwoDecimalMarks};
    return {last, Fault::None};
}

} // namespace

QString DecimalText::Number::cForm() const
{
    return (negative ? QStringLiteral("-") : QString()) + whole
           + (decimals.isEmpty() ? QString() : QStringLiteral(".") + decimals);
}

DecimalText::DecimalText(const QLocale &p_locale)
    : m_locale(p_locale)
{
}

DecimalText::Reading DecimalText::read(const QString &p_text) const
{
    Reading reading;
    const Characters characters(m_locale);
    QList<char32_t> points = codePoints(p_text);
    if (!points.isEmpty() && characters.role(points.constFirst()) == Characters::Sign) {
        reading.number.negative = characters.isMinus(points.constFirst());
        points.removeFirst();
    }

    QByteArray roles;
    QString digits;
    for (const char32_t point : points) {
        const Characters::Role role = characters.role(point);
        if (role == Characters::Foreign) {
            reading.fault = Fault::NotANumber;
            return reading;
        }
        if (role == Characters::Sign) {
            reading.fault = Fault::MisplacedSign;
            return reading;
        }
        roles.append(char(role));
        digits.append(role == Characters::Digit ? QChar(u'0' + characters.digit(point)) : QChar(u' '));
    }

    const bool grouped = roles.contains(char(Characters::Group)) || roles.contains(char(Characters::Both));
    const auto [primary, secondary] = grouped ? groupSizes(m_locale) : std::pair<int, int>{3, 3};
    const auto [mark, fault] = decimalMark(roles, digits, primary);
    if (fault != Fault::None) {
        reading.fault = fault;
        return reading;
    }

    const QByteArray decimalRoles = mark < 0 ? QByteArray() : roles.mid(mark + 1);
    for (const char role : decimalRoles) {
        if (role != Characters::Digit) {
            reading.fault = isSeparator(role) ? Fault::MisplacedGroupSeparator : Fault::TwoDecimalMarks;
            return reading;
        }
    }

    // Groups of the whole part: the first of any length, the last of the locale's size,
    // those between of either of its sizes.
    const QStringList groups = (mark < 0 ? digits : digits.left(mark)).split(QLatin1Char(' '));
    for (qsizetype i = 0; i < groups.size() && groups.size() > 1; ++i) {
        const qsizetype size = groups.at(i).size();
        const bool fits = i == 0 ? size > 0
                                 : (i == groups.size() - 1 ? size == primary : size == primary || size == secondary);
        if (!fits) {
            reading.fault = Fault::MisplacedGroupSeparator;
            return reading;
        }
    }
    QString whole = groups.join(QString());
    const QString decimals = mark < 0 ? QString() : digits.mid(mark + 1);
    if (whole.isEmpty() && decimals.isEmpty()) {
        reading.fault = Fault::Empty;
        return reading;
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");

    // The parts stand also for a number beyond the count: a figure that is no amount (a
    // unit's factor) is read from them.
    reading.number.whole = whole;
    reading.number.decimals = decimals;

    // The count in integers: whole × 10000 + four decimals, the fifth rounding half away.
    qint64 count = 0;
    const QString scaled = whole + (decimals + QString(kScaleDigits, QLatin1Char('0'))).left(kScaleDigits);
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    for (const QChar c : scaled) {
        const int digit = c.unicode() - u'0';
        if (count > (largest - digit) / 10) {
            reading.fault = Fault::TooLarge;
            return reading;
        }
        count = count * 10 + digit;
    }
    if (decimals.size() > kScaleDigits && decimals.at(kScaleDigits) >= QLatin1Char('5')) {
        if (count == largest) {
            reading.fault = Fault::TooLarge;
            return reading;
        }
        ++count;
    }

    reading.count = reading.number.negative ? -count : count;
    return reading;
}

QString DecimalText::write(const Number &p_number, bool p_grouped) const
{
    // Amounts are written by the thousand: the locale is changed (and so copied) only
    // when the options differ, and digits are mapped only for a locale of other digits.
    QLocale locale = m_locale;
    QLocale::NumberOptions options = m_locale.numberOptions();
    if (!p_grouped)
        options |= QLocale::OmitGroupSeparator;
    if (options != m_locale.numberOptions())
        locale.setNumberOptions(options);

    bool fits = false;
    const qulonglong whole = p_number.whole.toULongLong(&fits);
    const QString zeroDigit = locale.zeroDigit();
    const bool asciiDigits = zeroDigit == QLatin1String("0");
    const auto localDigits = [&zeroDigit, asciiDigits](const QString &p_ascii) {
        if (asciiDigits)
            return p_ascii;
        const QList<uint> zero = zeroDigit.toUcs4();
        QString mapped;
        for (const QChar c : p_ascii) {
            const char32_t point = (zero.size() == 1 ? char32_t(zero.constFirst()) : U'0') + (c.unicode() - u'0');
            mapped += QString::fromUcs4(&point, 1);
        }
        return mapped;
    };
    const QString wholeText = fits ? locale.toString(whole) : localDigits(p_number.whole);

    const auto allZeros = [](const QString &p_digits) {
        return std::all_of(p_digits.cbegin(), p_digits.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    };
    const bool negative = p_number.negative && !(allZeros(p_number.whole) && allZeros(p_number.decimals));
    if (p_number.decimals.isEmpty() && !negative)
        return wholeText;
    const QString sign = negative ? locale.negativeSign() : QString();
    const QString point = p_number.decimals.isEmpty() ? QString() : locale.decimalPoint();
    const QString decimals = localDigits(p_number.decimals);
    QString text;
    text.reserve(sign.size() + wholeText.size() + point.size() + decimals.size());
    text += sign;
    text += wholeText;
    text += point;
    text += decimals;
    return text;
}

QString DecimalText::write(qint64 p_count, int p_decimals) const
{
    return write(fromCount(p_count, p_decimals), true);
}

DecimalText::Number DecimalText::fromCount(qint64 p_count, int p_decimals)
{
    // The magnitude as unsigned: the smallest count has no positive counterpart.
    quint64 magnitude = p_count < 0 ? quint64(0) - quint64(p_count) : quint64(p_count);
    const int kept = qBound(0, p_decimals, kScaleDigits);
    const quint64 divisor = quint64(kPowers[size_t(kScaleDigits - kept)]);
    quint64 scaled = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor)
        ++scaled;
    const quint64 unit = quint64(kPowers[size_t(kept)]);

    Number number;
    number.negative = p_count < 0;
    number.whole = QString::number(scaled / unit);
    if (kept > 0)
        number.decimals = QString::number(scaled % unit).rightJustified(kept, QLatin1Char('0'));
    if (p_decimals > kept)
        number.decimals += QString(p_decimals - kept, QLatin1Char('0'));
    return number;
}

} // namespace KELVOR
