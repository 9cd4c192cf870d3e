#include "foundation/roworder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/** A text read the slow way: QString::toDouble, finite values only. */
RowOrder::Key convertedKey(QString p_text)
{
    RowOrder::Key key;
    bool ok = false;
    const double number = p_text.toDouble(&ok);
    // "nan" and "inf" read as numbers; they would break the order, so they stay texts.
    if (ok && std::isfinite(number)) {
        key.numeric = true;
        key.number = number;
    } else {
        key.text = std::move(p_text);
    }
    return key;
}

bool isDigit(char16_t p_char)
{
    return p_char >= u'0' && p_char <= u'9';
}

/** What a text is for QString::toDouble, where that is certain without converting it. */
enum class TextKind { WholeNumber, NoNumber, Unknown };

TextKind kindOf(const QString &p_text)
{
    if (p_text.isEmpty())
        return TextKind::NoNumber;
    // toDouble skips blanks around the number.
    if (p_text.front().isSpace() || p_text.back().isSpace())
        return TextKind::Unknown;
    // Up to 15 digits are exact in a double, as toDouble reads them.
    bool digitsOnly = p_text.size() <= 15;
    char16_t previous = 0;
    for (const QChar character : p_text) {
        const char16_t c = character.unicode();
        if (!isDigit(c))
            digitsOnly = false;
        // A finite number holds no letter but its exponent, and a sign only first or
        // right after the exponent: "C-10", "2024-03-05" and names are texts.
        if (c < 0x80 && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) && c != u'e' && c != u'E')
            return TextKind::NoNumber;
        if ((c == u'-' || c == u'+') && previous != 0 && previous != u'e' && previous != u'E')
            return TextKind::NoNumber;
        previous = c;
    }
    return digitsOnly ? TextKind::WholeNumber : TextKind::Unknown;
}

/** The positions 0 to count-1 ordered by the comparison of ascending order, reversed for
 *  descending; equal keys keep their order. */
template <class Less> std::vector<int> positionsInOrder(std::size_t p_count, Less p_less, Qt::SortOrder p_order)
{
    std::vector<int> positions(p_count);
    std::iota(positions.begin(), positions.end(), 0);
    const auto before = [&p_less, p_order](int a, int b) {
        return p_order == Qt::DescendingOrder ? p_less(b, a) : p_less(a, b);
    };
    // Rows often come in the order asked for already (by id): one look, and no sort.
    if (!std::is_sorted(positions.begin(), positions.end(), before))
        std::stable_sort(positions.begin(), positions.end(), before);
    return positions;
}

} // namespace

RowOrder::Key RowOrder::keyOf(const QVariant &p_value)
{
    switch (p_value.typeId()) {
    case QMetaType::QString: return keyOf(p_value.toString());
    case QMetaType::Double: return keyOf(p_value.toDouble());
    default: return convertedKey(p_value.toString());
    }
}

RowOrder::Key RowOrder::keyOf(const QString &p_text)
{
    Key key;
    switch (kindOf(p_text)) {
    case TextKind::WholeNumber: {
        qint64 number = 0;
        for (const QChar digit : p_text)
            number = number * 10 + (digit.unicode() - u'0');
        key.numeric = true;
        key.number = double(number);
        return key;
    }
    case TextKind::NoNumber: key.text = p_text; return key;
    case TextKind::Unknown: break;
    }
    return convertedKey(p_text);
}

RowOrder::Key RowOrder::keyOf(double p_number)
{
    // The text of a finite double reads back as the same double.
    if (!std::isfinite(p_number))
        return convertedKey(QVariant(p_number).toString());
    Key key;
    key.numeric = true;
    key.number = p_number;
    return key;
}

bool RowOrder::lessThan(const Key &p_a, const Key &p_b)
{
    if (p_a.numeric != p_b.numeric)
        return p_a.numeric;
    if (p_a.numeric)
        return p_a.number < p_b.number;
    return p_a.text < p_b.text;
}

std::vector<int> RowOrder::order(const QList<QVariant> &p_keys, Qt::SortOrder p_order)
{
    std::vector<Key> keys;
    keys.reserve(p_keys.size());
    for (const QVariant &value : p_keys)
        keys.push_back(keyOf(value));
    return order(keys, p_order);
}

std::vector<int> RowOrder::order(const std::vector<Key> &p_keys, Qt::SortOrder p_order)
{
    return positionsInOrder(p_keys.size(), [&p_keys](int a, int b) { return lessThan(p_keys[a], p_keys[b]); }, p_order);
}

std::vector<int> RowOrder::order(const std::vector<double> &p_numbers, Qt::SortOrder p_order)
{
    // Numbers alone compare by value, as lessThan compares two numeric keys.
    return positionsInOrder(p_numbers.size(), [&p_numbers](int a, int b) { return p_numbers[a] < p_numbers[b]; },
                            p_order);
}
