#pragma once
#include "catalogue/posbutton.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace KelvorTest {

/** The text a point-of-sale key shows as a person reads it: its lines joined by spaces,
 *  each doubled ampersand as one (a single one marks a mnemonic and is not drawn). When a
 *  line is wider than the room the style gives the key's label, or the lines are higher,
 *  it says what is cut instead. */
inline QString keyTextAsRead(const KELVOR::POSButton &p_key)
{
    QStyleOptionButton option;
    option.initFrom(&p_key);
    const QRect room = p_key.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &p_key);
    QString text = p_key.text();
    text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    int used = 0;
    for (const QString &line : lines) {
        if (p_key.fontMetrics().horizontalAdvance(line) > room.width())
            return QStringLiteral("\"%1\" is wider than the key's %2 pixels").arg(line).arg(room.width());
        // An empty line takes its room too: the style centres every line it is given.
        used += p_key.fontMetrics().lineSpacing();
    }
    if (used > room.height())
        return QStringLiteral("%1 lines need %2 pixels, the key has %3").arg(lines.size()).arg(used).arg(room.height());
    return lines.join(QLatin1Char(' ')).simplified();
}

} // namespace KelvorTest
