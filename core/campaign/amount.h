#pragma once
#include "kelvor2_export.h"

#include <QMetaType>
#include <QString>

class QDataStream;

namespace KELVOR {

class Quantity;
class RecordReader;
class RecordWriter;

/** Money as an exact count of ten-thousandths of the currency unit (1.00 is 10000).
 *  Sums are exact, a product of two counts truncates toward zero, and quotients and
 *  conversions from floating point or text round half away from zero. Dividing by a
 *  zero amount gives 0. A product beyond the 64-bit count is held at its limit; keeping
 *  sums within it is the caller's part.
 *
 *  A plain value (a gadget): scripts receive amounts by value and call the invokable
 *  conversions; a script engine shows an amount through `toString()`.
 *
 *  Every constructor is implicit, so an int, unsigned int, float, double, text or
 *  Quantity stands wherever an amount is expected (a * 2 is a * Amount(2)). A 64-bit
 *  count is given through `fromCount`. */
class KELVOR2_EXPORT Amount
{
    Q_GADGET

public:
    Amount();
    Amount(int units);
    Amount(unsigned int units);
    Amount(float value);
    Amount(double value);
    /** Read in the default locale by the rule of DecimalText, which reads back whatever
     *  toString() shows: "1,234.56" is 1234.56 and "12,5" is 12.5 in English. Text that
     *  the rule refuses gives 0. Each parse is logged in the "kelvor.amount" debug
     *  category. */
    Amount(const QString &text);
    /** The quantity's count unchanged: both count ten-thousandths. */
    Amount(const Quantity &quantity);
    Amount(const Amount &other) = default;
    Amount &operator=(const Amount &other) = default;

    /** The amount holding exactly `count` ten-thousandths. */
    static Amount fromCount(qint64 count);
    /** The amount in ten-thousandths of the currency unit. */
    Q_INVOKABLE qint64 count() const { return m_totalAmount; }

    Q_INVOKABLE float toFloat() const;
    Q_INVOKABLE double toDouble() const;
    /** Nearest whole number, halves away from zero; outside the int range unspecified. */
    Q_INVOKABLE int roundToInt() const;
    /** The amount rounded to that many decimals, halves away from zero (4 or more leave it
     *  as it is): 3.5805 to 2 decimals is 3.58, 3.585 is 3.59 and -3.585 is -3.59. */
    Amount roundedTo(unsigned int decimals) const;
    /** Two decimals, halves away from zero, in the default locale (its decimal point
     *  and digit grouping): 1234.505 is "1,234.51" in an English locale. */
    Q_INVOKABLE QString toString() const;

    bool operator==(const Amount &other) const { return m_totalAmount == other.m_totalAmount; }
    bool operator!=(const Amount &other) const { return m_totalAmount != other.m_totalAmount; }
    bool operator<(const Amount &other) const { return m_totalAmount < other.m_totalAmount; }
    bool operator<=(const Amount &other) const { return m_totalAmount <= other.m_totalAmount; }
    bool operator>(const Amount &other) const { return m_totalAmount > other.m_totalAmount; }
    bool operator>=(const Amount &other) const { return m_totalAmount >= other.m_totalAmount; }

    Amount operator+(const Amount &other) const;
    Amount operator-(const Amount &other) const;
    /** Product of the counts ÷ 10000, truncated toward zero, exact over the whole 64-bit
     *  range; a result beyond it is held at the nearest 64-bit limit. */
    Amount operator*(const Amount &other) const;
    /** Rounded half away from zero; 0 when `other` is zero. */
    Amount operator/(const Amount &other) const;

    Amount &operator+=(const Amount &other);
    Amount &operator-=(const Amount &other);
    Amount &operator*=(const Amount &other);
    Amount &operator/=(const Amount &other);

private:
    qint64 m_totalAmount;
};

// A scalar on the left converts with the matching constructor: 2 - a is Amount(2) - a.
inline Amount operator+(int n, const Amount &a) { return Amount(n) + a; }
inline Amount operator-(int n, const Amount &a) { return Amount(n) - a; }
inline Amount operator*(int n, const Amount &a) { return Amount(n) * a; }
inline Amount operator/(int n, const Amount &a) { return Amount(n) / a; }
inline Amount operator+(unsigned int n, const Amount &a) { return Amount(n) + a; }
inline Amount operator-(unsigned int n, const Amount &a) { return Amount(n) - a; }
inline Amount operator*(unsigned int n, const Amount &a) { return Amount(n) * a; }
inline Amount operator/(unsigned int n, const Amount &a) { return Amount(n) / a; }
inline Amount operator+(float n, const Amount &a) { return Amount(n) + a; }
inline Amount operator-(float n, const Amount &a) { return Amount(n) - a; }
inline Amount operator*(float n, const Amount &a) { return Amount(n) * a; }
inline Amount operator/(float n, const Amount &a) { return Amount(n) / a; }
inline Amount operator+(double n, const Amount &a) { return Amount(n) + a; }
inline Amount operator-(double n, const Amount &a) { return Amount(n) - a; }
inline Amount operator*(double n, const Amount &a) { return Amount(n) * a; }
inline Amount operator/(double n, const Amount &a) { return Amount(n) / a; }

/** Record: the count as a qint64, then a null QString (read and dropped). A record cut
 *  short leaves the amount as it was, with the stream's status telling why. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &stream, const Amount &amount);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &stream, Amount &amount);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &stream, const Amount &amount);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &stream, Amount &amount);

} // namespace KELVOR
