#include "reports/querytext.h"

#include <array>
#include <charconv>

namespace KELVOR {

bool isANumber(QString p_text)
{
    bool ok = false;
    p_text.toInt(&ok, 0);
    return ok;
}

bool isAFNumber(QString p_text)
{
    bool ok = false;
    p_text.toDouble(&ok);
    return ok;
}

bool isAnOperator(char p_character)
{
    return p_character == '+' || p_character == '-' || p_character == '*' || p_character == '/';
}

bool isAnOperator(QString p_text)
{
    return p_text.size() == 1 && isAnOperator(p_text.at(0).toLatin1());
}

QString cleanString(const QString &p_text)
{
    qsizetype start = 0;
    qsizetype end = p_text.size();
    while (start < end && p_text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && p_text.at(end - 1) == QLatin1Char(' '))
        --end;
    return p_text.mid(start, end - start);
}

QStringList splitQuery(const QString &p_query)
{
    QStringList components;
    QString current;
    bool inQuotes = false;
    for (const QChar c : p_query) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            current += c;
        } else if (c == QLatin1Char('.') && !inQuotes) {
            components << cleanString(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        components << cleanString(current);
    return components;
}

std::optional<QString> quotedArgument(const QString &p_component, QLatin1StringView p_prefix)
{
    const QString opening = p_prefix + QLatin1String("(\"");
    const QLatin1StringView closing("\")");
    if (p_component.size() < opening.size() + closing.size()
        || !p_component.startsWith(opening) || !p_component.endsWith(closing))
        return std::nullopt;
    return p_component.mid(opening.size(), p_component.size() - opening.size() - closing.size());
}

namespace {

/** The shortest decimal text that reads back to the same number, never in exponent form. */
template <class Number> QString plainDecimal(Number p_number)
{
    std::array<char, 400> digits{};
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), p_number, std::chars_format::fixed);
    return QString::fromLatin1(digits.data(), written.ptr - digits.data());
}

} // namespace

QString valueText(const QVariant &p_value)
{
    switch (p_value.metaType().id()) {
    case QMetaType::Float:
        return plainDecimal(p_value.toFloat());
    case QMetaType::Double:
        return plainDecimal(p_value.toDouble());
    default:
        return p_value.toString();
    }
}

} // namespace KELVOR
