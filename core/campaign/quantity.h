#pragma once
#include "kelvor2_export.h"

#include <QMetaType>
#include <QString>
#include <QtGlobal>

class QDataStream;

namespace KELVOR {

class RecordReader;
class RecordWriter;

/** A quantity of goods as an exact count of ten-thousandths of a unit (1 unit is 10000).
 *  Sums are exact, a product of two counts truncates toward zero, and quotients and
 *  conversions from floating point or text round half away from zero. Dividing by a
 *  zero quantity gives 0. A product beyond the 64-bit count is held at its limit; keeping
 *  sums within it is the caller's part.
 *
 *  Every constructor is implicit, so an int, unsigned int, float, double or text stands
 *  wherever a quantity is expected (q * 2 is q * Quantity(2)). A 64-bit count is given
 *  through `fromCount`.
 *
 *  A plain value (a gadget): scripts receive quantities by value and call the invokable
 *  conversions. */
class KELVOR2_EXPORT Quantity
{
    Q_GADGET

public:
    /** The scale of the count. */
    static constexpr int DECIMALS_QTY = 10000;
    /** The number of decimals the scale holds; the largest display precision of a unit. */
    static constexpr int DECIMALS_PREC = 4;

    Quantity();
    Quantity(int units);
    Quantity(unsigned int units);
    Quantity(float value);
    Quantity(double value);
    /** Read in the default locale by the rule of DecimalText, as amounts are; text that
     *  the rule refuses gives 0. */
    Quantity(const QString &text);
    Quantity(const Quantity &other) = default;

    /** The quantity holding exactly `count` ten-thousandths. */
    static Quantity fromCount(qint64 count);
    /** The quantity in ten-thousandths of the unit. */
    Q_INVOKABLE qint64 count() const { return m_quantity; }

    Quantity &operator=(const Quantity &other) = default;

    Q_INVOKABLE float toFloat() const;
    Q_INVOKABLE double toDouble() const;
    /** Nearest whole number, halves away from zero; outside the int range unspecified. */
    Q_INVOKABLE int roundToInt() const;
    /** Four decimals in the default locale (its decimal point and digit grouping). */
    Q_INVOKABLE QString toString() const;
    /** The same without the decimals that are zero ("3", "5.5"): for a sum of quantities
     *  of several units, which no one unit's decimals fit. */
    QString toShortString() const;

    bool operator==(const Quantity &other) const { return m_quantity == other.m_quantity; }
    bool operator!=(const Quantity &other) const { return m_quantity != other.m_quantity; }
    bool operator<(const Quantity &other) const { return m_quantity < other.m_quantity; }
    bool operator<=(const Quantity &other) const { return m_quantity <= other.m_quantity; }
    bool operator>(const Quantity &other) const { return m_quantity > other.m_quantity; }
    bool operator>=(const Quantity &other) const { return m_quantity >= other.m_quantity; }

    Quantity operator+(const Quantity &other) const;
    Quantity operator-(const Quantity &other) const;
    /** Product of the counts ÷ 10000, truncated toward zero, exact over the whole 64-bit
     *  range; a result beyond it is held at the nearest 64-bit limit. */
    Quantity operator*(const Quantity &other) const;
    /** Rounded half away from zero; 0 when `other` is zero. */
    Quantity operator/(const Quantity &other) const;

    Quantity &operator+=(const Quantity &other);
    Quantity &operator-=(const Quantity &other);
    Quantity &operator*=(const Quantity &other);
    Quantity &operator/=(const Quantity &other);

private:
    qint64 m_quantity;
};

// A scalar on the left converts with the matching constructor: 3 - q is Quantity(3) - q.
inline Quantity operator+(int n, const Quantity &q) { return Quantity(n) + q; }
inline Quantity operator-(int n, const Quantity &q) { return Quantity(n) - q; }
inline Quantity operator*(int n, const Quantity &q) { return Quantity(n) * q; }
inline Quantity operator/(int n, const Quantity &q) { return Quantity(n) / q; }
inline Quantity operator+(unsigned int n, const Quantity &q) { return Quantity(n) + q; }
inline Quantity operator-(unsigned int n, const Quantity &q) { return Quantity(n) - q; }
inline Quantity operator*(unsigned int n, const Quantity &q) { return Quantity(n) * q; }
inline Quantity operator/(unsigned int n, const Quantity &q) { return Quantity(n) / q; }
inline Quantity operator+(float n, const Quantity &q) { return Quantity(n) + q; }
inline Quantity operator-(float n, const Quantity &q) { return Quantity(n) - q; }
inline Quantity operator*(float n, const Quantity &q) { return Quantity(n) * q; }
inline Quantity operator/(float n, const Quantity &q) { return Quantity(n) / q; }
inline Quantity operator+(double n, const Quantity &q) { return Quantity(n) + q; }
inline Quantity operator-(double n, const Quantity &q) { return Quantity(n) - q; }
inline Quantity operator*(double n, const Quantity &q) { return Quantity(n) * q; }
inline Quantity operator/(double n, const Quantity &q) { return Quantity(n) / q; }

/** Record: the count as one qint64. A record cut short leaves the quantity as it was,
 *  with the stream's status telling why. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &stream, const Quantity &quantity);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &stream, const Quantity &quantity);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &stream, Quantity &quantity);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &stream, Quantity &quantity);

} // namespace KELVOR
