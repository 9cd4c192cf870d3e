#include "exchange/csvtitleline.h"

#include <algorithm>
#include <vector>

namespace {

/** What the values below one field of the first record are like. */
struct Below
{
    int filled = 0;
    int numbers = 0;   // a digit, no letter: a phone, a zip code, a date, an amount
    int addresses = 0; // an "@": an e-mail address
    int withDigit = 0;
    int sexes = 0;
    int repeats = 0; // the first record's field again
};

bool hasLetter(QStringView p_text)
{
    return std::any_of(p_text.begin(), p_text.end(), [](QChar p_char) { return p_char.isLetter(); });
}

bool hasDigit(QStringView p_text)
{
    return std::any_of(p_text.begin(), p_text.end(), [](QChar p_char) { return p_char.isDigit(); });
}

bool isMost(int p_count, int p_of)
{
    return 2 * p_count > p_of;
}

/** One walk over the records below, for every column at once. */
std::vector<Below> describe(const QList<QStringList> &p_records)
{
    const QStringList sexes = ImportCheck::maleWords() + ImportCheck::femaleWords();
    const QStringList &first = p_records.first();
    std::vector<Below> columns(size_t(first.size()));
    // Words are compared only below a field that is a title.
    QStringList titles;
    for (const QString &field : first)
        titles << (CSVTitleLine::columnTitled(field.trimmed()) ? field.trimmed() : QString());
    for (qsizetype row = 1; row < p_records.size(); ++row) {
        const QStringList &record = p_records.at(row);
        for (qsizetype column = 0; column < first.size() && column < record.size(); ++column) {
            const QString value = record.at(column).trimmed();
            if (value.isEmpty())
                continue;
            Below &below = columns[size_t(column)];
            ++below.filled;
            const bool digit = hasDigit(value);
            below.withDigit += digit;
            below.numbers += digit && !hasLetter(value);
            below.addresses += value.contains(QLatin1Char('@'));
            if (titles.at(column).isEmpty())
                continue;
            below.sexes += sexes.contains(value, Qt::CaseInsensitive);
            below.repeats += value.compare(titles.at(column), Qt::CaseInsensitive) == 0;
        }
    }
    return columns;
}

/** Whether the values below a field deny that it names p_column. */
bool gainsays(ImportColumn p_column, const Below &p_below)
{
    if (p_below.repeats > 0)
        return true;
    if (p_below.filled == 0)
        return false;
    switch (p_column) {
    case ImportColumn::Email: return !isMost(p_below.addresses, p_below.filled);
    case ImportColumn::Phone: return !isMost(p_below.withDigit, p_below.filled);
    case ImportColumn::Sex: return !isMost(p_below.sexes, p_below.filled);
    default: return false;
    }
}

/** Whether most values below are numbers, or most are e-mail addresses: a column whose
 *  title reads unlike its values. */
bool isTyped(const Below &p_below)
{
    return isMost(p_below.numbers, p_below.filled) || isMost(p_below.addresses, p_below.filled);
}

/** A word above a column of numbers or of e-mail addresses: no value of that column. A
 *  dash, a mark or an empty field stands for a value the first person lacks. */
bool standsApart(const QString &p_field, const Below &p_below)
{
    return hasLetter(p_field)
        && (isMost(p_below.numbers, p_below.filled)
            || (isMost(p_below.addresses, p_below.filled) && !p_field.contains(QLatin1Char('@'))));
}

} // namespace

std::optional<ImportColumn> CSVTitleLine::columnTitled(const QString &p_title)
{
    const QStringList titles = ImportCheck::columnTitles();
    const QStringList ownTitles = ImportCheck::untranslatedColumnTitles();
    for (qsizetype column = 0; column < titles.size(); ++column) {
        if (p_title.compare(titles.at(column), Qt::CaseInsensitive) == 0
            || p_title.compare(ownTitles.value(column), Qt::CaseInsensitive) == 0)
            return ImportColumn(column);
    }
    return std::nullopt;
}

QList<ImportColumn> CSVTitleLine::columnsNamedBy(const QList<QStringList> &p_records)
{
    if (p_records.isEmpty())
        return {};
    const QStringList &first = p_records.first();
    const std::vector<Below> below = describe(p_records);
    QList<ImportColumn> columns;
    int filled = 0;
    int titles = 0; // fields that name a column, "None" too
    int typed = 0;  // fields above a column of numbers or of e-mail addresses
    int apart = 0;  // those of them that read unlike the values below
    bool namesOne = false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QString field = first.at(i).trimmed();
        const std::optional<ImportColumn> titled = field.isEmpty() ? std::nullopt : columnTitled(field);
        const ImportColumn column = titled.value_or(ImportColumn::None);
        // Once the line is taken as the titles, each names its column: the values below a
        // gainsaid one are for the checks of OK to refuse.
        columns << column;
        if (field.isEmpty())
            continue;
        const Below &values = below[size_t(i)];
        const bool names = titled.has_value() && !gainsays(column, values);
        ++filled;
        titles += names;
        namesOne = namesOne || (names && column != ImportColumn::None);
        typed += isTyped(values);
        apart += standsApart(field, values);
    }
    // Titles the grid does not know tell only by reading unlike every typed column below
    // them, two at least: a first person may write a word for one phone she lacks.
    const bool named = namesOne && (isMost(titles, filled) || apart > 0);
    return named || (typed >= 2 && apart == typed) ? columns : QList<ImportColumn>();
}
