#include "foundation/roworder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

RowOrder::Key RowOrder::keyOf(const QVariant &p_value)
{
    Key key;
    key.text = p_value.toString();
    bool ok = false;
    const double number = key.text.toDouble(&ok);
    // "nan" and "inf" read as numbers; they would break the order, so they stay texts.
    if (ok && std::isfinite(number)) {
        key.numeric = true;
        key.number = number;
    }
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
    std::vector<int> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (p_order == Qt::DescendingOrder)
        std::stable_sort(positions.begin(), positions.end(),
                         [&keys](int a, int b) { return lessThan(keys[b], keys[a]); });
    else
        std::stable_sort(positions.begin(), positions.end(),
                         [&keys](int a, int b) { return lessThan(keys[a], keys[b]); });
    return positions;
}
