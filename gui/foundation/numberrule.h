#pragma once
#include "campaign/decimaltext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

/** How the program reads a number a person typed or pasted into a place that keeps a number
 *  of decimals between two bounds (an amount or quantity field, the till's pad): as typed,
 *  in the user's locale (KELVOR::DecimalText), or refused with a sentence that says what is
 *  wrong and names what the place takes. A text is never mended: no character is dropped,
 *  digits never move across the decimal mark, and decimals beyond those kept are refused,
 *  never cut or rounded. A negative zero ("-0") is zero. */
class NumberRule
{
    Q_DECLARE_TR_FUNCTIONS(NumberRule)

public:
    struct Reading
    {
        KELVOR::DecimalText::Number number;
        /** The value in ten-thousandths; 0 when refused. */
        qint64 count = 0;
        /** Why the text is refused, for the person; empty when it is taken. */
        QString refusal;

        bool ok() const { return refusal.isEmpty(); }
    };

    /** p_decimals: the decimals kept, 0 to 20, or -1 for as many as the number has. */
    NumberRule(int p_decimals, double p_bottom, double p_top, const QLocale &p_locale = QLocale());

    void setDecimals(int p_decimals) { m_decimals = p_decimals; }
    void setBottom(double p_bottom) { m_bottom = p_bottom; }
    void setTop(double p_top) { m_top = p_top; }
    int decimals() const { return m_decimals; }
    double bottom() const { return m_bottom; }
    double top() const { return m_top; }

    /** The text read as typed, or refused (an empty text too: it holds no number). */
    Reading read(const QString &p_text) const;
    /** What the place takes, as a sentence: "This field takes a number with at most 2
     *  decimals, such as 12.50." */
    QString takes() const;

private:
    int m_decimals;
    double m_bottom;
    double m_top;
    QLocale m_locale;
};
