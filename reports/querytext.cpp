/*
 * Cuts query texts into components, tests texts for numbers and operators, and writes answers as
 * text. queryParts finds the cuts and returns views into the caller's text; splitQuery copies them
 * for callers that need strings of their own. A quoted argument survives the cut in one piece,
 * dots included, and quotedArgument then takes it out of its component.
 */
#include "reports/querytext.h"

#include <array>
#include <charconv>

namespace KELVOR {

bool isANumber(QString p_text)
{
    // Most texts asked are queries, which begin with a letter: no number does.
    if (!p_text.isEmpty() && p_text.at(0).isLetter() && p_text.at(0).unicode() < 128)
        return false;
    bool ok = false;
    // Base 0 accepts "-5" and "0x1F" and reads "010" as octal 8; "1.5", an empty text and numbers
    // beyond int fail.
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
    // Inner spaces stay: "  a b " gives start 2 and end 5, hence "a b". A text of spaces alone
    // gives an empty one.
    return p_text.mid(start, end - start);
}

qsizetype findText(QStringView p_text, QStringView p_needle, qsizetype p_from, qsizetype p_anchor)
{
    if (p_from < 0 || p_from > p_text.size())
        return -1;
    if (p_needle.isEmpty())
        return p_from;
    if (p_anchor < 0 || p_anchor >= p_needle.size())
        p_anchor = 0;
    const QChar anchor = p_needle.at(p_anchor);
    const qsizetype last = p_text.size() - p_needle.size();
    // The search looks for the anchor character and compares the whole needle only there, so a
    // rare anchor saves comparisons. For "ab" in "aab" with anchor 1, 'b' is found at 2 and the
    // match starts at 1. The bound by last keeps the slice inside the text and skips the loop when
    // the needle is longer.
    for (qsizetype at = p_text.indexOf(anchor, p_from + p_anchor); at >= 0 && at - p_anchor <= last;
         at = p_text.indexOf(anchor, at + 1)) {
        if (p_text.sliced(at - p_anchor, p_needle.size()) == p_needle)
            return at - p_anchor;
    }
    return -1;
}

QStringList splitQuery(const QString &p_query)
{
    QStringList components;
    for (const QStringView part : queryParts(p_query))
        components << part.toString();
    return components;
}

QueryParts queryParts(QStringView p_query)
{
    // Queries are asked by the thousand: cut by position, without a text per component.
    const auto trimmed = [](QStringView p_part) {
        while (!p_part.isEmpty() && p_part.front() == QLatin1Char(' '))
            p_part = p_part.sliced(1);
        while (!p_part.isEmpty() && p_part.back() == QLatin1Char(' '))
            p_part.chop(1);
        return p_part;
    };
    QueryParts parts;
    bool inQuotes = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < p_query.size(); ++i) {
        const QChar c = p_query.at(i);
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
        } else if (c == QLatin1Char('.') && !inQuotes) {
            parts.append(trimmed(p_query.sliced(start, i - start)));
            start = i + 1;
        }
    }
    // A final dot adds no empty component, but a double one does: "a." gives one part, "a..b"
    // three.
    if (start < p_query.size())
        parts.append(trimmed(p_query.sliced(start)));
    return parts;
}

std::optional<QString> quotedArgument(const QString &p_component, QLatin1StringView p_prefix)
{
    const QString opening = p_prefix + QLatin1String("(\"");
    const QLatin1StringView closing("\")");
    // The length test keeps opening and closing from sharing a quote: for prefix F, F(") passes
    // both other tests but has 4 characters, not 5. F("") gives an empty argument, which differs
    // from no match.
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
    // to_chars writes no terminating null, so the length comes from the end pointer.
    return QString::fromLatin1(digits.data(), written.ptr - digits.data());
}

} // namespace

QString valueText(const QVariant &p_value)
{
    switch (p_value.metaType().id()) {
    case QMetaType::Float:
        // A float keeps its own case because widening it first would turn 0.1 into
        // 0.10000000149011612.
        return plainDecimal(p_value.toFloat());
    case QMetaType::Double:
        return plainDecimal(p_value.toDouble());
    case QMetaType::QString:
        // Most answers: the text itself, without the toolkit's conversion.
        return *static_cast<const QString *>(p_value.constData());
    default:
        return p_value.toString();
    }
}

} // namespace KELVOR
