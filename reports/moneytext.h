#pragma once
#include "zov2_export.h"

#include <QHash>
#include <QLocale>
#include <QString>

namespace KELVOR {

class Amount;
class Campaign;

/** Money written exactly as `Campaign::formatCurrency` writes it, for a document that asks
 *  for thousands of amounts: the locale's marks and the currency's sign are looked up once,
 *  and the whole part of an amount, the one piece the locale groups, once per value.
 *  Holds the locale and the currency of the moment it is made: one document's worth. */
class ZOV2_EXPORT MoneyText
{
public:
    explicit MoneyText(const Campaign &p_campaign);

    QString format(const Amount &p_amount);

private:
    /** The whole part of an amount in the locale's digits and groups, and whether the
     *  decimal point stands nowhere in it. */
    struct Whole
    {
        QString text;
        bool pointFree = false;
    };

    /** The text of a document whose marks allow it to be written directly (`m_direct`),
     *  of a whole part without a decimal point in it. */
    QString direct(bool p_negative, const QString &p_whole, unsigned int p_cents) const;
    /** The two decimals in the locale's digits. */
    QString decimals(unsigned int p_cents) const;

    QLocale m_locale;
    bool m_hasCurrency = false;
    QString m_sign;
    bool m_signBefore = true;
    QString m_negativeSign;
    QString m_decimalPoint;
    QString m_zeroDigit;
    /** The decimal point is one character, which the negative sign does not hold, and the
     *  digits are the ASCII ones: a text is then written at once, in its final length. */
    bool m_direct = false;
    QHash<quint64, Whole> m_wholes;
};

} // namespace KELVOR
