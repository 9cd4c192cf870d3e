#include "reports/listnumbers.h"

#include <QTextBlock>
#include <QTextList>

#include <algorithm>

namespace KELVOR {

namespace {

/** The number in letters, as a spreadsheet names its columns: a to z, then aa... */
QString letters(int p_number, char16_t p_first)
{
    QString text;
    for (int rest = p_number; rest > 0; rest = (rest - 1) / 26)
        text.prepend(QChar(char16_t(p_first + (rest - 1) % 26)));
    return text;
}

/** The number in Roman numerals, up to 4999 ("mmmmcmxcix"); "?" beyond, as the toolkit. */
QString roman(int p_number, bool p_upper)
{
    if (p_number >= 5000)
        return QStringLiteral("?");
    static const std::pair<int, const char *> symbols[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                           {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                           {5, "v"},    {4, "iv"},   {1, "i"}};
    QString text;
    int rest = p_number;
    for (const auto &[value, symbol] : symbols) {
        for (; rest >= value; rest -= value)
            text += QLatin1String(symbol);
    }
    return p_upper ? text.toUpper() : text;
}

} // namespace

QString ListNumbers::itemText(const QTextBlock &p_block)
{
    const QTextList *list = p_block.textList();
    if (!list)
        return QString();
    auto numbers = m_numbers.find(list);
    if (numbers == m_numbers.end()) {
        numbers = m_numbers.insert(list, {});
        // A piece of a long list counts on from the items before it (ListPieces).
        const int before = list->count() > 0 ? std::max(0, list->item(0).userState()) : 0;
        for (int item = 0; item < list->count(); ++item)
            numbers->insert(list->item(item).blockNumber(), before + item + 1);
    }
    const int number = numbers->value(p_block.blockNumber());
    if (number == 0)
        return QString();

    const QTextListFormat format = list->format();
    QString text;
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
        text = QString::number(number);
        break;
    case QTextListFormat::ListLowerAlpha:
        text = letters(number, u'a');
        break;
    case QTextListFormat::ListUpperAlpha:
        text = letters(number, u'A');
        break;
    case QTextListFormat::ListLowerRoman:
        text = roman(number, false);
        break;
    case QTextListFormat::ListUpperRoman:
        text = roman(number, true);
        break;
    default:
        // A bullet: no number, only what stands around it.
        break;
    }
    const QString prefix = format.hasProperty(QTextFormat::ListNumberPrefix) ? format.numberPrefix() : QString();
    const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    if (p_block.blockFormat().layoutDirection() == Qt::RightToLeft)
        return suffix + text + prefix;
    return prefix + text + suffix;
}

} // namespace KELVOR
