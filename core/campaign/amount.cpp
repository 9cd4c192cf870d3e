#include "campaign/amount.h"

#include "campaign/decimaltext.h"
#include "campaign/logging.h"
#include "campaign/quantity.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "campaign/storedrange.h"

#include <QDataStream>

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
    const DecimalText::Reading reading = DecimalText().read(text);
    m_totalAmount = reading.count;
    qCDebug(lcAmount).nospace() << "Amount::Amount(const QString & p_string) : QObject() p_string: "
                                << text << "  str = " << (reading.ok() ? reading.number.cForm() : QStringLiteral("(refused)"))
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

Amount Amount::roundedTo(unsigned int decimals) const
{
    if (decimals >= 4)
        return *this;
    qint64 step = 1;
    for (unsigned int i = decimals; i < 4; ++i)
        step *= 10;
    qint64 steps = m_totalAmount / step;
    const qint64 rest = m_totalAmount % step;
    if (2 * (rest < 0 ? -rest : rest) >= step)
        steps += rest < 0 ? -1 : 1;
    return fromCount(steps * step);
}

QString Amount::toString() const
{
    // Rounded from the count, halves away from zero like every other rounding of money:
    // the locale would round the nearest double instead, which shows 1.005 as 1.00 but
    // 2.345 as 2.35.
    return DecimalText().write(m_totalAmount, 2);
}

// Held at the limit beyond the count, as the product is: a sum never wraps to the other sign.
Amount Amount::operator+(const Amount &other) const
{
    return fromCount(StoredRange::sum(m_totalAmount, other.m_totalAmount));
}

Amount Amount::operator-(const Amount &other) const
{
    return fromCount(StoredRange::difference(m_totalAmount, other.m_totalAmount));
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

namespace {

// The record: the count, then a text that once held the currency and is written empty.
template <class Out> Out &writeAmount(Out &stream, const Amount &amount)
{
    return stream << qint64(amount.count()) << QString();
}

template <class In> In &readAmount(In &stream, Amount &amount)
{
    qint64 count = 0;
    QString unused;
    stream >> count >> unused;
    if (stream.status() != QDataStream::Ok)
        return stream;
    const Amount read = Amount::fromCount(count);
    // Beyond what a campaign stores: no program wrote it, and sums of it would overflow.
    // Corrupt data, the amount left as it was.
    if (!StoredRange::holds(read))
        stream.setStatus(QDataStream::ReadCorruptData);
    else
        amount = read;
    return stream;
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const Amount &amount)
{
    return writeAmount(stream, amount);
}

QDataStream &operator>>(QDataStream &stream, Amount &amount)
{
    return readAmount(stream, amount);
}

RecordWriter &operator<<(RecordWriter &stream, const Amount &amount)
{
    return writeAmount(stream, amount);
}

RecordReader &operator>>(RecordReader &stream, Amount &amount)
{
    return readAmount(stream, amount);
}

} // namespace KELVOR
