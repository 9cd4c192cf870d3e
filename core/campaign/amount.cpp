#include "campaign/amount.h"
#include "campaign/logging.h"
#include "campaign/quantity.h"

#include <QDataStream>
#include <QLocale>

namespace KELVOR {

// Amounts and quantities share one fixed-point scale, so the rounding, the truncating
// product and the rounding quotient are those of Quantity, applied to the same count.
static_assert(Quantity::DECIMALS_QTY == 10000);

Amount::Amount()
    : m_totalAmount(0)
{
}

Amount::Amount(int units)
    : m_totalAmount(Quantity(units).count())
{
}

Amount::Amount(unsigned int units)
    : m_totalAmount(Quantity(units).count())
{
}

Amount::Amount(float value)
    : m_totalAmount(Quantity(value).count())
{
}

Amount::Amount(double value)
    : m_totalAmount(Quantity(value).count())
{
}

Amount::Amount(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    m_totalAmount = Quantity(cleaned.toDouble()).count();
    qCDebug(lcAmount).nospace() << "Amount::Amount(const QString & p_string) : QObject() p_string: "
                                << text << "  str = " << cleaned
                                << "  m_totalAmount = " << m_totalAmount;
}

Amount::Amount(const Quantity &quantity)
    : m_totalAmount(quantity.count())
{
}

Amount Amount::fromCount(qint64 count)
{
    Amount amount;
    amount.m_totalAmount = count;
    return amount;
}

float Amount::toFloat() const
{
    return Quantity::fromCount(m_totalAmount).toFloat();
}

double Amount::toDouble() const
{
    return Quantity::fromCount(m_totalAmount).toDouble();
}

int Amount::roundToInt() const
{
    return Quantity::fromCount(m_totalAmount).roundToInt();
}

QString Amount::toString() const
{
    // The count is rounded to hundredths here, halves away from zero like every other
    // rounding of money: the locale would round the nearest double instead, which
    // shows 1.005 as 1.00 but 2.345 as 2.35.
    qint64 hundredths = m_totalAmount / 100;
    const qint64 rest = m_totalAmount % 100;
    if (rest >= 50)
        ++hundredths;
    else if (rest <= -50)
        --hundredths;
    return QLocale().toString(double(hundredths) / 100.0, 'f', 2);
}

Amount Amount::operator+(const Amount &other) const
{
    return fromCount(m_totalAmount + other.m_totalAmount);
}

Amount Amount::operator-(const Amount &other) const
{
    return fromCount(m_totalAmount - other.m_totalAmount);
}

Amount Amount::operator*(const Amount &other) const
{
    return fromCount((Quantity::fromCount(m_totalAmount) * Quantity::fromCount(other.m_totalAmount)).count());
}

Amount Amount::operator/(const Amount &other) const
{
    return fromCount((Quantity::fromCount(m_totalAmount) / Quantity::fromCount(other.m_totalAmount)).count());
}

Amount &Amount::operator+=(const Amount &other)
{
    return *this = *this + other;
}

Amount &Amount::operator-=(const Amount &other)
{
    return *this = *this - other;
}

Amount &Amount::operator*=(const Amount &other)
{
    return *this = *this * other;
}

Amount &Amount::operator/=(const Amount &other)
{
    return *this = *this / other;
}

QDataStream &operator<<(QDataStream &stream, const Amount &amount)
{
    return stream << qint64(amount.count()) << QString();
}

QDataStream &operator>>(QDataStream &stream, Amount &amount)
{
    qint64 count = 0;
    QString unused;
    stream >> count >> unused;
    if (stream.status() == QDataStream::Ok)
        amount = Amount::fromCount(count);
    return stream;
}

} // namespace KELVOR
