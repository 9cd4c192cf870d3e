/*
 * Turns a formatted amount into the words of a cheque, in French or English. amountInWords() finds
 * the decimal point, strips each side to bare digits, and passes the whole units to
 * nombreEnLettres() or numberInEnglish(). Both cut the digits into groups of three with
 * extractionTranche() and go from the highest rank down, skipping groups that are zero. The French
 * helpers then split a group into hundreds, tens and units, where the spelling rules sit. There is
 * no shared state beyond constant tables.
 */
#include "reports/amountinwords.h"

#include "reports/querytext.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace KELVOR {

namespace {

const QString Start = QStringLiteral("***");
const QString End = QStringLiteral("###");
// The group extraction reaches five groups of three digits.
constexpr qsizetype MaxDigits = 15;

QByteArray word(const std::array<const char *, 10> &p_words, int p_index)
{
    // An index outside the table gives an empty text instead of a read past its end.
    return p_index >= 0 && p_index < int(p_words.size()) ? QByteArray(p_words[p_index]) : QByteArray();
}

/** The digits of the text, in order. */
QString digitsOf(QStringView p_text)
{
    QString digits;
    for (const QChar c : p_text) {
        // Only ASCII digits count, because asciiEnChiffre() later subtracts 48 from the character
        // code.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

/** One group of three digits in English, 1 to 999. */
QByteArray englishGroup(int p_value)
{
    static constexpr std::array<const char *, 20> units = {
        "", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
        "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<const char *, 10> tens = {"", "", "twenty", "thirty", "forty",
                                                          "fifty", "sixty", "seventy", "eighty", "ninety"};
    QByteArrayList words;
    if (p_value >= 100)
        words << QByteArray(units[p_value / 100]) + " hundred";
    const int rest = p_value % 100;
    // 125 gives "one hundred" and "twenty-five", 340 ends in a plain "forty", and 17 comes
    // straight from the units table. A rest of 0 adds nothing.
    if (rest >= 20)
        words << QByteArray(tens[rest / 10]) + (rest % 10 ? '-' + QByteArray(units[rest % 10]) : QByteArray());
    else if (rest > 0)
        words << units[rest];
    return words.join(' ');
}

} // namespace

QString markedAmount(const QString &p_document)
{
    const qsizetype start = findText(p_document, Start);
    if (start < 0)
        return QString();
    const qsizetype from = start + Start.size();
    const qsizetype next = findText(p_document, Start, from);
    // The next "***" bounds the search, so that an unclosed marker does not take the "###" of a
    // later one. A length of -1 takes everything to the end.
    QString amount = p_document.mid(from, next < 0 ? -1 : next - from);
    const qsizetype end = amount.indexOf(End);
    if (end >= 0)
        amount.truncate(end);
    return amount;
}

QString amountInWords(const QString &p_amount, const QString &p_language, const QString &p_currency)
{
    // A minus sign before the first digit, after a currency sign or blanks as well.
    const qsizetype firstDigit = p_amount.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
    // "$-5.00" is negative, "5.00-" is not. Without any digit the whole text is searched.
    const bool negative = p_amount.left(firstDigit < 0 ? p_amount.size() : firstDigit).contains(QLatin1Char('-'));
    const qsizetype point = decimalPointOf(p_amount, QLocale().decimalPoint());
    const QString whole = digitsOf(QStringView(p_amount).left(point < 0 ? p_amount.size() : point));
    // The hundredths are cut, not rounded: "12.5" gives "50" and "7.9999" gives "99".
    const QString cents = point < 0 ? QStringLiteral("00")
                                    : digitsOf(QStringView(p_amount).mid(point + 1)).left(2).leftJustified(2, QLatin1Char('0'));
    // Leading zeros count towards the limit too.
    if (whole.size() > MaxDigits)
        return QString();
    const bool french = p_language.section(QLatin1Char('_'), 0, 0).compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0;
    // nombreEnLettres() starts with a blank, which trimmed() removes; the English words have none.
    QString words = french ? QString::fromUtf8(nombreEnLettres(whole.toLatin1())).trimmed()
                           : QString::fromLatin1(numberInEnglish(whole.toLatin1()));
    // Both functions return nothing for zero, so the word is supplied here; this also keeps the
    // text from being empty when its first letter is raised below.
    if (words.isEmpty())
        words = french ? QStringLiteral("zéro") : QStringLiteral("zero");
    if (negative)
        words.prepend(french ? QStringLiteral("moins ") : QStringLiteral("minus "));
    QString text = words + (french ? QStringLiteral(" et ") : QStringLiteral(" and ")) + cents + QStringLiteral("/100");
    if (!p_currency.isEmpty()) {
        // English names one unit alone in the singular, French anything below two.
        const qint64 units = whole.toLongLong();
        // In English "1.00" is singular while "0.50" and "1.50" are plural; in French all three
        // are singular.
        const bool plural = french ? units >= 2 : !(units == 1 && cents == QLatin1String("00"));
        text += QLatin1Char(' ') + (plural ? pluralCurrencyName(p_currency) : p_currency);
    }
    text[0] = text[0].toUpper();
    return text;
}

qsizetype decimalPointOf(const QString &p_amount, const QString &p_localePoint)
{
    // The group separators a formatted amount may hold beside the two points: blanks, the
    // narrow and the no-break space and the apostrophe are never a decimal point.
    QList<qsizetype> marks;
    for (qsizetype at = 0; at < p_amount.size(); ++at) {
        if (p_amount.at(at) == QLatin1Char('.') || p_amount.at(at) == QLatin1Char(','))
            marks << at;
    }
    if (marks.isEmpty())
        return -1;
    const qsizetype last = marks.last();
    const QChar mark = p_amount.at(last);
    // Two kinds of mark: the last is the decimal point, the others group the thousands.
    for (const qsizetype at : marks) {
        // In "1,234.56" the comma differs from the last mark, so the point at index 5 is returned.
        // In "1,234,567" no mark differs, and the answer is -1.
        if (p_amount.at(at) != mark)
            return last;
    }
    // One kind, more than once: it groups the thousands.
    if (marks.size() > 1)
        return -1;
    // Once: a point unless three digits follow, which are a group of thousands in a format
    // whose decimal point is the other mark.
    const qsizetype digitsAfter = digitsOf(QStringView(p_amount).mid(last + 1)).size();
    // "1,234" has no decimal point when the locale's is ".", but has one at index 1 when it is
    // ",". "1,23" has one in both cases.
    if (digitsAfter == 3 && p_localePoint != QString(mark))
        return -1;
    return last;
}

QString pluralCurrencyName(const QString &p_name)
{
    // The words that a currency's name ends with and whose plural is not made with an "s".
    static const QHash<QString, QString> irregular = {
        {QStringLiteral("krone"), QStringLiteral("kroner")},
        {QStringLiteral("krona"), QStringLiteral("kronor")},
        {QStringLiteral("yen"), QStringLiteral("yen")},
        {QStringLiteral("won"), QStringLiteral("won")},
        {QStringLiteral("rand"), QStringLiteral("rand")},
        {QStringLiteral("yuan"), QStringLiteral("yuan")},
        {QStringLiteral("renminbi"), QStringLiteral("renminbi")},
        {QStringLiteral("baht"), QStringLiteral("baht")},
    };
    QStringList words = p_name.split(QLatin1Char(' '));
    // "Pound sterling": the noun comes before the word that says which.
    qsizetype noun = words.size() - 1;
    // The test on the position keeps the name "sterling" alone from moving before the first word.
    if (noun > 0 && words.at(noun).compare(QLatin1String("sterling"), Qt::CaseInsensitive) == 0)
        --noun;
    QString &word = words[noun];
    const QString lower = word.toLower();
    if (irregular.contains(lower)) {
        const QString plural = irregular.value(lower);
        // The capital is carried over: "Krone" gives "Kroner".
        word = word.at(0).isUpper() ? plural.at(0).toUpper() + plural.mid(1) : plural;
    } else if (lower.endsWith(QLatin1Char('s')) || lower.endsWith(QLatin1Char('x')) || lower.endsWith(QLatin1Char('z'))
               || lower.endsWith(QLatin1String("ch")) || lower.endsWith(QLatin1String("sh"))) {
        word += QLatin1String("es");
    } else if (!lower.isEmpty()) {
        // An empty last word, as in an empty name, is left as it is.
        word += QLatin1Char('s');
    }
    return words.join(QLatin1Char(' '));
}

QByteArray numberInEnglish(const QByteArray &p_digits)
{
    static constexpr std::array<const char *, 6> ranks = {"", "", "thousand", "million", "billion", "trillion"};
    QByteArrayList words;
    if (p_digits.size() > MaxDigits)
        return QByteArray();
    // Rounds up to whole groups: 7 digits make 3 ranks, 15 make 5, the last entry of the table.
    for (int rank = int((p_digits.size() + 2) / 3); rank >= 1; --rank) {
        const int value = evalNombre(extractionTranche(p_digits, rank));
        if (value > 0)
            words << englishGroup(value) + (rank > 1 ? ' ' + QByteArray(ranks[rank]) : QByteArray());
    }
    return words.join(' ');
}

QByteArray nombreEnLettres(const QByteArray &p_digits)
{
    QByteArray result;
    if (p_digits.size() > MaxDigits)
        return result;
    // "1234005" gives " un million deux cent trente-quatre mille cinq".
    for (int rank = int((p_digits.size() + 2) / 3); rank >= 1; --rank) {
        const int value = evalNombre(extractionTranche(p_digits, rank));
        if (value > 0)
            result += ' ' + traductionTranche(value, rank);
    }
    return result;
}

QByteArray traductionTranche(int p_value, int p_rank)
{
    if (p_rank == 1)
        return traductionNombre(p_value);
    // A single thousand is "mille" without "un", a single million is "un million";
    // traductionRang() knows which.
    if (p_value == 1)
        return traductionRang(p_rank, true);
    return traductionNombre(p_value) + ' ' + traductionRang(p_rank, false);
}

QByteArray traductionNombre(int p_value)
{
    const int units = p_value % 10;
    // For 275 this is 27 - 20 = 7.
    const int tens = p_value / 10 - (p_value / 100) * 10;
    const int hundreds = (p_value / 100) % 10;
    QByteArray result;
    if (hundreds > 0) {
        // "cent" takes its "s" only when multiplied and last in the group: 200 is "deux cents",
        // 201 "deux cent un".
        result = traductionCentaine(hundreds, hundreds >= 2 && tens == 0 && units == 0);
        if (tens > 0 || units > 0)
            result += ' ';
    }
    return result + traductionDizaineUnite(tens, units);
}

QByteArray traductionCentaine(int p_hundreds, bool p_plural)
{
    if (p_hundreds == 1)
        return "cent";
    QByteArray result = traductionUnite(p_hundreds) + " cent";
    if (p_plural)
        result += 's';
    return result;
}

QByteArray traductionDizaineUnite(int p_tens, int p_units)
{
    // 70 to 79 and 90 to 99 count on from sixty and eighty with the words for ten to nineteen: 71
    // is "soixante et onze", 75 "soixante-quinze", 91 "quatre-vingt-onze".
    switch (p_tens) {
    case 0:
        return traductionUnite(p_units);
    case 1:
        return traductionDixVingt(p_units);
    case 7:
        return "soixante" + traductionRegleUn(p_units != 1) + traductionDixVingt(p_units);
    case 9:
        return "quatre-vingt-" + traductionDixVingt(p_units);
    default:
        break;
    }
    QByteArray result = traductionDizaine(p_tens);
    // 21 is "vingt et un" but 81 "quatre-vingt-un"; 80 alone takes an "s", "quatre-vingts", and
    // loses it before a unit.
    if (p_units == 1)
        result += traductionRegleUn(p_tens == 8) + "un";
    else if (p_units > 1)
        result += '-' + traductionUnite(p_units);
    else if (p_units == 0 && p_tens == 8)
        result += 's';
    return result;
}

QByteArray traductionUnite(int p_units)
{
    static constexpr std::array<const char *, 10> words = {
        "", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"};
    return word(words, p_units);
}

QByteArray traductionDixVingt(int p_units)
{
    static constexpr std::array<const char *, 10> words = {
        "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
    return word(words, p_units);
}

QByteArray traductionDizaine(int p_tens)
{
    static constexpr std::array<const char *, 10> words = {
        "", "dix", "vingt", "trente", "quarante", "cinquante", "soixante", "soixante", "quatre-vingt", "quatre-vingt"};
    return word(words, p_tens);
}

QByteArray traductionRegleUn(bool p_hyphen)
{
    return p_hyphen ? QByteArray("-") : QByteArray(" et ");
}

QByteArray traductionRang(int p_rank, bool p_one)
{
    // These are long-scale names: rank 4 is "milliard" where English says "billion", and rank 5 is
    // "billion" where English says "trillion". Entries past rank 5 are null pointers and give an
    // empty text.
    static constexpr std::array<const char *, 10> words = {"", "", "mille", "million", "milliard", "billion"};
    QByteArray result = word(words, p_rank);
    // "mille" never varies; from the millions up the name is a noun that takes "un" or a plural
    // "s".
    if (p_rank > 2)
        result = p_one ? "un " + result : result + 's';
    return result;
}

QByteArray extractionTranche(const QByteArray &p_digits, int p_rank)
{
    // "1234567" is padded to "000000001234567": rank 1 reads "567" at 12, rank 3 "001" at 6. More
    // than fifteen digits would shift these positions, so callers check the length first.
    return p_digits.rightJustified(MaxDigits, '0').mid(MaxDigits - 3 * p_rank, 3);
}

int evalNombre(const QByteArray &p_digits)
{
    // "045" runs through 0, 4 and 45, so padding zeros do no harm.
    int value = 0;
    for (const char c : p_digits)
        value = value * 10 + asciiEnChiffre(c);
    return value;
}

int asciiEnChiffre(char p_character)
{
    return int(p_character) - 48;
}

} // namespace KELVOR
