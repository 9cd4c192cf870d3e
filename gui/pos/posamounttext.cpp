/*
 * Writes amounts as text: fromAmount() splits off the sign and leaves the digits to
 * fromHundredths().
 */
#include "pos/posamounttext.h"

#include "campaign/amount.h"

#include <QLocale>

#include <cstdlib>

namespace POSAmountText {

QString fromHundredths(const QString &p_digits)
{
    QString text = p_digits.rightJustified(3, QLatin1Char('0'));
    text.insert(text.size() - 2, QLocale().decimalPoint());
    return text;
}

QString fromAmount(const KELVOR::Amount &p_amount)
{
    // The count is in ten-thousandths: -5099 gives -50 here, and "-0.50" in the end with a decimal
    // point.
    const qint64 hundredths = p_amount.count() / 100;
    const QString magnitude = fromHundredths(QString::number(std::llabs(hundredths)));
    return hundredths < 0 ? QLatin1Char('-') + magnitude : magnitude;
}

} // namespace POSAmountText
