/*
 * Looks up one customer's unit price by scanning the entries of a product's information text in
 * order.
 */
#include "entry/customerpricelist.h"

#include <QStringList>

namespace CustomerPriceList {

std::optional<KELVOR::Amount> priceFor(const QString &p_information, const QString &p_customerCode)
{
    QString text = p_information;
    text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    std::optional<KELVOR::Amount> price;
    for (const QString &entry : text.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.size() < 2 || parts.first() != p_customerCode)
            continue;
        bool ok = false;
        const uint units = parts.at(1).toUInt(&ok, 10);
        // A bad entry leaves an earlier price standing: "C1=15;C1=0" gives 15, "C1=15;C1=14" gives
        // 14.
        if (ok && units > 0 && units <= HighestPrice)
            price = KELVOR::Amount(units);
    }
    return price;
}

} // namespace CustomerPriceList
