/*
 * Does fixed-point arithmetic on a signed 64-bit count and converts it to and from whole numbers,
 * floating point, text and records. Floating-point input and quotients go through roundToCount,
 * which rounds and clamps; products are worked out in 128 bits and clamped; sums and differences
 * are plain 64-bit operations with no range check. The compound operators reuse the binary ones,
 * so both forms round alike.
 */
#include "campaign/quantity.h"
#include "campaign/decimaltext.h"

#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"

#include <QDataStream>

#include <cmath>
#include <limits>

namespace KELVOR {

namespace {

// Nearest count, halves away from zero. llround is undefined outside the 64-bit
// range, so an infinity or a non-number gives 0 and a finite value beyond the range
// is held at its edge.
qint64 roundToCount(double value)
{
    if (!std::isfinite(value))
        return 0;
    // 2^63 is exactly representable; every double below it fits in a qint64.
    constexpr double limit = 9223372036854775808.0;
    // The upper test needs >=, because 2^63 is one more than the largest qint64; -2^63 is a valid
    // count, so the lower test is a strict <.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return std::llround(value);
}

} // namespace

Quantity::Quantity()
    : m_quantity(0)
{
}

// Widened before the multiplication: 300000 units make a count of 3000000000, too large for a
// 32-bit int.
Quantity::Quantity(int units)
    : m_quantity(qint64(units) * DECIMALS_QTY)
{
}

Quantity::Quantity(unsigned int units)
    : m_quantity(qint64(units) * DECIMALS_QTY)
{
}

Quantity::Quantity(float value)
    : Quantity(double(value))
{
}

// Scaled first, then rounded: 1.23456 becomes 12345.6 and is kept as 12346.
Quantity::Quantity(double value)
    : m_quantity(roundToCount(value * DECIMALS_QTY))
{
}

Quantity::Quantity(const QString &text)
    : m_quantity(DecimalText().read(text).count)
{
}

Quantity Quantity::fromCount(qint64 count)
{
    Quantity quantity;
    quantity.m_quantity = count;
    return quantity;
}

float Quantity::toFloat() const
{
    return float(toDouble());
}

double Quantity::toDouble() const
{
    return double(m_quantity) / DECIMALS_QTY;
}

int Quantity::roundToInt() const
{
    // Integer arithmetic: the count may hold more digits than a double keeps.
    qint64 units = m_quantity / DECIMALS_QTY;
    const qint64 rest = m_quantity % DECIMALS_QTY;
    // The remainder has the sign of the count, so each side needs its own test: 25000 gives 2 rest
    // 5000 and becomes 3, -25000 gives -2 rest -5000 and becomes -3.
    if (rest >= DECIMALS_QTY / 2)
        ++units;
    else if (rest <= -DECIMALS_QTY / 2)
        --units;
    return int(units);
}

QString Quantity::toString() const
{
    return DecimalText().write(m_quantity, DECIMALS_PREC);
}

QString Quantity::toShortString() const
{
    QString text = toString();
    const QString point = QLocale().decimalPoint();
    // Without this test a text like "100" would shrink to "1". Where the decimal sign is a point,
    // "5.5000" becomes "5.5", and "3.0000" becomes "3." and then "3".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

Quantity Quantity::operator+(const Quantity &other) const
{
    return fromCount(m_quantity + other.m_quantity);
}

Quantity Quantity::operator-(const Quantity &other) const
{
    return fromCount(m_quantity - other.m_quantity);
}

Quantity Quantity::operator*(const Quantity &other) const
{
    // Two counts of up to 63 bits make up to 126 bits; the quotient is what must fit.
    using Wide = __int128;
    // 1.5 * 2.5 is 15000 * 25000 / 10000 = 37500, or 3.75; 0.0001 * 0.5 is 1 * 5000 / 10000 and
    // truncates to 0.
    const Wide product = Wide(m_quantity) * Wide(other.m_quantity) / DECIMALS_QTY;
    if (product > std::numeric_limits<qint64>::max())
        return fromCount(std::numeric_limits<qint64>::max());
    if (product < std::numeric_limits<qint64>::min())
        return fromCount(std::numeric_limits<qint64>::min());
    return fromCount(qint64(product));
}

Quantity Quantity::operator/(const Quantity &other) const
{
    if (other.m_quantity == 0)
        return Quantity();
    // 2 / 3 is 20000 / 30000 * 10000, about 6666.67, and is kept as 6667.
    return fromCount(roundToCount(double(m_quantity) / double(other.m_quantity) * DECIMALS_QTY));
}

Quantity &Quantity::operator+=(const Quantity &other)
{
    return *this = *this + other;
}

Quantity &Quantity::operator-=(const Quantity &other)
{
    return *this = *this - other;
}

Quantity &Quantity::operator*=(const Quantity &other)
{
    return *this = *this * other;
}

Quantity &Quantity::operator/=(const Quantity &other)
{
    return *this = *this / other;
}

namespace {

template <class Out> Out &writeQuantity(Out &stream, const Quantity &quantity)
{
    return stream << qint64(quantity.count());
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const Quantity &quantity)
{
    return writeQuantity(stream, quantity);
}

RecordWriter &operator<<(RecordWriter &stream, const Quantity &quantity)
{
    return writeQuantity(stream, quantity);
}

namespace {

template <class In> In &readQuantity(In &stream, Quantity &quantity)
{
    // Read into a local first, because a failed read yields 0, which must not overwrite the
    // caller's quantity.
    qint64 count = 0;
    stream >> count;
    if (stream.status() == QDataStream::Ok)
        quantity = Quantity::fromCount(count);
    return stream;
}

} // namespace

QDataStream &operator>>(QDataStream &stream, Quantity &quantity)
{
    return readQuantity(stream, quantity);
}

RecordReader &operator>>(RecordReader &stream, Quantity &quantity)
{
    return readQuantity(stream, quantity);
}

} // namespace KELVOR
