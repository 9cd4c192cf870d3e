#include "reports/moneytext.h"

#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/utilities.h"

#include <algorithm>

namespace KELVOR {

MoneyText::MoneyText(const Campaign &p_campaign)
    : m_negativeSign(m_locale.negativeSign())
    , m_decimalPoint(m_locale.decimalPoint())
    , m_zeroDigit(m_locale.zeroDigit())
{
    m_direct = m_decimalPoint.size() == 1 && !m_negativeSign.contains(m_decimalPoint)
        && m_zeroDigit == QLatin1String("0");
    if (const Currency *currency = p_campaign.getCurrency()) {
        m_hasCurrency = true;
        m_sign = currency->getSign();
        m_signBefore = currency->getSignPosition() == Currency::SignBefore;
    }
}

QString MoneyText::format(const Amount &p_amount)
{
    // Amount::toString: the count rounded half away from zero to two decimals, grouped,
    // without a sign when nothing but zeros is left.
    const qint64 count = p_amount.count();
    const quint64 magnitude = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    quint64 scaled = magnitude / 100;
    if ((magnitude % 100) * 2 >= 100)
        ++scaled;
    const quint64 whole = scaled / 100;
    auto wholeText = m_wholes.constFind(whole);
    if (wholeText == m_wholes.constEnd()) {
        Whole made{m_locale.toString(qulonglong(whole)), false};
        made.pointFree = !made.text.contains(m_decimalPoint);
        wholeText = m_wholes.insert(whole, made);
    }
    const bool negative = count < 0 && scaled != 0;
    const unsigned int cents = unsigned(scaled % 100);
    if (m_direct && wholeText->pointFree)
        return direct(negative, wholeText->text, cents);

    const QString decimalText = decimals(cents);
    QString text;
    text.reserve((negative ? m_negativeSign.size() : 0) + wholeText->text.size() + m_decimalPoint.size()
                 + decimalText.size() + 1 + m_sign.size());
    if (negative)
        text += m_negativeSign;
    text += wholeText->text;
    text += m_decimalPoint;
    text += decimalText;
    if (!m_hasCurrency)
        return text;
    return currencyText(std::move(text), m_decimalPoint, m_sign, m_signBefore);
}

QString MoneyText::direct(bool p_negative, const QString &p_whole, unsigned int p_cents) const
{
    // What currencyText makes of a text whose only decimal point is the one before its two
    // decimals: the text as it is, with the sign and a blank before or after it. Written
    // into a text of its final length: a list formats an amount for each of its cells.
    const QStringView negative = p_negative ? QStringView(m_negativeSign) : QStringView();
    const QStringView sign = m_hasCurrency ? QStringView(m_sign) : QStringView();
    const qsizetype signRoom = m_hasCurrency ? sign.size() + 1 : 0;
    QString text(signRoom + negative.size() + p_whole.size() + 3, Qt::Uninitialized);
    QChar *out = text.data();
    const auto put = [&out](QStringView p_part) {
        std::copy(p_part.begin(), p_part.end(), out);
        out += p_part.size();
    };
    if (m_hasCurrency && m_signBefore) {
        put(sign);
        *out++ = QLatin1Char(' ');
    }
    put(negative);
    put(p_whole);
    *out++ = m_decimalPoint.front();
    *out++ = QChar(u'0' + p_cents / 10);
    *out++ = QChar(u'0' + p_cents % 10);
    if (m_hasCurrency && !m_signBefore) {
        *out++ = QLatin1Char(' ');
        put(sign);
    }
    return text;
}

QString MoneyText::decimals(unsigned int p_cents) const
{
    const char16_t ascii[2] = {char16_t(u'0' + p_cents / 10), char16_t(u'0' + p_cents % 10)};
    if (m_zeroDigit == QLatin1String("0"))
        return QString(reinterpret_cast<const QChar *>(ascii), 2);
    const QList<uint> zero = m_zeroDigit.toUcs4();
    QString mapped;
    for (const char16_t digit : ascii) {
        const char32_t point = (zero.size() == 1 ? char32_t(zero.constFirst()) : U'0') + (digit - u'0');
        mapped += QString::fromUcs4(&point, 1);
    }
    return mapped;
}

} // namespace KELVOR
